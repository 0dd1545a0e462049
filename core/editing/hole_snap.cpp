#include "editing/hole_snap.h"

#include <cmath>

namespace gvl {

int snapToHoleLine(int v)
{
    // Whole twips: the fraction of the way to the next line is rest / 200,
    // so "below 0.3" is rest < 60 and "above 0.7" is rest > 140.
    const int d = v - 1000;
    int i = d / 200;
    if (d % 200 < 0)
        --i;  // the largest line not after v
    const int rest = d - 200 * i;
    if (rest < 60)
        return 1000 + 200 * i;
    if (rest > 140)
        return 1000 + 200 * (i + 1);
    return 0;
}

int nearestHole(double v)
{
    return static_cast<int>(std::nearbyint((v - 1000.0) / 200.0));
}

bool insideBoardZone(double x, double y) { return x > 800 && x < 11200 && y > 800 && y < 7600; }

}  // namespace gvl
