/*
 * Turns the clamp positioning model into a picture and mouse points back into millimetres. A size
 * call fixes the units per pixel and per mm; the outline and the marker rectangles follow from
 * these two scales, so sizing has to come before drawing, hit testing or dragging. Drawing stacks
 * the front, top and back sections of a place between the clamps' foot and head and leaves each
 * machining it draws a hit rectangle. Press, move and release go through the same mapping in
 * reverse, and the model's m_nGezogen is the one record of a running drag.
 */
#include "kern/bildschirme/SpannbockPosAnsicht.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;
using plattform::CStift;
using plattform::CPinsel;
using plattform::RGB;

namespace {

constexpr plattform::COLORREF GRAU = RGB(127, 127, 127);
constexpr plattform::COLORREF WEISS = RGB(255, 255, 255);
constexpr plattform::COLORREF GELB = RGB(250, 250, 75);
constexpr plattform::COLORREF ROT_ELEMENT = RGB(250, 0, 0);

// Width 0 gives a GDI pen of one device pixel at any scale; in a window 1000 pixels wide that
// pixel covers 3000 logical units.
CStift Stift(plattform::COLORREF cr) { return CStift{plattform::PS_SOLID, 0, cr}; }

plattform::COLORREF Farbe(CSpannbockMarke::EFarbe f)
{
    switch (f) {
    case CSpannbockMarke::EFarbe::Gruen: return RGB(0, 255, 0);
    case CSpannbockMarke::EFarbe::Rot: return RGB(255, 0, 0);
    default: return RGB(0, 0, 255);
    }
}

// The first corner comes again as the fifth point, because Linienzug only joins the points it gets
// and does not close the line.
std::array<CPoint, 5> Umriss(int xl, int xr, int yu, int yo)
{
    return {CPoint{xl, yu}, CPoint{xr, yu}, CPoint{xr, yo}, CPoint{xl, yo}, CPoint{xl, yu}};
}

template <std::size_t N>
void Linienzug(plattform::CGeraetekontext& dc, const std::array<CPoint, N>& a, int dx = 0)
{
    dc.MoveTo(a[0].x + dx, a[0].y);
    for (std::size_t i = 1; i < N; ++i)
        dc.LineTo(a[i].x + dx, a[i].y);
}

} // namespace

CSpannbockPosAnsicht::CSpannbockPosAnsicht(CSpannbockPosModell& modell) : m_modell(modell) {}

CSpannbockPosAnsicht::~CSpannbockPosAnsicht() = default;

int CSpannbockPosAnsicht::U(double k) const { return plattform::ZuKoordinate(k * m_dEinheitenProPixel); }

int CSpannbockPosAnsicht::Mm(double x) const { return plattform::ZuKoordinate(x * m_dEinheitenProMm); }

int CSpannbockPosAnsicht::LogischX(double x) const { return m_nRand + Mm(x); }

void CSpannbockPosAnsicht::Groesse(int cx, int cy)
{
    // A zero width would divide by zero below; returning here also keeps the last usable scale.
    if (cx == 0 || cy == 0)
        return;
    m_cx = cx;
    m_cy = cy;
    m_dEinheitenProPixel = std::fabs(LOGISCHER_BEREICH / cx);
    m_nRand = U(RAND_PIXEL);
    m_nUnten = U(UNTEN_PIXEL);
    const double dXMax = m_modell.Umgebung().pRuest != nullptr && m_modell.Umgebung().pRuest->spannbock.pMaschinendaten
                             ? m_modell.Umgebung().pRuest->spannbock.XMax()
                             : 0.0;
    // The range between the two margins holds XMax plus 50 mm of spare room. With cx 1000 a pixel
    // is 3000 units and the margin 105000; XMax 2740 then gives 2790000 / 2790 = 1000 units per
    // mm. Without machine data only the 50 mm count, which still keeps the divisor above zero.
    m_dEinheitenProMm = std::fabs((LOGISCHER_BEREICH - 2.0 * m_nRand) / (dXMax + 50.0 - 0.0));
    UmrissNeu();
    // The rule captures this view, so it reads the scale and outline valid at the time of the
    // call. Markers that exist already are recomputed right after, since their rectangles still
    // belong to the old scale.
    m_modell.m_markeGeometrie = [this](CSpannbockMarke& m) { MarkeGeometrie(m); };
    for (auto& marken : m_modell.m_aMarken)
        for (auto& m : marken)
            MarkeGeometrie(m);
}

