/*
 * Returns a fixed literal, so the caller never frees the pointer.
 */
#include "fendra/Fendra.h"

const char* FendraName() { return "Fendra"; }
