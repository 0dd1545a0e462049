#pragma once
// Windows-1252, the code page of the circuit files: one byte per character.
// The program keeps its texts in UTF-8; they are converted at the file
// boundary only, here.

#include <string>
#include <string_view>

namespace gvl {

// The UTF-8 text of a Windows-1252 byte string. Every byte has a character:
// the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, as Windows
// itself reads them.
std::string cp1252ToUtf8(std::string_view bytes);

// The first byte of a Windows-1252 text that stands for a control character
// (0x00..0x1F, 0x7F, and the five unassigned bytes, read as the controls of
// the same number), or -1 when there is none. Names and titles hold none:
// a tab or a line feed would break every line they are printed in.
int firstControlByte(std::string_view bytes);

// The characters that change the direction of the text around them (the
// marks and the embeddings, overrides and isolates). Names, titles and
// statements refuse them as they refuse control characters: they would make
// a text read otherwise than its characters are stored.
bool isBidiControl(char32_t cp);
// The first such character of a UTF-8 text, or -1 when there is none.
long firstBidiControl(std::string_view utf8);

struct Cp1252Text {
    std::string bytes;    // the text in Windows-1252, when it fits
    std::string unfit;    // the first character the code page cannot hold (UTF-8); "" when the text is not UTF-8
    bool fits = false;
};

// The Windows-1252 bytes of a UTF-8 text; `fits` is false when a character
// has no byte in the code page or the text is not valid UTF-8.
Cp1252Text utf8ToCp1252(std::string_view utf8);

}  // namespace gvl
