#pragma once
// The record layer of the circuit files: fixed records of 128 bytes, each
// holding one tagged value at its first byte, little-endian, the rest of the
// record zero.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gvl {

inline constexpr int kRecordLength = 128;
// A string record holds its tag, its length and at most 124 bytes of text.
inline constexpr int kMaxRecordText = kRecordLength - 4;

// Type tags of the stored values.
enum class ValueTag : int {
    Integer = 2,   // 16-bit signed
    Long = 3,      // 32-bit signed
    Currency = 6,  // 64-bit signed, value times 10000
    String = 8,    // 16-bit length, then one byte per character
    Boolean = 11,  // 16 bits: 0 false, 0xFFFF true
};

// Appends records to a byte buffer.
class RecordWriter {
public:
    void integer(int value);
    void longInteger(std::int32_t value);
    void currency(std::int64_t tenThousandths);
    // `bytes` must hold at most kMaxRecordText bytes (checked by the caller).
    void text(std::string_view bytes);
    void boolean(bool value);

    int recordCount() const { return static_cast<int>(bytes_.size() / kRecordLength); }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::uint8_t *newRecord(ValueTag tag);
    std::vector<std::uint8_t> bytes_;
};

// One value read from a record.
struct StoredValue {
    enum class State {
        Ok,
        Missing,      // the file ends before the value does
        BadLength,    // a string whose length is negative or past the record
    };
    State state = State::Missing;
    int tag = 0;                 // as stored
    std::int64_t number = 0;     // integer, long, currency (times 10000), boolean (0 false, else true)
    std::string text;            // the string's bytes

    bool ok() const { return state == State::Ok; }
    bool is(ValueTag t) const { return ok() && tag == static_cast<int>(t); }
};

// Reads the values of a file's records, numbered from 1. Bytes after a value
// in its record are ignored, whatever they hold.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Records that begin inside the file (the last one may be cut short).
    int recordCount() const;
    StoredValue value(int record) const;

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace gvl
