#include "oberflaeche/fenster/F.h"
