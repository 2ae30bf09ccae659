/*
 * Derives the empty area a cut leaves in the profile, and takes clamp positions the machine has
 * reached into the clamp data. The two operations are independent: the first reads the element,
 * tool table and pass parameters and builds a new element without touching the clamp lists, the
 * second copies between those lists and the records and then saves. Both leave the details of a
 * failure in the shared m_FehlerInfo and return 1.
 */
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

// Smallest width and depth of a cut-out that leaves an empty area, mm.
constexpr double MIN_LEERBEREICH = 25.0;

double P(const CParameterArray& aP, std::size_t n)
{
    // An entry beyond the end of the array counts as 0, so a short array narrows the piece limits
    // instead of being read out of range.
    return n < aP.size() ? aP[n].m_dWert : 0.0;
}

} // namespace

// Every check runs before the new element is allocated, so pLeerbereich is empty after any error.
// A return of 0 with an empty pointer is a normal result that the caller has to expect.
short CSpannbockVerwaltung::LeerbereichErmitteln(std::unique_ptr<CBasisEintrag>& pLeerbereich,
                                                 const CBasisEintrag& element,
                                                 const CParameterArray& aP,
                                                 const CSpannbockUmgebung& umgebung)
{
    pLeerbereich.reset();
    auto fehler = [&](int nOrt, short nNr) -> short {
        m_FehlerInfo.m_Daten.Setze(nOrt, nNr);
        if (umgebung.pFehlerSenke != nullptr)
            m_FehlerInfo.ZeigeFehler(*umgebung.pFehlerSenke);
        return 1;
    };
    // Cleared here and not in the lambda, because the texts are filled in before the lambda is
    // called.
    m_FehlerInfo.m_Daten.Loesche();

    const int nPlatz = element.m_WzAnforderung.GetWzPlatz();
    const std::string strPlatz = "WZ-Platz = " + std::to_string(nPlatz);
    if (umgebung.pWzDaten == nullptr || nPlatz < 0 || nPlatz >= umgebung.pWzDaten->GetSize()) {
        m_FehlerInfo.m_Daten.m_strInfo = strPlatz;
        return fehler(22001, 43);
    }
    const CWzDaten& wz = (*umgebung.pWzDaten)[nPlatz];
    double R = 0.0;
    switch (wz.m_nTyp) {
    case WZ_TYP_BOHRER:
    case WZ_TYP_FRAESER:
    case WZ_TYP_SCHEIBENFRAESER:
    case WZ_TYP_GEWINDEBOHRER:
    case WZ_TYP_FORMFRAESER_AK:
    case WZ_TYP_FORMFRAESER:
        R = wz.m_dRadius1;
        break;
    case WZ_TYP_STUFENBOHRER:
        // The step drill's second radius is the one that cuts the window's edge.
        R = wz.m_dRadius2;
        break;
    default:
        m_FehlerInfo.m_Daten.m_strZeilentext = "Element = " + *element.m_pstrElementname;
        m_FehlerInfo.m_Daten.m_strWert = "WZ-Typ = " + std::to_string(wz.m_nTyp);
        m_FehlerInfo.m_Daten.m_strInfo = strPlatz;
        return fehler(22000, 43);
    }

    // The cut, limited to the piece: X between P7 and P7 + P10, Z between P9 and P9 + P12.
    const CBasisEintrag::Bereich& h = element.m_Schnitthuelle;
    const double xMin = h[0], yMin = h[1], zMin = h[2], xMax = h[3], zMax = h[5];
    auto clip1 = [&](double x) {
        // With P7 = 0, P10 = 1000 and R = 5, a cut from 990 to 1010 is clipped to 985 and 1000, so
        // d1 is 15 and no area results. A cut wholly beyond one end collapses to 0.
        return std::max(P(aP, 7), std::min(x, P(aP, 7) + P(aP, 10)));
    };
    auto clip3 = [&](double z) {
        return std::max(P(aP, 9), std::min(z, P(aP, 9) + P(aP, 12)));
    };
    double d1 = 0.0, d3 = 0.0;
    const int nSeite = element.m_nSeite;
    switch (nSeite) {
    case 1:
        // Side 1 limits only the upper Z end and adds no radius. With P9 = 0 and P12 = 60, a cut
        // from 40 to 80 gives a depth of 20.
        d3 = std::min(P(aP, 9) + P(aP, 12), zMax) - zMin;
        d1 = clip1(xMax + R) - clip1(xMin - R);
        break;
    case 2:
    case 4:
        d1 = clip1(xMax + R) - clip1(xMin - R);
        d3 = clip3(zMax + R) - clip3(zMin - R);
        break;
    case 5:
    case 6:
        // On sides 5 and 6 the radius widens the cut in Z only; X is the bare envelope.
        d1 = clip1(xMax) - clip1(xMin);
        d3 = clip3(zMax + R) - clip3(zMin - R);
        break;
    default:
        m_FehlerInfo.m_Daten.m_strZeilentext.clear();
        return fehler(22001, 19);
    }

    if (nSeite == 1 || nSeite == 5 || nSeite == 6) {
        // A cut that lies above the clamps, or that clamps never need to avoid, leaves nothing
        // a clamp could grip into.
        const double dSpannbockOben = umgebung.SpannbockNullY() +
                                      umgebung.SeitenversatzY(element.m_nReferenzIndex) + P(aP, 1);
        // With a clamp top at 60, a cut starting at 60.4 still counts, one at 60.6 does not.
        if (yMin - 0.5 > dSpannbockOben || element.m_bKeineSpannbockpruefung)
            return 0;
    }
    // Exactly 25 mm in both directions is enough.
    if (d1 < MIN_LEERBEREICH || d3 < MIN_LEERBEREICH)
        return 0;

    try {
        pLeerbereich = std::make_unique<CBasisEintrag>(element.Umgebung());
    } catch (const std::bad_alloc&) {
        m_FehlerInfo.m_Daten.m_strZeilentext.clear();
        return fehler(22001, 15);
    }
    CBasisEintrag& leer = *pLeerbereich;
    leer.NeueKennung();
    leer.m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    leer.m_WzAnforderung.m_nWzTyp = 0;
    leer.m_WzAnforderung.m_nWzPlatzAuswahl = 0;
    leer.m_WzAnforderung.m_nWzPlatz = 0;
    leer.m_Verfahrbereich = element.m_Verfahrbereich;
    // The new element takes the envelope as it is: radius and clipping only decide whether an area
    // arises.
    leer.m_Schnitthuelle = h;
    leer.m_Bearbeitungsbereich = h;
    // Both X ends shift by the same amount, so the width is kept.
    leer.m_Bearbeitungsbereich[0] += umgebung.LeerbereichVersatzX();
    leer.m_Bearbeitungsbereich[3] += umgebung.LeerbereichVersatzX();
    // Sides 2 and 4 can get here with the cut's own flag set; it is not inherited.
    leer.m_bKeineSpannbockpruefung = 0;
    leer.m_nSeite = element.m_nSeite;
    leer.m_nQuellelement = element.GibKennung();
    return 0;
}

