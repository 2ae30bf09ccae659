/*
 * Holds a drawing's layers and blocks, leaves file reading to CDxfLeser and derives the boxes from
 * which the fit scale follows. BerechneAusdehnung runs bottom-up: entity geometry, block boxes,
 * layer boxes, the union of the visible layers, and last BerechneMassstab. That order is needed
 * because an INSERT on a layer reads the box of its block. After a change of contents it has to
 * run again before BildeAufAnsichtAb, which subtracts the minimum of m_Grenzen as it stands.
 */
#include "kern/grafik/DxfZeichnung.h"

#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLeser.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfVertex.h"

#include <cmath>

CDxfZeichnung::CDxfZeichnung(double dLogischerBereich)
    : m_aFarbtabelle(16, 0u), m_dLogischerBereich(dLogischerBereich)
{
    SetzeFarbtabelle();
}

// Delegating first sets the logical range and fills the colour table, neither of which the
// assignment touches.
CDxfZeichnung::CDxfZeichnung(const CDxfZeichnung& z) : CDxfZeichnung(z.m_dLogischerBereich)
{
    *this = z;
}

CDxfZeichnung::~CDxfZeichnung() = default;

// Besides the colour table, the target keeps its logical range and its GL sink. A copied scale
// therefore still belongs to the source's range until BerechneMassstab runs again.
CDxfZeichnung& CDxfZeichnung::operator=(const CDxfZeichnung& z)
{
    if (this == &z)
        return *this;
    m_aLayer = z.m_aLayer;
    m_aBloecke = z.m_aBloecke;
    m_aPunkte = z.m_aPunkte;
    m_bGeladen = z.m_bGeladen;
    m_dMassstab = z.m_dMassstab;
    m_dBreite = z.m_dBreite;
    m_dHoehe = z.m_dHoehe;
    m_dTiefe = z.m_dTiefe;
    m_Grenzen = z.m_Grenzen;
    m_bEinStift = z.m_bEinStift;
    m_bGespiegelt = z.m_bGespiegelt;
    m_bAchsenGetauscht = z.m_bAchsenGetauscht;
    m_dDrehwinkel = z.m_dDrehwinkel;
    m_dVorzeichenX = z.m_dVorzeichenX;
    m_dVorzeichenY = z.m_dVorzeichenY;
    m_dVerschiebungX = z.m_dVerschiebungX;
    m_dVerschiebungY = z.m_dVerschiebungY;
    m_ptUrsprung = z.m_ptUrsprung;
    m_ptFuellpunkt = z.m_ptFuellpunkt;
    m_ptZielecke = z.m_ptZielecke;
    m_bEinpassen = z.m_bEinpassen;
    m_nKopienzaehler = z.m_nKopienzaehler;
    return *this;
}

// Bounds and fit scale keep their old values too, and BerechneAusdehnung does not renew them while
// there is no layer.
void CDxfZeichnung::LoescheInhalt()
{
    m_aLayer.clear();
    m_aBloecke.clear();
    m_bGeladen = 0;
}

// The pointer leads into m_aLayer, so adding a layer or clearing the list can make it invalid.
CDxfLayer* CDxfZeichnung::FindeLayer(const std::string& strName)
{
    for (CDxfLayer& l : m_aLayer) {
        if (l.m_strName == strName)
            return &l;
    }
    return nullptr;
}

