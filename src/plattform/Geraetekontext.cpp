#include "plattform/Geraetekontext.h"

#include "plattform/Format.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace plattform {

namespace {

// Coordinates are rounded half up, as the mapping of the GDI does; this runs for every point
// drawn, so the floor is done by hand in the range of int.
int Runde(double d)
{
    d += 0.5;
    if (!(d > -2147483648.0 && d < 2147483647.0))
        return ZuKoordinate(d);
    const int i = static_cast<int>(d);
    return d < i ? i - 1 : i;
}

std::string Hex(COLORREF c)
{
    return Formatiere("%06x", static_cast<unsigned>(c & 0xFFFFFFu));
}

} // namespace

int ZuKoordinate(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

std::string Text(const CStift& s)
{
    return Formatiere("Stift(%d,%d,%s)", s.nStil, s.nBreite, Hex(s.cr).c_str());
}

std::string Text(const CPinsel& p)
{
    return p.bNull ? std::string("Pinsel(null)") : Formatiere("Pinsel(%s)", Hex(p.cr).c_str());
}

int CGeraetekontext::SetMapMode(int nModus)
{
    const int alt = m_nModus;
    m_nModus = nModus;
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
    if (m_nModus == MM_TEXT)
        return true;
    if (cx == 0 || cy == 0)
        return false;
    m_FensterAusdehnung = {cx, cy};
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
    const double xdim = std::fabs(static_cast<double>(v.cx) / w.cx);
    const double ydim = std::fabs(static_cast<double>(v.cy) / w.cy);
    if (xdim > ydim) {
        const int minimum = v.cx >= 0 ? 1 : -1;
        v.cx = Runde(v.cx * ydim / xdim);
        if (v.cx == 0)
            v.cx = minimum;
    } else {
        const int minimum = v.cy >= 0 ? 1 : -1;
        v.cy = Runde(v.cy * xdim / ydim);
        if (v.cy == 0)
            v.cy = minimum;
    }
}

CPoint CGeraetekontext::LPtoDP(CPoint p) const
{
    return {Runde((static_cast<double>(p.x) - m_FensterUrsprung.x) * m_dFaktorX + m_SichtUrsprung.x),
            Runde((static_cast<double>(p.y) - m_FensterUrsprung.y) * m_dFaktorY + m_SichtUrsprung.y)};
}

void CGeraetekontext::BerechneFaktoren()
{
    m_dFaktorX = static_cast<double>(m_SichtAusdehnung.cx) / m_FensterAusdehnung.cx;
    m_dFaktorY = static_cast<double>(m_SichtAusdehnung.cy) / m_FensterAusdehnung.cy;
}

CPoint CGeraetekontext::DPtoLP(CPoint p) const
{
    const auto& w = m_FensterAusdehnung;
    const auto& v = m_SichtAusdehnung;
    return {Runde((static_cast<double>(p.x) - m_SichtUrsprung.x) * w.cx / v.cx + m_FensterUrsprung.x),
            Runde((static_cast<double>(p.y) - m_SichtUrsprung.y) * w.cy / v.cy + m_FensterUrsprung.y)};
}

CSize CGeraetekontext::DPtoLP(CSize s) const
{
    const auto& w = m_FensterAusdehnung;
    const auto& v = m_SichtAusdehnung;
    return {Runde(static_cast<double>(s.cx) * std::abs(static_cast<double>(w.cx)) / std::abs(static_cast<double>(v.cx))),
            Runde(static_cast<double>(s.cy) * std::abs(static_cast<double>(w.cy)) / std::abs(static_cast<double>(v.cy)))};
}

CSize CGeraetekontext::LPtoDP(CSize s) const
{
    const auto& w = m_FensterAusdehnung;
    const auto& v = m_SichtAusdehnung;
    return {Runde(static_cast<double>(s.cx) * std::abs(static_cast<double>(v.cx)) / std::abs(static_cast<double>(w.cx))),
            Runde(static_cast<double>(s.cy) * std::abs(static_cast<double>(v.cy)) / std::abs(static_cast<double>(w.cy)))};
}

CStift CGeraetekontext::SelectObject(const CStift& stift)
{
    if (m_bProtokolliert)
        Notiere("SelectObject(" + Text(stift) + ")");
    return std::exchange(m_Stift, stift);
}

CPinsel CGeraetekontext::SelectObject(const CPinsel& pinsel)
{
    if (m_bProtokolliert)
        Notiere("SelectObject(" + Text(pinsel) + ")");
    return std::exchange(m_Pinsel, pinsel);
}

CPoint CGeraetekontext::MoveTo(int x, int y)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("MoveTo(%d,%d)", x, y));
    return std::exchange(m_Position, CPoint{x, y});
}

void CGeraetekontext::LineTo(int x, int y)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("LineTo(%d,%d)", x, y));
    if (m_Stift.nStil != PS_NULL)
        GeraetLinie(LPtoDP(m_Position), LPtoDP(CPoint{x, y}));
    m_Position = {x, y};
}

void CGeraetekontext::Arc(const CRect& rect, CPoint start, CPoint ende)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("Arc(%d,%d,%d,%d,%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom,
                           start.x, start.y, ende.x, ende.y));
    if (m_Stift.nStil == PS_NULL)
        return;
    const CPoint a = LPtoDP(rect.TopLeft());
    const CPoint b = LPtoDP(CPoint{rect.right, rect.bottom});
    CRect r{a.x, a.y, b.x, b.y};
    r.NormalizeRect();
    GeraetBogen(r, LPtoDP(start), LPtoDP(ende));
}

void CGeraetekontext::Rectangle(const CRect& rect)
{
    if (m_bProtokolliert)
        Notiere(Formatiere("Rectangle(%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom));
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

} // namespace plattform
