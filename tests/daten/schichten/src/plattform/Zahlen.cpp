/*
 * Reads a double with strtod, which follows the current locale and yields 0 without a number.
 */
#include <cstdlib>
double LeseDouble(const char* s) { return std::strtod(s, nullptr); }
