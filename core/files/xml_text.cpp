/*
 * Replaces the five XML-reserved characters with entities and drops control characters.
 */
#include "files/xml_text.h"

namespace gvl {

std::string xmlEscaped(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Bytes from 0x80 up pass through, so UTF-8 stays whole. Bytes below 0x20 other than
            // the tab are dropped.
            if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t')
                out += ch;
        }
    }
    return out;
}

}  // namespace gvl
