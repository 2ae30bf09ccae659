/*
 * Decides which part of a profile drawing is visible and converts between client pixels, logical
 * units and millimetres. SetzeAbbildung links pixels to logical units from the zoom state, window
 * origin and window extent; the drawing's scale then links logical units to millimetres. Painting,
 * mouse position, zooming and snapping share that mapping, so a change to it affects them all.
 * ZeigeProfil with hint 0 or 1 loads the drawing and computes the full extent that ZoomeRechteck
 * later measures against, so directories and size have to be set before it.
 */
#include "kern/bildschirme/verwaltung/ProfilSkizzeModell.h"

#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <limits>

using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;
using S = CProfilSkizzeModell;

namespace {

constexpr plattform::COLORREF kSchwarz = 0x000000;
constexpr plattform::COLORREF kWeiss = 0xFFFFFF;

// Cuts toward zero instead of rounding: 3.7 gives 3 and -3.7 gives -3.
int Ganz(double d) { return plattform::ZuKoordinate(std::trunc(d)); }

} // namespace

S::CProfilSkizzeModell(double dLogischerBereich) : m_dLogischerBereich(dLogischerBereich), m_Zeichnung(dLogischerBereich)
{
}

void S::SetzeVerzeichnisse(std::filesystem::path symbole, std::filesystem::path anlagen)
{
    m_symbole = std::move(symbole);
    m_anlagen = std::move(anlagen);
}

// Only stores the size. The full extent and the scale are computed from it in LadeUndPasseEin, so
// they follow a new size at the next load.
void S::SetzeGroesse(int nBreite, int nHoehe)
{
    // The drawing area keeps at least one pixel.
    m_nBreite = std::max(nBreite, 21);
    m_nHoehe = std::max(nHoehe, 21);
}

bool S::ZeigeProfil(const std::string& strName, const CProfilDaten& profil, int nHinweis)
{
    // Copied before the hint is looked at, so even hint 2 or an unknown one replaces the record
    // that the next paint uses.
    m_Profil = profil;
    switch (nHinweis) {
    case 0:
    case 1:
        m_strProfilName = strName;
        LadeUndPasseEin();
        return true;
    case 3: {
        // Makes ZoomeRechteck take the corners as given. Its border correction would otherwise
        // push these corners, which lie outside the control, back inside. The flag stays set for
        // later rectangles, those from the mouse included.
        m_bRechteckFest = true;
        const int w = m_nBreite, h = m_nHoehe;
        // A rectangle 1.5 times the control: at 400 pixels wide it runs from -100 to 500, so 600
        // pixels shrink into 400. The result is ignored here because ZuTief reports a refusal.
        ZoomeRechteck({w - Ganz(1.25 * w), h - Ganz(1.25 * h)}, {Ganz(1.25 * w), Ganz(1.25 * h)});
        return true;
    }
    case 4: {
        m_bRechteckFest = true;
        const int w = m_nBreite, h = m_nHoehe;
        // Matches the 20 pixels that ZoomeRechteck takes off both y values in the states other
        // than zoomed. The rectangle covers 0.6 of each side: at width 400 it runs from 80 to 320.
        const int d = m_nZoomZustand == GEZOOMT ? 0 : 20;
        ZoomeRechteck({w - Ganz(0.8 * w), h - Ganz(0.8 * h) + d}, {Ganz(0.8 * w), Ganz(0.8 * h) + d});
        return true;
    }
    case 2:
        return true;
    default:
        return false;
    }
}

