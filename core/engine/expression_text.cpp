#include "engine/expression_text.h"

namespace gvl {

int characterCount(const std::string &text)
{
    int n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)  // not a continuation byte
            ++n;
    return n;
}

std::string wrapOperand(const std::string &text, bool lowerInput)
{
    const int length = characterCount(text);
    if (length < 3)
        return text;
    if (lowerInput && length == 5 && text[0] == '-')
        return text;
    return "(" + text + ")";
}

std::string negation(const std::string &text) { return "-[" + text + "]"; }

}  // namespace gvl
