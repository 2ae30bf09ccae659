#pragma once
// Entry of the dialog library.

#include "fendra/FendraExport.h"

// Name of the library as the program reports it when it loads a language variant.
FENDRA_EXPORT const char* FendraName();
