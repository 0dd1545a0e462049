#pragma once
// Saving a file without ever losing the one already there. The bytes go to a
// temporary file of a fresh name in the target's folder; once they are all on
// the disk it takes the target's place in one step (rename), and the folder is
// synced so that the new name survives a power cut. The old file is never
// deleted first and a failed save leaves it as it was.
//
// - A symbolic link is followed, link after link, to the file it names (which
//   may not exist yet); the link stays a link.
// - The file replaced keeps its permissions, and its owner and group where
//   the system lets us give them.
// - A read-only target is refused unless the caller says to replace it.
// - In a folder where no file can be created, an existing writable file is
//   overwritten in place. Such a write cannot be one step, so the old file
//   is first copied whole to the user's folder of copies (files/save_copies.h)
//   and synced; then the new length is reserved on the disk (without
//   changing the file), the new bytes written from the start and synced, the
//   file cut to its new length and synced, and the copy removed. Whatever
//   step a kill or a power cut stops, the file is whole (the old one or the
//   new one) or the whole old file is in the folder of copies, with a note
//   naming the file; the next open of the file and its next save say where
//   the copy is. A save that fails once the file has begun to change keeps
//   the copy and says where it is, unless it could write the old bytes back
//   (then the copy goes). (A program reading the file while it is
//   written may see old and new bytes mixed: nothing can prevent that in place.)
// - A temporary file left in the folder by an earlier save of the same file
//   that was stopped halfway (the name temporaryNameTemplate gives, no save
//   at work on it, untouched for a few seconds, ours) is removed.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace gvl {

// What a save does with a target that is read-only.
enum class ReadOnlyTarget {
    Refuse,   // leave it and say so (SaveOutcome::readOnly)
    Replace,  // the user has agreed: replace it all the same
};

struct SaveOutcome {
    std::string error;      // "" when saved; otherwise the French reason
    bool readOnly = false;  // refused only because the target is read-only
    // After a save that succeeded: where the copy left by an earlier save of
    // this file, stopped halfway, lies (the user is told once). On failure
    // the same sentence ends the error.
    std::string notice{};
    bool ok() const { return error.empty(); }
};

// The steps of an in-place save, in their order.
enum class InPlaceStep {
    CopyKept,           // the old file's copy and its note are on the disk
    SpaceReserved,      // the new length is reserved
    FirstBlockWritten,  // the first 4096 bytes of the new file are written
    AllWritten,         // every new byte is written
    Synced,             // and on the disk
    Cut,                // the file has its new length, on the disk
    CopyRemoved,        // the copy is gone: the save is done
};

struct SaveOptions {
    std::string copyFolder;  // where in-place saves keep their copies; "" for saveCopyFolder()
    // Called after each step of an in-place save (tests stop the save there).
    std::function<void(InPlaceStep)> afterStep;
};

SaveOutcome saveFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                           ReadOnlyTarget readOnlyTarget = ReadOnlyTarget::Refuse, const SaveOptions &options = {});

// The name of the temporary file a save into `folder` for the file named
// `name` starts from (six characters "XXXXXX" at its end are then replaced by
// random ones). It begins with a dot and never passes the folder's name limit,
// however long `name` is.
std::string temporaryNameTemplate(const std::string &name, long nameLimit);

// Whether two paths name one existing file (the same file through a link, a
// hard link or another spelling of its path). False when either is missing.
// A command that writes checks that it does not write over one of its inputs.
bool sameExistingFile(const std::string &a, const std::string &b);

// A short French reason for a system error number ("le dossier n'existe pas").
std::string systemErrorReason(int errorNumber);

// Reads the open file `fd` into `data` up to `limit` bytes or its end, again
// after an interruption; the number of bytes read (fewer on an error).
std::size_t readUpTo(int fd, void *data, std::size_t limit);

}  // namespace gvl
