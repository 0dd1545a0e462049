/*
 * Tests the conversion between UTF-8 text and the cp1252 code page both ways: listed letters and
 * symbols map to single bytes, each of the 256 bytes goes to UTF-8 and back unchanged, and text
 * outside the code page or malformed UTF-8 clears `fits`.
 */
#include <gtest/gtest.h>

#include "files/cp1252.h"

using namespace gvl;

TEST(FilesCp1252, FrenchLettersAndSymbolsHaveTheirBytes)
{
    struct Case { const char *utf8; std::string bytes; } cases[] = {
        {"é", "\xE9"}, {"è", "\xE8"}, {"à", "\xE0"}, {"ç", "\xE7"}, {"É", "\xC9"}, {"ê", "\xEA"},
        {"ô", "\xF4"}, {"ù", "\xF9"}, {"€", "\x80"}, {"œ", "\x9C"}, {"Œ", "\x8C"}, {"’", "\x92"},
        {"…", "\x85"}, {"Ÿ", "\x9F"}, {"¤", "\xA4"}, {"ÿ", "\xFF"}, {"A1", "A1"}, {"", ""},
    };
    for (const auto &c : cases) {
        const Cp1252Text t = utf8ToCp1252(c.utf8);
        EXPECT_TRUE(t.fits) << c.utf8;
        EXPECT_EQ(t.bytes, c.bytes) << c.utf8;
        // The reverse direction is checked on the same pairs.
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8);
    }
}

TEST(FilesCp1252, EveryByteSurvivesARoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const Cp1252Text back = utf8ToCp1252(cp1252ToUtf8(byte));
        EXPECT_TRUE(back.fits) << b;
        EXPECT_EQ(back.bytes, byte) << b;
    }
}

TEST(FilesCp1252, CharactersTheCodePageCannotHoldAreNamed)
{
    struct Case { const char *utf8; const char *unfit; } cases[] = {
        {"E✓", "✓"}, {"ő", "ő"}, {"Ωx", "Ω"}, {"a😀", "😀"}, {"\xC2\xA0→", "→"},
    };
    for (const auto &c : cases) {
        const Cp1252Text t = utf8ToCp1252(c.utf8);
        EXPECT_FALSE(t.fits) << c.utf8;
        EXPECT_EQ(t.unfit, c.unfit);
    }
}

TEST(FilesCp1252, MalformedUtf8IsRefusedWithoutACharacter)
{
    // A lone lead byte, a cut-off sequence, an overlong form, an encoded surrogate and a five-byte
    // form; none is a character, so `unfit` stays empty.
    for (const std::string bad : {"\xE9", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"}) {
        const Cp1252Text t = utf8ToCp1252(bad);
        EXPECT_FALSE(t.fits);
        EXPECT_EQ(t.unfit, "");
    }
}
