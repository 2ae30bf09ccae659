// The main program: its frame, the passes over the machining groups and the end position.

#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/Elementfolge.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cmath>

namespace {
// The end position is found past at most this many places waiting for a main program.
constexpr std::size_t kMaxEndlagePlaetze = 4;

// Finished places are never machined again.
bool IstAusgeschlossen(std::uint16_t nStatus)
{
    // Either mark is enough: a place finished by MPF0001 is also left out while MPF0002 is being
    // written.
    return (nStatus & (PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002)) != 0;
}

// A pass has thousands of elements, each far from the others in memory and read at a dozen
// places while its blocks are written: waiting for memory took longer than the writing. So the
// element after next is fetched, and the next one's parameters and subprogram name, while this
// one is written.
void HoleElement(const CBasisEintrag& e)
{
    for (const void* p : {static_cast<const void*>(&e.m_WzAnforderung.m_nWzPlatz), static_cast<const void*>(&e.m_nSeite),
                          static_cast<const void*>(&e.m_bSpiegelachsenCode), static_cast<const void*>(&e.m_nVorgaenger),
                          static_cast<const void*>(&e.m_bHuelle), static_cast<const void*>(&e.m_dStartX),
                          static_cast<const void*>(&e.m_dWinkel1), static_cast<const void*>(&e.m_aNcParameter)})
        __builtin_prefetch(p);
}

// Needs the vector's own data pointer, which lies inside the element. The caller therefore runs
// HoleElement two elements ahead and this one element ahead. The prefetches are hints and do not
// change the program text.
void HoleParameter(const CBasisEintrag& e)
{
    const char* p = reinterpret_cast<const char*>(e.m_aNcParameter.data());
    const char* const ende = reinterpret_cast<const char*>(e.m_aNcParameter.data() + e.m_aNcParameter.size());
    for (; p < ende; p += 64)
        __builtin_prefetch(p);
    if (e.m_pstrNcUnterprogramm)
        __builtin_prefetch(e.m_pstrNcUnterprogramm->data());
}
} // namespace

const std::vector<CBasisEintrag*>& CNcProgramm::Gruppe(const CAufspannplatz& platz, int nGruppe)
{
    return platz.m_aElementGruppe[static_cast<std::size_t>(nGruppe)];
}

// May return nullptr when the first slot is empty, so callers test it. The place keeps ownership.
const CBgDaten* CNcProgramm::Bg(const CAufspannplatz& platz)
{
    return platz.m_apBgDaten[0].get();
}

// Writes three passes over the element groups, each followed by the clamp moves, then the end
// position and M02. Once the file is open, a failure discards the new text, so the previous
// program stays in place.
short CNcProgramm::ErzeugeHauptprogramm(short nProgrammNr, int nModus)
{
    m_FehlerInfo.m_Daten.Loesche();
    m_Pfad.clear();
    // Only these two programs exist; a 3 would overwrite the clamp-move program.
    if (nProgrammNr != 1 && nProgrammNr != 2)
        return Fehler(3009, 1);
    if (!m_Umgebung.IstVollstaendig())
        return Fehler(3001, 1);
    m_nProgrammNr = nProgrammNr;
    m_nWzSortierung = m_Umgebung.nWzSortierung;

    if (OeffneProgramm(m_Umgebung.ncPfad / plattform::Formatiere("%s%d", "MPF000", nProgrammNr)) != 0)
        return 1;

    const auto Abbruch = [this] {
        VerwirfProgramm();
        return short{1};
    };

    m_nNullpunkt = 0;
    m_bProgrammkopfOffen = 1;
    // No tool is known in the spindle yet. With -1 here, the first element's place number differs
    // and triggers a tool change.
    m_nWzPlatzSpindel = -1;

    for (m_nGruppe = 0; m_nGruppe < 3;) {
        if (ErzeugeBearbeitungsgruppe(nModus) != 0)
            return Abbruch();
        // Counted up here and not in the loop header, because the clamp moves below run with the
        // number of the following group. After the last pass it is 3, which also triggers the
        // preparation of the clamps' end positions.
        ++m_nGruppe;
        if (m_nGruppe == 3)
            BereiteSpannbockEndlageVor();
        // Swings the angle head back before the clamps move. The target keeps the current side but
        // has no angle head and unset angles.
        if (m_PosNach.m_Orientierung.m_bWinkelkopf != 0) {
            CNcOrientierung ohneWinkelkopf;
            ohneWinkelkopf.m_nSeite = m_PosNach.m_Orientierung.m_nSeite;
            if (ErzeugeSeitenwechsel(ohneWinkelkopf, nullptr, m_pLetztesElement) != 0)
                return Abbruch();
        }
        // Having no clamp to move is a normal result, recognised by its error number together with
        // error location 0. The error data is then cleared, so a successful run does not report
        // it. Other errors end the program.
        if (ErzeugeSpannbockVerfahrsaetze() != 0) {
            if (m_FehlerInfo.m_Daten.m_nFehlerNr != FEHLER_NICHTS_ZU_VERFAHREN ||
                m_FehlerInfo.m_Daten.m_nFehlerort != 0)
                return Abbruch();
            m_FehlerInfo.m_Daten.Loesche();
        }
    }

    Satz(" L10");
    Satz(" M05");
    if (ErzeugeEndlage(m_Umgebung.pMaschinendaten->m_dFreifahrenXMin + 1.0) != 0)
        return Abbruch();
    Satz(" M02");
    return SchliesseProgramm();
}

