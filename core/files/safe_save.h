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
//   overwritten in place, after its new length has been reserved on the disk.

#include <cstdint>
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
    bool ok() const { return error.empty(); }
};

SaveOutcome saveFileSafely(const std::string &path, std::span<const std::uint8_t> bytes,
                           ReadOnlyTarget readOnlyTarget = ReadOnlyTarget::Refuse);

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

}  // namespace gvl
