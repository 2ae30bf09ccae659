/*
 * Holds calls that read numbers through the C and C++ libraries, beside a declaration, a string
 * and a comment that merely contain such names.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
double a(const char* s) { return atof(s); }
double b(const std::string& s) { return std::stod (s); }
int c(const char* s, double* d) { int n; return std::sscanf(s, "%d; %5lf", &n, d); }
int d(const char* s) { int t, m; return std::sscanf(s, "PT_%2d_%2d %%f", &t, &m); }
long e(const char* s) { return std::strtol(s, nullptr, 10); }
double my_atof(const char* s);
const char* f = "strtod(s)"; // atof(s)