void S::LadeUndPasseEin()
{
    // A profile that fails its check keeps the drawing and fit it had.
    if (m_Profil.m_bGueltig) {
        std::string name = m_strProfilName;
        // The dot is kept by substr, so "A12.x" becomes "A12." and then "A12.dxf".
        const auto punkt = name.rfind('.');
        name = (punkt == std::string::npos ? name : name.substr(0, punkt + 1)) + "dxf";
        m_Zeichnung.LoescheInhalt();
        // A profile without its drawing shows its envelopes.
        if (m_Zeichnung.LeseDatei(m_symbole / name) != CDxfZeichnung::GELESEN) {
            m_Zeichnung.LoescheInhalt();
            return;
        }
        // The extent is counted from the stop corner, so the profile's offset from zero is added
        // to the size of its drawing.
        double dBreite = m_Zeichnung.m_dBreite + m_Profil.m_dProfilNullY;
        double dHoehe = m_Zeichnung.m_dHoehe + m_Profil.m_dProfilNullZ;
        const std::string& anlage = m_Profil.m_szAnlage;
        if (plattform::LeseLong(anlage) != 0) {
            std::string a = anlage;
            const auto p = a.rfind('.');
            if (p != std::string::npos)
                a.resize(p);
            // Loaded only to measure the fixture; the larger of profile and fixture then decides
            // the fit on each axis.
            CDxfZeichnung z(m_dLogischerBereich);
            if (!plattform::IstZulaessigerNamensteil(a + ".dxf") ||
                z.LeseDatei(m_anlagen / (a + ".dxf")) != CDxfZeichnung::GELESEN)
                return;
            dBreite = std::max(dBreite, z.m_dBreite + m_Profil.m_dAnlageNullY);
            dHoehe = std::max(dHoehe, z.m_dHoehe + m_Profil.m_dAnlageNullZ);
        }
        const double w = m_nBreite - 20, h = m_nHoehe - 20;
        // The smaller ratio lets the longer side span the whole logical range. With a range of
        // 12000 and an area of 400 by 300 pixels, the ratios are 30 and 40; 30 gives a full extent
        // of 12000 by 9000.
        m_dEinheitenProPixel = std::min(m_dLogischerBereich / w, m_dLogischerBereich / h);
        const double u = m_dEinheitenProPixel;
        m_ptVollUrsprung = {0, Ganz(h * u)};
        m_sizeVoll = {Ganz(w * u), Ganz(h * u)};
        m_ptFensterUrsprung = m_ptVollUrsprung;
        m_sizeFenster = m_sizeVoll;
        // Starts at infinity so that an axis without extent sets no limit; if neither axis has
        // one, the scale falls back to 1.0. In an extent of 12000 by 9000, a profile of 60 by 90
        // mm allows 200 and 100 units per mm, so 100 is taken.
        double m = std::numeric_limits<double>::infinity();
        if (dBreite > 0.0)
            m = std::min(m, m_sizeVoll.cx / dBreite);
        if (dHoehe > 0.0)
            m = std::min(m, m_sizeVoll.cy / dHoehe);
        m_dMassstab = std::isfinite(m) && m > 0.0 ? m : 1.0;
        // The fitted paint gives the drawing this scale; it holds from the load on, so that
        // converting and zooming before the first paint agree with the picture.
        m_Zeichnung.m_dMassstab = m_dMassstab;
    }
    m_nZoomZustand = EINGEPASST;
}

// Top is larger than bottom on purpose: the negative height makes the y axis point upwards. The 15
// pixels left and below leave room for the stop bars.
CRect S::Zielrechteck() const
{
    if (m_nZoomZustand == GEZOOMT)
        return {0, m_nHoehe, m_nBreite, 0};
    return {15, m_nHoehe - 15, m_nBreite - 5, 5};
}

CDxfZeichenParameter S::Parameter(bool bEinpassen) const
{
    CDxfZeichenParameter par;
    const bool bVoll = m_nZoomZustand != GEZOOMT;
    par.m_bEinpassen = bEinpassen && bVoll ? 1 : 0;
    par.m_bAnlageEinpassen = bVoll ? 1 : 0;
    par.m_bMassstabFest = 1;
    // In the zoomed state the drawing keeps the scale it has, since zooming changes only the
    // window and not the units per millimetre.
    par.m_dMassstab = bVoll ? m_dMassstab : m_Zeichnung.m_dMassstab;
    par.m_rectZiel = Zielrechteck();
    par.m_nWinkel = m_Profil.m_nBearbDarstellung;
    par.m_bGespiegelt = m_Profil.m_bBearbGespiegelt;
    // Points at the member, so the parameters are valid only as long as this object lives.
    par.m_pProfil = &m_Profil;
    par.m_bHuellkurven = 1;
    par.m_bAnlage = 1;
    par.m_bEigenerStift = 1;
    par.m_nStiftStil = plattform::PS_SOLID;
    par.m_crStift = kSchwarz;
    par.m_crHintergrund = kWeiss;
    return par;
}

