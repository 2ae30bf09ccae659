#pragma once
#include "kern/unten/U.h"

#include \
  "kern/oben/O.h"
#inc\
lude <sys/stat.h>
