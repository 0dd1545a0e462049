/*
 * Keeps a synced copy of a file before it is overwritten in place, writes that copy back when the
 * overwrite fails, and finds copies that a stopped save left behind. keepSaveCopy makes the
 * folder, picks a free timestamped name with O_EXCL and copies the open descriptor into it with
 * pread. It then writes a note holding the target's canonical path and syncs the folder; a failure
 * after the copy is created unlinks what it made. restoreSaveCopy and forgetSaveCopy work on the
 * KeptCopy it returns. leftoverSaveCopy later matches notes against a path, and forgetLeftoverNote
 * drops only the note.
 */
#include "files/save_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "files/safe_save.h"

namespace gvl {

namespace {

// Added to a copy's path to name its note. saveCopyName reserves its length, and leftoverSaveCopy
// finds notes by it and strips it to get the copy's path.
const std::string kNoteSuffix = ".origine";
// Copies of one file taken within the same second are numbered up to this.
constexpr int kMaxCopiesPerSecond = 100;
// Used when pathconf reports no name limit for the folder.
constexpr long kUsualNameLimit = 255;

// Accepts only an absolute path, and is false for null. An unset or relative variable therefore
// falls through to the next choice in saveCopyFolder.
bool isFullPath(const char *path) { return path && path[0] == '/'; }


// Leaves `kept` bytes of `text`, never cutting a UTF-8 character in two.
std::string cutAtCharacter(const std::string &text, std::size_t kept)
{
    if (kept >= text.size())
        return text;
    // Steps back past continuation bytes (10xxxxxx) so the cut lands on a lead byte. For "aé" (61
    // C3 A9) with kept 2, text[2] is A9, so kept becomes 1 and the result is "a".
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
        --kept;
    return text.substr(0, kept);
}

// Reads at most `limit` bytes; an unopenable file gives "". leftoverSaveCopy asks for one byte
// more than it expects, so a longer note cannot match by its prefix alone.
std::string fileContent(const std::string &path, std::size_t limit)
{
    // O_NOFOLLOW skips a link standing in the folder under a note's name. O_NONBLOCK keeps the
    // open of a FIFO from waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text(limit, '\0');
    const std::size_t filled = readUpTo(fd, text.data(), limit);
    ::close(fd);
    text.resize(filled);
    return text;
}

bool syncAndClose(int fd)
{
    // close runs even when fsync failed, so the descriptor is never left open. The result is false
    // if either call failed.
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The copy's folder and those above it; the folder itself is the user's alone.
bool makeFolder(const std::string &folder, int &errorNumber)
{
    std::error_code ec;
    // Parent folders get default permissions and their errors are ignored; mkdir below reports the
    // failure. An existing folder is reused as it is.
    const std::filesystem::path above = std::filesystem::path(folder).parent_path();
    if (!above.empty())
        std::filesystem::create_directories(above, ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        errorNumber = errno;
        return false;
    }
    return true;
}

// Copies `fd` from its start into `out`.
bool copyContent(int fd, int out)
{
    std::uint8_t buffer[65536];
    for (off_t at = 0;;) {
        // pread reads from offset `at` and does not move fd's own offset, so the copy always
        // starts at byte 0 whatever the caller's position. A read interrupted by a signal is
        // retried.
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (!writeAllBytes(out, std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n))))
            return false;
        at += n;
    }
}

}  // namespace

std::string saveCopyFolder()
{
    if (const char *state = std::getenv("XDG_STATE_HOME"); isFullPath(state))
        return std::string(state) + "/gravelune";
    if (const char *home = std::getenv("HOME"); isFullPath(home))
        return std::string(home) + "/.local/state/gravelune";
    return {};
}

std::string saveCopyName(const std::string &name, std::time_t when, long nameLimit, int number)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, ".%Y-%m-%d_%H-%M-%S", &local);
    std::string tail = stamp;
    // The first copy of a second has no number. The second copy ends in "-2".
    if (number > 1)
        tail += "-" + std::to_string(number);
    const auto dot = name.rfind('.');
    // A leading dot does not start an extension, so ".gvlrc" is kept whole as the stem.
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    // The extension, dot included, keeps at most 16 bytes.
    const std::string extension = hasExtension ? cutAtCharacter(name.substr(dot), 16) : "";
    tail += extension;
    // Room left for the stem once the note's suffix and the tail are counted. With a limit of 255,
    // a 20-byte stamp and ".gvl", the room is 255 - (8 + 24) = 223. At least one byte is always
    // asked for.
    const long room = nameLimit - static_cast<long>(kNoteSuffix.size() + tail.size());
    return cutAtCharacter(stem, room > 1 ? static_cast<std::size_t>(room) : 1) + tail;
}

