#include "kern/bildschirme/a/A.h"
#include "oberflaeche/fenster/F.h"
#include "kern/bildschirme/b/B.h"
