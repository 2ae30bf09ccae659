// The plan of the machine table. Logical units: u per pixel, s per mm, y upwards from the
// bottom of the drawing area; every product that becomes a coordinate is truncated toward
// zero on its own ([k u], [x s]) and then added, so that clamps, places and elements line up
// with the scale bar pixel for pixel.
//
// The three rows from the bottom: the right side (side 2) aligned to the top of the first row,
// the top (side 1) to the top of the second, the left side (side 4) hanging from the top of
// the third. Each row is as high as the largest collision envelope of the occupied places in
// that direction, so passes of different profiles stand on common lines.

#include "kern/bildschirme/bearbeitungsgaenge/BgDebugGraphikModell.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using plattform::CGeraetekontext;
using plattform::CPinsel;
using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;
using plattform::CStift;

namespace {

// Width 0 gives a pen one pixel wide whatever the mapping, so lines keep their thickness when the
// plan is zoomed.
CStift Stift(plattform::COLORREF cr) { return CStift{plattform::PS_SOLID, 0, cr}; }

using D = CBgDebugGraphikModell;
const CPinsel kBlauSchraffur = CPinsel::Schraffur(plattform::HS_BDIAGONAL, D::BLAU);
const CPinsel kRotSchraffur = CPinsel::Schraffur(plattform::HS_FDIAGONAL, D::ROT_SCHRAFFUR);
const CPinsel kWeissSchraffur = CPinsel::Schraffur(plattform::HS_FDIAGONAL, D::WEISS);

// Five points instead of four: the start is repeated at the end because Polyline does not close a
// figure by itself.
std::array<CPoint, 5> Umriss(int x0, int y0, int x1, int y1)
{
    return {CPoint{x0, y0}, CPoint{x1, y0}, CPoint{x1, y1}, CPoint{x0, y1}, CPoint{x0, y0}};
}

// The drawing and picking loops ask this before they dereference m_apBgDaten[0], so both halves
// are needed: a place can have a status without holding a pass.
bool Belegt(const CAufspannplatz& p) { return p.m_nStatus != 0 && p.m_apBgDaten[0] != nullptr; }

} // namespace

// The pointers, the tool table pointer and the document are held by reference and must outlive
// this object. A tool table exchanged later is therefore seen at the next drawing. The scale given
// here serves until Skaliere gets its first non-zero width.
CBgDebugGraphikModell::CBgDebugGraphikModell(const CKonfigurationZeiger& zeiger, CWzDatenArray* const& ppWzDaten,
                                             CBgDebugModell& dok, double dEinheitenProPixel, double dEinheitenProMm,
                                             double dLogischerBereich)
    : m_Zeiger(zeiger), m_ppWzDaten(ppWzDaten), m_Dok(dok), m_dLogischerBereich(dLogischerBereich)
{
    m_dEinheitenProPixel = dEinheitenProPixel;
    m_dEinheitenProMm = dEinheitenProMm;
    m_nLeistenHoehe = 55;
    m_dRandX = 35.0;
    m_dRandY = 10.0;
    m_bKoordinatenAnzeige = false;
}

// Split a distance into several U calls only on purpose, because truncated parts need not add up
// to the truncated whole: at 2.5 units per pixel U(1) + U(1) is 4, but U(2) is 5.
int CBgDebugGraphikModell::U(double k) const { return plattform::ZuKoordinate(k * m_dEinheitenProPixel); }

int CBgDebugGraphikModell::Mm(double x) const { return plattform::ZuKoordinate(x * m_dEinheitenProMm); }

int CBgDebugGraphikModell::Gruppe() const { return m_Dok.m_nGruppe; }

void CBgDebugGraphikModell::Skaliere(int cx)
{
    // A window without width keeps its last scale; going on would divide by zero.
    if (cx == 0)
        return;
    m_Massband.dErster = 0.0;
    m_Massband.dLetzter = (m_Zeiger.g_pZedivorevDaten != nullptr ? m_Zeiger.g_pZedivorevDaten->m_dXMax : 0.0) + 50.0;
    // The pixel scale has to be set before the next lines, since Rand and U multiply by it.
    // Example: a logical range of 1000000 on 1000 pixels gives 1000 units per pixel and a margin
    // of 35000; with a band of 0 to 5000 mm, 930000 units remain between the margins, which is 186
    // per mm.
    m_dEinheitenProPixel = std::fabs(m_dLogischerBereich / cx);
    m_Massband.nStartX = Rand();
    m_Massband.nBasisY = U(m_nLeistenHoehe);
    m_dEinheitenProMm =
        std::fabs((m_dLogischerBereich - 2.0 * m_Massband.nStartX) / (m_Massband.dLetzter - m_Massband.dErster));
}

