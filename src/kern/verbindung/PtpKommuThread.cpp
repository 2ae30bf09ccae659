/*
 * Carries program jobs from the request mailbox to the NC and keeps the cyclic PLC exchange going,
 * all in one loop. Run calls Durchlauf for each pass, waits in Warte when no step is ready, and
 * lets UeberwacheVerbindung look after the port. A job travels as channel state: Postfach stores
 * it as KANAL_AUFTRAG_LIEGT_VOR, WaehleAuftrag makes it active, and the return code of its step
 * decides whether it goes on, waits or ends. A finished NC result stays as KANAL_POLL_GESETZT
 * until it is collected or expires. The channels live in m_tel, whose receiving step wakes a
 * waiting job.
 */
#include "kern/verbindung/PtpKommuThread.h"

#include "kern/plc/MaschinenMeldungen.h"
#include "plattform/Format.h"

#include <chrono>
#include <cstring>

using namespace std::chrono_literals;

namespace {

constexpr auto POLL_GRENZE = 10s;
constexpr auto REAKTION_GRENZE = 15s;
constexpr auto PLC_SENDEN_GRENZE = 45s;
constexpr auto RUECKMELDUNG_GRENZE = 45s;
constexpr int TAKT_MS = 100;

} // namespace

// m_u copies the structure, but its reference members still point at the owner's objects, which
// must outlive this one. m_tel keeps a reference to m_prozedur, so m_prozedur has to stay declared
// before it.
CPtp_KommuThread::CPtp_KommuThread(const SPtpKommuUmgebung& u)
    : m_u(u),
      m_prozedur(u.leitung, u.ring, {}, &u.uhr),
      m_tel(m_prozedur, u.abbild, u.meldungen, u.spur, u.uhr),
      m_auftraege(u.postfaecher.g_aAuftragPostfach),
      m_antworten(u.postfaecher.g_aAntwortPostfach),
      m_empfang(u.ncPfad)
{
    m_tel.m_wartenBeginnt = u.wartenBeginnt;
    Initialisiere();
}

CPtp_KommuThread::~CPtp_KommuThread()
{
    SchliesseDateien();
}

// Runs in the constructor, at the start of Run and after a reconnect. m_tel.Initialisiere clears
// all channels, so a caller that wants to keep a job's result must save it first, as
// UeberwacheVerbindung does.
void CPtp_KommuThread::Initialisiere()
{
    g_nRundlauf = 1;
    m_nPositionSendenNc = 7;
    g_nAktivAuftragZustand = AKTIV_AUSWAEHLEN;
    m_tel.Initialisiere();
    m_bErsterPollDurchlauf = true;
}

void CPtp_KommuThread::Wecke()
{
    m_warten.Wecke();
}

void CPtp_KommuThread::Spur(const std::string& text)
{
    if (m_u.spur.Aktiv())
        m_u.spur.ptp_test(text);
}

void CPtp_KommuThread::SpurSatz(const char* titel, const CPostfachSatz& s)
{
    if (!m_u.spur.Aktiv())
        return;
    std::string z = titel;
    // Three places and a comma per byte: 0x1F becomes " 1F,".
    for (std::uint8_t b : PostfachBytes(s))
        z += plattform::Formatiere("%3X,", static_cast<unsigned>(b));
    m_u.spur.ptp_test(z);
}

long CPtp_KommuThread::Sekunden() const
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(m_u.uhr.Jetzt().time_since_epoch()).count());
}

void CPtp_KommuThread::Run()
{
    Initialisiere();
    // Dated back by one period, so that the first pass already counts as a beat.
    auto tTakt = m_u.uhr.Jetzt() - std::chrono::milliseconds(TAKT_MS);
    while (m_u.bLaeuft) {
        const auto jetzt = m_u.uhr.Jetzt();
        const bool bTakt = jetzt - tTakt >= std::chrono::milliseconds(TAKT_MS);
        // The next period counts from now, not from the missed due time: after a pass of 350 ms
        // there is one late beat, not three in a row.
        if (bTakt)
            tTakt = jetzt;
        // The run flag is read again because a stop may arrive during the pass; the loop then ends
        // without another wait.
        if (!Durchlauf(bTakt) && m_u.bLaeuft)
            Warte();
        UeberwacheVerbindung();
    }
    SchliesseDateien();
}

