#pragma once
// A copy of the demo installation, loaded as the program loads it.

#include "KopfloseInstallation.h"
#include "testhilfe/DemoKopie.h"
