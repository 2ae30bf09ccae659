#pragma once
// Small linear systems, solved by recursive elimination (n = 2 in the plane and edge
// intersections).

#include <vector>

// One row per equation: the n coefficients, then the right-hand side.
using CZeilenMatrix = std::vector<std::vector<double>>;

// Solves the n x n system in matRows (n rows of at least n + 1 values). Rows may be exchanged
// in the caller's matrix to find a non-zero pivot. adLoesung receives x0 .. x(n-1) (it is
// enlarged to n when smaller). Returns 1 when solved and the solution satisfies every row
// within GEO_TOLERANZ, 0 for a singular system, a failed check, or a matrix with too few rows
// or values.
int LoeseGleichungssystem(int n, CZeilenMatrix& matRows, std::vector<double>& adLoesung);
