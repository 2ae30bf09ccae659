#pragma once
#include "kern/maschinendaten/M.h"
