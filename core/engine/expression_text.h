#pragma once
// Building the equation texts: "." AND, "+" OR, "@" exclusive OR, "¤"
// exclusive NOR (one character, U+00A4, kept as UTF-8), "-[" ... "]"
// negation. Texts are never parsed: parentheses come only from the
// wrapping rule, which looks at the length of the operand alone.

#include <string>

namespace gvl {

inline constexpr const char *kXnorSign = "\u00A4";

// Number of characters of a UTF-8 text.
int characterCount(const std::string &text);

// The operand wrapping rule: the text itself when shorter than 3 characters,
// otherwise in parentheses. With `lowerInput` a text of exactly 5 characters
// beginning with "-" (the negation of a two-character name) stays bare too.
std::string wrapOperand(const std::string &text, bool lowerInput = false);

// "-[" + text + "]".
std::string negation(const std::string &text);

}  // namespace gvl
