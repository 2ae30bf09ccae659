// The program-run state machine: hands the NC start request to the PLC, checks that a main
// program is ready and the clamps stand in position and are closed, has the program selected,
// transferred and started, follows the run and marks and counts the machined places. Also the
// NC reset during a run and after a reset from the idle set-up machine.
#include "kern/koordination/Koordination.h"
#include "kern/koordination/KoordinationFehler.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/TextNummern.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

using namespace std::chrono_literals;

namespace {

// Advances a started main program by one state per call, with m_nProgrammZustand as the memory
// between calls. The usual path is 0, 16, 17, 18, 19, 20, 21, 22 and back to 0; a program already
// selected goes from 17 straight to 20, and a reset leads to 23. While a transfer is unfinished,
// 19 takes turns with 20 and 21, so the NC can already run a program that is still being sent. The
// states share the program words, the two active flags and the PLC image, and they move the
// places' status bits along with the run.
constexpr auto kWarteZeit = 4s;    // clamp wait before the start, stop of a running program
constexpr double kPositionToleranz = 1.0; // mm between a clamp's position and its target

// Place bits of main program n (1 or 2).
struct SPlatzBits {
    // A place goes from nFuer to nIn when its program is started, then to nFertig at the program
    // end. An abort puts it back to nFuer and adds nAbbruch.
    std::uint16_t nFuer, nIn, nFertig, nAbbruch;
};
// Every number other than 2 yields the bits of MPF0001, so callers pass 1 or 2.
SPlatzBits PlatzBits(int nProgramm)
{
    if (nProgramm == 2)
        return {PLATZ_FUER_MPF0002, PLATZ_IN_MPF0002, PLATZ_FERTIG_MPF0002, PLATZ_ABBRUCH_MPF0002};
    return {PLATZ_FUER_MPF0001, PLATZ_IN_MPF0001, PLATZ_FERTIG_MPF0001, PLATZ_ABBRUCH_MPF0001};
}

// Replaces the first "%1" only, and a text without it comes back unchanged. "Clamp %1" with 3
// becomes "Clamp 3".
std::string ErsetzeNummer(std::string text, int nNummer)
{
    const std::size_t p = text.find("%1");
    if (p != std::string::npos)
        text.replace(p, 2, std::to_string(nNummer));
    return text;
}

} // namespace

// Begins an NC reset: the start release falls before the reset output rises, and state 23 waits
// for the answer. The request word and the active flags stay as they are, because state 23 needs
// the flags to know whose places to abort.
void CKoordination::LaufResetStart()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    a.SetzeBit(plc::kAusNcStartFreigabe, false);
    a.SetzeBit(plc::kAusNcReset, true);
    m_nProgrammZustand = 23;
}

// Refuses a word that is active or invalid and then leaves the state alone, so Programmlauf19 may
// call it on every tick that reports progress. Example: 0x0116 (generated, in transfer, ready,
// selected) becomes 0x0126, active instead of ready; a second call returns false.
bool CKoordination::LaufStarten(std::uint16_t& nWort)
{
    if (nWort & (PROGRAMM_AKTIV | PROGRAMM_UNGUELTIG))
        return false;
    nWort |= PROGRAMM_AKTIV;
    nWort &= ~PROGRAMM_STARTBEREIT;
    m_umgebung.plc.Abbild().SetzeBit(plc::kAusNcStartFreigabe, true);
    m_nProgrammZustand = 20;
    return true;
}

// Compares the position in the clamp's data record with the target in the machine list. The caller
// keeps nSpannbock below the size of the machine list; here it is checked against the record array
// only.
bool CKoordination::SpannbockInPosition(std::size_t nSpannbock) const
{
    const CSpannbockVerwaltung* pVerwaltung = m_umgebung.konfiguration.pSpannbockVerwaltung;
    const std::vector<CSpannbockDaten>* pDaten = m_umgebung.konfiguration.g_pSpannbockDatenArray;
    // A clamp without a data record has no known position: it cannot be taken as in place.
    if (!pVerwaltung || !pDaten || nSpannbock >= pDaten->size())
        return false;
    const double dZiel = pVerwaltung->m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][nSpannbock].m_dPosition;
    // The limit itself still counts as in place: with a target of 500.0 a record of 501.0 passes
    // and 501.5 does not.
    return std::fabs((*pDaten)[nSpannbock].m_dPosition - dZiel) <= kPositionToleranz;
}

