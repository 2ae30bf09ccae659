/*
 * Draws the clamps, the passes on their places and the scale strip of the clamp position screen,
 * and turns the mouse into clamp moves. Initialisiere measures the largest sections and calls
 * Groesse, which derives the scales from the window size and from them the clamp outline and the
 * rectangles of the marks; drawing and hit testing both depend on these. Druecken picks a clamp by
 * its rectangle, Bewegen converts the pointer into millimetres for the model, and Loslassen lets
 * it go. Zeichne then reads the positions back from the model. Logical y grows upwards, so a
 * rectangle's bottom is its upper edge in the picture.
 */
#include "kern/bildschirme/produktion/SpannbockPosAnsicht.h"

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
// Pen colour of the machinings, a little darker than ROT, which fills their hatch.
constexpr plattform::COLORREF ROT_ELEMENT = RGB(250, 0, 0);
constexpr plattform::COLORREF ROT = RGB(255, 0, 0);
constexpr plattform::COLORREF GRUEN = RGB(0, 255, 0);
constexpr plattform::COLORREF BLAU = RGB(0, 0, 255);

// Width 0 gives a pen of one device pixel at any scale.
CStift Stift(plattform::COLORREF cr) { return CStift{plattform::PS_SOLID, 0, cr}; }

// Clamps get the backward-diagonal hatch (style 3), machinings and empty areas the forward one
// (style 2).
CPinsel Rueckwaerts(plattform::COLORREF cr) { return CPinsel::Schraffur(plattform::HS_BDIAGONAL, cr); }
CPinsel Vorwaerts(plattform::COLORREF cr) { return CPinsel::Schraffur(plattform::HS_FDIAGONAL, cr); }

plattform::COLORREF Farbe(CSpannbockMarke::EFarbe f)
{
    switch (f) {
    case CSpannbockMarke::EFarbe::Gruen: return GRUEN;
    case CSpannbockMarke::EFarbe::Rot: return ROT;
    default: return BLAU;
    }
}

// The first corner is repeated at the end, because a polyline does not close itself.
std::array<CPoint, 5> Umriss(int xl, int xr, int yu, int yo)
{
    return {CPoint{xl, yu}, CPoint{xr, yu}, CPoint{xr, yo}, CPoint{xl, yo}, CPoint{xl, yu}};
}

} // namespace

CSpannbockPosAnsicht::CSpannbockPosAnsicht(CSpannbockPosModell& modell) : m_modell(modell)
{
    m_dRandX = RAND_PIXEL;
    m_nLeistenHoehe = UNTEN_PIXEL;
    m_crMassband = m_crMassbandText = m_crFadenkreuz = WEISS;
    m_bVerfolgen = false;
}

CSpannbockPosAnsicht::~CSpannbockPosAnsicht() = default;

// Converts window pixels into logical units, at the scale Groesse set for the full picture.
int CSpannbockPosAnsicht::U(double k) const { return plattform::ZuKoordinate(k * m_dEinheitenProPixel); }

// Converts a length in millimetres without the left margin; LogischX adds it for a position on the
// machine.
int CSpannbockPosAnsicht::Mm(double x) const { return plattform::ZuKoordinate(x * m_dEinheitenProMm); }

int CSpannbockPosAnsicht::LogischX(double x) const { return m_nRand + Mm(x); }

