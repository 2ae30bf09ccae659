/*
 * Turns the end points of a line into horizontal lines of a target layer and tests whether a line
 * blocks a point. Both work in view coordinates, so model points first go through
 * BildeAufAnsichtAb of the source drawing.
 */
#include "kern/grafik/DxfLinie.h"

#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfZeichnung.h"

#include <algorithm>
#include <utility>

void CDxfLinie::UebernehmeInLayer(CDxfLayer& ziel, const CDxfZeichnung& quelle, const CDxfPunkt& versatz,
                                  double dLaenge, double dPosition) const
{
    const double punkte[2][2] = {{m_dStartX, m_dStartY}, {m_dEndeX, m_dEndeY}};
    for (const auto& p : punkte) {
        double u = 0.0, v = 0.0;
        quelle.BildeAufAnsichtAb(p[0], p[1], versatz, u, v);
        // Heights are compared exactly. Lines added by this loop count too, so a source line that
        // is level in the view yields at most one new line.
        const bool bVorhanden = std::any_of(ziel.m_aElemente.begin(), ziel.m_aElemente.end(),
                                            [v](const CDxfElement& e) {
                                                return e.m_nArt == CDxfElement::LINIE && e.m_pLinie &&
                                                       e.m_pLinie->m_dStartY == v;
                                            });
        if (bVorhanden)
            continue;
        const CDxfPunkt punkt(u, v, 0.0);
        if (!quelle.PruefePunktFrei(&punkt))
            continue;
        // The start x keeps its default 0.0, so the line runs from 0 to dLaenge.
        CDxfLinie linie;
        linie.m_dStartY = v;
        linie.m_dEndeX = dLaenge;
        linie.m_dEndeY = v;
        linie.m_dExtra = 1.0;
        linie.m_strLayer = ziel.m_strName;
        linie.m_nFarbe = ziel.m_nFarbe;
        ziel.m_Grenzen.Erweitere(0.0, v);
        ziel.m_Grenzen.Erweitere(dLaenge, v);
        ziel.m_aElemente.emplace_back(std::move(linie));
    }
}

int CDxfLinie::PruefePunktFrei(const CDxfPunkt& punkt, const CDxfZeichnung& quelle,
                               const CDxfPunkt& versatz) const
{
    double u1 = 0.0, v1 = 0.0, u2 = 0.0, v2 = 0.0;
    quelle.BildeAufAnsichtAb(m_dStartX, m_dStartY, versatz, u1, v1);
    quelle.BildeAufAnsichtAb(m_dEndeX, m_dEndeY, versatz, u2, v2);
    // Both ends of the height range count as inside. For a line from (5,0) to (8,10), the point
    // (3,4) gives 0 and (6,4) gives 1.
    if (punkt.y < std::min(v1, v2) || punkt.y > std::max(v1, v2))
        return 1;
    // Occupied when the line lies wholly to the right of the point within its height.
    return (u1 > punkt.x && u2 > punkt.x) ? 0 : 1;
}
