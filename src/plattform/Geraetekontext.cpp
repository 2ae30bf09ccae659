/*
 * Takes drawing calls in logical coordinates, converts them to device pixels and hands them to the
 * Geraet... functions, which do the actual drawing. While m_bProtokolliert is set, the calls are
 * also noted as text, before any early return for a null pen or brush. The mapping setters store
 * origins and extents, and BerechneFaktoren derives the scale factors from the extents, so it has
 * to run after each change to them. Pen, brush, text colour and world transform stay in force
 * until replaced.
 */
#include "plattform/Geraetekontext.h"

#include "plattform/Format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace plattform {

namespace {

constexpr double PI = 3.141592653589793;

std::string Hex(COLORREF c)
{
    // The mask drops the top byte, so the text has exactly six digits: 255 gives "0000ff".
    return Formatiere("%06x", static_cast<unsigned>(c & 0xFFFFFFu));
}

} // namespace

std::string Text(const CStift& s)
{
    return Formatiere("Stift(%d,%d,%s)", s.nStil, s.nBreite, Hex(s.cr).c_str());
}

std::string Text(const CPinsel& p)
{
    // Tested first, so colour and hatch of a null brush never show in the text.
    if (p.bNull)
        return "Pinsel(null)";
    if (p.IstSchraffur())
        return Formatiere("Pinsel(%s,HS%d)", Hex(p.cr).c_str(), p.nSchraffur);
    return Formatiere("Pinsel(%s)", Hex(p.cr).c_str());
}

bool SchraffurPixel(int nStil, int x, int y)
{
    // The pattern repeats every 8 pixels; & 7 keeps negative coordinates in step.
    const int px = x & 7;
    const int py = y & 7;
    switch (nStil) {
    case HS_HORIZONTAL: return py == 7;
    case HS_VERTICAL: return px == 7;
    // Example: x = -1, y = 15 gives px = 7 and py = 7, a pixel on the line.
    case HS_FDIAGONAL: return px == py;
    case HS_BDIAGONAL: return px + py == 7;
    case HS_CROSS: return px == 7 || py == 7;
    case HS_DIAGCROSS: return px == py || px + py == 7;
    // An unknown style sets every pixel, which amounts to a solid fill.
    default: return true;
    }
}

int CGeraetekontext::SetMapMode(int nModus)
{
    const int alt = m_nModus;
    m_nModus = nModus;
    // MM_TEXT means one unit per pixel, so the extents return to 1:1. Other modes keep the extents
    // in force until the next SetWindowExt or SetViewportExt; the origins survive every change of
    // mode.
    if (nModus == MM_TEXT) {
        m_FensterAusdehnung = {1, 1};
        m_SichtAusdehnung = {1, 1};
        BerechneFaktoren();
    }
    if (m_bProtokolliert)
        Notiere(Formatiere("SetMapMode(%d)", nModus));
    return alt;
}

CPoint CGeraetekontext::SetWindowOrg(int x, int y)
{
    const CPoint alt = m_FensterUrsprung;
    // The factors depend on the extents alone, so moving an origin needs no BerechneFaktoren.
    m_FensterUrsprung = {x, y};
    if (m_bProtokolliert)
        Notiere(Formatiere("SetWindowOrg(%d,%d)", x, y));
    return alt;
}

CPoint CGeraetekontext::SetViewportOrg(int x, int y)
{
    const CPoint alt = m_SichtUrsprung;
    m_SichtUrsprung = {x, y};
    if (m_bProtokolliert)
        Notiere(Formatiere("SetViewportOrg(%d,%d)", x, y));
    return alt;
}

