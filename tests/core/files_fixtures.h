#pragma once
// Helpers for the circuit file tests: a scratch folder, the groups of a
// file's bytes, and hand-made files built record by record.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/circuit_file.h"
#include "files/file_records.h"

using Bytes = std::vector<std::uint8_t>;

// A fresh folder for one test, removed afterwards.
class FilesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("gvl_files_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string &name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

inline Bytes fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void putBytes(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The integer records from `firstRecord` to the end, as groups of four.
inline std::vector<gvl::FileCell> groupsOf(const Bytes &bytes, int firstRecord)
{
    const gvl::RecordReader reader(bytes);
    std::vector<gvl::FileCell> groups;
    for (int n = firstRecord; n + 3 <= reader.recordCount(); n += 4)
        groups.push_back({static_cast<int>(reader.value(n).number), static_cast<int>(reader.value(n + 1).number),
                          static_cast<int>(reader.value(n + 2).number), static_cast<int>(reader.value(n + 3).number)});
    return groups;
}

// A header without a title: counts and names as given (names in Windows-1252).
inline gvl::RecordWriter plainHeader(int inputs, const std::vector<std::string> &outputNames = {})
{
    gvl::RecordWriter w;
    w.integer(0);
    w.integer(inputs);
    w.integer(static_cast<int>(outputNames.size()));
    for (int i = 0; i < inputs; ++i)
        w.text("E" + std::to_string(i));
    for (const auto &name : outputNames)
        w.text(name);
    return w;
}

inline void putGroup(gvl::RecordWriter &w, const gvl::FileCell &g)
{
    w.integer(g.code);
    w.integer(g.col);
    w.integer(g.row);
    w.integer(g.value);
}

inline std::string textOfRecord(const Bytes &bytes, int record)
{
    return gvl::RecordReader(bytes).value(record).text;
}

inline int integerOfRecord(const Bytes &bytes, int record)
{
    const auto v = gvl::RecordReader(bytes).value(record);
    EXPECT_TRUE(v.is(gvl::ValueTag::Integer)) << "record " << record;
    return static_cast<int>(v.number);
}
