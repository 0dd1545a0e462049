#pragma once
// Text from outside the program (a file name, a title, a name in a message)
// printed in a line of a text report, such as the lines of `grade`: whatever
// it holds, it stays within its field and its line, and no terminal reads a
// control sequence in it.

#include <string>
#include <string_view>

namespace gvl {

// The text with its control characters written out: "\t", "\n", "\r" for the
// tab, the line feed and the carriage return, "\\" for the backslash itself,
// and "\xHH" (two upper-case hex digits) for each byte of any other control
// character (U+0000..U+001F, U+007F, and U+0080..U+009F, whose two UTF-8
// bytes give "\xC2\x80" .. "\xC2\x9F") and for each byte that is not part of
// well-formed UTF-8. Every other character is kept as it is.
std::string escapedControls(std::string_view text);

}  // namespace gvl