bool CGeraetekontext::SetWindowExt(int cx, int cy)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("SetWindowExt(%d,%d)", cx, cy));
    // MM_TEXT has fixed extents: the call succeeds but changes nothing.
    if (m_nModus == MM_TEXT)
        return true;
    // The extents serve as divisors, so a zero is refused and the old pair stays valid.
    if (cx == 0 || cy == 0)
        return false;
    m_FensterAusdehnung = {cx, cy};
    // Has to come before BerechneFaktoren, because it may change the viewport extent the factors
    // are computed from.
    if (m_nModus == MM_ISOTROPIC)
        PasseIsotropAn();
    BerechneFaktoren();
    return true;
}

bool CGeraetekontext::SetViewportExt(int cx, int cy)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("SetViewportExt(%d,%d)", cx, cy));
    if (m_nModus == MM_TEXT)
        return true;
    if (cx == 0 || cy == 0)
        return false;
    // In MM_ISOTROPIC the adjustment overwrites this value. A window extent set later therefore
    // starts from the shrunk viewport, not from the one requested here.
    m_SichtAusdehnung = {cx, cy};
    if (m_nModus == MM_ISOTROPIC)
        PasseIsotropAn();
    BerechneFaktoren();
    return true;
}

// Isotropic: one logical unit is as long in x as in y, so the axis with the larger scale gets
// its viewport extent shrunk to the other axis's scale (square pixels assumed).
void CGeraetekontext::PasseIsotropAn()
{
    auto& v = m_SichtAusdehnung;
    const auto& w = m_FensterAusdehnung;
    // Example: window 100x100 and viewport 400x200 give scales 4 and 2, so v.cx becomes 400 * 2 /
    // 4 = 200. The absolute values let a flipped axis compare by size only.
    const double xdim = std::fabs(static_cast<double>(v.cx) / w.cx);
    const double ydim = std::fabs(static_cast<double>(v.cy) / w.cy);
    if (xdim > ydim) {
        // The sign is taken before shrinking: if the extent rounds to 0, it becomes 1 or -1, which
        // keeps the axis direction and avoids a zero divisor.
        const int minimum = v.cx >= 0 ? 1 : -1;
        v.cx = RundeKoordinate(v.cx * ydim / xdim);
        if (v.cx == 0)
            v.cx = minimum;
    } else {
        const int minimum = v.cy >= 0 ? 1 : -1;
        v.cy = RundeKoordinate(v.cy * xdim / ydim);
        if (v.cy == 0)
            v.cy = minimum;
    }
}

void CGeraetekontext::BerechneFaktoren()
{
    // A negative factor marks a flipped axis; Arc relies on that sign to find its direction.
    m_dFaktorX = static_cast<double>(m_SichtAusdehnung.cx) / m_FensterAusdehnung.cx;
    m_dFaktorY = static_cast<double>(m_SichtAusdehnung.cy) / m_FensterAusdehnung.cy;
}

CPoint CGeraetekontext::DPtoLP(CPoint p) const
{
    const auto& w = m_FensterAusdehnung;
    const auto& v = m_SichtAusdehnung;
    // Takes off the viewport origin, scales by window over viewport, then adds the window origin.
    // With window 100, viewport 200 and origins 5 and 10, device x 50 gives 40 * 100 / 200 + 5 =
    // 25. Working in double keeps the difference and product from overflowing int. The world
    // transform is not undone here.
    return {RundeKoordinate((static_cast<double>(p.x) - m_SichtUrsprung.x) * w.cx / v.cx + m_FensterUrsprung.x),
            RundeKoordinate((static_cast<double>(p.y) - m_SichtUrsprung.y) * w.cy / v.cy + m_FensterUrsprung.y)};
}

CSize CGeraetekontext::DPtoLP(CSize s) const
{
    const auto& w = m_FensterAusdehnung;
    const auto& v = m_SichtAusdehnung;
    // A size has no position, so the origins drop out, and absolute extents keep a positive size
    // positive on a flipped axis.
    return {RundeKoordinate(static_cast<double>(s.cx) * std::abs(static_cast<double>(w.cx)) / std::abs(static_cast<double>(v.cx))),
            RundeKoordinate(static_cast<double>(s.cy) * std::abs(static_cast<double>(w.cy)) / std::abs(static_cast<double>(v.cy)))};
}

