/*
 * Works out which print-box choices are greyed and why: when no map is drawn the Karnaugh tick is
 * refused, and such a tick cannot enable OK.
 */
#include "truthtable/print_choices.h"

#include "truthtable/karnaugh_map.h"

namespace gvl {

const char *const kNothingTickedText = "Cochez ce qu'il faut imprimer.";

PrintBoxState printBoxState(int inputCount, const PrintTicks &ticks)
{
    PrintBoxState state;
    if (!mapDrawn(inputCount))
        state.mapsRefusal = kMapTooLargeMessage;
    const bool maps = ticks.maps && state.mapsOffered();
    if (!ticks.table && !ticks.equations && !ticks.sheet && !maps)
        state.okRefusal = kNothingTickedText;
    return state;
}

}  // namespace gvl