// An aborted main program: its places are queued again and marked aborted. If it had run, the
// clamps it moves between its groups may stand anywhere on their way: the writer marked exactly
// those in the end list with the program's mark, and they keep it, so that the next take-over
// of this program's positions brings their records up to date. No other clamp is marked: the
// other main program leaves out the moves of clamps marked for this one, and a take-over would
// overwrite the records of clamps this program never moved. The abort is reported once.
void CKoordination::PlaetzeAbbrechen(int nProgramm, std::uint16_t nWort)
{
    if (CAufspannplatzVerwaltung* pPlaetze = m_umgebung.konfiguration.g_pAufspannplatzVerwaltung) {
        const SPlatzBits b = PlatzBits(nProgramm);
        for (CAufspannplatz& p : pPlaetze->m_aAufspannplaetze) {
            // Places that are merely queued or already finished for this program keep their
            // status; only those claimed by the start are put back.
            if (p.m_nStatus & b.nIn) {
                p.m_nStatus |= b.nFuer | b.nAbbruch;
                p.m_nStatus &= ~b.nIn;
            }
        }
    }
    const CSpannbockVerwaltung* pVerwaltung = m_umgebung.konfiguration.pSpannbockVerwaltung;
    // Reads the "has run" mark from the word handed in, so callers must call this before they
    // overwrite the word with "invalid".
    if ((nWort & PROGRAMM_GELAUFEN) && pVerwaltung &&
        !pVerwaltung->m_aSpannbockListen[SPANNBOCKLISTE_ENDE].empty())
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ABGEBROCHEN);
}

