/*
 * Checks the conversion of twip coordinates to board holes, the strict board zone, and the tool
 * prompts and gate names. Hole lines fall every 200 twips with column 0 at 1000. A value snaps to
 * a line only within 59 twips of it and otherwise gives 0, while nearestHole gives the column
 * counted from 1000 with halves rounded to even. The prompt tests fix the exact texts and check
 * that removing the trailing help key leaves each tool's own words unchanged.
 */
#include <gtest/gtest.h>

#include "editing/edit_state.h"
#include "editing/hole_snap.h"

using namespace gvl;

TEST(EditingSnap, SnapsWithin59TwipsOfAHoleLine)
{
    // 60 twips is already too far: 1060 is 0.3 of a step past 1000, and 1141 is the first value
    // that snaps to 1200.
    struct Case { int v; int expected; } cases[] = {
        {1000, 1000}, {1059, 1000}, {941, 1000},   // 59 either side
        {1060, 0}, {940, 0},                         // 60 away: fraction 0.3 / 0.7
        {1100, 0}, {1140, 0},                        // between the lines
        {1141, 1200}, {1199, 1200}, {1259, 1200},
        {11000, 11000}, {11059, 11000}, {7400, 7400},
        {801, 800},                                  // the line left of column 0 (no hole there)
    };
    for (const Case &c : cases)
        EXPECT_EQ(snapToHoleLine(c.v), c.expected) << c.v;
}

TEST(EditingSnap, NearestHoleRoundsHalvesToEven)
{
    // The expected values are (v - 1000) / 200 rounded; 1500 gives 2.5, which goes to 2 just as
    // 0.5 goes to 0, and 899 gives -0.505, which goes to -1.
    struct Case { double v; int expected; } cases[] = {
        {1000, 0}, {1200, 1}, {11000, 50}, {7400, 32},
        {1100, 0},   // 0.5 -> 0
        {1300, 2},   // 1.5 -> 2
        {1500, 2},   // 2.5 -> 2
        {1099, 0}, {1101, 1}, {900, 0}, {899, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nearestHole(c.v), c.expected) << c.v;
}

TEST(EditingSnap, BoardZoneIsStrict)
{
    // Both bounds are exclusive: 800 and 11200 horizontally, and 800 and 7600 vertically, are
    // outside, while values just inside them are accepted.
    EXPECT_TRUE(insideBoardZone(801, 801));
    EXPECT_TRUE(insideBoardZone(11199.5, 7599.5));
    EXPECT_FALSE(insideBoardZone(800, 1000));
    EXPECT_FALSE(insideBoardZone(11200, 1000));
    EXPECT_FALSE(insideBoardZone(1000, 800));
    EXPECT_FALSE(insideBoardZone(1000, 7600));
}

TEST(EditingTools, PromptsAndGateNames)
{
    EXPECT_EQ(toolPrompt(kToolNone), "Aide en ligne : F1");
    EXPECT_EQ(toolPrompt(kToolGate, 6),
              "Cliquez sur un emplacement valide pour ajouter une porte OU-NON EXCLUSIF (Aide : F1)");
    EXPECT_EQ(toolPrompt(kToolGate, 8), "Cliquez sur un emplacement valide pour ajouter une porte NON (Aide : F1)");
    EXPECT_EQ(toolPrompt(kToolWireEnd),
              "Relachez le bouton de la souris sur un emplacement valide pour indiquer la fin de la connexion à ajouter "
              "(Aide : F1)");
    EXPECT_EQ(toolPrompt(kToolAdder2),
              "Cliquez sur un emplacement valide pour ajouter un additionneur complet 2 bits (Aide: F1)");
    EXPECT_EQ(toolPrompt(kToolChipOu4), "Cliquez sur un emplacement valide pour ajouter un circuit intégré de 2 "
                                        "portes OU à 4 entrées(Aide : F1)");
    EXPECT_EQ(toolPrompt(kToolProbe), "");

    // Index 0 is never used: gate types run from 1 to 8, and 9 yields an empty name.
    const char *names[] = {"", "ET", "ET-NON", "OU", "OU-NON", "OU EXCLUSIF", "OU-NON EXCLUSIF", "OUI", "NON"};
    for (int t = 1; t <= 8; ++t)
        EXPECT_STREQ(gateTypeName(t), names[t]);
    EXPECT_STREQ(gateTypeName(9), "");

    // kindOfTool writes the part kind through its reference argument and returns false for a tool
    // that places no part, such as the probe.
    Kind k{};
    EXPECT_TRUE(kindOfTool(kToolWireEnd, k));
    EXPECT_EQ(k, Kind::Wire);
    EXPECT_TRUE(kindOfTool(kToolAdder1, k));
    EXPECT_EQ(k, Kind::Adder1);
    EXPECT_FALSE(kindOfTool(kToolProbe, k));
}

// A front end without help shows the prompts without the help key: every
// tool's prompt keeps its own words and loses only the key at its end.
TEST(EditingTools, PromptsWithoutTheHelpKey)
{
    EXPECT_EQ(promptWithoutHelpKey(kPromptNoTool), "");
    EXPECT_EQ(promptWithoutHelpKey(kPromptErase), "Cliquez sur l'élément à effacer");
    EXPECT_EQ(promptWithoutHelpKey(toolPrompt(kToolGate, 6)),
              "Cliquez sur un emplacement valide pour ajouter une porte OU-NON EXCLUSIF");
    EXPECT_EQ(promptWithoutHelpKey(toolPrompt(kToolAdder2)),
              "Cliquez sur un emplacement valide pour ajouter un additionneur complet 2 bits");
    EXPECT_EQ(promptWithoutHelpKey(toolPrompt(kToolChipOu4)),
              "Cliquez sur un emplacement valide pour ajouter un circuit intégré de 2 portes OU à 4 entrées");
    // Texts without the key, and one that only mentions it inside, stay as they are.
    EXPECT_EQ(promptWithoutHelpKey(""), "");
    EXPECT_EQ(promptWithoutHelpKey("Cliquez pour ouvrir ou fermer l'interrupteur"),
              "Cliquez pour ouvrir ou fermer l'interrupteur");
    // The key is removed only when it ends the text; here it opens the text, so everything is
    // kept.
    EXPECT_EQ(promptWithoutHelpKey("(Aide : F1) puis Entrée"), "(Aide : F1) puis Entrée");

    // Every tool in the prompt table is checked: the gate tool once for each gate type 1 to 8, and
    // other tools once with gate 0.
    for (const ToolPrompt &row : kToolPrompts)
        for (int gate = row.tool == kToolGate ? 1 : 0; gate <= (row.tool == kToolGate ? 8 : 0); ++gate) {
            const std::string prompt = toolPrompt(row.tool, gate);
            const std::string shown = promptWithoutHelpKey(prompt);
            // The stripped text must contain no F1, must be the start of the full prompt, and must
            // not keep the space that preceded the key.
            EXPECT_EQ(shown.find("F1"), std::string::npos) << prompt;
            EXPECT_EQ(prompt.compare(0, shown.size(), shown), 0) << prompt;
            EXPECT_FALSE(shown.ends_with(' ')) << prompt;
        }
}
