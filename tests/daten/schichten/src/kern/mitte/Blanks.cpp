  #  include "kern/oben/O.h"
#include "kern/unten/U.h"
#	include "oberflaeche/fenster/F.h"
#include "kern/mitte/Spitz.hpp"
# /* Qt */ include <QString>
