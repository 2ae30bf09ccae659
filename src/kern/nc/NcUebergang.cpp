// The transition blocks in front of every machining element: retract, zero offset, tool and
// side change, tool offset, spindle speed and the travel to the element's start point.

#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTreffen = 0.05;          // points closer than this coincide
constexpr double kSpannbockToleranz = 0.0001;

// The valid range ties in with the R parameter built from the number: 1 to 8 gives R221 to R228.
bool IstNullpunkt(int n) { return n >= 1 && n <= 8; }

// The element's spindle speed: the first NC parameter with code 1000.
const CParameterEintrag* Drehzahl(const CBasisEintrag& e)
{
    // The first match wins. Without one the caller writes no S and M03 block and m_lDrehzahl keeps
    // its old value.
    for (const CParameterEintrag& par : e.m_aNcParameter)
        if (par.m_nQuellIndex == 1000)
            return &par;
    return nullptr;
}

} // namespace

// Writes point i of the planned path, naming an axis only when it moved more than kTreffen from
// the stored point before it. After (100, 50, 200) the point (100.04, 50, 180) gives just
// Z180.000. Point 0 has no predecessor and gets all three axes. As the comparison reads m_aPunkte,
// changing an already written point steers what the next block contains.
void CNcProgramm::SchreibePunkt(int i)
{
    const auto& p = m_aPunkte[static_cast<std::size_t>(i)];
    static constexpr const char* kFormat[3] = {" X%.3f", " Y%.3f", " Z%.3f"};
    SatzAnfang();
    for (std::size_t a = 0; a < 3; ++a)
        if (i == 0 || std::fabs(p[a] - m_aPunkte[static_cast<std::size_t>(i - 1)][a]) > kTreffen)
            plattform::FormatiereAn(m_strProgramm, kFormat[a], p[a]);
    SatzEnde();
}

// Callers check n with IstNullpunkt first, since 220 + n is written unchecked.
void CNcProgramm::ErzeugeNullpunktwechsel(short n)
{
    m_nNullpunkt = n;
    Satz(" G53");
    Satz(" @714");
    SatzF(" @430 K1 K1 K0 R%d", 220 + n);
    Satz(" G54");
}