// The largest section height and width over the occupied places are found before Groesse runs,
// because UmrissNeu makes the clamp outline tall enough for them. With no occupied place they stay
// 0 and only the fixed pixel gaps remain.
void CSpannbockPosAnsicht::Initialisiere(int cx, int cy)
{
    m_dMaxHoehe = m_dMaxBreite = m_dMaxHoehe2 = 0.0;
    for (const CAufspannplatz& platz : m_modell.m_aAufspannplaetze) {
        if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
            continue;
        const CProfilDaten& p = platz.m_apBgDaten[0]->m_ProfilDaten;
        m_dMaxHoehe = std::max(m_dMaxHoehe, p.m_dKollMax[2] - p.m_dKollMin[2]);
        m_dMaxBreite = std::max(m_dMaxBreite, p.m_dKollMax[1] - p.m_dKollMin[1]);
        // The back strip shows the same section height again.
        m_dMaxHoehe2 = std::max(m_dMaxHoehe2, p.m_dKollMax[2] - p.m_dKollMin[2]);
    }
    Groesse(cx, cy);
}

// Builds one closed outline for a clamp at position 0: a foot and a head, each 6 pixels high and
// the full width wide, joined by a web that is narrower by the left and right offsets. The
// dimensions come from clamp 0 and serve for all markers, which differ only by their shift in x.
// Without clamps the outline stays as it was.
void CSpannbockPosAnsicht::UmrissNeu()
{
    if (m_modell.AnzahlSpannboecke() == 0)
        return;
    const CSpannbockDaten& d = m_modell.Daten(0);
    const int M = m_nRand;
    const int wX = Mm(d.m_dBreiteX), oL = Mm(d.m_dOffsetLinks), oR = Mm(d.m_dOffsetRechts);
    const int Hs = Mm(m_dMaxHoehe + m_dMaxBreite + m_dMaxHoehe2);
    // The head begins 52 pixels plus all three strip heights up; the back strip ends at 39 pixels
    // plus the same heights, so 13 pixels stay free below the head.
    const int y6 = U(6), y52 = U(52) + Hs, y58 = U(58) + Hs;
    m_aUmriss = {CPoint{M, 0},        CPoint{M, y6},       CPoint{M + oL, y6},      CPoint{M + oL, y52},
                 CPoint{M, y52},      CPoint{M, y58},      CPoint{M + wX, y58},     CPoint{M + wX, y52},
                 CPoint{M + wX - oR, y52}, CPoint{M + wX - oR, y6}, CPoint{M + wX, y6}, CPoint{M + wX, 0},
                 CPoint{M, 0}};
}