void CSpannbockPosAnsicht::Groesse(int cx, int cy)
{
    // A window without area, such as a minimised one, keeps the previous scale; the division by cx
    // below would otherwise fail.
    if (cx == 0 || cy == 0)
        return;
    m_cx = cx;
    m_cy = cy;
    // The width alone sets the scale; the height uses the same one, so shapes are not distorted.
    m_dEinheitenProPixel = std::fabs(LOGISCHER_BEREICH / cx);
    m_nRand = U(RAND_PIXEL);
    m_nUnten = U(UNTEN_PIXEL);
    // XMax is asked for only when the machine data are there. Without them the picture spans 50
    // mm.
    const double dXMax = m_modell.Umgebung().pRuest != nullptr && m_modell.Umgebung().pRuest->spannbock.pMaschinendaten
                             ? m_modell.Umgebung().pRuest->spannbock.XMax()
                             : 0.0;
    // Spreads XMax and 50 mm more over the width between the two margins; an XMax of 5950 makes it
    // 6000 mm. Needs m_nRand, which in turn needs the pixel scale above.
    m_dEinheitenProMm = std::fabs((LOGISCHER_BEREICH - 2.0 * m_nRand) / (dXMax + 50.0 - 0.0));
    // The strip and one more pixel are taken off the height, as in BereiteVor, so that both scales
    // agree.
    const int Hc = U(cy - UNTEN_PIXEL - 1), Wl = U(cx);
    m_ptVollUrsprung = {0, Hc};
    m_sizeVoll = {Wl, Hc};
    m_ptLeisteVollUrsprung = {0, m_nUnten};
    m_sizeLeisteVoll = {Wl, m_nUnten};
    // Copies the full extents set just above, so a change of size also ends any zoom.
    Vollbild();
    m_Massband = {m_nRand, m_nUnten, 0.0, dXMax + 50.0};
    UmrissNeu();
    // The callback holds this view, so the model may call it only while the view exists. It uses
    // the outline, hence its place after UmrissNeu.
    m_modell.m_markeGeometrie = [this](CSpannbockMarke& m) { MarkeGeometrie(m); };
    // Marks of all groups hold logical coordinates of the old scale and are computed again, not
    // just those of the active group.
    for (auto& marken : m_modell.m_aMarken)
        for (auto& m : marken)
            MarkeGeometrie(m);
}

void CSpannbockPosAnsicht::Vollbild()
{
    m_ptFensterUrsprung = m_ptVollUrsprung;
    m_sizeFenster = m_sizeVoll;
    m_ptLeisteUrsprung = m_ptLeisteVollUrsprung;
    m_sizeLeiste = m_sizeLeisteVoll;
}

void CSpannbockPosAnsicht::Initialisiere(int cx, int cy)
{
    // Starts from zero, so passes that have left the machine no longer count.
    m_dMaxHoehe = m_dMaxBreite = m_dMaxHoehe2 = 0.0;
    for (const CAufspannplatz& platz : m_modell.m_aAufspannplaetze) {
        if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
            continue;
        const CProfilDaten& p = platz.m_apBgDaten[0]->m_ProfilDaten;
        // Index 2 is the height and index 1 the width of the collision body. The largest values
        // across all occupied places give the strips a common size: sections 80 and 120 high
        // reserve 120.
        m_dMaxHoehe = std::max(m_dMaxHoehe, p.m_dKollMax[2] - p.m_dKollMin[2]);
        m_dMaxBreite = std::max(m_dMaxBreite, p.m_dKollMax[1] - p.m_dKollMin[1]);
        // The back strip shows the same section height again.
        m_dMaxHoehe2 = std::max(m_dMaxHoehe2, p.m_dKollMax[2] - p.m_dKollMin[2]);
    }
    // Comes last, because the outline built in there uses the maxima.
    Groesse(cx, cy);
}

