// Reading a circuit file into CircuitFileData. Nothing in the file is
// trusted: every value must have the kind its place calls for, counts,
// lengths, font size, columns and rows must be in range before anything is
// computed with them, texts must hold no control character, and every stored
// wire must have its last hole; otherwise the file is refused with the reason.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "editing/tool_codes.h"
#include "exercise/exercise_record.h"
#include "files/circuit_file.h"
#include "files/cp1252.h"
#include "files/file_layers.h"
#include "files/file_records.h"
#include "files/safe_save.h"
#include "files/save_copies.h"
#include "files/stored_wires.h"
#include "labels/title.h"

namespace gvl {

namespace {

constexpr const char *kRefused = "Ce fichier n'est pas un circuit lisible : ";
const std::string kNotOpened = "Le fichier n'a pas pu être ouvert : ";
const std::string kNotRead = "Le fichier n'a pas pu être lu : ";

const char *kindName(ValueTag tag)
{
    switch (tag) {
    case ValueTag::Integer: return "un nombre entier";
    case ValueTag::Long: return "un entier long";
    case ValueTag::Currency: return "une taille de police";
    case ValueTag::String: return "un texte";
    case ValueTag::Boolean: return "un booléen";
    }
    return "";
}

// Reads the header values one record after the other; the first breach
// stops it with its reason.
class HeaderReader {
public:
    explicit HeaderReader(const RecordReader &records) : records_(records) {}

    bool failed() const { return !error.empty(); }
    int nextRecord() const { return next_; }

    StoredValue take(ValueTag tag)
    {
        StoredValue v = records_.value(next_);
        if (failed()) {
            v.state = StoredValue::State::Missing;
            return v;
        }
        if (v.state == StoredValue::State::Missing)
            fail("le fichier s'arrête avant la fin de l'en-tête (enregistrement " + std::to_string(next_) + ").");
        else if (tag == ValueTag::String && v.state == StoredValue::State::BadLength)
            fail("le texte de l'enregistrement " + std::to_string(next_) + " a une longueur impossible.");
        else if (!v.is(tag))
            fail("l'enregistrement " + std::to_string(next_) + " ne contient pas " + kindName(tag) + ".");
        ++next_;
        return v;
    }

    int integer() { return static_cast<int>(take(ValueTag::Integer).number); }
    std::string text()
    {
        const int record = next_;
        const std::string bytes = take(ValueTag::String).text;
        if (const int control = firstControlByte(bytes); control >= 0 && !failed())
            fail("le texte de l'enregistrement " + std::to_string(record) +
                 " contient un caractère de commande (code " + std::to_string(control) + ").");
        return cp1252ToUtf8(bytes);
    }
    bool boolean() { return take(ValueTag::Boolean).number != 0; }

    void fail(const std::string &reason)
    {
        if (!failed())
            error = kRefused + reason;
    }

