// The set-up state machine: writes the main program and the clamp-move program MPF0003, has
// MPF0003 selected, transferred and started, selects and transfers the main program while the
// clamps move, and takes the reached clamp positions over. Also the NC reset from idle.
#include "kern/koordination/Koordination.h"
#include "kern/koordination/KoordinationFehler.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "plattform/TextNummern.h"

#include <chrono>
#include <filesystem>
#include <string_view>

using namespace std::chrono_literals;

namespace {

// Advances a clamp move by one state per call, with m_nRuestZustand as the memory between calls.
// The states are not passed in numerical order: 0, 9, 11, 10, 12, 18, then 19 and 13 in turns, and
// 14 at the end; 1 and 15 complete resets. m_bHauptprogrammUebertragen tells the later states that
// the main program's transfer is still open and must be polled before the machine may rest.
// Simulation, Status, the error report and the transfer request are shared with the program run.
constexpr int kModusNormal = 0;
constexpr auto kAbbruchZeit = 4s; // a stopped clamp move counts as aborted after this

const char* const kProtokollDatei = "PROTO.TXT";

} // namespace

// Reads the flag through the reference on each call, so a switch of the mode takes effect at the
// next query.
bool CKoordination::Simulation() const { return m_umgebung.bSimulationsbetrieb != 0; }

void CKoordination::Status(int nText)
{
    m_umgebung.anzeige.StatusText(STATUS_FELD_MELDUNG, m_umgebung.anzeige.Text(nText));
}

// Packs place, number and text into one error record for the error sink. The number is narrowed to
// short, also when it is the result of a program generator.
void CKoordination::ZeigeKoordinationsFehler(int nOrt, int nNr, const std::string& strText)
{
    CFehlerDaten f;
    f.Setze(nOrt, static_cast<short>(nNr));
    f.m_strZeilentext = strText;
    m_umgebung.fehler.ZeigeFehler(f);
}

// Begins a reset during a set-up: release down, reset up, then state 15 waits for the answer. The
// transfer flag stays untouched, because state 15 uses it to choose where to go on.
void CKoordination::RuestResetStart()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    a.SetzeBit(plc::kAusNcStartFreigabe, false);
    a.SetzeBit(plc::kAusNcReset, true);
    m_nRuestZustand = 15;
}

// Starts the log afresh for each set-up. A log still open from an earlier one is closed first,
// since opening an already open file stream fails.
bool CKoordination::ProtokollAnlegen()
{
    ProtokollSchliessen();
    const std::filesystem::path datei =
        std::filesystem::path(m_umgebung.strInstallationsVerzeichnis) / kProtokollDatei;
    // Error flags left by an earlier failed open or write would otherwise block output to the new
    // file.
    m_protokoll.clear();
    // Binary mode keeps the CR LF written by ProtokollZeile exactly as it is; text mode on Windows
    // would turn it into CR CR LF.
    m_protokoll.open(datei, std::ios::out | std::ios::trunc | std::ios::binary);
    return m_protokoll.is_open();
}

void CKoordination::ProtokollSchliessen()
{
    if (m_protokoll.is_open())
        m_protokoll.close();
}

// Without an open log the line is dropped silently, so the states can write without checking
// first.
void CKoordination::ProtokollZeile(const char* pszZeile)
{
    if (!m_protokoll.is_open())
        return;
    // Text-mode lines of the machine PC: CR LF. Flushed at once, so that the file tells how far
    // a set-up came even when the program is ended in between.
    std::string_view zeile(pszZeile);
    // Removes one trailing newline, because the line end is added below: "abc\n" is written as
    // "abc" plus CR LF, and "abc" gives the same.
    if (!zeile.empty() && zeile.back() == '\n')
        zeile.remove_suffix(1);
    m_protokoll << zeile << "\r\n";
    m_protokoll.flush();
}

// The set-up thread is fetched anew for each call, and a missing function and a null result both
// count as a failed transfer.
int CKoordination::UebertragungAnfordern(int nProgramm, bool& bFortschritt)
{
    IProgrammUebertragung* p = m_umgebung.uebertragung ? m_umgebung.uebertragung() : nullptr;
    if (!p)
        return -1;
    int nLaeuft = 0;
    const int nErgebnis = p->UebertrageProgramm(nProgramm, &nLaeuft);
    // The flag is only ever raised here, never lowered, so callers must set it to false
    // beforehand.
    if (nLaeuft)
        bFortschritt = true;
    return nErgebnis;
}