// Builds the clamp shape at position 0: full width at the foot and the head, narrowed by the two
// offsets in between. The first clamp's data serve for all marks.
void CSpannbockPosAnsicht::UmrissNeu()
{
    // Without clamps there is no Daten(0) to read, and the former outline stays.
    if (m_modell.AnzahlSpannboecke() == 0)
        return;
    const CSpannbockDaten& d = m_modell.Daten(0);
    const int M = m_nRand;
    const int wX = Mm(d.m_dBreiteX), oL = Mm(d.m_dOffsetLinks), oR = Mm(d.m_dOffsetRechts);
    // The pixel gaps match Seitenansichten. With 100 mm height and 60 mm width the front strip
    // starts at 19 pixels, the top one at 29 pixels plus 100 mm, the back one at 39 pixels plus
    // 160 mm, and the head at 52 pixels plus 260 mm.
    const int Hs = Mm(m_dMaxHoehe + m_dMaxBreite + m_dMaxHoehe2);
    const int y6 = U(6), y52 = U(52) + Hs, y58 = U(58) + Hs;
    m_aUmriss = {CPoint{M, 0},        CPoint{M, y6},       CPoint{M + oL, y6},      CPoint{M + oL, y52},
                 CPoint{M, y52},      CPoint{M, y58},      CPoint{M + wX, y58},     CPoint{M + wX, y52},
                 CPoint{M + wX - oR, y52}, CPoint{M + wX - oR, y6}, CPoint{M + wX, y6}, CPoint{M + wX, 0},
                 CPoint{M, 0}};
}

