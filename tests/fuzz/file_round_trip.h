#pragma once
// What the program promises about any bytes opened as a circuit file, as one
// check shared by the fuzz target and the tests that replay its corpus:
//
//  - reading and rebuilding either refuse the file with a reason, or give a
//    board; nothing else happens (no crash, no undefined behaviour);
//  - the checks, the truth table and the equations of that board run, and
//    what the command-line tool prints of them is well-formed: as many
//    columns in every row as headers, one line per equation, no control
//    character in a name or an equation;
//  - the table computed from one recorded run is the one a plain run per row
//    gives; its CSV carries its headers and every row; each minimal sum is
//    true exactly in the rows where its column is 1 (searched only for
//    columns of at most 32 prime implicants, so that no input takes long);
//  - the board saves; the saved file opens again and gives the same board;
//    saving that board gives the same bytes.

#include <cstdint>
#include <span>
#include <string>

namespace gvl {

struct RoundTripResult {
    bool opened = false;    // the file gave a board (else it was refused, which is fine)
    bool tabled = false;    // the board passed its checks and its truth table was computed
    std::string refusal;    // the reason given when it was refused
    std::string broken;     // which promise failed, in English for the developer; "" when all held
};

RoundTripResult checkFileRoundTrip(std::span<const std::uint8_t> bytes);

}  // namespace gvl
