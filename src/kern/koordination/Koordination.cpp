/*
 * Coordinates the machine in repeated cycles over the PLC data, the configuration and the clamping
 * places. Zyklus runs its steps in a fixed order, and they hand results on through member flags,
 * the program state words and the PLC image rather than through return values.
 * FertigePlaetzeAbruesten marks the program of a finished place invalid; ProgrammeZuruecknehmen,
 * called after it, finds that mark and takes the program off the NC by a handshake that spans
 * several cycles. Betriebsart, Schmierung and FertigePlaetzeAbruesten do nothing while the
 * configuration pointer they need is null.
 */
#include "kern/koordination/Koordination.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "plattform/TextNummern.h"

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

// Lies outside the modes 1 to 5, so losing or regaining the link counts as a change of the
// displayed mode.
constexpr short kAnzeigeOhneVerbindung = -1;
// Location and number under which FertigePlaetzeAbruesten reports a clamp group outside 1 to 4.
constexpr int FEHLERORT_SPANNBOCKGRUPPE = 1006;
constexpr short FEHLERNR_SPANNBOCKGRUPPE = 81;

constexpr int kModusSerie = 1; // main program written again for series repetition

constexpr auto kSchmierSicherung = 1200s; // counter brought up to date every 20 minutes

// Text of each machine mode 1-5 in the mode pane.
int BetriebsartText(int nBetriebsart)
{
    switch (nBetriebsart) {
    case 1: return IDS_MASCHINE_AUSGESCHALTET;
    case 2: return IDS_MASCHINE_EINGESCHALTET;
    case 3: return IDS_REFERENZPUNKTFAHRT;
    case 4: return IDS_AUTOMATIKBETRIEB;
    case 5: return IDS_MANUELL;
    }
    // For a mode outside 1 to 5 the caller gets 0 and leaves the pane's text as it is.
    return 0;
}

} // namespace

CKoordination::CKoordination(CKoordinationsUmgebung umgebung) : m_umgebung(std::move(umgebung))
{
    // Schmierung measures elapsed time from here; minutes from earlier runs are already in the
    // stored counter, so time before this start is not added.
    g_tSchmierStart = m_umgebung.uhr.Jetzt();
}

void CKoordination::Zyklus()
{
    // A call that arrives while a cycle is still running returns at once, so no step sees a
    // half-finished state of another.
    if (m_bZyklusLaeuft)
        return;
    m_bZyklusLaeuft = true;
    // The flag must fall even when a step throws, or no cycle would ever run again.
    struct SFreigabe {
        bool& b;
        ~SFreigabe() { b = false; }
    } freigabe{m_bZyklusLaeuft};

    // The order matters: a place taken off in this cycle marks its program invalid before the
    // withdrawal step looks at the state words, so the request can go out in the same cycle.
    Bedieneraufforderungen();
    Betriebsart();
    Schmierung();
    FertigePlaetzeAbruesten();
    ProgrammeZuruecknehmen();
    Ruesten();
    Programmlauf();
}

void CKoordination::Bedieneraufforderungen()
{
    const CPlcDaten& plc = m_umgebung.plc;
    const CPlcAbbild& a = plc.Abbild();
    // Without a good exchange the image may be out of date, so all three prompts are withdrawn.
    // During a manual tool change the spindle word picks the prompt: 0 asks for a tool to be
    // inserted, any other value for the tool to be removed.
    const bool bOk = plc.m_bPlcAustauschOk;
    m_bWerkzeugEntnehmen = bOk && a.Bit(plc::kEinWerkzeugwechselHand) && a[plc::kEinWerkzeugInSpindel] != 0;
    m_bWerkzeugEinwechseln = bOk && a.Bit(plc::kEinWerkzeugwechselHand) && a[plc::kEinWerkzeugInSpindel] == 0;
    m_bAbfallPruefen = bOk && a.Bit(plc::kEinAbfallPruefen);
}