// Executes one state per call. The references to the two main program words are bound before the
// switch, so they follow the choice made in an earlier call.
void CKoordination::Ruesten()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    const bool bSimulation = Simulation();
    // The chosen main program's word, selection output and answer input.
    std::uint16_t& nHaupt = m_nRuestHauptprogramm == 2 ? m_nZustandMpf0002 : m_nZustandMpf0001;
    // An unset choice of 0 is treated like MPF0001, here as in the lines around it.
    std::uint16_t& nAnderes = m_nRuestHauptprogramm == 2 ? m_nZustandMpf0001 : m_nZustandMpf0002;
    const int nHauptprogramm = m_nRuestHauptprogramm == 2 ? 2 : 1;

    switch (m_nRuestZustand) {
    case 0:
        m_bHauptprogrammUebertragen = false;
        m_bAbbruchUhr = false;
        // A reset takes precedence over a clamp move requested at the same time; state 1 then
        // clears both requests.
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            a.SetzeBit(plc::kAusNcReset, true);
            m_nRuestZustand = 1;
        } else if (m_nAnforderung & ANFORDERUNG_SPANNBOECKE_VERFAHREN) {
            // Prepares the program that is not running: with MPF0001 active the set-up works on
            // MPF0002, otherwise on MPF0001.
            m_nRuestHauptprogramm = (m_nZustandMpf0001 & PROGRAMM_AKTIV) ? 2 : 1;
            // Bound again because nHaupt still refers to the choice of the previous set-up.
            std::uint16_t& nGewaehlt = m_nRuestHauptprogramm == 2 ? m_nZustandMpf0002 : m_nZustandMpf0001;
            // The old program no longer fits the coming set-up. A word that says just "empty" has
            // nothing to withdraw and stays as it is.
            if (nGewaehlt != PROGRAMM_LEER)
                nGewaehlt |= PROGRAMM_UNGUELTIG;
            if (m_nZustandMpf0003 != PROGRAMM_LEER)
                m_nZustandMpf0003 |= PROGRAMM_UNGUELTIG;
            // A clamp move must not be mixed with a pending NC start or service request; all
            // requests are dropped and the operator gets a message.
            if (m_nAnforderung & (ANFORDERUNG_NC_START | ANFORDERUNG_SERVICE)) {
                m_nAnforderung = 0;
                ZeigeKoordinationsFehler(1002, 68, m_umgebung.anzeige.Text(IDS_NC_PROGRAMM_BEREITS_AKTIV));
            } else {
                m_nRuestZustand = 9;
            }
        } else {
            // Keeps the release down while no clamp move is wanted. Programmlauf steps later in
            // the same cycle and raises it again if its own state needs it.
            a.SetzeBit(plc::kAusNcStartFreigabe, false);
        }
        break;

    case 1:
        // Simulation supplies the PLC's answer itself, so that the normal path below is taken.
        if (bSimulation)
            a.SetzeEingangsBit(plc::kEinResetFertig, true);
        if (a.Bit(plc::kEinResetFertig)) {
            a.SetzeBit(plc::kAusNcReset, false);
            a.SetzeBit(plc::kAusNcStartFreigabe, false);
            a.SetzeBit(plc::kAusProgrammEndeGesehen, false);
            Status(IDS_RESET_DURCHGEFUEHRT);
            // Hands the rest of the reset to Programmlauf, which aborts the started main programs.
            // It steps later in this cycle and still finds the reset answer in the PLC image.
            m_nProgrammZustand = 23;
            m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
            m_nAnforderung = 0;
            m_nRuestZustand = 0;
        }
        break;

    case 9:
        Ruesten9();
        break;

    case 11:
        // State 15 does not touch the selection output, so it is taken back before the reset.
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            a.SetzeBit(plc::AusMpfAnwaehlen(3), false);
            RuestResetStart();
            break;
        }
        a.SetzeBit(plc::AusMpfAnwaehlen(3), true);
        ProtokollZeile("Wait for selecting Mpf0003\n");
        // The output stays up until the selection is confirmed and then falls. The "selected" mark
        // moves to MPF0003 and is removed from both main programs.
        if (a.Bit(plc::EinMpfAngewaehlt(3)) || bSimulation) {
            a.SetzeBit(plc::AusMpfAnwaehlen(3), false);
            m_nZustandMpf0003 |= PROGRAMM_ANGEWAEHLT | PROGRAMM_UEBERTRAGUNG;
            m_nZustandMpf0001 &= ~PROGRAMM_ANGEWAEHLT;
            m_nZustandMpf0002 &= ~PROGRAMM_ANGEWAEHLT;
            m_nRuestZustand = 10;
        }
        break;

    case 10: {
        // A reset request waits here until the transfer has ended: state 12 takes it up.
        if (bSimulation) {
            m_nZustandMpf0003 &= ~PROGRAMM_UEBERTRAGUNG;
            m_nZustandMpf0003 |= PROGRAMM_UEBERTRAGEN | PROGRAMM_AKTIV | PROGRAMM_GELAUFEN;
            a.SetzeBit(plc::kAusNcStartFreigabe, true);
            Status(IDS_POSITIONIEREN_NC_START);
            m_nRuestZustand = 12;
            break;
        }
        bool bFortschritt = false;
        const int nErgebnis = UebertragungAnfordern(3, bFortschritt);
        // Without MPF0003 no clamp can move, so the whole set-up ends here. A result of 0 matches
        // neither branch and is polled again at the next tick.
        if (nErgebnis == -1) {
            m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_UEBERTRAGEN);
            ProtokollZeile("Failure during Programm Mpf0003 transmission\n");
            ProtokollZeile("Goto State No Program active\n");
            ProtokollSchliessen();
            ZeigeKoordinationsFehler(1029, 64, "Failure during Programm Mpf0003 transmission");
            m_nAnforderung = 0;
            m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
            Status(IDS_POSITIONIEREN_FEHLER);
            m_nRuestZustand = 0;
        } else if (nErgebnis == 1) {
            // MPF0003 is released only when completely transferred; unlike for a main program, the
            // reported progress is ignored.
            m_nZustandMpf0003 &= ~PROGRAMM_UEBERTRAGUNG;
            m_nZustandMpf0003 |= PROGRAMM_UEBERTRAGEN | PROGRAMM_STARTBEREIT | PROGRAMM_AKTIV;
            a.SetzeBit(plc::kAusNcStartFreigabe, true);
            Status(IDS_POSITIONIEREN_NC_START);
            m_nRuestZustand = 12;
        }
        break;
    }

    case 12:
        Status(IDS_POSITIONIEREN_NC_START);
        a.SetzeBit(plc::kAusNcStartFreigabe, true);
        // Once the NC runs, the release is withdrawn and the "has run" mark is set. Later aborts
        // read that mark to report that the clamps may have been moved.
        if (a.Bit(plc::kEinNcProgrammLaeuft) || bSimulation) {
            ProtokollZeile("Detect  NC-Prog running\n");
            ProtokollZeile("Set FRGSTANC to 0\n");
            a.SetzeBit(plc::kAusNcStartFreigabe, false);
            m_nZustandMpf0003 |= PROGRAMM_GELAUFEN;
            Status(IDS_SPANNBOECKE_POSITIONIERT_WERDEN);
            m_nRuestZustand = 18;
        }
        // Tested last, so that state 15 overrides the step to 18 made in the same tick.
        if (m_nAnforderung & ANFORDERUNG_NC_RESET)
            RuestResetStart();
        break;

    case 18:
        if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
            a.SetzeBit(plc::AusMpfAnwaehlen(nHauptprogramm), false);
            RuestResetStart();
            break;
        }
        // The release follows the NC's request: it is up while the moving program waits for a
        // start and down otherwise.
        if ((m_nZustandMpf0003 & PROGRAMM_GELAUFEN) && !bSimulation)
            a.SetzeBit(plc::kAusNcStartFreigabe, a.Bit(plc::kEinNcWartetAufStart));
        a.SetzeBit(plc::AusMpfAnwaehlen(nHauptprogramm), true);
        if (a.Bit(plc::EinMpfAngewaehlt(nHauptprogramm)) || bSimulation) {
            a.SetzeBit(plc::AusMpfAnwaehlen(nHauptprogramm), false);
            nHaupt |= PROGRAMM_UEBERTRAGUNG | PROGRAMM_ANGEWAEHLT;
            nAnderes &= ~PROGRAMM_ANGEWAEHLT;
            m_nZustandMpf0003 &= ~PROGRAMM_ANGEWAEHLT;
            // Marks the transfer of the main program as open. State 13 then hands over to 19 in
            // turns, and states 14 and 15 go to 19 instead of idle.
            m_bHauptprogrammUebertragen = true;
            m_nRuestZustand = 19;
        }
        break;

    case 19:
        Ruesten19();
        break;

    case 13:
        Ruesten13();
        break;

    case 14:
        Ruesten14();
        break;

    case 15:
        if (a.Bit(plc::kEinResetFertig) || bSimulation) {
            // Must be read before the word is set to invalid below.
            if (m_nZustandMpf0003 & PROGRAMM_GELAUFEN)
                m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ABGEBROCHEN);
            a.SetzeBit(plc::kAusNcReset, false);
            a.SetzeBit(plc::kAusProgrammEndeGesehen, false);
            Status(IDS_POSITIONIEREN_ABGEBROCHEN);
            m_nAnforderung = 0;
            m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
            // A transfer already begun is followed to its end in state 19. MPF0003 is no longer
            // active by then, so that state leads back to idle.
            m_nRuestZustand = m_bHauptprogrammUebertragen ? 19 : 0;
        }
        break;
    }
}

