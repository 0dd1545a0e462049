/*
 * Maps each kind to the tool that places it, and gives gate types their names. kKindTools has one
 * row per Kind in enum order, so toolCodeOf indexes it directly, while kindOfTool searches it.
 */
#include "editing/tool_codes.h"

#include <array>

namespace gvl {

namespace {

// Entry 0 is empty so that a type number indexes its name directly.
constexpr std::array<const char *, kGateTypeCount + 1> kGateTypeNames{
    "", "ET", "ET-NON", "OU", "OU-NON", "OU EXCLUSIF", "OU-NON EXCLUSIF", "OUI", "NON",
};

struct KindTool {
    Kind kind;
    int tool;
};

// The tool that places each kind, in the order of Kind.
constexpr std::array<KindTool, kKindCount> kKindTools{{
    {Kind::Gate, kToolGate},
    {Kind::Led, kToolLed},
    {Kind::Wire, kToolWireStart},
    {Kind::Display, kToolDisplay},
    {Kind::Decoder, kToolDecoder},
    {Kind::Adder1, kToolAdder1},
    {Kind::Adder2, kToolAdder2},
    {Kind::Adder4, kToolAdder4},
    {Kind::Vcc, kToolVcc},
    {Kind::Ground, kToolGround},
    {Kind::ChipEt3, kToolChipEt3},
    {Kind::ChipOu3, kToolChipOu3},
    {Kind::ChipEt4, kToolChipEt4},
    {Kind::ChipOu4, kToolChipOu4},
}};

// This compile-time check keeps the rows in Kind order, which the direct indexing in toolCodeOf
// relies on.
static_assert(rowsInKindOrder(kKindTools));

}  // namespace

bool kindOfTool(int tool, Kind &kind)
{
    // The wire-end tool has no row but also places a Wire. toolCodeOf(Kind::Wire) gives the start
    // tool.
    if (tool == kToolWireEnd) {
        kind = Kind::Wire;
        return true;
    }
    for (const KindTool &row : kKindTools)
        if (row.tool == tool) {
            kind = row.kind;
            return true;
        }
    // When no row matches, `kind` is left as it was.
    return false;
}

int toolCodeOf(Kind kind) { return kKindTools[static_cast<int>(kind)].tool; }

const char *gateTypeName(int type)
{
    if (type < 1 || type > kGateTypeCount)
        return "";
    return kGateTypeNames[type];
}

}  // namespace gvl