void CKoordination::Betriebsart()
{
    // Nothing to decide before the configuration is loaded.
    if (!m_umgebung.konfiguration.g_pZedivorevDatenTyp)
        return;
    CPlcDaten& plc = m_umgebung.plc;
    IMaschinenBildschirme& bildschirme = m_umgebung.bildschirme;

    // A PLC that is not ready loses every mode request, so none is left standing from before when
    // it becomes ready again.
    if (!plc.m_bPlcBereit) {
        plc.m_bAnfReferenzbetrieb = 0;
        plc.m_bAnfHandbetrieb = 0;
        plc.m_bAnfAutomatik = 0;
        plc.m_bNcBedienfeldFrei = 0;
        bildschirme.SetzeMaschineEingeschaltet(false);
    } else {
        bildschirme.SetzeMaschineEingeschaltet(true);
        bool bAlleReferenziert = true;
        for (std::uint8_t b : plc.m_abReferenzErreicht)
            bAlleReferenziert = bAlleReferenziert && b;
        const bool bBildschirmOffen = plc.m_bManuellViewOffen || plc.m_bIbViewOffen;
        // Needs the automatic reference run as well as every axis flag; a single axis without its
        // reference sends the machine back to reference mode.
        const bool bReferenziert = plc.m_bReferenzfahrtAuto && bAlleReferenziert;
        // An open manual or IB view comes first, then missing references, and only then automatic.
        // A request is raised only while the PLC does not yet report that mode, and the competing
        // requests are cleared with it.
        if (bBildschirmOffen) {
            if (!plc.m_bHandbetrieb)
                plc.m_bAnfHandbetrieb = 1;
            plc.m_bAnfReferenzbetrieb = 0;
            plc.m_bAnfAutomatik = 0;
        } else if (!bReferenziert) {
            if (!plc.m_bReferenzbetrieb)
                plc.m_bAnfReferenzbetrieb = 1;
            plc.m_bAnfHandbetrieb = 0;
            plc.m_bAnfAutomatik = 0;
        } else {
            // A reference request pending for one of the entries 1 to 5 holds back the change to
            // automatic; entry 0 is not looked at.
            bool bAchseAngefordert = false;
            for (std::size_t n = 1; n <= 5; ++n)
                bAchseAngefordert = bAchseAngefordert || plc.m_abReferenzAnforderung[n];
            if (!plc.m_bAutomatik && !bAchseAngefordert) {
                plc.m_bAnfAutomatik = 1;
                plc.m_bAnfReferenzbetrieb = 0;
                plc.m_bAnfHandbetrieb = 0;
            }
        }
    }
    bildschirme.SetzeMaschineInBetrieb(plc.m_bNcProgrammLaeuft);

    // On a machine PC whose link is down the PLC's last mode is stale: the pane says so.
    const bool bOhneVerbindung = m_umgebung.istMaschinenPc && m_umgebung.istMaschinenPc() &&
                                 m_umgebung.konfiguration.g_pZedivorevDatenTyp->m_bNcSchnittstelleAktiv != 0 &&
                                 plc.OhneNcVerbindung();
    const short nAnzeige = bOhneVerbindung ? kAnzeigeOhneVerbindung : short{plc.m_nBetriebsart};
    // Everything below runs only when the displayed mode changes, which keeps the message at the
    // end from appearing in every cycle.
    if (nAnzeige == m_nAnzeigeBetriebsart)
        return;
    m_nAnzeigeBetriebsart = nAnzeige;
    IKoordinationsAnzeige& anzeige = m_umgebung.anzeige;
    if (bOhneVerbindung) {
        anzeige.StatusText(STATUS_FELD_BETRIEBSART, anzeige.Text(IDS_KEINE_VERBINDUNG));
        return;
    }
    if (const int nText = BetriebsartText(plc.m_nBetriebsart))
        anzeige.StatusText(STATUS_FELD_BETRIEBSART, anzeige.Text(nText));
    if (plc.m_nBetriebsart == 2 && m_umgebung.istMaschinenPc && m_umgebung.istMaschinenPc() &&
        !plc.m_bReferenzfahrtAuto)
        anzeige.Meldung(anzeige.Text(IDS_REFERENZPUNKTE_ANFAHREN));
}