// Splits the client into the bar's strip of L pixels at the bottom and the drawing above it, with
// one pixel between them: a height of 600 leaves 544 for the drawing. Origins are upper left
// corners, and as y runs upwards they carry the full height. The sizes are in units of the current
// pixel scale, so Skaliere has to run first for a new width.
void CBgDebugGraphikModell::ZoomZuruecksetzen(int cx, int cy)
{
    const int L = m_nLeistenHoehe;
    m_ptLeisteVollUrsprung = {0, U(L)};
    m_sizeLeisteVoll = {U(cx), U(L)};
    m_ptVollUrsprung = {0, U(cy - L - 1)};
    m_sizeVoll = {U(cx), U(cy - L - 1)};
    ZeigeAlles();
}

void CBgDebugGraphikModell::ZeigeAlles()
{
    m_ptFensterUrsprung = m_ptVollUrsprung;
    m_sizeFenster = m_sizeVoll;
    m_ptLeisteUrsprung = m_ptLeisteVollUrsprung;
    m_sizeLeiste = m_sizeLeisteVoll;
}

void CBgDebugGraphikModell::BereiteVor(CGeraetekontext& dc, const CRect& client) const
{
    dc.SetMapMode(plattform::MM_ISOTROPIC);
    // In the isotropic mode the window extent must be set before the viewport extent, because the
    // latter is adjusted to keep both axes at one scale.
    dc.SetWindowOrg(m_ptFensterUrsprung.x, m_ptFensterUrsprung.y);
    dc.SetWindowExt(m_sizeFenster.cx, m_sizeFenster.cy);
    // The negative height turns y upwards. With a client height of 600 and a strip of 55 it is
    // -544, so in the unzoomed picture the window origin falls on pixel 0 and y = 0 on pixel 544,
    // just above the strip.
    dc.SetViewportExt(client.right, m_nLeistenHoehe - client.bottom + 1);
    dc.SetViewportOrg(0, 0);
}

void CBgDebugGraphikModell::Zeichne(CGeraetekontext& dc, const CRect& client)
{
    // ZeichneSpannboecke and Rechteck dereference the clamp data without asking again; they rely
    // on this return.
    if (m_Zeiger.g_pSpannbockDatenArray == nullptr)
        return;
    const CStift alterStift = dc.SelectObject(Stift(GRAU));
    const CPinsel alterPinsel = dc.SelectObject(kBlauSchraffur);
    const CAufspannplatzVerwaltung* pPlaetze = m_Zeiger.g_pAufspannplatzVerwaltung;
    const int nGruppe = Gruppe();

    // Both maxima must be complete before anything is drawn, as the clamps' height and the rows of
    // the places are derived from them. They cover the occupied places whatever the shown group,
    // so changing the group does not shift the rows.
    m_dZMax = m_dYMax = 0.0;
    if (pPlaetze != nullptr)
        for (const CAufspannplatz& p : pPlaetze->m_aAufspannplaetze) {
            if (!Belegt(p))
                continue;
            const CProfilDaten& prof = p.m_apBgDaten[0]->m_ProfilDaten;
            m_dZMax = std::max(m_dZMax, prof.m_dKollMax[2] - prof.m_dKollMin[2]);
            m_dYMax = std::max(m_dYMax, prof.m_dKollMax[1] - prof.m_dKollMin[1]);
        }

    BereiteVor(dc, client);
    dc.SelectObject(Stift(BLAU));
    dc.SelectObject(kBlauSchraffur);
    // The group indexes arrays of clamp lists and element lists. Outside 0 to 2 nothing but the
    // bar and its texts is drawn.
    if (nGruppe >= 0 && nGruppe <= 2) {
        ZeichneSpannboecke(dc, nGruppe);
        if (pPlaetze != nullptr)
            for (const CAufspannplatz& p : pPlaetze->m_aAufspannplaetze)
                if (Belegt(p))
                    ZeichnePlatz(dc, p, nGruppe);
    }
    // The bar comes last because it replaces the mapping that clamps and places are drawn with,
    // and because its background covers whatever reached into the strip.
    ZeichneLeiste(dc, client);
    dc.SelectObject(alterPinsel);
    dc.SelectObject(alterStift);
}