// Starts an empty program text and resets the block number and error flags. Needs a complete
// m_Umgebung, since pMaschinendaten is dereferenced without a test.
short CNcProgramm::OeffneProgramm(const std::filesystem::path& pfad)
{
    m_Pfad = pfad;
    m_strProgramm.clear();
    m_strProgramm.reserve(kPuffer + kPufferReserve);
    m_bDateiOffen = false;
    m_bSchreibfehler = false;
    if (!m_NcDatei.Oeffne(m_Pfad)) {
        m_FehlerInfo.m_Daten.m_strInfo = m_NcDatei.Fehlertext();
        return Fehler(3001, 1);
    }
    m_bDateiOffen = true;
    m_nSatzNr = 0;
    m_nAnzahlPlaetze = static_cast<short>(m_Umgebung.pMaschinendaten->m_nAnzahlAufspannplaetze);
    // The range includes both ends. With 4 places configured but 3 in the array, the last index is
    // 2; with none it is -1 and the loops over the places do not run.
    m_nErsterPlatz = 0;
    // The place array is the configuration's; never read beyond it.
    m_nLetzterPlatz = static_cast<short>(
        std::min<std::size_t>(static_cast<std::size_t>(m_nAnzahlPlaetze), Plaetze().size()) - 1);
    return 0;
}

// The complete program replaces the previous one; until then that stays as it was.
short CNcProgramm::SchliesseProgramm()
{
    m_bDateiOffen = false;
    // The order matters: an earlier write error skips the final write, and the file is completed
    // only after that write succeeded. The error text is fetched before the file is discarded.
    if (m_bSchreibfehler || !m_NcDatei.Schreibe(m_strProgramm) || !m_NcDatei.Abschliessen()) {
        m_FehlerInfo.m_Daten.m_strInfo = m_NcDatei.Fehlertext();
        Fehler(3001, 1);
        VerwirfProgramm();
        return 1;
    }
    m_strProgramm.clear();
    return 0;
}

void CNcProgramm::VerwirfProgramm()
{
    m_bDateiOffen = false;
    m_NcDatei.Verwerfen();
}

// Fills the end list for the clamps marked for this program: in series machining the position from
// the machine list, otherwise the one from group 3. Must run before the last call of
// ErzeugeSpannbockVerfahrsaetze.
void CNcProgramm::BereiteSpannbockEndlageVor()
{
    auto& listen = m_Umgebung.pSpannbockVerwaltung->m_aSpannbockListen;
    const std::uint8_t nMarke = m_nProgrammNr == 1 ? 0x01 : 0x02;
    const std::size_t nAnzahl = m_Umgebung.pMaschinendaten->m_nAnzahlSpannboecke;
    // The lists may be shorter than the configured number of clamps; the loop stops at the end of
    // the shortest.
    for (std::size_t i = 0; i < nAnzahl; ++i) {
        if (i >= listen[SPANNBOCKLISTE_ENDE].size() || i >= listen[SPANNBOCKLISTE_MASCHINE].size() ||
            i >= listen[SPANNBOCKLISTE_GRUPPE_3].size())
            break;
        CSpannbock& ende = listen[SPANNBOCKLISTE_ENDE][i];
        if ((ende.m_nVerfahrAuftrag & nMarke) == 0)
            continue;
        const double dGruppe3 = listen[SPANNBOCKLISTE_GRUPPE_3][i].m_dPosition;
        ende.m_dPosition = m_Umgebung.bSerienbearbeitung
                               ? listen[SPANNBOCKLISTE_MASCHINE][i].m_dPosition
                               : dGruppe3;
        // Differences up to 1.0 count as standing still. From 2000.0 to 2000.8 the clamp gets no
        // move, to 2001.5 it does. Without series machining the difference is 0.
        ende.m_bVerfahren = std::fabs(ende.m_dPosition - dGruppe3) > 1.0 ? 1 : 0;
    }
}

