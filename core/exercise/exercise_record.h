#pragma once
// The file form of an exercise. A circuit file is a run of fixed records and,
// after its header, groups of four 16-bit integers (layer code, column, row,
// value); a reader skips every group whose code is not a layer code. The
// exercise rides in such groups, code kExerciseGroupCode, after the board's
// own groups: a reader that does not know them opens the board as a plain
// circuit, and a reader that does gets the exercise back.
//
// The three integers after the code carry six bytes of the exercise's
// payload, as three little-endian 16-bit words, groups in file order. The
// payload:
//   u16 payload length in bytes (the words after it hold that many bytes)
//   u8  format version (1, or 2 for a record with a seal)
//   u8  feedback (0 rows, 1 count, 2 none)
//   u32 allowed tools, bit n for ExerciseTool n
//   u8  input count (1..9), u8 1 when the target is a display's table
//   u8  column count m (1..15)
//   m × (u8 length, UTF-8 name)            the target's column names, column 1 first
//   version 2 only: u8 what follows, bit 0 the levels, bit 1 the seal (1..3);
//                   no levels only in a `none` exercise (a learner's copy)
//   m × ceil(2^n / 8) bytes                each column's levels, row 0 in bit 0 of its first byte
//   the seal, when it follows: u64 salt, u64 digest (tableDigest; it must
//                   match the levels when they follow too, as in a key)
//   u16 locked part count, then per part: u8 kind, u8 column, u8 row, u8 way (a wire's direction)
//   u16 statement length in bytes, UTF-8 statement
//   u32 FNV-1a checksum of every payload byte before it
// The unused bytes of the last group are zero.

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "files/circuit_file.h"

namespace gvl {

// Not a layer code, and never to become one.
inline constexpr int kExerciseGroupCode = 900;

// The groups that store an exercise; refused (error set) when a text cannot
// be kept or a count is out of range.
struct ExerciseGroups {
    std::vector<FileCell> groups;
    std::string error;
    bool ok() const { return error.empty(); }
};
ExerciseGroups encodeExercise(const Exercise &exercise);

// An exercise from its groups, in file order; refused, with the reason in
// French, when anything in them is cut short, out of range or damaged.
struct ExerciseDecoded {
    Exercise exercise;
    std::string error;
    bool ok() const { return error.empty(); }
};
ExerciseDecoded decodeExercise(const std::vector<FileCell> &groups);

}  // namespace gvl
