#pragma once
// What the print box of a truth-table window offers: its Karnaugh choice
// only for a table that has maps, and OK only once something is ticked,
// each greyed with the reason its tooltip gives.

#include <string>

namespace gvl {

// What is ticked in the print box.
struct PrintTicks {
    bool table = false;
    bool equations = false;
    bool sheet = false;
    bool maps = false;
};

struct PrintBoxState {
    std::string mapsRefusal;  // why "Tableaux de Karnaugh" is greyed; "" when offered
    std::string okRefusal;    // why OK is greyed; "" when it prints
    bool mapsOffered() const { return mapsRefusal.empty(); }
    bool okEnabled() const { return okRefusal.empty(); }
};

// Said by OK's tooltip while nothing is ticked.
extern const char *const kNothingTickedText;

// The box for a table of `inputCount` inputs with these ticks; a Karnaugh
// tick the table cannot have counts for nothing.
PrintBoxState printBoxState(int inputCount, const PrintTicks &ticks);

}  // namespace gvl
