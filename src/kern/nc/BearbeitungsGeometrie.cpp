#include "kern/nc/BearbeitungsGeometrie.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/nc/KoerperEcken.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <cmath>
#include <cstddef>

namespace {

struct SFarbe {
    float r, g, b;
};
constexpr SFarbe GELB{0.8f, 0.8f, 0.0f};
constexpr SFarbe ROTBRAUN{0.65f, 0.17f, 0.17f};
constexpr SFarbe GRAU{0.75f, 0.75f, 0.75f};
constexpr SFarbe ROT{1.0f, 0.0f, 0.0f};

constexpr int ACHSE_X = 1;
constexpr int ACHSE_Y = 2;
constexpr int ACHSE_Z = 3;
constexpr int FORM_QUADER = 1;
constexpr int FORM_ZYLINDER = 2;
constexpr int FORM_KEGEL = 3;

// The cone radius of the angled form cutter is computed with this pi, not the geometry
// library's rotation constant.
constexpr double PI_KEGEL = 3.141592653589793;

// Appends a body and returns its index.
int Neu(std::vector<CQuader>& a, int nForm, int nAchse, int nBezug, const CVektor& vBezug,
        const CVektor& vMitte, const CVektor& vAbmessung, SFarbe farbe, bool bSichtbar,
        bool bDrehtUmZ)
{
    CQuader q;
    q.m_bSichtbar = bSichtbar ? 1 : 0;
    q.m_bDrehtUmZ = bDrehtUmZ ? 1 : 0;
    q.m_nForm = nForm;
    q.m_nAchse = nAchse;
    q.m_nBezug = nBezug;
    q.m_fRot = farbe.r;
    q.m_fGruen = farbe.g;
    q.m_fBlau = farbe.b;
    q.m_vBezugspunkt = vBezug;
    q.m_vMitte = vMitte;
    q.m_vAbmessung = vAbmessung;
    a.push_back(q);
    return static_cast<int>(a.size()) - 1;
}

// The spindle chain hangs from the spindle nose along the tool direction: down (-Z) for the
// vertical spindle, +X for the horizontal one, which the head's turn about Z then points to
// its side. Each part's reference point is its far end, and its box reaches back to the
// parent's reference point.
class CKette {
public:
    CKette(std::vector<CQuader>& a, bool bSenkrecht) : m_a(a), m_bSenkrecht(bSenkrecht) {}

    // A round part of length dLaenge whose far end lies dReichweite from the parent's
    // reference point.
    int Teil(int nBezug, int nForm, double dReichweite, double dLaenge, double dRadius,
             SFarbe farbe)
    {
        const double d = 2.0 * dRadius;
        if (m_bSenkrecht)
            return Neu(m_a, nForm, ACHSE_Z, nBezug, {0, 0, -dReichweite}, {0, 0, dLaenge / 2.0},
                       {d, d, dLaenge}, farbe, true, true);
        return Neu(m_a, nForm, ACHSE_X, nBezug, {dReichweite, 0, 0}, {-dLaenge / 2.0, 0, 0},
                   {dLaenge, d, d}, farbe, true, true);
    }

private:
    std::vector<CQuader>& m_a;
    bool m_bSenkrecht;
};

} // namespace

CBearbeitungsGeometrie::CBearbeitungsGeometrie(const CNcUmgebung& umgebung)
    : m_Spannbock(umgebung), m_Umgebung(umgebung)
{
}

