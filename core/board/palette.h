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

}  // namespace gvl
