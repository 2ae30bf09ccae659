/*
 * Reads a Verfahrbereich statement and the Start-End-Position statement after it, each with six
 * parameter assignments, and turns them into the entry's ranges and its start and end points. Both
 * groups use the same array, so the first is evaluated before the second is read. A local
 * CNcProgramm then computes the approach to the element and the departure from it, and their
 * points widen the position range too. A failure ends the reading at once, and ranges already
 * widened stay so.
 */
#include "kern/nc/NcVerfahrbereich.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BasisFile.h"
#include "kern/datenmodell/BasisFileLeser.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/nc/NcProgramm.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int WERTE = 6;

bool Ist(std::string_view zeile, std::string_view wort)
{
    return CBasisFile::IstAnweisung(zeile, wort);
}

bool IstLeer(std::string_view zeile)
{
    return zeile.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The absolute coordinate of an absolute axis code (20 X, 22 Y, 24 Z); nullptr for others.
const double* Absolut(const CBasisEintrag& e, int nCode)
{
    switch (nCode) {
    case 20: return &e.m_dAbsolutX;
    case 22: return &e.m_dAbsolutY;
    case 24: return &e.m_dAbsolutZ;
    default: return nullptr;
    }
}

// The array holds the three minima first and each maximum three places later. One value is tried
// against both, so corners may come in any order: Z is axis 2 and touches slots 2 and 5.
void Erweitere(CBasisEintrag::Bereich& b, int nAchse, double d)
{
    b[static_cast<std::size_t>(nAchse)] = std::min(b[static_cast<std::size_t>(nAchse)], d);
    b[static_cast<std::size_t>(nAchse + 3)] = std::max(b[static_cast<std::size_t>(nAchse + 3)], d);
}

// Reads up to six assignments into the entry's U array, each converted into machine terms.
// zeile holds the statement line and then the first line after the group (empty at the end).
int LeseGruppe(CBasisEintrag& e, CBasisFileLeser& leser, std::string& zeile, int nOrtZuviel,
               int nOrtAchse, int nOrtArt, int nOrtZuwenig, bool& bEnde)
{
    bEnde = false;
    e.m_aUParameter.resize(WERTE);
    int i = 0;
    for (;;) {
        if (leser.LeseZeile(zeile) < 0) {
            zeile.clear();
            bEnde = true;
            break;
        }
        ++e.m_nZeilenzaehler;
        if (!Ist(zeile, "Parameter Zuweisung"))
            break;
        // Checked only once another assignment has been read: a seventh is reported, while six
        // followed by another statement or the end of the file pass.
        if (i >= WERTE)
            return e.MeldeFehler(nOrtZuviel, 13, zeile, std::to_string(WERTE));
        CParameterEintrag& u = e.m_aUParameter[static_cast<std::size_t>(i)];
        if (u.LeseParameterZuweisung(leser.Zuweisung(zeile), zeile, e.m_Tabelle, e.m_nWinkelCode,
                                     e.m_Fehler, true, false, nullptr) != 0)
            return e.MeldeFehlerNachAufruf();
        if (e.WandleRelativ(u, zeile, nOrtAchse, nOrtArt) != 0)
            return 1;
        ++i;
    }
    if (i < WERTE)
        return e.MeldeFehler(nOrtZuwenig, 13, zeile, std::to_string(WERTE));
    return 0;
}

} // namespace

