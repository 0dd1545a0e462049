/*
 * Checks the fixed-length record format. RecordWriter appends one kRecordLength-byte record per
 * value: a two-byte little-endian tag, then the value, then zero padding. RecordReader reads
 * records back by an index that starts at 1. The tests pin the exact bytes of each kind and the
 * tag seen on reading. They also cover ignored trailing bytes, a short final record, and how a
 * value cut by the end of the buffer or carrying a bad text length is reported.
 */
#include <gtest/gtest.h>

#include "files/file_records.h"

using namespace gvl;

namespace {
using Bytes = std::vector<std::uint8_t>;

// Leaves zeros after the listed bytes, as the writer's padding does.
Bytes recordOf(std::initializer_list<int> head)
{
    Bytes r(kRecordLength, 0);
    int i = 0;
    for (int b : head)
        r[i++] = static_cast<std::uint8_t>(b);
    return r;
}
}  // namespace

TEST(FilesRecords, EachKindIsTaggedLittleEndianAndPaddedWithZeros)
{
    RecordWriter w;
    w.integer(-2);
    w.integer(300);
    w.longInteger(0x00FF8040);
    w.currency(120000);
    w.text("\xE9t\xE9");
    w.boolean(true);
    w.boolean(false);
    ASSERT_EQ(w.recordCount(), 7);
    ASSERT_EQ(w.bytes().size(), 7u * kRecordLength);
    // Worked values: -2 is 0xFFFE, stored low byte first; 300 is 0x012C; 120000 is 0x01D4C0,
    // spread over eight bytes; the text holds its length 3 as two bytes, then its raw bytes; true
    // is 0xFFFF and false is 0.
    const Bytes expected[] = {
        recordOf({2, 0, 0xFE, 0xFF}),
        recordOf({2, 0, 0x2C, 0x01}),
        recordOf({3, 0, 0x40, 0x80, 0xFF, 0x00}),
        recordOf({6, 0, 0xC0, 0xD4, 0x01, 0, 0, 0, 0, 0}),
        recordOf({8, 0, 3, 0, 0xE9, 't', 0xE9}),
        recordOf({11, 0, 0xFF, 0xFF}),
        recordOf({11, 0, 0, 0}),
    };
    for (int n = 0; n < 7; ++n) {
        const Bytes got(w.bytes().begin() + n * kRecordLength, w.bytes().begin() + (n + 1) * kRecordLength);
        EXPECT_EQ(got, expected[n]) << "record " << n + 1;
    }
}

TEST(FilesRecords, ValuesReadBackWithTheirKinds)
{
    RecordWriter w;
    w.integer(-32768);
    w.longInteger(-5);
    w.currency(-85000);
    // The longest text allowed must still read back whole.
    w.text(std::string(kMaxRecordText, 'x'));
    w.boolean(true);
    const RecordReader r(w.bytes());
    ASSERT_EQ(r.recordCount(), 5);
    EXPECT_TRUE(r.value(1).is(ValueTag::Integer));
    EXPECT_EQ(r.value(1).number, -32768);
    EXPECT_TRUE(r.value(2).is(ValueTag::Long));
    EXPECT_EQ(r.value(2).number, -5);
    EXPECT_TRUE(r.value(3).is(ValueTag::Currency));
    EXPECT_EQ(r.value(3).number, -85000);
    EXPECT_TRUE(r.value(4).is(ValueTag::String));
    EXPECT_EQ(r.value(4).text, std::string(kMaxRecordText, 'x'));
    EXPECT_TRUE(r.value(5).is(ValueTag::Boolean));
    EXPECT_NE(r.value(5).number, 0);
    // Index 0 and index 6, one past the five records, are both Missing.
    EXPECT_EQ(r.value(0).state, StoredValue::State::Missing);
    EXPECT_EQ(r.value(6).state, StoredValue::State::Missing);
}

TEST(FilesRecords, BytesAfterAValueAreIgnored)
{
    // Tag 2 with value 7; bytes 4 onward are then filled with 0xAB.
    Bytes b = recordOf({2, 0, 7, 0});
    for (int i = 4; i < kRecordLength; ++i)
        b[i] = 0xAB;
    const StoredValue v = RecordReader(b).value(1);
    EXPECT_TRUE(v.is(ValueTag::Integer));
    EXPECT_EQ(v.number, 7);
}

TEST(FilesRecords, AValueCutByTheEndOfTheFileIsMissing)
{
    // An integer needs 4 bytes, a long 6, a currency 10, and a text of length 3 needs 7; each
    // Missing case stops short of that. A length of 125 or 0xFFFF is BadLength even with no text
    // after it, while length 0 is a whole empty text.
    struct Case { Bytes bytes; StoredValue::State state; } cases[] = {
        {{2}, StoredValue::State::Missing},
        {{2, 0, 7}, StoredValue::State::Missing},
        {{2, 0, 7, 0}, StoredValue::State::Ok},  // a short last record still holds its value
        {{3, 0, 1, 2, 3}, StoredValue::State::Missing},
        {{6, 0, 1, 2, 3, 4, 5, 6, 7}, StoredValue::State::Missing},
        {{8, 0, 3, 0, 'a', 'b'}, StoredValue::State::Missing},
        {{8, 0, 125, 0}, StoredValue::State::BadLength},
        {{8, 0, 0xFF, 0xFF}, StoredValue::State::BadLength},
        {{8, 0, 0, 0}, StoredValue::State::Ok},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecordReader(c.bytes).value(1).state, c.state) << c.bytes.size();
}

TEST(FilesRecords, AnUnknownTagReadsAsItsTagOnly)
{
    // Tag 9 is none of the kinds written above, yet it reads as ok with the raw tag kept.
    const StoredValue v = RecordReader(recordOf({9, 0, 1, 0})).value(1);
    EXPECT_TRUE(v.ok());
    EXPECT_EQ(v.tag, 9);
    EXPECT_FALSE(v.is(ValueTag::Integer));
}
