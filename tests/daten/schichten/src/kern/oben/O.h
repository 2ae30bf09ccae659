#pragma once
#include "kern/neu/N.h"
