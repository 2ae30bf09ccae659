// The checks the base-element language asks of the NC generation: whether the machine reaches
// an element (travel range, machinability on a clamping place), how far a tool reaches beside
// the head, and whether an element's direction vector fits its machining side.

#include "kern/nc/NcPruefungen.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/NcKopfStoerkontur.h"
#include "kern/nc/NcProgramm.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The direction check's own pi, kept as the machine's angles were always computed with it.
constexpr double PI_RICHTUNG = 3.1415926535;
constexpr double OHNE_REICHWEITE = 99999.9;
constexpr double RAND_AUSLAUF = 15.0;

// Tool axis per side 1..6 (row 0 unused).
constexpr double kWerkzeugachse[7][3] = {
    {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0},
};

// Head room beside the tool: per side, flip flag and rotation pair the cell giving the reach
// limit lo and the cells whose largest gives the second limit hi (none: no reach), and
// whether the end of the free length widens the room (A, B).
enum class EAnpassung { KEINE, A, B };
struct SKopfraum {
    int nSeite, k, nDrehung1, nDrehung2;
    int nLo;           // -1: no reach
    int anHi[3];       // -1 entries are not used; all -1: no reach
    EAnpassung anpassung;
};
constexpr int X_ = KOPF_MINUS_X, Y_ = KOPF_MINUS_Y, Z_ = KOPF_MINUS_Z, XP = KOPF_PLUS_X,
              YP = KOPF_PLUS_Y, NO = -1;
constexpr SKopfraum kKopfraum[] = {
    {1, 0, 1, 2, X_, {NO, NO, NO}, EAnpassung::KEINE},
    {1, 0, 0, 3, XP, {NO, NO, NO}, EAnpassung::A},
    {1, 1, 2, 3, NO, {NO, NO, NO}, EAnpassung::B},
    {1, 1, 0, 1, YP, {YP, XP, X_}, EAnpassung::KEINE},
    {2, 0, 0, 3, XP, {NO, NO, NO}, EAnpassung::KEINE},
    {2, 0, 1, 2, X_, {NO, NO, NO}, EAnpassung::A},
    {2, 1, 0, 1, NO, {NO, NO, NO}, EAnpassung::B},
    {2, 1, 2, 3, Z_, {Z_, XP, X_}, EAnpassung::KEINE},
    {4, 0, 1, 2, X_, {NO, NO, NO}, EAnpassung::KEINE},
    {4, 0, 0, 3, XP, {NO, NO, NO}, EAnpassung::A},
    {4, 1, 2, 3, NO, {NO, NO, NO}, EAnpassung::B},
    {4, 1, 0, 1, Z_, {Z_, XP, X_}, EAnpassung::KEINE},
    {5, 1, 2, 3, Y_, {NO, NO, NO}, EAnpassung::KEINE},
    {5, 1, 0, 1, YP, {NO, NO, NO}, EAnpassung::A},
    {5, 0, 0, 3, NO, {NO, NO, NO}, EAnpassung::B},
    {5, 0, 1, 2, Z_, {Z_, YP, Y_}, EAnpassung::KEINE},
    {6, 1, 0, 1, YP, {NO, NO, NO}, EAnpassung::KEINE},
    {6, 1, 2, 3, Y_, {NO, NO, NO}, EAnpassung::A},
    {6, 0, 1, 2, NO, {NO, NO, NO}, EAnpassung::B},
    {6, 0, 0, 3, Z_, {Z_, YP, Y_}, EAnpassung::KEINE},
};

const SKopfraum* SucheKopfraum(int nSeite, int k, int nDrehung)
{
    for (const auto& z : kKopfraum)
        if (z.nSeite == nSeite && z.k == k && (z.nDrehung1 == nDrehung || z.nDrehung2 == nDrehung))
            return &z;
    return nullptr;
}

// The number of a base-element definition file: the digits after its first character.
int Dateinummer(const std::string& strDatei)
{
    int n = -1;
    if (strDatei.size() < 2)
        return n;
    const char* p = strDatei.data() + 1;
    const char* e = strDatei.data() + strDatei.size();
    const auto r = std::from_chars(p, e, n);
    return r.ec == std::errc{} ? n : -1;
}

} // namespace

