// The clamp moves between the machining groups of a main program and the clamp-move program
// "MPF0003", which brings the clamps from their stored positions to those of the first group.
//
// The NC releases a clamp (M48 + i), drives it from R944 to R945 with L8 and clamps it again
// (M40 + i). The moves are ordered so that no clamp's target overlaps where a neighbour on
// either side stands at that moment: a clamp moving right waits for its right neighbour to
// move on, one moving left for its left neighbour.

#include "kern/nc/NcProgramm.h"

#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Clamps overlap when one reaches more than this into the room of the other.
constexpr double kUeberlappung = 2.1;
// Only these clamps have release and clamp functions.
constexpr std::size_t kMaxSpannboeckeMitMFunktion = 8;

struct SFahrt {
    std::size_t i;
    double dStart, dZiel;
};

} // namespace

short CNcProgramm::ErzeugeSpannbockVerfahrsaetze()
{
    using plattform::Formatiere;
    const CZedivorevDaten& md = *m_Umgebung.pMaschinendaten;
    auto& listen = m_Umgebung.pSpannbockVerwaltung->m_aSpannbockListen;
    const int g = m_nGruppe;
    if (g < 0 || g >= SPANNBOCKLISTEN_ANZAHL || m_Umgebung.pSpannbockDaten == nullptr)
        return Fehler(20008, FEHLER_DATEN_FEHLEN);
    const std::vector<CSpannbockDaten>& aDaten = *m_Umgebung.pSpannbockDaten;
    const std::size_t gi = static_cast<std::size_t>(g);
    std::size_t n = std::min<std::size_t>({md.m_nAnzahlSpannboecke, aDaten.size(),
                                           listen[gi].size(), listen[SPANNBOCKLISTE_ENDE].size()});
    if (g > 0)
        n = std::min(n, listen[gi - 1].size());
    const std::uint8_t nEigeneMarke = m_nProgrammNr == 2 ? 0x02 : 0x01;
    const std::uint8_t nAndereMarke = m_nProgrammNr == 2 ? 0x01 : 0x02;

    // Where every clamp stands before and after the moves; clamps that do not move keep
    // their place.
    std::vector<double> adStart(n), adZiel(n);
    std::vector<SFahrt> aFahrten;
    for (std::size_t i = 0; i < n; ++i) {
        const CSpannbock& sb = listen[gi][i];
        adStart[i] = g > 0 ? listen[gi - 1][i].m_dPosition : aDaten[i].m_dPosition;
        adZiel[i] = adStart[i];
        if (sb.m_bVerfahren == 0)
            continue;
        if (g > 0) {
            if ((listen[SPANNBOCKLISTE_ENDE][i].m_nVerfahrAuftrag & nAndereMarke) != 0)
                continue;
            if (sb.m_bZugeordnet == 0)
                return Fehler(20008, 72);
            if (adStart[i] == POSITION_NICHT_GESETZT)
                return Fehler(20009, 66);
            // M48 + i and M40 + i exist for the first eight clamps only; a ninth would be
            // given the functions of another clamp.
            if (i >= kMaxSpannboeckeMitMFunktion) {
                m_FehlerInfo.m_Daten.m_strWert = Formatiere("%d", static_cast<int>(i + 1));
                return Fehler(20013, FEHLER_SPANNBOCK_OHNE_M_FUNKTION);
            }
        } else if (adStart[i] == POSITION_NICHT_GESETZT) {
            return Fehler(20010, 66);
        }
        adZiel[i] = sb.m_dPosition;
        aFahrten.push_back({i, adStart[i], adZiel[i]});
    }
    if (aFahrten.empty()) {
        m_FehlerInfo.m_Daten.Setze(0, FEHLER_NICHTS_ZU_VERFAHREN);
        return 1;
    }

    // Order: walk the moves with the clamps' current positions; a move whose target reaches
    // into a neighbour that has still to move goes behind that neighbour's move, and the walk
    // starts again. Every exchange puts a move that another waits for in front of it; a bound
    // ends the walk when moves wait for each other.
    const double dAbstand = md.m_dSpannbockAbstand;
    const std::size_t nMaxTausch = aFahrten.size() * aFahrten.size() + 1;
    std::size_t nTausch = 0;
    std::vector<double> adAktuell;
    for (std::size_t k = 0; k < aFahrten.size();) {
        if (k == 0)
            adAktuell = adStart;
        const SFahrt& f = aFahrten[k];
        std::size_t nNachbar = n;
        if (f.i + 1 < n && (f.dZiel + aDaten[f.i].m_dBreiteX + dAbstand) -
                                   (adAktuell[f.i + 1] - dAbstand) > kUeberlappung)
            nNachbar = f.i + 1;
        else if (f.i > 0 && (adAktuell[f.i - 1] + aDaten[f.i - 1].m_dBreiteX + dAbstand) -
                                    (f.dZiel - dAbstand) > kUeberlappung)
            nNachbar = f.i - 1;
        if (nNachbar == n) {
            adAktuell[f.i] = f.dZiel;
            ++k;
            continue;
        }
        if (adAktuell[nNachbar] == adZiel[nNachbar] || nTausch == nMaxTausch)
            return Fehler(20011, 39);
        const auto it = std::find_if(aFahrten.begin() + static_cast<std::ptrdiff_t>(k),
                                     aFahrten.end(),
                                     [&](const SFahrt& x) { return x.i == nNachbar; });
        if (it == aFahrten.end())
            return Fehler(20012, 38);
        std::swap(aFahrten[k], *it);
        ++nTausch;
        k = 0;
    }

    SatzF(" G00 D0 G53 Z=%.3f", md.m_dZSicherheitsebene);
    for (const SFahrt& f : aFahrten) {
        if (g > 0) {
            std::uint8_t& nMarke = listen[SPANNBOCKLISTE_ENDE][f.i].m_nVerfahrAuftrag;
            nMarke = static_cast<std::uint8_t>((nMarke | nEigeneMarke) & ~nAndereMarke);
            SatzF(" M%d", 48 + static_cast<int>(f.i));
        }
        SatzF(" R944=%.3f", f.dStart + md.m_dDornversatzX);
        SatzF(" R945=%.3f", f.dZiel + md.m_dDornversatzX);
        Satz(" L8");
        if (g > 0)
            SatzF(" M%d", 40 + static_cast<int>(f.i));
    }
    return 0;
}

