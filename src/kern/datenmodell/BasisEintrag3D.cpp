// The 3D drawing of a base entry's geometry calls.
//
// Frames: a machining is worked out in the profile's (L, W, H) frame (L along the profile,
// W across, H up), with its local vectors built as if it sat on the top side (depth along
// -H) and then turned by the orientation angles. OpenGL gets (L, W, H) as (-W, H, -L). The
// placement S of a machining comes from the first three parameters of the call in the side's
// own frame (G2 normal to the side's surface) and the collision envelope P10, P11, P12.
//
// Round pockets (slot, circle, rectangles, straight path) are drawn in the turned local
// frame; the notches and slanted cuts of types 4, 9 and 10 as a parallelepiped spanned in the
// view frame without the angles, those of types 11 and 12 as a block in the turned frame.

#include "kern/datenmodell/BasisEintrag.h"

#include "kern/grafik/GlKoerper.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/GlSenke.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

enum ETyp {
    TYP_LANGLOCH = 1,
    TYP_KREIS = 2,
    TYP_RECHTECK = 3,
    TYP_KLINKSCHNITT = 4,
    TYP_STRECKE = 5,
    TYP_SCHRAEGSCHNITT = 9,
    TYP_UMLAUF_SCHRAEGSCHNITT = 10,
    TYP_AK_KLINKSCHNITT = 11,
    TYP_FORMFRAESER_KLINKSCHNITT = 12,
    TYP_RECHTECK_RICHTUNG = 13,
};

// The first parameter of the path triples of type 10.
constexpr int UMLAUF_ERSTER = 11;

CVektor Gl(const CVektor& lwh)
{
    return {-lwh.y, lwh.z, -lwh.x};
}

double Wert(const CParameterArray& a, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < a.size() ? a[static_cast<std::size_t>(i)].m_dWert : 0.0;
}

struct SWerkzeug {
    bool bGueltig = false;
    double rT = 0.0; // radius 1
    double hT = 0.0; // cutting length
};

// The side placement: (L, W, H) of the side's position (g0, g1, g2), the bottom only for the
// rectangle with direction.
std::optional<CVektor> Platzierung(int nSeite, int nTyp, double g0, double g1, double g2, double p10, double p11,
                                   double p12)
{
    switch (nSeite) {
    case 1:
        return CVektor(g0, g1, p12 + g2);
    case 2:
        return CVektor(g0, -g2, g1);
    case 3:
        if (nTyp == TYP_RECHTECK_RICHTUNG)
            return CVektor(g0, p11 - g1, -g2);
        return std::nullopt;
    case 4:
        return CVektor(g0, p11 + g2, p12 - g1);
    case 5:
        return CVektor(-g2, g1, g0);
    case 6:
        return CVektor(p10 + g2, g1, p12 - g0);
    default:
        return std::nullopt;
    }
}

// A vector of the side's own frame in the (L, W, H) frame, as the half path of the straight
// path and the edges of the slanted cuts are turned. Sides 1, 2, 4, 5, 6 only.
std::optional<CVektor> SeitenVektor(int nSeite, const CVektor& v)
{
    switch (nSeite) {
    case 1:
        return v;
    case 2:
        return CVektor(v.x, -v.z, v.y);
    case 4:
        return CVektor(v.x, v.z, -v.y);
    case 5:
        return CVektor(-v.z, v.y, v.x);
    case 6:
        return CVektor(v.z, v.y, -v.x);
    default:
        return std::nullopt;
    }
}

CVektor Gedreht(CVektor v, double a, double b, double c)
{
    v.DreheUmX(a);
    v.DreheUmY(b);
    v.DreheUmZ(c);
    return v;
}

void Platziere(plattform::IGlSenke& gl, const CVektor& s, double a, double b, double c)
{
    gl.Verschiebe(static_cast<float>(-s.y), static_cast<float>(s.z), static_cast<float>(-s.x));
    gl.Drehe(static_cast<float>(c), 0.0f, 1.0f, 0.0f);
    gl.Drehe(static_cast<float>(-b), 1.0f, 0.0f, 0.0f);
    gl.Drehe(static_cast<float>(-a), 0.0f, 0.0f, 1.0f);
}

CVektor Kreuz(CVektor u, const CVektor& w)
{
    return u.Kreuzprodukt(w);
}

} // namespace