// Executes one state per call; a new state set here is acted on in the next call. Ruesten comes
// earlier in the same cycle and may already have changed the request word, the program words or
// even this state.
void CKoordination::Programmlauf()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    const bool bSimulation = Simulation();

    switch (m_nProgrammZustand) {
    case 0:
        // The ends of a run (states 22 and 23, LaufAbbrechen) leave the active flags set. They are
        // cleared here on each idle tick, so that a new start begins with neither program chosen.
        m_bUebertragungLaeuft = false;
        m_bWarteUhr = false;
        g_bHauptprogramm1Aktiv = false;
        g_bHauptprogramm2Aktiv = false;
        m_nStartHauptprogramm = 0;
        a[plc::kAusSpannboeckeHauptprogramm] = 0;
        a.SetzeBit(plc::kAusProgrammStartAnfordern, false);
        // The request bit is not consumed here. The whole request word is cleared later, by a
        // failed check in state 17, the program end, an abort or a completed reset.
        if (m_nAnforderung & ANFORDERUNG_NC_START) {
            a.SetzeBit(plc::kAusProgrammStartAnfordern, true);
            m_nProgrammZustand = 16;
        }
        break;

    case 16:
        // No start release has been given yet, so the start request to the PLC is what must be
        // withdrawn before the reset.
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            a.SetzeBit(plc::kAusProgrammStartAnfordern, false);
            a.SetzeBit(plc::kAusNcReset, true);
            m_nProgrammZustand = 23;
        } else if (a.Bit(plc::kEinProgrammStartQuittung) || bSimulation) {
            a.SetzeBit(plc::kAusProgrammStartAnfordern, false);
            m_nProgrammZustand = 17;
        }
        break;

    case 17:
        Programmlauf17();
        break;

    case 18: {
        // The selection output is held up from tick to tick in this state and state 23 does not
        // lower it, so it has to fall before the reset begins.
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            if (g_bHauptprogramm1Aktiv)
                a.SetzeBit(plc::AusMpfAnwaehlen(1), false);
            if (g_bHauptprogramm2Aktiv)
                a.SetzeBit(plc::AusMpfAnwaehlen(2), false);
            LaufResetStart();
            break;
        }
        // State 17 has set exactly one of the two flags, so "not 1" means MPF0002 here.
        const bool b1 = g_bHauptprogramm1Aktiv;
        std::uint16_t& nWort = b1 ? m_nZustandMpf0001 : m_nZustandMpf0002;
        std::uint16_t& nAnderes = b1 ? m_nZustandMpf0002 : m_nZustandMpf0001;
        const int nProgramm = b1 ? 1 : 2;
        a.SetzeBit(plc::AusMpfAnwaehlen(nProgramm), true);
        if (a.Bit(plc::EinMpfAngewaehlt(nProgramm)) || bSimulation) {
            a.SetzeBit(plc::AusMpfAnwaehlen(nProgramm), false);
            nWort |= PROGRAMM_ANGEWAEHLT;
            // The "selected" mark belongs to one program at a time. A stale mark on another word
            // would let state 17 skip the selection of that program.
            nAnderes &= ~PROGRAMM_ANGEWAEHLT;
            m_nZustandMpf0003 &= ~PROGRAMM_ANGEWAEHLT;
            // A word without either transfer mark has to be sent first and goes to state 19. One
            // that is already sent, or is being sent, can be released for the start at once.
            if (!(nWort & (PROGRAMM_UEBERTRAGUNG | PROGRAMM_UEBERTRAGEN))) {
                nWort |= PROGRAMM_UEBERTRAGUNG;
                m_bUebertragungLaeuft = true;
                m_nProgrammZustand = 19;
            } else if (nWort & PROGRAMM_STARTBEREIT) {
                nWort |= PROGRAMM_AKTIV;
                nWort &= ~PROGRAMM_STARTBEREIT;
                a.SetzeBit(plc::kAusNcStartFreigabe, true);
                m_nProgrammZustand = 20;
            }
        }
        break;
    }

    case 19:
        Programmlauf19();
        break;

    case 20:
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            LaufResetStart();
            break;
        }
        // Until the NC reports a running program the release is kept up and the operator is
        // prompted. Ruesten lowers the release on its idle ticks earlier in the cycle, which is
        // why it is checked and raised again here.
        if (!a.Bit(plc::kEinNcProgrammLaeuft) && !bSimulation) {
            if (!a.Bit(plc::kAusNcStartFreigabe))
                a.SetzeBit(plc::kAusNcStartFreigabe, true);
            Status(IDS_BITTE_NC_STARTEN);
        } else {
            a.SetzeBit(plc::kAusNcStartFreigabe, false);
            // From here on an abort is treated as one of a program that has run: PlaetzeAbbrechen
            // reads this mark to decide on its diagnosis message.
            if (g_bHauptprogramm1Aktiv)
                m_nZustandMpf0001 |= PROGRAMM_GELAUFEN;
            if (g_bHauptprogramm2Aktiv)
                m_nZustandMpf0002 |= PROGRAMM_GELAUFEN;
            if (CAufspannplatzVerwaltung* pPlaetze = m_umgebung.konfiguration.g_pAufspannplatzVerwaltung) {
                // A place may still carry the abort mark of an earlier attempt. It is dropped once
                // the program that claimed the place really runs, not already when the start is
                // requested.
                for (CAufspannplatz& p : pPlaetze->m_aAufspannplaetze) {
                    if (p.m_nStatus & PLATZ_IN_MPF0001)
                        p.m_nStatus &= ~PLATZ_ABBRUCH_MPF0001;
                    if (p.m_nStatus & PLATZ_IN_MPF0002)
                        p.m_nStatus &= ~PLATZ_ABBRUCH_MPF0002;
                }
            }
            m_umgebung.anzeige.BelegungNeuZeichnen();
            Status(IDS_HAUPTPROGRAMM_LAEUFT);
            m_nProgrammZustand = 21;
        }
        // The two states take turns while the transfer runs.
        if (m_bUebertragungLaeuft)
            m_nProgrammZustand = 19;
        break;

    case 21:
        Programmlauf21();
        break;

    case 22:
        Programmlauf22();
        break;

    case 23:
        Programmlauf23();
        break;
    }
}

