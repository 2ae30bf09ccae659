// Copying one drawing into another through the source's view transformation or turned in
// space, the lengthwise edges of a section, and the wire-frame cylinder of a tool.

#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfVertex.h"
#include "kern/grafik/DxfZeichnung.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Abbildung = std::function<void(double&, double&)>;

// Brings an angle within one turn but keeps its sign: 450 becomes 90, -30 stays -30.
double BogenWinkel(double d)
{
    return std::fmod(d, 360.0);
}

// Copies one entity with the point mapping; false for kinds that are not copied (and for an
// INSERT whose suffixed block does not exist in the target).
bool KopiereElement(const CDxfElement& e, const CDxfZeichnung& quelle, const CDxfZeichnung& ziel,
                    const std::string& strSuffix, const Abbildung& bilde, CDxfElement& kopie)
{
    switch (e.m_nArt) {
    case CDxfElement::LINIE: {
        CDxfLinie l = *e.m_pLinie;
        bilde(l.m_dStartX, l.m_dStartY);
        bilde(l.m_dEndeX, l.m_dEndeY);
        kopie = CDxfElement(std::move(l));
        return true;
    }
    case CDxfElement::BOGEN: {
        CDxfBogen b = *e.m_pBogen;
        bilde(b.m_dMitteX, b.m_dMitteY);
        const double th = quelle.m_dDrehwinkel;
        const double s = e.m_pBogen->m_dStartwinkel;
        const double en = e.m_pBogen->m_dEndwinkel;
        // Mirroring sends an angle a to 180 - a + th and reverses the sense of turning, so the old
        // end becomes the new start. With th 0, an arc from 0 to 90 becomes one from 90 to 180.
        // The added 360 keeps usual angles from turning negative before the reduction.
        if (quelle.m_bGespiegelt) {
            b.m_dStartwinkel = BogenWinkel(180.0 - en + th + 360.0);
            b.m_dEndwinkel = BogenWinkel(th + 180.0 - s + 360.0);
        } else {
            b.m_dStartwinkel = BogenWinkel(s + th);
            b.m_dEndwinkel = BogenWinkel(en + th);
        }
        // The copy still carries the source's box here, so the geometry is renewed once centre and
        // angles are final.
        b.BerechneGeometrie();
        kopie = CDxfElement(std::move(b));
        return true;
    }
    case CDxfElement::EINFUEGUNG: {
        // The copied INSERT must point to the copied block. Blocks are copied before layers, so a
        // layer's INSERT finds its block, while one inside a block depends on the order of the
        // block list.
        const std::string strName = e.m_pEinfuegung->m_strBlock + strSuffix;
        if (!ziel.FindeBlock(strName))
            return false;
        CDxfEinfuegung i = *e.m_pEinfuegung;
        i.m_strBlock = strName;
        bilde(i.m_dX, i.m_dY);
        // The block's own points had x and y exchanged by the block mapping, so the factors have
        // to follow their axes. The signs need no step here, as they are already in the block's
        // points.
        if (quelle.m_bAchsenGetauscht)
            std::swap(i.m_dSkalierungX, i.m_dSkalierungY);
        kopie = CDxfElement(std::move(i));
        return true;
    }
    case CDxfElement::POLYLINIE: {
        CDxfPolylinie p = *e.m_pPolylinie;
        for (CDxfVertex& v : p.m_aVertices) {
            bilde(v.m_dX, v.m_dY);
            // A mirrored arc turns the other way, and the sign of the bulge holds that sense. Left
            // unchanged, the arc would bend to the wrong side of its chord.
            if (quelle.m_bGespiegelt)
                v.m_dBulge = -v.m_dBulge;
        }
        p.BerechneGeometrie();
        kopie = CDxfElement(std::move(p));
        return true;
    }
    case CDxfElement::LWPOLYLINIE: {
        CDxfLwPolylinie p = *e.m_pLwPolylinie;
        for (CVektor& v : p.m_aPunkte)
            bilde(v.x, v.y);
        p.BerechneGeometrie();
        kopie = CDxfElement(std::move(p));
        return true;
    }
    case CDxfElement::KREIS: {
        CDxfKreis k = *e.m_pKreis;
        // Moving the centre is enough: the mapping swaps, flips and shifts but leaves out the fit
        // scale, so the radius stays.
        bilde(k.m_dMitteX, k.m_dMitteY);
        kopie = CDxfElement(std::move(k));
        return true;
    }
    default:
        return false;
    }
}

