#pragma once
// A circuit file recognised by its first bytes, as the desktop's file type
// recognises it (packaging/gravelune-circuit.xml): the title flag, an integer
// 0 or 1, in the first record; then, without a title, two integer records
// (the counts), with one, two text records (the title and its font).
// Whatever the program writes that is not a circuit never goes over one.

#include <cstdint>
#include <span>
#include <string>

namespace gvl {

// Whether bytes that begin a file are those of a circuit.
bool startsLikeCircuitFile(std::span<const std::uint8_t> firstBytes);

// Whether `path` names a regular file (links followed) that begins as a
// circuit. Never waits: anything but a regular file is not a circuit.
bool isCircuitFile(const std::string &path);

// Why something that is not a circuit may not be written to `path` (the
// path's file is a circuit), a sentence to show after the path; "" when it may.
std::string circuitOverwriteRefusal(const std::string &path);

}  // namespace gvl
