#include "kern/geometrie/WinkelQuadrant.h"

#include <cmath>

int WinkelQuadrant(double dWinkel)
{
    // fmod keeps the sign of the angle: callers rely on -30 giving 0, not 4.
    const double r = std::fmod(dWinkel, 360.0);
    if (r >= 0.0 && r < 90.0)
        return 1;
    if (r >= 90.0 && r < 180.0)
        return 2;
    if (r >= 180.0 && r < 270.0)
        return 3;
    if (r >= 270.0 && r <= 360.0)
        return 4;
    return 0;
}
