// The drawing of the operation and clamp bodies into the GL sink.
//
// The bodies are in machine axes X, Y, Z; OpenGL gets them as x = -Y, y = Z, z = -X, so a
// turn about Z is a turn about OpenGL y with the same sign, about Y one about OpenGL x and
// about X one about OpenGL z, both with the opposite sign. Each body replaces the model-view
// matrix: the view's angles, the view's translation and centre, the body's reference point
// in the profile's frame, its turns, its centre; then its shape stands centred on its own
// OpenGL y axis and a quarter turn lays it along the body's long axis.

#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/SpannbockGeometrie.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/grafik/GlKoerper.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/KoerperSzene.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/profile/ProfilDaten.h"
#include "plattform/GlSenke.h"

#include <cstddef>

namespace {

constexpr int ACHSE_X = 1;
constexpr int ACHSE_Y = 2;
constexpr int ACHSE_Z = 3;
constexpr int FORM_QUADER = 1;
constexpr int FORM_ZYLINDER = 2;
constexpr int FORM_KEGEL = 3;
// Corner radius and chord tolerance of the rounded blocks; round bodies take one eightieth
// of their diameter.
constexpr double QUADER_RADIUS = 5.0;
constexpr double QUADER_TOLERANZ = 0.125;

void Schiebe(plattform::IGlSenke& gl, double x, double y, double z)
{
    gl.Verschiebe(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void Blick(plattform::IGlSenke& gl, const CKoerperSzene& szene)
{
    gl.Einheitsmatrix();
    gl.Drehe(static_cast<float>(szene.adBlickwinkel[0]), 1.0f, 0.0f, 0.0f);
    gl.Drehe(static_cast<float>(szene.adBlickwinkel[1]), 0.0f, 1.0f, 0.0f);
    gl.Drehe(static_cast<float>(szene.adBlickwinkel[2]), 0.0f, 0.0f, 1.0f);
}

// The body's centre to the origin, then its shape by form and axis.
void Form(plattform::IGlSenke& gl, const CQuader& q)
{
    const CVektor& c = q.m_vMitte;
    const CVektor& s = q.m_vAbmessung;
    Schiebe(gl, -c.y, c.z, -c.x);
    const float r = q.m_fRot, g = q.m_fGruen, b = q.m_fBlau;
    if (q.m_nForm < FORM_QUADER || q.m_nForm > FORM_KEGEL)
        return;
    // Length along the body's axis, and the two sizes across it as the primitive's local X
    // and Z see them after the quarter turn.
    double l = 0.0, quer = 0.0, tief = 0.0, d = 0.0;
    switch (q.m_nAchse) {
    case ACHSE_X:
        gl.Drehe(90.0f, 1.0f, 0.0f, 0.0f);
        l = s.x;
        quer = s.y;
        tief = s.z;
        d = s.z;
        break;
    case ACHSE_Y:
        gl.Drehe(90.0f, 0.0f, 0.0f, 1.0f);
        l = s.y;
        quer = s.z;
        tief = s.x;
        d = s.z;
        break;
    case ACHSE_Z:
        l = s.z;
        quer = s.y;
        tief = s.x;
        d = s.x;
        break;
    default:
        return;
    }
    switch (q.m_nForm) {
    case FORM_QUADER:
        ZeichneAbgerundetenQuader(gl, 0.0, -l / 2.0, 0.0, QUADER_RADIUS, quer, tief, l, QUADER_TOLERANZ, r, g, b);
        break;
    case FORM_ZYLINDER:
        ZeichneZylinder(gl, 0.0, -l / 2.0, 0.0, d / 2.0, l, d / 80.0, r, g, b);
        break;
    default:
        ZeichneKegelstumpf(gl, 0.0, -l / 2.0, 0.0, d / 2.0, q.m_dRadius2, l, d / 80.0, r, g, b);
        break;
    }
}

double BezugY(const CZedivorevDaten* pMaschine, int k)
{
    if (pMaschine == nullptr || k < 0 || static_cast<std::size_t>(k) >= pMaschine->m_aBezugsvektoren.size())
        return 0.0;
    return pMaschine->m_aBezugsvektoren[static_cast<std::size_t>(k)].y;
}

const CSpannbockDaten* Spannbock(const std::vector<CSpannbockDaten>* pDaten, int n)
{
    if (pDaten == nullptr || n < 0 || static_cast<std::size_t>(n) >= pDaten->size())
        return nullptr;
    return &(*pDaten)[static_cast<std::size_t>(n)];
}

// The profile offset of the bodies for clamp record n and reference vector k: Y from the
// profile's far side, Z from the profile's lowest point.
CVektor Versatz(const CNcUmgebung& u, const CProfilDaten& profil, int k, int n)
{
    const CSpannbockDaten* pSb = Spannbock(u.pSpannbockDaten, n);
    const double dYNull = pSb != nullptr ? pSb->m_dYNull : 0.0;
    const double dZNull = pSb != nullptr ? pSb->m_dZNull : 0.0;
    return {0.0, profil.m_dKollMax[CProfilDaten::Y] - dYNull - BezugY(u.pMaschinendaten, k),
            -dZNull - profil.m_dKollMin[CProfilDaten::Z]};
}

} // namespace

namespace {

double Gesetzt(double w)
{
    return w == CBasisEintrag::RICHTUNG_NICHT_GESETZT ? 0.0 : w;
}

} // namespace

bool CBearbeitungsGeometrie::Werkzeugspitze(const CKoerperSzene& szene, CVektor& spitze)
{
    const CBasisEintrag* pElement = szene.pElement;
    if (pElement == nullptr || szene.pBgDaten == nullptr)
        return false;
    if (ErzeugeKoerper(*pElement) != 1 || m_aKoerper.empty())
        return false;
    DreheUndPositioniere(Gesetzt(pElement->m_dWinkel1), Gesetzt(pElement->m_dWinkel2), Gesetzt(pElement->m_dWinkel3));
    // The last body is the part of the tool that cuts; its reference point is the tip.
    const CVektor& r = m_aKoerper.back().m_vBezugspunkt;
    const CVektor o = Versatz(m_Umgebung, szene.pBgDaten->m_ProfilDaten, pElement->m_nReferenzIndex, 0);
    spitze = CVektor(-(r.y - o.y), r.z - o.z, -(r.x - o.x));
    return true;
}

void CBearbeitungsGeometrie::Zeichne(const CKoerperSzene& szene, float x, float y, float z, plattform::IGlSenke& gl)
{
    const CBasisEintrag* pElement = szene.pElement;
    if (pElement == nullptr || szene.pBgDaten == nullptr)
        return;
    const double a1 = Gesetzt(pElement->m_dWinkel1);
    const double a2 = Gesetzt(pElement->m_dWinkel2);
    const double a3 = Gesetzt(pElement->m_dWinkel3);
    ErzeugeKoerper(*pElement);
    DreheUndPositioniere(a1, a2, a3);
    const CVektor o = Versatz(m_Umgebung, szene.pBgDaten->m_ProfilDaten, pElement->m_nReferenzIndex, 0);
    const auto& P = szene.adFahrpunkt;
    const auto& C = szene.adMitte;
    for (const CQuader& q : m_aKoerper) {
        if (!q.m_bSichtbar)
            continue;
        const CVektor& r = q.m_vBezugspunkt;
        Blick(gl, szene);
        Schiebe(gl, P[0] - x, P[1] + y, P[2] + z);
        Schiebe(gl, -C[0], -C[1], -C[2]);
        Schiebe(gl, -(r.y - o.y), r.z - o.z, -(r.x - o.x));
        if (q.m_bDrehtUmZ)
            gl.Drehe(static_cast<float>(a3), 0.0f, 1.0f, 0.0f);
        if (q.m_bDrehtUmY)
            gl.Drehe(static_cast<float>(-a2), 1.0f, 0.0f, 0.0f);
        if (q.m_bDrehtUmX)
            gl.Drehe(static_cast<float>(-a1), 0.0f, 0.0f, 1.0f);
        Form(gl, q);
    }
}

void CSpannbockGeometrie::Zeichne(const CKoerperSzene& szene, int k, int n, float x, float y, float z,
                                  plattform::IGlSenke& gl)
{
    if (szene.pBgDaten == nullptr)
        return;
    const CProfilDaten& profil = szene.pBgDaten->m_ProfilDaten;
    if (ErzeugeKoerper(profil.m_dKollMax[CProfilDaten::Y], profil.m_dKollMax[CProfilDaten::Z], k, n) != 1)
        return;
    Verschiebe(Versatz(m_Umgebung, profil, k, n));
    const auto& C = szene.adMitte;
    for (const CQuader& q : m_aKoerper) {
        if (!q.m_bSichtbar)
            continue;
        const CVektor& r = q.m_vBezugspunkt;
        Blick(gl, szene);
        Schiebe(gl, -x, y, z);
        Schiebe(gl, -C[0], -C[1], -C[2]);
        Schiebe(gl, -r.y, r.z, -r.x);
        Form(gl, q);
    }
}