// Checks everything before it claims a place: reset, other active programs, a ready program, clamp
// positions, place states and closed clamps. An open clamp makes it return and repeat all checks
// at the next tick, so nothing ahead of the claiming loop may have an effect that cannot be
// repeated.
void CKoordination::Programmlauf17()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    const bool bSimulation = Simulation();
    IKoordinationsAnzeige& anzeige = m_umgebung.anzeige;
    CAufspannplatzVerwaltung* pPlaetze = m_umgebung.konfiguration.g_pAufspannplatzVerwaltung;
    // Stands in when no place management is published, so that the loops below simply find no
    // places.
    std::vector<CAufspannplatz> keinePlaetze;
    std::vector<CAufspannplatz>& plaetze = pPlaetze ? pPlaetze->m_aAufspannplaetze : keinePlaetze;
    const CSpannbockVerwaltung* pVerwaltung = m_umgebung.konfiguration.pSpannbockVerwaltung;
    const std::size_t nSpannboecke =
        pVerwaltung ? pVerwaltung->m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE].size() : 0;
    // Reports, drops all requests and goes back to idle. It does not leave the method, so each use
    // is followed by a return.
    auto fehler = [this](int nOrt, int nNr, const std::string& strText) {
        ZeigeKoordinationsFehler(nOrt, nNr, strText);
        m_nAnforderung = 0;
        m_nProgrammZustand = 0;
    };

    if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
        LaufResetStart();
        return;
    }
    // MPF0003 counts here too: a main program cannot be started while the clamp move is still
    // marked active, even if its own word is already ready.
    if (((m_nZustandMpf0001 | m_nZustandMpf0002 | m_nZustandMpf0003) & PROGRAMM_AKTIV) ||
        (a.Bit(plc::kEinNcProgrammLaeuft) && !bSimulation)) {
        fehler(1050, 68, "Program already active");
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_PROGRAMM_BEREITS_AKTIV);
        return;
    }

    // In series mode state 22 leaves the words valid after a run, and a generated program can
    // become ready again here without a new set-up. Example: 0x010A (generated, transferred,
    // selected) becomes 0x011A.
    if (m_bSerienbearbeitung) {
        for (int n = 1; n <= 2; ++n) {
            std::uint16_t& nWort = n == 1 ? m_nZustandMpf0001 : m_nZustandMpf0002;
            if (!(nWort & PROGRAMM_ERZEUGT) ||
                (nWort & (PROGRAMM_STARTBEREIT | PROGRAMM_UNGUELTIG | PROGRAMM_UEBERTRAGUNG | PROGRAMM_LEER)))
                continue;
            const SPlatzBits b = PlatzBits(n);
            bool bBereit = true;
            for (const CAufspannplatz& p : plaetze) {
                // A single place still claimed or finished for this program blocks the repetition;
                // the finished parts must have been taken off first.
                if (p.m_nStatus & (b.nIn | b.nFertig)) {
                    bBereit = false;
                    break;
                }
                if (p.m_nStatus & b.nFuer) {
                    // Each clamp of the machine list is checked, not just those holding the queued
                    // place, and the first one out of position ends the search.
                    for (std::size_t j = 0; j < nSpannboecke && bBereit; ++j)
                        bBereit = SpannbockInPosition(j);
                    if (!bBereit)
                        break;
                }
            }
            if (bBereit)
                nWort |= PROGRAMM_STARTBEREIT;
        }
    }

    // The two reports tell a program that was never generated from one that was generated but is
    // not ready.
    if (!((m_nZustandMpf0001 | m_nZustandMpf0002) & PROGRAMM_STARTBEREIT)) {
        if (!((m_nZustandMpf0001 | m_nZustandMpf0002) & PROGRAMM_ERZEUGT))
            fehler(1051, 74, "No NC-Program present");
        else
            fehler(1051, 105, "No NC-Program ready to start");
        return;
    }

    // When both programs are ready, MPF0001 goes first and MPF0002 keeps its ready mark for a
    // later request.
    const int n = (m_nZustandMpf0001 & PROGRAMM_STARTBEREIT) ? 1 : 2;
    std::uint16_t& nWort = n == 1 ? m_nZustandMpf0001 : m_nZustandMpf0002;
    const std::uint16_t nAnderesWort = n == 1 ? m_nZustandMpf0002 : m_nZustandMpf0001;
    const SPlatzBits b = PlatzBits(n);
    const SPlatzBits anders = PlatzBits(n == 1 ? 2 : 1);

    // This check covers all clamps again, because a ready mark may stem from the set-up and not
    // from the series check above. The message counts from 1, so index 0 is reported as clamp 1.
    for (std::size_t j = 0; j < nSpannboecke; ++j) {
        if (!SpannbockInPosition(j)) {
            fehler(n == 1 ? 1052 : 1055, 39,
                   ErsetzeNummer(anzeige.Text(IDS_SPANNBOCK_NICHT_IN_POSITION), static_cast<int>(j) + 1));
            return;
        }
    }

    // Only with the link to a real NC and PLC closed may simulation skip the clamp check: with
    // the link open a main program would start over open clamps.
    const bool bSpannungPruefen = !bSimulation || m_umgebung.plc.m_bVerbindungOffen;
    // Collects the clamps to be reported to the PLC for this run. Places with masks 0x03 and 0x0C
    // give 0x0F.
    std::uint16_t nMaske = 0;
    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        const CAufspannplatz& p = plaetze[i];
        if (p.m_nStatus & (b.nIn | b.nFertig)) {
            char sz[64];
            std::snprintf(sz, sizeof sz, "Incorrect state at profil No. %d for MPF000%d",
                          static_cast<int>(i) + 1, n);
            fehler(n == 1 ? 1053 : 1056, 73, sz);
            return;
        }
        const auto nPlatzMaske = static_cast<std::uint16_t>(p.m_nSpannbockMaske);
        // Clamps that hold places of the other main program stay in the mask when that program is
        // marked as having run.
        if ((nAnderesWort & PROGRAMM_GELAUFEN) && (p.m_nStatus & anders.nIn))
            nMaske |= nPlatzMaske;
        if (!(p.m_nStatus & b.nFuer))
            continue;
        // Input byte 13 reports eight clamps; a mask bit beyond it has nothing to wait for.
        for (std::size_t j = 0; j < nSpannboecke && j < 8 && bSpannungPruefen; ++j) {
            // Clamps that do not hold this place, or that the PLC reports closed, need no waiting.
            if (!(nPlatzMaske & (1u << j)) || a.Bit(plc::kEinSpannboeckeGeschlossen, static_cast<int>(j)))
                continue;
            // An open clamp: wait for it across ticks, never by sleeping inside one.
            const auto jetzt = m_umgebung.uhr.Jetzt();
            // The first tick that meets an open clamp only starts the clock. Later ticks come back
            // through all checks, and the start is given up once 4 s have passed; at 3.9 s it
            // still waits.
            if (!m_bWarteUhr) {
                m_bWarteUhr = true;
                m_tWarteStart = jetzt;
            } else if (jetzt - m_tWarteStart >= kWarteZeit) {
                m_bWarteUhr = false;
                m_nAnforderung = 0;
                m_nProgrammZustand = 0;
                anzeige.Meldung(ErsetzeNummer(anzeige.Text(IDS_SPANNBOCK_NICHT_GESPANNT), static_cast<int>(j) + 1));
            }
            return;
        }
        nMaske |= nPlatzMaske;
    }

    // All checks have passed, so the queued places are claimed together. From now on an abort or
    // the program end finds them by their nIn bit.
    for (CAufspannplatz& p : plaetze) {
        if (p.m_nStatus & b.nFuer) {
            p.m_nStatus &= ~b.nFuer;
            p.m_nStatus |= b.nIn;
        }
    }
    anzeige.BelegungNeuZeichnen();

    // A clamp that closed in time leaves the clock running. State 21 uses the same clock for a
    // stopped program and must find it off.
    m_bWarteUhr = false;
    // The output is one byte wide, so mask bits above the eighth clamp are cut off: 0x0103 is sent
    // as 0x03.
    a[plc::kAusSpannboeckeHauptprogramm] = static_cast<std::uint8_t>(nMaske & 0xFF);
    (n == 1 ? g_bHauptprogramm1Aktiv : g_bHauptprogramm2Aktiv) = true;
    m_nStartHauptprogramm = n;
    // The selected mark is set together with, or after, the start of a transfer, so neither
    // selection nor transfer has to be requested again.
    if (nWort & PROGRAMM_ANGEWAEHLT) {
        nWort |= PROGRAMM_AKTIV;
        nWort &= ~PROGRAMM_STARTBEREIT;
        a.SetzeBit(plc::kAusNcStartFreigabe, true);
        m_nProgrammZustand = 20;
    } else {
        m_nProgrammZustand = 18;
    }
}