void CPtp_KommuThread::UeberwacheVerbindung()
{
    CSeriellNcDaten* port = m_u.pPort;
    // Without a port of its own, or with one not in use, the thread neither closes nor reopens
    // anything.
    if (!port || !port->Verwendet())
        return;
    const auto jetzt = m_u.uhr.Jetzt();
    if (port->VerbindungOffen()) {
        if (!m_bPortGestoert && !port->Gestoert())
            return;
        if (m_bPortGestoert)
            port->Aufgelegt();
        // The device went away (a hang-up, a failed write): close it, so that it can be opened
        // anew once it is back, and fail the NC job that was under way.
        port->Schliesse();
        // Cleared so that Warte watches the port's descriptor again after it has been reopened.
        m_bPortGestoert = false;
        auto& nc = Kanal(AUFTRAG_SENDEN_NC);
        // The mask leaves out KANAL_POLL_GESETZT: a job that had already finished keeps its true
        // result. One still under way becomes a refusal that is collected in the same way as any
        // other result.
        if (nc.m_nZustand & (KANAL_AUFTRAG_LIEGT_VOR | KANAL_AKTIV | KANAL_WARTE_REAKTION | KANAL_WARTE_RUECKMELDUNG)) {
            nc.m_Antwort.m_nAuftrag = ANTWORT_ABGELEHNT;
            nc.m_Antwort.m_cKennung = GrundAusDiagnose(DIAG_BEFEHL_SENDEN);
            nc.m_nZustand = KANAL_POLL_GESETZT;
        }
        SchliesseDateien();
        // The step that was active belongs to the closed link, so the next pass has to choose a
        // channel anew.
        g_nAktivAuftragZustand = AKTIV_AUSWAEHLEN;
        Spur("Verbindung unterbrochen");
        port->MeldeVerloren();
        m_u.meldungen.VerbindungMeldung(false);
        m_bAusgefallen = true;
        m_tNaechstesOeffnen = jetzt + WIEDER_OEFFNEN;
        return;
    }
    if (!m_bAusgefallen) {
        // Down since the start: the owner reported the failed opening already.
        m_bAusgefallen = true;
        m_u.meldungen.VerbindungMeldung(false);
        m_tNaechstesOeffnen = jetzt + WIEDER_OEFFNEN;
        return;
    }
    // Attempts are spaced by WIEDER_OEFFNEN; passes come at least every 100 ms and would otherwise
    // try to open the device each time.
    if (jetzt < m_tNaechstesOeffnen)
        return;
    m_tNaechstesOeffnen = jetzt + WIEDER_OEFFNEN;
    if (!port->Oeffne())
        return;
    // Back: the exchange starts afresh, as after the start, keeping a result not yet collected.
    auto& nc = Kanal(AUFTRAG_SENDEN_NC);
    // A copy, because Initialisiere empties the channel behind nc. Only a finished result is put
    // back, and as m_bErsterPollDurchlauf is true again, it gets a fresh 10 s for its collection.
    const AUFTRAGSKANAL ncVorher = nc;
    Initialisiere();
    if (ncVorher.m_nZustand & KANAL_POLL_GESETZT)
        nc = ncVorher;
    m_bAusgefallen = false;
    Spur("Verbindung wiederhergestellt");
    m_u.meldungen.VerbindungMeldung(true);
}

bool CPtp_KommuThread::Warte()
{
    // The port only while the link is open; a port in hang-up or error stays readable for
    // ever, so then only the wake-up descriptor ends the period.
    const int nFd = m_u.pPort ? m_u.pPort->Fd() : m_u.nPortFd;
    const bool bPort = nFd >= 0 && m_u.bVerbindungOffen && !m_bPortGestoert;
    const auto e = m_warten.Warte(bPort ? nFd : -1, TAKT_MS);
    if (e == plattform::CWeckbaresWarten::EErgebnis::PortGestoert)
        m_bPortGestoert = true;
    return e != plattform::CWeckbaresWarten::EErgebnis::Abgelaufen;
}