short CSpannbockVerwaltung::PositionenUebernehmen(short nTyp, bool bSerienbearbeitung,
                                                  std::vector<CSpannbockDaten>& aSpannbockDaten,
                                                  IFehlerSenke* pFehlerSenke)
{
    auto fehler = [&](int nOrt, short nNr, std::string strZeile) -> short {
        m_FehlerInfo.m_Daten.Loesche();
        m_FehlerInfo.m_Daten.Setze(nOrt, nNr);
        m_FehlerInfo.m_Daten.m_strZeilentext = std::move(strZeile);
        if (pFehlerSenke != nullptr)
            m_FehlerInfo.ZeigeFehler(*pFehlerSenke);
        return 1;
    };
    if (nTyp < 1 || nTyp > 3)
        return fehler(22002, 49, {});
    // While the lists hold a state under trial they are put back afterwards, which would undo
    // the take-over; refused so the coordination tries again on a later tick.
    if (m_bZwischenstand != 0 || m_bRuestenWartet != 0)
        return fehler(22004, 38, "Testanzeige wartet");

    // The shortest list or record set bounds the loops, so one index fits them all.
    std::size_t nAnzahl = aSpannbockDaten.size();
    for (const auto& l : m_aSpannbockListen)
        nAnzahl = std::min(nAnzahl, l.size());
    if (nTyp == 3) {
        auto& maschine = m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE];
        for (std::size_t c = 0; c < nAnzahl; ++c)
            if (maschine[c].m_bVerfahren) {
                // Clearing the mark keeps a repeated call from taking the same move again.
                maschine[c].m_bVerfahren = 0;
                aSpannbockDaten[c].m_dPosition = maschine[c].m_dPosition;
            }
    } else {
        const std::uint8_t nBit = nTyp == 1 ? 0x01 : 0x02;
        auto& ende = m_aSpannbockListen[SPANNBOCKLISTE_ENDE];
        for (std::size_t c = 0; c < nAnzahl; ++c) {
            if (!(ende[c].m_nVerfahrAuftrag & nBit))
                continue;
            const double dPosition = ende[c].m_dPosition;
            aSpannbockDaten[c].m_dPosition = dPosition;
            // Series processing updates only the record; the order bits stay set for the next
            // call.
            if (bSerienbearbeitung)
                continue;
            for (auto& l : m_aSpannbockListen) {
                l[c].m_bVerfahren = 0;
                // Only this program's bit goes: an order of 3 becomes 2 after type 1, so type 2
                // still finds the clamp.
                l[c].m_nVerfahrAuftrag = static_cast<std::uint8_t>(l[c].m_nVerfahrAuftrag & ~nBit);
                l[c].m_dPosition = dPosition;
            }
        }
    }
    // Reached even when no clamp was marked; without a document the changes stay in memory and the
    // result is still 0.
    if (m_pDokument != nullptr)
        m_pDokument->SpeichereKonfiguration();
    return 0;
}