int CNcVerfahrbereich::LeseVerfahrbereich(CBasisEintrag& e, CBasisFileLeser& leser,
                                          int /*nAuftrag*/, std::string& zeile)
{
    CNcProgramm nc(m_Umgebung);
    if (e.m_pBgDaten == nullptr)
        return e.MeldeFehler(1047, 8, {});
    if (!Ist(zeile, "Verfahrbereich"))
        return e.MeldeFehler(1047, 2, zeile);

    bool bEnde = false;
    if (LeseGruppe(e, leser, zeile, 1048, 1049, 1050, 1051, bEnde) != 0)
        return 1;
    while (!bEnde && IstLeer(zeile)) {
        if (leser.LeseZeile(zeile) < 0)
            bEnde = true;
        else
            ++e.m_nZeilenzaehler;
    }
    // The end of the file is an error here because Start-End-Position must follow; after the
    // second group it is accepted.
    if (bEnde)
        return e.MeldeFehler(1052, 2, {});

    for (const CParameterEintrag& u : e.m_aUParameter) {
        if (u.m_nArt != CParameterEintrag::ART_LAENGE)
            return e.MeldeFehler(1053, 22, zeile, {}, std::to_string(u.m_nArt));
        const double* pAbs = Absolut(e, u.m_nAchsCode);
        if (pAbs == nullptr)
            continue;
        // Codes 20, 22 and 24 become axes 0, 1 and 2. The value is an offset from the entry's
        // absolute coordinate: with X at 100, a value of -30 makes both ranges include 70.
        const int nAchse = (u.m_nAchsCode - 20) / 2;
        Erweitere(e.m_Verfahrbereich, nAchse, *pAbs + u.m_dWert);
        Erweitere(e.m_Positionsbereich, nAchse, *pAbs + u.m_dWert);
    }

    if (!Ist(zeile, "Start-End-Position"))
        return e.MeldeFehler(1054, 2, zeile);
    if (LeseGruppe(e, leser, zeile, 1055, 1056, 1057, 1058, bEnde) != 0)
        return 1;
    for (std::size_t i = 0; i < e.m_aUParameter.size(); ++i) {
        const CParameterEintrag& u = e.m_aUParameter[i];
        if (u.m_nArt != CParameterEintrag::ART_LAENGE)
            return e.MeldeFehler(1059, 22, zeile, {}, std::to_string(u.m_nArt));
        const double* pAbs = Absolut(e, u.m_nAchsCode);
        if (pAbs == nullptr)
            continue;
        const int nAchse = (u.m_nAchsCode - 20) / 2;
        // The place in the group chooses the point, the first three for the start and the rest for
        // the end; the axis code chooses the coordinate.
        double* pZiel = i < 3 ? &e.m_dStartX : &e.m_dEndeX;
        pZiel[nAchse] = *pAbs + u.m_dWert;
    }

    CNcPosition& start = nc.m_PosVon;
    start.m_Orientierung.m_nSeite = e.m_nSeite;
    start.m_Orientierung.m_bWinkelkopf = e.m_bWinkelkopf;
    start.m_Orientierung.m_dWinkel1 = e.m_dWinkel1;
    start.m_Orientierung.m_dWinkel2 = e.m_dWinkel2;
    start.m_Orientierung.m_dWinkel3 = e.m_dWinkel3;
    start.m_nAufspannplatz = e.m_nAufspannplatz;
    start.m_cBezugsende = static_cast<char>(e.m_bSpiegelachsenCode);

    auto weite = [&]() {
        // BerechneVerfahrweg empties the point list when it starts, so this has to run after each
        // call. Only the position range grows here, not the travel range.
        for (int p = 0; p < nc.m_nAnzahlPunkte && p < CNcProgramm::MAX_PUNKTE; ++p)
            for (int a = 0; a < 3; ++a)
                Erweitere(e.m_Positionsbereich, a,
                          nc.m_aPunkte[static_cast<std::size_t>(p)][static_cast<std::size_t>(a)]);
    };
    const bool bFehler =
        [&] {
            nc.m_PosNach = start;
            if (nc.BerechneSicherheitshoehe(nullptr, &e, 0, 0) != 0)
                return true;
            const CNcPosition ankunft = nc.m_PosNach;
            nc.m_PosVon = start;
            if (nc.BerechneVerfahrweg(0, nullptr, &e, 1) != 0)
                return true;
            weite();
            // A departure that keeps the arrival's planes (drills from above and from the
            // start face) leaves the target as it is: it must hold the arrival, not nothing.
            nc.m_PosNach = ankunft;
            if (nc.BerechneSicherheitshoehe(nullptr, &e, 0, 1) != 0)
                return true;
            // The departure path starts from m_PosVon, so the heights just computed in m_PosNach
            // have to move there first.
            nc.m_PosVon = nc.m_PosNach;
            nc.m_PosNach = ankunft;
            if (nc.BerechneVerfahrweg(0, &e, nullptr, 1) != 0)
                return true;
            weite();
            return false;
        }();
    if (bFehler) {
        e.m_Fehler.m_Daten.Setze(nc.m_FehlerInfo.m_Daten.m_nFehlerort, nc.m_FehlerInfo.m_Daten.m_nFehlerNr);
        e.m_nStatus = 2;
        return 1;
    }

    // The check does not fail the statement: 0 is returned either way, and W 14 is cleared only if
    // the check gives 0 and the table has that element.
    if (nc.PruefeVerfahrbereich(e) == 0)
        if (CParameterEintrag* pW14 = e.m_Tabelle.Element(CParameterTabelle::W, 14))
            pW14->m_dWert = 0.0;
    return 0;
}