// Shifts the outline to the mark's position and encloses it. Druecken tests against this
// rectangle, so it must be renewed after each change of position or scale.
void CSpannbockPosAnsicht::MarkeGeometrie(CSpannbockMarke& m) const
{
    const int dx = Mm(m.m_dPosition);
    m.m_nX = dx + m_nRand;
    // Starts at the first outline point and not at zero, which would pull the origin into the
    // rectangle.
    CRect r{m_aUmriss[0].x + dx, m_aUmriss[0].y, m_aUmriss[0].x + dx, m_aUmriss[0].y};
    for (const CPoint& p : m_aUmriss) {
        r.left = std::min(r.left, p.x + dx);
        r.right = std::max(r.right, p.x + dx);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    m.m_rcUmriss = r;
}

void CSpannbockPosAnsicht::BereiteVor(plattform::CGeraetekontext& dc, const CRect& client) const
{
    dc.SetMapMode(plattform::MM_ISOTROPIC);
    dc.SetWindowOrg(m_ptFensterUrsprung.x, m_ptFensterUrsprung.y);
    // In the isotropic mode the window extent has to be set before the viewport extent, which is
    // adjusted to it.
    dc.SetWindowExt(m_sizeFenster.cx, m_sizeFenster.cy);
    // The negative height turns the axis round, so that logical y grows upwards.
    dc.SetViewportExt(client.Width(), -(client.Height() - UNTEN_PIXEL - 1));
    dc.SetViewportOrg(0, 0);
}

void CSpannbockPosAnsicht::BereiteLeisteVor(plattform::CGeraetekontext& dc) const
{
    // Anisotropic, so the strip's height in pixels does not depend on the horizontal scale.
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowOrg(m_ptLeisteUrsprung.x, m_ptLeisteUrsprung.y);
    dc.SetWindowExt(m_sizeLeiste.cx, m_sizeLeiste.cy);
    dc.SetViewportExt(m_cx, -UNTEN_PIXEL);
    dc.SetViewportOrg(0, m_cy - UNTEN_PIXEL);
}

CPoint CSpannbockPosAnsicht::ZuLogisch(CPoint geraet) const
{
    // A context used for calculation only. It gets the same mapping as Zeichne, so a hit matches
    // what is drawn.
    plattform::CGeraetekontext dc;
    Abbilden(dc);
    return dc.DPtoLP(geraet);
}

// Gives origin, envelope and collision outline of a pass for each strip, indexed by side number: 2
// front, 1 top, 4 back. Indices 0 and 3 stay empty.
CSpannbockPosAnsicht::SSeitenansichten CSpannbockPosAnsicht::Seitenansichten(const CAufspannplatz& platz) const
{
    SSeitenansichten a{};
    // The end faces have no strip here: what a cut through an end leaves on them lands left
    // of the picture, where no zoom reaches.
    for (int s : {5, 6})
        a[static_cast<std::size_t>(s)].m_ptUrsprung = {-static_cast<int>(LOGISCHER_BEREICH), 0};
    if (!platz.m_apBgDaten[0])
        return a;
    const CProfilDaten& p = platz.m_apBgDaten[0]->m_ProfilDaten;
    const auto &Hn = p.m_dHuellMin, &Hx = p.m_dHuellMax, &Kn = p.m_dKollMin, &Kx = p.m_dKollMax;
    const int x0 = m_nRand + Mm(platz.m_dPosition);
    // Offsets from the collision body's left end, which lies at the place's position. With
    // collision -5 to 1005 and envelope 0 to 1000, the envelope runs from 5 to 1005 mm and the
    // collision body ends at 1010.
    const int xh0 = x0 + Mm(Hn[0] - Kn[0]), xh1 = x0 + Mm(Hx[0] - Kn[0]), xk1 = x0 + Mm(Kx[0] - Kn[0]);

    CBgSeitenansicht& vorne = a[2];
    // Lower sections are raised to align at the upper edge: 80 mm where the maximum is 120 starts
    // 40 mm higher.
    int y0 = U(19) + Mm(m_dMaxHoehe - (Kx[2] - Kn[2]));
    vorne.m_ptUrsprung = {x0, y0};
    vorne.m_aptHuellkurve = Umriss(xh0, xh1, y0 + Mm(Hn[2] - Kn[2]), y0 + Mm(Hx[2] - Kn[2]));
    vorne.m_aptKollisionskurve = Umriss(x0, xk1, y0, y0 + Mm(Kx[2] - Kn[2]));

    CBgSeitenansicht& oben = a[1];
    // Narrow sections likewise end at the upper edge of the top strip.
    y0 = U(29) + Mm(m_dMaxHoehe + m_dMaxBreite) - Mm(Kx[1] - Kn[1]);
    oben.m_ptUrsprung = {x0, y0};
    oben.m_aptHuellkurve = Umriss(xh0, xh1, y0 + Mm(Hn[1] - Kn[1]), y0 + Mm(Hx[1] - Kn[1]));
    oben.m_aptKollisionskurve = Umriss(x0, xk1, y0, y0 + Mm(Kx[1] - Kn[1]));

    CBgSeitenansicht& hinten = a[4];
    // Here the lower edges are aligned, since nothing is added for a smaller section.
    y0 = U(39) + Mm(m_dMaxHoehe + m_dMaxBreite);
    hinten.m_ptUrsprung = {x0, y0};
    // Seen from behind, the height is turned upside down: with a collision body from 0 to 100, an
    // envelope from 10 to 80 is drawn from 20 to 90.
    hinten.m_aptHuellkurve = Umriss(x0 + Mm(Hn[0]), x0 + Mm(Hx[0]), y0 + Mm(Kx[2] - Hx[2]), y0 + Mm(Kx[2] - Hn[2]));
    hinten.m_aptKollisionskurve = Umriss(x0 + Mm(Kn[0]), x0 + Mm(Kx[0]), y0, y0 + Mm(Kx[2] - Kn[2]));
    return a;
}

// Finds where a machining appears in the strip of its side, in logical units. The result is empty
// for sides without a strip, without clamps or without a pass. Sides 5 and 6 are shown in the top
// strip.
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
        // The y value that falls on the strip's origin. With a zero of 500, no side offset and a
        // collision maximum of 60 it is 440, so a range from 450 to 470 lies 10 to 30 mm above the
        // origin.
        const double m = cd0.m_dYNull + m_modell.Umgebung().pRuest->spannbock.SeitenversatzY(e.m_nReferenzIndex) -
                         p.m_dKollMax[1];
        const int y0 = seiten[1].m_ptUrsprung.y;
        oben = y0 + Mm(b[4] - m);
        unten = y0 + Mm(b[1] - m);
        break;
    }
    case 2: {
        const double z0 = cd0.m_dZNull;
        const int y0 = seiten[2].m_ptUrsprung.y;
        // The upper limit is capped at 100 mm above the collision maximum, so a range reaching far
        // up does not run through the other strips at full length.
        oben = y0 + Mm(std::min(b[5], p.m_dKollMax[2] + 100.0) - z0);
        unten = y0 + Mm(b[2] - z0);
        break;
    }
    case 4: {
        // Turned upside down like the back strip itself: with a = 100, a range from 20 to 70 is
        // drawn from 30 to 80.
        const double a = cd0.m_dZNull + p.m_dKollMax[2];
        const int y0 = seiten[4].m_ptUrsprung.y;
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
        const int mitte = (oben + unten) / 2, d = dc.DPtoLP(CSize{0, 2}).cy;
        oben = mitte + d;
        unten = mitte - d;
    }
    // The smaller y goes into top, as with the marks' rectangles.
    return CRect{m_nRand + Mm(P + b[0]), unten, m_nRand + Mm(P + b[3]), oben};
}

