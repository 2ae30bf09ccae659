/*
 * Keeps the window origin and extent of the 2D drawing area and puts them into a device context;
 * setting a mapping also replaces the full view kept beside it.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgDxf2dModell.h"

#include <algorithm>

using plattform::CPoint;
using plattform::CRect;

CBgDxf2dModell::CBgDxf2dModell(int nBereich) : m_nBereich(nBereich)
{
    // The band zoom works on the area alone: no strip below it.
    m_nLeistenHoehe = 0;
    Zuruecksetzen();
}

CRect CBgDxf2dModell::Flaeche(const CRect& client)
{
    return {client.left + RAND, client.top + RAND, client.right - RAND, client.bottom - RAND};
}

CPoint CBgDxf2dModell::Innerhalb(CPoint p, const CRect& f, bool& bVerschoben)
{
    // The inner std::max holds the upper bound at the lower one when a small client turns the area
    // inside out, as std::clamp needs ordered bounds.
    const CPoint q{std::clamp(p.x, f.left, std::max(f.left, f.right)), std::clamp(p.y, f.top, std::max(f.top, f.bottom))};
    bVerschoben = q != p;
    return q;
}

void CBgDxf2dModell::BereiteVor(plattform::CGeraetekontext& dc, const CRect& f) const
{
    dc.SetMapMode(plattform::MM_ISOTROPIC);
    dc.SetWindowOrg(m_ptFensterUrsprung.x, m_ptFensterUrsprung.y);
    // An isotropic mode needs the window extent before the viewport extent, which is then adjusted
    // to equal scales.
    dc.SetWindowExt(m_sizeFenster.cx, m_sizeFenster.cy);
    dc.SetViewportExt(f.Width(), -f.Height());
    dc.SetViewportOrg(f.left, f.top);
}

void CBgDxf2dModell::SetzeAbbildung(CPoint ursprung, plattform::CSize ausdehnung)
{
    m_ptFensterUrsprung = ursprung;
    m_sizeFenster = ausdehnung;
    m_ptVollUrsprung = ursprung;
    m_sizeVoll = ausdehnung;
}

void CBgDxf2dModell::Zuruecksetzen() { SetzeAbbildung({0, 0}, {m_nBereich, m_nBereich}); }