KeptCopy keepSaveCopy(int fd, const std::string &target, const std::string &folder)
{
    KeptCopy kept;
    // Sets the error from the folder and the system reason and returns kept. Callers go by ok(),
    // not by the paths that may already be filled.
    auto refused = [&](int errorNumber) {
        kept.error = "L'ancien fichier n'a pas pu être mis de côté dans « " + folder + " » avant d'être remplacé : " +
                     systemErrorReason(errorNumber) + ".";
        return kept;
    };
    if (folder.empty()) {
        kept.error = "L'ancien fichier n'a pas pu être mis de côté avant d'être remplacé : le dossier personnel "
                     "n'est pas connu (HOME).";
        return kept;
    }
    int folderError = 0;
    if (!makeFolder(folder, folderError))
        return refused(folderError);
    // The name limit of the folder's own filesystem. This is -1 when there is no limit or the
    // query fails.
    long nameLimit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameLimit <= 0)
        nameLimit = kUsualNameLimit;
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // One time is used for every attempt, so numbered names share a stamp.
    const std::time_t now = std::time(nullptr);

    int out = -1;
    // O_EXCL makes a name already taken fail with EEXIST, which moves on to the next number. Any
    // other error stops at once.
    for (int number = 1; out < 0 && number <= kMaxCopiesPerSecond; ++number) {
        kept.copy = folder + "/" + saveCopyName(name, now, nameLimit, number);
        out = ::open(kept.copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST)
            return refused(errno);
    }
    // All 100 names of this second are taken.
    if (out < 0)
        return refused(EEXIST);
    if (!copyContent(fd, out)) {
        // errno is saved before close and unlink can change it.
        const int copyError = errno;
        ::close(out);
        ::unlink(kept.copy.c_str());
        return refused(copyError);
    }
    if (!syncAndClose(out)) {
        const int copyError = errno;
        ::unlink(kept.copy.c_str());
        return refused(copyError);
    }

    kept.note = kept.copy + kNoteSuffix;
    // The canonical path lets a later open of the same file through another link or a relative
    // path find this note. The newline stops "/a/b" from matching a note for "/a/bc".
    const std::string origin = canonicalFilePath(target) + "\n";
    const int note = ::open(kept.note.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // noteError keeps the first failure; a later close error does not replace it.
    int noteError = note < 0 ? errno : 0;
    if (note >= 0) {
        if (!writeAllBytes(note, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(origin.data()),
                                                               origin.size())))
            noteError = errno;
        if (!syncAndClose(note) && noteError == 0)
            noteError = errno;
    }
    bool written = noteError == 0;
    // The names must survive a power cut as the bytes do.
    if (written) {
        // If the folder cannot be opened, the folder sync is skipped without failing. EINVAL, from
        // filesystems that cannot sync a folder, is not counted as a failure.
        if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            if (::fsync(dir) != 0 && errno != EINVAL) {
                written = false;
                noteError = errno;
            }
            ::close(dir);
        }
    }
    if (!written) {
        // Removes the copy and any note, so nothing is left behind.
        forgetSaveCopy(kept);
        return refused(noteError);
    }
    return kept;
}

bool restoreSaveCopy(const KeptCopy &kept, int fd)
{
    const int copy = ::open(kept.copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (copy < 0)
        return false;
    struct stat st {};
    // The calls short-circuit at the first failure. The stat gives the old length. The seek is
    // needed because copyContent writes to fd at its current offset. After the first sync, the
    // truncate drops any tail the failed save wrote beyond the old length, and the last sync makes
    // that lasting.
    const bool restored = ::fstat(copy, &st) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && copyContent(copy, fd) &&
                          ::fsync(fd) == 0 && ::ftruncate(fd, st.st_size) == 0 && ::fsync(fd) == 0;
    ::close(copy);
    return restored;
}

void forgetSaveCopy(const KeptCopy &kept)
{
    ::unlink(kept.note.c_str());
    ::unlink(kept.copy.c_str());
}

std::string canonicalFilePath(const std::string &path)
{
    char resolved[PATH_MAX];
    // realpath fails for a path that does not exist; the path is then compared as given.
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string leftoverSaveCopy(const std::string &path, const std::string &folder)
{
    // An empty folder, or one that cannot be opened, gives "".
    DIR *dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir)
        return {};
    const std::string wanted = canonicalFilePath(path) + "\n";
    std::string newest;
    timespec newestTime{};
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Skips names not ending in the suffix, and a name that is the bare suffix.
        if (name.size() <= kNoteSuffix.size() ||
            name.compare(name.size() - kNoteSuffix.size(), kNoteSuffix.size(), kNoteSuffix) != 0)
            continue;
        const std::string note = folder + "/" + name;
        // One byte beyond the expected text is read, so a note with more content fails the
        // comparison.
        if (fileContent(note, wanted.size() + 1) != wanted)
            continue;
        const std::string copy = note.substr(0, note.size() - kNoteSuffix.size());
        struct stat st {};
        // lstat with S_ISREG: the copy must be a regular file itself, not a link or a folder.
        if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const timespec t = st.st_mtim;
        // Newest by modification time, seconds then nanoseconds. Equal times go to the greater
        // path, so the result does not depend on readdir's order.
        if (newest.empty() || t.tv_sec > newestTime.tv_sec ||
            (t.tv_sec == newestTime.tv_sec && (t.tv_nsec > newestTime.tv_nsec ||
                                               (t.tv_nsec == newestTime.tv_nsec && copy > newest)))) {
            newest = copy;
            newestTime = t;
        }
    }
    ::closedir(dir);
    return newest;
}

std::string leftoverCopyNotice(const std::string &path, const std::string &folder)
{
    return copyNotice(leftoverSaveCopy(path, folder));
}

std::string copyNotice(const std::string &copy)
{
    if (copy.empty())
        return {};
    return "Un enregistrement de ce fichier a été interrompu : une copie du fichier tel qu'il était avant est "
           "gardée dans « " +
           copy + " ».";
}

// Only the note goes; the copy stays and is no longer matched by leftoverSaveCopy.
void forgetLeftoverNote(const std::string &copy) { ::unlink((copy + kNoteSuffix).c_str()); }

bool writeAllBytes(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Writes what is left after any partial write. A write interrupted by a signal is retried.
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

}  // namespace gvl
