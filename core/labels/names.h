#pragma once
// Input and output names: where an input's name label sits, what the rename
// box accepts, and the rename itself. A name must stay storable in a circuit
// file: one Windows-1252 byte per character, within a record.

#include <string>
#include <vector>

#include "board/circuit.h"

namespace gvl {

// The rename box takes at most this many characters.
inline constexpr int kMaxNameLength = 3;

// Input name labels are centred on this x (twips), their top 600 twips apart.
inline constexpr int kInputNameCentre = 570;
inline int inputNameLeft(int width) { return kInputNameCentre - width / 2; }
inline int inputNameTop(int input) { return 600 * input + 240; }

// Why a text cannot be written to a circuit file (a control character such
// as a tab or a line feed, or one that turns the text's direction, a
// character outside Windows-1252, or more than a record's 124 characters);
// "" when it can.
// `subject` opens the sentence ("Le nom de l'entrée 3").
std::string unstorableText(const std::string &utf8, const std::string &subject);

// The subject of the messages about input k and output n.
std::string inputNameSubject(int input);
std::string outputNameSubject(int output);

// Gives input k (1..inputCount) or output n (1..15) a new name and marks the
// circuit modified. Empty names and names shared with others are taken as
// they are. False, and nothing changed, for a number out of range.
bool renameInput(Circuit &circuit, int input, const std::string &name);
bool renameOutput(Circuit &circuit, int output, const std::string &name);

// An output as a figure that shows inputs and outputs together names it (a
// Karnaugh map, a chronogram): "Z (sortie)" when an input is named "Z" too,
// else its own name.
std::string outputNameApart(const std::string &name, const std::vector<std::string> &inputNames);

}  // namespace gvl