CSize CGeraetekontext::LPtoDP(CSize s) const
{
    const auto& w = m_FensterAusdehnung;
    const auto& v = m_SichtAusdehnung;
    return {RundeKoordinate(static_cast<double>(s.cx) * std::abs(static_cast<double>(v.cx)) / std::abs(static_cast<double>(w.cx))),
            RundeKoordinate(static_cast<double>(s.cy) * std::abs(static_cast<double>(v.cy)) / std::abs(static_cast<double>(w.cy)))};
}

CStift CGeraetekontext::SelectObject(const CStift& stift)
{
    if (m_bProtokolliert)
        Notiere("SelectObject(" + Text(stift) + ")");
    // Returns the former pen, so a caller can restore it by selecting it again.
    return std::exchange(m_Stift, stift);
}

CPinsel CGeraetekontext::SelectObject(const CPinsel& pinsel)
{
    if (m_bProtokolliert)
        Notiere("SelectObject(" + Text(pinsel) + ")");
    return std::exchange(m_Pinsel, pinsel);
}

void CGeraetekontext::NotiereZug(const char* name, int x, int y)
{
    Notiere(Formatiere("%s(%d,%d)", name, x, y));
}

void CGeraetekontext::Arc(const CRect& rect, CPoint start, CPoint ende)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("Arc(%d,%d,%d,%d,%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom,
                           start.x, start.y, ende.x, ende.y));
    if (m_Stift.nStil == PS_NULL)
        return;
    if (MitWelt()) {
        // Turned by the world transform: the arc as a line through its points.
        const double cx = (static_cast<double>(rect.left) + rect.right) / 2.0;
        const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2.0;
        // Start and end only give directions from the centre; they need not lie on the curve.
        const double a0 = std::atan2(start.y - cy, start.x - cx);
        double spanne = std::atan2(ende.y - cy, ende.x - cx) - a0;
        // Counter-clockwise on the screen is clockwise in logical units when one axis flips.
        const bool bGespiegelt = (m_dFaktorX < 0.0) != (m_dFaktorY < 0.0);
        // With y growing downwards, counter-clockwise on the screen means a falling angle. The
        // span is negated, brought into the range above 0 up to 2 PI, and negated back. Example:
        // from angle 0 to -PI/2 it ends as -PI/2, a quarter turn; to +PI/2 it ends as -3/2 PI, the
        // long way round.
        if (!bGespiegelt) {
            spanne = -spanne;
        }
        spanne = std::fmod(spanne, 2.0 * PI);
        // Equal directions give a span of 0, which becomes a full turn rather than an empty arc.
        if (spanne <= 0.0)
            spanne += 2.0 * PI;
        if (!bGespiegelt)
            spanne = -spanne;
        std::vector<CPoint> punkte;
        Ellipsenpunkte(cx, cy, std::fabs(rect.right - cx), std::fabs(rect.bottom - cy), a0, spanne, punkte);
        for (std::size_t i = 1; i < punkte.size(); ++i)
            GeraetLinie(punkte[i - 1], punkte[i]);
        return;
    }
    const CPoint a = LPtoDP(rect.TopLeft());
    const CPoint b = LPtoDP(CPoint{rect.right, rect.bottom});
    CRect r{a.x, a.y, b.x, b.y};
    // A flipped axis swaps the corners, so they are sorted again after the conversion.
    r.NormalizeRect();
    GeraetBogen(r, LPtoDP(start), LPtoDP(ende));
}

void CGeraetekontext::Rectangle(const CRect& rect)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("Rectangle(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom));
    if (MitWelt()) {
        // A turned rectangle no longer fits a CRect, so its corners go out as a polygon, listed in
        // order round the edge; any other order would make the outline cross itself.
        GeraetPolygon({WeltZuGeraet(rect.left, rect.top), WeltZuGeraet(rect.right, rect.top),
                       WeltZuGeraet(rect.right, rect.bottom), WeltZuGeraet(rect.left, rect.bottom)});
        return;
    }
    const CPoint a = LPtoDP(rect.TopLeft());
    const CPoint b = LPtoDP(CPoint{rect.right, rect.bottom});
    CRect r{a.x, a.y, b.x, b.y};
    r.NormalizeRect();
    GeraetRechteck(r);
}