using Abbildung3 = std::function<void(double&, double&, double&)>;

// The turned copy of one entity: LINE, INSERT, POLYLINE and LWPOLYLINE only.
bool KopiereGedreht(const CDxfElement& e, const CDxfZeichnung& quelle, const CDxfZeichnung& ziel,
                    const std::string& strSuffix, const Abbildung3& bilde, CDxfElement& kopie)
{
    switch (e.m_nArt) {
    case CDxfElement::LINIE: {
        CDxfLinie l = *e.m_pLinie;
        bilde(l.m_dStartX, l.m_dStartY, l.m_dStartZ);
        bilde(l.m_dEndeX, l.m_dEndeY, l.m_dEndeZ);
        kopie = CDxfElement(std::move(l));
        return true;
    }
    case CDxfElement::EINFUEGUNG: {
        const std::string strName = e.m_pEinfuegung->m_strBlock + strSuffix;
        if (!ziel.FindeBlock(strName))
            return false;
        CDxfEinfuegung i = *e.m_pEinfuegung;
        // The name is changed in the local copy, so the source's INSERT keeps pointing to its own
        // block.
        i.m_strBlock = strName;
        bilde(i.m_dX, i.m_dY, i.m_dZ);
        kopie = CDxfElement(std::move(i));
        return true;
    }
    case CDxfElement::POLYLINIE: {
        CDxfPolylinie p = *e.m_pPolylinie;
        for (CDxfVertex& v : p.m_aVertices) {
            bilde(v.m_dX, v.m_dY, v.m_dZ);
            if (quelle.m_bGespiegelt)
                v.m_dBulge = -v.m_dBulge;
        }
        p.BerechneGeometrie();
        kopie = CDxfElement(std::move(p));
        return true;
    }
    case CDxfElement::LWPOLYLINIE: {
        CDxfLwPolylinie p = *e.m_pLwPolylinie;
        for (CVektor& v : p.m_aPunkte)
            bilde(v.x, v.y, v.z);
        p.BerechneGeometrie();
        kopie = CDxfElement(std::move(p));
        return true;
    }
    default:
        return false;
    }
}

std::string Suffix(int nZaehler)
{
    std::string strSuffix = "_"; // appended, not "_" + temporary: gcc 12's -Wrestrict
    strSuffix += std::to_string(nZaehler);
    return strSuffix;
}

// A new block with b's head under the suffixed name, still without entities.
CDxfBlock BlockKopf(const CDxfBlock& b, const std::string& strName)
{
    CDxfBlock neu;
    neu.m_nFlags = b.m_nFlags;
    neu.m_strName = strName;
    neu.m_dBasisX = b.m_dBasisX;
    neu.m_dBasisY = b.m_dBasisY;
    neu.m_dBasisZ = b.m_dBasisZ;
    neu.m_dSkalierungX = b.m_dSkalierungX;
    neu.m_dSkalierungY = b.m_dSkalierungY;
    neu.m_dSkalierungZ = b.m_dSkalierungZ;
    // Box and scales are provisional. Both merges end with BerechneAusdehnung, which sets block
    // scales to 1 and rebuilds the boxes from the copied entities.
    neu.m_Grenzen = b.m_Grenzen;
    neu.m_nFarbe = b.m_nFarbe;
    neu.m_strLayer = b.m_strLayer;
    return neu;
}

