// Input and output names and the circuit title: placement of the labels,
// what can be stored, and what a rename or a title changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "board/circuit.h"
#include "files/circuit_file.h"
#include "labels/names.h"
#include "labels/title.h"

using namespace gvl;

namespace {
std::string repeated(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}
}  // namespace

TEST(LabelsNames, InputLabelIsCentredOn570AndSixHundredTwipsApart)
{
    struct Case {
        int input, width, left, top;
    };
    const Case cases[] = {
        {1, 0, 570, 840},       // an empty name
        {3, 90, 525, 2040},     // a one-letter name on input 3
        {9, 301, 420, 5640},    // odd widths lose the half twip as the board set-up does
    };
    for (const Case &c : cases) {
        EXPECT_EQ(inputNameLeft(c.width), c.left) << c.width;
        EXPECT_EQ(inputNameTop(c.input), c.top) << c.input;
    }
}

TEST(LabelsNames, WhatCanBeStored)
{
    struct Case {
        std::string text;
        std::string refusal;  // "" when storable
    };
    const std::string subject = inputNameSubject(2);
    const Case cases[] = {
        {"", ""},
        {"A", ""},
        {"Été", ""},      // accented letters are in the code page
        {"€", ""},        // so is the euro sign (0x80)
        {"x→y", subject + " contient le caractère « → », qui ne peut pas être enregistré dans un fichier de circuit."},
        {"Ωa", subject + " contient le caractère « Ω », qui ne peut pas être enregistré dans un fichier de circuit."},
        {std::string("\xff\xfe", 2), subject + " n'est pas un texte valable et ne peut pas être enregistré."},
        // Control characters would break every line a name is printed in.
        {"a\tb", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {"\n", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {"x\x7f", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {"\u0081", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        // So would the characters that turn a text's direction: a name would read otherwise than stored.
        {"A\u202E", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {"\u2066S", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {"\u200F", subject + " contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {std::string(124, 'e'), ""},
        {std::string(125, 'e'), subject + " est trop long pour être enregistré : il compte 125 caractères, 124 au plus."},
        // Length counts characters as the file stores them (one byte each), not UTF-8 bytes.
        {repeated("é", 124), ""},
        {repeated("é", 125), subject + " est trop long pour être enregistré : il compte 125 caractères, 124 au plus."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unstorableText(c.text, subject), c.refusal) << c.text;
    EXPECT_EQ(inputNameSubject(3), "Le nom de l'entrée 3");
    EXPECT_EQ(outputNameSubject(12), "Le nom de la sortie 12");
}

TEST(LabelsNames, RenameSetsTheNameAndModified)
{
    Circuit k(1);
    k.setInputs(3);
    ASSERT_TRUE(renameInput(k, 3, "Z"));
    EXPECT_EQ(k.inputNames[3], "Z");
    EXPECT_EQ(k.inputNames[2], "E1");
    EXPECT_TRUE(k.modified);

    k.modified = false;
    ASSERT_TRUE(renameOutput(k, 2, ""));  // empty names are taken
    EXPECT_EQ(k.outputNames[2], "");
    EXPECT_TRUE(k.modified);

    ASSERT_TRUE(renameOutput(k, 1, "Z"));  // a name another label has too
    EXPECT_EQ(k.outputNames[1], "Z");
}

TEST(LabelsNames, RenameOutOfRangeChangesNothing)
{
    Circuit k(1);
    k.setInputs(2);
    for (int input : {0, 3, 10, -1})
        EXPECT_FALSE(renameInput(k, input, "X")) << input;
    for (int output : {0, 16, -4})
        EXPECT_FALSE(renameOutput(k, output, "X")) << output;
    EXPECT_FALSE(k.modified);
    EXPECT_EQ(k.inputNames[1], "E0");
    EXPECT_EQ(k.inputNames[2], "E1");
}

TEST(LabelsTitle, PlacementFollowsTheMainToolbar)
{
    struct Case {
        int width, height, letterTop;
        bool toolbar;
        int left, top;
    };
    const Case cases[] = {
        {1000, 400, 100, true, 5057, 270},
        {1000, 400, 100, false, 5057, 70},
        {0, 0, 0, true, 5557, 470},  // an empty title
        // Letters that would begin above what is seen of the board move down
        // to its edge: row 300 while the toolbar is shown, row 0 when hidden.
        {1000, 480, 60, true, 5057, 240},
        {1000, 480, 100, false, 5057, 30},
        {1000, 800, 100, true, 5057, 200},
        {1000, 800, 0, false, 5057, 0},
        // Wider than the board: it starts at the board's left edge. Its letters
        // are seen from their top even when the label's white top is not.
        {12001, 2001, 300, false, 0, -300},
        {11114, 940, 0, false, 0, 0},
        {11116, 600, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(titleLeft(c.width), c.left) << c.width;
        EXPECT_EQ(titleTop(c.height, c.toolbar, c.letterTop), c.top) << c.height << " " << c.letterTop;
    }
}

TEST(LabelsTitle, FontSizesKeepFourDecimalsWithinTheFileRange)
{
    struct Case {
        double points;
        std::int64_t kept;
        int twips;  // height of the letters on the board
    };
    const Case cases[] = {
        {12, 120000, 240},   {10.5, 105000, 210},  {10.49, 104900, 210}, {10.1234, 101234, 202},
        {0.4, 10000, 20},    {0, 10000, 20},       {-3, 10000, 20},      {1638.4, 16380000, 32760},
        {5000, 16380000, 32760},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(titleFontSize(c.points), c.kept) << c.points;
        EXPECT_EQ(titleFontTwips(c.kept), c.twips) << c.points;
    }
    EXPECT_EQ(titleFontSize(std::nan("")), 10000);
    EXPECT_EQ(titleFontSizeInRange(INT64_MAX), 16380000);
    EXPECT_EQ(titleFontSizeInRange(INT64_MIN), 10000);
    EXPECT_EQ(titleFontSizeInRange(123456), 123456);
}

TEST(LabelsTitle, WindowsColoursAreBlueGreenRed)
{
    struct Case {
        Rgb rgb;
        std::int32_t windows;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0x0000FF},
        {{0, 128, 0}, 0x008000},
        {{0, 0, 255}, 0xFF0000},
        {{18, 52, 86}, 0x563412},
        {{255, 255, 255}, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(windowsColour(c.rgb), c.windows);
        EXPECT_EQ(colourOfWindows(c.windows), c.rgb);
    }
    EXPECT_EQ(windowsColour({300, -5, 128}), 0x8000FF);  // channels are kept to 0..255
}

TEST(LabelsTitle, SetTitleStoresTextFontAndModified)
{
    Circuit k(1);
    TitleFont font;
    font.name = "Times New Roman";
    font.sizeTenThousandths = 245000;
    font.bold = true;
    font.strikethru = true;
    font.colour = 0x0000FF;
    setTitle(k, "Essai", font);
    EXPECT_EQ(k.titleText, "Essai");
    EXPECT_EQ(k.title.name, "Times New Roman");
    EXPECT_EQ(k.title.sizeTenThousandths, 245000);
    EXPECT_TRUE(k.title.bold);
    EXPECT_FALSE(k.title.italic);
    EXPECT_TRUE(k.title.strikethru);
    EXPECT_EQ(k.title.colour, 0x0000FF);
    EXPECT_TRUE(k.modified);

    // An empty text leaves no title to save.
    k.modified = false;
    font.sizeTenThousandths = 0;
    setTitle(k, "", font);
    EXPECT_TRUE(k.titleText.empty());
    EXPECT_EQ(k.title.sizeTenThousandths, kMinTitleFontSize * kTitleSizeUnit);
    EXPECT_TRUE(k.modified);
}

TEST(LabelsTitle, SavedTitleReadsBackWithItsFont)
{
    Circuit k(1);
    k.setInputs(2);
    TitleFont font{"Courier New", 105000, false, true, true, false, 0x00FF00};  // 10.5 points
    setTitle(k, "Additionneur", font);
    const EncodedCircuit encoded = encodeCircuitFile(k);
    ASSERT_TRUE(encoded.ok()) << encoded.error;
    const CircuitFileRead read = decodeCircuitFile(encoded.bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.data.hasTitle);
    EXPECT_EQ(read.data.titleText, "Additionneur");
    EXPECT_EQ(read.data.titleFont.name, "Courier New");
    EXPECT_EQ(read.data.titleFont.sizeTenThousandths, 105000);
    EXPECT_FALSE(read.data.titleFont.bold);
    EXPECT_TRUE(read.data.titleFont.italic);
    EXPECT_TRUE(read.data.titleFont.underline);
    EXPECT_FALSE(read.data.titleFont.strikethru);
    EXPECT_EQ(read.data.titleFont.colour, 0x00FF00);
}