int PruefeRichtungsvektor(CBasisEintrag& e)
{
    e.m_dWinkel1 = e.m_dWinkel2 = CBasisEintrag::RICHTUNG_NICHT_GESETZT;
    const double x = e.m_dRichtungX, y = e.m_dRichtungY, z = e.m_dRichtungZ;
    double dWinkel = 90.0;
    if (x != 0.0 || y != 0.0) {
        const double c = std::clamp(x / std::sqrt(x * x + y * y), -1.0, 1.0);
        dWinkel = std::acos(c) * 180.0 / PI_RICHTUNG;
        if (y < 0.0)
            dWinkel = -dWinkel;
    }
    if (dWinkel < 0.0)
        dWinkel += 360.0;
    e.m_dWinkel3 = std::fmod(dWinkel, 360.0);

    if (e.m_nSeite < 1 || e.m_nSeite > 6)
        return 0;
    // A zero vector points nowhere: it is never parallel to a tool axis.
    const double dLaenge = std::sqrt(x * x + y * y + z * z);
    if (!(dLaenge > 0.0) || !std::isfinite(dLaenge))
        return 0;
    const auto& a = kWerkzeugachse[e.m_nSeite];
    const double c = std::clamp((a[0] * x + a[1] * y + a[2] * z) / dLaenge, -1.0, 1.0);
    const double dAbweichung = std::acos(c) * 180.0 / PI_RICHTUNG;
    return std::fabs(dAbweichung) <= 0.00001 ? 1 : 0;
}

int CNcProgramm::PruefeWerkzeugReichweite(const CBasisEintrag& e, double* pdErgebnis,
                                          double dSchneidenbreite, int nPlatz) const
{
    const CWzDatenArray* pTab = m_Umgebung.pWzDaten;
    if (pTab == nullptr || nPlatz < 0 || nPlatz >= pTab->GetSize())
        return 0;
    const CWzDaten& t = (*pTab)[nPlatz];
    const auto& anf = e.m_WzAnforderung;

    const double h = std::max(t.m_dAufnahmeLaenge1, t.m_dAufnahmeLaenge2);
    double dFrei = t.m_dLaenge1 - t.m_dLaenge2;
    const double dFrei2 = t.m_dLaenge1 - t.m_dLaenge2 - h - 2.0;
    const double dTiefe = dSchneidenbreite + anf.m_WzMin.m_dLaenge1;

    double dK = 0.0;
    if (const CParameterEintrag* pG14 = e.m_Tabelle.Element(CParameterTabelle::G, 14))
        dK = std::trunc(pG14->m_dWert);
    if (!std::isfinite(dK))
        return 0;
    const int nDrehung = e.m_nDrehung;
    if (nDrehung % 2 != 0)
        dK = dK == 0.0 ? 1.0 : 0.0;
    if (e.m_bGespiegelt != 0)
        dK = dK == 0.0 ? 1.0 : 0.0;
    // Side 3, a rotation outside 0..3 or a flag other than 0 or 1 leave no head room to
    // reckon with: such a tool is not taken.
    if (dK != 0.0 && dK != 1.0)
        return 0;
    const SKopfraum* pRaum = SucheKopfraum(e.m_nSeite, static_cast<int>(dK), nDrehung);
    if (pRaum == nullptr)
        return 0;

    const auto& zeile = g_adKopfStoerkontur[static_cast<std::size_t>(e.m_nSeite)];
    double dLo = pRaum->nLo >= 0 ? zeile[static_cast<std::size_t>(pRaum->nLo)] : OHNE_REICHWEITE;
    double dHi = OHNE_REICHWEITE;
    if (pRaum->anHi[0] >= 0) {
        dHi = zeile[static_cast<std::size_t>(pRaum->anHi[0])];
        for (int i = 1; i < 3; ++i)
            if (pRaum->anHi[i] >= 0)
                dHi = std::max(dHi, zeile[static_cast<std::size_t>(pRaum->anHi[i])]);
    }

    const bool bAufnahme = dTiefe > dFrei2 && t.m_dRadius2 < t.m_dAufnahmeRadius1;
    if (pRaum->anpassung != EAnpassung::KEINE) {
        dFrei = t.m_dLaenge1 - t.m_dLaenge2 - RAND_AUSLAUF;
        const bool bA = pRaum->anpassung == EAnpassung::A && dFrei < dTiefe &&
                        dTiefe <= dFrei + RAND_AUSLAUF;
        const bool bB = pRaum->anpassung == EAnpassung::B && dFrei < dTiefe &&
                        anf.m_WzMin.m_dLaenge1 <= dFrei + RAND_AUSLAUF;
        const double w = (bAufnahme ? t.m_dAufnahmeRadius1 : t.m_dRadius2) + 2.0;
        if (bA) {
            dLo = std::max(65.0, w);
            dHi = std::max(170.0, w);
        } else if (bB) {
            dLo = dHi = std::max(170.0, w);
        }
    }

    double dReichweite = 0.0, dReichweite2 = 0.0;
    if (dTiefe <= dFrei) {
        dReichweite = dReichweite2 =
            t.m_dRadius1 - (bAufnahme ? t.m_dAufnahmeRadius1 : t.m_dRadius2) - 2.0;
    } else {
        dReichweite = t.m_dRadius1 - dLo;
        dReichweite2 = t.m_dRadius1 - dHi;
    }
    if (pdErgebnis != nullptr)
        *pdErgebnis = dReichweite;
    if (dReichweite >= anf.m_WzMax.m_dRadius1)
        return 1;

    bool bZweite = true;
    if (e.m_pstrBasisDatei != nullptr && Dateinummer(*e.m_pstrBasisDatei) == 3) {
        const bool b12 = nDrehung == 1 || nDrehung == 2;
        const bool b03 = nDrehung == 0 || nDrehung == 3;
        if (e.m_nSeite == 5)
            bZweite = b12 || (b03 && dTiefe <= dFrei);
        else if (e.m_nSeite == 6)
            bZweite = b03 || (b12 && dTiefe <= dFrei);
        else
            bZweite = false;
    }
    if (bZweite && dReichweite2 >= anf.m_WzMax.m_dRadius2) {
        if (pdErgebnis != nullptr)
            *pdErgebnis = dReichweite2;
        return 1;
    }
    return 0;
}

