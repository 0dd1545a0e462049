/*
 * Decides which table-menu items a truth-table window offers from its output and display counts.
 * It also builds the status-bar texts and the caption from the circuit's file name.
 */
#include "truthtable/table_menu.h"

namespace gvl {

TableMenuItems tableMenuItems(int outputCount, int displayCount)
{
    TableMenuItems items;
    // With no display, or with one display and no output, the result is all items hidden.
    if (displayCount <= 0 || (displayCount == 1 && outputCount <= 0))
        return items;
    // At most four display items exist, so any displays past the fourth get no item.
    for (int k = 0; k < 4; ++k)
        items.tvAffichVisible[k] = k < displayCount;
    items.tvSortVisible = outputCount > 0;
    items.sep2Visible = true;
    return items;
}

std::string openingStatusText(int outputCount, int displayCount)
{
    // With no outputs, the window opens on display 1's table, and its text names that display.
    if (outputCount <= 0)
        return "Table de vérité  Afficheur 1 - Aide en ligne : F1";
    if (displayCount <= 0)
        return "Aide en ligne : F1";
    return "Table de vérité (Autres sorties) - Aide en ligne : F1";
}

std::string switchStatusText(const TableChoice &choice)
{
    if (choice.displayTableMode)
        return "Table de vérité  Afficheur " + std::to_string(choice.tableDisplayNumber) + " - Aide en ligne: F1";
    return "Table de vérité (Autres sorties) - Aide en ligne: F1 ";
}

std::string circuitFileNameOf(const std::string &circuitPath)
{
    // Both slash kinds count as separators. A path that ends in a separator gives "".
    const auto separator = circuitPath.find_last_of("/\\");
    return separator == std::string::npos ? circuitPath : circuitPath.substr(separator + 1);
}

std::string truthTableCaption(const std::string &circuitFileName)
{
    return "Table de vérité - " + circuitFileName;
}

}  // namespace gvl