// Polls the transfer once per tick. The first reported progress is enough to release the start, so
// a program can run while its rest is still being sent; the turns with states 20 and 21 keep both
// going.
void CKoordination::Programmlauf19()
{
    std::uint16_t& nWort = g_bHauptprogramm1Aktiv ? m_nZustandMpf0001 : m_nZustandMpf0002;
    auto hauptHat = [this](std::uint16_t nBit) {
        return ((m_nZustandMpf0001 | m_nZustandMpf0002) & nBit) != 0;
    };

    // Simulation sends nothing: the transfer counts as complete and the start follows at once.
    if (Simulation()) {
        nWort &= ~PROGRAMM_UEBERTRAGUNG;
        nWort |= PROGRAMM_UEBERTRAGEN;
        LaufStarten(nWort);
        m_bUebertragungLaeuft = false;
        return;
    }
    bool bFortschritt = false;
    const int nErgebnis = UebertragungAnfordern(m_nStartHauptprogramm, bFortschritt);
    // A failed transfer makes the word invalid and resets the NC. With the transfer flag cleared,
    // state 23 then ends in idle instead of coming back here.
    if (nErgebnis == -1) {
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_UEBERTRAGEN);
        nWort &= ~PROGRAMM_UEBERTRAGUNG;
        nWort |= PROGRAMM_UNGUELTIG;
        LaufResetStart();
        m_bUebertragungLaeuft = false;
    } else if (nErgebnis == 0) {
        // With neither mark set the state stays 19 and the transfer is polled again. With both
        // set, 21 wins over 20, since the program is already running.
        if (hauptHat(PROGRAMM_AKTIV))
            m_nProgrammZustand = 20;
        if (hauptHat(PROGRAMM_GELAUFEN))
            m_nProgrammZustand = 21;
        // On later progress ticks the word is active already; LaufStarten then refuses and cannot
        // throw a running program back from 21 to 20.
        if (bFortschritt)
            LaufStarten(nWort);
    } else {
        // Each step overwrites the state the one before chose; the last that applies holds.
        m_nProgrammZustand = 0;
        if (hauptHat(PROGRAMM_AKTIV))
            m_nProgrammZustand = 20;
        if (hauptHat(PROGRAMM_GELAUFEN))
            m_nProgrammZustand = 21;
        nWort &= ~PROGRAMM_UEBERTRAGUNG;
        nWort |= PROGRAMM_UEBERTRAGEN;
        // Starts a program that reported no progress before it was complete. After an abort the
        // word is invalid, the call refuses, and the state chosen above stands.
        LaufStarten(nWort);
        m_bUebertragungLaeuft = false;
    }
}

