#pragma once
// Saving a file without ever losing the one already there: the bytes go to a
// temporary file in the same folder, which then takes the old file's place in
// one step. The old file is never deleted first.

#include <cstdint>
#include <span>
#include <string>

namespace gvl {

// The temporary file a save to `path` writes first.
std::string temporarySavePath(const std::string &path);

// Writes `bytes` to `path` as above. Returns "" on success, otherwise the
// French reason; the temporary file is then removed and `path` is unchanged.
std::string saveFileSafely(const std::string &path, std::span<const std::uint8_t> bytes);

// A short French reason for a system error number ("le dossier n'existe pas").
std::string systemErrorReason(int errorNumber);

}  // namespace gvl