bool CGeraetekontext::FloodFill(int x, int y, COLORREF crRand)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("FloodFill(%d,%d,%s)", x, y, Hex(crRand).c_str()));
    return GeraetFuellen(LPtoDP(CPoint{x, y}), crRand);
}

// --- Shapes, text and world transform ---

void CGeraetekontext::Ellipsenpunkte(double cx, double cy, double rx, double ry, double a0, double spanne,
                                     std::vector<CPoint>& punkte) const
{
    // Enough steps that a chord stays within about a pixel of the curve, at most 256 a turn.
    const double rGeraet = std::max(std::fabs(rx * m_dFaktorX), std::fabs(ry * m_dFaktorY));
    // Example: a radius of 100 pixels gives 8 + 4 * 10 = 48 steps for a full turn and 12 for a
    // quarter.
    double dSchritte = std::ceil(std::fabs(spanne) / (2.0 * PI) * std::min(256.0, 8.0 + 4.0 * std::sqrt(rGeraet)));
    // Written as a negation so that NaN, too, ends up as one step; n must not be 0, since the loop
    // divides by it.
    if (!(dSchritte >= 1.0))
        dSchritte = 1.0;
    const int n = static_cast<int>(std::min(dSchritte, 256.0));
    // Both ends are included, giving n + 1 points, and they are appended, so RoundRect can chain
    // several arcs in one list.
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + spanne * i / n;
        punkte.push_back(WeltZuGeraet(cx + rx * std::cos(a), cy + ry * std::sin(a)));
    }
}

void CGeraetekontext::Ellipse(const CRect& rect)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("Ellipse(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom));
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2.0;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2.0;
    std::vector<CPoint> punkte;
    Ellipsenpunkte(cx, cy, std::fabs(rect.right - cx), std::fabs(rect.bottom - cy), 0.0, 2.0 * PI, punkte);
    // The last point of a full turn repeats the first, and the polygon closes without it.
    punkte.pop_back();
    GeraetPolygon(punkte);
}

void CGeraetekontext::RoundRect(const CRect& rect, int nBreite, int nHoehe)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("RoundRect(%d,%d,%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom, nBreite,
                           nHoehe));
    CRect r = rect;
    r.NormalizeRect();
    // The corner ellipse is never larger than the rectangle.
    const double rx = std::min(std::fabs(nBreite / 2.0), (static_cast<double>(r.right) - r.left) / 2.0);
    // nHoehe is the full height of the corner ellipse, hence the halving. For a rectangle 10 high,
    // an nHoehe of 30 is cut from 15 to 5.
    const double ry = std::min(std::fabs(nHoehe / 2.0), (static_cast<double>(r.bottom) - r.top) / 2.0);
    std::vector<CPoint> punkte;
    // A zero radius in either direction leaves square corners.
    if (rx <= 0.0 || ry <= 0.0) {
        punkte = {WeltZuGeraet(r.left, r.top), WeltZuGeraet(r.right, r.top), WeltZuGeraet(r.right, r.bottom),
                  WeltZuGeraet(r.left, r.bottom)};
    } else {
        const double l = r.left + rx, rr = r.right - rx, t = r.top + ry, b = r.bottom - ry;
        // With y downwards, the quarters run bottom right, bottom left, top left, top right. Each
        // starts on the side where the previous one ended, so the straight sides arise simply by
        // joining the points.
        Ellipsenpunkte(rr, b, rx, ry, 0.0, PI / 2.0, punkte);
        Ellipsenpunkte(l, b, rx, ry, PI / 2.0, PI / 2.0, punkte);
        Ellipsenpunkte(l, t, rx, ry, PI, PI / 2.0, punkte);
        Ellipsenpunkte(rr, t, rx, ry, 1.5 * PI, PI / 2.0, punkte);
    }
    GeraetPolygon(punkte);
}

