// The adapted palette: the pairs a learner must tell apart stay apart for
// readers with protanopia or deuteranopia, where the classic colours do not.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "board/palette.h"

using namespace gvl;

namespace {

double linear(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double gamma(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Dichromat vision as a projection in linear RGB (Viénot, Brettel and Mollon, 1999).
constexpr Matrix kProtanopia{{{0.11238, 0.88762, 0}, {0.11238, 0.88762, 0}, {0.00401, -0.00401, 1}}};
constexpr Matrix kDeuteranopia{{{0.29275, 0.70725, 0}, {0.29275, 0.70725, 0}, {-0.02234, 0.02234, 1}}};

std::array<double, 3> seenBy(const Matrix &m, Rgb c)
{
    const double l[3] = {linear(c.red), linear(c.green), linear(c.blue)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = gamma(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return out;
}

// The smaller distance between two colours as either dichromat sees them.
double apartFor(Rgb a, Rgb b)
{
    double least = 1e9;
    for (const Matrix *m : {&kProtanopia, &kDeuteranopia}) {
        const auto x = seenBy(*m, a), y = seenBy(*m, b);
        least = std::min(least, std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]));
    }
    return least;
}

constexpr double kTellApart = 150;

TEST(AdaptedPalette, ThePairsALearnerReadsStayApart)
{
    struct Pair {
        const char *what;
        Rgb a, b;
    };
    auto picture = [](Rgb c, bool adapted) { return pictureColourFor(c, adapted); };
    for (bool adapted : {false, true}) {
        const Pair pairs[] = {
            {"the two ends of a wire", paletteColourFor(kBrightGreen, adapted), paletteColourFor(kBrightRed, adapted)},
            {"a lit LED and a dark one", picture(kLitLedColour, adapted), picture(kDarkLedColour, adapted)},
            {"the frames of displays 2 and 3", picture({0, 192, 0}, adapted), picture({255, 0, 0}, adapted)},
        };
        for (const Pair &p : pairs) {
            if (adapted)
                EXPECT_GT(apartFor(p.a, p.b), kTellApart) << p.what;
            else
                EXPECT_LT(apartFor(p.a, p.b), kTellApart) << p.what << ": the classic colours are the reason";
        }
    }
    // Levels: apart in both palettes, further in the adapted one.
    const double classic = apartFor(pictureColourFor(kLevelHighColour, false), kLevelLowColour);
    const double adapted = apartFor(pictureColourFor(kLevelHighColour, true), pictureColourFor(kLevelLowColour, true));
    EXPECT_GT(adapted, kTellApart);
    EXPECT_GT(adapted, classic);
    // The mark of a table row against the black digits.
    EXPECT_GT(apartFor(tableMarkColour(true), kPalette[kBlack]), apartFor(tableMarkColour(false), kPalette[kBlack]));
}

TEST(AdaptedPalette, OnlyTheListedPictureColoursChange)
{
    for (const ColourSwap &swap : kAdaptedPictureColours) {
        EXPECT_EQ(pictureColourFor(swap.from, false), swap.from);
        EXPECT_EQ(pictureColourFor(swap.from, true), swap.to);
        EXPECT_NE(swap.from, swap.to);
    }
    EXPECT_EQ(pictureColourFor(kLevelLowColour, true), kLevelLowColour);  // level 0 keeps its blue
    EXPECT_EQ(pictureColourFor(Rgb{31, 42, 68}, true), (Rgb{31, 42, 68}));  // ink
    EXPECT_EQ(tableMarkColour(false), (Rgb{255, 0, 0}));
    EXPECT_EQ(tableMarkColour(true), kAdaptedPalette[kBrightRed]);
}

}  // namespace
