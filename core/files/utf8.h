#pragma once
// Reading UTF-8, the encoding of every text the program keeps.

#include <cstddef>
#include <string_view>

namespace gvl {

// Decodes the character at `pos`; returns its length in bytes (1 to 4), or 0
// when the bytes there are not a well-formed character (a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, past U+10FFFF).
int decodeUtf8(std::string_view s, std::size_t pos, char32_t &cp);

}  // namespace gvl