// The head's end position clear of the places waiting for a main program; the search for a
// free X starts at dStartX.
short CNcProgramm::ErzeugeEndlage(double dStartX)
{
    struct SBereich {
        double dLinks, dRechts;
    };
    std::vector<SBereich> aImWeg;
    for (short p = m_nErsterPlatz; p <= m_nLetzterPlatz; ++p) {
        const CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
        // Gives 0, 1 or 2: a place waiting for both programs is entered twice and so uses two of
        // the kMaxEndlagePlaetze entries. A program that is already active does not count as
        // waiting.
        const int nMal = ((platz.m_nStatus & PLATZ_FUER_MPF0001) != 0 && !m_Umgebung.bHauptprogramm1Aktiv) +
                         ((platz.m_nStatus & PLATZ_FUER_MPF0002) != 0 && !m_Umgebung.bHauptprogramm2Aktiv);
        if (nMal == 0)
            continue;
        const CBgDaten* pBg = Bg(platz);
        if (pBg == nullptr)
            return Fehler(43007, 73);
        for (int i = 0; i < nMal; ++i) {
            if (aImWeg.size() == kMaxEndlagePlaetze)
                return Fehler(3002, 96);
            aImWeg.push_back({platz.m_dPosition, platz.m_dPosition + pBg->m_dLaenge});
        }
    }
    if (aImWeg.empty())
        return 0;

    const CZedivorevDaten& md = *m_Umgebung.pMaschinendaten;
    double x = dStartX;
    // Example with cabin distance 100, right offset 500 and left offset 300: from x = 1001, a
    // place from 1200 to 3200 is in the way, as 1100 < 1501, so x becomes 3500. A next place
    // starting at 5000 leaves it there, as 4900 is not below 4000. Beyond dFreifahrenXMax the
    // search ends at that limit.
    for (const SBereich& b : aImWeg) {
        if (b.dLinks - md.m_dKabinenAbstandX < x + md.m_dKabinenoffsetRechtsX)
            x = b.dRechts + md.m_dKabinenoffsetLinksX;
        if (x > md.m_dFreifahrenXMax) {
            x = md.m_dFreifahrenXMax;
            break;
        }
    }
    if (x > md.m_dXMin)
        SatzF(" G53 X=%.3f", x);
    return 0;
}

// Tells the element sequence whether a predecessor was already handled in an earlier group. The
// identifier alone does not decide; the element must also belong to the same m_pBgDaten. In group
// 0 the answer is false.
bool CNcProgramm::InFruehererGruppe(const CBasisEintrag& element) const
{
    const std::uint16_t nAndererLauf = m_nProgrammNr == 1 ? PLATZ_IN_MPF0002 : PLATZ_IN_MPF0001;
    for (short p = m_nErsterPlatz; p <= m_nLetzterPlatz; ++p) {
        const CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
        if (platz.m_nStatus == 0 || IstAusgeschlossen(platz.m_nStatus) ||
            (platz.m_nStatus & nAndererLauf) != 0)
            continue;
        for (int g = 0; g < m_nGruppe; ++g)
            for (const CBasisEintrag* e : Gruppe(platz, g))
                if (e != nullptr && e->GibKennung() == element.m_nVorgaenger &&
                    e->m_pBgDaten == element.m_pBgDaten)
                    return true;
    }
    return false;
}

