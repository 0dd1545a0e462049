/*
 * Builds equation texts as UTF-8 strings. The building helpers count characters, not bytes, so
 * that the 4096-character limit and the wrapping lengths treat the two-byte "¤" as one character.
 */
#include "engine/expression_text.h"

namespace gvl {

// UTF-8 continuation bytes (10xxxxxx) are skipped, so "A¤B" has 4 bytes but 3 characters.
int characterCount(const std::string &text)
{
    int n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)  // not a continuation byte
            ++n;
    return n;
}

// For example, "AB" stays bare, "A.B" becomes "(A.B)", and "-[AB]" stays bare only for a lower
// input.
std::string wrapOperand(const std::string &text, bool lowerInput)
{
    const int length = characterCount(text);
    if (length < 3)
        return text;
    if (lowerInput && length == 5 && text[0] == '-')
        return text;
    return "(" + text + ")";
}

void cutLongExpression(std::string &text)
{
    if (text.size() <= static_cast<std::size_t>(kMaxExpressionCharacters))
        return;  // no more bytes than the limit: no more characters either
    int n = 0;
    // Stops at the byte where character 4097 starts, so a multibyte character is never split.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (n == kMaxExpressionCharacters) {
            text.resize(i);
            text += kCutMark;
            return;
        }
        ++n;
    }
}

bool expressionCut(const std::string &text)
{
    // The byte size is a cheap first test before counting characters.
    return text.size() > static_cast<std::size_t>(kMaxExpressionCharacters) &&
           characterCount(text) > kMaxExpressionCharacters;
}

std::string negation(const std::string &text) { return "-[" + text + "]"; }

}  // namespace gvl