// The bounding box starts from the first outline point, so it never takes in a point outside the
// outline. As y runs upwards, top holds the smallest y, which is the lower edge on the screen.
// Druecken relies on this order.
void CSpannbockPosAnsicht::MarkeGeometrie(CSpannbockMarke& m) const
{
    const int dx = Mm(m.m_dPosition);
    m.m_nX = dx + m_nRand;
    CRect r{m_aUmriss[0].x + dx, m_aUmriss[0].y, m_aUmriss[0].x + dx, m_aUmriss[0].y};
    for (const CPoint& p : m_aUmriss) {
        r.left = std::min(r.left, p.x + dx);
        r.right = std::max(r.right, p.x + dx);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    m.m_rcUmriss = r;
}

// The negative viewport height turns y upwards. In GDI's isotropic mode the window extent has to
// be set before the viewport extent, because the latter is adjusted to the former. Drawing and
// mouse both use this mapping, so a change here moves the picture and the hit points together.
void CSpannbockPosAnsicht::Abbilden(plattform::CGeraetekontext& dc) const
{
    const int Hc = plattform::ZuKoordinate((m_cy - UNTEN_PIXEL - 1) * m_dEinheitenProPixel);
    const int Wl = plattform::ZuKoordinate(m_cx * m_dEinheitenProPixel);
    dc.SetMapMode(plattform::MM_ISOTROPIC);
    dc.SetWindowOrg(0, Hc);
    dc.SetWindowExt(Wl, Hc);
    dc.SetViewportExt(m_cx, -(m_cy - UNTEN_PIXEL - 1));
    dc.SetViewportOrg(0, 0);
}

CPoint CSpannbockPosAnsicht::ZuLogisch(CPoint geraet) const
{
    plattform::CGeraetekontext dc;
    Abbilden(dc);
    return dc.DPtoLP(geraet);
}

// Places the three sections above one another with 10 pixels between the strips. Within a strip
// the collision outline starts at the origin and the hull is set relative to it. A place without
// data in slot 0 gets all-zero views.
CSpannbockPosAnsicht::SSeitenansichten CSpannbockPosAnsicht::Seitenansichten(const CAufspannplatz& platz) const
{
    SSeitenansichten a{};
    if (!platz.m_apBgDaten[0])
        return a;
    const CProfilDaten& p = platz.m_apBgDaten[0]->m_ProfilDaten;
    const auto &Hn = p.m_dHuellMin, &Hx = p.m_dHuellMax, &Kn = p.m_dKollMin, &Kx = p.m_dKollMax;
    const int x0 = m_nRand + Mm(platz.m_dPosition);
    const int xh0 = x0 + Mm(Hn[0] - Kn[0]), xh1 = x0 + Mm(Hx[0] - Kn[0]), xk1 = x0 + Mm(Kx[0] - Kn[0]);

    SSeitenansicht& vorne = a[2];
    // Smaller passes are raised so that the upper edges line up: with a largest height of 120 mm,
    // a section of 80 mm starts 40 mm higher. The top view below does the same with the width.
    int y0 = U(19) + Mm(m_dMaxHoehe - (Kx[2] - Kn[2]));
    vorne.ursprung = {x0, y0};
    vorne.huelle = Umriss(xh0, xh1, y0 + Mm(Hn[2] - Kn[2]), y0 + Mm(Hx[2] - Kn[2]));
    vorne.kollision = Umriss(x0, xk1, y0, y0 + Mm(Kx[2] - Kn[2]));

    SSeitenansicht& oben = a[1];
    y0 = U(29) + Mm(m_dMaxHoehe + m_dMaxBreite) - Mm(Kx[1] - Kn[1]);
    oben.ursprung = {x0, y0};
    oben.huelle = Umriss(xh0, xh1, y0 + Mm(Hn[1] - Kn[1]), y0 + Mm(Hx[1] - Kn[1]));
    oben.kollision = Umriss(x0, xk1, y0, y0 + Mm(Kx[1] - Kn[1]));

    SSeitenansicht& hinten = a[4];
    y0 = U(39) + Mm(m_dMaxHoehe + m_dMaxBreite);
    hinten.ursprung = {x0, y0};
    // Seen from the back strip, z runs downwards: the hull's maximum gives the lower edge and its
    // minimum the upper one, both measured from the collision maximum.
    hinten.huelle = Umriss(x0 + Mm(Hn[0]), x0 + Mm(Hx[0]), y0 + Mm(Kx[2] - Hx[2]), y0 + Mm(Kx[2] - Hn[2]));
    hinten.kollision = Umriss(x0 + Mm(Kn[0]), x0 + Mm(Kx[0]), y0, y0 + Mm(Kx[2] - Kn[2]));
    return a;
}

std::optional<CRect> CSpannbockPosAnsicht::ElementRechteck(const CAufspannplatz& platz, const CBasisEintrag& e,
                                                          const SSeitenansichten& seiten,
                                                          const plattform::CGeraetekontext& dc) const
{
    if (m_modell.AnzahlSpannboecke() == 0 || !platz.m_apBgDaten[0])
        return std::nullopt;
    const CSpannbockDaten& cd0 = m_modell.Daten(0);
    const CProfilDaten& p = platz.m_apBgDaten[0]->m_ProfilDaten;
    const auto& b = e.m_Bearbeitungsbereich; // x, y, z minimum, then maximum
    const double P = platz.m_dPosition;
    int oben = 0, unten = 0;
    switch (e.m_nSeite) {
    case 1:
    case 5:
    case 6: {
        // m is the machine Y that falls on the strip's origin, so with m = 100 a machining from Y
        // 150 to 400 lies 50 to 300 mm above it. Sides 5 and 6 have no view of their own and
        // appear in the top view.
        const double m = cd0.m_dYNull + m_modell.Umgebung().pRuest->spannbock.SeitenversatzY(e.m_nReferenzIndex) -
                         p.m_dKollMax[1];
        const int y0 = seiten[1].ursprung.y;
        oben = y0 + Mm(b[4] - m);
        unten = y0 + Mm(b[1] - m);
        break;
    }
    case 2: {
        const double z0 = cd0.m_dZNull;
        const int y0 = seiten[2].ursprung.y;
        oben = y0 + Mm(std::min(b[5], p.m_dKollMax[2] + 100.0) - z0);
        unten = y0 + Mm(b[2] - z0);
        break;
    }
    case 4: {
        // Mirrors z like the back view: with a = 150, a machining from z 20 to 50 gets its upper
        // edge 130 mm and its lower edge 100 mm above the origin.
        const double a = cd0.m_dZNull + p.m_dKollMax[2];
        const int y0 = seiten[4].ursprung.y;
        oben = y0 + Mm(a - b[2]);
        // A machining reaching 100 mm or more above the clamps' reference is drawn down to
        // 100 mm below the strip's origin.
        unten = a + 100.0 > b[5] ? y0 + Mm(a - b[5]) : y0 - Mm(100.0);
        break;
    }
    default:
        return std::nullopt;
    }
    // Thinner than 5 pixels: a band of 4 pixels around its middle, so that it stays visible
    // and can be double-clicked.
    if (std::abs(dc.LPtoDP(CSize{0, oben - unten}).cy) < 5) {
        // At 3000 units per pixel and 1000 per mm, a machining 10 mm high covers about 3 pixels
        // and gets the band.
        const int mitte = (oben + unten) / 2, d = dc.DPtoLP(CSize{0, 2}).cy;
        oben = mitte + d;
        unten = mitte - d;
    }
    return CRect{m_nRand + Mm(P + b[0]), unten, m_nRand + Mm(P + b[3]), oben};
}

// Drops any earlier drag first, so a miss leaves nothing picked up. The loop runs on after a hit:
// where clamps overlap, the last one wins, which is also the one Zeichne draws on top.
bool CSpannbockPosAnsicht::Druecken(CPoint geraet)
{
    m_modell.m_nGezogen = -1;
    const int g = m_modell.m_nAktiveGruppe;
    if (g < 0 || g > 2)
        return false;
    const CPoint p = ZuLogisch(geraet);
    const auto& marken = m_modell.m_aMarken[static_cast<std::size_t>(g)];
    int k = -1;
    for (std::size_t i = 0; i < marken.size(); ++i) {
        const CRect& r = marken[i].m_rcUmriss;
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            k = static_cast<int>(i);
    }
    if (k < 0)
        return false;
    // Keeps the distance from the clamp's left edge to the pointer, so that the clamp does not
    // jump to the pointer on the first move.
    m_nGriffversatz = p.x - marken[static_cast<std::size_t>(k)].m_nX;
    m_modell.Aufnehmen(k);
    return true;
}

// Undoes grip offset, margin and scale in turn. At 1000 units per mm and 3000 per pixel, 50 pixels
// to the right shift the clamp by 150 mm. The scale is 0 until the first Groesse, hence the test
// before dividing.
void CSpannbockPosAnsicht::Bewegen(CPoint geraet)
{
    if (!Zieht() || !(m_dEinheitenProMm > 0.0))
        return;
    const CPoint p = ZuLogisch(geraet);
    m_modell.Ziehen((p.x - m_nGriffversatz - U(RAND_PIXEL)) / m_dEinheitenProMm);
}

void CSpannbockPosAnsicht::Loslassen()
{
    if (Zieht())
        m_modell.Ablegen();
}

std::string CSpannbockPosAnsicht::Anzeige() const
{
    const int k = m_modell.m_nGezogen, g = m_modell.m_nAktiveGruppe;
    if (k < 0 || g < 0 || g > 2 || static_cast<std::size_t>(k) >= m_modell.m_aMarken[static_cast<std::size_t>(g)].size())
        return {};
    const double p = m_modell.m_aMarken[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)].m_dPosition;
    return plattform::Formatiere("%8.1f", p + m_modell.Daten(k).m_dMarkierungXVersatz);
}