// Writes the main program first and the clamp-move program second, and goes on only when both
// succeed, the log is open and the PLC answers. Each failure drops all requests and returns to
// idle, so the operator has to ask again.
void CKoordination::Ruesten9()
{
    if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
        RuestResetStart();
        return;
    }
    const std::string strHaupt = m_nRuestHauptprogramm == 2 ? "MPF0002" : "MPF0001";
    std::uint16_t& nHaupt = m_nRuestHauptprogramm == 2 ? m_nZustandMpf0002 : m_nZustandMpf0001;

    // Only the chosen program's word counts: MPF0002 is prepared while MPF0001 runs. It is
    // taken before the word is rewritten below, and an active program keeps its word.
    const bool bAktiv = (nHaupt & PROGRAMM_AKTIV) != 0;
    const int nHauptErgebnis =
        m_umgebung.produktion.ErzeugeHauptprogramm(m_nRuestHauptprogramm, kModusNormal);
    if (nHauptErgebnis != 0) {
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ERZEUGEN);
        ZeigeKoordinationsFehler(1021, nHauptErgebnis, "Failure on creating NC-Program " + strHaupt);
        m_nAnforderung = 0;
        m_nRuestZustand = 0;
        return;
    }
    // A fresh word replaces all old marks, including the "invalid" set in state 0. Without that
    // the finished transfer could not make the program ready.
    if (!bAktiv)
        nHaupt = PROGRAMM_ERZEUGT;
    m_nZustandMpf0003 &= ~PROGRAMM_ERZEUGT;
    const int nSpannErgebnis = m_umgebung.programmlauf.ErzeugeSpannbockVerfahrprogramm();
    if (nSpannErgebnis != 0) {
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ERZEUGEN);
        ZeigeKoordinationsFehler(1020, nSpannErgebnis, "Failure on creating NC-Program MPF0003");
        m_nAnforderung = 0;
        m_nRuestZustand = 0;
        return;
    }
    // State 0 avoids an active MPF0001, so this applies when MPF0002 is active as well or the
    // chosen program was started since. The set-up stops before anything is selected on the NC.
    if (bAktiv) {
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ERZEUGEN);
        ZeigeKoordinationsFehler(1020, 72, "Main Programm already aktiv");
        m_nAnforderung = 0;
        m_nRuestZustand = 0;
        return;
    }
    m_nZustandMpf0003 = PROGRAMM_ERZEUGT;
    if (!ProtokollAnlegen()) {
        ZeigeKoordinationsFehler(1022, FEHLERNR_DATEI, "Cant't open Proto-File");
        m_nAnforderung = 0;
        m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
        m_nRuestZustand = 0;
        return;
    }
    // Simulation needs no exchange with the PLC. Otherwise the states that follow would wait for
    // answers that do not come.
    if (!m_umgebung.plc.m_bPlcAustauschOk && !Simulation()) {
        ZeigeKoordinationsFehler(1024, FEHLERNR_KEINE_PLC, "No PLC");
        m_nAnforderung = 0;
        m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
        m_nRuestZustand = 0;
        return;
    }
    // Removes only its own request, so that a reset requested in the meantime is still seen by the
    // next state.
    m_nAnforderung &= ~ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    m_nRuestZustand = 11;
}

