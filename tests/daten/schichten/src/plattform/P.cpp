#include "kern/unten/U.h"
#include <QtCore/QString>
