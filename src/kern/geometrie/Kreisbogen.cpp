#include "kern/geometrie/Kreisbogen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The sweep is measured with the six-decimal pi of the arc code, the chord ends are turned with
// CVektor's own pi; both are kept so that the chords match those stored before.
int ZerlegeKreisbogen(std::vector<CStrecke>& aSehnen, const CVektor& vMitte, double dStart,
                      double dEnde, double dRadius, double dAbweichung)
{
    if (!std::isfinite(dStart) || !std::isfinite(dEnde) || !std::isfinite(dRadius)
        || !(dAbweichung > 0.0 && dAbweichung <= dRadius))
        return -1;

    double dBogen = (dEnde - dStart) * GEO_PI_BOGEN / 180.0;
    if (dBogen < 0.0)
        dBogen += 2.0 * GEO_PI_BOGEN;
    if (dBogen < 0.0)
        return -1;

    const double dHalbeSehne = std::sqrt(2.0 * dRadius * dAbweichung - dAbweichung * dAbweichung);
    // Rounding may put h a hair above r when t is close to r; asin must stay defined.
    const double dSehnenwinkel = 2.0 * std::asin(std::min(dHalbeSehne / dRadius, 1.0));
    const double dAnzahl = std::ceil(dBogen / dSehnenwinkel);
    if (!(dAnzahl <= GEO_MAX_SEHNEN))
        return -1;
    const int n = static_cast<int>(dAnzahl);
    if (n == 0)
        return 0;

    const double dSchrittGrad = dBogen / n * 180.0 / GEO_PI_BOGEN;
    aSehnen.reserve(aSehnen.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        CVektor vAnfang(dRadius, 0.0, 0.0);
        vAnfang.DreheUmZ(dStart + i * dSchrittGrad);
        CVektor vEnde(dRadius, 0.0, 0.0);
        vEnde.DreheUmZ(dStart + (i + 1) * dSchrittGrad);
        CStrecke s(vAnfang, vEnde);
        s.Verschiebe(vMitte);
        aSehnen.push_back(s);
    }
    return n;
}