// Polls the transfer of the main program once per tick while the clamps may still be moving. As
// long as MPF0003 is active, each unfinished poll hands over to state 13, which watches the move
// and hands back.
void CKoordination::Ruesten19()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    std::uint16_t& nHaupt = m_nRuestHauptprogramm == 2 ? m_nZustandMpf0002 : m_nZustandMpf0001;
    const char* pszHaupt = m_nRuestHauptprogramm == 2 ? "Mpf0002" : "Mpf0001";
    // Leaves an active or invalid word alone: a running program must not be offered for a second
    // start, nor one that was withdrawn.
    auto bereit = [&nHaupt] {
        if (!(nHaupt & (PROGRAMM_AKTIV | PROGRAMM_UNGUELTIG)))
            nHaupt |= PROGRAMM_STARTBEREIT;
    };
    // Goes back to watching the clamp move if it is still active, otherwise the set-up is over.
    auto zurueck = [this] { m_nRuestZustand = (m_nZustandMpf0003 & PROGRAMM_AKTIV) ? 13 : 0; };

    if (Simulation()) {
        nHaupt &= ~PROGRAMM_UEBERTRAGUNG;
        nHaupt |= PROGRAMM_UEBERTRAGEN;
        bereit();
        zurueck();
        m_bHauptprogrammUebertragen = false;
        return;
    }
    // State 13 does not run in this tick, so a start wait of the moving program has to be answered
    // here too.
    if (m_nZustandMpf0003 & PROGRAMM_GELAUFEN)
        a.SetzeBit(plc::kAusNcStartFreigabe, a.Bit(plc::kEinNcWartetAufStart));
    bool bFortschritt = false;
    const int nErgebnis = UebertragungAnfordern(m_nRuestHauptprogramm, bFortschritt);
    if (nErgebnis == -1) {
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ABGEBROCHEN);
        zurueck();
        const std::string strText = std::string("Failure during Programm ") + pszHaupt + " transmission";
        ProtokollZeile((strText + "\n").c_str());
        ZeigeKoordinationsFehler(1029, 64, strText);
        m_nAnforderung = 0;
        nHaupt &= ~PROGRAMM_UEBERTRAGUNG;
        // A program already running keeps its word despite the failure. Otherwise it becomes
        // invalid, even if earlier progress had made it ready.
        if (!(nHaupt & PROGRAMM_AKTIV)) {
            nHaupt |= PROGRAMM_UNGUELTIG;
            nHaupt &= ~PROGRAMM_STARTBEREIT;
        }
        m_bHauptprogrammUebertragen = false;
    } else if (nErgebnis == 0) {
        if (m_nZustandMpf0003 & PROGRAMM_AKTIV)
            m_nRuestZustand = 13;
        // Progress is enough to make the program ready before it is complete. A start is still
        // refused in Programmlauf17 while MPF0003 is active.
        if (bFortschritt)
            bereit();
    } else {
        nHaupt &= ~PROGRAMM_UEBERTRAGUNG;
        nHaupt |= PROGRAMM_UEBERTRAGEN;
        bereit();
        zurueck();
        // Ends the turns with state 13 and lets state 14 finish in idle.
        m_bHauptprogrammUebertragen = false;
    }
}

