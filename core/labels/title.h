#pragma once
// The circuit title: one line of text in a font of the user's choice,
// centred at the top of the board and saved with the circuit.

#include <cstdint>
#include <string>

#include "board/circuit.h"
#include "board/palette.h"

namespace gvl {

// The title is centred on this x of the board (twips); its vertical centre
// is 470 twips down while the main toolbar is shown, 270 while it is hidden.
inline constexpr int kTitleCentre = 5557;
inline constexpr int kTitleMiddleWithToolbar = 470;
inline constexpr int kTitleMiddleWithoutToolbar = 270;

inline int titleLeft(int width) { return kTitleCentre - width / 2; }
inline int titleTop(int height, bool toolbarShown)
{
    return (toolbarShown ? kTitleMiddleWithToolbar : kTitleMiddleWithoutToolbar) - height / 2;
}

// The subjects of the messages about the title and its font.
inline constexpr const char *kTitleSubject = "Le titre du circuit";
inline constexpr const char *kTitleFontSubject = "Le nom de la police du titre";

// A font size as the file keeps it: whole points, the nearest to `points`,
// within kMinTitleFontSize..kMaxTitleFontSize.
int titlePoints(double points);

// Windows colours are 0x00BBGGRR.
std::int32_t windowsColour(const Rgb &rgb);
Rgb colourOfWindows(std::int32_t colour);

// The title given in the title box: its text and font, the circuit modified.
// The size is brought to whole points as titlePoints does.
void setTitle(Circuit &circuit, const std::string &text, TitleFont font);

}  // namespace gvl
