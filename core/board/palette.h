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

}  // namespace gvl
