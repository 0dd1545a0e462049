#include "files/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace gvl {

namespace {

// The file a save really replaces: a link is followed so that it stays a link.
std::string savedTarget(const std::string &path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec)
            return resolved.string();
    }
    return path;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string temporarySavePath(const std::string &path) { return path + ".tmp"; }

std::string systemErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return "le dossier n'existe pas";
    case EACCES:
    case EPERM: return "l'accès est refusé";
    case ENOSPC: return "le disque est plein";
    case EDQUOT: return "le quota du disque est atteint";
    case EROFS: return "le disque est en lecture seule";
    case EISDIR: return "un dossier porte ce nom";
    case ENAMETOOLONG: return "le nom du fichier est trop long";
    case ELOOP: return "un lien symbolique porte ce nom";
    case EIO: return "erreur d'entrée-sortie sur le disque";
    default: return "erreur système n° " + std::to_string(errorNumber);
    }
}

std::string saveFileSafely(const std::string &path, std::span<const std::uint8_t> bytes)
{
    const std::string target = savedTarget(path);
    const std::string temporary = temporarySavePath(target);

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return "Le fichier n'a pas pu être créé : " + systemErrorReason(errno) + ".";

    // A file replaced keeps its permissions.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    std::string error;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        error = "L'écriture du fichier a échoué : " + systemErrorReason(errno) + ".";
    if (::close(fd) != 0 && error.empty())
        error = "L'écriture du fichier a échoué : " + systemErrorReason(errno) + ".";
    if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = "Le fichier existant n'a pas pu être remplacé : " + systemErrorReason(errno) + ".";

    if (!error.empty())
        ::unlink(temporary.c_str());
    return error;
}

}  // namespace gvl