CRect CSpannbockPosAnsicht::GezogenGeraet() const
{
    const int k = m_modell.m_nGezogen, g = m_modell.m_nAktiveGruppe;
    if (k < 0 || g < 0 || g > 2)
        return {};
    plattform::CGeraetekontext dc;
    Abbilden(dc);
    const CRect& r = m_modell.m_aMarken[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)].m_rcUmriss;
    // With y upwards, bottom is the upper screen edge, so this corner pair gives a device
    // rectangle whose top lies above its bottom.
    const CPoint a = dc.LPtoDP(CPoint{r.left, r.bottom}), b = dc.LPtoDP(CPoint{r.right, r.top});
    return CRect{a.x, a.y, b.x, b.y};
}

void CSpannbockPosAnsicht::ZeichneSpannbock(plattform::CGeraetekontext& dc, const CSpannbockMarke& m) const
{
    const auto alt = dc.SelectObject(Stift(Farbe(m.m_eFarbe)));
    Linienzug(dc, m_aUmriss, Mm(m.m_dPosition));
    dc.SelectObject(alt);
}

void CSpannbockPosAnsicht::Zeichne(plattform::CGeraetekontext& dc)
{
    if (m_modell.AnzahlSpannboecke() == 0 || m_cx == 0 || m_cy == 0)
        return;
    Abbilden(dc);
    const auto altStift = dc.SelectObject(Stift(RGB(0, 0, 255)));
    // The null brush leaves the machining rectangles hollow, so lines drawn earlier show through.
    const auto altPinsel = dc.SelectObject(CPinsel::Null());
    const int g = m_modell.m_nAktiveGruppe;
    if (g >= 0 && g <= 2)
        for (auto& m : m_modell.m_aMarken[static_cast<std::size_t>(g)]) {
            MarkeGeometrie(m);
            ZeichneSpannbock(dc, m);
        }

    for (CAufspannplatz& platz : m_modell.m_aAufspannplaetze) {
        if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
            continue;
        const SSeitenansichten seiten = Seitenansichten(platz);
        if (g >= 0 && g <= 2) {
            auto& elemente = platz.m_aElementGruppe[static_cast<std::size_t>(g)];
            // The second pass draws the current machining after the others, so its white frame is
            // not covered by a red one. Entries with a nonzero status appear only as yellow empty
            // areas and take no part in this split.
            for (int nDurchgang = 0; nDurchgang < 2; ++nDurchgang)
                for (CBasisEintrag* e : elemente) {
                    const bool bLeer = e->m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH;
                    plattform::COLORREF cr;
                    if (e->m_nStatus != 0) {
                        if (!bLeer)
                            continue;
                        cr = GELB;
                    } else {
                        const bool bAktuell = e == m_modell.m_pAktuellesElement;
                        if (bAktuell != (nDurchgang == 1))
                            continue;
                        cr = bAktuell ? WEISS : ROT_ELEMENT;
                    }
                    const auto r = ElementRechteck(platz, *e, seiten, dc);
                    if (!r)
                        continue;
                    // The hit rectangle in device pixels, 2 pixels wider on every side.
                    const CPoint a = dc.LPtoDP(CPoint{r->left, r->bottom}), b = dc.LPtoDP(CPoint{r->right, r->top});
                    CRect t{a.x, a.y, b.x, b.y};
                    // Ordering the edges first makes the 2 pixels go outwards: {100, 40, 160, 60}
                    // becomes {98, 38, 162, 62}. This has to happen while the drawing area's
                    // mapping is still set.
                    t.NormalizeRect();
                    e->m_rcTreffer = {t.left - 2, t.top - 2, t.right + 2, t.bottom + 2};
                    dc.SelectObject(Stift(cr));
                    dc.Rectangle(*r);
                }
        }
        dc.SelectObject(Stift(GRAU));
        for (int s : {4, 1, 2})
            Linienzug(dc, seiten[static_cast<std::size_t>(s)].kollision);
        dc.SelectObject(Stift(WEISS));
        for (int s : {4, 1, 2})
            Linienzug(dc, seiten[static_cast<std::size_t>(s)].huelle);
    }

    // The scale strip: its own mapping, 55 pixels at the bottom; an arrow per place.
    const int Wl = plattform::ZuKoordinate(m_cx * m_dEinheitenProPixel);
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowOrg(0, m_nUnten);
    dc.SetWindowExt(Wl, m_nUnten);
    dc.SetViewportExt(m_cx, -UNTEN_PIXEL);
    dc.SetViewportOrg(0, m_cy - UNTEN_PIXEL);
    dc.SelectObject(Stift(WEISS));
    const int dcx = dc.DPtoLP(CSize{7 * 5, 0}).cx;
    const int y = U(25), y5 = U(25) - U(5);
    // Places with status 0 get an arrow too, unlike in the loop above. The tip is 25 pixels above
    // the window's bottom, and both strokes fall 5 pixels over a width of 35.
    for (const CAufspannplatz& platz : m_modell.m_aAufspannplaetze) {
        const int x = m_nRand + Mm(platz.m_dPosition);
        dc.MoveTo(x, y);
        dc.LineTo(x - dcx, y5);
        dc.MoveTo(x, y);
        dc.LineTo(x + dcx, y5);
    }
    dc.SelectObject(altPinsel);
    dc.SelectObject(altStift);
}