void CKoordination::Schmierung()
{
    CZedivorevDatenTyp* pTyp = m_umgebung.konfiguration.g_pZedivorevDatenTyp;
    if (!pTyp)
        return;
    CPlcDaten& plc = m_umgebung.plc;
    IMaschinenBildschirme& bildschirme = m_umgebung.bildschirme;
    auto speichere = [this, &bildschirme] {
        // With the screen closed the counter stays in memory until the next save; a failed
        // save has been reported by the configuration and leaves it there as well.
        if (bildschirme.KonfigurationOffen())
            m_umgebung.konfigurationSpeicher.SpeichereKonfiguration();
    };

    g_tSchmierJetzt = m_umgebung.uhr.Jetzt();
    const auto nSekunden =
        std::chrono::duration_cast<std::chrono::seconds>(g_tSchmierJetzt - g_tSchmierStart).count();
    // The stored counter plus the whole minutes since the start mark: with a counter of 30 and 150
    // seconds elapsed this gives 32. The counter itself changes only at a reset or a backup.
    const auto nMinuten = static_cast<std::int32_t>(pTyp->m_lSchmierimpulsZaehler + nSekunden / 60);

    // The interval must be exceeded, so with 60 minutes the impulse falls due at 61. State 1
    // requests it; state 2 waits until the acknowledgement reaches 3, and only then do both fall
    // back to 0 and the count starts afresh.
    if (nMinuten > pTyp->m_lSchmierimpulsAbstand) {
        if (plc.g_nSchmierZustand == 2 && plc.g_nSchmierQuittung == 3) {
            plc.g_nSchmierZustand = 0;
            plc.g_nSchmierQuittung = 0;
            g_tSchmierStart = g_tSchmierJetzt;
            pTyp->m_lSchmierimpulsZaehler = 0;
            speichere();
        } else if (plc.g_nSchmierZustand != 2) {
            plc.g_nSchmierZustand = 1;
        }
    }
    // Counter and start mark move together, or the same minutes would be counted twice: after 1201
    // seconds a counter of 30 becomes 50 and measuring starts again at zero. A reset just above
    // has already moved the mark, so it does not cause a second save here.
    if (g_tSchmierJetzt - g_tSchmierStart > kSchmierSicherung) {
        pTyp->m_lSchmierimpulsZaehler = nMinuten;
        speichere();
        g_tSchmierStart = g_tSchmierJetzt;
    }
    if (bildschirme.HoleSchmierimpuls())
        plc.m_bSchmierimpuls = 1;
    // Copied every cycle, so a changed setting reaches the PLC data without a restart.
    plc.m_nSpruehIntervall = pTyp->m_lSpruehimpulsAbstand;
}

