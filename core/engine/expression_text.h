#pragma once
// Building the equation texts: "." AND, "+" OR, "@" exclusive OR, "¤"
// exclusive NOR (one character, U+00A4, kept as UTF-8), "-[" ... "]"
// negation. Texts are never parsed: parentheses come only from the
// wrapping rule, which looks at the length of the operand alone.

#include <string>

namespace gvl {

inline constexpr const char *kXnorSign = "\u00A4";

// The longest text kept: far above the equation of any circuit a learner
// draws, small enough that every hole of a board holding one stays cheap. A
// feedback loop, or a chain of gates each fed twice by the one before, would
// otherwise build texts without bound.
inline constexpr int kMaxExpressionCharacters = 4096;
// Ends a text that was cut (U+2026, kept as UTF-8).
inline constexpr const char *kCutMark = "\u2026";

// Number of characters of a UTF-8 text.
int characterCount(const std::string &text);

// The operand wrapping rule: the text itself when shorter than 3 characters,
// otherwise in parentheses. With `lowerInput` a text of exactly 5 characters
// beginning with "-" (the negation of a two-character name) stays bare too.
std::string wrapOperand(const std::string &text, bool lowerInput = false);

// A text longer than kMaxExpressionCharacters keeps its first
// kMaxExpressionCharacters characters followed by kCutMark.
void cutLongExpression(std::string &text);
// The text was cut: no text that was not is that long.
bool expressionCut(const std::string &text);

// "-[" + text + "]".
std::string negation(const std::string &text);

}  // namespace gvl
