// The text the program writes for other programs: CSV fields and files (the
// truth table, the grade book, the chronogram) and names escaped for a line
// of a text report.
#include <gtest/gtest.h>

#include <string>

#include "files/csv_field.h"
#include "files/escaped_text.h"
#include "truthtable/table_csv.h"
#include "truthtable/truth_table.h"

using namespace gvl;

TEST(CsvField, QuotesWhatWouldBreakTheLineAndNeutralisesFormulas)
{
    struct Case {
        std::string text;
        char separator;
        CsvContent content;
        std::string field;
    };
    const Case cases[] = {
        {"E0", ',', CsvContent::Text, "E0"},
        {"", ',', CsvContent::Text, ""},
        {"a,b", ',', CsvContent::Text, "\"a,b\""},
        {"a,b", ';', CsvContent::Text, "a,b"},
        {"a;b", ';', CsvContent::Text, "\"a;b\""},
        {"S\"1", ',', CsvContent::Text, "\"S\"\"1\""},
        {"deux\nlignes", ';', CsvContent::Text, "\"deux\nlignes\""},
        {" blanc", ';', CsvContent::Text, "\" blanc\""},
        {"a=b", ',', CsvContent::Text, "a=b"},
        // What a spreadsheet reads as a formula is text, with an apostrophe, quoted.
        {"=HYPERLINK(\"http://x.test\",\"clic\")", ';', CsvContent::Text,
         "\"'=HYPERLINK(\"\"http://x.test\"\",\"\"clic\"\")\""},
        {"@SUM(A1:A9)", ',', CsvContent::Text, "\"'@SUM(A1:A9)\""},
        {"+33 1 23", ';', CsvContent::Text, "\"'+33 1 23\""},
        {"-c.gvl", ';', CsvContent::Text, "\"'-c.gvl\""},
        {"\t=1+1", ';', CsvContent::Text, "\"'\t=1+1\""},
        {"\r=1+1", ';', CsvContent::Text, "\"'\r=1+1\""},
        {"=1;2", ';', CsvContent::Text, "\"'=1;2\""},
        // The program's own values are left as they are, quoted only as needed.
        {"15,0", ',', CsvContent::Value, "\"15,0\""},
        {"15,0", ';', CsvContent::Value, "15,0"},
        {"-", ';', CsvContent::Value, "-"},
        {"-1", ',', CsvContent::Value, "-1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(csvField(c.text, c.separator, c.content), c.field) << c.text << " with " << c.separator;
}

TEST(CsvField, AFileForASpreadsheetStartsWithTheByteOrderMark)
{
    EXPECT_EQ(csvFile("a;b\nÉ;1\n"),
              "\xEF\xBB\xBF"
              "a;b\nÉ;1\n");
    EXPECT_EQ(csvFile(""), "\xEF\xBB\xBF");
}

TEST(CsvField, TheTablesNamesAreNeverFormulasItsDigitsStayDigits)
{
    TruthTable t;
    t.tableInputCount = 2;
    t.tableOutputColumns = 2;
    t.inputValues = {{0, 1, 0, 1}, {0, 0, 1, 1}};
    t.outputValues = {{0, 1, 1, 0}, {0, 0, 0, 1}};
    t.inputHeaders = {"-B", "A"};
    t.valueHeaders = {"@S", "=1+2"};
    EXPECT_EQ(tableCsv(t, kCsvSemicolon),
              "\"'-B\";A;\"'@S\";\"'=1+2\"\n"
              "0;0;0;0\n"
              "0;1;0;1\n"
              "1;0;0;1\n"
              "1;1;1;0\n");
}

TEST(EscapedControls, ControlCharactersAreWrittenOutOnOneLine)
{
    struct Case {
        std::string text, escaped;
    };
    const Case cases[] = {
        {"copies/léa.gvl", "copies/léa.gvl"},
        {"", ""},
        {"ali.gvl\tconforme\t-\t-\nzz", "ali.gvl\\tconforme\\t-\\t-\\nzz"},
        {"a\r\nb", "a\\r\\nb"},
        {"C:\\notes\\t.gvl", "C:\\\\notes\\\\t.gvl"},
        {std::string("nul\0.gvl", 8), "nul\\x00.gvl"},
        {"\x1B[31mrouge", "\\x1B[31mrouge"},
        {"fin\x7F", "fin\\x7F"},
        // U+0085 and U+009B, C1 controls: their two UTF-8 bytes.
        {"a\xC2\x85"
         "b\xC2\x9B"
         "2J",
         "a\\xC2\\x85b\\xC2\\x9B2J"},
        // U+00A0 and U+2028 are no controls of the set: kept.
        {"a\xC2\xA0"
         "b\xE2\x80\xA8",
         "a\xC2\xA0"
         "b\xE2\x80\xA8"},
        // Bytes that are not UTF-8: each one written out.
        {"\x9B"
         "2J\xE9t\xC3",
         "\\x9B2J\\xE9t\\xC3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(escapedControls(c.text), c.escaped) << c.escaped;
}