namespace {

// Outcome of one step of the reach calculation.
enum class EReichbar { JA, NEIN, SEITE_FALSCH, FAHRFALL_FALSCH };

constexpr double KOPF_TIEFSTE_Z = -180.0;

} // namespace

// Shared calculation of the travel-range and machinability checks: whether the head stays in
// the machine's travel range on the way to the element, while machining it and on the way
// back. bMitX tests X too (only the machinability check does, and only on a clamping place).
// Errors of the safe height are shown by it and answer NEIN; the others are the caller's.
int CNcProgramm::Reichbarkeit(const CBasisEintrag& e, bool bMitX, int& nFehlerort)
{
    const CZedivorevDaten& md = *m_Umgebung.pMaschinendaten;
    const CWzDaten& t = (*m_Umgebung.pWzDaten)[e.m_WzAnforderung.m_nWzPlatz];
    const double r = t.m_nTyp == WZ_TYP_STUFENBOHRER ? t.m_dRadius2 : t.m_dRadius1;
    const double L = t.m_dLaenge1;

    CNcOrientierung& o = m_PosNach.m_Orientierung;
    o.m_nSeite = e.m_nSeite;
    o.m_bWinkelkopf = e.m_bWinkelkopf;
    o.m_dWinkel1 = e.m_dWinkel1;
    o.m_dWinkel2 = e.m_dWinkel2;
    o.m_dWinkel3 = e.m_dWinkel3;
    m_nAnzahlPlaetze = static_cast<short>(md.m_nAnzahlAufspannplaetze);

    const auto& K = kKopfmasse;
    double dX = 0.0, dY = 0.0, dZ = 0.0;
    switch (e.m_nSeite) {
    case 1: dZ = L; break;
    case 2: dX = -K[3], dY = K[1] - L, dZ = K[2]; break;
    case 4: dX = -K[3], dY = 2.0 * K[0] + K[1] + L, dZ = K[2]; break;
    case 5: dX = -K[0] + K[4] - L, dY = K[0] + K[1], dZ = K[2]; break;
    case 6: dX = -K[0] + K[5] + L, dY = K[0] + K[1], dZ = K[2]; break;
    default: nFehlerort = 22000; return static_cast<int>(EReichbar::SEITE_FALSCH);
    }
    const double mR = std::max(r, g_adKopfStoerkontur[static_cast<std::size_t>(e.m_nSeite)][KOPF_MINUS_Z]);

    const CAufspannplatz* pPlatz = PlatzVon(e);
    const bool bX = bMitX && pPlatz != nullptr;
    const double S = md.m_dAufspannversatzX;
    auto xFaellt = [&](int nSeite, double dEbene) {
        if (!bX)
            return false;
        return nSeite == 5 ? dX + dEbene - S < md.m_dXMin : dX + dEbene + S > md.m_dXMax;
    };

    auto ebenen = [&](bool bAbfahren) {
        const double W = m_PosNach.m_dAnfahrebene, R = m_PosNach.m_dRueckzugsebene;
        switch (m_PosNach.m_nFahrfall) {
        case 1: return dZ + W > md.m_dZMax ? EReichbar::NEIN : EReichbar::JA;
        case 2: return dY + W < md.m_dYMin ? EReichbar::NEIN : EReichbar::JA;
        case 3: {
            if (dZ + W < md.m_dZMin)
                return EReichbar::NEIN;
            bool bFaellt = false;
            switch (e.m_nSeite) {
            case 1: bFaellt = dZ + R > md.m_dZMax; break;
            case 2: bFaellt = dY + R < md.m_dYMin; break;
            case 4: bFaellt = dY + R > md.m_dYMax; break;
            case 5:
            case 6: bFaellt = xFaellt(e.m_nSeite, R); break;
            default:
                nFehlerort = bAbfahren ? 22104 : 22102;
                return EReichbar::SEITE_FALSCH;
            }
            if (bFaellt || (dZ + W) - mR < KOPF_TIEFSTE_Z)
                return EReichbar::NEIN;
            return EReichbar::JA;
        }
        case 4: return dY + W > md.m_dYMax ? EReichbar::NEIN : EReichbar::JA;
        case 5:
        case 6: return xFaellt(m_PosNach.m_nFahrfall, W) ? EReichbar::NEIN : EReichbar::JA;
        default:
            nFehlerort = bAbfahren ? 22105 : 22103;
            return EReichbar::FAHRFALL_FALSCH;
        }
    };

    for (int bAbfahren = 0; bAbfahren <= 1; ++bAbfahren) {
        if (BerechneSicherheitshoehe(nullptr, &e, 1, bAbfahren) != 0)
            return static_cast<int>(EReichbar::NEIN);
        const EReichbar eEbenen = ebenen(bAbfahren != 0);
        if (eEbenen != EReichbar::JA)
            return static_cast<int>(eEbenen);
        if (bAbfahren != 0)
            break;
        // The element's own travel, between arrival and departure.
        const auto& B = e.m_Positionsbereich;
        const double XP = bX ? PlatzX(e) : 0.0;
        if (dZ + B[5] > md.m_dZMax || dZ + B[2] < md.m_dZMin || dY + B[4] > md.m_dYMax ||
            dY + B[1] < md.m_dYMin ||
            (bX && (dX + B[3] + XP + S > md.m_dXMax || dX + B[0] + XP - S < md.m_dXMin)) ||
            dZ + m_PosNach.m_dSicherheitsZ > md.m_dZMax || (dZ + B[2]) - mR < KOPF_TIEFSTE_Z)
            return static_cast<int>(EReichbar::NEIN);
    }
    return static_cast<int>(EReichbar::JA);
}