const CDxfBlock* CDxfZeichnung::FindeBlock(const std::string& strName) const
{
    for (const CDxfBlock& b : m_aBloecke) {
        if (b.m_strName == strName)
            return &b;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reading

short CDxfZeichnung::LeseDatei(const std::filesystem::path& pfad)
{
    return CDxfLeser(*this).LeseDatei(pfad);
}

void CDxfZeichnung::BerechneMassstab()
{
    m_dBreite = std::fabs(m_Grenzen.m_dMaxX - m_Grenzen.m_dMinX);
    m_dHoehe = std::fabs(m_Grenzen.m_dMaxY - m_Grenzen.m_dMinY);
    m_dTiefe = std::fabs(m_Grenzen.m_dMaxZ - m_Grenzen.m_dMinZ);
    // A zero extent gives no quotient; the other one is taken. A drawing without any extent
    // (a single point) or with extents beyond the range of doubles is given scale 1 rather than
    // an infinite or undefined one that the views would turn into coordinates.
    const double h = std::fabs(m_dLogischerBereich / m_dHoehe);
    const double b = std::fabs(m_dLogischerBereich / m_dBreite);
    // The smaller quotient wins so that both extents fit: range 3000000 with height 1000 and width
    // 2000 gives 3000 and 1500, and the scale becomes 1500.
    double m = h;
    if (!std::isfinite(m) || (std::isfinite(b) && b < m))
        m = b;
    if (!std::isfinite(m) || !(m > 0.0))
        m = 1.0;
    m_dMassstab = m;
}

// ---------------------------------------------------------------------------------------------
// Bounds

void CDxfZeichnung::ErweitereUmEinfuegung(CDxfGrenzen& g, const CDxfEinfuegung& e,
                                         const CDxfBlock& b) const
{
    // DXF places the block's base point on the insertion point and scales the block about it.
    // An empty block has no box to place.
    if (b.m_Grenzen.IstLeer())
        return;
    // Insertion x 100, scale 2, base 10 and a block box from 10 to 30 give 100 and 140. A negative
    // scale puts x1 above x2, which is why both are handed over as plain points.
    const double x1 = e.m_dX + e.m_dSkalierungX * (b.m_Grenzen.m_dMinX - b.m_dBasisX);
    const double x2 = e.m_dX + e.m_dSkalierungX * (b.m_Grenzen.m_dMaxX - b.m_dBasisX);
    const double y1 = e.m_dY + e.m_dSkalierungY * (b.m_Grenzen.m_dMinY - b.m_dBasisY);
    const double y2 = e.m_dY + e.m_dSkalierungY * (b.m_Grenzen.m_dMaxY - b.m_dBasisY);
    g.Erweitere(x1, y1);
    g.Erweitere(x2, y2);
}

void CDxfZeichnung::ErweitereUmElement(CDxfGrenzen& g, const CDxfElement& e, bool bNurErsterBlock,
                                       const CDxfBlock* pEigenerBlock) const
{
    switch (e.m_nArt) {
    case CDxfElement::LINIE:
        if (e.m_pLinie) {
            g.Erweitere(e.m_pLinie->m_dStartX, e.m_pLinie->m_dStartY);
            g.Erweitere(e.m_pLinie->m_dEndeX, e.m_pLinie->m_dEndeY);
        }
        break;
    case CDxfElement::BOGEN:
        if (e.m_pBogen)
            g.ErweitereXY(e.m_pBogen->m_Grenzen);
        break;
    case CDxfElement::KREIS:
        if (e.m_pKreis) {
            const CDxfKreis& k = *e.m_pKreis;
            g.Erweitere(k.m_dMitteX - k.m_dRadius, k.m_dMitteY - k.m_dRadius);
            g.Erweitere(k.m_dMitteX + k.m_dRadius, k.m_dMitteY + k.m_dRadius);
        }
        break;
    case CDxfElement::POLYLINIE:
        if (e.m_pPolylinie)
            g.ErweitereXY(e.m_pPolylinie->m_Grenzen);
        break;
    case CDxfElement::LWPOLYLINIE:
        if (e.m_pLwPolylinie)
            g.ErweitereXY(e.m_pLwPolylinie->m_Grenzen);
        break;
    case CDxfElement::EINFUEGUNG:
        if (e.m_pEinfuegung) {
            // Several blocks may share a name. A layer's INSERT is widened by each of them, one
            // inside a block by the first alone; the break holds even if that first one is the
            // block itself.
            for (const CDxfBlock& b : m_aBloecke) {
                if (b.m_strName != e.m_pEinfuegung->m_strBlock)
                    continue;
                // A block that inserts itself would only widen its box by its own partial box.
                if (&b != pEigenerBlock)
                    ErweitereUmEinfuegung(g, *e.m_pEinfuegung, b);
                if (bNurErsterBlock)
                    break;
            }
        }
        break;
    default:
        break; // kinds 0, 6, 7, 11 and codes without a kind add nothing
    }
}

void CDxfZeichnung::BerechneAusdehnung()
{
    // Blocks are handled in list order. An INSERT inside a block reads the box its target has at
    // that moment, so a nested block must stand earlier in the list for its new box to count.
    for (CDxfBlock& b : m_aBloecke) {
        b.m_dSkalierungX = b.m_dSkalierungY = b.m_dSkalierungZ = 1.0;
        b.m_Grenzen.Zuruecksetzen();
        for (CDxfElement& e : b.m_aElemente) {
            if (e.m_nArt == CDxfElement::BOGEN && e.m_pBogen)
                e.m_pBogen->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::POLYLINIE && e.m_pPolylinie)
                e.m_pPolylinie->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::LWPOLYLINIE && e.m_pLwPolylinie)
                e.m_pLwPolylinie->BerechneGeometrie();
            // The geometry call has to come first, because for arcs and polylines this reads the
            // box just computed there.
            ErweitereUmElement(b.m_Grenzen, e, true, &b);
        }
    }
    for (CDxfLayer& l : m_aLayer) {
        l.m_Grenzen.Zuruecksetzen();
        for (CDxfElement& e : l.m_aElemente) {
            if (e.m_nArt == CDxfElement::BOGEN && e.m_pBogen)
                e.m_pBogen->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::POLYLINIE && e.m_pPolylinie)
                e.m_pPolylinie->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::LWPOLYLINIE && e.m_pLwPolylinie)
                e.m_pLwPolylinie->BerechneGeometrie();
            ErweitereUmElement(l.m_Grenzen, e, false, nullptr);
        }
    }
    // Without layers the drawing's box, extents and scale stay as they were.
    if (m_aLayer.empty())
        return;
    bool bErster = true;
    for (const CDxfLayer& l : m_aLayer) {
        if (!l.m_bSichtbar)
            continue;
        // The first visible layer replaces the old box instead of joining it, so the drawing can
        // also shrink. If no layer is visible, the old box remains and the scale is computed from
        // it again.
        if (bErster)
            m_Grenzen = l.m_Grenzen;
        else
            m_Grenzen.Vereinige(l.m_Grenzen);
        bErster = false;
    }
    BerechneMassstab();
}

