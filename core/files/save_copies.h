#pragma once
// The copies an in-place save keeps of the file it overwrites. Where a file
// cannot be replaced by a new one (its folder is read-only), the careful save
// (files/safe_save.h) writes over the file itself; before its first byte
// changes, a whole copy of the old file goes to the user's own folder of
// copies, synced, with a note beside it naming the file it was taken from
// (the copy's name followed by ".origine", holding the file's full path).
// The copy and its note are removed once the save has succeeded; a save
// stopped halfway (killed, a power cut) leaves them, and the next open or
// save of that file says where the copy is.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace gvl {

// The folder of copies: $XDG_STATE_HOME/gravelune, or ~/.local/state/gravelune
// where that variable is unset or not a full path; "" when neither that nor
// HOME is known (an in-place save is then refused: no copy can be kept).
std::string saveCopyFolder();

// The name of a copy of the file `name` taken at `when` (local time): the
// name with the date and time before its extension ("demi.gvl" taken on
// 1 May 2024 at 10:22:33 is "demi.2024-05-01_10-22-33.gvl"), cut so that the
// note's name still fits `nameLimit` bytes, never in the middle of a character.
// A second copy taken within the same second is numbered ("..._10-22-33-2.gvl").
std::string saveCopyName(const std::string &name, std::time_t when, long nameLimit, int number = 1);

// A copy kept before an in-place save: the copy's path and its note's path.
struct KeptCopy {
    std::string copy;
    std::string note;
    std::string error;  // why no copy could be kept ("" when kept)
    bool ok() const { return error.empty(); }
};

// Copies the whole content of the open file `fd` (read from its start) into
// a new file of `folder`, created with the folder if needed (readable by the
// user alone), with its note naming `target`; both synced, and the folder
// too. On failure nothing is left behind.
KeptCopy keepSaveCopy(int fd, const std::string &target, const std::string &folder);

// Writes the copy back over the open file `fd` (a save that failed halfway)
// and gives the file its old length, synced; false when that fails too.
bool restoreSaveCopy(const KeptCopy &kept, int fd);

// Removes a copy and its note once the save they guarded has succeeded.
void forgetSaveCopy(const KeptCopy &kept);

// The newest copy in `folder` whose note names the file `path` (links
// followed); "" when there is none.
std::string leftoverSaveCopy(const std::string &path, const std::string &folder);

// What the next open or save of `path` tells the user about a copy left by a
// save that was stopped halfway; "" when there is none.
std::string leftoverCopyNotice(const std::string &path, const std::string &folder);
// The same sentence for a copy found ("" for none).
std::string copyNotice(const std::string &copy);

// Forgets the note of a copy once the user has been told where it is: the
// copy stays, and is not announced again.
void forgetLeftoverNote(const std::string &copy);

// Writes every byte, going on after a partial write or an interrupted one.
bool writeAllBytes(int fd, std::span<const std::uint8_t> bytes);

// The full path of an existing file, every link followed; `path` itself
// when it cannot be found.
std::string canonicalFilePath(const std::string &path);

}  // namespace gvl