bool CSpannbockPosAnsicht::Druecken(CPoint geraet)
{
    // Cleared first, so a press that hits nothing leaves no clamp selected for dragging.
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
    // Distance from the mark's zero to the pointer, so the clamp does not jump when grasped.
    // Pressed at 1030 on a mark at 1000 it is 30, and a pointer moved to 1130 puts the mark at
    // 1100.
    m_nGriffversatz = p.x - marken[static_cast<std::size_t>(k)].m_nX;
    m_modell.Aufnehmen(k);
    // The clamp has the mouse: no cross-hair, no band while it is dragged.
    m_bGefangen = true;
    m_bVerfolgen = false;
    m_bFadenkreuz = false;
    m_bBandStart = m_bBandEnde = false;
    return true;
}

void CSpannbockPosAnsicht::Bewegen(CPoint geraet)
{
    // Written as a negated comparison so that NaN is refused too; before the first Groesse there
    // may be no usable scale to divide by.
    if (!Zieht() || !(m_dEinheitenProMm > 0.0))
        return;
    const CPoint p = ZuLogisch(geraet);
    // The reverse of MarkeGeometrie: grip distance and margin come off before the division into
    // millimetres.
    m_modell.Ziehen((p.x - m_nGriffversatz - U(RAND_PIXEL)) / m_dEinheitenProMm);
}

void CSpannbockPosAnsicht::Loslassen(CPoint geraet, IBgGraphikOberflaeche& o)
{
    if (!Zieht())
        return;
    m_modell.Ablegen();
    const int nGrenze = o.Client().bottom - UNTEN_PIXEL;
    // The cross-hair belongs to the picture above the strip. A pointer let go over the strip is
    // moved up to its edge, the real cursor included, so that both stay together.
    if (geraet.y >= nGrenze) {
        geraet.y = nGrenze;
        o.SetzeCursorPosition(geraet);
    }
    o.SetzePfeilcursor(false);
    // Switches tracking and cross-hair on again, which Druecken had turned off for the drag.
    m_bVerfolgen = true;
    m_ptFadenkreuz = geraet;
    m_bFadenkreuz = true;
}

// Position of the dragged clamp's marking, not of its left edge: 1234.5 with an offset of 10 reads
// "  1244.5". Empty while nothing is dragged.
std::string CSpannbockPosAnsicht::Anzeige() const
{
    const int k = m_modell.m_nGezogen, g = m_modell.m_nAktiveGruppe;
    if (k < 0 || g < 0 || g > 2 || static_cast<std::size_t>(k) >= m_modell.m_aMarken[static_cast<std::size_t>(g)].size())
        return {};
    // k counts both the marks of the group and the clamps of Daten().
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
    // Left and bottom give the upper left device corner, because bottom holds the larger logical
    // y.
    const CPoint a = dc.LPtoDP(CPoint{r.left, r.bottom}), b = dc.LPtoDP(CPoint{r.right, r.top});
    return CRect{a.x, a.y, b.x, b.y};
}