int CBearbeitungsGeometrie::ErzeugeKoerper(const CBasisEintrag& element)
{
    // Built once per object; a second build starts afresh rather than chaining onto the
    // first one's indices.
    m_aKoerper.clear();
    m_nAnzahlKoerper = 0;
    m_dWinkelY = 0.0;
    m_dWinkelZ = 0.0;
    const CWzDatenArray* pWzDaten = m_Umgebung.pWzDaten;
    const int nPlatz = element.m_WzAnforderung.GetWzPlatz();
    if (pWzDaten == nullptr || nPlatz < 0 || nPlatz >= pWzDaten->GetSize())
        return 0;
    const CWzDaten& wz = (*pWzDaten)[nPlatz];
    const double L1 = wz.m_dLaenge1, L2 = wz.m_dLaenge2, L3 = wz.m_dLaenge3;
    const double R1 = wz.m_dRadius1, R2 = wz.m_dRadius2, R3 = wz.m_dRadius3;
    const double S = wz.m_dSchneidenlaenge;
    const double A1 = wz.m_dAufnahmeLaenge1, A2 = wz.m_dAufnahmeLaenge2;

    // A: the longer holder; L: the free tool length below it; X: the shank between holder and
    // cutting part; K: the far radius of the angled form cutter's cone.
    const double A = A2 <= A1 ? A1 : A2;
    double L = L1;
    double X = 0.0;
    double K = 0.0;
    if (wz.m_nTyp == WZ_TYP_FRAESER && L2 > 0.0) {
        X = L1 - L2;
        X = X > A ? X - A : 0.0;
        if (A + X < L1)
            L = L1 - (A + X);
    } else if (wz.m_nTyp == WZ_TYP_FORMFRAESER_AK || wz.m_nTyp == WZ_TYP_FORMFRAESER) {
        L = L1 > A ? L1 - A : 0.0;
        X = L - S - L3;
        if (wz.m_nTyp == WZ_TYP_FORMFRAESER_AK)
            K = R1 - std::fabs(S - L2) * std::tan(wz.m_dWinkel / 180.0 * PI_KEGEL);
        else
            L = S;
    } else {
        L = L1 > A ? L1 - A : 0.0;
    }

    // The head, the same on every side: housing, column, swivel housing and its two
    // cylinders; only the swivel part turns with the head.
    const double h1 = kKopfmasse[0], h2 = kKopfmasse[1], h3 = kKopfmasse[2];
    auto& a = m_aKoerper;
    Neu(a, FORM_QUADER, ACHSE_Z, -1, {0, -(h1 + h2), 410.0 - h3}, {0, 0, 250}, {550, 550, 500},
        GELB, true, false);
    Neu(a, FORM_QUADER, ACHSE_Z, 0, {0, 0, 500}, {0, 0, 1000}, {550, 550, 2000}, GELB, false,
        false);
    Neu(a, FORM_QUADER, ACHSE_Z, 0, {0, 0, -300}, {0, 0, 150}, {2.0 * (h1 + h2 - 100.0), 220, 300},
        GELB, true, true);
    Neu(a, FORM_ZYLINDER, ACHSE_Y, 0, {180.0 - (h1 + h2), 0, -215}, {0, -55, 0}, {70, 450, 70},
        ROTBRAUN, true, true);
    Neu(a, FORM_ZYLINDER, ACHSE_Y, 0, {215.0 - (h1 + h2), 0, -150}, {0, -55, 0}, {70, 450, 70},
        ROTBRAUN, true, true);

    const int nSeite = element.m_nSeite;
    if (nSeite < 1 || nSeite > 6 || nSeite == 3)
        return 0;
    const bool bSenkrecht = nSeite == 1;
    CKette kette(a, bSenkrecht);

    const int nMotor =
        bSenkrecht ? Neu(a, FORM_QUADER, ACHSE_Z, 2, {h1 + h2, 0, -80}, {0, 0, 187.5},
                         {200, 200, 375}, ROTBRAUN, true, true)
                   : Neu(a, FORM_QUADER, ACHSE_X, 2, {h1, 0, -100}, {-187.5, 0, 0},
                         {375, 200, 200}, ROTBRAUN, true, true);
    int nEnde = kette.Teil(nMotor, FORM_ZYLINDER, A1, A1, wz.m_dAufnahmeRadius1, GRAU);
    if (A1 < A2)
        nEnde = kette.Teil(nEnde, FORM_ZYLINDER, A2 - A1, A2 - A1, wz.m_dAufnahmeRadius2, GRAU);
    if (wz.m_nTyp != WZ_TYP_SCHEIBENFRAESER && R2 > 0.0 && X > 0.0)
        nEnde = kette.Teil(nEnde, FORM_ZYLINDER, X, X, R2, ROT);

    if (wz.m_nTyp == WZ_TYP_FORMFRAESER_AK) {
        // Neck, cone and tip all hang from the chain end; the vertical spindle takes a neck
        // only when it is longer than the tip.
        if (bSenkrecht ? L3 > L2 : L3 > 0.0)
            kette.Teil(nEnde, FORM_ZYLINDER, L3, L3, R3, ROT);
        const int nKegel = kette.Teil(nEnde, FORM_KEGEL, L - (X + L2), S - L2, R1, ROT);
        a[static_cast<std::size_t>(nKegel)].m_dRadius2 = K;
        kette.Teil(nEnde, FORM_ZYLINDER, L - X, L2, R1, ROT);
    } else {
        kette.Teil(nEnde, FORM_ZYLINDER, L, L, R1, ROT);
    }

    for (CQuader& q : a) {
        SetzeEcken(q);
        q.m_bKollision = 0;
    }
    m_nAnzahlKoerper = static_cast<int>(a.size());
    return 1;
}

