#pragma once
#include <kern/oben/O.h>
#include <vector>