void CBgDebugGraphikModell::ZeichneSpannboecke(CGeraetekontext& dc, int nGruppe) const
{
    const CSpannbockVerwaltung* pVerwaltung = m_Zeiger.pSpannbockVerwaltung;
    if (pVerwaltung == nullptr)
        return;
    const auto& daten = *m_Zeiger.g_pSpannbockDatenArray;
    const auto& liste = pVerwaltung->m_aSpannbockListen[static_cast<std::size_t>(nGruppe)];
    // The clamp spans the three rows, two of profile height and one of profile width, plus fixed
    // pixel gaps. Example: 100 mm and 60 mm give 260 mm; the third row then ends at 39 pixels +
    // 260 mm at most, 13 pixels below the clamp's upper plate, which begins at 52 pixels + 260 mm.
    const int E = Mm(m_dZMax + m_dYMax + m_dZMax);
    const int y6 = U(6), y52 = U(52) + E, y58 = U(58) + E;
    // A clamp without its data record has no outline to draw.
    for (std::size_t j = 0; j < liste.size() && j < daten.size(); ++j) {
        // Clamp and data record belong together by their index alone, so both lists must keep the
        // same order.
        const CSpannbockDaten& d = daten[j];
        const int P = Rand() + Mm(liste[j].m_dPosition);
        const int W = Mm(d.m_dBreiteX), Lo = Mm(d.m_dOffsetLinks), Ro = Mm(d.m_dOffsetRechts);
        // An upright I: a foot 6 pixels high and a head of the same height across the full width,
        // joined by a web set in by the left and right offsets.
        dc.Polygon({{P, 0},
                    {P, y6},
                    {P + Lo, y6},
                    {P + Lo, y52},
                    {P, y52},
                    {P, y58},
                    {P + W, y58},
                    {P + W, y52},
                    {P + W - Ro, y52},
                    {P + W - Ro, y6},
                    {P + W, y6},
                    {P + W, 0},
                    {P, 0}});
    }
}

std::optional<CRect> CBgDebugGraphikModell::Rechteck(const CBasisEintrag& e, double dXVersatz,
                                                    const CProfilDaten& prof, const CBgSeitenansichten& seiten,
                                                    const CGeraetekontext& dc) const
{
    const auto& daten = *m_Zeiger.g_pSpannbockDatenArray;
    // The zero points come from the first clamp's record and apply to every element; without
    // records they are 0.
    const double dYNull = daten.empty() ? 0.0 : daten[0].m_dYNull;
    const double z = daten.empty() ? 0.0 : daten[0].m_dZNull;
    const auto& a0 = e.m_adAusdehnungMin;
    const auto& a1 = e.m_adAusdehnungMax;
    const auto& K1 = prof.m_dKollMax;
    int yVon = 0, yBis = 0;
    switch (e.m_nSeite) {
    case 1:
    case 5:
    case 6: {
        const CZedivorevDaten* m = m_Zeiger.g_pZedivorevDaten;
        const auto nIndex = static_cast<std::size_t>(e.m_nReferenzIndex);
        if (m == nullptr || e.m_nReferenzIndex < 0 || nIndex >= m->m_aBezugsvektoren.size())
            return std::nullopt;
        // Moves the element from its reference vector to the row's origin. Example: zero point 0,
        // reference y 200 and profile maximum 60 give c = 140, so an element from 150 to 170
        // stands 10 to 30 mm above the origin.
        const double c = dYNull + m->m_aBezugsvektoren[nIndex].y - K1[1];
        const int V = seiten[1].m_ptUrsprung.y;
        yVon = V + Mm(a1[1] - c);
        yBis = V + Mm(a0[1] - c);
        break;
    }
    case 2: {
        const int Ur = seiten[2].m_ptUrsprung.y;
        // The upper end is cut 100 mm above the profile, so that a long element does not run
        // through the rows above: with a maximum of 80, an end at 250 is drawn to 180.
        yVon = Ur + Mm(std::min(a1[2], K1[2] + 100.0) - z);
        yBis = Ur + Mm(a0[2] - z);
        break;
    }
    case 4: {
        // This view is upside down: heights are subtracted from g, so the element's lower end lies
        // higher in the picture. With g = 80, a range of 10 to 60 becomes 70 down to 20.
        const double g = z + K1[2];
        const int A = seiten[4].m_ptUrsprung.y;
        yVon = A + Mm(g - a0[2]);
        // Reaching 100 mm or more above the profile: drawn down to 100 mm below the row.
        yBis = g + 100.0 > a1[2] ? A + Mm(g - a1[2]) : A - Mm(100.0);
        break;
    }
    default:
        return std::nullopt;
    }
    // Lower than 5 pixels: 4 pixels about its middle, so that it shows and can be picked.
    if (std::abs(dc.LPtoDP(CSize{0, yBis - yVon}).cy) < 5) {
        const int mitte = (yVon + yBis) / 2;
        // Two pixels are converted with the mapping in force, so the minimum height holds at any
        // zoom; the context must already be prepared by BereiteVor.
        const int h = dc.DPtoLP(CSize{0, 2}).cy;
        yVon = mitte + h;
        yBis = mitte - h;
    }
    return CRect{Rand() + Mm(dXVersatz + a0[0]), yVon, Rand() + Mm(dXVersatz + a1[0]), yBis};
}

