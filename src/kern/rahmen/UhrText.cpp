#include "kern/rahmen/UhrText.h"

#include "plattform/Format.h"

std::string UhrText(int nStunde, int nMinute)
{
    // Hour without a leading zero, minute always with two digits (the precision pads it).
    return plattform::Formatiere(" %d:%.2d ", nStunde, nMinute);
}