// Watches the clamp move and tells its end from a mere stop. The end signal counts even while the
// NC still reports a running program.
void CKoordination::Ruesten13()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
        RuestResetStart();
        return;
    }
    if (!a.Bit(plc::kEinNcProgrammLaeuft) || a.Bit(plc::kEinProgrammEnde) || Simulation()) {
        a.SetzeBit(plc::kAusNcStartFreigabe, false);
        if (a.Bit(plc::kEinProgrammEnde) || Simulation()) {
            // Acknowledges the end to the PLC; state 14 withdraws this when the signals have
            // fallen.
            a.SetzeBit(plc::kAusProgrammEndeGesehen, true);
            m_bAbbruchUhr = false;
            m_nRuestZustand = 14;
            return;
        }
        // Stopped without its end: an abort only when it stays so for the whole limit.
        const auto jetzt = m_umgebung.uhr.Jetzt();
        // The first tick of a stop only notes the time. If the NC still stands 4 s later, the move
        // is given up; a stop of 3.9 s is still waited out.
        if (!m_bAbbruchUhr) {
            m_bAbbruchUhr = true;
            m_tAbbruchStart = jetzt;
        } else if (jetzt - m_tAbbruchStart >= kAbbruchZeit) {
            m_bAbbruchUhr = false;
            m_nRuestZustand = m_bHauptprogrammUebertragen ? 19 : 0;
            // Depends on the old word, which is set to invalid a few lines below.
            if (m_nZustandMpf0003 & PROGRAMM_GELAUFEN)
                m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ABGEBROCHEN);
            ProtokollZeile("Detect Program must be aborded\n");
            ProtokollSchliessen();
            ZeigeKoordinationsFehler(1030, FEHLERNR_PROGRAMM_ABGEBROCHEN, "Program MPF0003 aborded");
            m_nAnforderung = 0;
            m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
            Status(IDS_POSITIONIEREN_FEHLER);
        }
        return;
    }
    // Running again: a stop that came back is forgotten, the next one gets the full limit.
    m_bAbbruchUhr = false;
    if (m_nZustandMpf0003 & PROGRAMM_GELAUFEN)
        a.SetzeBit(plc::kAusNcStartFreigabe, a.Bit(plc::kEinNcWartetAufStart));
    // Gives the next tick to the open transfer; state 19 returns here as long as it is unfinished.
    if (m_bHauptprogrammUebertragen)
        m_nRuestZustand = 19;
}

