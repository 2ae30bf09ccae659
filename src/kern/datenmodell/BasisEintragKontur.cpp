// The flat outlines of the collision view's 2D mode.
//
// A point (x, y, z) in the element's own coordinates of its side (z along the side's outward
// normal) lies in the drawing plane at
//   side 1: (P11 - y, P12 + z)   side 2: (P11 + z, y)   side 4: (-z, P12 - y)   (cross-section)
//   side 5: (-z, x) (start face)  side 6: (z, P12 - x) (end face)
// The bottom side is never seen in these planes.

#include "kern/datenmodell/BasisEintrag.h"

#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <cmath>
#include <optional>

namespace {

// Draws the flat outline of one graphic element into a DXF layer and collects the reference points
// that go with it. ErzeugeDxfKontur rejects sides without an outline, takes radius and cutting
// length from the tool if there is one, and then branches by element type. Each branch works out
// its corners in the drawing plane, hands lines and points to CKontur and names the plane in
// nEbene. Shapes that are parallel to the axes are computed directly per side, while segments and
// oblique cuts go through the side map.
constexpr int TYP_LANGLOCH = 1, TYP_KREIS = 2, TYP_RECHTECK = 3, TYP_KLINKSCHNITT = 4, TYP_STRECKE = 5,
              TYP_SCHRAEGSCHNITT = 9, TYP_UMLAUF_SCHRAEGSCHNITT = 10, TYP_AK_KLINKSCHNITT = 11,
              TYP_FORMFRAESER_KLINKSCHNITT = 12, TYP_RECHTECK_RICHTUNG = 13;

struct SPunkt {
    double x = 0.0, y = 0.0;
};

SPunkt operator+(SPunkt a, SPunkt b) { return {a.x + b.x, a.y + b.y}; }
SPunkt operator-(SPunkt a, SPunkt b) { return {a.x - b.x, a.y - b.y}; }

// An index outside the array reads as 0.0, so a call with a short parameter list needs no length
// checks in the branches.
double Wert(const CParameterArray& a, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < a.size() ? a[static_cast<std::size_t>(i)].m_dWert : 0.0;
}

// Writes straight into the caller's layer, point array and counter through references, so it must
// not outlive the call that created it.
class CKontur {
public:
    CKontur(CDxfLayer& ziel, CBasisEintrag::C3DPunkte& punkte, int& nAnzahl)
        : m_Ziel(ziel), m_Punkte(punkte), m_nAnzahl(nAnzahl)
    {
    }

    void Linie(SPunkt a, SPunkt b)
    {
        CDxfLinie l;
        l.m_dStartX = a.x;
        l.m_dStartY = a.y;
        l.m_dEndeX = b.x;
        l.m_dEndeY = b.y;
        l.m_dExtra = 1.0;
        // Name and colour are copied from the target layer into the line.
        l.m_strLayer = m_Ziel.m_strName;
        l.m_nFarbe = m_Ziel.m_nFarbe;
        m_Ziel.m_aElemente.emplace_back(std::move(l));
    }
    // X1..X2 x Y1..Y2 as four lines: the two uprights, then top and bottom.
    void Rechteck(double x1, double x2, double y1, double y2)
    {
        Linie({x2, y2}, {x2, y1});
        Linie({x1, y2}, {x1, y1});
        Linie({x2, y2}, {x1, y2});
        Linie({x2, y1}, {x1, y1});
    }
    void Punkt(SPunkt p)
    {
        // Once the fixed array is full, further points are dropped silently; lines have no such
        // limit.
        if (m_nAnzahl >= CBasisEintrag::MAX_3D_PUNKTE)
            return;
        // Only x and y are written; z keeps what the array held before.
        CVektor& v = m_Punkte[static_cast<std::size_t>(m_nAnzahl++)];
        v.x = p.x;
        v.y = p.y;
    }

private:
    CDxfLayer& m_Ziel;
    CBasisEintrag::C3DPunkte& m_Punkte;
    int& m_nAnzahl;
};

// The side map of an element point; nothing for the bottom and unknown sides.
std::optional<SPunkt> Seitenpunkt(int nSeite, double x, double y, double z, double p11, double p12)
{
    // With p11 = 100 and p12 = 60, a point with y = 30 and z = 5 lies at (70, 65) on side 1 and at
    // (105, 30) on side 2.
    switch (nSeite) {
    case 1:
        return SPunkt{p11 - y, p12 + z};
    case 2:
        return SPunkt{p11 + z, y};
    case 4:
        return SPunkt{-z, p12 - y};
    case 5:
        return SPunkt{-z, x};
    case 6:
        return SPunkt{z, p12 - x};
    default:
        return std::nullopt;
    }
}

// Sides 1, 2 and 4 share the cross-section as plane 1. The notch branch does not use this for side
// 1, because its plane there depends on the parameters.
int Ebene(int nSeite)
{
    return nSeite == 5 ? 2 : nSeite == 6 ? 3 : 1;
}

} // namespace

