#pragma once
#include "plattform/P.h"
#include "U2.h"