int CNcProgramm::PruefeVerfahrbereich(const CBasisEintrag& e)
{
    if (!m_Umgebung.IstVollstaendig())
        return 0;
    // A place outside the tool table has no tool to measure the head by.
    const int nPlatz = e.m_WzAnforderung.m_nWzPlatz;
    if (nPlatz < 0 || nPlatz >= m_Umgebung.pWzDaten->GetSize())
        return 0;
    const int nTyp = (*m_Umgebung.pWzDaten)[nPlatz].m_nTyp;
    if (nTyp < 1 || nTyp > 7)
        return 0;
    int nOrt = 0;
    return Reichbarkeit(e, false, nOrt) == static_cast<int>(EReichbar::JA) ? 1 : 0;
}

int CNcProgramm::PruefeBearbeitbarkeit(const CBasisEintrag& e)
{
    if (e.m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH)
        return 0;
    if (!m_Umgebung.IstVollstaendig())
        return 1;
    const int nPlatz = e.m_WzAnforderung.m_nWzPlatz;
    const bool bImTisch = nPlatz >= 0 && nPlatz < m_Umgebung.pWzDaten->GetSize();
    const int nTyp = bImTisch ? (*m_Umgebung.pWzDaten)[nPlatz].m_nTyp : 0;
    CFehlerDaten& d = m_FehlerInfo.m_Daten;
    if (nTyp < 1 || nTyp > 7) {
        d.m_strZeilentext = "Element = " + *e.m_pstrBasisDatei;
        d.m_strWert = "WzTyp = " + std::to_string(nTyp);
        d.m_strInfo = "Wz-Platz = " + std::to_string(nPlatz);
        return Fehler(22101, 43);
    }
    int nOrt = 0;
    switch (static_cast<EReichbar>(Reichbarkeit(e, true, nOrt))) {
    case EReichbar::JA: return 0;
    case EReichbar::NEIN: return 1;
    case EReichbar::SEITE_FALSCH:
    case EReichbar::FAHRFALL_FALSCH:
        d.m_strZeilentext.clear();
        return Fehler(nOrt, 19);
    }
    return 1;
}

int CNcProgramm::BerechneBearbeitungsbereich(CBasisEintrag& e)
{
    CBearbeitungsGeometrie g(m_Umgebung);
    g.BerechneBearbeitungsbereich(e);
    const double S = m_Umgebung.pMaschinendaten != nullptr
                         ? m_Umgebung.pMaschinendaten->m_dAufspannversatzX
                         : 0.0;
    e.m_Bearbeitungsbereich[0] -= S;
    e.m_Bearbeitungsbereich[3] += S;
    return 0;
}

int CNcProgramm::PruefeSpannbockKollision(const CBasisEintrag&, int, double) const { return 0; }
