#include "oberflaeche/fenster/F.h"
#include "kern/oben/O.h"
#include <QWidget>