// The copy loops of both merges: each source block once under its suffixed name (an INSERT in it
// finds only the suffixed blocks made so far, this one too), then every layer's elements into
// the layer `zielLayer` gives; `kopiere(e, blockkopie?, kopie)` maps and copies one element.
template <class ZielLayer, class Kopiere>
void KopiereBloeckeUndLayer(CDxfZeichnung& ziel, const CDxfZeichnung& quelle, const std::string& strSuffix,
                            ZielLayer zielLayer, Kopiere kopiere)
{
    // The target must be a different drawing from the source: the loops append to the target's
    // lists while walking the source's, and appending to a list being walked would invalidate the
    // iteration.
    for (const CDxfBlock& b : quelle.m_aBloecke) {
        const std::string strName = b.m_strName + strSuffix;
        // Of several source blocks with one name the first is copied and the later ones are
        // skipped, which matches FindeBlock returning the first.
        if (ziel.FindeBlock(strName))
            continue;
        ziel.m_aBloecke.push_back(BlockKopf(b, strName));
        // The block is entered before its entities are copied so that the lookup by name already
        // finds it. The index stays valid even if the list moves.
        const std::size_t nIndex = ziel.m_aBloecke.size() - 1;
        for (const CDxfElement& e : b.m_aElemente) {
            CDxfElement kopie;
            if (kopiere(e, true, kopie))
                ziel.m_aBloecke[nIndex].m_aElemente.push_back(std::move(kopie));
        }
    }
    for (const CDxfLayer& l : quelle.m_aLayer) {
        ziel.m_bGeladen = 1;
        // Asked for anew per source layer, because making a layer may move the list and leave an
        // earlier reference dangling. A source layer without entities still gets its target layer.
        CDxfLayer& zl = zielLayer(l);
        for (const CDxfElement& e : l.m_aElemente) {
            CDxfElement kopie;
            if (kopiere(e, false, kopie))
                zl.m_aElemente.push_back(std::move(kopie));
        }
    }
}

} // namespace

// The reference holds until the next layer is added. A given layer takes precedence over the
// lookup by name, so several source layers can run together into it.
CDxfLayer& CDxfZeichnung::ZielLayer(CDxfLayer* pZielLayer, const CDxfLayer& l)
{
    if (pZielLayer)
        return *pZielLayer;
    if (CDxfLayer* p = FindeLayer(l.m_strName))
        return *p;
    CDxfLayer neu;
    neu.m_bSichtbar = l.m_bSichtbar;
    neu.m_nFlags = l.m_nFlags;
    neu.m_Grenzen = l.m_Grenzen;
    neu.m_nFarbe = l.m_nFarbe;
    neu.m_strName = l.m_strName;
    m_aLayer.push_back(std::move(neu));
    return m_aLayer.back();
}

int CDxfZeichnung::FuegeZeichnungEin(CDxfLayer* pZielLayer, const CDxfZeichenParameter& par,
                                     CDxfZeichnung& quelle, const CDxfPunkt* pVersatz)
{
    // Counting up before building the suffix gives this call its own block names: from 0, the
    // first merge turns block "A" into "A_1". LoescheInhalt leaves the counter alone, so numbers
    // go on rising after a clear.
    ++m_nKopienzaehler;
    const std::string strSuffix = Suffix(m_nKopienzaehler);
    // Must run before the values below are read, as it rewrites the source's view transformation.
    // The source is therefore changed by the merge, though its entities are not.
    quelle.BerechneAbbildung(nullptr, par, pVersatz);

    const bool bGetauscht = quelle.m_bAchsenGetauscht != 0;
    const double sx = quelle.m_dVorzeichenX;
    const double sy = quelle.m_dVorzeichenY;
    // Blocks are swapped and flipped but not shifted. The displacement reaches them through their
    // insertion point, which goes through the layer mapping; applied here as well, it would count
    // twice.
    const Abbildung blockAbbildung = [&](double& x, double& y) {
        const double u = bGetauscht ? y : x;
        const double v = bGetauscht ? x : y;
        x = u * sx;
        y = v * sy;
    };
    const double minX = quelle.m_Grenzen.m_dMinX;
    const double minY = quelle.m_Grenzen.m_dMinY;
    const double vx = quelle.m_dVerschiebungX;
    const double vy = quelle.m_dVerschiebungY;
    // With minimum (10,20), swapped axes, signs -1 and 1 and displacement (100,0), the point
    // (15,40) becomes (5,20) relative to the minimum, then (20,5) after the swap, and ends at
    // (80,5). Both inputs are read before x and y are written, because these are references to the
    // entity's own values.
    const Abbildung layerAbbildung = [&](double& x, double& y) {
        const double mx = x - minX;
        const double my = y - minY;
        const double u = bGetauscht ? my : mx;
        const double v = bGetauscht ? mx : my;
        x = u * sx + vx;
        y = v * sy + vy;
    };

    KopiereBloeckeUndLayer(
        *this, quelle, strSuffix, [&](const CDxfLayer& l) -> CDxfLayer& { return ZielLayer(pZielLayer, l); },
        [&](const CDxfElement& e, bool bBlock, CDxfElement& kopie) {
            return KopiereElement(e, quelle, *this, strSuffix, bBlock ? blockAbbildung : layerAbbildung, kopie);
        });
    // Runs after the copying, so that box and fit scale take in the new entities.
    BerechneAusdehnung();
    return 0;
}

