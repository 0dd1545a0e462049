/*
 * Escapes the control characters of a text one UTF-8 character at a time. decodeUtf8 gives each
 * character's length and code point. The tab, line feed, carriage return and backslash get short
 * escapes, and other C0 and C1 controls and malformed bytes get one \xHH per byte.
 */
#include "files/escaped_text.h"

#include "files/utf8.h"

namespace gvl {

namespace {

void appendHexByte(std::string &out, unsigned char b)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    // High nibble first: byte 0x9B gives "\x9B".
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
}

}  // namespace

std::string escapedControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const int length = decodeUtf8(text, pos, cp);
        // A length of 0 means no well-formed character starts here: only this one byte is escaped,
        // so the next byte is tried afresh.
        if (length == 0) {
            appendHexByte(out, static_cast<unsigned char>(text[pos]));
            ++pos;
            continue;
        }
        const std::string_view character = text.substr(pos, static_cast<std::size_t>(length));
        pos += static_cast<std::size_t>(length);
        switch (cp) {
        case '\\': out += "\\\\"; continue;
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        default: break;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            for (const char b : character)
                appendHexByte(out, static_cast<unsigned char>(b));
            continue;
        }
        out += character;
    }
    return out;
}

}  // namespace gvl
