/*
 * Checks the truth table's menu: which items are offered for a given count of other outputs and
 * displays, the status bar texts, and the window caption built from the circuit's path.
 */
#include <gtest/gtest.h>

#include "truthtable/table_menu.h"

using namespace gvl;

TEST(TruthTableMenu, ItemsOfferedByOutputsAndDisplays)
{
    struct Case {
        int outputs, displays;
        TableMenuItems items;
    };
    // In these cases nothing is offered unless there are at least two tables, counting other
    // outputs as one and each display as one. Display entries then follow the display count up to
    // four.
    const Case cases[] = {
        {3, 0, {{false, false, false, false}, false, false}},
        {0, 1, {{false, false, false, false}, false, false}},
        {2, 1, {{true, false, false, false}, true, true}},
        {2, 2, {{true, true, false, false}, true, true}},
        {0, 2, {{true, true, false, false}, false, true}},
        {0, 3, {{true, true, true, false}, false, true}},
        {15, 4, {{true, true, true, true}, true, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tableMenuItems(c.outputs, c.displays), c.items) << c.outputs << " " << c.displays;
}

TEST(TruthTableMenu, StatusTexts)
{
    // Exact strings are pinned, including the differing space before the colon and the trailing
    // space of the last one.
    EXPECT_EQ(openingStatusText(2, 1), "Table de vérité (Autres sorties) - Aide en ligne : F1");
    EXPECT_EQ(openingStatusText(2, 0), "Aide en ligne : F1");
    EXPECT_EQ(openingStatusText(0, 1), "Table de vérité  Afficheur 1 - Aide en ligne : F1");
    EXPECT_EQ(switchStatusText({true, 3}), "Table de vérité  Afficheur 3 - Aide en ligne: F1");
    EXPECT_EQ(switchStatusText({false, 0}), "Table de vérité (Autres sorties) - Aide en ligne: F1 ");
}

TEST(TruthTableMenu, CaptionFromThePath)
{
    EXPECT_EQ(circuitFileNameOf("C:\\Circuits\\additionneur.gvl"), "additionneur.gvl");
    EXPECT_EQ(circuitFileNameOf("Circuit1"), "Circuit1");
    // A path ending in a separator yields an empty name.
    EXPECT_EQ(circuitFileNameOf("C:\\dossier\\"), "");
    // Paths of this platform: the name after the last slash, whichever slash comes last.
    EXPECT_EQ(circuitFileNameOf("/home/eleve/circuits/carte.gvl"), "carte.gvl");
    EXPECT_EQ(circuitFileNameOf("/home/eleve/a\\b.gvl"), "b.gvl");
    EXPECT_EQ(circuitFileNameOf("C:\\mes circuits/essai.gvl"), "essai.gvl");
    EXPECT_EQ(truthTableCaption("essai.gvl"), "Table de vérité - essai.gvl");
}