// Plans first, then writes: heights and path points are computed before the first block goes out.
// Bit 0x01 of nUebergang asks for a tool change, bit 0x02 for a side change, and pVorher is null
// for the first element. m_PosNach carries side, place and reference end from one call to the
// next, so elements must be passed in machining order.
short CNcProgramm::ErzeugeUebergang(const CBasisEintrag* pVorher, const CBasisEintrag& e,
                                    int nUebergang)
{
    const CAufspannplatz* pPlatz = PlatzVon(e);
    if ((pVorher != nullptr && PlatzVon(*pVorher) == nullptr) || pPlatz == nullptr)
        return Fehler(16000, 51);
    const CZedivorevDaten& md = *m_Umgebung.pMaschinendaten;
    const double xVorher = pVorher != nullptr ? PlatzX(*pVorher) : 0.0;
    const double xElement = PlatzX(e);

    if (pVorher != nullptr) {
        // The departure data land in m_PosNach and are copied to m_PosVon. This must come before
        // the orientation below is replaced, because the calculation reads the side from
        // m_PosNach, which is still the predecessor's.
        if (BerechneSicherheitshoehe(nullptr, pVorher, 0, 1) != 0)
            return 1;
        m_PosVon = m_PosNach;
    }

    CNcOrientierung& o = m_PosNach.m_Orientierung;
    // The new side has to be in m_PosNach before the arrival heights are computed. Without the
    // side change bit, the element must already lie on the current side.
    if ((nUebergang & 0x02) != 0) {
        o.m_nSeite = e.m_nSeite;
        o.m_bWinkelkopf = e.m_bWinkelkopf;
        o.m_dWinkel1 = e.m_dWinkel1;
        o.m_dWinkel2 = e.m_dWinkel2;
        o.m_dWinkel3 = e.m_dWinkel3;
    } else if (e.m_nSeite != o.m_nSeite) {
        return Fehler(16000, 19);
    }

    // The zero offset of the element's reference end on its place, when it changes.
    const int nEnde = e.m_bSpiegelachsenCode;
    const auto Nummer = [&](int nOrt, short& n) -> short {
        if (nEnde == 1)
            n = pPlatz->m_nNummerArt1;
        else if (nEnde == 2)
            n = pPlatz->m_nNummerArt2;
        else
            return Fehler(nOrt, 100);
        return 0;
    };
    // 0 means the zero offset stays. A new place or, on the same place, another reference end
    // fetches a number, and the first element always does. It is reset to 0 once written, so the
    // change appears only once.
    short n = 0;
    if (pVorher != nullptr) {
        if (e.m_nAufspannplatz != m_PosNach.m_nAufspannplatz) {
            if (Nummer(16001, n) != 0)
                return 1;
        } else if (nEnde != m_PosNach.m_cBezugsende) {
            if (Nummer(16002, n) != 0)
                return 1;
        }
    } else {
        if (Nummer(16003, n) != 0)
            return 1;
        o.m_nSeite = e.m_nSeite;
    }

    // Updated only after the comparisons above, which need the old place and end.
    m_PosNach.m_nAufspannplatz = e.m_nAufspannplatz;
    m_PosNach.m_cBezugsende = static_cast<char>(nEnde);
    // With a zero offset change the safe height covers the occupied places from the predecessor's
    // to the element's, so a move from place 0 to 3 also clears 1 and 2. Without a predecessor all
    // places count.
    if (BerechneSicherheitshoehe(pVorher, &e, n != 0 ? 1 : 0, 0) != 0)
        return 1;
    m_nAnzahlPunkte = 0;
    m_nNullpunktAbPunkt = 0;

    if (pVorher == nullptr || nUebergang != 0) {
        if (BerechneVerfahrweg(1, pVorher, &e, 1) != 0)
            return 1;
    } else {
        // A clamp standing in the X range of the move forces the way over the safe height,
        // unless it was positioned for the pass of both elements and both lie in its envelope.
        const double xEnde = xVorher + pVorher->m_dEndeX;
        const double xStart = xElement + e.m_dStartX;
        // The range is in machine X, widened on both sides: an end at 1200 and a start at 1500
        // with an offset of 50 give 1150 to 1550.
        const double dVon = std::min(xEnde, xStart) - md.m_dAufspannversatzX;
        const double dBis = std::max(xEnde, xStart) + md.m_dAufspannversatzX;
        bool bWeg = false;
        const std::size_t g = static_cast<std::size_t>(std::clamp<int>(m_nGruppe, 0, 2));
        const auto& liste = m_Umgebung.pSpannbockVerwaltung->m_aSpannbockListen[g];
        // The shortest source limits the loop. Without clamp data the count is 0 and no clamp can
        // force the detour.
        const std::size_t nBoecke = std::min<std::size_t>(
            {md.m_nAnzahlSpannboecke, liste.size(),
             m_Umgebung.pSpannbockDaten != nullptr ? m_Umgebung.pSpannbockDaten->size() : 0});
        const auto Name = [](const CBasisEintrag& x) -> const std::string* {
            return x.m_pBgDaten != nullptr ? &x.m_pBgDaten->m_Kopfdaten.m_strBgName : nullptr;
        };
        for (std::size_t i = 0; i < nBoecke && !bWeg; ++i) {
            const CSpannbock& sb = liste[i];
            if (sb.m_dPosition == POSITION_NICHT_GESETZT)
                return Fehler(16004, 38);
            const CSpannbockDaten& sd = (*m_Umgebung.pSpannbockDaten)[i];
            const double dLinks = sb.m_dPosition + sd.m_dOffsetLinks - md.m_dSpannbockAbstand;
            const double dRechts = sb.m_dPosition + sd.m_dOffsetLinks + sd.m_dNutzbreiteX +
                                   md.m_dSpannbockAbstand;
            // Mere touching is no overlap: a clamp zone from 1205 to 1295 does not block a move
            // that begins at 1295.
            if (!(dVon < dRechts - kSpannbockToleranz && dBis > dLinks + kSpannbockToleranz))
                continue;
            const std::string* pName = Name(e);
            const bool bEigenerBg = e.m_bHuelle != 0 && pVorher->m_bHuelle != 0 &&
                                    e.m_nAufspannplatz == pVorher->m_nAufspannplatz &&
                                    pName != nullptr && Name(*pVorher) != nullptr &&
                                    sb.m_strBgPosition == *pName &&
                                    sb.m_strBgPosition == *Name(*pVorher);
            bWeg = !bEigenerBg;
        }
        // Leaving and approaching from different sides rules out the direct way. A disc-like tool
        // on side 2 can do this when one of its points lies above the box and is classed as side
        // 1.
        if (m_PosVon.m_nFahrfall != m_PosNach.m_nFahrfall)
            bWeg = true;

        if (bWeg) {
            if (e.m_bFortsetzung != 0)
                return Fehler(16005, 69);
            if (BerechneVerfahrweg(1, pVorher, &e, 1) != 0)
                return 1;
        } else {
            // A continuation counts when no predecessor is named, or when the named one is pVorher
            // and both share the same profile data.
            const bool bFortsetzung =
                e.m_bFortsetzung != 0 &&
                (e.m_nVorgaenger == CBasisEintrag::KEIN_EINTRAG ||
                 (e.m_nVorgaenger == pVorher->GibKennung() && e.m_pBgDaten == pVorher->m_pBgDaten));
            const auto Nahe = [](double a, double b) { return std::fabs(a - b) <= kTreffen; };
            bool bTreffen = false;
            // Only the two axes across the tool axis are compared, so points that differ in depth
            // alone still meet.
            switch (o.m_nSeite) {
            case 1: bTreffen = Nahe(xEnde, xStart) && Nahe(pVorher->m_dEndeY, e.m_dStartY); break;
            case 2:
            case 4: bTreffen = Nahe(xEnde, xStart) && Nahe(pVorher->m_dEndeZ, e.m_dStartZ); break;
            case 5:
            case 6:
                bTreffen = Nahe(pVorher->m_dEndeY, e.m_dStartY) &&
                           Nahe(pVorher->m_dEndeZ, e.m_dStartZ);
                break;
            default: return Fehler(16006, 19);
            }
            if (bFortsetzung || bTreffen) {
                // The intermediate point moves across at the predecessor's depth, and the point
                // after it goes to the new depth. On side 1, from (1300, 40, 120) to (1350, 60,
                // 100), the path runs through (1350, 60, 120). Sides 2 and 4 hold Y, sides 5 and 6
                // hold X.
                if (!bTreffen) {
                    switch (o.m_nSeite) {
                    case 1: HaengePunktAn(xStart, e.m_dStartY, pVorher->m_dEndeZ); break;
                    case 2:
                    case 4: HaengePunktAn(xStart, pVorher->m_dEndeY, e.m_dStartZ); break;
                    case 5:
                    case 6:
                        HaengePunktAn(xElement + pVorher->m_dEndeX, e.m_dStartY, e.m_dStartZ);
                        break;
                    default: return Fehler(16007, 19);
                    }
                }
                HaengePunktAn(xStart, e.m_dStartY, e.m_dStartZ);
            } else if (BerechneVerfahrweg(1, pVorher, &e, 0) != 0) {
                return 1;
            }
        }
    }

    const int nWz = e.m_WzAnforderung.GetWzPlatz();
    // Shared by both output loops, so points written before the changes are not repeated after
    // them.
    int i = 0;
    if (nUebergang != 0) {
        Satz(" G00");
        if (pVorher != nullptr) {
            // Retract up to the first point at the predecessor's safe height, before offset, tool
            // or side change. Overwriting X and Y of that written point makes the next block name
            // both axes again, even if they are unchanged.
            while (i < m_nAnzahlPunkte) {
                SchreibePunkt(i);
                auto& p = m_aPunkte[static_cast<std::size_t>(i)];
                ++i;
                if (p[2] >= m_PosVon.m_dSicherheitsZ) {
                    p[0] = p[1] = KOORDINATE_ERZWINGEN;
                    break;
                }
            }
        }
        if (n != 0) {
            if (!IstNullpunkt(n))
                return Fehler(16008, 50);
            ErzeugeNullpunktwechsel(n);
            n = 0;
        }
        if ((nUebergang & 0x01) != 0 && ErzeugeWerkzeugwechsel(nWz) != 0)
            return 1;
        if ((nUebergang & 0x02) != 0) {
            CNcOrientierung neu;
            neu.m_nSeite = e.m_nSeite;
            neu.m_bWinkelkopf = e.m_bWinkelkopf;
            neu.m_dWinkel1 = e.m_dWinkel1;
            neu.m_dWinkel2 = e.m_dWinkel2;
            neu.m_dWinkel3 = e.m_dWinkel3;
            if (ErzeugeSeitenwechsel(neu, pVorher, &e) != 0)
                return 1;
        }
        // Must follow the side change, whose retract block switches the tool offset off with D0.
        SatzF(" D%d", nWz);
    }
    if (const CParameterEintrag* pDrehzahl = Drehzahl(e)) {
        // Truncated like the speed the NC expects; a value beyond long is never cast.
        const double d = pDrehzahl->m_dWert;
        // 17999.8 becomes 17999; NaN, infinity and values from 1.0e15 up become 0.
        m_lDrehzahl = std::isfinite(d) && std::fabs(d) < 1.0e15 ? static_cast<long>(d) : 0;
        SatzF(" S%ld M03", m_lDrehzahl);
    }
    if (nUebergang == 0) {
        Satz(" G00");
        if (pVorher == nullptr && n != 0) {
            if (!IstNullpunkt(n))
                return Fehler(16010, 50);
            ErzeugeNullpunktwechsel(n);
            n = 0;
        }
    }
    for (; i < m_nAnzahlPunkte; ++i) {
        SchreibePunkt(i);
        // The change follows the point with index m_nNullpunktAbPunkt: with 2, points 0 to 2 still
        // run under the old offset.
        if (n != 0 && i >= m_nNullpunktAbPunkt) {
            if (!IstNullpunkt(n))
                return Fehler(16011, 50);
            ErzeugeNullpunktwechsel(n);
            n = 0;
        }
    }
    // G00 is modal, so without this the machining blocks that follow would start in rapid
    // traverse.
    Satz(" G01");
    return 0;
}