// nGrund counts only with ANTWORT_ABGELEHNT; with another code m_cKennung is left as it was.
void CPtp_KommuThread::Beantworte(std::int32_t nCode, std::uint8_t nGrund)
{
    m_Antwort.m_nAuftrag = nCode;
    if (nCode == ANTWORT_ABGELEHNT)
        m_Antwort.m_cKennung = nGrund;
}

// Empties the mailbox in one go and lays one reply for each record. Accepting a job only fills the
// NC channel and sets its start position; the line is used later, when WaehleAuftrag picks the
// channel.
void CPtp_KommuThread::Postfach()
{
    auto& nc = Kanal(AUFTRAG_SENDEN_NC);
    while (auto satz = m_auftraege.Nimm()) {
        m_Auftrag = *satz;
        Spur(plattform::Formatiere("Absender = %X ", static_cast<unsigned>(static_cast<std::uint8_t>(m_Auftrag.m_cAbsender))));
        SpurSatz("PTP-Kommunikation Empfang = ", m_Auftrag);
        if (m_Auftrag.m_cAbsender == ABSENDER_RUESTENTHREAD) {
            const std::int32_t nArt = m_Auftrag.m_nAuftrag;
            // The range test needs the program job types to be consecutive, with
            // AUFTRAGSART_POLL_RUECKSETZEN outside them, or that request would never reach its own
            // branch.
            if (nArt >= AUFTRAGSART_PROGRAMM_SENDEN && nArt <= AUFTRAGSART_PROGRAMM_HOLEN) {
                // A result collected earlier in this same pass leaves only the reset mark, which
                // the pass clears further on: the channel is free for the next job already.
                if (nc.m_nZustand == KANAL_RUECKSETZEN)
                    nc.m_nZustand = 0;
                // Without an open link a job would wait for ever: refused like a busy channel.
                if (nc.m_nZustand != 0 || !m_u.bVerbindungOffen) {
                    Beantworte(ANTWORT_ABGELEHNT, GRUND_ANDERER_AUFTRAG_AKTIV);
                } else {
                    Spur(plattform::Formatiere("Message-Auftrag = %X File-Kennung = %X ", static_cast<unsigned>(nArt),
                                               static_cast<unsigned>(m_Auftrag.m_cDateiKennung)));
                    // The channel needs its own copy, as the next record from the mailbox
                    // overwrites m_Auftrag.
                    nc.m_Auftrag = m_Auftrag;
                    // The result of an earlier job must not stand for this one.
                    nc.m_Antwort.m_cKennung = 0;
                    m_tel.m_bNcAusserTritt = false;
                    nc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
                    // The length is bounded by the field, because a number that fills it
                    // completely has no terminating zero.
                    const std::string nr(m_Auftrag.m_szProgrammNr,
                                         ::strnlen(m_Auftrag.m_szProgrammNr, sizeof m_Auftrag.m_szProgrammNr));
                    m_bHauptprogramm = m_Auftrag.m_cDateiKennung == 0 ? 1 : 0;
                    m_strProgrammNr = nr;
                    switch (nArt) {
                    case AUFTRAGSART_PROGRAMM_SENDEN:
                        // Identifier 0 with number 1234 gives MPF1234 in the NC path, another
                        // identifier SPF1234.
                        m_strDateiname = m_u.ncPfad / ((m_bHauptprogramm ? "MPF" : "SPF") + nr);
                        m_nPositionSendenNc = 0;
                        break;
                    case AUFTRAGSART_PROGRAMM_LOESCHEN:
                        m_nPositionSendenNc = 5;
                        break;
                    case AUFTRAGSART_PROGRAMM_ANWAEHLEN: {
                        const long n = std::strtol(nr.c_str(), nullptr, 10);
                        // High byte first: 1234 is 0x04D2 and gives 0x04, 0xD2. Bits above the
                        // lower 16 are lost, and text without leading digits gives 0.
                        m_nAnwahlNummer[0] = static_cast<std::uint8_t>(n >> 8);
                        m_nAnwahlNummer[1] = static_cast<std::uint8_t>(n);
                        m_nPositionSendenNc = 7;
                        break;
                    }
                    case AUFTRAGSART_INHALTSVERZEICHNIS:
                        m_nPositionSendenNc = 9;
                        break;
                    default:
                        m_strDateiname = m_u.ncPfad / ((m_bHauptprogramm ? "MPF" : "SPF") + nr);
                        m_nPositionSendenNc = 13;
                        break;
                    }
                    // This says only that the job was accepted. Its outcome is collected later
                    // from nc.m_Antwort with AUFTRAGSART_POLL_RUECKSETZEN.
                    Beantworte(ANTWORT_AUSGEFUEHRT);
                }
            } else if (nArt == AUFTRAGSART_POLL_RUECKSETZEN) {
                if (nc.m_nZustand & KANAL_POLL_GESETZT) {
                    m_Antwort = nc.m_Antwort;
                    // The mark, not 0, shows that the result was just collected; a job next in the
                    // mailbox may still take the channel in this pass.
                    nc.m_nZustand = (nc.m_nZustand & ~KANAL_POLL_GESETZT) | KANAL_RUECKSETZEN;
                    m_u.bPollGesetzt = false;
                    Spur(plattform::Formatiere("Pollbyte zuruekgesetzt Time %ld",
                                               static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                                     m_u.uhr.Jetzt() - m_tPollStart)
                                                                     .count())));
                } else {
                    Beantworte(ANTWORT_ABGELEHNT, GRUND_POLLBYTE_NICHT_GESETZT);
                }
            } else {
                Beantworte(ANTWORT_ABGELEHNT, GRUND_UNBEKANNTER_AUFTRAG);
            }
        } else {
            // Only the set-up thread writes requests; anything else is refused as unknown.
            Beantworte(ANTWORT_ABGELEHNT, GRUND_UNBEKANNTER_AUFTRAG);
        }
        SpurSatz("PTP-Kommunikation Reply   = ", m_Antwort);
        // Set after all branches, because a collected result has replaced the whole of m_Antwort,
        // sender included.
        m_Antwort.m_cAbsender = ABSENDER_PTP_KOMMUNIKATION;
        if (!m_antworten.Lege(m_Antwort, [this] { return m_u.bLaeuft.load(); }))
            return;
    }
}

