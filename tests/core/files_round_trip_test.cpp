// Round trips of circuit files: every board built by hand saves to a file
// that opens as the same board, and every file of the fuzz corpus (its seeds
// and each input the fuzzer once found wrong) keeps the promises of
// file_round_trip.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "file_round_trip.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "hand_built_boards.h"

using namespace gvl;

namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::filesystem::path> corpus(const char *folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(GRAVELUNE_FUZZ_CORPUS) / folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

class FilesRoundTrip : public ::testing::Test {};

// Boards of every kind of part, built at random where the placement rules
// accept each part and wire: none is refused when opened, none changes.
TEST_F(FilesRoundTrip, HandBuiltBoardsOpenAsTheSameBoard)
{
    std::mt19937 random(16);
    for (int board = 0; board < 60; ++board) {
        const auto original = randomHandBuiltBoard(random, 4 + board % 20, 10 + board % 40);
        const EncodedCircuit saved = encodeCircuitFile(*original);
        ASSERT_TRUE(saved.ok()) << saved.error;

        const RoundTripResult r = checkFileRoundTrip(saved.bytes);
        ASSERT_TRUE(r.opened) << "board " << board << ": " << r.refusal;
        EXPECT_EQ(r.broken, "") << "board " << board;

        Circuit copy(2);
        ASSERT_TRUE(rebuildCircuitFromLayers(copy, decodeCircuitFile(saved.bytes).data).ok());
        for (int k = 0; k < kKindCount; ++k)
            EXPECT_EQ(copy.kind(Kind(k)).count, original->kind(Kind(k)).count) << "board " << board << " kind " << k;
        EXPECT_EQ(copy.outputCount, original->outputCount) << "board " << board;
        EXPECT_EQ(copy.leadSerial, original->leadSerial) << "board " << board;
    }
}

TEST_F(FilesRoundTrip, SeedsOpenAndKeepThePromises)
{
    const auto files = corpus("seeds");
    ASSERT_FALSE(files.empty());
    for (const auto &file : files) {
        const RoundTripResult r = checkFileRoundTrip(bytesOf(file));
        EXPECT_EQ(r.broken, "") << file;
        // The seeds the writer saved open; the damaged ones are refused.
        const bool damaged = file.filename().string().rfind("damaged", 0) == 0;
        EXPECT_EQ(r.opened, !damaged) << file << " " << r.refusal;
        // The finished circuits pass their checks, so that the fuzzer starts
        // from tables, equations and minimal sums of every kind of part.
        if (file.filename().string().rfind("table-", 0) == 0) {
            EXPECT_TRUE(r.tabled) << file;
        }
    }
}

TEST_F(FilesRoundTrip, FilesTheFuzzerFoundKeepThePromises)
{
    for (const auto &file : corpus("regressions")) {
        const RoundTripResult r = checkFileRoundTrip(bytesOf(file));
        EXPECT_EQ(r.broken, "") << file;
    }
}
