// The program head: zero offsets of the program's places and the offsets of its tools.

#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Format.h"

#include <algorithm>

namespace {
constexpr short kNullpunkte = 8; // zero offsets 1..8, R221..R228
constexpr int kRNullpunkt = 220;

bool IstNullpunkt(int n) { return n >= 1 && n <= kNullpunkte; }
} // namespace

// A place with status 0 or with either FERTIG bit takes no part. Mode 0 also accepts places not
// yet assigned, mode 1 demands this program's PLATZ_FUER bit. In both modes the other program's
// PLATZ_IN bit excludes the place, so that the two programs do not share it.
bool CNcProgramm::NimmtAmKopfTeil(const CAufspannplatz& platz, int nModus) const
{
    const std::uint16_t s = platz.m_nStatus;
    if (s == 0 || (s & (PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002)) != 0)
        return false;
    if (m_nProgrammNr == 1)
        return (nModus == 0 || (s & PLATZ_FUER_MPF0001) != 0) && (s & PLATZ_IN_MPF0002) == 0;
    return (nModus == 0 || (s & PLATZ_FUER_MPF0002) != 0) && (s & PLATZ_IN_MPF0001) == 0;
}

// Works in stages: the check for empty places, then assignment and zero offsets place by place,
// then the tool offsets and D0. NimmtAmKopfTeil is asked again in each loop; the assignment made
// on the way does not change its answer for this program.
short CNcProgramm::ErzeugeProgrammkopf(int /*nWzPlatz*/, int nModus)
{
    // Nothing is written before every place of the program is known to have elements.
    for (short p = m_nErsterPlatz; p <= m_nLetzterPlatz; ++p) {
        const CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
        if (NimmtAmKopfTeil(platz, nModus) && Gruppe(platz, 0).empty())
            return Fehler(3002, 53);
    }

    int nAnzahl = 0;
    for (short p = m_nErsterPlatz; p <= m_nLetzterPlatz; ++p) {
        CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
        if (!NimmtAmKopfTeil(platz, nModus))
            continue;
        // The two assignment bits exclude each other: taking the place for one program removes it
        // from the other, which in mode 1 then no longer accepts it.
        if (m_nProgrammNr == 1)
            platz.m_nStatus = static_cast<std::uint16_t>((platz.m_nStatus | PLATZ_FUER_MPF0001) &
                                                         ~PLATZ_FUER_MPF0002);
        else
            platz.m_nStatus = static_cast<std::uint16_t>((platz.m_nStatus | PLATZ_FUER_MPF0002) &
                                                         ~PLATZ_FUER_MPF0001);
        ++nAnzahl;
        const CBgDaten* pBg = Bg(platz);
        if (pBg == nullptr)
            return Fehler(43007, 73);
        // End 1 goes first and stores its number before end 2 searches, so a place without numbers
        // gets two different ones: 1 and 2 if all eight are free.
        if (ErzeugeNullpunkt(platz, 1, *pBg) != 0 || ErzeugeNullpunkt(platz, 2, *pBg) != 0)
            return 1;
    }
    if (nAnzahl == 0)
        return Fehler(150011, 74);

    if (ErzeugeWerkzeugkorrekturen(nModus) != 0)
        return 1;
    Satz(" D0");
    return 0;
}