// ---------------------------------------------------------------------------------------------
// Point test

void CDxfZeichnung::BildeAufAnsichtAb(double dX, double dY, const CDxfPunkt& versatz, double& dU,
                                      double& dV) const
{
    const double x = dX + versatz.x - m_Grenzen.m_dMinX;
    const double y = dY + versatz.y - m_Grenzen.m_dMinY;
    // The swap comes before signs and displacement, since those belong to the view axes. Without a
    // swap, x 15, minimum 10, sign -1 and displacement 100 give 95. Unlike BildeAb, this applies
    // neither the fit scale nor the origin.
    const double u = m_bAchsenGetauscht ? y : x;
    const double v = m_bAchsenGetauscht ? x : y;
    // Whole numbers, kept as doubles so that no extent can overflow an int.
    dU = std::trunc(u * m_dVorzeichenX + m_dVerschiebungX);
    dV = std::trunc(v * m_dVorzeichenY + m_dVerschiebungY);
}

// The search ends at the first entity that reports the point as occupied; a drawing without
// entities is free. Hidden layers are tested as well. The point must not be null, as it is
// dereferenced for the entity tests.
int CDxfZeichnung::PruefePunktFrei(const CDxfPunkt* pPunkt) const
{
    const CDxfPunkt null;
    for (const CDxfLayer& l : m_aLayer) {
        for (const CDxfElement& e : l.m_aElemente) {
            int frei = 1;
            if (e.m_nArt == CDxfElement::LINIE && e.m_pLinie)
                frei = e.m_pLinie->PruefePunktFrei(*pPunkt, *this, null);
            else if (e.m_nArt == CDxfElement::EINFUEGUNG && e.m_pEinfuegung)
                frei = e.m_pEinfuegung->PruefePunktFrei(*pPunkt, *this, null);
            // ARC, CIRCLE, POLYLINE and LWPOLYLINE never occupy a point.
            if (!frei)
                return 0;
        }
    }
    return 1;
}