// Sorts the NC's signals into four cases, in this order: waiting for a start, running, ended, and
// stopped without an end. Only the last one uses the clock.
void CKoordination::Programmlauf21()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    // The running program waits for another NC start, so the release is given again and the
    // operator prompted. This is no stop, and the clock is not started.
    if (a.Bit(plc::kEinNcWartetAufStart)) {
        a.SetzeBit(plc::kAusNcStartFreigabe, true);
        Status(IDS_BITTE_NC_STARTEN);
        return;
    }
    a.SetzeBit(plc::kAusNcStartFreigabe, false);
    if (a.Bit(plc::kEinNcProgrammLaeuft) && !a.Bit(plc::kEinProgrammEnde) && !Simulation()) {
        // Running: a stop that came back is forgotten, the next one gets the full limit.
        m_bWarteUhr = false;
        if (m_bUebertragungLaeuft)
            m_nProgrammZustand = 19;
        // Tested after the switch to 19, so that the reset's state 23 overrides it.
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            m_umgebung.meldungen.DiagnoseMeldung(DIAG_HAUPTPROGRAMM_ABGEBROCHEN);
            LaufResetStart();
        }
        return;
    }
    if (a.Bit(plc::kEinProgrammEnde) || Simulation()) {
        // Tells the PLC that the end was seen. State 22 takes this back once the end signal has
        // fallen.
        a.SetzeBit(plc::kAusProgrammEndeGesehen, true);
        CSpannbockVerwaltung* pVerwaltung = m_umgebung.konfiguration.pSpannbockVerwaltung;
        const int nTyp = g_bHauptprogramm1Aktiv ? 1 : 2;
        m_bWarteUhr = false;
        // Without the take-over the clamp records would not match the clamps after the run, so a
        // failure is handled like an aborted program and its places are not counted.
        if (!pVerwaltung || m_umgebung.programmlauf.PositionenUebernehmen(*pVerwaltung, nTyp) != 0) {
            LaufAbbrechen();
            return;
        }
        m_nProgrammZustand = 22;
        return;
    }
    const auto jetzt = m_umgebung.uhr.Jetzt();
    // The first tick without a running program only notes the time. A stop of 3.9 s is still
    // tolerated, while at 4 s the program counts as aborted.
    if (!m_bWarteUhr) {
        m_bWarteUhr = true;
        m_tWarteStart = jetzt;
        return;
    }
    if (jetzt - m_tWarteStart < kWarteZeit)
        return;
    LaufAbbrechen();
}

