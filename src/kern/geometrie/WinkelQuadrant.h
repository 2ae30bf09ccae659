#pragma once
// Quadrant of an angle, used by the views and the tool drawings.

// Quadrant of an angle in degrees, taken as the remainder of the angle by 360 with the angle's
// sign: 1 for [0, 90), 2 for [90, 180), 3 for [180, 270), 4 for [270, 360]; 0 when the remainder
// is negative (or the angle is not a number).
int WinkelQuadrant(double dWinkel);