// The order of the steps matters. The supervisions come before the choice, so a channel whose time
// ran out is ready again in the same pass, and the mailbox comes before the reset of the mark, so
// a result can be collected and its channel freed in one pass.
bool CPtp_KommuThread::Durchlauf(bool bTakt)
{
    auto& nc = Kanal(AUFTRAG_SENDEN_NC);
    auto& plc = Kanal(AUFTRAG_SENDEN_PLC);
    const auto jetzt = m_u.uhr.Jetzt();

    // 1. Poll supervision: an uncollected result is dropped after 10 s.
    if (nc.m_nZustand & KANAL_POLL_GESETZT) {
        m_u.bPollGesetzt = true;
        if (m_bErsterPollDurchlauf) {
            m_bErsterPollDurchlauf = false;
            // The 10 s count from the first pass that sees the result, not from the end of the
            // job.
            m_tPollStart = jetzt;
            Spur(plattform::Formatiere("Pollbyte gesetzt Time %ld", Sekunden()));
        }
    } else {
        m_u.bPollGesetzt = false;
        m_bErsterPollDurchlauf = true;
    }
    if (m_u.bPollGesetzt && jetzt - m_tPollStart > POLL_GRENZE) {
        nc.m_nZustand = (nc.m_nZustand & ~KANAL_POLL_GESETZT) | KANAL_RUECKSETZEN;
        m_u.bPollGesetzt = false;
        Spur(plattform::Formatiere(
            "Pollbyte Fehler nach 10sec Time %ld",
            static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(jetzt - m_tPollStart).count())));
    }

    // 2. Mailbox.
    Postfach();

    // 3. Channel trace, once per period.
    if (bTakt && m_u.spur.Aktiv()) {
        Spur(plattform::Formatiere("Aktiv-Auftrag = %d, Zustand des Auftrages = %4X", g_nAktivAuftrag,
                                   static_cast<unsigned>(g_nAktivAuftragZustand)));
        Spur(plattform::Formatiere("Zustand AUFTRAG_VON_PLC_NC = %4X, Position = %d",
                                   static_cast<unsigned>(Kanal(0).m_nZustand), m_tel.g_nPositionVonPlcNc));
        Spur(plattform::Formatiere("Zustand AUFTRAG_SENDEN_PLC = %4X, Position = %d",
                                   static_cast<unsigned>(plc.m_nZustand), m_tel.g_nPositionSendenPlc));
        Spur(plattform::Formatiere("Zustand AUFTRAG_SENDEN_NC = %4X, Position = %d",
                                   static_cast<unsigned>(nc.m_nZustand), m_nPositionSendenNc));
    }

    // 4. Without an open link the thread only answers the mailbox.
    if (!m_u.bVerbindungOffen)
        return false;

    // 5. Reaction supervision.
    if (((plc.m_nZustand | nc.m_nZustand) & KANAL_WARTE_REAKTION) && jetzt - m_tel.m_tReaktionStart > REAKTION_GRENZE) {
        if (plc.m_nZustand & KANAL_WARTE_REAKTION) {
            // The time-out is written as if the peer had sent it as a reaction, so the channel's
            // next step evaluates it on the usual path. One start time serves both channels, since
            // WaehleAuftrag does not let one send while the other waits for its reaction.
            m_tel.g_abPlcReaktion = {0, 0, 0, REAKTION_ZEITUEBERSCHREITUNG};
            plc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
        }
        if (nc.m_nZustand & KANAL_WARTE_REAKTION) {
            m_tel.g_abNcReaktion = {0, 0, 0, REAKTION_ZEITUEBERSCHREITUNG};
            nc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
        }
    }

    // 6. PLC send schedule: on the period, not on every pass, so the PLC exchange does not
    // take the line from a transfer.
    if (bTakt && plc.m_nZustand == 0 && !m_tel.g_bPlcSendenAusstehend) {
        plc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
        m_tel.g_bPlcSendenAusstehend = 1;
        m_tPlcSendenStart = jetzt;
    }
    if (m_tel.g_bPlcSendenAusstehend && jetzt - m_tPlcSendenStart > PLC_SENDEN_GRENZE)
        m_tel.g_bPlcSendenAusstehend = 0;

    // 7. NC answer supervision.
    if ((nc.m_nZustand & KANAL_WARTE_RUECKMELDUNG) && jetzt - m_tRueckmeldungStart > RUECKMELDUNG_GRENZE) {
        // The literals are split because the next letter is also a hexadecimal digit and would be
        // drawn into the escape.
        Spur("Die R\x81"
             "ckmeldung von der NC wurde nicht innerhalb der R\x81"
             "ckmelde-\x9A"
             "berwachungszeit empfangen");
        m_u.meldungen.DiagnoseMeldung(DIAG_ANTWORT_ZEITUEBERSCHREITUNG);
        // The time-out belongs to the NC job, whichever channel is active just now.
        nc.m_Antwort.m_cKennung = GrundAusDiagnose(DIAG_ANTWORT_ZEITUEBERSCHREITUNG);
        m_tel.g_abAs512Antwort[0] = 0;
        m_tel.g_abAs512Antwort[1] = 0;
        nc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
    }

    // 8.
    if (nc.m_nZustand & KANAL_RUECKSETZEN)
        nc.m_nZustand = 0;

    // 9.
    if ((g_nAktivAuftragZustand & AKTIV_AUSWAEHLEN) && WaehleAuftrag() == 1)
        g_nAktivAuftragZustand = AKTIV_BEARBEITEN;

    // 10.
    if (g_nAktivAuftragZustand & AKTIV_BEARBEITEN) {
        auto& kanal = Kanal(g_nAktivAuftrag);
        int r = -1;
        switch (g_nAktivAuftrag) {
        case AUFTRAG_VON_PLC_NC: r = m_tel.telegramm_auswertung_daten_von_plc_nc(); break;
        case AUFTRAG_SENDEN_PLC: r = m_tel.daten_senden_plc(); break;
        case AUFTRAG_SENDEN_NC: r = auftraege_senden_nc(); break;
        default: break;
        }
        // The step's code: -2 means it waits for the peer and gives up the line, its channel
        // keeping the waiting state; -1 failed; 1 done. With another value the job stays active
        // and its step runs again in the next pass.
        if (r == -2) {
            g_nAktivAuftragZustand = AKTIV_AUSWAEHLEN;
        } else if (r == -1) {
            Spur(plattform::Formatiere("Aktiv-Auftrag = %d Fehler bei der Bearbeitung", g_nAktivAuftrag));
            // m_cKennung is not touched, so a reason stored earlier, such as that of the answer
            // time-out, reaches the requester.
            kanal.m_Antwort.m_nAuftrag = ANTWORT_ABGELEHNT;
            g_nAktivAuftragZustand = AKTIV_FERTIG;
        } else if (r == 1) {
            Spur(plattform::Formatiere("Aktiv-Auftrag = %d fertig bearbeitet", g_nAktivAuftrag));
            kanal.m_Antwort.m_nAuftrag = ANTWORT_AUSGEFUEHRT;
            kanal.m_Antwort.m_cKennung = 0;
            g_nAktivAuftragZustand = AKTIV_FERTIG;
        }
        if (g_nAktivAuftragZustand == AKTIV_FERTIG) {
            // Only the channel whose job ended: resetting the others would turn an idle
            // receive into a finished NC job.
            if (g_nAktivAuftrag == AUFTRAG_VON_PLC_NC) {
                m_tel.g_nPositionVonPlcNc = 0;
                kanal.m_nZustand = 0;
            } else if (g_nAktivAuftrag == AUFTRAG_SENDEN_PLC) {
                m_tel.g_nPositionSendenPlc = 0;
                kanal.m_nZustand = 0;
            } else {
                // Only an NC result has somebody to collect it; the other two channels are free
                // again at once.
                kanal.m_nZustand = KANAL_POLL_GESETZT;
            }
            g_nAktivAuftragZustand = AKTIV_AUSWAEHLEN;
        }
    }

    // The next pass follows at once while a step goes on or a channel could be chosen.
    if (g_nAktivAuftragZustand & AKTIV_BEARBEITEN)
        return true;
    // These conditions must match those in WaehleAuftrag. If one held here but not there, the loop
    // would spin without waiting; the other way round, a ready job could sit through a wait.
    const bool bNcBereit = (nc.m_nZustand & KANAL_AUFTRAG_LIEGT_VOR) && !(plc.m_nZustand & KANAL_WARTE_REAKTION);
    const bool bPlcBereit = (plc.m_nZustand & KANAL_AUFTRAG_LIEGT_VOR) && !(nc.m_nZustand & KANAL_WARTE_REAKTION);
    return bNcBereit || bPlcBereit || (nc.m_nZustand & KANAL_RUECKSETZEN);
}

