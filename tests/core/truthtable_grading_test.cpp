// Pairing a table's value columns with a reference's, and the comparison
// of two tables built on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "truthtable/table_grading.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

using Names = std::vector<std::string>;

// A table of `inputs` inputs whose value column j (1..m) holds columns[j - 1]
// (one digit per row, row 0 first) and is named names[j - 1].
TruthTable table(int inputs, const Names &names, const std::vector<std::string> &columns)
{
    TruthTable t;
    t.tableInputCount = inputs;
    t.tableOutputColumns = static_cast<int>(names.size());
    for (int b = 0; b < inputs; ++b) {
        t.inputValues.emplace_back();
        for (int i = 0; i < (1 << inputs); ++i)
            t.inputValues.back().push_back(static_cast<std::uint8_t>((i >> b) & 1));
        t.inputHeaders.insert(t.inputHeaders.begin(), "E" + std::to_string(b));
    }
    for (std::size_t j = 0; j < names.size(); ++j) {
        t.outputValues.emplace_back();
        for (char digit : columns[j])
            t.outputValues.back().push_back(static_cast<std::uint8_t>(digit - '0'));
        t.valueHeaders.insert(t.valueHeaders.begin(), names[j]);
    }
    return t;
}

}  // namespace

TEST(TableGrading, ColumnsArePairedByUniqueNamesThenByNumber)
{
    const struct {
        const char *what;
        Names reference;
        Names names;
        std::vector<int> column;
        std::vector<bool> byNumber;
        std::string note;
    } cases[] = {
        {"same names", {"S0", "S1"}, {"S0", "S1"}, {1, 2}, {false, false}, ""},
        {"same names, other order", {"S", "C"}, {"C", "S"}, {2, 1}, {false, false}, ""},
        {"other names", {"S", "C"}, {"X", "Y"}, {1, 2}, {true, true}, "sorties 1 et 2 appariées par numéro"},
        // Two outputs named alike: the name pairs neither.
        {"a name twice on both sides", {"X", "X"}, {"X", "X"}, {1, 2}, {true, true},
         "sorties 1 et 2 appariées par numéro"},
        // Output 2 stored as "S0", the default name of output 1.
        {"a stored name equal to a default one", {"S0", "S0", "S2"}, {"S0", "S0", "S2"}, {1, 2, 3},
         {true, true, false}, "sorties 1 et 2 appariées par numéro"},
        // Unique in the reference, twice in the table: by number all the same.
        {"a name twice in the table only", {"A", "B"}, {"A", "A"}, {1, 2}, {true, true},
         "sorties 1 et 2 appariées par numéro"},
        // Once paired by name, a column is not paired again by number.
        {"the rest after the names", {"S", "C"}, {"S1", "S"}, {2, 1}, {false, true},
         "sortie 2 (avec la 1) appariée par numéro"},
        {"fewer columns in the table", {"A", "B", "C"}, {"B"}, {0, 1, 0}, {false, false, false}, ""},
        {"more columns in the table", {"A"}, {"X", "A"}, {2}, {false}, ""},
        {"three by number", {"P", "Q", "R"}, {"X", "Y", "Z"}, {1, 2, 3}, {true, true, true},
         "sorties 1, 2 et 3 appariées par numéro"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const ColumnPairing pairing = pairColumns(k.reference, k.names);
        EXPECT_EQ(pairing.column, k.column);
        EXPECT_EQ(pairing.byNumber, k.byNumber);
        EXPECT_EQ(pairing.anyByNumber(), !k.note.empty());
        EXPECT_EQ(pairingNote(pairing), k.note);
    }
}

// A table whose two outputs share a name holds against itself; matching by
// name sent both to the first and found rows that differ.
TEST(TableGrading, ATableWithTwoOutputsOfOneNameMatchesItself)
{
    const TruthTable t = table(2, {"S", "S"}, {"0110", "0001"});
    EXPECT_EQ(valueColumnNames(t), (Names{"S", "S"}));
    const TableComparison c = compareTables(t, t);
    EXPECT_TRUE(c.matches());
    EXPECT_EQ(c.pairing.column, (std::vector<int>{1, 2}));
    EXPECT_EQ(pairingNote(c.pairing), "sorties 1 et 2 appariées par numéro");

    // The same functions the other way round under unique names: by name.
    const TruthTable reference = table(2, {"S", "C"}, {"0110", "0001"});
    const TruthTable swapped = table(2, {"C", "S"}, {"0001", "0110"});
    EXPECT_TRUE(compareTables(reference, swapped).matches());
    // Under the other's names, crossed: rows 1, 2 and 3 differ.
    const TruthTable crossed = table(2, {"S", "C"}, {"0001", "0110"});
    EXPECT_EQ(compareTables(reference, crossed).differingRows, (std::vector<int>{1, 2, 3}));
    // A reference column left without a pair is missing.
    const TableComparison fewer = compareTables(reference, table(2, {"C"}, {"0001"}));
    EXPECT_EQ(fewer.missingColumns, (Names{"S"}));
    EXPECT_FALSE(fewer.matches());
}

// The rows right, as a mark counts them, and the rows that differ.
TEST(TableGrading, AMissingOutputMakesEveryRowWrong)
{
    const TruthTable reference = table(2, {"S", "C"}, {"0110", "0001"});
    const struct {
        const char *what;
        TruthTable table;
        std::vector<int> differing;
        int rowsRight;
    } cases[] = {
        {"the same", table(2, {"S", "C"}, {"0110", "0001"}), {}, 4},
        {"one row wrong", table(2, {"S", "C"}, {"0111", "0001"}), {3}, 3},
        // C right, S not there: no row is right.
        {"an output missing", table(2, {"C"}, {"0001"}), {0, 1, 2, 3}, 0},
        {"another number of inputs", table(1, {"S", "C"}, {"01", "00"}), {}, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const TableComparison c = compareTables(reference, k.table);
        EXPECT_EQ(c.differingRows, k.differing);
        EXPECT_EQ(c.rowsRight(), k.rowsRight);
        EXPECT_EQ(c.rowCount, 4);
    }
}