int CDxfZeichnung::FuegeZeichnungGedrehtEin(CDxfLayer* pZielLayer, const CDxfZeichenParameter& par,
                                            CDxfZeichnung& quelle, const CDxfPunkt* pVersatz, const CVektor& mitte,
                                            double dX, double dY, double dZ)
{
    ++m_nKopienzaehler;
    const std::string strSuffix = Suffix(m_nKopienzaehler);
    // The layer mapping below needs the displacement from this call; axis swap and signs do not
    // enter the turned points.
    quelle.BerechneAbbildung(nullptr, par, pVersatz);

    // Turns in space do not commute, so changing the order of the three calls would change the
    // result for the same angles.
    auto drehe = [dX, dY, dZ](CVektor& v) {
        v.DreheUmZ(dZ);
        v.DreheUmY(dY);
        v.DreheUmX(dX);
    };
    // Block points turn about the block's own origin, without mitte: the centre is taken off at
    // the insertion point, which a layer's INSERT passes through the layer mapping.
    const Abbildung3 blockAbbildung = [&](double& x, double& y, double& z) {
        CVektor v(x, y, z);
        drehe(v);
        x = v.x;
        y = v.y;
        z = v.z;
    };
    // The centre is not added back: the copy stands at the source's displacement.
    const double vx = quelle.m_dVerschiebungX;
    const double vy = quelle.m_dVerschiebungY;
    // With mitte (50,0,0) and no turn, a point at x 60 lands at 10 plus the displacement. There is
    // no displacement in z, so depth stays relative to the centre.
    const Abbildung3 layerAbbildung = [&](double& x, double& y, double& z) {
        CVektor v(x - mitte.x, y - mitte.y, z - mitte.z);
        drehe(v);
        x = v.x + vx;
        y = v.y + vy;
        z = v.z;
    };

    KopiereBloeckeUndLayer(
        *this, quelle, strSuffix, [&](const CDxfLayer& l) -> CDxfLayer& { return ZielLayer(pZielLayer, l); },
        [&](const CDxfElement& e, bool bBlock, CDxfElement& kopie) {
            return KopiereGedreht(e, quelle, *this, strSuffix, bBlock ? blockAbbildung : layerAbbildung, kopie);
        });
    BerechneAusdehnung();
    return 0;
}

int CDxfZeichnung::UebernehmeLayer(CDxfLayer* pZielLayer, const CDxfZeichenParameter& par, CDxfZeichnung& quelle,
                                   const CDxfPunkt* pVersatz, double dLaenge, double dPosition)
{
    // Runs ahead of the test for layers, so the source's view transformation is renewed even when
    // nothing is taken over.
    quelle.BerechneAbbildung(nullptr, par, pVersatz);
    if (quelle.m_aLayer.empty())
        return 0;
    // One target layer for all source layers, found or made for the first of them. Its index,
    // not its address: making it may move the layer list.
    std::size_t nZiel = 0;
    if (!pZielLayer) {
        ZielLayer(nullptr, quelle.m_aLayer.front());
        // The search always ends on a hit, because the call above has just found or made a layer
        // of this name.
        for (nZiel = 0; nZiel < m_aLayer.size(); ++nZiel)
            if (m_aLayer[nZiel].m_strName == quelle.m_aLayer.front().m_strName)
                break;
    }
    CDxfLayer& ziel = pZielLayer ? *pZielLayer : m_aLayer[nZiel];
    const CDxfPunkt kein(0.0, 0.0, 0.0);
    for (const CDxfLayer& l : quelle.m_aLayer) {
        m_bGeladen = 1;
        for (const CDxfElement& e : l.m_aElemente) {
            switch (e.m_nArt) {
            case CDxfElement::LINIE:
                e.m_pLinie->UebernehmeInLayer(ziel, quelle, kein, dLaenge, dPosition);
                break;
            case CDxfElement::BOGEN:
                e.m_pBogen->UebernehmeInLayer(ziel, quelle, kein, dLaenge, dPosition);
                break;
            case CDxfElement::EINFUEGUNG:
                e.m_pEinfuegung->UebernehmeInLayer(ziel, quelle, kein, dLaenge, dPosition);
                break;
            case CDxfElement::POLYLINIE:
                e.m_pPolylinie->UebernehmeInLayer(ziel, quelle, kein, dLaenge, dPosition);
                break;
            case CDxfElement::LWPOLYLINIE:
                e.m_pLwPolylinie->UebernehmeInLayer(ziel, quelle, kein, dLaenge, dPosition);
                break;
            case CDxfElement::KREIS:
                e.m_pKreis->UebernehmeInLayer(ziel, quelle, kein, dLaenge, dPosition);
                break;
            default:
                break;
            }
        }
    }
    // The cross line closing the edges at the section's own end.
    double dMin = 10000.0, dMax = -10000.0;
    for (const CDxfElement& e : ziel.m_aElemente)
        if (e.m_nArt == CDxfElement::LINIE && e.m_pLinie) {
            dMin = std::min(dMin, e.m_pLinie->m_dStartY);
            dMax = std::max(dMax, e.m_pLinie->m_dStartY);
        }
    // Positions within 0.1 of zero count as the section's own end. Edges starting at y 0, 40 and
    // 120 give one cross line from 0 to 120; a section at position 250 gets none.
    if (std::fabs(dPosition) < 0.1 && dMin < 10000.0 && dMax > -10000.0) {
        CDxfLinie l;
        l.m_dStartY = dMin;
        l.m_dEndeY = dMax;
        l.m_dExtra = 1.0;
        l.m_strLayer = ziel.m_strName;
        l.m_nFarbe = ziel.m_nFarbe;
        ziel.m_aElemente.emplace_back(std::move(l));
    }
    // Unlike the two merges, this ends without BerechneAusdehnung, so the drawing's box and fit
    // scale do not yet include the new edges.
    return 0;
}