// Ends a run that stopped early or whose clamp positions could not be taken over, without an NC
// reset. The places are queued again and the program has to be generated anew.
void CKoordination::LaufAbbrechen()
{
    m_bWarteUhr = false;
    // A transfer still under way is followed to its end in state 19, which then finds the invalid
    // word and does not start it.
    m_nProgrammZustand = m_bUebertragungLaeuft ? 19 : 0;
    m_umgebung.plc.Abbild()[plc::kAusSpannboeckeHauptprogramm] = 0;
    m_nAnforderung = 0;
    Status(IDS_HAUPTPROGRAMM_FEHLER);
    for (int n = 1; n <= 2; ++n) {
        if (!(n == 1 ? g_bHauptprogramm1Aktiv : g_bHauptprogramm2Aktiv))
            continue;
        std::uint16_t& nWort = n == 1 ? m_nZustandMpf0001 : m_nZustandMpf0002;
        ZeigeKoordinationsFehler(n == 1 ? 1059 : 1060, FEHLERNR_PROGRAMM_ABGEBROCHEN, n == 1 ? "Program MPF0001 aborded" : "Program MPF0002 aborded");
        // The word must still hold its "has run" mark here, so it is overwritten only afterwards.
        PlaetzeAbbrechen(n, nWort);
        nWort = PROGRAMM_UNGUELTIG;
    }
    m_umgebung.anzeige.BelegungNeuZeichnen();
}