void S::SetzeAbbildung(plattform::CGeraetekontext& dc) const
{
    dc.SetMapMode(plattform::MM_ISOTROPIC);
    dc.SetWindowOrg(m_ptFensterUrsprung.x, m_ptFensterUrsprung.y);
    // In MM_ISOTROPIC the window extent must be set before the viewport extent, because the latter
    // is adjusted to keep both axes at the same scale.
    dc.SetWindowExt(m_sizeFenster.cx, m_sizeFenster.cy);
    if (m_nZoomZustand == GEZOOMT) {
        dc.SetViewportExt(m_nBreite, -m_nHoehe);
        dc.SetViewportOrg(0, 0);
    } else {
        dc.SetViewportExt(m_nBreite - 20, 20 - m_nHoehe);
        dc.SetViewportOrg(15, 5);
    }
}

std::vector<CRect> S::Balken() const
{
    if (m_nZoomZustand != EINGEPASST)
        return {};
    // The inner edges of the bars meet at the drawing's zero corner: in a control of 420 by 320
    // that is pixel (15, 305), the lower left corner of Zielrechteck.
    return {{5, 5, 15, m_nHoehe - 5}, {5, m_nHoehe - 15, m_nBreite - 5, m_nHoehe - 5}};
}

void S::Zeichne(plattform::CGeraetekontext& dc)
{
    // In the fitted state a window origin with a zero coordinate skips the mapping here;
    // Parameter(true) then asks the drawing to fit itself.
    if (m_nZoomZustand != EINGEPASST || (m_ptFensterUrsprung.x != 0 && m_ptFensterUrsprung.y != 0))
        SetzeAbbildung(dc);
    if (m_Zeichnung.IstGeladen()) {
        CDxfZeichenParameter par = Parameter(true);
        m_Zeichnung.Zeichne(&dc, par, 1, DXF_MODUS_ZEICHNEN);
    } else {
        const CRect r = Zielrechteck();
        m_Profil.ZeichneHuellkurven(dc, &r, m_dLogischerBereich);
    }
    // Puts the context back to plain pixels, so that whatever the caller draws next is not scaled
    // by this mapping.
    dc.SetMapMode(plattform::MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
}

bool S::HuellkurvenAbbildung(plattform::CGeraetekontext& dc, double& f) const
{
    // The mapping the envelope drawing sets for the same rectangle.
    const double w0 = std::max(m_Profil.m_dHuellMax[CProfilDaten::Y], m_Profil.m_dKollMax[CProfilDaten::Y]);
    const double h0 = std::max(m_Profil.m_dHuellMax[CProfilDaten::Z], m_Profil.m_dKollMax[CProfilDaten::Z]);
    // Written as a negated comparison so that a NaN extent is rejected as well.
    if (!(w0 > 0.1) || !(h0 > 0.1))
        return false;
    f = std::min(std::fabs(m_dLogischerBereich / w0), std::fabs(m_dLogischerBereich / h0));
    const CRect r = Zielrechteck();
    dc.SetMapMode(plattform::MM_ISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(plattform::ZuKoordinate(w0 * f), plattform::ZuKoordinate(h0 * f));
    dc.SetViewportExt(r.Width(), r.Height());
    dc.SetViewportOrg(r.left, r.top);
    return true;
}

void S::PixelZuMm(CPoint p, double& dY, double& dZ) const
{
    // Used only for calculation, nothing is painted on it. The order of the cases follows Zeichne:
    // the drawing first, then the envelopes, else zero. At 100 units per mm, a logical 5000 is 50
    // mm.
    plattform::CGeraetekontext dc;
    if (m_Zeichnung.IstGeladen() && m_Zeichnung.m_dMassstab > 0.0) {
        SetzeAbbildung(dc);
        const CPoint l = dc.DPtoLP(p);
        dY = l.x / m_Zeichnung.m_dMassstab;
        dZ = l.y / m_Zeichnung.m_dMassstab;
        return;
    }
    double f = 0.0;
    if (HuellkurvenAbbildung(dc, f)) {
        const CPoint l = dc.DPtoLP(p);
        dY = l.x / f;
        dZ = l.y / f;
        return;
    }
    dY = dZ = 0.0;
}

void S::Bewege(CPoint p) { PixelZuMm(p, m_dY, m_dZ); }

std::string S::StatusText() const
{
    return "Y:" + plattform::Formatiere("%7.2f", m_dY) + "  Z:" + plattform::Formatiere("%7.2f", m_dZ);
}

// The result alone cannot tell a plain click from a successful zoom, as both return true; pGezoomt
// makes the difference. It is set before the zoom and so is true for a refused one too.
bool S::LinkeTasteLos(CPoint anfang, CPoint ende, bool* pGezoomt)
{
    if (pGezoomt)
        *pGezoomt = false;
    if (anfang.x == ende.x && anfang.y == ende.y)
        return true;
    if (pGezoomt)
        *pGezoomt = true;
    return ZoomeRechteck(anfang, ende);
}

bool S::ZoomeRechteck(CPoint a, CPoint e)
{
    const int w = m_nBreite, h = m_nHoehe;
    const bool bVoll = m_nZoomZustand != GEZOOMT;
    if (bVoll) {
        // Moves the rectangle up for the border checks below; the viewport origin of -15 instead
        // of 5 makes up for these 20 pixels when converting.
        a.y -= 20;
        e.y -= 20;
    }
    if (!m_bRechteckFest) {
        const double seite = static_cast<double>(w) / h;
        int rw = std::abs(e.x - a.x), rh = std::abs(e.y - a.y);
        // Enlarges the shorter side to the control's proportions. In a control of 400 by 200, a
        // drag of 100 by 20 becomes 100 by 50, and one of 100 by 80 becomes 160 by 80. The test
        // for 0 avoids a division by zero.
        if (rh == 0 || static_cast<double>(rw) / rh >= seite)
            rh = static_cast<int>(rw / seite + 0.5);
        else
            rw = static_cast<int>(rh * seite + 0.5);
        const int sx = e.x >= a.x ? 1 : -1, sy = e.y >= a.y ? 1 : -1;
        e.x = a.x + sx * rw;
        e.y = a.y + sy * rh;
        // Shifts the rectangle instead of cutting it, which keeps its proportions: at width 400, a
        // span from 300 to 460 becomes 240 to 400.
        if (e.x > w) {
            e.x = w;
            a.x = w - rw;
        } else if (e.x < 0) {
            e.x = 0;
            a.x = rw;
        }
        if (e.y > h) {
            e.y = h;
            a.y = h - rh;
        } else if (e.y < 0) {
            e.y = 0;
            a.y = rh;
        }
        if (e.y >= h) {
            const int d = e.y - h + 1;
            a.y -= d;
            e.y -= d;
        }
    }
    plattform::CGeraetekontext dc;
    SetzeAbbildung(dc);
    if (bVoll)
        dc.SetViewportOrg(15, -15);
    const CPoint la = dc.DPtoLP(a), le = dc.DPtoLP(e);
    // Set only after the corners are converted, because SetzeAbbildung chooses its mapping by the
    // old state.
    m_nZoomZustand = GEZOOMT;
    const int lw = std::abs(le.x - la.x), lh = std::abs(le.y - la.y);
    bool bErgebnis = true;
    m_bZuTief = false;
    if (lw > m_sizeVoll.cx || lh > m_sizeVoll.cy) {
        m_ptFensterUrsprung = m_ptVollUrsprung;
        // More than the full extent on either axis ends in the full view. Otherwise a rectangle
        // needs more than 0.2 logical units per pixel, so over 80 units at width 400; a refused
        // one leaves the window unchanged.
        m_sizeFenster = m_sizeVoll;
        m_nZoomZustand = VOLL;
    } else if (a.x == e.x || a.y == e.y || lw == 0 || lh == 0 || static_cast<double>(lw) / w <= 0.2 ||
               static_cast<double>(lh) / h <= 0.2) {
        bErgebnis = false;
        m_bZuTief = true;
    } else {
        // Logical y grows upwards, so the window's top left corner takes the smaller x but the
        // larger y.
        m_ptFensterUrsprung = {std::min(la.x, le.x), std::max(la.y, le.y)};
        m_sizeFenster = {lw, lh};
    }
    return bErgebnis;
}

bool S::NaechsterPunkt(const std::vector<CVektor>& punkte, double x, double y, double& px, double& py)
{
    double best = std::numeric_limits<double>::infinity();
    bool bGefunden = false;
    for (const CVektor& v : punkte) {
        // Squared distances order the points just as real ones do, so no root is needed. px and py
        // are written only when a point is found.
        const double d = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
        if (d < best) {
            best = d;
            px = v.x;
            py = v.y;
            bGefunden = true;
        }
    }
    return bGefunden;
}

bool S::LinienMitte(const std::vector<CVektor>& paare, double x, double y, double& px, double& py)
{
    double best = std::numeric_limits<double>::infinity();
    bool bGefunden = false;
    for (std::size_t i = 0; i + 1 < paare.size(); i += 2) {
        const CVektor& p = paare[i];
        const CVektor& q = paare[i + 1];
        // Spanning on one axis is enough, so that vertical and horizontal lines can be hit. The
        // distance is then measured to the line extended at both ends: for (0,0) to (10,0) and a
        // click at (4,3) it is 3, and the result is the midpoint (5,0).
        const bool bInX = (x > std::min(p.x, q.x) && x < std::max(p.x, q.x));
        const bool bInY = (y > std::min(p.y, q.y) && y < std::max(p.y, q.y));
        if (!bInX && !bInY)
            continue;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double l = std::hypot(dx, dy);
        const double d = l > 0.0 ? std::fabs(dy * (x - p.x) - dx * (y - p.y)) / l : std::hypot(x - p.x, y - p.y);
        if (d < best) {
            best = d;
            px = (p.x + q.x) / 2.0;
            py = (p.y + q.y) / 2.0;
            bGefunden = true;
        }
    }
    return bGefunden;
}

bool S::FangePunkt(CPoint klick, unsigned nFangModus, CPoint& treffer)
{
    if (nFangModus == 0 || !m_Zeichnung.IstGeladen())
        return false;
    plattform::CGeraetekontext dc;
    SetzeAbbildung(dc);
    const CPoint l = dc.DPtoLP(klick);
    // The drawing collects its points here during the paint below; without clearing, those of an
    // earlier click would take part again.
    m_Zeichnung.m_aPunkte.clear();
    double px = l.x, py = l.y;
    if (nFangModus == FANG_ENDPUNKT || nFangModus == FANG_LINIENMITTE) {
        CDxfZeichenParameter par = Parameter(false);
        const bool bEnden = nFangModus == FANG_ENDPUNKT;
        m_Zeichnung.Zeichne(&dc, par, 1, bEnden ? DXF_MODUS_ENDPUNKTE : DXF_MODUS_MITTELPUNKTE);
        // The collecting pass was given the same context, so the mapping is set again before
        // LPtoDP relies on it.
        SetzeAbbildung(dc);
        if (m_Zeichnung.m_aPunkte.empty())
            return false;
        const bool b = bEnden ? NaechsterPunkt(m_Zeichnung.m_aPunkte, l.x, l.y, px, py)
                              : LinienMitte(m_Zeichnung.m_aPunkte, l.x, l.y, px, py);
        if (!b) {
            // No line spans the click: the clicked point stays.
            px = l.x;
            py = l.y;
        }
    }
    // Cut to whole units first, so that the millimetre values and the returned pixel come from the
    // same point: 5000.8 becomes 5000, which is 50 mm at 100 units per mm.
    const CPoint p{Ganz(px), Ganz(py)};
    const double s = m_Zeichnung.m_dMassstab > 0.0 ? m_Zeichnung.m_dMassstab : 1.0;
    m_dY = p.x / s;
    m_dZ = p.y / s;
    treffer = dc.LPtoDP(p);
    return true;
}