void CSpannbockPosAnsicht::ZeichneSpannbock(plattform::CGeraetekontext& dc, const CSpannbockMarke& m) const
{
    const int dx = Mm(m.m_dPosition);
    // Works on a copy, since the one outline serves all marks.
    std::vector<CPoint> punkte(m_aUmriss.begin(), m_aUmriss.end());
    for (CPoint& p : punkte)
        p.x += dx;
    const plattform::COLORREF cr = Farbe(m.m_eFarbe);
    const CStift alterStift = dc.SelectObject(Stift(cr));
    const CPinsel alterPinsel = dc.SelectObject(Rueckwaerts(cr));
    dc.Polygon(punkte);
    dc.SelectObject(alterPinsel);
    dc.SelectObject(alterStift);
}

// The machinings of the active group in two passes: the others first, the current one last,
// over them; empty areas in yellow in both. Then the envelopes, then each machining's own
// geometry over its rectangle.
void CSpannbockPosAnsicht::ZeichneElemente(plattform::CGeraetekontext& dc, CAufspannplatz& platz,
                                           const SSeitenansichten& seiten, int g) const
{
    const bool bGruppe = g >= 0 && g <= 2 && !platz.m_aElementGruppe[static_cast<std::size_t>(g)].empty();
    if (bGruppe) {
        const auto& elemente = platz.m_aElementGruppe[static_cast<std::size_t>(g)];
        for (int nDurchgang = 0; nDurchgang < 2; ++nDurchgang)
            for (CBasisEintrag* e : elemente) {
                const bool bLeer = e->m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH;
                plattform::COLORREF crStift = GELB, crPinsel = GELB;
                if (e->m_nStatus != 0) {
                    // Machinings with a status other than 0 are left out; empty areas with such a
                    // status appear in both passes.
                    if (!bLeer)
                        continue;
                } else {
                    const bool bAktuell = e == m_modell.m_pAktuellesElement;
                    // The first pass leaves out the current element and the second one all the
                    // others, so nothing covers the current one.
                    if (bAktuell != (nDurchgang == 1))
                        continue;
                    crStift = bAktuell ? WEISS : ROT_ELEMENT;
                    crPinsel = bAktuell ? WEISS : ROT;
                }
                const auto r = ElementRechteck(platz, *e, seiten, dc);
                if (!r)
                    continue;
                // The hit rectangle in device pixels, 2 pixels wider on every side.
                const CPoint a = dc.LPtoDP(CPoint{r->left, r->bottom}), b = dc.LPtoDP(CPoint{r->right, r->top});
                CRect t{a.x, a.y, b.x, b.y};
                t.NormalizeRect();
                // Renewed with each drawing, so a later hit test works on the picture last shown.
                // An element without a rectangle keeps its old value.
                e->m_rcTreffer = {t.left - 2, t.top - 2, t.right + 2, t.bottom + 2};
                dc.SelectObject(Stift(crStift));
                dc.SelectObject(Vorwaerts(crPinsel));
                dc.RoundRect(*r, 0, 0);
            }
    }
    // From here on the outlines are drawn even when the group is empty. Grey comes first, so the
    // white envelope stays visible where both coincide.
    dc.SelectObject(Stift(GRAU));
    for (int s : {4, 1, 2}) {
        const auto& k = seiten[static_cast<std::size_t>(s)].m_aptKollisionskurve;
        dc.Polyline({k.begin(), k.end()});
    }
    dc.SelectObject(Stift(WEISS));
    for (int s : {4, 1, 2}) {
        const auto& h = seiten[static_cast<std::size_t>(s)].m_aptHuellkurve;
        dc.Polyline({h.begin(), h.end()});
    }
    if (!bGruppe)
        return;
    const CWzDatenArray* pWz = m_modell.Umgebung().pRuest->spannbock.pWzDaten;
    // An empty brush, so the shapes do not paint over the hatching of their rectangles.
    dc.SelectObject(CPinsel::Null());
    for (CBasisEintrag* e : platz.m_aElementGruppe[static_cast<std::size_t>(g)]) {
        // Elements of sides 5 and 6 have their rectangle in the top strip, but no geometry of
        // their own is drawn for them.
        if (e->m_nStatus != 0 || (e->m_nSeite != 1 && e->m_nSeite != 2 && e->m_nSeite != 4))
            continue;
        // Contrasts with the rectangle below: red on the white current one, yellow on the red
        // others.
        const CStift stift = Stift(e == m_modell.m_pAktuellesElement ? ROT_ELEMENT : GELB);
        for (const CGraphikelementAufruf& aufruf : e->m_aGraphikelementAufrufe)
            e->Zeichne2D(seiten, 0.0, m_dEinheitenProMm, stift, dc, aufruf, pWz, nullptr);
    }
}

