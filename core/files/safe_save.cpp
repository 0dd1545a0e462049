#include "files/safe_save.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/save_copies.h"

namespace gvl {

namespace {

// More links than this in a row are taken for a loop, as the system does.
constexpr int kMaxLinksFollowed = 40;
// The name limit of common file systems, when the folder does not tell its own.
constexpr long kUsualNameLimit = 255;
// A temporary file untouched for this long, that no save holds, is a leftover.
constexpr std::time_t kStaleTemporarySeconds = 5;
// The in-place write reports its first block apart from the rest.
constexpr std::size_t kFirstBlock = 4096;

const std::string kNotCreated = "Le fichier n'a pas pu être créé : ";
const std::string kNotWritten = "L'écriture du fichier a échoué : ";
const std::string kNotReplaced = "Le fichier existant n'a pas pu être remplacé : ";

std::string failure(const std::string &what, int errorNumber) { return what + systemErrorReason(errorNumber) + "."; }

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save to `path` really writes: links are followed one by one
// (a relative link from its own folder) until a name that is not a link, or
// that does not exist yet. False, with the error number, when that fails.
bool followLinks(const std::string &path, std::string &target, int &errorNumber)
{
    target = path;
    for (int followed = 0;; ++followed) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return true;  // a new file, or the missing end of a dangling link
            errorNumber = errno;
            return false;
        }
        if (!S_ISLNK(st.st_mode))
            return true;
        if (followed == kMaxLinksFollowed) {
            errorNumber = ELOOP;
            return false;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            errorNumber = ec.value();
            return false;
        }
        target = next.is_absolute() ? next.string() : folderOf(target) + "/" + next.string();
    }
}

// Read-only: no write permission in its mode for anyone (which stops even
// the administrator's saves), or none for us.
bool isReadOnly(const std::string &target, const struct stat &st)
{
    if ((st.st_mode & 0222) == 0)
        return true;
    return ::access(target.c_str(), W_OK) != 0 && errno == EACCES;
}

// The process's file-creation mask, read without changing it where the
// system tells it (setting it, even for a moment, would touch other threads).
mode_t currentUmask()
{
    if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The new name must survive a power cut: the folder's entry is synced too.
// Some file systems cannot sync a folder (EINVAL); there is nothing to wait for.
std::string syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failure(kNotWritten, errno);
    std::string error;
    if (::fsync(fd) != 0 && errno != EINVAL)
        error = failure(kNotWritten, errno);
    ::close(fd);
    return error;
}

// Reserves the room of the new bytes past the old end, so that a full disk
// stops the save before any old byte is lost; where the system can, the
// file's length stays as it is meanwhile.
int reserveRoom(int fd, off_t oldSize, off_t newSize)
{
    if (newSize <= oldSize)
        return 0;
#ifdef FALLOC_FL_KEEP_SIZE
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, oldSize, newSize - oldSize) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
#endif
    const int reserved = ::posix_fallocate(fd, oldSize, newSize - oldSize);
    if (reserved != 0)
        (void)::ftruncate(fd, oldSize);
    return reserved;
}

// A folder where no file can be created: the existing file is overwritten
// where it lies, its copy kept until the end (safe_save.h says how).
std::string saveInPlace(const std::string &target, std::span<const std::uint8_t> bytes, const SaveOptions &options)
{
    auto step = [&](InPlaceStep s) {
        if (options.afterStep)
            options.afterStep(s);
    };
    const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failure(kNotReplaced, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string error = failure(kNotWritten, errno);
        ::close(fd);
        return error;
    }
    const KeptCopy kept =
        keepSaveCopy(fd, target, options.copyFolder.empty() ? saveCopyFolder() : options.copyFolder);
    if (!kept.ok()) {
        ::close(fd);
        return kept.error;
    }
    step(InPlaceStep::CopyKept);
    if (const int reserved = reserveRoom(fd, st.st_size, static_cast<off_t>(bytes.size())); reserved != 0) {
        ::close(fd);
        forgetSaveCopy(kept);
        return failure(kNotWritten, reserved);
    }
    step(InPlaceStep::SpaceReserved);

    const std::size_t first = std::min(bytes.size(), kFirstBlock);
    bool written = writeAllBytes(fd, bytes.first(first));
    if (written)
        step(InPlaceStep::FirstBlockWritten);
    written = written && writeAllBytes(fd, bytes.subspan(first));
    if (written)
        step(InPlaceStep::AllWritten);
    written = written && ::fsync(fd) == 0;
    if (written)
        step(InPlaceStep::Synced);
    written = written && (static_cast<std::uintmax_t>(st.st_size) <= bytes.size() ||
                          (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0));
    std::string error = written ? "" : failure(kNotWritten, errno);
    // A write that failed halfway (a disk error, a size limit): the old
    // bytes go back where they can, and the copy stays where they cannot.
    const bool restored = !error.empty() && restoreSaveCopy(kept, fd);
    if (::close(fd) != 0 && error.empty())
        error = failure(kNotWritten, errno);
    if (restored) {
        forgetSaveCopy(kept);
        return error;
    }
    if (!error.empty())
        return error + " Une copie de l'ancien fichier est gardée dans « " + kept.copy + " ».";
    step(InPlaceStep::Cut);
    forgetSaveCopy(kept);
    step(InPlaceStep::CopyRemoved);
    return {};
}