// A strict rotation of receive, NC and PLC. The turn moves on even when its channel has nothing to
// do, so the receive comes up on every third call and a long transfer cannot crowd it out. Returns
// 0 for an empty turn.
int CPtp_KommuThread::WaehleAuftrag()
{
    auto& nc = Kanal(AUFTRAG_SENDEN_NC);
    auto& plc = Kanal(AUFTRAG_SENDEN_PLC);
    int n = -1;
    switch (g_nRundlauf) {
    case 1:
        g_nRundlauf = 2;
        n = AUFTRAG_VON_PLC_NC;
        break;
    case 2:
        g_nRundlauf = 3;
        if ((nc.m_nZustand & KANAL_AUFTRAG_LIEGT_VOR) && !(plc.m_nZustand & KANAL_WARTE_REAKTION))
            n = AUFTRAG_SENDEN_NC;
        break;
    default:
        g_nRundlauf = 1;
        if ((plc.m_nZustand & KANAL_AUFTRAG_LIEGT_VOR) && !(nc.m_nZustand & KANAL_WARTE_REAKTION))
            n = AUFTRAG_SENDEN_PLC;
        break;
    }
    if (n < 0)
        return 0;
    g_nAktivAuftrag = static_cast<std::int8_t>(n);
    auto& k = Kanal(n);
    // Taking the job clears its ready bit, so it is not chosen a second time until something sets
    // the bit again.
    k.m_nZustand = (k.m_nZustand & ~KANAL_AUFTRAG_LIEGT_VOR) | KANAL_AKTIV;
    return 1;
}
