/*
 * Checks the circuit-file encoder. encodeCircuitFile turns a Circuit into fixed-length records,
 * and the fixture helpers read them back: integerOfRecord, textOfRecord, RecordReader and
 * groupsOf. The tests cover the header counts, the title block, the names, and the order of the
 * groups of layer cells. A circuit whose texts cannot be stored must give its exact error message
 * and no bytes. The FilesFolder tests check that writeCircuitFile leaves the old file untouched on
 * refusal and replaces a longer old file exactly on success, with only that one file left in the
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editing/package_parts.h"
#include "files/circuit_file.h"
#include "files/file_layers.h"
#include "files/safe_save.h"
#include "files_fixtures.h"

using namespace gvl;

namespace {

// Encoder errors become a non-fatal failure, and the bytes are still returned so the caller's
// comparison also runs.
Bytes encoded(const Circuit &c)
{
    const EncodedCircuit e = encodeCircuitFile(c);
    EXPECT_TRUE(e.ok()) << e.error;
    return e.bytes;
}

void giveTitle(Circuit &c, const std::string &text)
{
    c.titleText = text;
    // In order: font name, size in ten-thousandths of a point (242500 is 24.25), four style flags,
    // and a colour that the title test expects back as a Long.
    c.title = TitleFont{"Arial", 242500, true, false, true, false, 0x0000FF};
}

// Index of the code in kFileLayerCodes, used as the third sort key; a code missing from the list
// would rank last, equal to the list's size.
int codeRank(int code) { return static_cast<int>(std::find(kFileLayerCodes.begin(), kFileLayerCodes.end(), code) - kFileLayerCodes.begin()); }

}  // namespace

TEST(FilesWriter, EmptyCircuitWithoutTitleIsThreePlusNRecords)
{
    // Without a title the records are a 0 title flag, the input count, the output count, then one
    // default name per input; n = 3 gives 6 records holding E0, E1 and E2.
    for (int n : {1, 3, 9}) {
        Circuit c(1);
        c.setInputs(n);
        const Bytes b = encoded(c);
        ASSERT_EQ(b.size(), static_cast<std::size_t>(3 + n) * kRecordLength) << n;
        EXPECT_EQ(integerOfRecord(b, 1), 0);
        EXPECT_EQ(integerOfRecord(b, 2), n);
        EXPECT_EQ(integerOfRecord(b, 3), 0);
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(textOfRecord(b, 3 + i), "E" + std::to_string(i - 1));
    }
}

// The title pushes the counts to records 10 and 11, so 2 inputs and 1 output give 11 + 3 = 14
// records, with names from record 12.
TEST(FilesWriter, TitleBlockTakesRecordsTwoToNineAndNamesStartAtTwelve)
{
    Circuit c(1);
    c.setInputs(2);
    c.outputCount = 1;
    c.outputNames[1] = "S0";
    giveTitle(c, "Essai");
    const Bytes b = encoded(c);
    const RecordReader r(b);
    ASSERT_EQ(r.recordCount(), 14);
    EXPECT_EQ(integerOfRecord(b, 1), 1);
    EXPECT_EQ(textOfRecord(b, 2), "Essai");
    EXPECT_TRUE(r.value(3).is(ValueTag::String));
    EXPECT_EQ(textOfRecord(b, 3), "Arial");
    EXPECT_TRUE(r.value(4).is(ValueTag::Currency));
    EXPECT_EQ(r.value(4).number, 242500);  // 24.25 points
    const bool styles[] = {true, false, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(r.value(5 + k).is(ValueTag::Boolean));
        EXPECT_EQ(r.value(5 + k).number != 0, styles[k]) << k;
    }
    EXPECT_TRUE(r.value(9).is(ValueTag::Long));
    EXPECT_EQ(r.value(9).number, 0x0000FF);
    EXPECT_EQ(integerOfRecord(b, 10), 2);
    EXPECT_EQ(integerOfRecord(b, 11), 1);
    EXPECT_EQ(textOfRecord(b, 12), "E0");
    EXPECT_EQ(textOfRecord(b, 13), "E1");
    EXPECT_EQ(textOfRecord(b, 14), "S0");
}

// Hole (5,4) holds three codes, and the gate index (code 21) is written after gate code 2 and
// wire-end code 9 before moving on to hole (5,6).
TEST(FilesWriter, TwoInputGateGivesFourGroupsWithIndexAfterOtherCodes)
{
    Circuit c(1);
    c.setInputs(1);
    c.gateGrid.set(5, 4, 3);
    c.gateGrid.set(5, 6, 3);
    c.gateIndexGrid.set(5, 4, 2);
    c.gateIndexGrid.set(5, 6, 2);
    c.wireEndRight.set(5, 4, 7);  // a wire ending at the upper input
    const std::vector<FileCell> expected = {
        {2, 5, 4, 3}, {9, 5, 4, 7}, {21, 5, 4, 2}, {2, 5, 6, 3}, {21, 5, 6, 2},
    };
    EXPECT_EQ(groupsOf(encoded(c), 5), expected);
}

TEST(FilesWriter, OneInputGateGivesTwoGroups)
{
    Circuit c(1);
    c.setInputs(1);
    c.gateGrid.set(8, 10, 8);
    c.gateIndexGrid.set(8, 10, 1);
    const std::vector<FileCell> expected = {{2, 8, 10, 8}, {21, 8, 10, 1}};
    EXPECT_EQ(groupsOf(encoded(c), 5), expected);
}

// placeChipEt3 at (10,3) marks code 17 with chip number 1 down rows 3 to 11 of column 10.
TEST(FilesWriter, ChipGivesNineGroupsInItsLeftColumn)
{
    Circuit c(1);
    c.setInputs(1);
    ASSERT_EQ(placeChipEt3(c, 10, 3), 1);
    std::vector<FileCell> expected;
    for (int k = 0; k < 9; ++k)
        expected.push_back({17, 10, 3 + k, 1});
    EXPECT_EQ(groupsOf(encoded(c), 5), expected);
}

// Code 50 marks the adder in rows 5 to 7, and on rows 5 and 6 it follows the wire-end (10) and
// ground (16) codes of the same hole.
TEST(FilesWriter, OneBitAdderGroupsComeAfterTheOtherCodesOfTheirHole)
{
    Circuit c(1);
    c.setInputs(1);
    ASSERT_EQ(placeAdder1(c, 20, 5), 1);
    c.wireEndLeft.set(20, 5, 4);
    c.groundGrid.set(20, 6, 2);
    const std::vector<FileCell> expected = {
        {10, 20, 5, 4}, {50, 20, 5, 1}, {16, 20, 6, 2}, {50, 20, 6, 1}, {50, 20, 7, 1},
    };
    EXPECT_EQ(groupsOf(encoded(c), 5), expected);
}

TEST(FilesWriter, CellsAreVisitedByColumnThenRowThenLayerCode)
{
    // A fixed seed keeps the 300 draws, and so the expected list, the same on every run.
    std::mt19937 random(7);
    Circuit c(1);
    c.setInputs(1);
    std::vector<FileCell> expected;
    for (int k = 0; k < 300; ++k) {
        const FileCell cell{kFileLayerCodes[random() % kFileLayerCodes.size()], static_cast<int>(random() % kColumns),
                            static_cast<int>(random() % kRows), static_cast<int>(1 + random() % 500)};
        // A hole and code already drawn is skipped, so a later draw cannot overwrite it and leave
        // two expected entries for one stored cell.
        if (fileLayerCell(c, cell.code, cell.col, cell.row) != 0)
            continue;
        setFileLayerCell(c, cell.code, cell.col, cell.row, cell.value);
        expected.push_back(cell);
    }
    std::sort(expected.begin(), expected.end(), [](const FileCell &a, const FileCell &b) {
        return std::tuple(a.col, a.row, codeRank(a.code)) < std::tuple(b.col, b.row, codeRank(b.code));
    });
    // Cells that are not stored: a value of zero or less, a row past 32, a layer without a code.
    c.vccGrid.set(3, 3, -4);
    c.ledGrid.set(4, 33, 2);
    c.gateGrid.set(4, 34, 1);
    c.packagePinGrid.set(6, 6, 1);
    c.holeState.set(6, 7, 2);
    EXPECT_EQ(groupsOf(encoded(c), 5), expected);
}

// 123 'a' plus é is 124 characters, because é is stored as the single byte 0xE9 even though it
// takes two bytes in UTF-8.
TEST(FilesWriter, TitleOfAtMost124CharactersFits)
{
    Circuit c(1);
    c.setInputs(1);
    giveTitle(c, std::string(123, 'a') + "é");
    const Bytes b = encoded(c);
    EXPECT_EQ(textOfRecord(b, 2), std::string(123, 'a') + "\xE9");
}

TEST(FilesWriter, TextsThatDoNotFitTheirRecordAreRefusedWithTheReason)
{
    struct Case {
        void (*spoil)(Circuit &);
        const char *error;
    } cases[] = {
        {[](Circuit &c) { giveTitle(c, std::string(125, 'a')); },
         "Le titre du circuit est trop long pour être enregistré : il compte 125 caractères, 124 au plus."},
        {[](Circuit &c) { giveTitle(c, std::string(120, 'a') + "ééééé"); },
         "Le titre du circuit est trop long pour être enregistré : il compte 125 caractères, 124 au plus."},
        {[](Circuit &c) { giveTitle(c, "Essai ✓"); },
         "Le titre du circuit contient le caractère « ✓ », qui ne peut pas être enregistré dans un fichier de circuit."},
        {[](Circuit &c) { giveTitle(c, "Essai"); c.title.name = "Łódź Sans"; },
         "Le nom de la police du titre contient le caractère « Ł », qui ne peut pas être enregistré dans un fichier de circuit."},
        {[](Circuit &c) { c.inputNames[2] = "Ω"; },
         "Le nom de l'entrée 2 contient le caractère « Ω », qui ne peut pas être enregistré dans un fichier de circuit."},
        {[](Circuit &c) { c.outputCount = 2; c.outputNames[1] = "S0"; c.outputNames[2] = "\xC3"; },
         "Le nom de la sortie 2 n'est pas un texte valable et ne peut pas être enregistré."},
        {[](Circuit &c) { c.inputNames[1] = "a\tb"; },
         "Le nom de l'entrée 1 contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {[](Circuit &c) { c.outputCount = 1; c.outputNames[1] = "S\n"; },
         "Le nom de la sortie 1 contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {[](Circuit &c) { giveTitle(c, "Ti\rtre"); },
         "Le titre du circuit contient un caractère de commande, qui ne peut pas être enregistré dans un fichier de circuit."},
        {[](Circuit &c) { c.outputCount = 16; },
         "Le nombre de sorties du circuit (16) n'est pas compris entre 0 et 15."},
    };
    // Each case spoils one text of a fresh 3-input circuit; 120 'a' plus five é counts 125 stored
    // characters, and "\xC3" alone is an incomplete UTF-8 sequence.
    for (const auto &k : cases) {
        Circuit c(1);
        c.setInputs(3);
        k.spoil(c);
        const EncodedCircuit e = encodeCircuitFile(c);
        EXPECT_EQ(e.error, k.error);
        EXPECT_TRUE(e.bytes.empty());
    }
}

class FilesWriterSave : public FilesFolder {};

TEST_F(FilesWriterSave, ARefusedCircuitLeavesTheOldFileAsItWas)
{
    // The old file holds {1, 2, 3}, and the 200-character title makes the encoder refuse before
    // the file is touched.
    const std::string target = path("old.gvl");
    putBytes(target, {1, 2, 3});
    Circuit c(1);
    c.setInputs(1);
    giveTitle(c, std::string(200, 't'));
    const FileStatus s = writeCircuitFile(c, target);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(fileBytes(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file left
}

TEST_F(FilesWriterSave, WrittenFileHoldsTheEncodedBytes)
{
    Circuit c(1);
    c.setInputs(4);
    c.ledGrid.set(12, 7, 1);
    const std::string target = path("c.gvl");
    // A 5000-byte file is larger than the encoding, so an equal result shows that no old tail
    // survives the write.
    putBytes(target, Bytes(5000, 0xEE));  // an older, longer file
    ASSERT_TRUE(writeCircuitFile(c, target).ok());
    EXPECT_EQ(fileBytes(target), encoded(c));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file left
}
