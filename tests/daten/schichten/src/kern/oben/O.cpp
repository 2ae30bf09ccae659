#include "kern/unten/U.h"
#include "kern/oben/O.h"
