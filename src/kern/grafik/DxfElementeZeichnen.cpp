// Drawing of each entity kind: mapping of its model points, pens of its own colour, and by the
// mode of the pass the device context, the point list or the GL sink.

#include "kern/grafik/DxfBlock.h"
#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfZeichnung.h"

#include "plattform/Geraetekontext.h"

#include <algorithm>
#include <cmath>
#include <optional>

using plattform::CGeraetekontext;
using plattform::CPoint;
using plattform::CRect;
using plattform::CStift;

namespace {

constexpr double GRAD_ZU_RAD = 0.017453292519943295;
const CDxfPunkt kEins(1.0, 1.0, 1.0);

// Selects the pen of the colour index when it lies in [nVon, 15]; the caller's pen comes back
// when the object ends.
class CEigenerStift {
public:
    CEigenerStift(CGeraetekontext* pDC, const CDxfZeichnung& z, int nFarbe, int nVon, int bEinStift)
    {
        if (!pDC || bEinStift || nFarbe < nVon || nFarbe > 15)
            return;
        m_pDC = pDC;
        m_alt = pDC->SelectObject(
            CStift{plattform::PS_SOLID, 0, z.m_aFarbtabelle[static_cast<std::size_t>(nFarbe)]});
    }
    ~CEigenerStift()
    {
        if (m_pDC)
            m_pDC->SelectObject(*m_alt);
    }
    CEigenerStift(const CEigenerStift&) = delete;
    CEigenerStift& operator=(const CEigenerStift&) = delete;

    bool Gewaehlt() const { return m_pDC != nullptr; }
    const CStift& Vorher() const { return *m_alt; }

private:
    CGeraetekontext* m_pDC = nullptr;
    std::optional<CStift> m_alt;
};

// The rectangle of a circle about (mx, my) with radius r, mapped and normalised.
CRect Quadrat(const CDxfZeichnung& z, double mx, double my, double r, const CDxfPunkt& versatz,
              int bRelativ)
{
    const CPoint a = z.BildeAb(mx - r, my - r, versatz, kEins, bRelativ);
    const CPoint b = z.BildeAb(mx + r, my + r, versatz, kEins, bRelativ);
    CRect rect{a.x, a.y, b.x, b.y};
    rect.NormalizeRect();
    return rect;
}

void Sammle(CDxfZeichnung& z, CPoint p)
{
    z.m_aPunkte.emplace_back(p.x, p.y, 0.0);
}

} // namespace

void CDxfLinie::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                        const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus) const
{
    const CEigenerStift stift(pDC, z, m_nFarbe, 0, bEinStift);
    const CPoint p1 = z.BildeAb(m_dStartX, m_dStartY, versatz, skalierung, bRelativ);
    const CPoint p2 = z.BildeAb(m_dEndeX, m_dEndeY, versatz, skalierung, bRelativ);
    z.ZeichneStrecke(pDC, p1, p2, nModus, true, versatz, bRelativ);
}

void CDxfLwPolylinie::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                              const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus) const
{
    const CEigenerStift stift(pDC, z, m_nFarbe, 0, bEinStift);
    if (m_aPunkte.empty())
        return;
    // Each point is mapped once: the end of one segment starts the next.
    CPoint p1 = z.BildeAb(m_aPunkte[0].x, m_aPunkte[0].y, versatz, skalierung, bRelativ);
    for (std::size_t i = 1; i < m_aPunkte.size(); ++i) {
        const CPoint p2 = z.BildeAb(m_aPunkte[i].x, m_aPunkte[i].y, versatz, skalierung, bRelativ);
        z.ZeichneStrecke(pDC, p1, p2, nModus, false, versatz, bRelativ);
        p1 = p2;
    }
}

