#include "files/circuit_recognition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "files/file_records.h"
#include "files/safe_save.h"

namespace gvl {

namespace {

// The two ways a circuit file begins: the title flag's value, then the type
// of the next two records.
struct Beginning {
    int titleFlag;
    ValueTag next;
};
constexpr std::array<Beginning, 2> kBeginnings{{{0, ValueTag::Integer}, {1, ValueTag::String}}};

// The bytes needed to tell: the first record and the tags of the next two.
constexpr std::size_t kBytesNeeded = 2 * kRecordLength + 2;

int word(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

}  // namespace

bool startsLikeCircuitFile(std::span<const std::uint8_t> firstBytes)
{
    if (firstBytes.size() < kBytesNeeded || word(firstBytes, 0) != static_cast<int>(ValueTag::Integer))
        return false;
    for (const Beginning &b : kBeginnings)
        if (word(firstBytes, 2) == b.titleFlag && word(firstBytes, kRecordLength) == static_cast<int>(b.next) &&
            word(firstBytes, 2 * kRecordLength) == static_cast<int>(b.next))
            return true;
    return false;
}

bool isCircuitFile(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::array<std::uint8_t, kBytesNeeded> bytes{};
    const std::size_t filled =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? readUpTo(fd, bytes.data(), bytes.size()) : 0;
    ::close(fd);
    return startsLikeCircuitFile(std::span<const std::uint8_t>(bytes.data(), filled));
}

std::string circuitOverwriteRefusal(const std::string &path)
{
    if (!isCircuitFile(path))
        return {};
    return "Ce fichier est un circuit : seul un circuit peut le remplacer. Choisissez un autre nom.";
}

}  // namespace gvl
