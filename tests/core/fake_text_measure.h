#pragma once
// A stand-in for the screen's text measuring: every character (UTF-8 code
// point) is 100 twips wide and every text 200 twips high, whatever the font.

#include <string>

#include "truthtable/text_measure.h"

namespace gvl::test {

inline int fakeWidth(const std::string &text)
{
    int characters = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++characters;
    return 100 * characters;
}

inline TextExtent fakeExtent(const std::string &text, const TextFont &) { return {fakeWidth(text), 200}; }

}  // namespace gvl::test