// The zero offset of one reference end (1 profile start, 2 profile end) of a place.
short CNcProgramm::ErzeugeNullpunkt(CAufspannplatz& platz, int nEnde, const CBgDaten& bg)
{
    const bool bBenutzt = (nEnde == 1 ? platz.m_bElementArt1 : platz.m_bElementArt2) != 0;
    std::int16_t& nNummer = nEnde == 1 ? platz.m_nNummerArt1 : platz.m_nNummerArt2;
    const bool bNurAnfang = nEnde == 2 && platz.m_bElementArt1 != 0 &&
                            bg.m_Kopfdaten.m_nEinseitigerNullpunkt != 0;
    // An end that needs no offset of its own gives up its number; 0 means none, and the old number
    // can go to another end.
    if (!bBenutzt || bNurAnfang) {
        nNummer = 0;
        return 0;
    }

    int n = nNummer;
    if (n != 0) {
        if (!IstNullpunkt(n))
            return Fehler(15003, 50);
        // A stored number is kept, but must not belong to another place with elements in group 0.
        // The place itself is skipped by address, since it would collide with its own number.
        for (const CAufspannplatz& andere : Plaetze())
            if (&andere != &platz && !Gruppe(andere, 0).empty() &&
                (andere.m_nNummerArt1 == n || andere.m_nNummerArt2 == n))
                return Fehler(15004, 79);
    } else {
        const auto IstVergeben = [this](int k) {
            return std::any_of(Plaetze().begin(), Plaetze().end(), [&](const CAufspannplatz& q) {
                return !Gruppe(q, 0).empty() && (q.m_nNummerArt1 == k || q.m_nNummerArt2 == k);
            });
        };
        // Takes the lowest free number: with 1, 2 and 4 in use the loop stops at 3, with all eight
        // in use at 9, which is the error below. Numbers of places whose group 0 is empty count as
        // free.
        n = 1;
        while (n <= kNullpunkte && IstVergeben(n))
            ++n;
        if (n > kNullpunkte)
            return Fehler(15002, 47);
        nNummer = static_cast<std::int16_t>(n);
    }
    if (!IstNullpunkt(n))
        return Fehler(15005, 50);

    // With this flag the offset parameter is set to zero directly and L7 is not called; number 3
    // gives R223=0.0.
    if (bg.m_Kopfdaten.m_nFestanschlag != 0) {
        SatzF(" R%d=0.0", kRNullpunkt + n);
        return 0;
    }
    const double dVersatz = m_Umgebung.pMaschinendaten->m_dAufspannversatzX;
    // The offset points outwards at both ends: with position 1000, length 500 and an offset of 50,
    // end 1 gives 950.000 and end 2 gives 1550.000.
    const double dX = nEnde == 1 ? platz.m_dPosition - dVersatz
                                 : platz.m_dPosition + bg.m_dLaenge + dVersatz;
    SatzF(" R900=%.3f", dX);
    SatzF(" R901=%d", n);
    SatzF(" R909=%d", nEnde);
    Satz(" L7");
    return 0;
}

short CNcProgramm::ErzeugeWerkzeugkorrekturen(int nModus)
{
    const CWzDatenArray& aWz = *m_Umgebung.pWzDaten;
    // One flag per tool place, so a tool used by many elements gets its offsets once. The max
    // keeps a negative size from turning into a huge vector length.
    std::vector<bool> abBenutzt(static_cast<std::size_t>(std::max(aWz.GetSize(), 0)), false);
    for (short p = m_nErsterPlatz; p <= m_nLetzterPlatz; ++p) {
        const CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
        if (!NimmtAmKopfTeil(platz, nModus) || Gruppe(platz, 0).empty())
            continue;
        for (int g = 0; g < 3; ++g)
            for (const CBasisEintrag* e : Gruppe(platz, g)) {
                if (e == nullptr)
                    continue;
                const int r = e->m_WzAnforderung.GetWzPlatz();
                // Must come before aWz[r]. Place 0 is refused as well, and the loops below start
                // at 1 accordingly.
                if (r <= 0 || r >= aWz.GetSize()) {
                    m_FehlerInfo.m_Daten.m_strWert = std::to_string(r);
                    return Fehler(15018, 9);
                }
                const CWzDaten& wz = aWz[r];
                if (wz.m_nTyp != e->m_WzAnforderung.m_nWzTyp) {
                    m_FehlerInfo.m_Daten.m_strWert = std::to_string(r);
                    return Fehler(15019, 57);
                }
                if ((wz.m_nStatus & WZ_STATUS_GESPERRT) != 0) {
                    m_FehlerInfo.m_Daten.m_strWert = std::to_string(r);
                    return Fehler(15020, 102);
                }
                abBenutzt[static_cast<std::size_t>(r)] = true;
            }
    }

    // A disc or form cutter on place r also fills offset D(r + 1); a tool used from place
    // r + 1 in the same program would get that offset overwritten and cut with the wrong data.
    for (int r = 1; r + 1 < aWz.GetSize(); ++r) {
        const std::uint16_t nTyp = aWz[r].m_nTyp;
        const bool bZweiKorrekturen = nTyp == WZ_TYP_SCHEIBENFRAESER ||
                                      nTyp == WZ_TYP_FORMFRAESER_AK || nTyp == WZ_TYP_FORMFRAESER;
        // Only a pair in which both places are used is an error: a used disc cutter on 4 and a
        // used tool on 5 report place 5.
        if (bZweiKorrekturen && abBenutzt[static_cast<std::size_t>(r)] &&
            abBenutzt[static_cast<std::size_t>(r) + 1]) {
            m_FehlerInfo.m_Daten.m_strWert = std::to_string(r + 1);
            return Fehler(15021, 116);
        }
    }

    // Comes after the checks of all elements, so a wrong, blocked or overlapping tool is reported
    // before any offset block is written.
    Satz(" G90");
    for (int r = 1; r < aWz.GetSize(); ++r)
        if (abBenutzt[static_cast<std::size_t>(r)] && SchreibeKorrekturen(r) != 0)
            return 1;
    return 0;
}

