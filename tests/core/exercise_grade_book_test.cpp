// What `grade` prints and what the grade book holds, whatever the names,
// titles and problems of the files graded hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exercise/grade_book.h"

using namespace gvl;

namespace {

// Builds the grade of a file that opened, out of four rows. It is conforming only when all four
// rows are right and no problem is listed. `differingRows` is left empty for each test to fill.
FileGrade graded(const std::string &path, const std::string &title, int rowsRight,
                 std::vector<std::string> problems = {})
{
    FileGrade g;
    g.path = path;
    g.title = title;
    g.opened = true;
    g.rowsRight = rowsRight;
    g.rowCount = 4;
    // `problems` is read before it is moved into the grade, because the moved-from vector can no
    // longer be relied on to hold what was passed.
    g.conforming = rowsRight == 4 && problems.empty();
    g.problems = std::move(problems);
    return g;
}

}  // namespace

TEST(GradeLine, AForgedNameStaysOneEscapedLine)
{
    // A name that would print a false "conforme" line after its own.
    FileGrade forged = graded("ali.gvl\tconforme\t-\t-\nzz", "", 3, {"sortie S\t1 absente"});
    forged.differingRows = {"11"};
    // Tabs and newlines inside the name and the problem come out written as \t and \n. Only the
    // three field separators and the closing newline stay raw, whatever a file is called.
    const std::string line = gradeLine(forged);
    EXPECT_EQ(line, "ali.gvl\\tconforme\\t-\\t-\\nzz\tnon conforme\t11\tsortie S\\t1 absente\n");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3);

    // A terminal's escape sequence and a backslash, written out.
    EXPECT_EQ(gradeLine(graded("\x1B]0;titre\x07\\x.gvl", "", 4)), "\\x1B]0;titre\\x07\\\\x.gvl\tconforme\t-\t-\n");
}

TEST(GradeBookCsv, SemicolonsByDefaultAndNoFieldIsAFormula)
{
    const std::vector<FileGrade> grades = {
        graded("copies/lea.gvl", "Demi-additionneur; Léa", 4),
        graded("copies/=HYPERLINK(\"http://x.test\").gvl", "@SUM(A1:A9)", 3),
        graded("-tom.gvl", "+1", 0, {"=1+1"}),
        graded("ali.gvl\tconforme", "\tTitre", 4),
    };
    // A field is quoted when it holds the separator or a quote, and quotes inside it are doubled.
    // One that starts with =, @, + or - or a tab also gets a leading apostrophe. A tab elsewhere
    // stays bare. 3 of 4 rows gives 15,0.
    EXPECT_EQ(gradeBookCsv(grades),
              "fichier;titre;résultat;lignes justes;lignes;note sur 20;problèmes\n"
              "copies/lea.gvl;\"Demi-additionneur; Léa\";conforme;4;4;20,0;\n"
              "\"copies/=HYPERLINK(\"\"http://x.test\"\").gvl\";\"'@SUM(A1:A9)\";non conforme;3;4;15,0;\n"
              "\"'-tom.gvl\";\"'+1\";non conforme;0;4;0,0;\"'=1+1\"\n"
              "ali.gvl\tconforme;\"'\tTitre\";conforme;4;4;20,0;\n");
}

TEST(GradeBookCsv, WithCommasTheMarkIsQuoted)
{
    // With commas, the mark's decimal comma collides with the separator, so "15,0" is quoted. With
    // semicolons it stays bare.
    EXPECT_EQ(gradeBookCsv({graded("lea.gvl", "Demi-additionneur, Léa", 3)}, kCsvComma),
              "fichier,titre,résultat,lignes justes,lignes,note sur 20,problèmes\n"
              "lea.gvl,\"Demi-additionneur, Léa\",non conforme,3,4,\"15,0\",\n");
}