short CNcProgramm::ErzeugeWerkzeugwechsel(int nWzPlatz)
{
    const CWzDatenArray& aWz = *m_Umgebung.pWzDaten;
    // Place 0 is refused too, and the rejected number goes into the error text.
    if (nWzPlatz <= 0 || nWzPlatz >= aWz.GetSize()) {
        m_FehlerInfo.m_Daten.m_strWert = plattform::Formatiere("%d", nWzPlatz);
        return Fehler(15015, 9);
    }
    const int nTyp = aWz[nWzPlatz].m_nTyp;
    if (nTyp < 1 || nTyp > 7)
        return Fehler(15016, 43);
    SatzF(" R111=%d", nWzPlatz);
    Satz(" L6");
    // Recorded only after both checks have passed, so a refused change leaves the known spindle
    // tool as it was.
    m_nWzPlatzSpindel = static_cast<short>(nWzPlatz);
    return 0;
}

short CNcProgramm::ErzeugeSeitenwechsel(const CNcOrientierung& orientierung,
                                        const CBasisEintrag*, const CBasisEintrag*)
{
    // The retract is in machine coordinates without tool offset, so its height depends on neither
    // the active zero offset nor the tool. It has to precede the side subprogram.
    SatzF(" G53 D0 G00 Z=%.3f", m_Umgebung.pMaschinendaten->m_dZSicherheitsebene);
    switch (orientierung.m_nSeite) {
    case 1: Satz(" L10"); break;
    case 2: Satz(" L11"); break;
    case 4: Satz(" L12"); break;
    case 5: Satz(" L13"); break;
    case 6: Satz(" L14"); break;
    default: return Fehler(15017, 19);
    }
    CNcOrientierung& o = m_PosNach.m_Orientierung;
    o.m_nSeite = orientierung.m_nSeite;
    o.m_dWinkel1 = orientierung.m_dWinkel1;
    o.m_dWinkel2 = orientierung.m_dWinkel2;
    o.m_dWinkel3 = orientierung.m_dWinkel3;
    return 0;
}
