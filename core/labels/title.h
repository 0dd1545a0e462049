#pragma once
// The circuit title: one line of text in a font of the user's choice,
// centred at the top of the board and saved with the circuit.

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/circuit.h"
#include "board/palette.h"

namespace gvl {

// The title is centred on this x of the board (twips); its vertical centre
// is 470 twips down while the main toolbar is shown, 270 while it is hidden.
// While the main toolbar is shown the board sits 300 twips above the
// window's top edge, out of view. A title too wide or too tall to be centred
// so moves right or down just enough for its first letter and the top of its
// letters to be seen.
inline constexpr int kTitleCentre = 5557;
inline constexpr int kTitleMiddleWithToolbar = 470;
inline constexpr int kTitleMiddleWithoutToolbar = 270;
inline constexpr int kBoardHiddenUnderToolbar = 300;

inline int titleLeft(int width) { return std::max(0, kTitleCentre - width / 2); }
// `letterTop`: how far below the label's top its letters begin.
inline int titleTop(int height, bool toolbarShown, int letterTop = 0)
{
    const int centred = (toolbarShown ? kTitleMiddleWithToolbar : kTitleMiddleWithoutToolbar) - height / 2;
    return std::max(centred, (toolbarShown ? kBoardHiddenUnderToolbar : 0) - letterTop);
}

// The subjects of the messages about the title and its font.
inline constexpr const char *kTitleSubject = "Le titre du circuit";
inline constexpr const char *kTitleFontSubject = "Le nom de la police du titre";

// Font sizes are kept as the file stores them: points times 10000, so four
// decimals of a point survive (10.5 points is 105000).
inline constexpr std::int64_t kTitleSizeUnit = 10000;

// A size in points as the circuit keeps it: the nearest ten-thousandth,
// within kMinTitleFontSize..kMaxTitleFontSize points.
std::int64_t titleFontSize(double points);
// A kept size brought within kMinTitleFontSize..kMaxTitleFontSize points.
std::int64_t titleFontSizeInRange(std::int64_t tenThousandths);
// The height of the title's letters on the board in twips (a point is 20
// twips), the nearest whole twip, for a kept size.
int titleFontTwips(std::int64_t tenThousandths);

// Windows colours are 0x00BBGGRR.
std::int32_t windowsColour(const Rgb &rgb);
Rgb colourOfWindows(std::int32_t colour);

// The title given in the title box: its text and font, the circuit modified.
// The size is brought within the file's range as titleFontSizeInRange does.
void setTitle(Circuit &circuit, const std::string &text, TitleFont font);

}  // namespace gvl