    std::string error;

private:
    const RecordReader &records_;
    int next_ = 1;
};

// `what` is a masculine noun.
std::string rangeError(const std::string &what, long long value, int low, int high)
{
    return what + " (" + std::to_string(value) + ") n'est pas compris entre " +
           std::to_string(low) + " et " +
           std::to_string(high) + ".";
}

// A stored font size in points, written the French way with only the
// decimals it has: 105000 is "10,5". Safe for every 64-bit value.
std::string pointsText(std::int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    const std::uint64_t unit = static_cast<std::uint64_t>(kTitleSizeUnit);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / unit);
    std::string decimals = std::to_string(unit + magnitude % unit).substr(1);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    if (!decimals.empty())
        text += "," + decimals;
    return text;
}

void readHeader(HeaderReader &h, CircuitFileData &d)
{
    d.hasTitle = h.integer() == 1;
    if (d.hasTitle) {
        d.titleText = h.text();
        TitleFont &font = d.titleFont;
        font.name = h.text();
        const std::int64_t size = h.take(ValueTag::Currency).number;
        font.bold = h.boolean();
        font.italic = h.boolean();
        font.underline = h.boolean();
        font.strikethru = h.boolean();
        font.colour = static_cast<std::int32_t>(h.take(ValueTag::Long).number);
        if (h.failed())
            return;
        // Kept as stored, four decimals of a point; nothing is computed on
        // the stored number before it is known to be in range.
        if (size < kMinTitleFontSize * kTitleSizeUnit || size > kMaxTitleFontSize * kTitleSizeUnit) {
            h.fail("la taille de la police du titre (" + pointsText(size) + ") n'est pas comprise entre " +
                   std::to_string(kMinTitleFontSize) + " et " + std::to_string(kMaxTitleFontSize) + ".");
            return;
        }
        font.sizeTenThousandths = size;
    }

    d.inputCount = h.integer();
    d.outputCount = h.integer();
    if (h.failed())
        return;
    if (d.inputCount < 1 || d.inputCount > kMaxInputs) {
        h.fail(rangeError("le nombre d'entrées", d.inputCount, 1, kMaxInputs));
        return;
    }
    if (d.outputCount < 0 || d.outputCount > kMaxOutputs) {
        h.fail(rangeError("le nombre de sorties", d.outputCount, 0, kMaxOutputs));
        return;
    }
    for (int i = 1; i <= d.inputCount; ++i)
        d.inputNames[i] = h.text();
    for (int n = 1; n <= d.outputCount; ++n)
        d.outputNames[n] = h.text();
}

// The cell groups, from `record` to the end of the file.
std::string readCells(const RecordReader &records, int record, std::vector<FileCell> &cells,
                      std::vector<FileCell> &exerciseGroups)
{
    for (;; record += 4) {
        StoredValue v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = records.value(record + k);
            if (v[k].state == StoredValue::State::Missing)
                return "";  // the end of the file; a group it cuts short is ignored
        }
        for (int k = 0; k < 4; ++k)
            if (!v[k].is(ValueTag::Integer))
                return kRefused + std::string("l'enregistrement ") + std::to_string(record + k) +
                       " ne contient pas un nombre entier.";
        const FileCell cell{static_cast<int>(v[0].number), static_cast<int>(v[1].number),
                            static_cast<int>(v[2].number), static_cast<int>(v[3].number)};
        if (cell.code == kExerciseGroupCode)
            exerciseGroups.push_back(cell);
        if (!isFileLayerCode(cell.code))
            continue;
        if (cell.col < 0 || cell.col >= kColumns)
            return kRefused + std::string("la colonne ") + std::to_string(cell.col) + " de l'enregistrement " +
                   std::to_string(record + 1) + " n'est pas comprise entre 0 et " + std::to_string(kColumns - 1) + ".";
        if (cell.row < 0 || cell.row >= kRows)
            return kRefused + std::string("la ligne ") + std::to_string(cell.row) + " de l'enregistrement " +
                   std::to_string(record + 2) + " n'est pas comprise entre 0 et " + std::to_string(kRows - 1) + ".";
        cells.push_back(cell);
    }
}

// What the rebuild will read must make sense: every gate has one of the
// eight types, every wire start finds its last hole as the rebuild looks for it.
std::string checkStoredParts(const std::vector<FileCell> &cells)
{
    auto layers = std::make_unique<Circuit>(0);
    for (const FileCell &cell : cells)
        setFileLayerCell(*layers, cell.code, cell.col, cell.row, cell.value);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (const int type = layers->gateGrid(c, r); type > kGateTypeCount)
                return kRefused + std::string("la porte du trou (colonne ") + std::to_string(c) + ", ligne " +
                       std::to_string(r) + ") est d'un type inconnu (" + std::to_string(type) + ").";
            for (const StoredWireDirection &d : kStoredWireDirections)
                if (layers->wireStartLayer(d.direction)(c, r) > 0 && !findStoredWireEnd(*layers, d, c, r))
                    return kRefused + std::string("la connexion qui part du trou (colonne ") + std::to_string(c) +
                           ", ligne " + std::to_string(r) + ") n'a pas d'extrémité.";
        }
    return "";
}

}  // namespace

