#pragma once
// Circuit files (extension gvl): the title and its font, the inputs and
// outputs with their names, then every non-zero cell of the 22 grid layers
// that say where each part and each wire end lies, as fixed 128-byte records.
//
// Writing:  writeCircuitFile(circuit, path)      (the caller clears `modified` on success)
// Opening:  readCircuitFile(path) -> CircuitFileData, then, on a fresh circuit,
//           rebuildCircuitFromLayers(circuit, data) (files/circuit_rebuild.h), which places every part with
//           the ordinary placing routines and finds the outputs.
// Every failure carries a French sentence for the user; the caller shows it
// with the path.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "files/safe_save.h"

namespace gvl {

inline constexpr const char *kCircuitFileExtension = "gvl";

// Bounds of the title font size in points, as the platform's font dialog offers it.
inline constexpr int kMinTitleFontSize = 1;
inline constexpr int kMaxTitleFontSize = 1638;

// A file longer than this cannot have been written by the program (a board
// with every stored cell in use takes about 19 MB).
inline constexpr std::size_t kMaxCircuitFileBytes = 32u * 1024 * 1024;

// One cell group: layer code, column, row, value.
struct FileCell {
    int code = 0;
    int col = 0;
    int row = 0;
    int value = 0;
    bool operator==(const FileCell &) const = default;
};

// What a circuit file holds, as read.
struct CircuitFileData {
    bool hasTitle = false;   // title flag 1: title and font follow
    std::string titleText;   // UTF-8
    TitleFont titleFont;     // size as stored, within kMinTitleFontSize..kMaxTitleFontSize points
    int inputCount = 1;      // 1..9
    int outputCount = 0;     // 0..15, as it was when the file was written
    std::array<std::string, kMaxInputs + 1> inputNames{};    // 1..inputCount, UTF-8
    std::array<std::string, kMaxOutputs + 1> outputNames{};  // 1..outputCount, UTF-8
    // The groups of the known layer codes, in file order, values as stored
    // (zero or less included). Groups of other codes are not kept.
    std::vector<FileCell> cells;
    // The exercise the file holds (exercise/exercise_record.h), or null.
    std::shared_ptr<const Exercise> exercise;
};

// The outcome of a write or of a rebuild: empty error when all went well.
struct FileStatus {
    std::string error;
    bool readOnly = false;  // a write refused only because the target is read-only
    std::string notice{};   // after a write: SaveOutcome::notice
    bool ok() const { return error.empty(); }
};

struct EncodedCircuit {
    std::vector<std::uint8_t> bytes;
    std::string error;  // why the circuit cannot be stored; bytes empty then
    bool ok() const { return error.empty(); }
};

struct CircuitFileRead {
    CircuitFileData data;
    std::string error;  // why the file is refused; data default then
    // Where a copy of the file lies, left by a save of it that was stopped
    // halfway (files/save_copies.h), for the user to be told; "" when none.
    // A refusal ends with the same sentence.
    std::string notice{};
    bool ok() const { return error.empty(); }
};

// The bytes of a circuit's file. Refused, with the reason, when a text does
// not fit its record (more than 124 characters, or a character Windows-1252
// cannot hold) or a count is outside its range.
EncodedCircuit encodeCircuitFile(const Circuit &circuit);

// Encodes the circuit and writes it to `path` through a temporary file in the
// same folder that then replaces the old file: a failed save never touches
// the file already there (files/safe_save.h). A read-only target is refused
// (FileStatus::readOnly) unless `readOnlyTarget` says to replace it. Does not
// change the circuit.
FileStatus writeCircuitFile(const Circuit &circuit, const std::string &path,
                            ReadOnlyTarget readOnlyTarget = ReadOnlyTarget::Refuse);

// Reads a file's bytes. Anything that breaks the format is refused: a header
// cut short, a value of an unexpected kind, a count, string length, title font
// size, column or row out of range, a text holding a control character, a wire
// start without its end. The format tolerates a
// group with an unknown layer code (skipped) and a last group cut short by the
// end of the file (ignored). The groups of an exercise are read into
// CircuitFileData::exercise, and the file is refused when they are damaged.
CircuitFileRead decodeCircuitFile(std::span<const std::uint8_t> bytes);
// Reads the file at `path`; only a regular file (or a link to one) is opened,
// and never in a way that waits: a named pipe, a device or a folder is
// refused with what it is, a missing file with kNoSuchCircuitMessage, any
// other failure with what the system says (access refused, too many links).
// A copy left in `copyFolder` ("" for saveCopyFolder()) by a save of the
// file stopped halfway is named in CircuitFileRead::notice.
CircuitFileRead readCircuitFile(const std::string &path, const std::string &copyFolder = "");

inline constexpr const char *kNoSuchCircuitMessage = "Ce circuit n'existe pas.";

// Why `path` cannot be opened as a circuit, found without opening it: ""
// when it names a regular file; otherwise the French sentence readCircuitFile
// would give (kNoSuchCircuitMessage when nothing has that name).
std::string circuitFileProblem(const std::string &path);

}  // namespace gvl