int CBearbeitungsGeometrie::DreheUndPositioniere(double dWinkelX, double dWinkelY, double dWinkelZ)
{
    for (CQuader& q : m_aKoerper) {
        if (q.m_bDrehtUmX)
            q.DreheUmX(dWinkelX);
        if (q.m_bDrehtUmY)
            q.DreheUmY(dWinkelY);
        if (q.m_bDrehtUmZ)
            q.DreheUmZ(dWinkelZ);
    }
    // Parents come first, so their reference points are already absolute.
    for (CQuader& q : m_aKoerper) {
        const CVektor v = q.m_nBezug < 0
                              ? CVektor()
                              : m_aKoerper[static_cast<std::size_t>(q.m_nBezug)].m_vBezugspunkt;
        q.VerschiebeBezugspunkt(v);
    }
    m_dWinkelY = dWinkelY;
    m_dWinkelZ = dWinkelZ;
    return 1;
}

int CBearbeitungsGeometrie::Verschiebe(const CVektor& v)
{
    for (CQuader& q : m_aKoerper)
        q.Verschiebe(CVektor(q.m_bFolgtX ? v.x : 0.0, q.m_bFolgtY ? v.y : 0.0,
                             q.m_bFolgtZ ? v.z : 0.0));
    return 1;
}

int CBearbeitungsGeometrie::BerechneAbmessungen(const CBasisEintrag& element, CVektor& abmessung)
{
    abmessung.Setze(0.0, 0.0, 0.0);
    if (ErzeugeKoerper(element) != 1)
        return 0;
    DreheUndPositioniere(element.m_dWinkel1, element.m_dWinkel2, element.m_dWinkel3);
    CVektor vMin(99999.0, 99999.0, 99999.0);
    CVektor vMax(-99999.0, -99999.0, -99999.0);
    for (const CQuader& q : m_aKoerper)
        if (q.m_bSichtbar)
            q.ErweitereGrenzen(vMin, vMax);
    abmessung.Setze(std::fabs(vMax.x - vMin.x), std::fabs(vMax.y - vMin.y), std::fabs(vMax.z - vMin.z));
    return 1;
}

// Two one-sided edge tests. The first tests the operation body's edges against the clamp
// body, which is axis-parallel; the second turns the pair back by the head's angles so that
// the operation body is axis-parallel and tests the clamp body's edges against it. Both
// boxes are moved so that the box tested against starts at the origin.
//
// Both tests only report points that lie on one body and inside the other, so a pair whose
// axis-parallel bounds lie apart cannot meet and is skipped: that spares the turns and edge
// walks for almost every pair. The second test may rely on this only while turning back makes
// the operation body axis-parallel again, which a turn about X (never undone) would spoil.
void CBearbeitungsGeometrie::MarkiereSpannbockKollisionen()
{
    // Far above rounding at machine coordinates, far below any body's size.
    constexpr double ABSTAND = 1e-6;
    auto getrennt = [](const CVektor& aMin, const CVektor& aMax, const CVektor& bMin,
                       const CVektor& bMax) {
        return aMax.x < bMin.x - ABSTAND || bMax.x < aMin.x - ABSTAND ||
               aMax.y < bMin.y - ABSTAND || bMax.y < aMin.y - ABSTAND ||
               aMax.z < bMin.z - ABSTAND || bMax.z < aMin.z - ABSTAND;
    };
    const std::vector<CQuader>& aSpannbock = m_Spannbock.m_aKoerper;
    std::vector<CVektor> aSMin(aSpannbock.size()), aSMax(aSpannbock.size());
    for (std::size_t j = 0; j < aSpannbock.size(); ++j)
        aSpannbock[j].ErmittleGrenzen(aSMin[j], aSMax[j]);

    for (CQuader& koerper : m_aKoerper) {
        if (koerper.m_bKollision)
            continue;
        CVektor vKMin, vKMax;
        koerper.ErmittleGrenzen(vKMin, vKMax);
        for (std::size_t j = aSpannbock.size(); j-- > 0;) {
            if (getrennt(vKMin, vKMax, aSMin[j], aSMax[j]))
                continue;
            CQuader r = koerper;
            CQuader s = aSpannbock[j];
            const CVektor v = CVektor() - aSMin[j];
            r.Verschiebe(v);
            s.Verschiebe(v);
            if (r.PruefeKollision(s)) {
                koerper.m_bKollision = 1;
                break;
            }
        }
        if (koerper.m_bKollision)
            continue;
        for (std::size_t j = 0; j < aSpannbock.size(); ++j) {
            if (!koerper.m_bDrehtUmX && getrennt(vKMin, vKMax, aSMin[j], aSMax[j]))
                continue;
            CQuader r = koerper;
            CQuader s = aSpannbock[j];
            if (koerper.m_bDrehtUmZ) {
                r.DreheUmZ(-m_dWinkelZ);
                s.DreheUmZ(-m_dWinkelZ);
            }
            if (koerper.m_bDrehtUmY) {
                r.DreheUmY(-m_dWinkelY);
                s.DreheUmY(-m_dWinkelY);
            }
            CVektor vMin, vMax;
            r.ErmittleGrenzen(vMin, vMax);
            const CVektor v = CVektor() - vMin;
            r.Verschiebe(v);
            s.Verschiebe(v);
            if (s.PruefeKollision(r)) {
                koerper.m_bKollision = 1;
                break;
            }
        }
    }
}