CircuitFileRead decodeCircuitFile(std::span<const std::uint8_t> bytes)
{
    CircuitFileRead out;
    const RecordReader records(bytes);
    HeaderReader header(records);
    readHeader(header, out.data);
    if (header.failed()) {
        out.error = header.error;
    } else {
        std::vector<FileCell> exerciseGroups;
        out.error = readCells(records, header.nextRecord(), out.data.cells, exerciseGroups);
        if (out.ok())
            out.error = checkStoredParts(out.data.cells);
        if (out.ok() && !exerciseGroups.empty()) {
            ExerciseDecoded exercise = decodeExercise(exerciseGroups);
            out.error = exercise.error;
            if (exercise.ok())
                out.data.exercise = std::make_shared<const Exercise>(std::move(exercise.exercise));
        }
    }
    if (!out.ok())
        out.data = CircuitFileData{};
    return out;
}

namespace {

// What a file that is not a regular file is, for the reason given.
std::string notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemErrorReason(EISDIR);
    if (S_ISFIFO(mode))
        return "ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)";
    if (S_ISSOCK(mode))
        return "ce n'est pas un fichier ordinaire mais une prise de communication (socket)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "ce n'est pas un fichier ordinaire mais un périphérique";
    return "ce n'est pas un fichier ordinaire";
}

}  // namespace

std::string circuitFileProblem(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return kNoSuchCircuitMessage;
        return kNotOpened + systemErrorReason(errno) + ".";
    }
    if (!S_ISREG(info.st_mode))
        return kNotRead + notRegularReason(info.st_mode) + ".";
    return {};
}

namespace {

CircuitFileRead readFile(const std::string &path)
{
    CircuitFileRead out;
    // Nothing is opened that is not a regular file: opening a named pipe
    // would wait for a writer, and a device may do something when opened.
    out.error = circuitFileProblem(path);
    if (!out.error.empty())
        return out;
    // Opened without waiting all the same, in case the name was given to
    // something else since; then the file is looked at once more, as opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno == ENOENT ? std::string(kNoSuchCircuitMessage) : kNotOpened + systemErrorReason(errno) + ".";
        return out;
    }
    struct stat info {};
    const bool seen = ::fstat(fd, &info) == 0;
    if (!seen || !S_ISREG(info.st_mode)) {
        out.error = kNotRead + (seen ? notRegularReason(info.st_mode) : systemErrorReason(errno)) + ".";
        ::close(fd);
        return out;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE *file = ::fdopen(fd, "rb");
    if (!file) {
        out.error = kNotOpened + systemErrorReason(errno) + ".";
        ::close(fd);
        return out;
    }
    // Read straight into the vector, sized from the file's length when the
    // system gives one (one byte more, to see the end at once); a file that
    // grows while it is read, or reports no length, makes the vector grow.
    const bool sized = static_cast<std::uintmax_t>(info.st_size) <= kMaxCircuitFileBytes;
    std::vector<std::uint8_t> bytes(sized ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    std::size_t filled = 0;
    bool tooLong = false;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, kMaxCircuitFileBytes + 1));
        const std::size_t n = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
        filled += n;
        if (filled > kMaxCircuitFileBytes) {
            tooLong = true;
            break;
        }
        if (n == 0)
            break;
    }
    bytes.resize(filled);
    const bool readError = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    if (tooLong) {
        out.error = std::string(kRefused) + "il est bien plus long qu'un fichier de circuit.";
        return out;
    }
    if (readError) {
        out.error = kNotRead + systemErrorReason(readErrno) + ".";
        return out;
    }
    return decodeCircuitFile(bytes);
}

}  // namespace

CircuitFileRead readCircuitFile(const std::string &path, const std::string &copyFolder)
{
    CircuitFileRead out = readFile(path);
    if (out.error == kNoSuchCircuitMessage)
        return out;
    out.notice = leftoverCopyNotice(path, copyFolder.empty() ? saveCopyFolder() : copyFolder);
    if (!out.ok() && !out.notice.empty())
        out.error += " " + out.notice;
    return out;
}

}  // namespace gvl