void CDxfZeichnung::ErzeugeWerkzeugKreis(double x, double y, double r, double h, double t,
                                         std::vector<CDxfElement>& aElemente)
{
    // The value of pi the stored tool drawings were made with; n depends on it at the edges.
    constexpr double kPi = 3.141592;
    // The chord whose middle lies t inside the circle. Radius 10 and t 1 give s 8.718 and phi
    // 0.902, so 2 pi / phi is 6.97 and is rounded up to 7 sides.
    const double s = 2.0 * std::sqrt(2.0 * r * t - t * t);
    double phi = 2.0 * std::asin(s / (2.0 * r));
    const double dSegmente = std::ceil(2.0 * kPi / phi);
    // A radius at or below the tolerance (or a hostile value) gives no sensible polygon.
    if (!std::isfinite(dSegmente) || dSegmente < 1.0 || dSegmente > 100000.0)
        return;
    const int n = static_cast<int>(dSegmente);
    // The angle is computed again from the whole number of sides so that the polygon closes.
    // Rounding up made it smaller or left it equal, which keeps the deviation within t.
    phi = 2.0 * kPi / n;
    const double c = 2.0 * r * std::sin(phi / 2.0);

    // Three lines per side: one in the upper polygon, one in the lower, one joining them.
    aElemente.reserve(aElemente.size() + 3 * static_cast<std::size_t>(n));
    auto linie = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
        CDxfLinie l;
        l.m_dStartX = x1;
        l.m_dStartY = y1;
        l.m_dStartZ = z1;
        l.m_dEndeX = x2;
        l.m_dEndeY = y2;
        l.m_dEndeZ = z2;
        l.m_dExtra = 1.0;
        l.m_nFarbe = 5;
        l.m_strLayer = "WERKZEUG";
        aElemente.emplace_back(std::move(l));
    };
    for (const double dHoehe : {y + h, y}) {
        double px = x - r, pz = 0.0;
        for (int i = 0; i < n; ++i) {
            // The circle's tangent at the start (x - r, 0) runs along z, and a chord leaves the
            // tangent by half its angle; each further chord turns by phi. With four sides and
            // radius 10 the corners run from (x - 10, 0) to (x, 10), (x + 10, 0), (x, -10) and
            // back.
            const double a = i * phi + phi / 2.0;
            const double qx = px + c * std::sin(a);
            const double qz = pz + c * std::cos(a);
            linie(px, dHoehe, pz, qx, dHoehe, qz);
            px = qx;
            pz = qz;
        }
    }
    // Walks the same corners again with the same steps, so the uprights meet the polygons. It
    // moves before drawing, which puts the last upright on the starting corner.
    double px = x - r, pz = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = i * phi + phi / 2.0;
        px += c * std::sin(a);
        pz += c * std::cos(a);
        linie(px, y, pz, px, y + h, pz);
    }
}
