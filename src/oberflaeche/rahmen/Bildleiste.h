#pragma once
// The images of the screen toolbar's strips (150 for most screens, 232 for the clamp
// positioning), drawn by the program.

#include <QPixmap>

QPixmap BildleistenBild(unsigned nStreifen, int nBild);
