// The editor's drawing of a machining pass as an unfolded box. Every product or sum of
// doubles that becomes a logical coordinate is truncated toward zero as a whole, so that the
// panels, outlines and elements line up pixel for pixel with the stored layouts.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenGraphikModell.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/grafik/DxfZeichnung.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cmath>

using plattform::CGeraetekontext;
using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;
using plattform::CStift;

namespace {

int T(double d)
{
    // Takes the finished sum: 1.6 + 1.6 gives 3 as a whole, but 2 if both terms were converted
    // singly.
    return plattform::ZuKoordinate(d);
}

// Side 3 has no panel, which is why the loops and checks below leave it out.
constexpr int SEITEN[5] = {4, 1, 2, 5, 6}; // drawing and readout order

CStift Stift(plattform::COLORREF cr)
{
    return CStift{plattform::PS_SOLID, 0, cr};
}

bool Enthaelt(const CRect& r, CPoint p)
{
    // Left and top belong to the rectangle, right and bottom do not, so a point on a shared edge
    // falls into one panel and not two.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CBgDatenGraphikModell::CBgDatenGraphikModell(double dEinheitenProPixel, double dEinheitenProMm,
                                             double dLogischerBereich)
    : m_dLogischerBereich(dLogischerBereich)
{
    // Both scales are starting values; the first successful Aufteilen replaces them.
    m_dEinheitenProPixel = dEinheitenProPixel;
    m_dEinheitenProMm = dEinheitenProMm;
    // Margins and ruler height are in device pixels; Aufteilen multiplies them by the units per
    // pixel.
    m_dRandX = 10.0;
    m_dRandY = 10.0;
    m_nLeistenHoehe = 35;
}

// Finds the range of each side, derives one common scale, and places panels, outlines and ruler
// from it. The drawing, blinking, readout and picking methods do nothing until this has succeeded
// once.
void CBgDatenGraphikModell::Aufteilen(CBgDaten& bg, const CRect& client)
{
    CProfilDaten& prof = bg.m_ProfilDaten;
    if (prof.Pruefen() == 0) {
        // Invalid profile data switch the drawing off; the next successful layout then starts with
        // the zoom reset.
        m_bAufgeteilt = false;
        return;
    }
    const auto& K0 = prof.m_dKollMin;
    const auto& K1 = prof.m_dKollMax;
    const auto& H0 = prof.m_dHuellMin;
    const auto& H1 = prof.m_dHuellMax;
    const double kx = K1[0] - K0[0], ky = K1[1] - K0[1], kz = K1[2] - K0[2];
    // Local axes: 1 (X, Y), 2 (X, Z), 4 (X, Z reversed), 5 (Z, Y), 6 (Z reversed, Y).
    const std::array<double, 2> kMax[7] = {{}, {kx, ky}, {kx, kz}, {}, {kx, kz}, {kz, ky}, {kz, ky}};
    // The work is done on a copy, stored at the end, so that the early return below leaves the old
    // panels complete.
    auto seiten = m_aSeiten;
    for (int s : SEITEN) {
        // Starting from 0 and the size of the collision envelope means that elements can widen a
        // panel but not shrink it.
        seiten[s].m_dMin = {0.0, 0.0};
        seiten[s].m_dMax = kMax[s];
    }
    for (const auto& p : bg.m_aBasisEintraege) {
        const int s = p->m_nSeite;
        // Entries with another status do not widen the panels, and the side test keeps the array
        // index within the sides that have one.
        if (p->m_nStatus != 0 || s < 1 || s > 6 || s == 3)
            continue;
        for (int a = 0; a < 2; ++a) {
            seiten[s].m_dMin[a] = std::min(seiten[s].m_dMin[a], p->m_adLokalMin[a]);
            seiten[s].m_dMax[a] = std::max(seiten[s].m_dMax[a], p->m_adLokalMax[a]);
        }
    }
    const auto& S = seiten;
    // Sides 1, 2 and 4 share the x axis, so the widest of them decides and the panels stay aligned
    // above one another. Adding K0 turns local values into profile coordinates; y and z follow the
    // same way.
    const double xmin = std::min({S[1].m_dMin[0], S[4].m_dMin[0], S[2].m_dMin[0]}) + K0[0];
    const double xmax = std::max({S[1].m_dMax[0], S[4].m_dMax[0], S[2].m_dMax[0]}) + K0[0];
    const double ymin = std::min({S[1].m_dMin[1], S[5].m_dMin[1], S[6].m_dMin[1]}) + K0[1];
    const double ymax = std::max({S[1].m_dMax[1], S[5].m_dMax[1], S[6].m_dMax[1]}) + K0[1];
    const double zmin = std::min({S[2].m_dMin[1], S[4].m_dMin[1], S[5].m_dMin[0], S[6].m_dMin[0]}) + K0[2];
    const double zmax = std::max({S[2].m_dMax[1], S[4].m_dMax[1], S[5].m_dMax[0], S[6].m_dMax[0]}) + K0[2];
    // The test below is written as !(DX > 0.0) so that a NaN also counts as degenerate.
    const double DX = xmax - xmin, DY = ymax - ymin, DZ = zmax - zmin;
    const double W = client.Width(), H = client.Height();
    // Degenerate ranges, or a window without area, keep the previous layout.
    if (!(DX > 0.0) || !(DY > 0.0) || !(DZ > 0.0) || W <= 0.0 || H <= 0.0)
        return;

    const double mx = m_dRandX, my = m_dRandY, L = m_nLeistenHoehe;
    // The longer window side spans the logical range: range 10000 and a window of 1000 by 600 give
    // 10 units per pixel.
    const double u = m_dLogischerBereich / std::max(W, H);
    // Across lie DZ, DX, DZ and four margins. With u 10, DX 600, DY 100 and DZ 100 the width
    // allows 9600 / 800 = 12.
    double s = (W - 4.0 * mx) * u / (DX + 2.0 * DZ);
    // Upwards lie DZ, DY, DZ, four margins and the ruler: 5250 / 300 = 17.5 in the same example.
    // The smaller value, 12, fits both ways and keeps one scale for x and y.
    const double sHoch = (H - 4.0 * my - L) * u / (DY + 2.0 * DZ);
    if (sHoch < s)
        s = sHoch;
    m_dEinheitenProPixel = u;
    m_dEinheitenProMm = s;

    // Continuing the example, the middle column runs from 1400 to 8600, the left panel from 100 to
    // 1300 and the right one from 8700 to 9900, which leaves the last margin of 100.
    const int xMitteL = T(2 * mx * u + DZ * s), xMitteR = T(2 * mx * u + (DZ + DX) * s);
    // The origin is where the collision envelope begins, not the panel's edge; it moves inwards by
    // K0 - xmin when an element reaches out further.
    const int xUrsprung = T(2 * mx * u + (DZ + K0[0] - xmin) * s);
    const int yMitteU = T(2 * my * u + DZ * s), yMitteO = T(2 * my * u + (DZ + DY) * s);
    const int yUrsprungMitte = T(2 * my * u + (DZ + K0[1] - ymin) * s);
    // Logical y grows upwards, so side 2 lies at the bottom, side 1 in the middle and side 4 on
    // top.
    seiten[2].m_rcBereich = {xMitteL, T(my * u), xMitteR, T(my * u + DZ * s)};
    seiten[2].m_ptUrsprung = {xUrsprung, T(my * u + (K0[2] - zmin) * s)};
    seiten[1].m_rcBereich = {xMitteL, yMitteU, xMitteR, yMitteO};
    seiten[1].m_ptUrsprung = {xUrsprung, yUrsprungMitte};
    seiten[4].m_rcBereich = {xMitteL, T(3 * my * u + (DZ + DY) * s), xMitteR, T(3 * my * u + (2 * DZ + DY) * s)};
    // Side 4 counts z backwards, so its origin belongs to the upper z end of the envelope; side 6
    // does the same along its horizontal axis.
    seiten[4].m_ptUrsprung = {xUrsprung, T(3 * my * u + (DZ + DY + zmax - K1[2]) * s)};
    seiten[5].m_rcBereich = {T(mx * u), yMitteU, T(mx * u + DZ * s), yMitteO};
    seiten[5].m_ptUrsprung = {T(mx * u + (K0[2] - zmin) * s), yUrsprungMitte};
    seiten[6].m_rcBereich = {T(3 * mx * u + (DZ + DX) * s), yMitteU, T(3 * mx * u + (2 * DZ + DX) * s), yMitteO};
    seiten[6].m_ptUrsprung = {T(3 * mx * u + (DZ + DX + zmax - K1[2]) * s), yUrsprungMitte};

    // Converts local millimetres of a panel to logical units; the offset is truncated alone and
    // added to an origin that is already whole.
    const auto punkt = [s](const CBgSeitenansicht& f, double a, double b) {
        return CPoint{f.m_ptUrsprung.x + T(a * s), f.m_ptUrsprung.y + T(b * s)};
    };
    // Takes the four corners in order around the rectangle. The first point is repeated as the
    // fifth because Polyline does not close a figure.
    const auto umriss = [&](int n, double a0, double b0, double a1, double b1, double a2, double b2, double a3,
                            double b3) {
        auto& f = seiten[n];
        f.m_aptHuellkurve = {punkt(f, a0, b0), punkt(f, a1, b1), punkt(f, a2, b2), punkt(f, a3, b3), punkt(f, a0, b0)};
        const double w = kMax[n][0], h = kMax[n][1];
        f.m_aptKollisionskurve = {punkt(f, 0, 0), punkt(f, w, 0), punkt(f, w, h), punkt(f, 0, h), punkt(f, 0, 0)};
    };
    umriss(2, H0[0] - K0[0], H0[2] - K0[2], H1[0] - K0[0], H0[2] - K0[2], H1[0] - K0[0], H1[2] - K0[2],
           H0[0] - K0[0], H1[2] - K0[2]);
    umriss(1, H0[0] - K0[0], K1[1] - H1[1], H1[0] - K0[0], K1[1] - H1[1], H1[0] - K0[0], K1[1] - H0[1],
           H0[0] - K0[0], K1[1] - H0[1]);
    umriss(4, H0[0] - K0[0], K1[2] - H1[2], H1[0] - K0[0], K1[2] - H1[2], H1[0] - K0[0], K1[2] - H0[2],
           H0[0] - K0[0], K1[2] - H0[2]);
    umriss(5, H0[2] - K0[2], K1[1] - H1[1], H1[2] - K0[2], K1[1] - H1[1], H1[2] - K0[2], K1[1] - H0[1],
           H0[2] - K0[2], K1[1] - H0[1]);
    umriss(6, K1[2] - H1[2], K1[1] - H1[1], K1[2] - H0[2], K1[1] - H1[1], K1[2] - H0[2], K1[1] - H0[1],
           K1[2] - H1[2], K1[1] - H0[1]);

    // The profile coordinates at each panel's origin, from which Position computes its readout.
    // Sides 4 and 6 hold K1[2] since their z decreases away from the origin.
    seiten[2].m_dUrsprungWert = {K0[0], K0[2]};
    seiten[1].m_dUrsprungWert = {K0[0], K0[1]};
    seiten[4].m_dUrsprungWert = {K0[0], K1[2]};
    seiten[5].m_dUrsprungWert = {K0[2], K0[1]};
    seiten[6].m_dUrsprungWert = {K1[2], K0[1]};

    // The ruler starts at xmin rather than at the envelope, so it also covers elements that reach
    // beyond the profile.
    m_Massband.nStartX = seiten[1].m_ptUrsprung.x - T((K0[0] - xmin) * s);
    m_Massband.nBasisY = T(L * u);
    m_Massband.dErster = xmin;
    m_Massband.dLetzter = xmax;
    m_aSeiten = seiten;

    // The zoom is reset only when no layout was valid before; a later layout, for example after a
    // change of an element, keeps the chosen section. The flag must therefore be set after this
    // test.
    if (!m_bAufgeteilt)
        ZoomZuruecksetzen(client);
    m_bAufgeteilt = true;
}

// Computes the full windows for drawing and ruler from the scale that Aufteilen set. With 10 units
// per pixel, a client of 1000 by 600 and a ruler of 35, the drawing is 10000 by 5650 and the ruler
// 10000 by 350.
void CBgDatenGraphikModell::ZoomZuruecksetzen(const CRect& client)
{
    const double u = m_dEinheitenProPixel, L = m_nLeistenHoehe;
    const double W = client.Width(), H = client.Height();
    m_ptVollUrsprung = {0, T((H - L) * u)};
    m_sizeVoll = {T(W * u), T((H - L) * u)};
    m_ptLeisteVollUrsprung = {0, T(L * u)};
    m_sizeLeisteVoll = {T(W * u), T(L * u)};
    ZeigeAlles();
}

void CBgDatenGraphikModell::ZeigeAlles()
{
    // Drawing and ruler are restored together, or the scale of the ruler would no longer match the
    // picture.
    m_ptFensterUrsprung = m_ptVollUrsprung;
    m_sizeFenster = m_sizeVoll;
    m_ptLeisteUrsprung = m_ptLeisteVollUrsprung;
    m_sizeLeiste = m_sizeLeisteVoll;
}

void CBgDatenGraphikModell::BereiteVor(CGeraetekontext& dc, const CRect& client) const
{
    // The mode comes first: the extents take effect only in a mode that lets them be chosen.
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowOrg(m_ptFensterUrsprung.x, m_ptFensterUrsprung.y);
    dc.SetWindowExt(m_sizeFenster.cx, m_sizeFenster.cy);
    // The negative y extent makes logical y grow upwards. With a client height of 600 it is -564,
    // so logical 0 falls on row 564, directly above the ruler that starts at row 565.
    dc.SetViewportExt(client.right, m_nLeistenHoehe - client.bottom + 1);
    dc.SetViewportOrg(0, 0);
}

void CBgDatenGraphikModell::BereiteLeisteVor(CGeraetekontext& dc, const CRect& client) const
{
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    dc.SetWindowOrg(m_ptLeisteUrsprung.x, m_ptLeisteUrsprung.y);
    dc.SetWindowExt(m_sizeLeiste.cx, m_sizeLeiste.cy);
    dc.SetViewportExt(client.right, -m_nLeistenHoehe);
    // The ruler takes the last rows of the client: in the same example logical 350 lies on row 565
    // and logical 0 on row 600.
    dc.SetViewportOrg(0, client.bottom - m_nLeistenHoehe);
}

// With a macro call given, the entries listed in its indices are selected and pElement is ignored;
// without one, the single element decides by identity.
bool CBgDatenGraphikModell::IstAusgewaehlt(const SBgZeichenStand& s, std::size_t i) const
{
    if (s.pBg == nullptr || i >= s.pBg->m_aBasisEintraege.size())
        return false;
    if (s.pAufruf != nullptr) {
        const auto& ind = s.pAufruf->m_aBasisIndizes;
        return std::find(ind.begin(), ind.end(), i) != ind.end();
    }
    return s.pElement != nullptr && s.pBg->m_aBasisEintraege[i].get() == s.pElement;
}

void CBgDatenGraphikModell::Zeichne(CGeraetekontext& dc, const CRect& client, const SBgZeichenStand& s) const
{
    // Without a valid layout the panels have no usable coordinates, so nothing is drawn.
    if (!m_bAufgeteilt || s.pBg == nullptr)
        return;
    CBgDaten& bg = *s.pBg;
    // The former pen and brush are kept and selected again at the end, so the caller gets its
    // context back with its own tools.
    const CStift alterStift = dc.SelectObject(Stift(WEISS));
    const plattform::CPinsel alterPinsel = dc.SelectObject(plattform::CPinsel::Voll(0));
    BereiteVor(dc, client);

    if (bg.m_Kontur.IstGeladen())
        ZeichneProfilschnitte(dc, bg);

    // Collision curves are drawn first; where both outlines coincide, the blue envelope covers the
    // red one.
    const auto umrisse = [&](plattform::COLORREF cr, bool bKollision) {
        dc.SelectObject(Stift(cr));
        for (int n : SEITEN) {
            const auto& p = bKollision ? m_aSeiten[n].m_aptKollisionskurve : m_aSeiten[n].m_aptHuellkurve;
            dc.Polyline({p.begin(), p.end()});
        }
    };
    umrisse(ROT, true);
    umrisse(BLAU, false);

    for (std::size_t i = 0; i < bg.m_aBasisEintraege.size(); ++i) {
        CBasisEintrag& e = *bg.m_aBasisEintraege[i];
        // An entry with status 1 is still drawn, although it neither widens the panels nor can be
        // picked by Waehle.
        if (e.m_nStatus >= 2)
            continue;
        const CStift stift = Stift(IstAusgewaehlt(s, i) ? WEISS : GRUEN);
        // The hit rectangle of the entry is passed along here, and Waehle later tests the mouse
        // against it; a pick therefore depends on an earlier drawing.
        for (const CGraphikelementAufruf& a : e.m_aGraphikelementAufrufe)
            e.Zeichne2D(m_aSeiten, 0.0, m_dEinheitenProMm, stift, dc, a, s.pWzDaten, &e.m_rcTreffer);
    }
    if (s.pAufruf != nullptr && s.pAufruf->m_nStatus < 2)
        ZeichneMakroBezug(dc, client, bg, *s.pAufruf);

    // The ruler comes last and fills its strip first, so that parts of a zoomed drawing that reach
    // into it are covered.
    BereiteLeisteVor(dc, client);
    // FillRect works in logical units, so the strip's device corners are converted with the
    // ruler's mapping that was just set.
    const CPoint a = dc.DPtoLP(CPoint{0, client.bottom - m_nLeistenHoehe});
    const CPoint b = dc.DPtoLP(CPoint{client.right, client.bottom});
    dc.FillRect({a.x, a.y, b.x, b.y}, plattform::CPinsel::Voll(0));
    dc.SelectObject(Stift(WEISS));
    dc.SetTextColor(WEISS);
    ZeichneMassband(dc, m_Massband);

    dc.SelectObject(alterPinsel);
    dc.SelectObject(alterStift);
}

// The profile section in the two end views: the start face turned by 270 degrees, the end
// face by 90 degrees the other way and mirrored the other way.
void CBgDatenGraphikModell::ZeichneProfilschnitte(CGeraetekontext& dc, CBgDaten& bg) const
{
    const CProfilDaten& prof = bg.m_ProfilDaten;
    const double s = m_dEinheitenProMm;
    CDxfZeichnung& kontur = bg.m_Kontur;
    kontur.BerechneAusdehnung();
    CDxfZeichenParameter par;
    // Fitting is off and the scale fixed, so the section gets the scale of the panels and meets
    // the outlines.
    par.m_bEinpassen = 0;
    par.m_bMassstabFest = 1;
    par.m_dMassstab = s;
    par.m_pProfil = nullptr;
    par.m_bHuellkurven = 0;
    par.m_bAnlage = 0;
    par.m_bEigenerStift = 1;
    par.m_crStift = WEISS;
    par.m_crHintergrund = 0;
    CDxfZeichnung hilfe(kontur.LogischerBereich());
    const CDxfPunkt null;
    const int A = prof.m_nBearbDarstellung;
    const double k1y = prof.m_dKollMax[1], k1z = prof.m_dKollMax[2];

    par.m_bGespiegelt = prof.m_bBearbGespiegelt;
    // The double remainder brings the angle into 0 to 359 for negative values too: 90 gives 0, and
    // -300 gives -30 and then 330.
    par.m_nWinkel = ((A + 270) % 360 + 360) % 360;
    // The turned section is inserted into the helper drawing to learn its size; the positions
    // below need that height and width, so this must come before them.
    hilfe.FuegeZeichnungEin(nullptr, par, kontur, &null);
    par.m_ptUrsprung = {T(prof.m_dProfilNullZ * s) + m_aSeiten[5].m_ptUrsprung.x,
                        T((k1y - hilfe.m_dHoehe - prof.m_dProfilNullY) * s) + m_aSeiten[5].m_ptUrsprung.y};
    kontur.Zeichne(&dc, par, 1, 1, nullptr);

    par.m_bGespiegelt = prof.m_bBearbGespiegelt ? 0 : 1;
    // Multiples of 180 are turned by +90, other angles by -90: 0 gives 90, 180 gives 270, 90 gives
    // 0 and 270 gives 180.
    par.m_nWinkel = A % 180 == 0 ? ((A + 90) % 360 + 360) % 360 : ((A - 90) % 360 + 360) % 360;
    hilfe.FuegeZeichnungEin(nullptr, par, kontur, &null);
    par.m_ptUrsprung = {T((k1z - hilfe.m_dBreite - prof.m_dProfilNullZ) * s) + m_aSeiten[6].m_ptUrsprung.x,
                        T((k1y - hilfe.m_dHoehe - prof.m_dProfilNullY) * s) + m_aSeiten[6].m_ptUrsprung.y};
    kontur.Zeichne(&dc, par, 1, 1, nullptr);
}

void CBgDatenGraphikModell::ZeichneMakroBezug(CGeraetekontext& dc, const CRect& client, const CBgDaten& bg,
                                              const CMakroEintrag& aufruf) const
{
    const int nSeite = aufruf.m_AufrufDaten.m_nSeite;
    // Sides without a panel end here, so the switch below may treat its default as side 6.
    if (nSeite < 1 || nSeite > 6 || nSeite == 3)
        return;
    BereiteVor(dc, client);
    // Measures how many pixels 1000 logical units take at the present zoom. If it is 100, one
    // pixel is 10 units and an arrow of 20 pixels is 200 units long, so the symbol keeps its size
    // on the screen.
    const int nGeraet = dc.LPtoDP(CSize{1000, 1000}).cx;
    if (nGeraet == 0)
        return; // the symbol would be larger than any window
    const double p = std::fabs(1000.0 / nGeraet);

    const auto& prof = bg.m_ProfilDaten;
    const auto& K0 = prof.m_dKollMin;
    const auto& K1 = prof.m_dKollMax;
    const auto& H0 = prof.m_dHuellMin;
    const auto& H1 = prof.m_dHuellMax;
    const bool bX = aufruf.m_AufrufDaten.m_nPositionsspeicherX != 0;
    const bool bY = aufruf.m_AufrufDaten.m_nPositionsspeicherY != 0;
    // Edges of the side's axes a and b: the collision envelope's for a bound position, the
    // machining envelope's otherwise.
    double aMin = 0, aMax = 0, bMin = 0, bMax = 0;
    // Example for x on side 1, with the collision envelope from 0 to 1000 and the machining
    // envelope from 5 to 995: a bound position counts from 0 or 1000, a free one from 5 or 995.
    const auto kante = [](bool bGebunden, double gebunden, double frei) { return bGebunden ? gebunden : frei; };
    switch (nSeite) {
    case 1:
        aMin = kante(bX, 0, H0[0] - K0[0]);
        aMax = kante(bX, K1[0] - K0[0], H1[0] - K0[0]);
        bMin = kante(bY, 0, H0[1] - K0[1]);
        bMax = kante(bY, K1[1] - K0[1], H1[1] - K0[1]);
        break;
    case 2:
        aMin = kante(bX, 0, H0[0] - K0[0]);
        aMax = kante(bX, K1[0] - K0[0], H1[0] - K0[0]);
        bMin = kante(bY, 0, H0[2] - K0[2]);
        bMax = kante(bY, K1[2] - K0[2], H1[2] - K0[2]);
        break;
    case 4:
        aMin = kante(bX, 0, H0[0] - K0[0]);
        aMax = kante(bX, K1[0] - K0[0], H1[0] - K0[0]);
        // The axis runs against z, so the lower edge comes from the upper end of the envelope;
        // side 6 does this for its first axis.
        bMin = kante(bY, 0, K1[2] - H1[2]);
        bMax = kante(bY, K1[2] - K0[2], K1[2] - H0[2]);
        break;
    case 5:
        aMin = kante(bX, 0, H0[2] - K0[2]);
        aMax = kante(bX, K1[2] - K0[2], H1[2] - K0[2]);
        bMin = kante(bY, 0, H0[1] - K0[1]);
        bMax = kante(bY, K1[1] - K0[1], H1[1] - K0[1]);
        break;
    default:
        aMin = kante(bX, 0, K1[2] - H1[2]);
        aMax = kante(bX, K1[2] - K0[2], K1[2] - H0[2]);
        bMin = kante(bY, 0, H0[1] - K0[1]);
        bMax = kante(bY, K1[1] - K0[1], H1[1] - K0[1]);
        break;
    }
    const double V = aufruf.m_AufrufDaten.m_dPositionX, Wy = aufruf.m_AufrufDaten.m_dPositionY;
    double a = aMin, b = bMin, ka = aMin + V, kb = bMin + Wy;
    int tau = 1, sigma = 1;
    // Picks the corner from which the call counts. With edges 5 and 995 and position 100, the
    // plain case gives 105, while a turned or a-mirrored call gives 895 with the arrow reversed.
    // The turn takes precedence over mirroring, and bit 1 over bit 2.
    if (aufruf.m_AufrufDaten.m_nDrehCode == 2) {
        a = aMax, b = bMax, ka = aMax - V, kb = bMax - Wy, tau = -1, sigma = -1;
    } else if (aufruf.m_AufrufDaten.m_nSpiegelBits & 1) {
        a = aMax, b = bMin, ka = aMax - V, kb = bMin + Wy, tau = -1;
    } else if (aufruf.m_AufrufDaten.m_nSpiegelBits & 2) {
        a = aMin, b = bMax, ka = aMin + V, kb = bMax - Wy, sigma = -1;
    }
    const CPoint o = m_aSeiten[static_cast<std::size_t>(nSeite)].m_ptUrsprung;
    const double s = m_dEinheitenProMm;
    // P0 is the reference corner that carries the two arrows, C the position of the call itself.
    const CPoint P0{o.x + T(a * s), o.y + T(b * s)};
    const CPoint C{o.x + T(ka * s), o.y + T(kb * s)};
    const int n20 = T(20 * p), n16 = T(16 * p), n4 = T(4 * p), n5 = T(5 * p);

    const CStift alt = dc.SelectObject(Stift(WEISS));
    const CPoint bSpitze{P0.x, P0.y + sigma * n20};
    dc.MoveTo(P0.x, P0.y);
    // The shaft ends at the tip and the line goes on into one barb; the pen then returns to the
    // tip for the other. sigma and tau turn the arrows towards increasing position values.
    dc.LineTo(bSpitze.x, bSpitze.y);
    dc.LineTo(P0.x - n4, P0.y + sigma * n16);
    dc.MoveTo(bSpitze.x, bSpitze.y);
    dc.LineTo(P0.x + n4, P0.y + sigma * n16);
    const CPoint aSpitze{P0.x + tau * n20, P0.y};
    dc.MoveTo(P0.x, P0.y);
    dc.LineTo(aSpitze.x, aSpitze.y);
    dc.LineTo(P0.x + tau * n16, P0.y - n4);
    dc.MoveTo(aSpitze.x, aSpitze.y);
    dc.LineTo(P0.x + tau * n16, P0.y + n4);
    dc.SelectObject(Stift(ROT));
    // The cross reaches 5 pixels to each side of the call position.
    dc.MoveTo(C.x - n5, C.y);
    dc.LineTo(C.x + n5, C.y);
    dc.MoveTo(C.x, C.y - n5);
    dc.LineTo(C.x, C.y + n5);
    dc.SelectObject(alt);
}

// Redraws the selected elements over the existing picture in the other colour. True means that at
// least one was found, so a caller can tell whether there is anything to blink.
bool CBgDatenGraphikModell::Blinke(CGeraetekontext& dc, const CRect& client, const SBgZeichenStand& s)
{
    if (!m_bAufgeteilt || s.pBg == nullptr)
        return false;
    BereiteVor(dc, client);
    bool bErstes = true;
    for (std::size_t i = 0; i < s.pBg->m_aBasisEintraege.size(); ++i) {
        const CBasisEintrag& e = *s.pBg->m_aBasisEintraege[i];
        if (e.m_nStatus != 0 || !IstAusgewaehlt(s, i))
            continue;
        // The phase changes once per call, at the first selected element, so that the elements of
        // a macro blink together.
        if (bErstes) {
            m_bBlinkPhase = !m_bBlinkPhase;
            bErstes = false;
        }
        const CStift stift = Stift(m_bBlinkPhase ? WEISS : GRUEN);
        // No hit rectangle is passed, so the ones from the last Zeichne stay as they are.
        for (const CGraphikelementAufruf& a : e.m_aGraphikelementAufrufe)
            e.Zeichne2D(m_aSeiten, 0.0, m_dEinheitenProMm, stift, dc, a, s.pWzDaten, nullptr);
    }
    return !bErstes;
}

bool CBgDatenGraphikModell::Position(CPoint geraet, const CRect& client, std::string& strX, std::string& strY) const
{
    strX.clear();
    strY.clear();
    if (!m_bAufgeteilt)
        return false;
    // This context serves only for the conversion; BereiteVor gives it the present zoom, so the
    // readout follows the visible section.
    CGeraetekontext dc;
    BereiteVor(dc, client);
    const CPoint p = dc.DPtoLP(geraet);
    const double s = m_dEinheitenProMm;
    for (int n : SEITEN) {
        const CBgSeitenansicht& f = m_aSeiten[n];
        if (!Enthaelt(f.m_rcBereich, p))
            continue;
        // Reverses the conversion of the layout: logical distance from the panel's origin divided
        // by the scale gives millimetres.
        const double dx = (p.x - f.m_ptUrsprung.x) / s, dy = (p.y - f.m_ptUrsprung.y) / s;
        const double w0 = f.m_dUrsprungWert[0], w1 = f.m_dUrsprungWert[1];
        // Sides 4 and 6 count down from the upper z end: with origin value 100 and a distance of
        // 30, side 6 reads 70. On sides 5 and 6 strX thus carries a z value.
        const double x = n == 6 ? w0 - dx : w0 + dx;
        const double y = n == 4 ? w1 - dy : w1 + dy;
        strX = plattform::Formatiere("%7.2f", x);
        strY = plattform::Formatiere("%7.2f", y);
        return true;
    }
    return false;
}

std::string CBgDatenGraphikModell::Statustext(const std::string& strX, const std::string& strY)
{
    return plattform::Formatiere("X:%s  Y:%s", strX.c_str(), strY.c_str());
}

// Compares the mouse position directly with the hit rectangles, in device coordinates and without
// a mapping. Null means that nothing selectable was hit, or nothing but the current element.
CBasisEintrag* CBgDatenGraphikModell::Waehle(CPoint geraet, CBgDaten& bg, const CBasisEintrag* pAktuell) const
{
    if (!m_bAufgeteilt)
        return nullptr;
    CBasisEintrag* pNeu = nullptr;
    for (const auto& p : bg.m_aBasisEintraege) {
        const auto& r = p->m_rcTreffer;
        if (p->m_nStatus != 0 || p.get() == pAktuell)
            continue;
        if (geraet.x >= r.left && geraet.x < r.right && geraet.y >= r.top && geraet.y < r.bottom) {
            pNeu = p.get();
            pAktuell = pNeu;
        }
    }
    return pNeu;
}
