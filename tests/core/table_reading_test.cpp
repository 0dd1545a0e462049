// The truth table as a screen reader reads it: the column names, the digits,
// the summary, and the cell the keys move.

#include <gtest/gtest.h>

#include "truthtable/table_reading.h"

using namespace gvl;

namespace {

// Two inputs A (input 2) and an unnamed input 1, outputs S (2) and R (1):
// S = A xor B, R = A and B, with input 1 read as B.
TruthTable halfAdder()
{
    TruthTable t;
    t.tableInputCount = 2;
    t.tableOutputColumns = 2;
    t.inputValues = {{0, 1, 0, 1}, {0, 0, 1, 1}};  // bit 0 (input 1), bit 1 (input 2)
    t.outputValues = {{0, 0, 0, 1}, {0, 1, 1, 0}};  // output 1 (R), output 2 (S)
    t.inputHeaders = {"A", ""};
    t.valueHeaders = {"S", "R"};
    return t;
}

TEST(TableReading, ColumnsReadByTheirNamesOrNumbers)
{
    const TruthTable t = halfAdder();
    struct Case {
        int column;
        const char *kind, *header, *row3;
    } cases[] = {
        {0, "entrée", "A", "ligne 4, entrée A : 1"},
        {1, "entrée", "entrée 1", "ligne 4, entrée 1 : 1"},
        {2, "sortie", "S", "ligne 4, sortie S : 0"},
        {3, "sortie", "R", "ligne 4, sortie R : 1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tableColumnKindText(t, c.column), c.kind) << c.column;
        EXPECT_EQ(tableColumnHeaderText(t, c.column), c.header) << c.column;
        EXPECT_EQ(tableCellDescription(t, c.column, 3), c.row3) << c.column;
    }
    EXPECT_EQ(tableColumnHeaderText(t, 4), "");
    EXPECT_EQ(tableCellText(t, 4, 0), "");
    EXPECT_EQ(tableCellText(t, 0, 4), "");
    EXPECT_EQ(tableCellDescription(t, -1, 0), "");
}

TEST(TableReading, CellsReadTheDigitsTheTableShows)
{
    const TruthTable t = halfAdder();
    const char *rows[] = {"0000", "0110", "1010", "1101"};  // A, B, S, R
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(tableCellText(t, column, row), std::string(1, rows[row][column])) << column << "," << row;
    EXPECT_EQ(tableRowText(0), "ligne 1");
}

TEST(TableReading, TheSummarySaysWhatTheTableIs)
{
    TruthTable t = halfAdder();
    EXPECT_EQ(tableSummaryText(t), "Table de vérité : 2 entrées, 2 sorties, 4 lignes");
    t.tableInputCount = 1;
    t.tableOutputColumns = 1;
    EXPECT_EQ(tableSummaryText(t), "Table de vérité : 1 entrée, 1 sortie, 2 lignes");

    TruthTable d;
    d.tableInputCount = 3;
    d.tableOutputColumns = 7;
    d.displayTableMode = true;
    d.tableDisplayNumber = 2;
    d.inputHeaders = {"C", "B", "A"};
    d.valueHeaders = {"a", "b", "c", "d", "e", "f", "g"};
    d.inputValues.assign(3, std::vector<std::uint8_t>(8, 0));
    d.outputValues.assign(7, std::vector<std::uint8_t>(8, 1));
    EXPECT_EQ(tableSummaryText(d), "Table de vérité de l'afficheur 2 : 3 entrées, 7 segments, 8 lignes");
    EXPECT_EQ(tableCellDescription(d, 3, 0), "ligne 1, segment a : 1");
    EXPECT_EQ(tableColumnKindText(d, 9), "segment");
}

TEST(TableReading, TheCellMovesAndStopsAtTheEdges)
{
    const TruthTable t = halfAdder();  // 4 columns, 4 rows
    struct Case {
        TableCell from;
        TableMove move;
        TableCell to;
    } cases[] = {
        {{0, 0}, TableMove::Right, {1, 0}},    {{3, 0}, TableMove::Right, {3, 0}},
        {{0, 0}, TableMove::Left, {0, 0}},     {{2, 1}, TableMove::Left, {1, 1}},
        {{1, 0}, TableMove::Up, {1, 0}},       {{1, 0}, TableMove::Down, {1, 1}},
        {{1, 3}, TableMove::Down, {1, 3}},     {{1, 0}, TableMove::PageDown, {1, 3}},
        {{1, 3}, TableMove::PageUp, {1, 0}},   {{2, 2}, TableMove::Home, {2, 0}},
        {{2, 1}, TableMove::End, {2, 3}},      {{2, 1}, TableMove::RowStart, {0, 1}},
        {{0, 1}, TableMove::RowEnd, {3, 1}},   {{9, 9}, TableMove::Up, {3, 2}},  // from outside: clamped first
    };
    for (const Case &c : cases) {
        const TableCell to = moveTableCell(t, c.from, c.move, 3);
        EXPECT_EQ(to, c.to) << static_cast<int>(c.move) << " from " << c.from.column << "," << c.from.row;
    }
    // A page key moves by the page, at least one row.
    TruthTable big = halfAdder();
    big.tableInputCount = 9;
    EXPECT_EQ(moveTableCell(big, {0, 10}, TableMove::PageDown, 20), (TableCell{0, 30}));
    EXPECT_EQ(moveTableCell(big, {0, 10}, TableMove::PageDown, 0), (TableCell{0, 11}));
    EXPECT_EQ(moveTableCell(big, {0, 10}, TableMove::End, 20), (TableCell{0, 511}));
}

}  // namespace
