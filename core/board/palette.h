#pragma once
// The classic 16-colour palette used for leads, output markers and names.

#include <array>

namespace gvl {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb &) const = default;
};

inline constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
    {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
}};

inline constexpr int kBlack = 0;
inline constexpr int kBrightGreen = 10;
inline constexpr int kBrightRed = 12;

inline Rgb paletteColour(int code) { return kPalette[static_cast<unsigned>(code) & 15u]; }

// The same sixteen codes in colours that readers with the common colour-vision
// deficiencies (red-green above all) tell apart: the bright green and bright
// red of a wire's ends become blue and orange, the output and display marker
// colours differ in lightness as well as in hue.
inline constexpr std::array<Rgb, 16> kAdaptedPalette{{
    {0, 0, 0},       {0, 60, 140},    {0, 158, 115},   {0, 110, 110},
    {150, 60, 0},    {204, 121, 167}, {160, 110, 0},   {192, 192, 192},
    {128, 128, 128}, {86, 180, 233},  {0, 114, 178},   {170, 220, 255},
    {230, 159, 0},   {240, 180, 220}, {240, 228, 66},  {255, 255, 255},
}};

inline Rgb paletteColourFor(int code, bool adapted)
{
    return (adapted ? kAdaptedPalette : kPalette)[static_cast<unsigned>(code) & 15u];
}

// The colours of the levels in the board's pictures: a switch at 1, the
// probe's high trace and digit (red), the probe at 0 (blue).
inline constexpr Rgb kLevelHighColour{224, 54, 44};
inline constexpr Rgb kLevelLowColour{47, 95, 158};
// A lit LED and a lit segment; an LED that is off.
inline constexpr Rgb kLitLedColour{255, 42, 31};
inline constexpr Rgb kDarkLedColour{138, 53, 48};

// A colour of the board's pictures and the one the adapted palette puts in its place.
struct ColourSwap {
    Rgb from, to;
};

// What the adapted palette changes in the board's pictures: level 1 and the
// lit LEDs and segments turn from red to orange, apart from level 0's blue
// and from a dark LED by lightness too; the frames of displays 2 and 3 take
// the adapted colours of their markers (palette entries 10 and 12). Every
// level keeps its second cue: the digit 0 or 1 and the trace of the probe and
// the switches, the glow of what is lit.
inline constexpr std::array<ColourSwap, 4> kAdaptedPictureColours{{
    {kLevelHighColour, {230, 159, 0}},
    {kLitLedColour, {240, 170, 0}},
    {{0, 192, 0}, kAdaptedPalette[kBrightGreen]},  // frame of display 2
    {{255, 0, 0}, kAdaptedPalette[kBrightRed]},    // frame of display 3
}};

// A picture colour as the palette in use shows it.
inline Rgb pictureColourFor(Rgb colour, bool adapted)
{
    if (adapted)
        for (const ColourSwap &swap : kAdaptedPictureColours)
            if (swap.from == colour)
                return swap.to;
    return colour;
}

// The mark of a chosen row of a truth table: bright red, or the adapted
// palette's orange; the digits of the row are bold as well.
inline Rgb tableMarkColour(bool adapted) { return paletteColourFor(kBrightRed, adapted); }

}  // namespace gvl