namespace {
// Gives, for example, "Polygon(0,0;10,5)", and "Polygon()" for an empty list.
std::string Punkte(const char* name, const std::vector<CPoint>& punkte)
{
    std::string s = name;
    s += '(';
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        if (i > 0)
            s += ';';
        s += Formatiere("%d,%d", punkte[i].x, punkte[i].y);
    }
    return s + ')';
}
} // namespace

void CGeraetekontext::Polyline(const std::vector<CPoint>& punkte)
{
    if (m_bProtokolliert)
        Notiere(Punkte("Polyline", punkte));
    if (m_Stift.nStil == PS_NULL)
        return;
    // Starting at 1 means that an empty list or a single point draws nothing.
    for (std::size_t i = 1; i < punkte.size(); ++i)
        GeraetLinie(WeltZuGeraet(punkte[i - 1].x, punkte[i - 1].y), WeltZuGeraet(punkte[i].x, punkte[i].y));
}

void CGeraetekontext::Polygon(const std::vector<CPoint>& punkte)
{
    if (m_bProtokolliert)
        Notiere(Punkte("Polygon", punkte));
    std::vector<CPoint> geraet;
    geraet.reserve(punkte.size());
    for (const CPoint& p : punkte)
        geraet.push_back(WeltZuGeraet(p.x, p.y));
    GeraetPolygon(geraet);
}

void CGeraetekontext::FillRect(const CRect& rect, const CPinsel& pinsel)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("FillRect(%d,%d,%d,%d,", rect.left, rect.top, rect.right, rect.bottom) + Text(pinsel) +
                ")");
    if (pinsel.bNull)
        return;
    const CPoint a = LPtoDP(rect.TopLeft());
    const CPoint b = LPtoDP(CPoint{rect.right, rect.bottom});
    CRect r{a.x, a.y, b.x, b.y};
    r.NormalizeRect();
    // Fills with the brush passed in; the selected m_Pinsel is neither used nor changed.
    GeraetFlaeche(r, pinsel);
}

COLORREF CGeraetekontext::SetTextColor(COLORREF cr)
{
    if (m_bProtokolliert)
        Notiere("SetTextColor(" + Hex(cr) + ")");
    return std::exchange(m_crText, cr);
}

void CGeraetekontext::TextOut(int x, int y, const std::string& text)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("TextOut(%d,%d,", x, y) + text + ")");
    // Only the anchor point is transformed here; the text is passed on as it is.
    GeraetText(WeltZuGeraet(x, y), text);
}

CSize CGeraetekontext::GetTextExtent(const std::string& text) const
{
    // The size is measured in device pixels and converted back, so it follows the current extents
    // but not the world transform.
    return DPtoLP(GeraetTextGroesse(text));
}

int CGeraetekontext::SetGraphicsMode(int nModus)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("SetGraphicsMode(%d)", nModus));
    // An unknown mode returns 0 and leaves the current one in force.
    if (nModus != GM_COMPATIBLE && nModus != GM_ADVANCED)
        return 0;
    return std::exchange(m_nGrafikModus, nModus);
}

bool CGeraetekontext::SetWorldTransform(const XFORM& xf)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("SetWorldTransform(%.6g,%.6g,%.6g,%.6g,%.6g,%.6g)", xf.eM11, xf.eM12, xf.eM21, xf.eM22,
                           xf.eDx, xf.eDy));
    // SetGraphicsMode(GM_ADVANCED) has to come first; otherwise the old transform stays and the
    // result is false.
    if (m_nGrafikModus != GM_ADVANCED)
        return false;
    // Replaces the previous transform; the two are not combined.
    m_Welt = xf;
    return true;
}

} // namespace plattform