void CBgDebugGraphikModell::ZeichnePlatz(CGeraetekontext& dc, const CAufspannplatz& platz, int nGruppe) const
{
    const CProfilDaten& prof = platz.m_apBgDaten[0]->m_ProfilDaten;
    const auto& K0 = prof.m_dKollMin;
    const auto& K1 = prof.m_dKollMax;
    const auto& H0 = prof.m_dHuellMin;
    const auto& H1 = prof.m_dHuellMax;
    const int Q = Rand() + Mm(platz.m_dPosition);
    // A lower profile is raised by what it lacks to the highest one. Example: with a maximum of
    // 100 mm, a profile 80 mm high starts at 19 pixels + 20 mm and ends at 19 pixels + 100 mm like
    // the highest.
    const int Ur = U(19) + Mm(m_dZMax - (K1[2] - K0[2]));
    const int V = U(29) + Mm(m_dZMax + m_dYMax) - Mm(K1[1] - K0[1]);
    // Does not depend on the profile, so the boxes of this row share their lower edge, 10 pixels
    // above the common top of the second row.
    const int A = U(39) + Mm(m_dZMax + m_dYMax);
    CBgSeitenansichten seiten{};
    seiten[2].m_ptUrsprung = {Q, Ur};
    seiten[1].m_ptUrsprung = {Q, V};
    seiten[4].m_ptUrsprung = {Q, A};
    const int xh0 = Q + Mm(H0[0] - K0[0]), xh1 = Q + Mm(H1[0] - K0[0]), xk1 = Q + Mm(K1[0] - K0[0]);
    seiten[2].m_aptHuellkurve = Umriss(xh0, Ur + Mm(H0[2] - K0[2]), xh1, Ur + Mm(H1[2] - K0[2]));
    seiten[2].m_aptKollisionskurve = Umriss(Q, Ur, xk1, Ur + Mm(K1[2] - K0[2]));
    seiten[1].m_aptHuellkurve = Umriss(xh0, V + Mm(H0[1] - K0[1]), xh1, V + Mm(H1[1] - K0[1]));
    seiten[1].m_aptKollisionskurve = Umriss(Q, V, xk1, V + Mm(K1[1] - K0[1]));
    // Heights are mirrored here as in Rechteck: the collision maximum lies on the origin. With a
    // collision range of 0 to 80 and an envelope of 10 to 75, the envelope is drawn from 5 to 70.
    seiten[4].m_aptHuellkurve =
        Umriss(Q + Mm(H0[0]), A + Mm(K1[2] - H1[2]), Q + Mm(H1[0]), A + Mm(K1[2] - H0[2]));
    seiten[4].m_aptKollisionskurve = Umriss(Q + Mm(K0[0]), A, Q + Mm(K1[0]), A + Mm(K1[2] - K0[2]));

    const auto& liste = platz.m_aElementGruppe[static_cast<std::size_t>(nGruppe)];
    const CBasisEintrag* pAktuell = m_Dok.m_pAktuellesElement;
    const auto rechteck = [&](CBasisEintrag& e) {
        const auto r = Rechteck(e, platz.m_dPosition, prof, seiten, dc);
        if (!r)
            return;
        // Waehle compares with a client point, so the hit rectangle is kept in device pixels.
        // Converting swaps top and bottom because y runs upwards; NormalizeRect puts them back in
        // order before the edges are widened.
        const CPoint a = dc.LPtoDP(CPoint{r->left, r->top});
        const CPoint b = dc.LPtoDP(CPoint{r->right, r->bottom});
        CRect t{a.x, a.y, b.x, b.y};
        t.NormalizeRect();
        // Two pixels more on each side make even a rectangle without width four pixels wide for
        // picking.
        e.m_rcTestanzeige = {t.left - 2, t.top - 2, t.right + 2, t.bottom + 2};
        dc.Rectangle(*r);
    };
    if (!liste.empty()) {
        dc.SelectObject(Stift(ROT));
        dc.SelectObject(kRotSchraffur);
        bool bAktuellDabei = false;
        for (CBasisEintrag* e : liste) {
            // The current element is put off until the others are drawn, so that none of them
            // covers its white hatching. The flag is needed because it may belong to another
            // place, where it must not be drawn.
            if (e == pAktuell) {
                bAktuellDabei = true;
                continue;
            }
            if (e->m_nStatus == 0)
                rechteck(*e);
        }
        if (bAktuellDabei) {
            dc.SelectObject(Stift(WEISS));
            dc.SelectObject(kWeissSchraffur);
            rechteck(*m_Dok.m_pAktuellesElement);
        }
    }

    dc.SelectObject(Stift(GRAU));
    for (int s : {4, 1, 2}) {
        const auto& p = seiten[static_cast<std::size_t>(s)].m_aptKollisionskurve;
        dc.Polyline({p.begin(), p.end()});
    }
    // The envelope follows the collision outline, so where the two coincide the white line is
    // seen. Both are open polylines without filling and leave the hatching visible.
    dc.SelectObject(Stift(WEISS));
    for (int s : {4, 1, 2}) {
        const auto& p = seiten[static_cast<std::size_t>(s)].m_aptHuellkurve;
        dc.Polyline({p.begin(), p.end()});
    }

    const CWzDatenArray* pWz = m_ppWzDaten;
    for (const CBasisEintrag* e : liste) {
        if (e->m_nStatus != 0 || (e->m_nSeite != 1 && e->m_nSeite != 2 && e->m_nSeite != 4))
            continue;
        // The colours are the reverse of the rectangles': red geometry on the white hatching of
        // the current element, yellow on the red hatching of the others. Sides 5 and 6 have a
        // rectangle in the top view but no geometry.
        const CStift stift = Stift(e == pAktuell ? ROT : GELB);
        for (const CGraphikelementAufruf& a : e->m_aGraphikelementAufrufe)
            e->Zeichne2D(seiten, 0.0, m_dEinheitenProMm, stift, dc, a, pWz, nullptr);
    }
}

