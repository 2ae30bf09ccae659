/*
 * Solves a small linear system by eliminating one unknown per recursion level and substituting
 * back on the way up. The entry function checks the matrix shape and sizes the result, so the
 * recursion can index without further checks. Each level tests its own solution against its rows,
 * and one failure makes the whole call return 0. By then the caller's solution vector may already
 * hold rejected values.
 */
#include "kern/geometrie/Gleichungssystem.h"

#include "kern/geometrie/Vektor.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// The solution must reproduce each right-hand side: relative to the row's sum where that sum
// is clearly non-zero, absolute otherwise. Stops at the first failing row.
bool PruefeLoesung(int n, const CZeilenMatrix& mat, const std::vector<double>& x)
{
    for (int i = 0; i < n; ++i) {
        const auto& zeile = mat[static_cast<std::size_t>(i)];
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            s += zeile[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
        const double rechts = zeile[static_cast<std::size_t>(n)];
        if (std::fabs(s) > GEO_TOLERANZ) {
            if (std::fabs(rechts / s - 1.0) > GEO_TOLERANZ)
                return false;
        } else if (std::fabs(rechts - s) > GEO_TOLERANZ) {
            return false;
        }
    }
    return true;
}

bool Loese(int n, CZeilenMatrix& mat, std::vector<double>& x)
{
    const auto un = static_cast<std::size_t>(n);
    if (n == 1) {
        // Written as a negated comparison so that a NaN coefficient is rejected too.
        if (!(std::fabs(mat[0][0]) > GEO_TOLERANZ))
            return false;
        x[0] = mat[0][1] / mat[0][0];
        return PruefeLoesung(n, mat, x);
    }

    // Takes the first row whose leading coefficient exceeds the tolerance, not the largest one.
    std::size_t pivot = 0;
    while (pivot < un && !(std::fabs(mat[pivot][0]) > GEO_TOLERANZ))
        ++pivot;
    if (pivot == un)
        return false;
    if (pivot != 0)
        std::swap(mat[0], mat[pivot]);

    // Bound after the swap, because it must refer to the pivot row.
    const auto& oben = mat[0];
    CZeilenMatrix reduziert(un - 1, std::vector<double>(un));
    for (std::size_t i = 1; i < un; ++i) {
        // Example: 2x + y = 5 and x + 3y = 10 give f = -0.5 and the reduced row 2.5y = 7.5, so y =
        // 3; back substitution then gives x = (5 - 3) / 2 = 1.
        const double f = -mat[i][0] / oben[0];
        for (std::size_t j = 1; j <= un; ++j)
            reduziert[i - 1][j - 1] = f * oben[j] + mat[i][j];
    }
    std::vector<double> teil(un - 1);
    if (!Loese(n - 1, reduziert, teil))
        return false;
    for (std::size_t j = 1; j < un; ++j)
        x[j] = teil[j - 1];

    double summe = 0.0;
    for (std::size_t j = 1; j < un; ++j)
        summe += oben[j] * x[j];
    x[0] = (oben[un] - summe) / oben[0];
    return PruefeLoesung(n, mat, x);
}

} // namespace

int LoeseGleichungssystem(int n, CZeilenMatrix& matRows, std::vector<double>& adLoesung)
{
    if (n < 1 || matRows.size() < static_cast<std::size_t>(n))
        return 0;
    for (int i = 0; i < n; ++i)
        if (matRows[static_cast<std::size_t>(i)].size() < static_cast<std::size_t>(n) + 1)
            return 0;
    if (adLoesung.size() < static_cast<std::size_t>(n))
        adLoesung.resize(static_cast<std::size_t>(n));
    return Loese(n, matRows, adLoesung) ? 1 : 0;
}
