#include "kern/nc/SpannbockGeometrie.h"

#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/KoerperEcken.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/profile/ProfilDaten.h"

#include <cmath>
#include <cstddef>

namespace {

struct SFarbe {
    float r, g, b;
};
constexpr SFarbe BLAU{0.0f, 0.0f, 0.9f};
constexpr SFarbe GRUEN{0.56f, 0.74f, 0.54f};

constexpr int ACHSE_Y = 2;
constexpr int ACHSE_Z = 3;
constexpr int FORM_QUADER = 1;
constexpr int FORM_ZYLINDER = 2;

struct SKoerper {
    int nForm;
    int nAchse;
    int nBezug;
    CVektor vBezugspunkt;
    CVektor vAbmessung;
    SFarbe farbe;
};

} // namespace

CSpannbockGeometrie::CSpannbockGeometrie(const CNcUmgebung& umgebung)
    : m_aKoerper(ANZAHL_KOERPER), m_Umgebung(umgebung)
{
}

int CSpannbockGeometrie::ErzeugeKoerper(double a, double b, int k, int n)
{
    m_aKoerper.assign(ANZAHL_KOERPER, CQuader{});
    const std::vector<CSpannbockDaten>* pDaten = m_Umgebung.pSpannbockDaten;
    const CZedivorevDaten* pMaschine = m_Umgebung.pMaschinendaten;
    if (pDaten == nullptr || pMaschine == nullptr || n < 0 ||
        static_cast<std::size_t>(n) >= pDaten->size() || k < 0 ||
        static_cast<std::size_t>(k) >= pMaschine->m_aBezugsvektoren.size())
        return 0;
    // The hold-down height follows the first clamp whatever clamp is built: all clamps share
    // one hold-down travel, and only the placement is the clamp's own.
    const CSpannbockDaten& erster = (*pDaten)[0];
    const CSpannbockDaten& eigener = (*pDaten)[static_cast<std::size_t>(n)];
    const double H = pMaschine->m_dNiederhalterMaxZUeberstand;

    // Middle of the hold-down blocks: on the profile, or lower when the hold-down cannot
    // reach that high; 40 is half the block's height.
    const double z1 = H / 2.0 + b;
    const double z2 = (erster.m_dZMax - erster.m_dZNull) + erster.m_dNiederhalterZOffset;
    const double z = (z1 > z2 ? z2 : z1) - H / 2.0 - 40.0;
    // The cross unit grows with the profile from a fixed foot at Z -140, up to 240 high.
    double h = (b - 60.0) + 140.0;
    if (h > 240.0)
        h = 240.0;
    const double dFinger = std::fabs(80.0 + H) / 2.0;

    const SKoerper tabelle[ANZAHL_KOERPER] = {
        {FORM_QUADER, ACHSE_Z, -1, {120, -95, -115}, {240, 450, 50}, BLAU},   // base plate
        {FORM_QUADER, ACHSE_Z, -1, {120, -160, -60}, {160, 320, 60}, BLAU},   // base block
        {FORM_QUADER, ACHSE_Z, -1, {120, 20, 35}, {160, 40, 250}, BLAU},      // jaw
        {FORM_QUADER, ACHSE_Z, -1, {120, 85, 35}, {120, 90, 250}, BLAU},      // jaw back
        {FORM_QUADER, ACHSE_Y, -1, {65, -160, -15}, {30, 320, 30}, BLAU},     // guide bar
        {FORM_QUADER, ACHSE_Y, -1, {175, -160, -15}, {30, 320, 30}, BLAU},    // guide bar
        {FORM_QUADER, ACHSE_Z, -1, {40, 85, z}, {40, 90, 80}, GRUEN},         // hold-down left
        {FORM_QUADER, ACHSE_Z, 6, {-10, -30, dFinger}, {20, 150, H}, GRUEN},  // its finger
        {FORM_QUADER, ACHSE_Z, -1, {200, 85, z}, {40, 90, 80}, GRUEN},        // hold-down right
        {FORM_QUADER, ACHSE_Z, 8, {10, -30, dFinger}, {20, 150, H}, GRUEN},   // its finger
        {FORM_ZYLINDER, ACHSE_Z, -1, {120, -360, -(140.0 - h / 2.0)}, {80, 80, h}, GRUEN},
        {FORM_QUADER, ACHSE_Z, 10, {0, 0, (h + 70.0) / 2.0}, {150, 100, 70}, GRUEN},
        // The cross cylinders reach from the unit to the profile's far side.
        {FORM_ZYLINDER, ACHSE_Y, 11, {-33, 160.0 - a, 0}, {50, 400, 50}, GRUEN},
        {FORM_ZYLINDER, ACHSE_Y, 11, {33, 160.0 - a, 0}, {50, 400, 50}, GRUEN},
        {FORM_ZYLINDER, ACHSE_Z, 11, {0, 0, 65}, {140, 140, 60}, GRUEN},      // cap
    };

    const CVektor vPlatz(0.0, eigener.m_dYNull + pMaschine->m_aBezugsvektoren[static_cast<std::size_t>(k)].y,
                         eigener.m_dZNull);
    for (std::size_t i = 0; i < m_aKoerper.size(); ++i) {
        const SKoerper& t = tabelle[i];
        CQuader& q = m_aKoerper[i];
        q.m_bSichtbar = 1;
        q.m_nForm = t.nForm;
        q.m_nAchse = t.nAchse;
        q.m_nBezug = t.nBezug;
        q.m_fRot = t.farbe.r;
        q.m_fGruen = t.farbe.g;
        q.m_fBlau = t.farbe.b;
        q.m_vBezugspunkt = t.vBezugspunkt;
        q.m_vAbmessung = t.vAbmessung;
        SetzeEcken(q);
        // Parents come first in the table, so their reference points are already absolute.
        const CVektor vEltern =
            t.nBezug < 0 ? CVektor() : m_aKoerper[static_cast<std::size_t>(t.nBezug)].m_vBezugspunkt;
        q.VerschiebeBezugspunkt(vEltern);
    }
    Verschiebe(vPlatz);
    return 1;
}

int CSpannbockGeometrie::Verschiebe(const CVektor& v)
{
    for (CQuader& q : m_aKoerper)
        q.Verschiebe(v);
    return 1;
}

int CSpannbockGeometrie::BerechneAbmessungen(const CProfilDaten& profil, CVektor& abmessung, int n)
{
    abmessung.Setze(0.0, 0.0, 0.0);
    if (ErzeugeKoerper(profil.m_dKollMax[CProfilDaten::Y], profil.m_dKollMax[CProfilDaten::Z], 0, n) != 1)
        return 0;
    CVektor vMin(99999.0, 99999.0, 99999.0);
    CVektor vMax(-99999.0, -99999.0, -99999.0);
    for (const CQuader& q : m_aKoerper)
        if (q.m_bSichtbar)
            q.ErweitereGrenzen(vMin, vMax);
    abmessung.Setze(std::fabs(vMax.x - vMin.x), std::fabs(vMax.y - vMin.y), std::fabs(vMax.z - vMin.z));
    return 1;
}