short CNcProgramm::ErzeugeSpannbockVerfahrprogramm()
{
    m_FehlerInfo.m_Daten.Loesche();
    m_Pfad = m_Umgebung.ncPfad / "MPF0003";
    if (!m_Umgebung.IstVollstaendig())
        return Fehler(3001, 1);
    if (OeffneProgramm(m_Pfad) != 0)
        return 1;
    m_nGruppe = 0;
    const auto Abbruch = [this] {
        VerwirfProgramm();
        return short{1};
    };

    SatzF(" G00 G53 Z=%.3f", m_Umgebung.pMaschinendaten->m_dZSicherheitsebene);
    if (ErzeugeSpannbockVerfahrsaetze() != 0) {
        const CFehlerDaten& d = m_FehlerInfo.m_Daten;
        if (d.m_nFehlerNr != FEHLER_NICHTS_ZU_VERFAHREN || d.m_nFehlerort != 0)
            return Abbruch();
        // A running main program needs the clamps where they are.
        if (m_Umgebung.bHauptprogramm1Aktiv || m_Umgebung.bHauptprogramm2Aktiv)
            return Abbruch();
        m_FehlerInfo.m_Daten.Loesche();
    }
    if (ErzeugeEndlage(m_Umgebung.pMaschinendaten->m_dFreifahrenXMin) != 0)
        return Abbruch();
    Satz(" M02");
    return SchliesseProgramm();
}

void CNcProgramm::UebernimmSpannbockPositionen(const CSpannbockVerwaltung& verwaltung,
                                               std::vector<CSpannbockDaten>& aDaten,
                                               short nProgrammNr)
{
    const std::uint8_t nMarke = nProgrammNr == 2 ? 0x02 : 0x01;
    const auto& ende = verwaltung.m_aSpannbockListen[SPANNBOCKLISTE_ENDE];
    for (std::size_t i = 0; i < std::min(ende.size(), aDaten.size()); ++i)
        if ((ende[i].m_nVerfahrAuftrag & nMarke) != 0 &&
            ende[i].m_dPosition != POSITION_NICHT_GESETZT)
            aDaten[i].m_dPosition = ende[i].m_dPosition;
}