void CDxfPolylinie::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                            const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus) const
{
    const CEigenerStift stift(pDC, z, m_nFarbe, 0, bEinStift);
    // A negative x scale mirrors the arcs as a mirrored view does.
    const bool bSpiegelung = skalierung.x >= 0.0 ? z.m_bGespiegelt != 0 : z.m_bGespiegelt == 0;
    if (m_aVertices.empty())
        return;
    // Each vertex is mapped once: the end of one segment starts the next.
    CPoint p2 = z.BildeAb(m_aVertices[0].m_dX, m_aVertices[0].m_dY, versatz, skalierung, bRelativ);
    for (std::size_t i = 1; i < m_aVertices.size(); ++i) {
        const CDxfVertex& a = m_aVertices[i - 1];
        const CDxfVertex& b = m_aVertices[i];
        const CEigenerStift vertexStift(pDC, z, b.m_nFarbe, 1, bEinStift);
        const CPoint p1 = p2;
        p2 = z.BildeAb(b.m_dX, b.m_dY, versatz, skalierung, bRelativ);
        if (a.m_dBulge == 0.0) {
            z.ZeichneStrecke(pDC, p1, p2, nModus, true, versatz, bRelativ);
            continue;
        }
        if (nModus != DXF_MODUS_ZEICHNEN && nModus != DXF_MODUS_ENDPUNKTE)
            continue;
        double mx = 0.0, my = 0.0, r = 0.0;
        // A segment of no length has no arc (its centre would be NaN): nothing is drawn.
        if (!BulgeZuBogen(a.m_dX, a.m_dY, b.m_dX, b.m_dY, a.m_dBulge, mx, my, r))
            continue;
        if (nModus == DXF_MODUS_ENDPUNKTE) {
            Sammle(z, p1);
            Sammle(z, p2);
            continue;
        }
        if (!pDC)
            continue;
        const CRect rect = Quadrat(z, mx * skalierung.x, my * skalierung.y, r, versatz, bRelativ);
        const bool bGegenUhrzeiger = (a.m_dBulge >= 0.0) != bSpiegelung;
        if (bGegenUhrzeiger)
            pDC->Arc(rect, p1, p2);
        else
            pDC->Arc(rect, p2, p1);
    }
}

void CDxfBogen::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz, int bEinStift,
                        int bRelativ, int nModus) const
{
    if (nModus != DXF_MODUS_ZEICHNEN && nModus != DXF_MODUS_ENDPUNKTE)
        return;
    const CEigenerStift stift(pDC, z, m_nFarbe, 0, bEinStift);
    double a1 = m_dStartwinkel;
    double a2 = m_dEndwinkel;
    // A mirrored view turns the arc's sense; from the other end it is counter-clockwise again.
    if (z.m_bGespiegelt)
        std::swap(a1, a2);
    const CPoint start = z.BildeAb(m_dMitteX + m_dRadius * std::cos(a1 * GRAD_ZU_RAD),
                                   m_dMitteY + m_dRadius * std::sin(a1 * GRAD_ZU_RAD), versatz, kEins, bRelativ);
    const CPoint ende = z.BildeAb(m_dMitteX + m_dRadius * std::cos(a2 * GRAD_ZU_RAD),
                                  m_dMitteY + m_dRadius * std::sin(a2 * GRAD_ZU_RAD), versatz, kEins, bRelativ);
    if (nModus == DXF_MODUS_ENDPUNKTE) {
        Sammle(z, start);
        Sammle(z, ende);
        return;
    }
    if (pDC)
        pDC->Arc(Quadrat(z, m_dMitteX, m_dMitteY, m_dRadius, versatz, bRelativ), start, ende);
}

void CDxfKreis::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz, int bEinStift,
                        int bRelativ, int nModus) const
{
    if (nModus != DXF_MODUS_ZEICHNEN && nModus != DXF_MODUS_ENDPUNKTE)
        return;
    const CEigenerStift stift(pDC, z, m_nFarbe, 1, bEinStift);
    const CPoint q = z.BildeAb(m_dMitteX + m_dRadius, m_dMitteY + m_dRadius, versatz, kEins, bRelativ);
    if (nModus == DXF_MODUS_ENDPUNKTE) {
        Sammle(z, q);
        Sammle(z, q);
        return;
    }
    if (pDC)
        pDC->Arc(Quadrat(z, m_dMitteX, m_dMitteY, m_dRadius, versatz, bRelativ), q, q);
}