void CBasisEintrag::Zeichne3D(C3DPunkte& punkte, int& nAnzahl, double a, double b, double c, int bZeichnen,
                              float rot, float gruen, float blau, const CGraphikelementAufruf& aufruf,
                              const CWzDatenArray* pWzDaten, plattform::IGlSenke* pGl) const
{
    nAnzahl = 0;
    plattform::IGlSenke* gl = bZeichnen ? pGl : nullptr;
    const CParameterArray& par = aufruf.m_aParameter;
    auto G = [&](int i) { return Wert(par, i); };
    const double p10 = Wert(m_aPParameter, 10), p11 = Wert(m_aPParameter, 11), p12 = Wert(m_aPParameter, 12);
    const int nTyp = aufruf.m_nTyp;
    const int nSeite = m_nSeite;

    SWerkzeug wz;
    const int nPlatz = m_WzAnforderung.GetWzPlatz();
    if (pWzDaten != nullptr && nPlatz > 0 && nPlatz < pWzDaten->GetSize()) {
        const CWzDaten& d = (*pWzDaten)[nPlatz];
        wz = {true, d.m_dRadius1, d.m_dSchneidenlaenge};
    }
    const double rT = wz.rT, hT = wz.hT;
    auto ausgeben = [&](const CVektor& lwh) { punkte[static_cast<std::size_t>(nAnzahl++)] = Gl(lwh); };

    switch (nTyp) {
    case TYP_LANGLOCH:
    case TYP_RECHTECK:
    case TYP_RECHTECK_RICHTUNG: {
        const auto s = Platzierung(nSeite, nTyp, G(0), G(1), G(2), p10, p11, p12);
        if (!s)
            return;
        double s1, s2, d, r;
        if (nTyp == TYP_RECHTECK_RICHTUNG) {
            s1 = std::fabs(G(9));
            s2 = std::fabs(G(10));
            d = std::fabs(G(11));
            r = std::fabs(G(12));
        } else {
            s1 = std::fabs(G(3));
            s2 = std::fabs(G(4));
            d = std::fabs(G(5));
            r = nTyp == TYP_LANGLOCH ? std::fmin(s1, s2) / 2.0 : std::fabs(G(6));
        }
        const CVektor D = Gedreht(CVektor(0, 0, -d), a, b, c);
        const CVektor A = Gedreht(CVektor(s1 / 2.0 - rT, 0, 0), a, b, c);
        const CVektor B = Gedreht(CVektor(0, s2 / 2.0 - rT, 0), a, b, c);
        if (gl != nullptr) {
            Platziere(*gl, *s, a, b, c);
            ZeichneAbgerundetenQuader(*gl, 0.0, -d - 0.1, 0.0, r, s2, s1, d + 0.2, r / 40.0, rot, gruen, blau);
        }
        const CVektor oben[4] = {*s - A - B, *s - A + B, *s + A - B, *s + A + B};
        for (const CVektor& p : oben)
            ausgeben(p);
        for (const CVektor& p : oben)
            ausgeben(p + D);
        return;
    }
    case TYP_KREIS: {
        const auto s = Platzierung(nSeite, nTyp, G(0), G(1), G(2), p10, p11, p12);
        if (!s)
            return;
        const double R = std::fabs(G(3));
        const CVektor D = Gedreht(CVektor(0, 0, -std::fabs(G(4))), a, b, c);
        const CVektor A = Gedreht(CVektor(0, R - rT, 0), a, b, c);
        const CVektor B = Gedreht(CVektor(R - rT, 0, 0), a, b, c);
        if (gl != nullptr) {
            Platziere(*gl, *s, a, b, c);
            // The depth enters the body with its sign; the depth vector is always downwards.
            ZeichneZylinder(*gl, 0.0, -G(4) - 0.1, 0.0, R, G(4) + 0.2, R / 20.0, rot, gruen, blau);
        }
        if (R <= rT) {
            ausgeben(*s);
            ausgeben(*s + D);
            return;
        }
        const CVektor oben[4] = {*s - A, *s - B, *s + A, *s + B};
        for (const CVektor& p : oben)
            ausgeben(p);
        for (const CVektor& p : oben)
            ausgeben(p + D);
        return;
    }
    case TYP_STRECKE: {
        if (!wz.bGueltig || nSeite == 3)
            return;
        const CVektor V((G(3) - G(0)) / 2.0, (G(4) - G(1)) / 2.0, (G(5) - G(2)) / 2.0);
        const auto s = Platzierung(nSeite, nTyp, G(0) + V.x, G(1) + V.y, G(2) + V.z, p10, p11, p12);
        const auto h = SeitenVektor(nSeite, V);
        if (!s || !h)
            return;
        const CVektor D = Gedreht(CVektor(0, 0, -std::fabs(G(7))), a, b, c);
        if (gl != nullptr) {
            Platziere(*gl, *s, a, b, c);
            // The half path in the local frame as on the top side; the angles turn it onto
            // the element's side.
            ZeichneStreckenNut(*gl, CVektor(V.y, -V.z, V.x), CVektor(-V.y, V.z, -V.x), 2.0 * rT, hT, std::fabs(G(7)),
                               rT / 40.0, rot, gruen, blau);
        }
        ausgeben(*s - *h);
        ausgeben(*s + *h);
        if (G(7) != 0.0) {
            ausgeben(*s - *h + D);
            ausgeben(*s + *h + D);
        }
        return;
    }
    case TYP_KLINKSCHNITT:
    case TYP_SCHRAEGSCHNITT:
    case TYP_UMLAUF_SCHRAEGSCHNITT: {
        if (!wz.bGueltig)
            return;
        const auto s = Platzierung(nSeite, nTyp, G(0), G(1), G(2), p10, p11, p12);
        if (!s || nSeite == 3)
            return;
        CVektor e1, e2;
        if (nTyp == TYP_KLINKSCHNITT) {
            const double g3 = G(3), g4 = G(4);
            switch (nSeite) {
            case 1:
                e1 = {g3, 0, 0};
                e2 = {0, g4, 0};
                break;
            case 2:
                e1 = {g3, 0, 0};
                e2 = {0, 0, g4};
                break;
            case 4:
                e1 = {g3, 0, 0};
                e2 = {0, 0, -g4};
                break;
            case 5:
                e1 = {0, 0, g3};
                e2 = {0, g4, 0};
                break;
            default:
                e1 = {0, 0, -g3};
                e2 = {0, g4, 0};
                break;
            }
            if (G(5) != 0.0)
                std::swap(e1, e2);
            const bool bGerade = m_nDrehung == 0 || m_nDrehung == 2;
            const bool bUngerade = m_nDrehung == 1 || m_nDrehung == 3;
            if ((bGerade && m_bGespiegelt) || (bUngerade && !m_bGespiegelt))
                std::swap(e1, e2);
        } else {
            e1 = *SeitenVektor(nSeite, CVektor(G(3), G(4), G(5)));
            e2 = *SeitenVektor(nSeite, CVektor(G(6), G(7), G(8)));
        }
        if (nTyp == TYP_UMLAUF_SCHRAEGSCHNITT) {
            // The path around the contour, one point per triple; the caller's array ends the
            // path at its size.
            for (int k = UMLAUF_ERSTER; k < static_cast<int>(par.size()) && nAnzahl < MAX_3D_PUNKTE; k += 3)
                ausgeben(*Platzierung(nSeite, nTyp, G(k), G(k + 1), G(k + 2), p10, p11, p12));
        }

        // The cut face's normal, and the part of E1 across E2. Parallel or zero edges span no
        // face: nothing to draw and no tool line to report.
        const CVektor n = Kreuz(e2, e1);
        const double dN = n.Betrag();
        const CVektor K = Kreuz(n, e2);
        const double dK = K.Betrag();
        if (!(dN > 0.0 && dK > 0.0 && std::isfinite(dN) && std::isfinite(dK)))
            return;
        const CVektor P = K * (K.Skalarprodukt(e1) / (dK * dK));
        const double dP = P.Betrag();
        if (!(dP > 0.0))
            return;
        const CVektor A = P * (rT / dP);

        int nPunkte = 0;
        CVektor aPunkte[4];
        if (nTyp != TYP_UMLAUF_SCHRAEGSCHNITT) {
            const CVektor q = *s - A + P;
            if (nTyp == TYP_KLINKSCHNITT || G(10) == 0.0) {
                const double f = rT / e2.Betrag();
                aPunkte[0] = q - e2 * f;
                aPunkte[1] = q;
                aPunkte[2] = q + e2;
                aPunkte[3] = q + e2 * (1.0 + f);
            } else {
                aPunkte[0] = *s - A;
                aPunkte[1] = *s - A + P;
                aPunkte[2] = *s - A + P + e2;
                aPunkte[3] = *s - A + e2;
            }
            nPunkte = 4;
        }

        // E3 along the side's outward axis, long enough that its part along the face normal
        // is the cutting length.
        CVektor e3 = n * (hT / dN);
        CVektor achse;
        double en = 0.0;
        switch (nSeite) {
        case 1:
            achse = {0, 0, 1};
            en = e3.z;
            break;
        case 2:
            achse = {0, -1, 0};
            en = -e3.y;
            break;
        case 4:
            achse = {0, 1, 0};
            en = e3.y;
            break;
        case 5:
            achse = {-1, 0, 0};
            en = -e3.x;
            break;
        default:
            achse = {1, 0, 0};
            en = e3.x;
            break;
        }
        if (en == 0.0)
            return;
        const double dE3 = e3.Betrag();
        e3 = achse * (dE3 * dE3 / std::fabs(en));

        for (int i = 0; i < nPunkte; ++i)
            ausgeben(aPunkte[i]);
        if (gl == nullptr)
            return;
        CVektor q1 = Gl(e1), q2 = Gl(e2);
        const CVektor q3 = Gl(e3);
        const double d1 = q1.Betrag(), d2 = q2.Betrag();
        const CVektor o = q2 * (-0.5 / d2) - q1 * (0.5 / d1);
        q2 = q2 * ((d2 + 1.0) / d2);
        q1 = q1 * ((d1 + 1.0) / d1);
        gl->Verschiebe(static_cast<float>(-s->y + o.x), static_cast<float>(s->z + o.y), static_cast<float>(-s->x + o.z));
        ZeichnePrisma(*gl, q1, q2, q3, rot, gruen, blau);
        return;
    }
    case TYP_AK_KLINKSCHNITT:
    case TYP_FORMFRAESER_KLINKSCHNITT: {
        if (!wz.bGueltig)
            return;
        const int q = m_nDrehung;
        const bool f1 = q == 2 || q == 3;
        const bool f2 = q == 1 || q == 2;
        const double z0 = f2 ? G(4) - rT : rT - G(4);
        const double az = f2 ? -G(4) : G(4);
        CVektor s;
        double b2 = b, c2 = c;
        switch (nSeite) {
        case 1:
            s = {G(0), f1 ? G(1) - p11 / 2.0 : G(1) + p11 / 2.0, p12 + G(2) / 2.0};
            if (f2)
                c2 = c + 180.0;
            break;
        case 2:
            s = {G(0), -G(2) / 2.0, f1 ? G(1) - p12 / 2.0 : G(1) + p12 / 2.0};
            if (f2)
                b2 = b + 180.0;
            break;
        case 4:
            s = {G(0), p11 + G(2) / 2.0, f1 ? G(1) - p12 / 2.0 : G(1) + p12 / 2.0};
            if (f2)
                b2 = b + 180.0;
            break;
        default:
            // No placement is defined on the bottom and the end faces.
            return;
        }
        if (gl != nullptr) {
            Platziere(*gl, s, a, b2, c2);
            if (nTyp == TYP_AK_KLINKSCHNITT)
                ZeichneQuaderMitSchraege(*gl, 0.0, 0.0, 0.0, G(3), G(4), G(7), G(6), G(5), rot, gruen, blau);
            else
                ZeichneQuader(*gl, 0.0, 0.0, 0.0, G(3), G(4), G(7), rot, gruen, blau);
        }
        const double X = -s.y, Y = s.z, Z = -s.x;
        CVektor u, v;
        if (nSeite == 1) {
            u = {X + G(3) / 2.0, Y - G(7) / 2.0, Z + z0};
            v = {X - G(3) / 2.0, Y - G(7) / 2.0, Z + z0};
        } else if (nSeite == 2) {
            u = {X - G(7) / 2.0, Y - G(3) / 2.0, Z + z0};
            v = {X - G(7) / 2.0, Y + G(3) / 2.0, Z + z0};
        } else {
            u = {X + G(7) / 2.0, Y + G(3) / 2.0, Z + z0};
            v = {X + G(7) / 2.0, Y - G(3) / 2.0, Z + z0};
        }
        const CVektor dz(0, 0, az);
        const CVektor reihe[4] = {u + dz, u, v, v + dz};
        // Already in OpenGL coordinates.
        for (int i = 0; i < 4; ++i)
            punkte[static_cast<std::size_t>(nAnzahl++)] = reihe[f1 ? 3 - i : i];
        return;
    }
    default:
        // Circular groove, "Schifterschnitt", arc and unknown types have no 3D body.
        return;
    }
}