// The offsets of the tool on place r, each value set into R950 and then stored into
// parameter p of offset D with @420.
short CNcProgramm::SchreibeKorrekturen(int r)
{
    using plattform::Formatiere;
    const CWzDaten& wz = (*m_Umgebung.pWzDaten)[r];
    const auto Wert = [this](const std::string& strWert, int nD, int nP) {
        // Each value takes two blocks: length 120.5 for D4, parameter 2, gives R950=120.500 and
        // then @420 K0 K4 K2 R950. R950 is reused, so the two must stay together.
        Satz(" R950=" + strWert);
        SatzF(" @420 K0 K%d K%d R950", nD, nP);
    };
    // Parameter 0 receives the place r even when nD is r + 1: the second offset of a cutter on
    // place 4 is D5 but carries 4.
    const auto Kennzahl = [&](int nD, const char* strArt) {
        Wert(std::to_string(r), nD, 0);
        Wert(strArt, nD, 1);
    };
    const auto Fraeser = [&](int nD) {
        Kennzahl(nD, "20");
        Wert(Formatiere("%.3f", wz.m_dLaenge1), nD, 2);
        Wert(Formatiere("%.3f", wz.m_dRadius1), nD, 4);
        // The zeros are written out so that no value stored earlier stays in these parameters.
        Wert("0", nD, 5);
        Wert("0", nD, 7);
        Wert("0", nD, 8);
    };

    switch (wz.m_nTyp) {
    case WZ_TYP_BOHRER:
    case WZ_TYP_GEWINDEBOHRER:
        // Drills and taps get no radius in parameter 4, and parameter 7 is left alone.
        Kennzahl(r, "10");
        Wert(Formatiere("%.3f", wz.m_dLaenge1), r, 2);
        Wert("0", r, 5);
        Wert("0", r, 8);
        return 0;
    case WZ_TYP_FRAESER:
        Fraeser(r);
        return 0;
    case WZ_TYP_SCHEIBENFRAESER:
    case WZ_TYP_FORMFRAESER_AK:
    case WZ_TYP_FORMFRAESER:
        // The cutting part as offset r + 1, the tool as a milling cutter as offset r.
        Kennzahl(r + 1, "20");
        Wert(Formatiere("%.3f", wz.m_dSchneidenlaenge), r + 1, 2);
        // The larger radius counts: 20 and 31.5 give 31.500.
        Wert(Formatiere("%.3f", std::max(wz.m_dRadius2, wz.m_dAufnahmeRadius1)), r + 1, 4);
        Fraeser(r);
        return 0;
    default:
        m_FehlerInfo.m_Daten.m_strWert = std::to_string(r);
        return Fehler(15039, 43);
    }
}