// Books the result once the NC has let go. A reset that arrives before that still turns the run
// into an abort, because the places carry nIn until the loop below.
void CKoordination::Programmlauf22()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_HAUPTPROGRAMM_ABGEBROCHEN);
        LaufResetStart();
        return;
    }
    // Both signals must have fallen before the acknowledgement is withdrawn; otherwise the old end
    // signal could be taken for the end of the next run.
    if ((a.Bit(plc::kEinNcProgrammLaeuft) || a.Bit(plc::kEinProgrammEnde)) && !Simulation())
        return;
    a.SetzeBit(plc::kAusNcStartFreigabe, false);
    a.SetzeBit(plc::kAusProgrammEndeGesehen, false);
    a[plc::kAusSpannboeckeHauptprogramm] = 0;
    CAufspannplatzVerwaltung* pPlaetze = m_umgebung.konfiguration.g_pAufspannplatzVerwaltung;
    for (int n = 1; n <= 2; ++n) {
        if (!(n == 1 ? g_bHauptprogramm1Aktiv : g_bHauptprogramm2Aktiv))
            continue;
        std::uint16_t& nWort = n == 1 ? m_nZustandMpf0001 : m_nZustandMpf0002;
        const SPlatzBits b = PlatzBits(n);
        if (pPlaetze) {
            for (CAufspannplatz& p : pPlaetze->m_aAufspannplaetze) {
                if (!(p.m_nStatus & b.nIn))
                    continue;
                // Moving the place out of nIn together with the count makes sure that each
                // machined place is counted once.
                p.m_nStatus |= b.nFertig;
                p.m_nStatus &= ~b.nIn;
                m_umgebung.programmlauf.ErhoeheIstAnzahl(p);
            }
        }
        nWort &= ~(PROGRAMM_AKTIV | PROGRAMM_GELAUFEN);
        // Outside series mode the program is used up and a new set-up is needed. In series mode
        // 0x01AA loses "active" and "has run" and stays 0x010A, ready to be repeated.
        if (!m_bSerienbearbeitung)
            nWort = PROGRAMM_UNGUELTIG;
    }
    m_umgebung.anzeige.BelegungNeuZeichnen();
    m_nAnforderung = 0;
    m_nProgrammZustand = 0;
    Status(IDS_HAUPTPROGRAMM_BEENDET);
}

// Waits for the PLC to report the reset as done, then aborts what was started. It is also entered
// from the idle set-up machine, where no main program need be active.
void CKoordination::Programmlauf23()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    if (!a.Bit(plc::kEinResetFertig) && !Simulation())
        return;
    m_nAnforderung = 0;
    a.SetzeBit(plc::kAusNcReset, false);
    a.SetzeBit(plc::kAusProgrammEndeGesehen, false);
    a[plc::kAusSpannboeckeHauptprogramm] = 0;
    // An unfinished transfer is still polled to its end before the machine becomes idle.
    m_nProgrammZustand = m_bUebertragungLaeuft ? 19 : 0;
    m_umgebung.meldungen.DiagnoseMeldung(DIAG_HAUPTPROGRAMM_ABGEBROCHEN);
    Status(IDS_HAUPTPROGRAMM_ABGEBROCHEN);
    for (int n = 1; n <= 2; ++n) {
        const bool bAktiv = n == 1 ? g_bHauptprogramm1Aktiv : g_bHauptprogramm2Aktiv;
        std::uint16_t& nWort = n == 1 ? m_nZustandMpf0001 : m_nZustandMpf0002;
        if (bAktiv) {
            // Comes before the word is set to invalid, since the helper needs the old word.
            PlaetzeAbbrechen(n, nWort);
        }
        // MPF0001 is withdrawn after every reset, MPF0002 only when it was the one started.
        if (bAktiv || n == 1)
            nWort = PROGRAMM_UNGUELTIG;
    }
    m_umgebung.anzeige.BelegungNeuZeichnen();
}