// Removes the temporary files an earlier save of the same file left when it
// was stopped halfway: the names the template gives, regular files of ours
// that no save holds (a save locks its temporary file while it writes it)
// and that nothing has touched for a few seconds (a save between the
// creation and the lock, or between the close and the rename).
void clearStaleTemporaries(const std::string &folder, const std::string &nameTemplate)
{
    const std::string prefix = nameTemplate.substr(0, nameTemplate.size() - 6);
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != nameTemplate.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            continue;
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtim.tv_sec >= kStaleTemporarySeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

std::string temporaryNameTemplate(const std::string &name, long nameLimit)
{
    const std::string prefix = ".";
    const std::string suffix = ".XXXXXX";
    const long room = nameLimit - static_cast<long>(prefix.size() + suffix.size());
    std::size_t kept = room > 0 ? std::min(name.size(), static_cast<std::size_t>(room)) : 0;
    // Never cut a UTF-8 character in two.
    while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return prefix + name.substr(0, kept) + suffix;
}

bool sameExistingFile(const std::string &a, const std::string &b)
{
    struct stat x {};
    struct stat y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

std::string systemErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return "le dossier n'existe pas";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EACCES:
    case EPERM: return "l'accès est refusé";
    case ENOSPC: return "le disque est plein";
    case EDQUOT: return "le quota du disque est atteint";
    case EROFS: return "le disque est en lecture seule";
    case EISDIR: return "un dossier porte ce nom";
    case ENAMETOOLONG: return "le nom du fichier est trop long";
    case ELOOP: return "trop de liens symboliques à suivre";
    case EFBIG: return "le fichier est trop grand";
    case EBUSY:
    case ETXTBSY: return "le fichier est occupé";
    case EIO: return "erreur d'entrée-sortie sur le disque";
    default: return "erreur système n° " + std::to_string(errorNumber);
    }
}

namespace {

// The save itself, once the target is known to be a regular file or missing.
std::string save(const std::string &target, std::span<const std::uint8_t> bytes, bool exists,
                 const struct stat &old, const SaveOptions &options)
{
    const std::string folder = folderOf(target);
    long nameLimit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameLimit <= 0)
        nameLimit = kUsualNameLimit;
    const std::string nameTemplate = temporaryNameTemplate(nameOf(target), nameLimit);
    clearStaleTemporaries(folder, nameTemplate);
    std::string temporary = folder + "/" + nameTemplate;
    // A name no file has: the system picks the random part and creates it exclusively.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int createError = errno;
        if (exists && (createError == EACCES || createError == EPERM))
            return saveInPlace(target, bytes, options);
        return failure(kNotCreated, createError);
    }
    // Held while the file is written: another save of the same file does not
    // take it for a leftover.
    (void)::flock(fd, LOCK_EX | LOCK_NB);

    // The file replaced keeps its owner and group where we may give them
    // (the group alone when we belong to it), then its permissions.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());

    std::string error;
    if (::fchmod(fd, mode) != 0 || !writeAllBytes(fd, bytes) || ::fsync(fd) != 0)
        error = failure(kNotWritten, errno);
    if (::close(fd) != 0 && error.empty())
        error = failure(kNotWritten, errno);
    if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = failure(kNotReplaced, errno);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncFolder(folder);
}

}  // namespace

SaveOutcome saveFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                           ReadOnlyTarget readOnlyTarget, const SaveOptions &options)
{
    if (path.empty() || path.back() == '/')
        return {kNotCreated + "le chemin ne se termine pas par un nom de fichier."};

    std::string target;
    int linkError = 0;
    if (!followLinks(path, target, linkError))
        return {failure(kNotCreated, linkError)};

    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return {failure(kNotReplaced, EISDIR)};
    if (exists && !S_ISREG(old.st_mode))
        return {kNotReplaced + "ce n'est pas un fichier ordinaire."};
    if (exists && readOnlyTarget == ReadOnlyTarget::Refuse && isReadOnly(target, old))
        return {"Le fichier est en lecture seule.", true};

    // A copy left by an earlier save of this file, stopped halfway, is
    // announced once this save has succeeded.
    const std::string copyFolder = options.copyFolder.empty() ? saveCopyFolder() : options.copyFolder;
    const std::string leftover = exists ? leftoverSaveCopy(target, copyFolder) : "";
    SaveOutcome outcome{save(target, bytes, exists, old, options)};
    if (!leftover.empty()) {
        outcome.notice = copyNotice(leftover);
        if (outcome.ok())
            forgetLeftoverNote(leftover);
        else
            outcome.error += " " + outcome.notice;
    }
    return outcome;
}

std::size_t readUpTo(int fd, void *data, std::size_t limit)
{
    auto *bytes = static_cast<char *>(data);
    std::size_t filled = 0;
    for (ssize_t n; filled < limit && (n = ::read(fd, bytes + filled, limit - filled)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

}  // namespace gvl