int CBearbeitungsGeometrie::BerechneBearbeitungsbereich(CBasisEintrag& element)
{
    const CBasisEintrag::Bereich& p = element.m_Positionsbereich;
    if (ErzeugeKoerper(element) != 1) {
        // Without a tool there is no cutting body to sweep: the element claims its position
        // range and counts as touching the clamps, so nothing is placed under it blindly.
        element.m_Bearbeitungsbereich = p;
        element.m_bSpannbockfrei = 0;
        return BEREICH_OHNE_WERKZEUG;
    }
    CVektor vMin(99999.0, 99999.0, 99999.0);
    CVektor vMax(-99999.0, -99999.0, -99999.0);
    element.m_bSpannbockfrei = 1;
    DreheUndPositioniere(element.m_dWinkel1, element.m_dWinkel2, element.m_dWinkel3);
    std::vector<CQuader> aKopie = m_aKoerper;

    const CBgDaten* pBg = element.m_pBgDaten;
    const bool bSpannbock =
        pBg != nullptr &&
        m_Spannbock.ErzeugeKoerper(pBg->m_ProfilDaten.m_dKollMax[CProfilDaten::Y],
                                   pBg->m_ProfilDaten.m_dKollMax[CProfilDaten::Z],
                                   element.m_nReferenzIndex, 0) == 1;
    if (bSpannbock) {
        // A clamp may stand anywhere along X: test against its cross-section at every X.
        for (CQuader& q : m_Spannbock.m_aKoerper)
            for (std::size_t i = 0; i < 8; ++i)
                q.m_aEcken[i].x += i < 4 ? -99999.0 : 99999.0;
    } else {
        element.m_bSpannbockfrei = 0;
    }

    const std::size_t nLetzter = m_aKoerper.size() - 1;
    const double ax[2] = {p[0], p[3]};
    const double ay[4] = {p[1], p[4], p[4], p[1]};
    const double az[4] = {p[2], p[2], p[5], p[5]};
    for (int nEcke = 0; nEcke < 8; ++nEcke) {
        const CVektor vEcke(ax[nEcke / 4], ay[nEcke % 4], az[nEcke % 4]);
        // The tool tip (reference point of the cutting body) goes to the corner.
        Verschiebe(vEcke - m_aKoerper[nLetzter].m_vBezugspunkt);
        if (bSpannbock)
            MarkiereSpannbockKollisionen();
        for (std::size_t i = 0; i <= nLetzter; ++i) {
            const CQuader& q = m_aKoerper[i];
            if (q.m_bKollision) {
                aKopie[i].m_bKollision = 1;
                element.m_bSpannbockfrei = 0;
            }
            // The cutting body always belongs to the range; the others only where they would
            // pass through a clamp.
            if (q.m_bKollision || i == nLetzter)
                q.ErweitereGrenzen(vMin, vMax);
        }
        m_aKoerper = aKopie;
    }
    element.m_Bearbeitungsbereich = {vMin.x, vMin.y, vMin.z, vMax.x, vMax.y, vMax.z};
    return bSpannbock ? BEREICH_BERECHNET : BEREICH_OHNE_SPANNBOCK;
}