void CBgDebugGraphikModell::ZeichneLeiste(CGeraetekontext& dc, const CRect& client) const
{
    const int L = m_nLeistenHoehe;
    // Must be computed before the mapping changes: it is the bar's width in pixels at the
    // drawing's present scale, which keeps the bar in step with a horizontal zoom.
    const int w = dc.LPtoDP(m_sizeLeiste).cx;
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowOrg(m_ptLeisteUrsprung.x, m_ptLeisteUrsprung.y);
    dc.SetWindowExt(m_sizeLeiste.cx, m_sizeLeiste.cy);
    dc.SetViewportExt(w, -L);
    // The strip has its own y axis, again upwards: with a client height of 600 and L = 55, U(55)
    // lies on pixel 545 and 0 on pixel 600 while the bar is not zoomed.
    dc.SetViewportOrg(0, client.bottom - L);
    // The corners are taken from pixels, so the background fills the strip across the whole client
    // whatever part of the bar is shown.
    const CPoint a = dc.DPtoLP(CPoint{0, client.bottom - L});
    const CPoint b = dc.DPtoLP(CPoint{client.right, client.bottom});
    dc.FillRect({a.x, a.y, b.x, b.y}, CPinsel::Voll(0));
    ZeichneMassband(dc, m_Massband);

    // The markers' numbers and the status line in the scale bar's text colour: the pane's
    // background is black.
    const plattform::COLORREF altText = dc.SetTextColor(m_crMassbandText);
    dc.SelectObject(Stift(WEISS));
    if (const CAufspannplatzVerwaltung* pPlaetze = m_Zeiger.g_pAufspannplatzVerwaltung) {
        // The arrowhead's half width is measured in pixels and stays at 7 when the bar is
        // stretched by a zoom. The markers stand for all places, occupied or not, numbered from 1.
        const int d = dc.DPtoLP(CSize{7, 0}).cx;
        const int y = U(25), y5 = y - U(5);
        for (std::size_t i = 0; i < pPlaetze->m_aAufspannplaetze.size(); ++i) {
            const int x = Rand() + Mm(pPlaetze->m_aAufspannplaetze[i].m_dPosition);
            dc.MoveTo(x, y);
            dc.LineTo(x - d, y5);
            dc.MoveTo(x, y);
            dc.LineTo(x + d, y5);
            const std::string nummer = plattform::Formatiere("%d", static_cast<int>(i) + 1);
            dc.TextOut(x - dc.GetTextExtent(nummer).cx / 2, y - U(6), nummer);
        }
    }
    // This point is 5 pixels from the client's upper left corner, above the strip and inside the
    // drawing; it is converted because TextOut expects coordinates of the bar's mapping.
    const CPoint p = dc.DPtoLP(CPoint{5, 5});
    dc.TextOut(p.x, p.y, Statustext());
    dc.SetTextColor(altText);
}