// Finishes the clamp move: it waits for the NC to let go, takes over the reached positions and
// decides whether a main program is ready or still being transferred.
void CKoordination::Ruesten14()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    if (m_nAnforderung & ANFORDERUNG_NC_RESET) {
        RuestResetStart();
        return;
    }
    // The acknowledgement stays up until both signals have fallen, so that the same end cannot be
    // seen twice.
    if ((a.Bit(plc::kEinNcProgrammLaeuft) || a.Bit(plc::kEinProgrammEnde)) && !Simulation())
        return;
    a.SetzeBit(plc::kAusNcStartFreigabe, false);
    a.SetzeBit(plc::kAusProgrammEndeGesehen, false);
    ProtokollZeile("Detect Vice-Move-Program is finished\n");
    ProtokollZeile("Goto State No Program active\n");
    ProtokollSchliessen();
    m_nAnforderung = 0;

    CSpannbockVerwaltung* pVerwaltung = m_umgebung.konfiguration.pSpannbockVerwaltung;
    // The 3 stands for MPF0003. If the positions cannot be taken over, the records do not match
    // the clamps, and the set-up ends as failed.
    if (!pVerwaltung || m_umgebung.programmlauf.PositionenUebernehmen(*pVerwaltung, 3) != 0) {
        if (m_nZustandMpf0003 & PROGRAMM_GELAUFEN)
            m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ABGEBROCHEN);
        ZeigeKoordinationsFehler(1031, FEHLERNR_POSITIONEN_NICHT_UEBERNOMMEN, "No pointer 'pSpannbockVerwaltung'or Error on save Vice-Positions");
        m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
        Status(IDS_POSITIONIEREN_FEHLER);
        m_nRuestZustand = 0;
        return;
    }
    if (!m_bHauptprogrammUebertragen) {
        // A main program whose transfer failed is marked invalid and keeps its "generated"
        // mark: it must not pass for ready, or the NC would be started on a program it does
        // not hold. The next set-up writes and transfers it anew.
        auto bereit = [](std::uint16_t& nWort) {
            if ((nWort & PROGRAMM_ERZEUGT) && !(nWort & PROGRAMM_UNGUELTIG))
                nWort |= PROGRAMM_STARTBEREIT;
        };
        // Both words are treated alike: 0x010A (generated, transferred, selected) becomes the
        // ready 0x011A, while 0x0142 with its "invalid" mark stays as it is.
        bereit(m_nZustandMpf0001);
        bereit(m_nZustandMpf0002);
        m_nRuestZustand = 0;
    } else {
        // The transfer is still open, so state 19 makes the program ready once it reports progress
        // or the end.
        m_nRuestZustand = 19;
    }
    // The move is done and MPF0003 is used up. With its "active" mark gone, Programmlauf17 accepts
    // a start, and state 19 ends in idle.
    m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
    Status(IDS_SPANNBOECKE_IN_POSITION);
    m_umgebung.anzeige.BelegungNeuZeichnen();
}