// Collects the group's elements from the places, orders them, writes transition and machining for
// each and finally moves clear. An empty later group returns 0 without writing anything.
short CNcProgramm::ErzeugeBearbeitungsgruppe(int nModus)
{
    const CZedivorevDaten& md = *m_Umgebung.pMaschinendaten;
    // Side -1 and unset angles stand for no known orientation, so a first element on one of the
    // sides 1 to 6 counts as a change of orientation.
    m_PosNach.m_Orientierung = CNcOrientierung();
    m_PosNach.m_nFahrfall = -1;
    m_PosNach.m_dSicherheitsZ = md.m_dZSicherheitsebene;
    m_PosNach.m_dAnfahrebene = md.m_dZSicherheitsebene;

    // The elements of this group on every place the program serves.
    CElementfolge::Liste aListe;
    const bool bProgramm1 = m_nProgrammNr == 1;
    for (short p = m_nErsterPlatz; p <= m_nLetzterPlatz; ++p) {
        const CAufspannplatz& platz = Plaetze()[static_cast<std::size_t>(p)];
        const std::uint16_t nStatus = platz.m_nStatus;
        if (nStatus == 0 || IstAusgeschlossen(nStatus))
            continue;
        if ((nStatus & PLATZ_GERUESTET) == 0)
            return Fehler(43001, 73);
        // Places taken by the other program are passed over, while one already marked for this
        // program is an error. The set-up check above comes first and so applies to both.
        if ((nStatus & (bProgramm1 ? PLATZ_IN_MPF0002 : PLATZ_IN_MPF0001)) != 0)
            continue;
        if ((nStatus & (bProgramm1 ? PLATZ_IN_MPF0001 : PLATZ_IN_MPF0002)) != 0)
            return Fehler(bProgramm1 ? 43002 : 43003, 73);
        const auto& aGruppe = Gruppe(platz, m_nGruppe);
        if (aGruppe.empty()) {
            // Each place served needs elements in the first group; the later groups may be empty.
            if (m_nGruppe == 0)
                return Fehler(43004, 53);
            continue;
        }
        for (const CBasisEintrag* e : aGruppe)
            if (e != nullptr)
                aListe.push_back(e);
    }
    if (aListe.empty()) {
        if (m_nGruppe == 0 && !m_Umgebung.bSerienbearbeitung)
            return Fehler(43005, 53);
        return 0;
    }

    // The comparison starts from the tool now in the spindle, so this must be built before the
    // loop below changes m_nWzPlatzSpindel.
    CElementfolge folge(CElementVergleich(m_nWzSortierung, m_nWzPlatzSpindel, Plaetze()),
                        [this](const CBasisEintrag& e) { return InFruehererGruppe(e); });
    if (const auto fehler = folge.Ordne(aListe)) {
        m_FehlerInfo.m_Daten.m_strInfo = *fehler->pElement->m_pstrElementname;
        return Fehler(fehler->nOrt, fehler->nNr);
    }

    // Written once, by the first group that has elements. It needs the tool of the first element
    // in the final order, so it cannot come before Ordne.
    if (m_bProgrammkopfOffen != 0) {
        if (ErzeugeProgrammkopf(aListe.front()->m_WzAnforderung.GetWzPlatz(), nModus) != 0)
            return 1;
        m_bProgrammkopfOffen = 0;
    }

    Satz(" G90");
    m_dVorschub = 0.0;
    m_lDrehzahl = 0;

    const CBasisEintrag* pVorher = nullptr;
    for (std::size_t i = 0; i < aListe.size(); ++i) {
        const CBasisEintrag* pElement = aListe[i];
        const CBasisEintrag& e = *pElement;
        if (i + 2 < aListe.size())
            HoleElement(*aListe[i + 2]);
        if (i + 1 < aListe.size())
            HoleParameter(*aListe[i + 1]);
        m_nUebergang = 0;
        const int nWz = e.m_WzAnforderung.GetWzPlatz();
        // Bit 0x01 stands for a new tool, bit 0x02 for a new orientation; a tool change sets both.
        if (nWz != m_nWzPlatzSpindel) {
            m_nWzPlatzSpindel = static_cast<short>(nWz);
            m_nUebergang |= 0x03;
        }
        const CNcOrientierung& o = m_PosNach.m_Orientierung;
        // Angles within 0.05 count as equal: going from 90.00 to 90.03 sets no bit, to 90.10 sets
        // 0x02.
        if (e.m_nSeite != o.m_nSeite || std::fabs(e.m_dWinkel1 - o.m_dWinkel1) > 0.05 ||
            std::fabs(e.m_dWinkel2 - o.m_dWinkel2) > 0.05 ||
            std::fabs(e.m_dWinkel3 - o.m_dWinkel3) > 0.05)
            m_nUebergang |= 0x02;
        if (ErzeugeUebergang(pVorher, e, m_nUebergang) != 0 || ErzeugeBearbeitung(e) != 0)
            return 1;
        pVorher = pElement;
    }

    // Move clear of the last element.
    m_nAnzahlPunkte = 0;
    // nullptr stands for the missing next element. The height is computed before m_PosNach is
    // copied as the start of the retreat, and the points found are then written as rapid moves.
    if (BerechneSicherheitshoehe(nullptr, pVorher, 0, 1) != 0)
        return 1;
    m_PosVon = m_PosNach;
    if (BerechneVerfahrweg(1, pVorher, nullptr, 1) != 0)
        return 1;
    Satz(" G00");
    for (int i = 0; i < m_nAnzahlPunkte; ++i)
        SchreibePunkt(i);

    // Kept for ErzeugeHauptprogramm, which passes it on when it swings the angle head back after
    // the group.
    m_pLetztesElement = pVorher;
    return 0;
}
