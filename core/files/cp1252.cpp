/*
 * Converts text between UTF-8 and the Windows-1252 code page and checks text for control and
 * bidirectional characters. Only the bytes 0x80..0x9F go through a table; every other byte equals
 * its code point. Encoding to the code page stops at the first character it cannot decode or map.
 * The result tells which of the two stopped it.
 */
#include "files/cp1252.h"

#include <array>
#include <cstdint>

#include "files/utf8.h"

namespace gvl {

namespace {

// Characters of the bytes 0x80..0x9F; the other bytes are their own code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char32_t codePointOfByte(unsigned char b)
{
    // For example, 0x41 gives U+0041, and 0x85 reads table entry 5.
    return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char32_t(b);
}

// The byte of a code point, or -1 when the code page has none.
int byteOfCodePoint(char32_t cp)
{
    // The table search also finds the table entries that map to themselves, so U+0081 goes back to
    // byte 0x81.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

// Writes at most three bytes. That covers every code point the table or a single byte yields, the
// largest being U+2122.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

int firstControlByte(std::string_view bytes)
{
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char32_t cp = codePointOfByte(b);
        // The test runs on the mapped code point. Byte 0x80 (U+20AC) is therefore not a control
        // byte, while 0x81 (U+0081) is. The raw byte is returned, not the code point.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
            return b;
    }
    return -1;
}

bool isBidiControl(char32_t cp)
{
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

long firstBidiControl(std::string_view utf8)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const int length = decodeUtf8(utf8, pos, cp);
        // Undecodable UTF-8 ends the scan with -1, the same result as finding no bidi control.
        if (length == 0)
            return -1;
        if (isBidiControl(cp))
            return static_cast<long>(cp);
        pos += static_cast<std::size_t>(length);
    }
    return -1;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes)
        appendUtf8(out, codePointOfByte(static_cast<unsigned char>(ch)));
    return out;
}

Cp1252Text utf8ToCp1252(std::string_view utf8)
{
    Cp1252Text result;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const int length = decodeUtf8(utf8, pos, cp);
        // On invalid UTF-8, fits stays false and unfit stays empty. An unmappable character
        // instead fills unfit with its own UTF-8 bytes.
        if (length == 0)
            return result;
        const int byte = byteOfCodePoint(cp);
        if (byte < 0) {
            result.unfit = std::string(utf8.substr(pos, length));
            return result;
        }
        result.bytes += static_cast<char>(byte);
        pos += length;
    }
    result.fits = true;
    return result;
}

}  // namespace gvl