void CKoordination::FertigePlaetzeAbruesten()
{
    CAufspannplatzVerwaltung* pVerwaltung = m_umgebung.konfiguration.g_pAufspannplatzVerwaltung;
    if (!pVerwaltung)
        return;
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    IProduktionsDienste& produktion = m_umgebung.produktion;
    IKoordinationsAnzeige& anzeige = m_umgebung.anzeige;
    auto& plaetze = pVerwaltung->m_aAufspannplaetze;
    bool bGeaendert = false;

    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        const CAufspannplatz& platz = plaetze[i];
        // A place whose clamps are still closed waits until the machine has opened them all.
        if (platz.m_nStatus == 0 || platz.m_nSpannbockgruppe == 0 ||
            (platz.m_nSpannbockMaske & a[plc::kEinSpannboeckeGeschlossen]) != 0)
            continue;
        // A copy, because platz refers to the live entry and the take-off may clear its status,
        // while the program marks at the end of the loop still need the old bits.
        const std::uint16_t nStatus = platz.m_nStatus;
        // Clamps open but no program finished: the place counts as set up and stays occupied.
        if (!(nStatus & (PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002))) {
            plaetze[i].m_nStatus |= PLATZ_GERUESTET;
            continue;
        }
        // In a series the place is loaded again only if none of its BG names is barred from
        // set-up; one barred name sends it to the normal take-off. A place without names is
        // repeated.
        if (m_bSerienbearbeitung) {
            bool bWiederholen = true;
            for (const std::string& strName : produktion.BgNamen(i))
                bWiederholen = bWiederholen && produktion.IstBgRuestenUnzulaessig(strName) == 0;
            if (bWiederholen) {
                // Each finished bit is exchanged for the matching bit that assigns the place to
                // that program, and the other bits stay. A place finished by MPF0001 is thus due
                // for MPF0001 again without being taken off.
                std::uint16_t n = nStatus & ~(PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002);
                if (nStatus & PLATZ_FERTIG_MPF0001)
                    n |= PLATZ_FUER_MPF0001;
                if (nStatus & PLATZ_FERTIG_MPF0002)
                    n |= PLATZ_FUER_MPF0002;
                plaetze[i].m_nStatus = n | PLATZ_GERUESTET;
                bGeaendert = true;
                continue;
            }
        }

        // One take-off frees the place whichever programs finished it; a second call would
        // find no pass left and report one. The group is read before the call clears it.
        const int nGruppe = platz.m_nSpannbockgruppe;
        if (produktion.Abruesten(i) == 0)
            anzeige.StatusText(STATUS_FELD_MELDUNG, anzeige.Text(IDS_PROFIL_ABGERUESTET));
        // Only a freed place gives up its clamp group's mask; a refused take-off keeps place,
        // byte and group and is tried again next cycle.
        if (plaetze[i].m_nStatus == 0) {
            // Groups 1 to 4 map to consecutive mask bytes, so group 3 clears the byte at offset 2.
            // Any other group would write outside these four and is reported instead.
            if (nGruppe >= 1 && nGruppe <= 4) {
                a[plc::kAusSpannbockMasken + static_cast<std::size_t>(nGruppe - 1)] = 0;
            } else {
                CFehlerDaten f;
                f.Setze(FEHLERORT_SPANNBOCKGRUPPE, FEHLERNR_SPANNBOCKGRUPPE);
                f.m_strZeilentext = anzeige.Text(IDS_SPANNBOCKGRUPPE_UNGUELTIG);
                m_umgebung.fehler.ZeigeFehler(f);
            }
        }
        struct SProgramm {
            std::uint16_t nFertig;
            std::uint16_t& nZustand;
        };
        const SProgramm programme[] = {{PLATZ_FERTIG_MPF0001, m_nZustandMpf0001},
                                       {PLATZ_FERTIG_MPF0002, m_nZustandMpf0002}};
        // nZustand is a reference, so the mark lands in the member that ProgrammeZuruecknehmen
        // reads. An active or already empty program is left alone.
        for (const SProgramm& p : programme) {
            // The program held this place: it must come off the NC before it is used again,
            // whether or not the take-off succeeded.
            if ((nStatus & p.nFertig) && !(p.nZustand & PROGRAMM_AKTIV) && p.nZustand != PROGRAMM_LEER)
                p.nZustand |= PROGRAMM_UNGUELTIG;
        }
        bGeaendert = true;
    }
    if (!bGeaendert)
        return;

    // The series ends once every place is free; a place that was repeated or whose take-off was
    // refused keeps it going.
    if (m_bSerienbearbeitung) {
        bool bLeer = true;
        for (const CAufspannplatz& p : plaetze)
            bLeer = bLeer && p.m_nStatus == 0;
        if (bLeer) {
            m_bSerienbearbeitung = false;
            anzeige.SerienRuestenAktivieren();
            anzeige.StatusText(STATUS_FELD_MELDUNG, anzeige.Text(IDS_SERIENBEARBEITUNG_BEENDET));
        }
    }
    anzeige.BelegungNeuZeichnen();
}

void CKoordination::Regeneriere(std::uint16_t& nZustand, int nProgramm)
{
    // Overwriting the whole word also removes the invalid mark, which would otherwise start
    // another withdrawal. Outside a series, or when generation fails, the program stays empty.
    nZustand = PROGRAMM_LEER;
    if (!m_bSerienbearbeitung)
        return;
    if (m_umgebung.produktion.ErzeugeHauptprogramm(nProgramm, kModusSerie) == 0)
        nZustand = PROGRAMM_ERZEUGT;
    else
        m_umgebung.meldungen.DiagnoseMeldung(DIAG_NC_PROGRAMM_ERZEUGEN);
}

