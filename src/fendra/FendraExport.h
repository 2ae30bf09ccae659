#pragma once
// Marks the classes and functions that the dialog library exports to the program.

#if defined(FENDRA_BAUEN)
#define FENDRA_EXPORT __attribute__((visibility("default")))
#else
#define FENDRA_EXPORT
#endif