std::string CBgDebugGraphikModell::Statustext() const
{
    // Calling an empty std::function would throw, so without a text source the labels stay empty
    // and the numbers still appear.
    const auto text = [this](int n) { return m_Text ? m_Text(n) : std::string(); };
    int n = 0;
    const int nGruppe = Gruppe();
    if (const CAufspannplatzVerwaltung* pPlaetze = m_Zeiger.g_pAufspannplatzVerwaltung; pPlaetze && nGruppe >= 0 &&
                                                                                     nGruppe <= 2)
        for (const CAufspannplatz& p : pPlaetze->m_aAufspannplaetze)
            if (p.m_nStatus != 0)
                n += static_cast<int>(p.m_aElementGruppe[static_cast<std::size_t>(nGruppe)].size());
    const CSpannbockVerwaltung* v = m_Zeiger.pSpannbockVerwaltung;
    if (v != nullptr && v->m_bZwischenstand)
        return plattform::Formatiere("%s=%d %s=%d %s=%d %s=%d", text(IDS_GRUPPE).c_str(), nGruppe,
                                     text(IDS_VERSCHIEBEN).c_str(), v->m_bGruppenbildung,
                                     text(IDS_INDEX_GRUPPE).c_str(), v->m_nGruppe, text(IDS_ANZAHL).c_str(), n);
    return plattform::Formatiere("%s=%d %s=%d", text(IDS_GRUPPE).c_str(), nGruppe, text(IDS_ANZAHL).c_str(), n);
}

// Works on the hit rectangles of the last drawing, so a picture must have been drawn for the
// present zoom and group before the click is looked up.
bool CBgDebugGraphikModell::Waehle(CPoint geraet)
{
    const int nGruppe = Gruppe();
    const CAufspannplatzVerwaltung* pPlaetze = m_Zeiger.g_pAufspannplatzVerwaltung;
    if (m_Zeiger.g_pSpannbockDatenArray == nullptr || pPlaetze == nullptr || nGruppe < 0 || nGruppe > 2)
        return false;
    for (const CAufspannplatz& p : pPlaetze->m_aAufspannplaetze) {
        if (!Belegt(p))
            continue;
        for (CBasisEintrag* e : p.m_aElementGruppe[static_cast<std::size_t>(nGruppe)]) {
            const auto& r = e->m_rcTestanzeige;
            // Left and top belong to the rectangle, right and bottom do not: from 8 to 14, 13 is a
            // hit and 14 is not.
            if (e->m_nStatus != 0 || geraet.x < r.left || geraet.x >= r.right || geraet.y < r.top ||
                geraet.y >= r.bottom)
                continue;
            // The search ends here instead of going on to an element that overlaps the current one
            // later in the order.
            if (e == m_Dok.m_pAktuellesElement)
                return false;
            // Element and pass change together, so that the document does not show one with the
            // other's data; Belegt has ensured that the pass exists.
            m_Dok.m_pAktuellesElement = e;
            m_Dok.m_pAktuelleBgDaten = p.m_apBgDaten[0].get();
            return true;
        }
    }
    return false;
}