void CKoordination::ProgrammeZuruecknehmen()
{
    CPlcAbbild& a = m_umgebung.plc.Abbild();
    const bool bSimulation = m_umgebung.bSimulationsbetrieb != 0;
    // One program at a time, MPF0001 first; a word whose transfer is still running waits and
    // holds those behind it.
    auto ungueltig = [](std::uint16_t n) { return (n & PROGRAMM_UNGUELTIG) != 0; };
    auto uebertraegt = [](std::uint16_t n) { return (n & PROGRAMM_UEBERTRAGUNG) != 0; };

    // State 0 looks for work. States 1, 3 and 5 wait for the PLC to confirm the withdrawal of
    // MPF0001, MPF0002 and MPF0003; states 2, 4 and 6 wait for that confirmation to fall again.
    switch (m_nRuecknahmeZustand) {
    case 0:
        if (ungueltig(m_nZustandMpf0001)) {
            if (!uebertraegt(m_nZustandMpf0001)) {
                a.SetzeBit(plc::AusMpfZuruecknehmen(1), true);
                m_nRuecknahmeZustand = 1;
            }
        } else if (ungueltig(m_nZustandMpf0002)) {
            if (uebertraegt(m_nZustandMpf0002))
                break;
            // In simulation MPF0002 and MPF0003 are settled at once without a request, whereas
            // MPF0001 still passes through states 1 and 2, which then do not wait for the PLC.
            if (bSimulation) {
                Regeneriere(m_nZustandMpf0002, 2);
            } else {
                a.SetzeBit(plc::AusMpfZuruecknehmen(2), true);
                m_nRuecknahmeZustand = 3;
            }
        } else if (ungueltig(m_nZustandMpf0003)) {
            if (uebertraegt(m_nZustandMpf0003))
                break;
            if (bSimulation) {
                m_nZustandMpf0003 = PROGRAMM_LEER;
            } else {
                a.SetzeBit(plc::AusMpfZuruecknehmen(3), true);
                m_nRuecknahmeZustand = 5;
            }
        }
        break;
    case 1:
        if (a.Bit(plc::EinMpfZurueckgenommen(1)) || bSimulation) {
            a.SetzeBit(plc::AusMpfZuruecknehmen(1), false);
            m_nRuecknahmeZustand = 2;
        }
        break;
    case 2:
        // The confirmation must have dropped before state 0 is reached again, or the next
        // withdrawal would take the old signal for its own.
        if (!a.Bit(plc::EinMpfZurueckgenommen(1)) || bSimulation) {
            Regeneriere(m_nZustandMpf0001, 1);
            m_nRuecknahmeZustand = 0;
        }
        break;
    case 3:
        // No simulation test is needed here, since state 0 enters states 3 and 5 only outside
        // simulation.
        if (a.Bit(plc::EinMpfZurueckgenommen(2))) {
            a.SetzeBit(plc::AusMpfZuruecknehmen(2), false);
            m_nRuecknahmeZustand = 4;
        }
        break;
    case 4:
        if (!a.Bit(plc::EinMpfZurueckgenommen(2))) {
            Regeneriere(m_nZustandMpf0002, 2);
            m_nRuecknahmeZustand = 0;
        }
        break;
    case 5:
        if (a.Bit(plc::EinMpfZurueckgenommen(3))) {
            a.SetzeBit(plc::AusMpfZuruecknehmen(3), false);
            m_nRuecknahmeZustand = 6;
        }
        break;
    case 6:
        if (!a.Bit(plc::EinMpfZurueckgenommen(3))) {
            // Unlike the other two, MPF0003 is not generated again, even in a series.
            m_nZustandMpf0003 = PROGRAMM_LEER;
            m_nRuecknahmeZustand = 0;
        }
        break;
    }
}
