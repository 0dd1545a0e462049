/*
 * Writes and reads the fixed 128-byte records. The writer appends one zero-filled record per
 * value, with the 16-bit tag first and the value after it, little-endian. The reader finds record
 * n at (n-1)*128, reads the tag and decodes the value by the size dataSize gives. A record cut
 * short reads as Missing.
 */
#include "files/file_records.h"

#include <algorithm>

namespace gvl {

namespace {

void putLittleEndian(std::uint8_t *at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::int64_t getSigned(const std::uint8_t *at, int size)
{
    std::uint64_t value = 0;
    // Bytes are gathered from the last to the first, so at[0] ends as the lowest byte.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    const int unused = 64 - 8 * size;
    // Sign extension: with size 2 the value is shifted up 48 bits and arithmetically back, so
    // bytes FF FF read as -1, not 65535.
    return unused == 0 ? static_cast<std::int64_t>(value)
                       : static_cast<std::int64_t>(value << unused) >> unused;
}

// Bytes of data after the tag, for the fixed-size kinds; 0 for others.
int dataSize(int tag)
{
    switch (static_cast<ValueTag>(tag)) {
    case ValueTag::Integer:
    case ValueTag::Boolean: return 2;
    case ValueTag::Long: return 4;
    case ValueTag::Currency: return 8;
    case ValueTag::String: return 2;  // its length; the text follows
    }
    // An unknown tag has no data: its number stays 0 and the record still reads as Ok.
    return 0;
}

}  // namespace

std::uint8_t *RecordWriter::newRecord(ValueTag tag)
{
    const std::size_t start = bytes_.size();
    bytes_.resize(start + kRecordLength, 0);
    putLittleEndian(&bytes_[start], static_cast<std::uint16_t>(tag), 2);
    return &bytes_[start + 2];
}

// Any int is stored as its low 16 bits: 70000 is written as 4464 (0x1170).
void RecordWriter::integer(int value) { putLittleEndian(newRecord(ValueTag::Integer), static_cast<std::uint16_t>(value), 2); }

void RecordWriter::longInteger(std::int32_t value)
{
    putLittleEndian(newRecord(ValueTag::Long), static_cast<std::uint32_t>(value), 4);
}

void RecordWriter::currency(std::int64_t tenThousandths)
{
    putLittleEndian(newRecord(ValueTag::Currency), static_cast<std::uint64_t>(tenThousandths), 8);
}

void RecordWriter::text(std::string_view bytes)
{
    const auto length = std::min<std::size_t>(bytes.size(), kMaxRecordText);
    std::uint8_t *data = newRecord(ValueTag::String);
    putLittleEndian(data, length, 2);
    std::copy_n(bytes.begin(), length, data + 2);
}

void RecordWriter::boolean(bool value) { putLittleEndian(newRecord(ValueTag::Boolean), value ? 0xFFFF : 0, 2); }

int RecordReader::recordCount() const
{
    // Rounds up: 300 bytes give 3 records, the third only 44 bytes long.
    return static_cast<int>((bytes_.size() + kRecordLength - 1) / kRecordLength);
}

StoredValue RecordReader::value(int record) const
{
    StoredValue v;
    if (record < 1 || record > recordCount())
        return v;
    const std::size_t start = static_cast<std::size_t>(record - 1) * kRecordLength;
    // Only the last record can be shorter than 128 bytes.
    const std::size_t available = std::min<std::size_t>(bytes_.size() - start, kRecordLength);
    const std::uint8_t *at = bytes_.data() + start;
    if (available < 2)
        return v;
    // The tag is the raw 16 bits, 0..65535, whatever the sign of its top bit.
    v.tag = static_cast<int>(getSigned(at, 2) & 0xFFFF);
    const int size = dataSize(v.tag);
    if (2u + size > available)
        return v;
    if (v.tag == static_cast<int>(ValueTag::String)) {
        const std::int64_t length = getSigned(at + 2, 2);
        // A length above 124 would run past the record.
        if (length < 0 || length > kMaxRecordText) {
            v.state = StoredValue::State::BadLength;
            return v;
        }
        if (4 + static_cast<std::size_t>(length) > available)
            return v;
        v.text.assign(reinterpret_cast<const char *>(at + 4), static_cast<std::size_t>(length));
    } else if (size > 0) {
        v.number = getSigned(at + 2, size);
    }
    v.state = StoredValue::State::Ok;
    return v;
}

}  // namespace gvl
