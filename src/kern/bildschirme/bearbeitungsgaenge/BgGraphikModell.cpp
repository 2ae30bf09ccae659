/*
 * Turns mouse messages into cross-hair, rubber band and zoom, and works out and draws the scale
 * bar. m_bGefangen and m_bVerfolgen together decide what a mouse move means: a press switches from
 * tracking to dragging, and the release switches back and hands a band whose ends differ to Zoome.
 * Zoome converts the band through the mapping that BereiteVor sets up and stores the result as the
 * new window of drawing area and strip. The scale bar does not depend on the mouse state:
 * ZeichneMassband draws what MassbandStriche derives from the context's current mapping.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgGraphikModell.h"

#include "plattform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;

CPoint CBgGraphikModell::UeberLeiste(CPoint p, IBgGraphikOberflaeche& o) const
{
    // With a client bottom of 650 and a strip of 50 the limit is 600, so y = 620 becomes 600 while
    // y = 599 passes unchanged and leaves the cursor alone.
    const int nGrenze = o.Client().bottom - m_nLeistenHoehe;
    if (p.y >= nGrenze) {
        p.y = nGrenze;
        o.SetzeCursorPosition(p);
    }
    return p;
}

void CBgGraphikModell::LButtonDown(CPoint p, IBgGraphikOberflaeche& o)
{
    p = UeberLeiste(p, o);
    m_bGefangen = true;
    o.SetzePfeilcursor(true);
    // With tracking off, MouseMove takes its drag branch and Gummiband starts to return a
    // rectangle.
    m_bVerfolgen = false;
    m_bKoordinatenAnzeige = false;
    m_bFadenkreuz = false;
    // Both ends start at the same clamped point, which LButtonUp later compares with the release
    // point to tell a click from a drag.
    m_ptBandStart = m_ptBandEnde = p;
    m_bBandStart = m_bBandEnde = true;
}

void CBgGraphikModell::MouseMove(CPoint p, IBgGraphikOberflaeche& o)
{
    // The first move after the mouse was given up starts tracking again; this is how the
    // cross-hair returns after Verlassen, a click or a zoom.
    if (!m_bGefangen) {
        m_bGefangen = true;
        o.SetzePfeilcursor(false);
        m_bVerfolgen = true;
    } else if (m_bVerfolgen) {
        const CRect c = o.Client();
        // Right and bottom are exclusive, so x = c.right already counts as outside. Verlassen
        // gives up the mouse, and returning here keeps the cross-hair from being switched on again
        // below.
        if (p.x < c.left || p.y < c.top || p.x >= c.right || p.y >= c.bottom) {
            Verlassen();
            return;
        }
    } else {
        p = UeberLeiste(p, o);
    }
    if (m_bVerfolgen) {
        m_ptFadenkreuz = p;
        m_bFadenkreuz = true;
    } else {
        m_ptBandEnde = p;
    }
}

void CBgGraphikModell::Verlassen()
{
    // A drag survives the mouse leaving the window; only tracking ends here.
    if (!m_bVerfolgen)
        return;
    m_bGefangen = false;
    m_bFadenkreuz = false;
}

void CBgGraphikModell::LButtonUp(CPoint p, IBgGraphikOberflaeche& o)
{
    // Tracking resumes on every release, even one without a band, so these lines stand before the
    // early returns.
    o.SetzePfeilcursor(false);
    m_bVerfolgen = true;
    m_bKoordinatenAnzeige = true;
    if (m_bGefangen)
        p = UeberLeiste(p, o);
    m_ptFadenkreuz = p;
    m_bFadenkreuz = true;
    if (!m_bGefangen || !m_bBandStart || !m_bBandEnde)
        return;
    // Press and release points both went through UeberLeiste, so a click over the strip also
    // compares equal if x did not change.
    if (p == m_ptBandStart) {
        // A click: no zoom.
        m_bBandStart = m_bBandEnde = false;
        m_bGefangen = false;
        return;
    }
    // Zoome reads and reshapes the band ends, so they may be cleared only after it has run.
    Zoome(p, o);
    o.Neuzeichnen();
    m_ptBandStart = m_ptBandEnde = CPoint{};
    m_bBandStart = m_bBandEnde = false;
    m_bGefangen = false;
}

// The band gets the drawing area's aspect (the larger of its sides kept), stays inside the
// client area and above the strip, and becomes the window of the drawing area unless that
// would show fewer than 0.2 logical units per pixel.
void CBgGraphikModell::Zoome(CPoint p, IBgGraphikOberflaeche& o)
{
    const CRect c = o.Client();
    // The strip is taken off the height because the band must match the drawing area alone: a
    // client of 800 x 650 with a strip of 50 gives 800 / 600 = 1.333.
    const double a = static_cast<double>(c.Width()) / (c.Height() - m_nLeistenHoehe);
    CRect band{m_ptBandStart.x, m_ptBandStart.y, p.x, p.y};
    band.NormalizeRect();
    // A flat band has height 0 and gives an infinite ratio, which leads to the first branch. Width
    // and height cannot both be 0, since LButtonUp has already sorted out the click.
    const double b = static_cast<double>(band.Width()) / band.Height();
    CPoint& s = m_ptBandStart;
    CPoint& e = m_ptBandEnde;
    if (b >= a) {
        e.x = p.x;
        // The width is kept and the height derived: a drag from (100,100) to (300,200) has b = 2,
        // so n = 200 / 1.333 rounded = 150 and the end moves to (300,250).
        const int n = static_cast<std::int16_t>(static_cast<int>(band.Width() / a + 0.5));
        if (s.y < p.y) {
            e.y = s.y + n;
            // At the client edge the band is shifted, not shortened, which preserves its aspect:
            // with bottom 650, start 500 and n = 200 it becomes 450 to 650.
            if (s.y + n > c.bottom) {
                e.y = c.bottom;
                s.y = c.bottom - n;
            }
        } else {
            e.y = s.y - n;
            if (s.y - n < c.top) {
                e.y = c.top;
                s.y = c.top + n;
            }
        }
    } else {
        e.y = p.y;
        // The counterpart for a tall band: the height is kept and the width follows from it, again
        // growing in the direction of the drag.
        const int n = static_cast<std::int16_t>(static_cast<int>(band.Height() * a + 0.5));
        if (s.x < p.x) {
            e.x = s.x + n;
            if (s.x + n > c.right) {
                e.x = c.right;
                s.x = c.right - n;
            }
        } else {
            e.x = s.x - n;
            if (s.x - n < c.left) {
                e.x = c.left;
                s.x = c.left + n;
            }
        }
    }
    const int nGrenze = c.bottom - m_nLeistenHoehe;
    // Both ends move up by the same amount, so the size stays. With the limit at 600, an end at
    // 650 gives d = 51 and lands on 599, the last row above the strip.
    if (e.y >= nGrenze) {
        const int d = e.y - nGrenze + 1;
        s.y -= d;
        e.y -= d;
    }
    CRect geraet{s.x, s.y, e.x, e.y};
    geraet.NormalizeRect();
    plattform::CGeraetekontext dc;
    // The band is converted with the window still in force, so a zoom within a zoom refines the
    // current one. The window members must not change before both corners are converted.
    BereiteVor(dc, c);
    const CPoint l1 = dc.DPtoLP(CPoint{geraet.left, geraet.top});
    const CPoint l2 = dc.DPtoLP(CPoint{geraet.right, geraet.bottom});
    CRect logisch{l1.x, l1.y, l2.x, l2.y};
    logisch.NormalizeRect();
    const bool bAngenommen = geraet.Width() != 0 && geraet.Height() != 0 && logisch.Width() != 0 &&
                             logisch.Height() != 0 &&
                             static_cast<double>(logisch.Width()) / c.Width() > 0.2 &&
                             static_cast<double>(logisch.Height()) / c.Height() > 0.2;
    // A refused zoom leaves the stored windows untouched. For a client 800 pixels wide, the new
    // window must be more than 160 logical units wide.
    if (!bAngenommen) {
        o.Statuszeile(IDS_MAX_ZOOM);
        return;
    }
    // Negating and normalizing turns the y range round, so the origin gets the largest logical y:
    // a range of 10 to 90 becomes -90 to -10, and the origin's y is 90.
    logisch = {logisch.left, -logisch.top, logisch.right, -logisch.bottom};
    logisch.NormalizeRect();
    m_ptFensterUrsprung = {logisch.left, -logisch.top};
    m_sizeFenster = {logisch.Width(), logisch.Height()};
    // The strip follows in x only, which keeps the scale bar aligned with the drawing; its y
    // origin and height stay.
    m_ptLeisteUrsprung.x = m_ptFensterUrsprung.x;
    m_sizeLeiste.cx = m_sizeFenster.cx;
}

CRect CBgGraphikModell::Gummiband() const
{
    if (!m_bBandStart || !m_bBandEnde || m_bVerfolgen)
        return {};
    CRect r{m_ptBandStart.x, m_ptBandStart.y, m_ptBandEnde.x, m_ptBandEnde.y};
    r.NormalizeRect();
    return r;
}

std::vector<SMassbandStrich> CBgGraphikModell::MassbandStriche(const plattform::CGeraetekontext& dc,
                                                               const SMassband& band, int& nLinieVon,
                                                               int& nLinieBis) const
{
    nLinieVon = nLinieBis = 0;
    std::vector<SMassbandStrich> striche;
    const double upm = m_dEinheitenProMm;
    // The model length of 10 pixels picks step and unit.
    const double q = dc.DPtoLP(CSize{10, 10}).cx / upm;
    if (!std::isfinite(q) || !(q > 0.0))
        return striche;
    static constexpr double SCHRITTE[7] = {1000.0, 100.0, 10.0, 1.0, 0.1, 0.01, 0.001};
    int nEinheit = 0;
    double dSchritt = 0.0;
    for (int i = 0; i < 7; ++i) {
        // The first step that fits at least once into q wins: q = 37 mm gives the step 10 and
        // nEinheit 3. Below 0.001 mm none fits and there is no bar.
        if (std::trunc(q / SCHRITTE[i]) != 0.0) {
            nEinheit = i + 1;
            dSchritt = SCHRITTE[i];
            break;
        }
    }
    if (nEinheit == 0)
        return striche;
    // Rounds the tick distance up to 1, 2 or 5 steps, so ticks stand at least about 10 pixels
    // apart. For q = 37, n = 4 becomes 5: a tick every 50 mm and a label every 50 steps, or 500
    // mm. Above 5 the next coarser unit is used with n = 1, unless the coarsest is already
    // reached.
    double n = std::ceil(q / dSchritt);
    int nPeriode = 10;
    if (n > 5.0) {
        if (nEinheit > 1) {
            --nEinheit;
            dSchritt *= 10.0;
            n = 1.0;
        }
    } else if (n > 2.0) {
        n = 5.0;
        nPeriode = 50;
    } else if (n > 1.0) {
        nPeriode = 20;
    }
    const double s = n * dSchritt;

    const CPoint ursprung = dc.DPtoLP(dc.GetViewportOrg());
    const CSize ausdehnung = dc.DPtoLP(dc.GetViewportExt());
    const double o = static_cast<double>(ursprung.x) - band.nStartX;
    // Converts the visible logical x range back to model values and cuts it to the band's own
    // range, so no ticks are made for parts scrolled out of view.
    const double lo = std::max(band.dErster, o / upm + band.dErster);
    const double hi = std::min(band.dLetzter, (o + ausdehnung.cx) / upm + band.dErster);
    double v = std::ceil(lo / s) * s;
    const double letzter = std::floor(hi / s) * s;
    // The loop below would not end on a bar of unbounded ticks.
    if (!std::isfinite(v) || !std::isfinite(letzter) || (letzter - v) / s + 1.0 > MAX_STRICHE)
        return striche;
    const auto X = [&](double wert) {
        return plattform::ZuKoordinate((wert - band.dErster) * upm) + band.nStartX;
    };
    const auto pixel = [this](int n) { return plattform::ZuKoordinate(n * m_dEinheitenProPixel); };
    const long long nHalb = nPeriode / 2;
    long long i = 0;
    do {
        // Each value is computed from the index instead of by repeated adding, so rounding errors
        // do not build up over many ticks.
        const double w = v + static_cast<double>(i) * s;
        // k is the value counted in steps. The nudge of 1e-9 is needed because a quotient such as
        // 0.3 / 0.1 comes out just below 3 and would be cut to 2, losing the label.
        const long long k = static_cast<long long>(std::trunc(w / dSchritt + (w >= 0 ? 1e-9 : -1e-9)));
        SMassbandStrich strich;
        strich.x = X(w);
        if (k % nPeriode == 0) {
            strich.nLaenge = pixel(10);
            switch (nEinheit) {
            case 1:
            case 2: strich.strText = plattform::Formatiere("%3.1f m", w / 1000.0); break;
            case 3: strich.strText = plattform::Formatiere("%4.2f m", w / 1000.0); break;
            case 4:
            case 5: strich.strText = plattform::Formatiere("%6.1f mm", w); break;
            case 6: strich.strText = plattform::Formatiere("%7.2f mm", w); break;
            default: strich.strText = plattform::Formatiere("%8.3f mm", w); break;
            }
        } else if (k % nHalb == 0) {
            strich.nLaenge = pixel(7);
        } else {
            strich.nLaenge = pixel(4);
        }
        striche.push_back(std::move(strich));
        ++i;
    } while (v + static_cast<double>(i) * s <= letzter + s * 1e-9);
    nLinieVon = X(lo);
    nLinieBis = X(hi);
    return striche;
}

void CBgGraphikModell::ZeichneMassband(plattform::CGeraetekontext& dc, const SMassband& band) const
{
    int nVon = 0, nBis = 0;
    const std::vector<SMassbandStrich> striche = MassbandStriche(dc, band, nVon, nBis);
    // Leaves before the context is touched, so there is nothing to restore.
    if (striche.empty())
        return;
    const bool bDruck = dc.IsPrinting();
    // On a printer pen and text are black, since the screen colours default to white.
    const plattform::CStift alt = dc.SelectObject(plattform::CStift{plattform::PS_SOLID, 0, bDruck ? 0 : m_crMassband});
    const plattform::COLORREF altText = dc.SetTextColor(bDruck ? 0 : m_crMassbandText);
    const int nTextY = band.nBasisY - plattform::ZuKoordinate(10 * m_dEinheitenProPixel);
    for (const SMassbandStrich& s : striche) {
        dc.MoveTo(s.x, band.nBasisY);
        dc.LineTo(s.x, band.nBasisY - s.nLaenge);
        if (!s.strText.empty())
            dc.TextOut(s.x - dc.GetTextExtent(s.strText).cx / 2, nTextY, s.strText);
    }
    dc.MoveTo(nVon, band.nBasisY);
    dc.LineTo(nBis, band.nBasisY);
    // The caller gets its context back with the former text colour and pen.
    dc.SetTextColor(altText);
    dc.SelectObject(alt);
}
