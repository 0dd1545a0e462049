// The lab sheet read back as a reader sees it: every word inside the sheet's
// margins and large enough to read, however long the equations, and the
// table's sheets numbered in the whole sheet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../pdf_words.h"

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kMargin = 10 * kPointsPerMillimetre;  // the sheet's margins on every side
constexpr double kLeastPoints = 8;

class SheetLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("gravelune_sheet_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string &name) const { return (folder_ / name).string(); }

    int sheet(const std::string &circuit, const std::string &pdf, bool minimal)
    {
        const std::string command = std::string("'") + GRAVELUNE_CLI_PATH + "' sheet '" + circuit + "' '" + pdf +
                                    "'" + (minimal ? " --minimal" : "") + " > '" + path("out.txt") + "' 2>&1";
        return std::system(command.c_str());
    }

    std::filesystem::path folder_;
};

TEST_F(SheetLayoutTest, TheFourBitAddersSheetStaysInsideItsMargins)
{
    const std::string circuit = std::string(GRAVELUNE_TEST_DATA) + "/adder_4bit.gvl";
    for (const bool minimal : {false, true}) {
        SCOPED_TRACE(minimal ? "with minimal sums" : "structural equations");
        const std::string pdf = path("fiche.pdf");
        ASSERT_EQ(sheet(circuit, pdf, minimal), 0);
        const std::vector<gvl::test::PdfPage> pages = gvl::test::pdfWords(pdf, path("mots.html"));
        ASSERT_GE(pages.size(), 2u);
        std::string astray;
        std::string firstText;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            astray += gvl::test::pdfWordsAstray(pages[k], kMargin, kMargin, kMargin, kMargin, kLeastPoints);
            for (const gvl::test::PdfWord &w : pages[k].words)
                if (k == 0 || minimal)
                    firstText += w.text + " ";
        }
        EXPECT_EQ(astray, "");
        // The equations are all there, wrapped rather than cut: the minimal
        // sum of the last sum bit has dozens of products.
        EXPECT_NE(firstText.find("Equations"), std::string::npos);
        if (minimal) {
            EXPECT_NE(firstText.find("simplifiée"), std::string::npos);
        }

        // The table's sheets carry their number in the whole sheet.
        const std::string count = std::to_string(pages.size());
        bool last = false, second = false;
        for (const gvl::test::PdfWord &w : pages.back().words)
            last = last || w.text == count + "/" + count;
        for (const gvl::test::PdfWord &w : pages[pages.size() - 10].words)
            second = second || w.text == std::to_string(pages.size() - 9) + "/" + count;
        EXPECT_TRUE(last) << count;
        EXPECT_TRUE(second);
    }
}

}  // namespace
