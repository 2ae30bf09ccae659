#include "kern/rahmen/UhrText.h"

#include "plattform/Format.h"

std::string UhrText(int nStunde, int nMinute)
{
    // " %d:%02.2d " in the original; the precision alone gives the two digits.
    return plattform::Formatiere(" %d:%.2d ", nStunde, nMinute);
}