// The scale strip: black under the scale bar, an arrow and the number of every place, free
// ones too.
void CSpannbockPosAnsicht::ZeichneLeiste(plattform::CGeraetekontext& dc) const
{
    // Replaces the mapping of the picture, so nothing in picture coordinates may be drawn
    // afterwards.
    BereiteLeisteVor(dc);
    const CPoint a = dc.DPtoLP(CPoint{0, m_cy - UNTEN_PIXEL}), b = dc.DPtoLP(CPoint{m_cx, m_cy});
    // Taken from device corners, so the filled area covers the strip exactly whatever part of the
    // scale it shows.
    CRect streifen{a.x, a.y, b.x, b.y};
    streifen.NormalizeRect();
    dc.FillRect(streifen, CPinsel::Voll(0));
    ZeichneMassband(dc, m_Massband);

    dc.SelectObject(Stift(WEISS));
    const plattform::COLORREF altText = dc.SetTextColor(WEISS);
    // Half the arrow's width, 35 device pixels converted at the current scale, so it does not grow
    // with a zoom.
    const int dcx = dc.DPtoLP(CSize{7 * 5, 0}).cx;
    // The tip lies 5 pixels above the ends, so the arrow points up at the place; the number stands
    // below it.
    const int y = U(25), y5 = U(25) - U(5), yText = U(25) - U(6);
    for (std::size_t i = 0; i < m_modell.m_aAufspannplaetze.size(); ++i) {
        const int x = m_nRand + Mm(m_modell.m_aAufspannplaetze[i].m_dPosition);
        dc.MoveTo(x, y);
        dc.LineTo(x - dcx, y5);
        dc.MoveTo(x, y);
        dc.LineTo(x + dcx, y5);
        const std::string nummer = plattform::Formatiere("%d", static_cast<int>(i) + 1);
        // Half the text's width to the left centres the number under the tip.
        dc.TextOut(x - dc.GetTextExtent(nummer).cx / 2, yText, nummer);
    }
    dc.SetTextColor(altText);
}

void CSpannbockPosAnsicht::Zeichne(plattform::CGeraetekontext& dc)
{
    if (m_modell.AnzahlSpannboecke() == 0 || m_cx == 0 || m_cy == 0)
        return;
    Abbilden(dc);
    // Selected mainly to get hold of the caller's pen and brush. The functions called below change
    // both freely, and they are put back at the end.
    const CStift altStift = dc.SelectObject(Stift(BLAU));
    const CPinsel altPinsel = dc.SelectObject(Rueckwaerts(BLAU));
    const int g = m_modell.m_nAktiveGruppe;
    if (g >= 0 && g <= 2)
        for (auto& m : m_modell.m_aMarken[static_cast<std::size_t>(g)]) {
            // Dragging changes the position between two drawings, so the rectangle for the hit
            // test is renewed here.
            MarkeGeometrie(m);
            ZeichneSpannbock(dc, m);
        }
    for (CAufspannplatz& platz : m_modell.m_aAufspannplaetze) {
        if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
            continue;
        ZeichneElemente(dc, platz, Seitenansichten(platz), g);
    }
    // Last, because it changes the mapping and its black area covers whatever reaches down into
    // the strip.
    ZeichneLeiste(dc);
    dc.SelectObject(altPinsel);
    dc.SelectObject(altStift);
}