void CDxfEinfuegung::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                             int bEinStift, int bRelativ, int nModus) const
{
    Zeichne(pDC, z, versatz, kEins, bEinStift, bRelativ, nModus, nullptr);
}

void CDxfEinfuegung::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                             const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus,
                             CDxfBlockKette* pKette) const
{
    const CEigenerStift stift(pDC, z, m_nFarbe, 0, bEinStift);
    CDxfBlockKette eigene;
    CDxfBlockKette& kette = pKette ? *pKette : eigene;
    // The block's point p lands at ((p - base) * k + insertion) * outer scale + outer offset.
    const CDxfPunkt k(m_dSkalierungX * skalierung.x, m_dSkalierungY * skalierung.y,
                      m_dSkalierungZ * skalierung.z);
    for (const CDxfBlock& b : z.m_aBloecke) {
        if (b.m_strName != m_strBlock)
            continue;
        // A block that inserts itself, directly or through others, is not entered again, and
        // the walk through one insertion enters a bounded number of blocks.
        if (std::find(kette.m_aBloecke.begin(), kette.m_aBloecke.end(), &b) != kette.m_aBloecke.end() ||
            ++kette.m_nEintritte > CDxfBlockKette::kMaxBlockEintritte)
            continue;
        const CDxfPunkt v((m_dX - b.m_dBasisX * m_dSkalierungX) * skalierung.x + versatz.x,
                          (m_dY - b.m_dBasisY * m_dSkalierungY) * skalierung.y + versatz.y,
                          (m_dZ - b.m_dBasisZ * m_dSkalierungZ) * skalierung.z + versatz.z);
        kette.m_aBloecke.push_back(&b);
        b.Zeichne(pDC, z, v, k, bEinStift, bRelativ, nModus, &kette);
        kette.m_aBloecke.pop_back();
    }
}

void CDxfBlock::Zeichne(CGeraetekontext* pDC, CDxfZeichnung& z, const CDxfPunkt& versatz,
                        const CDxfPunkt& skalierung, int bEinStift, int bRelativ, int nModus,
                        CDxfBlockKette* pKette) const
{
    const CEigenerStift stift(pDC, z, m_nFarbe, 0, bEinStift);
    // Arcs and circles keep their size and their centre's distance from the insertion point.
    const CDxfPunkt bogenVersatz(versatz.x + m_dBasisX * skalierung.x - m_dBasisX,
                                 versatz.y + m_dBasisY * skalierung.y - m_dBasisY,
                                 versatz.z + m_dBasisZ * skalierung.z - m_dBasisZ);
    for (const CDxfElement& e : m_aElemente) {
        switch (e.m_nArt) {
        case CDxfElement::LINIE:
            if (e.m_pLinie)
                e.m_pLinie->Zeichne(pDC, z, versatz, skalierung, bEinStift, bRelativ, nModus);
            break;
        case CDxfElement::POLYLINIE:
            if (e.m_pPolylinie)
                e.m_pPolylinie->Zeichne(pDC, z, versatz, skalierung, bEinStift, bRelativ, nModus);
            break;
        case CDxfElement::LWPOLYLINIE:
            if (e.m_pLwPolylinie)
                e.m_pLwPolylinie->Zeichne(pDC, z, versatz, skalierung, bEinStift, bRelativ, nModus);
            break;
        case CDxfElement::BOGEN:
            if (e.m_pBogen)
                e.m_pBogen->Zeichne(pDC, z, bogenVersatz, bEinStift, bRelativ, nModus);
            break;
        case CDxfElement::KREIS:
            if (e.m_pKreis)
                e.m_pKreis->Zeichne(pDC, z, bogenVersatz, bEinStift, bRelativ, nModus);
            break;
        case CDxfElement::EINFUEGUNG:
            if (e.m_pEinfuegung)
                e.m_pEinfuegung->Zeichne(pDC, z, versatz, skalierung, bEinStift, bRelativ, nModus, pKette);
            break;
        default:
            continue; // other kinds are not drawn
        }
        // The block's own colour holds for its first entity only: after each one the pen of
        // the caller is current again.
        if (stift.Gewaehlt())
            pDC->SelectObject(stift.Vorher());
    }
}