// On false nothing has been drawn, the point count is 0 and nEbene is untouched; each refusal
// comes before the first line of its branch. A new branch should keep this order.
bool CBasisEintrag::ErzeugeDxfKontur(CDxfLayer& ziel, C3DPunkte& punkte, int& nAnzahl, int& nEbene, double a,
                                     double b, double c, const CGraphikelementAufruf& aufruf,
                                     const CWzDatenArray* pWzDaten) const
{
    nAnzahl = 0;
    const int nSeite = m_nSeite;
    // This test also guarantees that the side map has a result for each side that gets past it,
    // which M below relies on when it dereferences the optional.
    if (nSeite < 1 || nSeite > 6 || nSeite == 3)
        return false;
    const CParameterArray& par = aufruf.m_aParameter;
    auto G = [&](int i) { return Wert(par, i); };
    const double p10 = Wert(m_aPParameter, 10), p11 = Wert(m_aPParameter, 11), p12 = Wert(m_aPParameter, 12);

    bool bWerkzeug = false;
    double rT = 0.0, hT = 0.0;
    const int nPlatz = m_WzAnforderung.GetWzPlatz();
    // Place 0 counts as no tool. Radius and length then stay 0, so the shapes that can do without
    // a tool put their points right on the outline.
    if (pWzDaten != nullptr && nPlatz > 0 && nPlatz < pWzDaten->GetSize()) {
        bWerkzeug = true;
        rT = (*pWzDaten)[nPlatz].m_dRadius1;
        hT = (*pWzDaten)[nPlatz].m_dSchneidenlaenge;
    }
    CKontur k(ziel, punkte, nAnzahl);
    auto M = [&](double x, double y, double z) { return *Seitenpunkt(nSeite, x, y, z, p11, p12); };
    // How a vector moves in the plane (the side map without its constant part).
    auto V = [&](double x, double y, double z) { return M(x, y, z) - M(0.0, 0.0, 0.0); };

    switch (aufruf.m_nTyp) {
    case TYP_LANGLOCH:
    case TYP_RECHTECK:
    case TYP_RECHTECK_RICHTUNG: {
        const int nTyp = aufruf.m_nTyp;
        const bool bStirn = nSeite == 5 || nSeite == 6;
        if (bStirn && nTyp != TYP_LANGLOCH)
            return false;
        // The size is found at other indices for TYP_RECHTECK_RICHTUNG, and on the faces the width
        // of the slot comes from G(3). Signs are dropped so that x1 <= x2 and y1 <= y2 hold in the
        // cases below.
        double w = nTyp == TYP_RECHTECK_RICHTUNG ? std::fabs(G(10)) : std::fabs(G(4));
        const double d = nTyp == TYP_RECHTECK_RICHTUNG ? std::fabs(G(11)) : std::fabs(G(5));
        if (bStirn)
            w = std::fabs(G(3));
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        switch (nSeite) {
        case 1:
            // With p11 = 100, p12 = 60, G(1) = 30, G(2) = 0, w = 10 and d = 5, the rectangle runs
            // from 65 to 75 and from 55 to 60.
            x1 = p11 - G(1) - w / 2.0;
            x2 = p11 - G(1) + w / 2.0;
            y1 = p12 + G(2) - d;
            y2 = p12 + G(2);
            break;
        case 2:
            x1 = p11 + G(2) - d;
            x2 = p11 + G(2);
            y1 = G(1) - w / 2.0;
            y2 = G(1) + w / 2.0;
            break;
        case 4:
            x1 = -G(2);
            x2 = -G(2) + d;
            y1 = p12 - G(1) - w / 2.0;
            y2 = p12 - G(1) + w / 2.0;
            break;
        case 5:
            x1 = G(2);
            x2 = G(2) + d;
            y1 = G(0) - w / 2.0;
            y2 = G(0) + w / 2.0;
            break;
        default: // 6
            x1 = -G(2) - d;
            x2 = -G(2);
            y1 = p12 - G(0) - w / 2.0;
            y2 = p12 - G(0) + w / 2.0;
            break;
        }
        k.Rechteck(x1, x2, y1, y2);
        // The points are drawn in by the tool radius along the width only, not along the depth.
        // For x from 65 to 75 and a radius of 4 they lie at 69 and 71. On sides 1, 2 and 4 the
        // pair at the full depth comes first.
        switch (nSeite) {
        case 1:
            k.Punkt({x1 + rT, y1});
            k.Punkt({x2 - rT, y1});
            k.Punkt({x1 + rT, y2});
            k.Punkt({x2 - rT, y2});
            break;
        case 4:
            k.Punkt({x2, y1 + rT});
            k.Punkt({x2, y2 - rT});
            k.Punkt({x1, y1 + rT});
            k.Punkt({x1, y2 - rT});
            break;
        default: // 2, 5, 6
            k.Punkt({x1, y2 - rT});
            k.Punkt({x1, y1 + rT});
            k.Punkt({x2, y2 - rT});
            k.Punkt({x2, y1 + rT});
            break;
        }
        nEbene = Ebene(nSeite);
        return true;
    }
    case TYP_KREIS: {
        const double R = std::fabs(G(3));
        auto dreh = [&](CVektor v) {
            // The order X, Y, Z is part of the result, since rotations about different axes cannot
            // be exchanged.
            v.DreheUmX(a);
            v.DreheUmY(b);
            v.DreheUmZ(c);
            return v;
        };
        const bool bStirn = nSeite == 5 || nSeite == 6;
        // The circle is seen from the side, so a rotated depth vector and a rotated radius vector
        // are enough to describe its outline.
        const CVektor D = dreh(CVektor(0.0, 0.0, -std::fabs(G(4))));
        const CVektor Rv = dreh(bStirn ? CVektor(R, 0.0, 0.0) : CVektor(0.0, R, 0.0));
        const CVektor Qv = dreh(bStirn ? CVektor(R - rT, 0.0, 0.0) : CVektor(0.0, R - rT, 0.0));
        auto bewege = [&](const CVektor& v) -> SPunkt {
            if (nSeite == 5)
                return {v.x, v.z};
            if (nSeite == 6)
                return {-v.x, v.z};
            return {-v.y, v.z};
        };
        const SPunkt r = bewege(Rv), q = bewege(Qv), e = bewege(D);
        SPunkt C;
        switch (nSeite) {
        case 1:
            C = {p11 - G(1), p12 + G(2)};
            break;
        case 2:
            C = {p11 + G(2), G(1)};
            break;
        case 4:
            C = {-G(2), p12 - G(1)};
            break;
        case 5:
            C = {-G(2), G(0)};
            break;
        default: // 6
            C = {-G(2), p12 - G(0)};
            break;
        }
        // A tilted rectangle: the diameter at the surface, both flanks, and the diameter at the
        // depth.
        k.Linie(C + r, C - r);
        k.Linie(C - r, C - r + e);
        k.Linie(C + r, C + r + e);
        k.Linie(C + r + e, C - r + e);
        // A tool at least as large as the circle has no room to move sideways, so the centre is
        // used at surface and depth. With R = 10 and a tool radius of 4, the points lie 6 to
        // either side instead.
        if (R <= rT) {
            k.Punkt(C);
            k.Punkt(C + e);
        } else {
            k.Punkt(C + q);
            k.Punkt(C - q);
            k.Punkt(C + q + e);
            k.Punkt(C - q + e);
        }
        nEbene = Ebene(nSeite);
        return true;
    }
    case TYP_KLINKSCHNITT: {
        // The cutting length gives the outline its height, so there is nothing to draw without a
        // tool.
        if (!bWerkzeug)
            return false;
        const double g0 = G(0), g1 = G(1), g2 = G(2), g3 = G(3), g5 = G(5);
        switch (nSeite) {
        case 1:
            // On side 1, g5 and the sign of g3 choose the plane: a zero g5 shows the notch in an
            // end plane, 3 for g3 up to 0 and 2 above it; any other g5 shows it in the
            // cross-section.
            if (g5 == 0.0 && g3 <= 0.0) {
                k.Rechteck(g0 + g3 - p10, g0 - p10, p12 + g2, p12 + g2 + hT);
                // Both points are shifted by the radius against the direction of g3. With g0 =
                // p10, g3 = -50 and a radius of 5 they lie at -45 and 5, while the rectangle runs
                // from -50 to 0.
                k.Punkt({g0 + g3 - p10 + rT, p12 + g2});
                k.Punkt({g0 - p10 + rT, p12 + g2});
                nEbene = 3;
            } else if (g5 == 0.0) {
                k.Rechteck(g0, g0 + g3, p12 + g2, p12 + g2 + hT);
                k.Punkt({g0 + g3 - rT, p12 + g2});
                k.Punkt({g0 - rT, p12 + g2});
                nEbene = 2;
            } else {
                // Same shift as in the other two cases, with its sign taken from g3.
                const double kk = g3 <= 0.0 ? rT : -rT;
                k.Rechteck(p11 + g1, p11 + g1 + g3, p12 + g2, p12 + g2 + hT);
                k.Punkt({p11 + g1 + kk, p12 + g2});
                k.Punkt({p11 + g1 + g3 + kk, p12 + g2});
                nEbene = 1;
            }
            return true;
        case 5: {
            const double kk = g5 != 0.0 ? 0.0 : (g3 <= 0.0 ? rT : -rT);
            k.Rechteck(-g2 - hT, -g2, g0, g0 + g3);
            k.Punkt({-g2, g0 + g3 + kk});
            k.Punkt({-g2, g0 + kk});
            nEbene = 2;
            return true;
        }
        case 6: {
            // The vertical axis of this plane runs against x, as p12 - x shows, so the sign is
            // chosen the other way round than for side 5.
            const double kk = g5 != 0.0 ? 0.0 : (g3 >= 0.0 ? rT : -rT);
            k.Rechteck(g2, g2 + hT, p12 - g0 - g3, p12 - g0);
            k.Punkt({g2, p12 - g0 + kk});
            k.Punkt({g2, p12 - g0 - g3 + kk});
            nEbene = 3;
            return true;
        }
        default: // 2, 4: no outline for the notch
            return false;
        }
    }
    case TYP_STRECKE: {
        if (!bWerkzeug)
            return false;
        const bool bStirn = nSeite == 5 || nSeite == 6;
        const double dDiff = bStirn ? G(3) - G(0) : G(4) - G(1);
        // The sign follows the direction of travel, so that the radius lengthens the segment in
        // both cases. From y = 10 to 50 with radius 5 the outline covers 5 to 55, and from 50 to
        // 10 it covers the same range.
        const double s = dDiff < 0.0 ? -1.0 : 1.0;
        // The ends leave the segment by the tool radius along the axis it runs on.
        const double ax = bStirn ? s * rT : 0.0;
        const double ay = bStirn ? 0.0 : s * rT;
        const SPunkt A = M(G(0), G(1), G(2)), B = M(G(3), G(4), G(5));
        const SPunkt A2 = M(G(0) - ax, G(1) - ay, G(2)), B2 = M(G(3) + ax, G(4) + ay, G(5));
        // The depth goes against the outward normal; as a pure displacement it can be added to any
        // mapped point.
        const SPunkt e = V(0.0, 0.0, -G(7));
        k.Linie(A2, B2);
        k.Linie(A2 + e, B2 + e);
        k.Linie(A2, A2 + e);
        k.Linie(B2, B2 + e);
        // The points keep the programmed ends; only the outline is lengthened by the radius.
        k.Punkt(A);
        k.Punkt(B);
        k.Punkt(A + e);
        k.Punkt(B + e);
        nEbene = Ebene(nSeite);
        return true;
    }
    case TYP_SCHRAEGSCHNITT:
    case TYP_UMLAUF_SCHRAEGSCHNITT: {
        if (!bWerkzeug)
            return false;
        // A is a corner, E1 and E2 are the edges leaving it. They are vectors, not points, so the
        // other corners are sums.
        const CVektor A(G(0), G(1), G(2)), E1(G(3), G(4), G(5)), E2(G(6), G(7), G(8));
        auto Mv = [&](const CVektor& v) { return M(v.x, v.y, v.z); };
        k.Linie(Mv(A), Mv(A + E1));
        k.Linie(Mv(A + E1), Mv(A + E1 + E2));
        k.Linie(Mv(A + E1 + E2), Mv(A + E2));
        k.Linie(Mv(A + E2), Mv(A));
        auto einheit = [](const CVektor& v) {
            const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            // An edge of length zero has no direction; the early result avoids dividing by zero.
            return l == 0.0 ? CVektor() : CVektor(v.x / l, v.y / l, v.z / l);
        };
        const CVektor u1 = einheit(E1), u2 = einheit(E2);
        if (G(10) == 0.0) {
            const CVektor K = u1 * -rT + u2 * -rT;
            k.Punkt(Mv(A + E1 + K));
            k.Punkt(Mv(A + E1 + E2 - K));
        } else {
            // All four corners are moved by one tool radius against the first edge.
            const CVektor K = u1 * -rT;
            k.Punkt(Mv(A + K));
            k.Punkt(Mv(A + E1 + K));
            k.Punkt(Mv(A + E1 + E2 + K));
            k.Punkt(Mv(A + E2 + K));
        }
        nEbene = Ebene(nSeite);
        return true;
    }
    case TYP_AK_KLINKSCHNITT:
    case TYP_FORMFRAESER_KLINKSCHNITT: {
        const double g2 = G(2), g7 = G(7);
        // The corners are listed in order around the rectangle, which the closing loop below
        // depends on. The strip spans the full extent of the side, from 0 to p11 on side 1 and
        // from 0 to p12 on sides 2 and 4. Its other extent comes from g7, so no tool is needed.
        SPunkt e[4];
        switch (nSeite) {
        case 1:
            e[0] = {0.0, p12 + g2 + g7};
            e[1] = {0.0, p12 + g2};
            e[2] = {p11, p12 + g2};
            e[3] = {p11, p12 + g2 + g7};
            break;
        case 2:
            e[0] = {p11 + g2 + g7, p12};
            e[1] = {p11 + g2, p12};
            e[2] = {p11 + g2, 0.0};
            e[3] = {p11 + g2 + g7, 0.0};
            break;
        case 4:
            e[0] = {-g2 - g7, p12};
            e[1] = {-g2, p12};
            e[2] = {-g2, 0.0};
            e[3] = {-g2 - g7, 0.0};
            break;
        default: // the faces: no outline across the whole profile
            return false;
        }
        // The remainder joins the last corner to the first and closes the outline.
        for (int i = 0; i < 4; ++i)
            k.Linie(e[i], e[(i + 1) % 4]);
        // The corners themselves serve as points, without any shift by a tool radius.
        for (const SPunkt& p : e)
            k.Punkt(p);
        nEbene = 1;
        return true;
    }
    default: // 6, 7, 8 and unknown types
        return false;
    }
}
