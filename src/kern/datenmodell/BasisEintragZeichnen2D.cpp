// The 2D drawing of a base entry's geometry calls on the side panels of a machining pass.
//
// A point (x, y) of a side's frame lies at the panel origin plus trunc(S * x), trunc(S * y);
// the products are truncated as a whole, as the stored drawings were made. Figures smaller
// than 5 pixels are widened to 5 (3 for the groove's half width) so that every element stays
// visible and pickable; the hit rectangle is the figure's box in pixels plus 2 on every side.
//
// Cuts through an edge of the profile leave traces on the neighbouring panels: the notches
// (types 4, 7, 11, 12) by fixed tables per side, the bevels (9, 10) by clipping the slanted
// plane to the piece as seen from the side. Each figure keeps the constant of pi it was drawn
// with (they differ in the last digits, and the pixels follow them).

#include "kern/datenmodell/BasisEintrag.h"

#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

using plattform::CGeraetekontext;
using plattform::CPinsel;
using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;

namespace {

// The values are compared directly with m_nTyp of a call, so renumbering an entry would send calls
// to a different figure. The value 8 has no name here and ends in the default branch of Zeichne2D.
enum ETyp {
    TYP_LANGLOCH = 1,
    TYP_KREIS = 2,
    TYP_RECHTECK = 3,
    TYP_KLINKSCHNITT = 4,
    TYP_STRECKE = 5,
    TYP_KREISNUT = 6,
    TYP_SCHIFTERSCHNITT = 7,
    TYP_SCHRAEGSCHNITT = 9,
    TYP_UMLAUF_SCHRAEGSCHNITT = 10,
    TYP_AK_KLINKSCHNITT = 11,
    TYP_FORMFRAESER_KLINKSCHNITT = 12,
    TYP_RECHTECK_RICHTUNG = 13,
};

constexpr int MINDESTGROESSE = 5;  // device pixels
// Compared with half the groove's width, not the full width, so the whole groove comes out at
// least about twice this wide.
constexpr int NUT_MINDESTBREITE = 3;
constexpr int TREFFER_RAND = 2;

int T(double d)
{
    return plattform::ZuKoordinate(d);
}

// A parameter list may be shorter than the index asked for: a missing value reads as 0.0. The
// drawing code relies on this and indexes without checking the size first.
double Wert(const CParameterArray& a, std::size_t i)
{
    return i < a.size() ? a[i].m_dWert : 0.0;
}

// The vector rotation of the geometry library: angle modulo 360, its degree factor.
std::pair<double, double> Drehe(double vx, double vy, double dWinkel)
{
    // fmod keeps the sign of the angle, so -450 becomes -90 and the rotation sense is preserved.
    const double r = std::fmod(dWinkel, 360.0) * GEO_GRAD_ZU_RAD;
    const double c = std::cos(r), s = std::sin(r);
    return {vx * c - vy * s, vx * s + vy * c};
}

// hx and hy are half extents. They are passed separately because the 5 pixel minimum can convert
// to different logical sizes in x and y.
CRect Box(CPoint m, int hx, int hy)
{
    return {m.x - hx, m.y - hy, m.x + hx, m.y + hy};
}

// Takes minimum and maximum side by side, so both rectangles must already be normalized.
CRect Vereinigung(const CRect& a, const CRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Drawing of one call: the panel mapping and the device-unit rules.
class CZeichner {
public:
    // Keeps a reference to the device context, which must outlive this object. d is the X offset
    // in the units of the parameters and S the scale to logical units.
    CZeichner(CGeraetekontext& dc, double d, double S) : m_dc(dc), m_d(d), m_S(S) {}

    // Point of a panel's frame; x gets the X offset.
    CPoint P(const CBgSeitenansicht& f, double x, double y) const
    {
        // The offset is added before scaling, so the sum is truncated once. With S = 0.5, d = 1
        // and x = 1 the result is trunc(1.0) = 1; truncating the two products separately would
        // give 0.
        return {f.m_ptUrsprung.x + T(m_S * (m_d + x)), f.m_ptUrsprung.y + T(m_S * y)};
    }
    // Truncates a length by itself. Adding L(width) to a mapped start can therefore land one unit
    // away from mapping the end point directly, and callers choose between the two forms
    // deliberately.
    int L(double laenge) const { return T(m_S * laenge); }
    // Device width of a logical length.
    int Geraet(int n) const { return m_dc.LPtoDP(CSize{std::abs(n), 0}).cx; }
    int GeraetY(int n) const { return m_dc.LPtoDP(CSize{0, std::abs(n)}).cy; }
    // The minimum size converted back to logical units, so its value depends on the mapping set in
    // the device context at the time of the call.
    CSize Mindest() const { return m_dc.DPtoLP(CSize{MINDESTGROESSE, MINDESTGROESSE}); }

    void Linie(CPoint a, CPoint b)
    {
        m_dc.MoveTo(a.x, a.y);
        m_dc.LineTo(b.x, b.y);
    }
    // There and back, as the sides of the round figures are drawn.
    void HinUndZurueck(CPoint a, CPoint b)
    {
        m_dc.MoveTo(a.x, a.y);
        m_dc.LineTo(b.x, b.y);
        m_dc.LineTo(a.x, a.y);
    }
    // Moves to the first point and draws to each later one. The figure is not closed
    // automatically; callers repeat the first point at the end of the list.
    void Zug(std::initializer_list<CPoint> punkte)
    {
        bool bErster = true;
        for (const CPoint& p : punkte) {
            if (bErster)
                m_dc.MoveTo(p.x, p.y);
            else
                m_dc.LineTo(p.x, p.y);
            bErster = false;
        }
    }
    // The order of von and bis decides which part of the ellipse is drawn; exchanging them gives
    // the complementary arc. Both points only fix directions from the centre, so they may miss the
    // curve by a rounding step.
    void Bogen(const CRect& box, CPoint von, CPoint bis) { m_dc.Arc(box, von, bis); }

    CBasisEintrag::SRechteck Treffer(const CRect& logisch) const
    {
        const CPoint a = m_dc.LPtoDP(CPoint{logisch.left, logisch.top});
        const CPoint b = m_dc.LPtoDP(CPoint{logisch.right, logisch.bottom});
        CRect r{a.x, a.y, b.x, b.y};
        // The mapping may turn an axis round, so the corners are ordered before the margin is
        // added. Device corners (10, 40) and (30, 20) become 10, 20, 30, 40 and then 8, 18, 32,
        // 42; without the ordering the margin would shrink the height.
        r.NormalizeRect();
        return {r.left - TREFFER_RAND, r.top - TREFFER_RAND, r.right + TREFFER_RAND, r.bottom + TREFFER_RAND};
    }

    CGeraetekontext& m_dc;
    double m_d;
    double m_S;
};

// The box of types 3 and 13 around the centre, widened to the minimum size per dimension;
// bEckig when a dimension was widened (the corners are then square).
CRect RechteckBox(const CZeichner& z, CPoint m, double breite, double hoehe, bool& bEckig)
{
    int hw = z.L(std::fabs(breite) / 2.0);
    int hh = z.L(std::fabs(hoehe) / 2.0);
    bEckig = false;
    // Each dimension is measured in device pixels with its own axis, and only the one that is too
    // small is replaced. A long thin rectangle keeps its true length.
    const bool bSchmal = z.Geraet(2 * hw) < MINDESTGROESSE;
    const bool bFlach = z.GeraetY(2 * hh) < MINDESTGROESSE;
    if (bSchmal || bFlach) {
        const CSize s = z.Mindest();
        bEckig = true;
        if (bSchmal)
            hw = s.cx / 2;
        if (bFlach)
            hh = s.cy / 2;
    }
    return Box(m, hw, hh);
}

// A trace line of the notch: at least 5 pixels long from its lower end.
void Spur(CZeichner& z, bool bWaagerecht, int nFest, int nErster, int nZweiter)
{
    // A negative extent arrives with its ends exchanged. Sorting them first lets the widening
    // below run from the lower coordinate whatever the sign was.
    int lo = nErster, hi = nZweiter;
    if (hi < lo)
        std::swap(lo, hi);
    // The + 1 counts both end positions. With a 1:1 mapping, ends 10 and 12 count as 3 pixels,
    // which is below 5, so hi becomes 10 + 5 = 15 while lo stays put.
    const int nLaenge = bWaagerecht ? z.Geraet(hi - lo + 1) : z.GeraetY(hi - lo + 1);
    if (nLaenge < MINDESTGROESSE) {
        const CSize s = z.Mindest();
        hi = lo + (bWaagerecht ? s.cx : s.cy);
    }
    if (bWaagerecht)
        z.Linie({lo, nFest}, {hi, nFest});
    else
        z.Linie({nFest, lo}, {nFest, hi});
}

// Horizontal trace on a panel: x from x1 by dx (mm, both scaled separately), at y.
void SpurWaagerecht(CZeichner& z, const CBgSeitenansicht& f, double x1, double dx, double y)
{
    // f.m_ptUrsprung is the only offset added here. Where a panel needs the X offset d, the caller
    // has to include it in x1.
    const int lo = f.m_ptUrsprung.x + z.L(x1);
    Spur(z, true, f.m_ptUrsprung.y + z.L(y), lo, lo + z.L(dx));
}

// The vertical counterpart: x is fixed and the trace runs from y1 by dy. A negative dy is allowed,
// since Spur orders the ends.
void SpurSenkrecht(CZeichner& z, const CBgSeitenansicht& f, double x, double y1, double dy)
{
    const int lo = f.m_ptUrsprung.y + z.L(y1);
    Spur(z, false, f.m_ptUrsprung.x + z.L(x), lo, lo + z.L(dy));
}

// --- Bevel cuts ---

double K(const CVektor& v, int k)
{
    // Lets the clipping code treat the axes alike: 0 is x, 1 is y and any other index is z.
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// B moved along v until coordinate k equals b; none when v has no component along k.
std::optional<CVektor> Schiebe(const CVektor& B, const CVektor& v, int k, double b)
{
    // The exact comparison with zero guards the division below. For B = (2, 0, 0), v = (4, 0, 2),
    // k = 0 and b = 0 the factor is -0.5 and the result is (0, 0, -1): the other coordinates move
    // along with the chosen one.
    if (K(v, k) == 0.0)
        return std::nullopt;
    return B + v * ((b - K(B, k)) / K(v, k));
}

struct SSchraeg {
    CVektor C0, C1, C2, C3, u, w, e;
    double c3 = 0, c5 = 0, c6 = 0, c8 = 0;
    double Lx = 0, Ly = 0, Dp = 0;
    bool W = false;
};

// Declared ahead because Zeichne2D calls these functions and stands before their definitions. The
// unnamed namespace is reopened further down and is the same one within this translation unit, so
// the signatures must stay identical.
void Klinkschnitt(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                  const CGraphikelementAufruf& aufruf, CBasisEintrag::SRechteck* pTreffer);
void Schifterschnitt(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                     const CGraphikelementAufruf& aufruf);
void Schraegschnitt(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                    const CGraphikelementAufruf& aufruf, const CWzDatenArray* pWzDaten);
void Formfraeser(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                 const CGraphikelementAufruf& aufruf);

} // namespace

// Checks the side and the numbers, selects the pen, draws the figure for the call's type and
// restores the pen. pTreffer may be null. It is written for types 1 to 6 and 13 only; for the
// other types and for the early returns it keeps its old content, so a caller must preset it to
// recognise that case.
void CBasisEintrag::Zeichne2D(const CBgSeitenansichten& seiten, double d, double S, const plattform::CStift& stift,
                              CGeraetekontext& dc, const CGraphikelementAufruf& aufruf, const CWzDatenArray* pWzDaten,
                              SRechteck* pTreffer) const
{
    const int nSeite = m_nSeite;
    // These returns come before the pen is selected, so nothing has to be restored. Index 0 and
    // side 3 have no drawing of their own.
    if (nSeite < 1 || nSeite > 6 || nSeite == 3)
        return;
    // A value that is no number places nothing anywhere: the call draws nothing.
    if (!std::isfinite(d) || !std::isfinite(S))
        return;
    for (const CParameterEintrag& p : aufruf.m_aParameter)
        if (!std::isfinite(p.m_dWert))
            return;
    const CBgSeitenansicht& f = seiten[static_cast<std::size_t>(nSeite)];
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const auto setzeTreffer = [pTreffer](const SRechteck& r) {
        if (pTreffer != nullptr)
            *pTreffer = r;
    };

    // From here to the end of the function the pen is exchanged. The cases must leave with break
    // and not with return, or the context would keep the call's pen.
    const plattform::CStift alterStift = dc.SelectObject(stift);
    CZeichner z(dc, d, S);

    switch (aufruf.m_nTyp) {
    case TYP_LANGLOCH: {
        const double b = std::fabs(c(3)), h = std::fabs(c(4));
        const bool bLiegend = h < b;
        // Half the shorter side is the radius of the end caps, and the cap centres lie that far
        // inside the ends. For centre (50, 20), width 40 and height 10, r is 5 and the centres are
        // at x = 35 and x = 65. With equal sides both centres coincide and the two arcs form a
        // circle.
        const double r = (bLiegend ? h : b) / 2.0;
        const CPoint E1 = bLiegend ? z.P(f, c(0) - b / 2.0 + r, c(1)) : z.P(f, c(0), c(1) + h / 2.0 - r);
        const CPoint E2 = bLiegend ? z.P(f, c(0) + b / 2.0 - r, c(1)) : z.P(f, c(0), c(1) - h / 2.0 + r);
        const int rl = z.L(r);
        int hx = rl, hy = rl;
        // Only the caps are widened here; their centres stay where they are, so a narrow slot
        // keeps its length between the centres.
        if (z.Geraet(2 * rl) < MINDESTGROESSE) {
            const CSize s = z.Mindest();
            hx = s.cx / 2;
            hy = s.cy / 2;
        }
        const CRect box1 = Box(E1, hx, hy), box2 = Box(E2, hx, hy);
        if (bLiegend) {
            const CPoint o1{E1.x, E1.y + hy}, u1{E1.x, E1.y - hy}, o2{E2.x, E2.y + hy}, u2{E2.x, E2.y - hy};
            // The second arc takes its points in the opposite order to the first, so that the two
            // caps bulge away from each other and not into the slot.
            z.Bogen(box1, o1, u1);
            z.Bogen(box2, u2, o2);
            z.HinUndZurueck(o1, o2);
            z.HinUndZurueck(u1, u2);
        } else {
            const CPoint l1{E1.x - hx, E1.y}, r1{E1.x + hx, E1.y}, l2{E2.x - hx, E2.y}, r2{E2.x + hx, E2.y};
            z.Bogen(box1, r1, l1);
            z.Bogen(box2, l2, r2);
            z.Linie(l1, l2);
            z.Linie(r1, r2);
        }
        setzeTreffer(z.Treffer(Vereinigung(box1, box2)));
        break;
    }
    case TYP_KREIS: {
        const CPoint m = z.P(f, c(0), c(1));
        // c(3) is a radius, hence the comparison uses 2 * hx.
        int hx = z.L(std::fabs(c(3))), hy = hx;
        if (z.Geraet(2 * hx) < MINDESTGROESSE) {
            const CSize s = z.Mindest();
            hx = s.cx / 2;
            hy = s.cy / 2;
        }
        const CRect box = Box(m, hx, hy);
        const CPoint start{m.x + hx, m.y};
        // Equal start and end points make Arc draw the complete ellipse.
        z.Bogen(box, start, start);
        setzeTreffer(z.Treffer(box));
        break;
    }
    case TYP_RECHTECK:
    case TYP_RECHTECK_RICHTUNG: {
        const bool bGedreht = aufruf.m_nTyp == TYP_RECHTECK_RICHTUNG;
        // The two rectangle types keep their sizes at different positions: type 13 has its
        // direction at 6 to 8, so width, height and corner radius move to 9, 10 and 12.
        const double breite = bGedreht ? c(9) : c(3);
        const double hoehe = bGedreht ? c(10) : c(4);
        const double ecke = bGedreht ? c(12) : c(6);
        const CPoint m = z.P(f, c(0), c(1));
        bool bEckig = false;
        const CRect box = RechteckBox(z, m, breite, hoehe, bEckig);
        // The null brush leaves the interior unfilled, so what was drawn below the outline stays
        // visible.
        const CPinsel alterPinsel = dc.SelectObject(CPinsel::Null());
        int nAlterModus = 0;
        if (bGedreht) {
            // Turned about the box centre by the direction's angle to +x (clockwise for a
            // direction with negative y); no direction leaves the box unturned.
            const CVektor richtung(c(6), c(7), c(8));
            double a = richtung.Winkel(CVektor(1.0, 0.0, 0.0)) * 3.1415926 / 180.0;
            // The angle between two vectors carries no sign, so it is taken from the direction's
            // y. Direction (1, -1, 0) gives 45 degrees and becomes -45.
            if (!(c(7) >= 0.0))
                a = -a;
            const float co = static_cast<float>(std::cos(a)), si = static_cast<float>(std::sin(a));
            const float xc = static_cast<float>(m.x), yc = static_cast<float>(m.y);
            // SetWorldTransform needs the advanced graphics mode, so the mode is switched first
            // and the old one kept for restoring.
            nAlterModus = dc.SetGraphicsMode(plattform::GM_ADVANCED);
            // The translation part keeps the centre fixed. For 90 degrees and centre (100, 50), co
            // is 0 and si is 1, the shift is (150, -50), and the centre maps to (-50 + 150, 100 -
            // 50) = (100, 50).
            dc.SetWorldTransform({co, si, 0.0f - si, co, xc - co * xc + si * yc, yc - co * yc - si * xc});
        }
        if (bEckig) {
            dc.Rectangle(box);
        } else {
            // RoundRect expects the full width and height of the corner ellipse, so the radius is
            // doubled: radius 3 at S = 2 gives 12.
            const int e = z.L(std::fabs(2.0 * ecke));
            dc.RoundRect(box, e, e);
        }
        if (bGedreht) {
            // The identity must be set before the old mode returns, because the compatible mode
            // cannot be restored while another world transform is active.
            dc.SetWorldTransform(plattform::XFORM{});
            dc.SetGraphicsMode(nAlterModus);
        }
        dc.SelectObject(alterPinsel);
        // Computed after the transform is reset, since LPtoDP would otherwise include the
        // rotation. For type 13 the hit rectangle is thus that of the unturned box.
        setzeTreffer(z.Treffer(box));
        break;
    }
    case TYP_KLINKSCHNITT:
        Klinkschnitt(*this, seiten, z, aufruf, pTreffer);
        break;
    case TYP_STRECKE: {
        const CPoint A = z.P(f, c(0), c(1));
        const CPoint B = z.P(f, c(3), c(4));
        const double dx = c(3) - c(0), dy = c(4) - c(1);
        const double laenge = std::sqrt(dx * dx + dy * dy);
        int hx = z.L(std::fabs(c(6))), hy = hx;
        // The side offset is kept as an untruncated product and is truncated only after its
        // rotation, whereas the cap radius hx is truncated at once.
        double dOffset = S * std::fabs(c(6));
        if (z.Geraet(2 * hx) < MINDESTGROESSE) {
            const CSize s = z.Mindest();
            hx = s.cx / 2;
            hy = s.cy / 2;
            dOffset = s.cy / 2.0;
        }
        const CRect boxA = Box(A, hx, hy), boxB = Box(B, hx, hy);
        // Guards the division by laenge below. The break inside leaves the whole switch, so the
        // pen is still restored.
        if (laenge == 0.0) {
            // Start and end coincide: no direction, the tool's circle.
            const CPoint start{A.x + hx, A.y};
            z.Bogen(boxA, start, start);
            setzeTreffer(z.Treffer(boxA));
            break;
        }
        // The clamp keeps rounding from pushing the quotient outside the domain of acos. acos
        // yields 0 to 180 degrees, so the sign comes from dy: for dx = 0 and dy = -10 the angle is
        // first 90 and then -90.
        double phi = std::acos(std::clamp(dx / laenge, -1.0, 1.0)) * 180.0 / 3.1415926535;
        if (dy < 0.0)
            phi = -phi;
        // Turns a vector pointing along +y by the path's angle, which makes it perpendicular to
        // the path. For a path along -y (phi = -90) the offset (0, r) becomes (r, 0).
        const auto [ox, oy] = Drehe(0.0, dOffset, phi);
        // Truncated once and then both added and subtracted, so the two sides lie symmetrically
        // about the centre line.
        const CPoint o{T(ox), T(oy)};
        const CPoint Ap{A.x + o.x, A.y + o.y}, Am{A.x - o.x, A.y - o.y};
        const CPoint Bp{B.x + o.x, B.y + o.y}, Bm{B.x - o.x, B.y - o.y};
        z.Bogen(boxA, Ap, Am);
        z.Bogen(boxB, Bm, Bp);
        z.HinUndZurueck(Ap, Bp);
        z.HinUndZurueck(Am, Bm);
        setzeTreffer(z.Treffer(Vereinigung(boxA, boxB)));
        break;
    }
    case TYP_KREISNUT: {
        const CPoint C = z.P(f, c(0), c(1));
        int w = z.L(std::fabs(c(4)) * 0.5);
        if (z.Geraet(w) < NUT_MINDESTBREITE)
            w = dc.DPtoLP(CSize{NUT_MINDESTBREITE, NUT_MINDESTBREITE}).cx;
        int R = z.L(std::fabs(c(3)));
        // Keeps the inner radius R - w at least as large as w. With w = 3 and R = 4 the radius is
        // raised to 6 and the inner arc gets radius 3, where it would otherwise get 1.
        if (R < 2 * w)
            R = 2 * w;
        // c(5) is the start angle and c(6) a signed sweep. Both are turned into a range with a not
        // above b, so the arcs below need one direction only: start 90 with sweep -30 gives a = 60
        // and b = 90.
        const double a = c(6) >= 0.0 ? c(5) : c(5) + c(6);
        const double b = c(6) >= 0.0 ? c(5) + c(6) : c(5);
        // Finds the cap centre on the middle circle and, on the ray through it, the points on the
        // inner and outer arc. R and w are already integer logical values, so the minimum sizes
        // applied above carry through to the arcs' end points.
        const auto kappe = [&](double winkel, CPoint& mitte, CPoint& innen, CPoint& aussen) {
            const auto [mx, my] = Drehe(R, 0.0, winkel);
            mitte = {C.x + T(mx), C.y + T(my)};
            const auto [wx, wy] = Drehe(w, 0.0, winkel);
            innen = {mitte.x - T(wx), mitte.y - T(wy)};
            aussen = {mitte.x + T(wx), mitte.y + T(wy)};
        };
        CPoint Ca, ia, aa, Cb, ib, ab;
        kappe(a, Ca, ia, aa);
        kappe(b, Cb, ib, ab);
        // The cap at a runs from inside to outside and the one at b from outside to inside, so
        // that each bulges away from the groove.
        z.Bogen(Box(Ca, w, w), ia, aa);
        z.Bogen(Box(Cb, w, w), ab, ib);
        const CRect aussen = Box(C, R + w, R + w);
        z.Bogen(aussen, aa, ab);
        z.Bogen(Box(C, R - w, R - w), ia, ib);
        // The hit rectangle covers the full outer circle, even when the groove sweeps only a small
        // part of it.
        setzeTreffer(z.Treffer(aussen));
        break;
    }
    case TYP_SCHIFTERSCHNITT:
        // The drawing routine maps its outline with the frame of panel 1 throughout, so calls on
        // other sides draw nothing.
        if (nSeite == 1)
            Schifterschnitt(*this, seiten, z, aufruf);
        break;
    case TYP_SCHRAEGSCHNITT:
    case TYP_UMLAUF_SCHRAEGSCHNITT:
        Schraegschnitt(*this, seiten, z, aufruf, pWzDaten);
        break;
    case TYP_AK_KLINKSCHNITT:
    case TYP_FORMFRAESER_KLINKSCHNITT:
        Formfraeser(*this, seiten, z, aufruf);
        break;
    default:
        break; // 8 "Kreisbogen" and unknown types draw nothing
    }
    dc.SelectObject(alterStift);
}

namespace {

void Klinkschnitt(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                  const CGraphikelementAufruf& aufruf, CBasisEintrag::SRechteck* pTreffer)
{
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const auto P = [&e](std::size_t i) { return Wert(e.m_aPParameter, i); };
    const double d = z.m_d;
    const CBgSeitenansicht& f = seiten[static_cast<std::size_t>(e.m_nSeite)];

    // The extents c(3) and c(4) are signed. The ordered limits serve the edge tests and leave out
    // d, because they are compared with the piece's own dimensions and not with panel positions.
    const double Xlo = std::min(c(0), c(0) + c(3)), Xhi = std::max(c(0), c(0) + c(3));
    const double Ylo = std::min(c(1), c(1) + c(4)), Yhi = std::max(c(1), c(1) + c(4));

    // Outline; a side below 5 pixels grows to 5 in the direction of its governing extent
    // (width and height exchange their extents when the notch is turned, c5 not 0).
    const int links = f.m_ptUrsprung.x + z.L(c(0) + d);
    const int unten = f.m_ptUrsprung.y + z.L(c(1));
    CRect r{links, unten, links + z.L(c(3)), unten + z.L(c(4))};
    // Negative extents give a rectangle with exchanged sides. It is ordered first, so that width
    // and height are measured as positive values.
    r.NormalizeRect();
    const bool bSchmal = z.Geraet(r.Width()) < MINDESTGROESSE;
    const bool bFlach = z.GeraetY(r.Height()) < MINDESTGROESSE;
    if (bSchmal || bFlach) {
        const CSize s = z.Mindest();
        const double gBreite = c(5) == 0.0 ? c(3) : c(4);
        const double gHoehe = c(5) == 0.0 ? c(4) : c(3);
        if (bSchmal)
            r.right = gBreite >= 0.0 ? r.left + s.cx : r.left - s.cx;
        if (bFlach)
            r.bottom = gHoehe >= 0.0 ? r.top + s.cy : r.top - s.cy;
        // Growing to the left or downwards puts right below left, or bottom below top, so the
        // rectangle must be ordered again before drawing.
        r.NormalizeRect();
    }
    const CPinsel alterPinsel = z.m_dc.SelectObject(CPinsel::Null());
    z.m_dc.Rectangle(r);
    z.m_dc.SelectObject(alterPinsel);
    if (pTreffer != nullptr)
        *pTreffer = z.Treffer(r);

    // Traces on the panels behind the edges the notch reaches (1 mm tolerance).
    const auto& s1 = seiten[1];
    const auto& s2 = seiten[2];
    const auto& s4 = seiten[4];
    const auto& s5 = seiten[5];
    const auto& s6 = seiten[6];
    // The tests within a case are independent: a notch across the full length of side 1 marks both
    // panels 5 and 6. P(3), P(4) and P(5) serve as the piece's extents, so the upper limit depends
    // on the side: P(4) for y on side 1, P(5) for y on side 2. Sides 2, 4, 5 and 6 test three
    // edges; the fourth leaves no trace.
    switch (e.m_nSeite) {
    case 1:
        // c(2) is the notch's level, turned into a coordinate of the neighbour. With P(5) = 100
        // and c(2) = -30 the trace lies at y = 70 on panel 2 and at y = 30 on panel 4.
        if (Ylo <= 1.0)
            SpurWaagerecht(z, s2, c(0) + d, c(3), P(5) + c(2));
        if (Yhi >= P(4) - 1.0)
            SpurWaagerecht(z, s4, c(0) + d, c(3), -c(2));
        if (Xlo <= 1.0)
            SpurSenkrecht(z, s5, P(5) + c(2), c(1), c(4));
        if (Xhi >= P(3) - 1.0)
            SpurSenkrecht(z, s6, -c(2), c(1), c(4));
        break;
    case 2:
        if (Xlo <= 1.0)
            SpurWaagerecht(z, s5, c(1), c(4), -c(2));
        if (Xhi >= P(3) - 1.0)
            SpurWaagerecht(z, s6, P(12) - c(1), -c(4), -c(2));
        if (Yhi >= P(5) - 1.0)
            SpurWaagerecht(z, s1, c(0), c(3), -c(2));
        break;
    case 4:
        // Side 4's y runs against the x axis of panel 5, so start and extent are mirrored. With
        // P(5) = 100, c(1) = 0 and c(4) = 20 the trace runs from 100 down to 80.
        if (Xlo <= 1.0)
            SpurWaagerecht(z, s5, P(5) - c(1), -c(4), P(4) + c(2));
        if (Xhi >= P(3) - 1.0)
            SpurWaagerecht(z, s6, c(1), c(4), P(4) + c(2));
        if (Ylo <= 1.0)
            SpurWaagerecht(z, s1, c(0), c(3), P(4) + c(2));
        break;
    case 5:
        if (Ylo <= 1.0)
            SpurSenkrecht(z, s2, -c(2), c(0), c(3));
        if (Yhi >= P(4) - 1.0)
            SpurSenkrecht(z, s4, -c(2), P(5) - c(0), -c(3));
        if (Xhi >= P(5) - 1.0)
            SpurSenkrecht(z, s1, -c(2), c(1), c(4));
        break;
    case 6:
        if (Ylo <= 1.0)
            SpurSenkrecht(z, s2, P(3) + c(2), P(5) - c(0), -c(3));
        if (Yhi >= P(4) - 1.0)
            SpurSenkrecht(z, s4, P(3) + c(2), c(0), c(3));
        if (Xlo <= 1.0)
            SpurSenkrecht(z, s1, P(3) + c(2), c(1), c(4));
        break;
    default:
        break;
    }
}

// Draws the outline with its slanted end on panel 1, then the traces on the panels whose edges the
// cut reaches. Unlike the notch, it applies no minimum size and reports no hit rectangle.
void Schifterschnitt(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                     const CGraphikelementAufruf& aufruf)
{
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const auto P = [&e](std::size_t i) { return Wert(e.m_aPParameter, i); };
    const double d = z.m_d, S = z.m_S;
    // The panel origin is added before truncation here; only the own panel's x values are
    // mapped as elsewhere.
    const auto Q = [S](const CBgSeitenansicht& f, double x, double y) {
        // Truncating after adding the origin differs for negative products. With origin 10 and S *
        // y = -2.5 this gives trunc(7.5) = 7, while the mapping used elsewhere gives 10 - 2 = 8.
        return CPoint{T(f.m_ptUrsprung.x + S * x), T(f.m_ptUrsprung.y + S * y)};
    };
    const CBgSeitenansicht& f1 = seiten[1];
    const auto P1 = [&](double x, double y) {
        return CPoint{f1.m_ptUrsprung.x + T(S * (x + d)), T(f1.m_ptUrsprung.y + S * y)};
    };

    // ta shifts the end of the cut along the height c(4), tb shifts it along c(5). For c(0) = 0,
    // c(3) = 100, c(4) = 50, c(5) = 20 and both angles 45 degrees, p3 lies at x = 100, p6 at 150,
    // p2 at 80 and p5 at 130, before scaling.
    const double ta = std::tan(c(6) * 3.1415926535 / 180.0);
    const double tb = std::tan(c(7) * 3.1415926535 / 180.0);
    const double Ylo = std::min(c(1), c(1) + c(4)), Yhi = std::max(c(1), c(1) + c(4));
    const double x2 = c(0) + c(3) + ta * c(4);
    const double Xlo = std::min(c(0), x2), Xhi = std::max(c(0), x2);

    const CPoint p1 = P1(c(0), c(1)), p2 = P1(c(0) + c(3) - tb * c(5), c(1)), p3 = P1(c(0) + c(3), c(1));
    const CPoint p4 = P1(c(0), c(1) + c(4)), p5 = P1(c(0) + c(3) - tb * c(5) + ta * c(4), c(1) + c(4));
    const CPoint p6 = P1(c(0) + c(3) + ta * c(4), c(1) + c(4));
    z.Linie(p1, p3);
    z.Linie(p2, p5);
    z.Linie(p3, p6);
    z.Linie(p1, p4);
    z.Linie(p4, p6);

    const bool bAuf = P1(0.0, c(1)).y < P1(0.0, c(1) + c(4)).y;
    const double xa = c(0) + d;
    const double xbVersetzt = c(0) + d + c(3) - tb * c(5) + ta * c(4), xcVersetzt = c(0) + d + c(3) + ta * c(4);
    const double xbGerade = c(0) + d + c(3) - tb * c(5), xcGerade = c(0) + d + c(3);
    // Draws an edge at yA up to xb, an edge at yB up to xc and the slanted line joining their
    // ends. The side at xa is left open.
    const auto dreiLinien = [&](const CBgSeitenansicht& f, double xb, double xc, double yA, double yB) {
        z.Linie(Q(f, xa, yA), Q(f, xb, yA));
        z.Linie(Q(f, xb, yA), Q(f, xc, yB));
        z.Linie(Q(f, xa, yB), Q(f, xc, yB));
    };
    // Reaching an edge is tested exactly here, without the 1 mm tolerance used for the notches.
    if (Ylo <= 0.0)
        dreiLinien(seiten[2], bAuf ? xbVersetzt : xbGerade, bAuf ? xcVersetzt : xcGerade, P(5) + c(2) - c(5),
                   P(5) + c(2));
    if (Yhi >= P(4))
        dreiLinien(seiten[4], bAuf ? xbGerade : xbVersetzt, bAuf ? xcGerade : xcVersetzt, c(5) - c(2), -c(2));
    const auto rechteck = [&](const CBgSeitenansicht& f, double x1, double x2r, double y1, double y2) {
        z.Zug({Q(f, x1, y1), Q(f, x2r, y1), Q(f, x2r, y2), Q(f, x1, y2), Q(f, x1, y1)});
    };
    if (Xlo <= P(2) - P(9)) {
        const double x = P(2) + P(5) - P(9) + c(2);
        rechteck(seiten[5], x - c(5) + d, x + d, P(4) - c(4), P(4));
    }
    if (Xhi >= P(5) - P(9))
        rechteck(seiten[6], P(2) - c(2) + d, P(2) - c(2) + c(5) + d, P(4) - c(4), P(4) - c(1));
}

void Formfraeser(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                 const CGraphikelementAufruf& aufruf)
{
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const auto P = [&e](std::size_t i) { return Wert(e.m_aPParameter, i); };
    // The outline's height is that of side 1, 2 or 4, its signs those of rotations 0..3:
    // elsewhere nothing is drawn.
    const int nSeite = e.m_nSeite;
    const int nDrehung = e.m_nDrehung;
    if ((nSeite != 1 && nSeite != 2 && nSeite != 4) || nDrehung < 0 || nDrehung > 3)
        return;
    const bool bAk = aufruf.m_nTyp == TYP_AK_KLINKSCHNITT;
    // For type 11 the width at full depth is smaller by the run of the bevel between depths c(6)
    // and c(7): c(4) = 40, c(6) = 10, c(7) = 20 and 45 degrees give 30. ZeichneAkProfil computes
    // the same value as w, so both formulas must be changed together.
    double a = bAk ? c(4) - std::fabs(c(7) - c(6)) * std::tan(c(5) * 3.141592653589793 / 180.0) : c(4);
    double h = nSeite == 1 ? P(11) : P(12);
    // The rotation turns into signs: 0 gives +a and +h, 1 gives -a and +h, 2 gives -a and -h, 3
    // gives +a and -h. The start corner stays fixed and the outline grows away from it.
    if (nDrehung == 1 || nDrehung == 2)
        a = -a;
    if (nDrehung >= 2)
        h = -h;
    const CBgSeitenansicht& f = seiten[static_cast<std::size_t>(nSeite)];
    const auto Q = [&](double x, double y) {
        return CPoint{f.m_ptUrsprung.x + z.L(x), f.m_ptUrsprung.y + z.L(y)};
    };
    z.Zug({Q(c(0), c(1)), Q(c(0) + a, c(1)), Q(c(0) + a, c(1) + h), Q(c(0), c(1) + h), Q(c(0), c(1))});

    // True where a keeps its sign. The orientations chosen from it are 0 or 3, which run towards
    // +x in Querschnitt; the others are 1 or 2 and run towards -x, matching the outline.
    const bool b03 = nDrehung == 0 || nDrehung == 3;
    const auto schnitt = [&](unsigned q, const CBgSeitenansicht& feld) {
        if (bAk)
            e.ZeichneAkProfil(q, z.m_dc, feld, z.m_S, aufruf);
        else
            e.ZeichneFormfraeserProfil(q, z.m_dc, feld, z.m_S, aufruf);
    };
    if (nSeite == 1) {
        schnitt(b03 ? 3 : 2, seiten[2]);
        schnitt(b03 ? 0 : 1, seiten[4]);
    } else if (nSeite == 2) {
        schnitt(b03 ? 0 : 1, seiten[1]);
    } else {
        schnitt(b03 ? 3 : 2, seiten[1]);
    }
}

// Start point and directions of a cross-section of orientation q on a neighbouring panel.
struct SQuerschnitt {
    CPoint A;
    int sx = 1;
    int sy = -1;
};

// Orientations 0 and 1 start from the panel origin, 2 and 3 from the origin plus the panel height
// H. With origin y = 200, H = 100, S = 1 and c(2) = -10, the start is at 210 for q = 0 and at 290
// for q = 3. sx and sy give the directions in which the profile is drawn from there.
SQuerschnitt Querschnitt(unsigned q, const CBgSeitenansicht& feld, double S, const CGraphikelementAufruf& aufruf)
{
    const double c0 = Wert(aufruf.m_aParameter, 0), c2 = Wert(aufruf.m_aParameter, 2);
    const int H = feld.m_rcBereich.bottom - feld.m_rcBereich.top;
    SQuerschnitt r;
    r.A.x = feld.m_ptUrsprung.x + T(S * c0);
    r.A.y = q <= 1 ? feld.m_ptUrsprung.y - T(S * c2) : feld.m_ptUrsprung.y + H + T(S * c2);
    r.sx = (q == 0 || q == 3) ? 1 : -1;
    r.sy = q <= 1 ? -1 : 1;
    return r;
}

} // namespace

// Draws a closed rectangle, c(4) wide and c(7) deep, with whatever pen is selected in dc. An
// orientation above 3 draws nothing and returns false.
bool CBasisEintrag::ZeichneFormfraeserProfil(unsigned q, CGeraetekontext& dc, const CBgSeitenansicht& feld, double S,
                                             const CGraphikelementAufruf& aufruf) const
{
    if (q > 3)
        return false;
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const SQuerschnitt qs = Querschnitt(q, feld, S, aufruf);
    const CPoint A = qs.A;
    const CPoint B{A.x + qs.sx * T(S * c(4)), A.y};
    const CPoint C{B.x, B.y + qs.sy * T(S * c(7))};
    const CPoint E{A.x, C.y};
    dc.MoveTo(A.x, A.y);
    dc.LineTo(B.x, B.y);
    dc.LineTo(C.x, C.y);
    dc.LineTo(E.x, E.y);
    dc.LineTo(A.x, A.y);
    return true;
}

// Draws a five-cornered profile: straight down to depth c(6), then slanting inwards to depth c(7).
// As with the plain profile, the caller selects the pen, and an orientation above 3 returns false.
bool CBasisEintrag::ZeichneAkProfil(unsigned q, CGeraetekontext& dc, const CBgSeitenansicht& feld, double S,
                                    const CGraphikelementAufruf& aufruf) const
{
    if (q > 3)
        return false;
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const double w = c(4) - std::fabs(c(7) - c(6)) * std::tan(c(5) * 3.141592653589793 / 180.0);
    const SQuerschnitt qs = Querschnitt(q, feld, S, aufruf);
    const CPoint A = qs.A;
    const CPoint B{A.x + qs.sx * T(S * c(4)), A.y};
    const CPoint C{B.x, B.y + qs.sy * T(S * c(6))};
    // C is moved back by c(4) - w, the bevel's run. With c(4) = 40, c(6) = 10, c(7) = 20, 45
    // degrees and S = 1, orientation 0 goes from A = (0, 0) via (40, 0), (40, -10) and (30, -20)
    // to (0, -20), before truncation.
    const CPoint D{C.x - qs.sx * T(S * (c(4) - w)), C.y + qs.sy * T(S * (c(7) - c(6)))};
    const CPoint E{A.x, D.y};
    dc.MoveTo(A.x, A.y);
    dc.LineTo(B.x, B.y);
    dc.LineTo(C.x, C.y);
    dc.LineTo(D.x, D.y);
    dc.LineTo(E.x, E.y);
    dc.LineTo(A.x, A.y);
    return true;
}

namespace {

// The bevel: the cut parallelogram C0..C3 (u along the cut, w across it) clipped to the piece
// seen from the side, 0..Lx, 0..Ly, -Dp..0. Its far edge C1-C2 and the second edge, e back
// from it, give the traces on the panels behind the edges the cut reaches.
void Schraegschnitt(const CBasisEintrag& e, const CBgSeitenansichten& seiten, CZeichner& z,
                    const CGraphikelementAufruf& aufruf, const CWzDatenArray* pWzDaten)
{
    const auto c = [&aufruf](std::size_t i) { return Wert(aufruf.m_aParameter, i); };
    const auto P = [&e](std::size_t i) { return Wert(e.m_aPParameter, i); };
    const auto F = [&e](std::size_t i) { return Wert(e.m_aSeitenmasse, i); };

    const bool bUngerade = (e.m_nDrehung & 1) != 0;
    // W marks the case in which u is taken along y and w along x. An odd rotation and mirroring
    // each exchange the roles, so both together cancel out.
    bool W = bUngerade != (e.m_bGespiegelt != 0);
    const double Lx = W ? F(4) : F(3);
    const double Ly = W ? F(3) : F(4);
    // Must follow the choice of Lx and Ly: a u without x component switches the clipping order to
    // W but leaves the piece's dimensions as they were.
    if (c(3) == 0.0 && c(4) != 0.0)
        W = true;
    const double Dp = F(7);

    const CVektor C0(c(0), c(1), c(2)), u(c(3), c(4), c(5)), w(c(6), c(7), c(8));
    const CVektor C1 = C0 + u, C2 = C0 + u + w, C3 = C0 + w;

    // u parallel to w (or either zero) spans no plane: no offset direction, nothing drawn.
    CVektor n = u;
    // Kreuzprodukt replaces n by its product with w, which is why u was copied into n first. The
    // result is the normal of the cut plane.
    n.Kreuzprodukt(w);
    if (n.Betrag() == 0.0)
        return;
    double k = 1.0;
    if (aufruf.m_nTyp == TYP_SCHRAEGSCHNITT) {
        // Two tool diameters back from the far edge, measured along u.
        const int nPlatz = e.m_WzAnforderung.GetWzPlatz();
        // Without a tool at this place there is no radius to compute the offset from, so the bevel
        // is not drawn. Type 10 skips this block, keeps k = 1 and needs no tool data.
        if (pWzDaten == nullptr || nPlatz <= 0 || nPlatz >= pWzDaten->GetSize())
            return;
        const double D = 2.0 * (*pWzDaten)[nPlatz].m_dRadius1;
        n.Normiere();
        CVektor m = w;
        m.Kreuzprodukt(n);
        const CVektor t = m * (-D / m.Betrag());
        // t has the length D, so k is 2 * D divided by the length of u. A radius of 10 and a u of
        // length 100 give D = 20 and k = 0.4: the second edge lies 40 back from the far edge. With
        // k = 1 it is the edge C0-C3.
        k = 2.0 * t.Betrag() / u.Betrag();
        if (!std::isfinite(k))
            return;
    }
    const CVektor ev = u * k;

    // The extent before clipping, later widened by the second edge. It decides which neighbouring
    // panels get a trace, so it must not be reduced to the clipped points.
    double Xa = c(0), Xb = W ? c(0) + c(6) : c(0) + c(3);
    double Ya = c(1), Yb = W ? c(1) + c(4) : c(1) + c(7);
    const auto ordne = [](double& a, double& b) {
        if (b < a)
            std::swap(a, b);
    };
    ordne(Xa, Xb);
    ordne(Ya, Yb);

    const CVektor ecken[4] = {C0, C1, C2, C3};
    const auto alle = [&ecken](auto pruefe) {
        return std::all_of(std::begin(ecken), std::end(ecken), pruefe);
    };
    // If all four corners lie beyond the same face, the whole parallelogram does, and there is
    // nothing to draw. Only x and z are tested here.
    if (alle([](const CVektor& p) { return p.x < 0.0; }) || alle([&](const CVektor& p) { return p.x > Lx; }) ||
        alle([](const CVektor& p) { return p.z > 0.0; }) || alle([&](const CVektor& p) { return p.z < -Dp; }))
        return;

    // Far edge.
    CVektor Q1 = C1, Q2 = C2;
    // Writes the point only when the shift succeeded. A false result travels up through the
    // helpers and ends the drawing before any line has been output.
    const auto setze = [](CVektor& q, const std::optional<CVektor>& r) {
        if (!r)
            return false;
        q = *r;
        return true;
    };
    const auto q1x = [&](double b) {
        if (W)
            return setze(Q1, c(3) != 0.0 ? Schiebe(C2, u, 0, b) : (c(6) != 0.0 ? Schiebe(C1, w, 0, b) : std::nullopt));
        // With an x component in w the point slides along the far edge itself, otherwise along u.
        // For C2 = (30, 40, 0), w = (40, 40, 0) and b = 0 the factor is -0.75, so Q1 becomes (0,
        // 10, 0).
        return setze(Q1, c(6) != 0.0 ? Schiebe(C2, w, 0, b) : (c(3) != 0.0 ? Schiebe(C1, u, 0, b) : std::nullopt));
    };
    const auto qz = [&](CVektor& q, double b, bool bOben) {
        if (W && c(8) != 0.0)
            return setze(q, Schiebe(q, w, 2, b));
        if (W && !bOben && &q == &Q1)
            return false; // below the bottom with W takes only w
        return setze(q, c(5) != 0.0 ? Schiebe(q, u, 2, b) : std::nullopt);
    };
    if (Q1.x < 0.0 && !q1x(0.0))
        return;
    if (Q1.x > Lx && !q1x(Lx))
        return;
    if (Q1.z > 0.0 && !qz(Q1, 0.0, true))
        return;
    if (Q1.z < -Dp && !qz(Q1, -Dp, false))
        return;
    // Starts from Q1 in the main cases, so Q1 must be completely clipped before Q2 is handled.
    const auto q2x = [&](double b) {
        if (W)
            return setze(Q2, c(3) != 0.0 ? Schiebe(Q1, u, 0, b) : (c(6) != 0.0 ? Schiebe(C2, w, 0, b) : std::nullopt));
        return setze(Q2, c(6) != 0.0 ? Schiebe(Q1, w, 0, b) : (c(3) != 0.0 ? Schiebe(C2, u, 0, b) : std::nullopt));
    };
    if (Q2.x < 0.0 && !q2x(0.0))
        return;
    if (Q2.x > Lx && !q2x(Lx))
        return;
    if (Q2.z > 0.0 && !qz(Q2, 0.0, true))
        return;
    if (Q2.z < -Dp && !qz(Q2, -Dp, false))
        return;

    // Second edge, each end clipped against its corner of the far edge.
    const auto zweite = [&](CVektor& q, const CVektor& Ck, const CVektor& Qk, bool bVierter) {
        if (W) {
            Ya = std::min(Ya, q.y);
            Yb = std::max(Yb, q.y);
        } else {
            Xa = std::min(Xa, q.x);
            Xb = std::max(Xb, q.x);
        }
        struct SGrenze {
            int k;
            bool bUnten;
            double b;
        };
        const SGrenze x0{0, true, 0.0}, x1{0, false, Lx}, y0{1, true, 0.0}, y1{1, false, Ly};
        // The limits along the axis assigned to u come first, then those across it. Each step
        // works on the result of the one before, so the order affects the final point.
        const SGrenze folge[4] = {W ? y0 : x0, W ? y1 : x1, W ? x0 : y0, W ? x1 : y1};
        const auto verletzt = [](const CVektor& p, const SGrenze& g) {
            return g.bUnten ? K(p, g.k) < g.b : K(p, g.k) > g.b;
        };
        const auto grenze = [&](const SGrenze& g) {
            if (!verletzt(q, g))
                return true;
            // If the far corner violates the same limit, the ray between them offers no usable
            // crossing, and q falls back to the clipped corner. Otherwise q is set where that ray
            // meets the limit: from x = 50 with ev = (80, 0, 0), q starts at -30 and is put at x =
            // 0.
            if (verletzt(Ck, g)) {
                q = Qk;
                return true;
            }
            return setze(q, Schiebe(Ck, ev, g.k, g.b));
        };
        for (const SGrenze& g : folge)
            if (!grenze(g))
                return false;
        // The top face needs its own rule. If the far corner is at or below it, the crossing along
        // ev is used; if both are above, the fourth point takes the clipped corner when W is
        // false, and the remaining cases slide along w or u.
        if (q.z > 0.0) {
            if (Ck.z <= 0.0) {
                if (!setze(q, Schiebe(Ck, ev, 2, 0.0)))
                    return false;
            } else if (bVierter && !W) {
                q = Qk;
            } else if (W) {
                if (c(8) == 0.0 || !setze(q, Schiebe(q, w, 2, 0.0)))
                    return false;
            } else if (c(5) == 0.0 || !setze(q, Schiebe(q, u, 2, 0.0))) {
                return false;
            }
        }
        return grenze({2, true, -Dp});
    };
    // Q3 belongs to C1 and Q4 to C2, so Q1-Q2 is the far edge and Q3-Q4 the second one.
    CVektor Q3 = C1 - ev;
    if (!zweite(Q3, C1, Q1, false))
        return;
    CVektor Q4 = C2 - ev;
    if (!zweite(Q4, C2, Q2, true))
        return;

    const int nDrehung = e.m_nDrehung;
    // Renumbers the points for the table below, which draws Q3-Q1 and Q2-Q4 as the traces at the
    // two y edges. With W those pairs must be the far and the second edge themselves, so the
    // numbering has to cross over.
    if (W) {
        if (nDrehung == 0 || nDrehung == 1) {
            std::swap(Q1, Q4);
        } else {
            const CVektor a1 = Q1, a2 = Q2, a3 = Q3, a4 = Q4;
            Q1 = a2;
            Q2 = a4;
            Q3 = a1;
            Q4 = a3;
        }
    } else if (nDrehung == 2 || nDrehung == 3) {
        std::swap(Q1, Q2);
        std::swap(Q3, Q4);
    }
    ordne(Xa, Xb);
    ordne(Ya, Yb);
    // Puts the pair with Q1 at the lower y. Both swaps belong together: exchanging only Q1 and Q2
    // would break the pairs Q1-Q3 and Q2-Q4.
    if (Q1.y > Q2.y) {
        std::swap(Q1, Q2);
        std::swap(Q3, Q4);
    }

    const double d = z.m_d;
    // Maps both ends without the X offset and without a minimum length. Where a panel's x needs d,
    // the call adds it.
    const auto linie = [&z](const CBgSeitenansicht& f, double xa, double ya, double xb, double yb) {
        z.Linie({f.m_ptUrsprung.x + z.L(xa), f.m_ptUrsprung.y + z.L(ya)},
                {f.m_ptUrsprung.x + z.L(xb), f.m_ptUrsprung.y + z.L(yb)});
    };
    const auto& s1 = seiten[1];
    const auto& s2 = seiten[2];
    const auto& s4 = seiten[4];
    const auto& s5 = seiten[5];
    const auto& s6 = seiten[6];
    // Uses the same 1 mm tolerance as the notches, applied to the unclipped extents. The z values
    // are zero or negative within the piece, so -z counts from a neighbour's origin and P(4) + z
    // or P(5) + z from its far end.
    switch (e.m_nSeite) {
    case 1:
        if (Ya <= 1.0)
            linie(s2, Q3.x + d, P(5) + Q3.z, Q1.x + d, P(5) + Q1.z);
        if (Yb >= P(4) - 1.0)
            linie(s4, Q2.x + d, -Q2.z, Q4.x + d, -Q4.z);
        if (Xa <= 1.0)
            linie(s5, P(5) + Q3.z, Q3.y, P(5) + Q4.z, Q4.y);
        if (Xb >= P(3) - 1.0)
            linie(s6, -Q3.z, Q3.y, -Q4.z, Q4.y);
        break;
    case 2:
        if (Xa <= 1.0)
            linie(s5, Q3.y, -Q3.z, Q4.y, -Q4.z);
        if (Xb >= P(3) - 1.0)
            linie(s6, P(5) - Q3.y, -Q3.z, P(5) - Q4.y, -Q4.z);
        if (Yb >= P(5) - 1.0) {
            // Two edges could mark panel 1; the comparison picks Q2-Q4 unless Q3 lies at a larger
            // y than Q2. Side 4 makes the mirrored choice at its low y edge.
            if (Q3.y <= Q2.y)
                linie(s1, Q2.x + d, -Q2.z, Q4.x + d, -Q4.z);
            else
                linie(s1, Q3.x + d, -Q3.z, Q1.x + d, -Q1.z);
        }
        break;
    case 4:
        if (Xa <= 1.0)
            linie(s5, P(5) - Q3.y, P(4) + Q3.z, P(5) - Q4.y, P(4) + Q4.z);
        if (Xb >= P(3) - 1.0)
            linie(s6, Q3.y, P(4) + Q3.z, Q4.y, P(4) + Q4.z);
        if (Ya <= 1.0) {
            if (Q3.y < Q2.y)
                linie(s1, Q3.x + d, P(4) + Q3.z, Q1.x + d, P(4) + Q1.z);
            else
                linie(s1, Q2.x + d, P(4) + Q2.z, Q4.x + d, P(4) + Q4.z);
        }
        break;
    case 5:
        if (Ya <= 1.0)
            linie(s2, -Q3.z, Q3.x, -Q1.z, Q1.x);
        if (Yb >= P(4) - 1.0)
            linie(s4, -Q2.z, P(5) - Q2.x, -Q4.z, P(5) - Q4.x);
        if (Xb >= P(5) - 1.0) {
            // The same choice along x: the edge Q1-Q2 is drawn if Q1 lies at least as far out as
            // Q3, otherwise Q3-Q4. Side 6 looks for the smaller x, because its edge towards panel
            // 1 is at x = 0.
            if (Q3.x <= Q1.x)
                linie(s1, -Q1.z, Q1.y, -Q2.z, Q2.y);
            else
                linie(s1, -Q3.z, Q3.y, -Q4.z, Q4.y);
        }
        break;
    case 6:
        if (Ya <= 1.0)
            linie(s2, P(3) + Q3.z, P(5) - Q3.x, P(3) + Q1.z, P(5) - Q1.x);
        if (Yb >= P(4) - 1.0)
            linie(s4, P(3) + Q2.z, Q2.x, P(3) + Q4.z, Q4.x);
        if (Xa <= 1.0) {
            if (Q3.x < Q1.x)
                linie(s1, P(3) + Q3.z, Q3.y, P(3) + Q4.z, Q4.y);
            else
                linie(s1, P(3) + Q1.z, Q1.y, P(3) + Q2.z, Q2.y);
        }
        break;
    default:
        break;
    }
}

} // namespace
