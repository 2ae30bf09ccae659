/*
 * Carries one job at a time from RUESTEN_FREI through request, waiting and finished states and
 * back. The user-interface side writes the request under m_mutex and wakes the loop; Durchlauf
 * places it in the request mailbox, waits for the reply and moves the state on. Once the poll flag
 * is set, a second request fetches the result, which UebertrageProgramm hands out and so frees the
 * thread. Mailbox calls and waits run without m_mutex, so they do not hold up the user-interface
 * thread.
 */
#include "kern/verbindung/RuestenThread.h"

#include "kern/plc/MaschinenMeldungen.h"
#include "plattform/Format.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

constexpr auto ANTWORT_SPAETESTENS = 8s;   // a later reply counts as not sent
constexpr auto POLL_FRUEHESTENS = 1s;      // the NC job's end is collected no sooner
// Longest sleep between two passes: Run sees a poll flag that was set without a Wecke after this
// time at the latest.
constexpr auto TAKT = 100ms;
constexpr auto PROBE = 50ms;

// The program number as the communication thread expects it: n digits, blanks as '0'.
void Nummer(CPostfachSatz& s, int nZiffern, int nNr)
{
    // Right-aligned to the width, then filled: 4 with four digits gives "   4" and becomes "0004".
    // A number longer than the width is not shortened here.
    std::string t = plattform::Formatiere("%*d", nZiffern, nNr);
    std::replace(t.begin(), t.end(), ' ', '0');
    std::snprintf(s.m_szProgrammNr, sizeof s.m_szProgrammNr, "%s", t.c_str());
}

} // namespace

CRuestenThread::CRuestenThread(const SRuestenUmgebung& u)
    : m_u(u), m_auftraege(u.postfaecher.g_aAuftragPostfach), m_antworten(u.postfaecher.g_aAntwortPostfach)
{
    // A reply ends the wait at once; set before any thread runs.
    m_antworten.m_beiEinlage = [this] { Wecke(); };
}

void CRuestenThread::Spur(const std::string& text)
{
    if (m_u.spur.Aktiv())
        m_u.spur.ptp_test(text);
}

void CRuestenThread::TestAusgabe(const std::string& text)
{
    m_u.spur.ptp_test(text);
}

void CRuestenThread::Melde(int nStatus)
{
    m_u.meldungen.AuftragMeldung(nStatus, EZielFenster::MaschComTest);
}

bool CRuestenThread::Weiter() const
{
    return m_u.bRuestenLaeuft && m_u.bPtpLaeuft;
}

void CRuestenThread::Wecke()
{
    {
        // Setting the flag under the lock keeps a wake that falls between a waiter's check and its
        // sleep from being lost; one that comes before the wait ends that wait at once.
        std::lock_guard l(m_weckMutex);
        m_bGeweckt = true;
    }
    m_weck.notify_all();
}

int CRuestenThread::Zustand() const
{
    std::lock_guard l(m_mutex);
    return m_nZustand;
}

int CRuestenThread::Ergebnis() const
{
    std::lock_guard l(m_mutex);
    return m_nErgebnis;
}

CPostfachSatz CRuestenThread::Auftrag() const
{
    std::lock_guard l(m_mutex);
    return g_RuestenAuftrag;
}

CPostfachSatz CRuestenThread::LetzteAntwort() const
{
    std::lock_guard l(m_mutex);
    return g_LetzteAntwort;
}

// Meant to be called repeatedly: 0 while the job is under way, then its result once, which also
// frees the thread. A further call with the same number therefore starts a new transfer.
int CRuestenThread::UebertrageProgramm(int nProgrammNr, int* pLaeuft)
{
    // Nobody would carry the job out: fail at once instead of waiting for ever.
    if (!Weiter() || !m_u.bVerbindungOffen)
        return -1;
    Spur(plattform::Formatiere("NC-NR = %d", nProgrammNr));
    bool bNeu = false;
    int nErgebnis = 0;
    {
        std::lock_guard l(m_mutex);
        // The number alone would not do: a test job for program 4 must not pass for the
        // coordination's transfer of program 4.
        const bool bEigener = m_auftraggeber == EAuftraggeber::Koordination && m_nAuftragNr == nProgrammNr;
        switch (m_nZustand) {
        case RUESTEN_FREI:
            m_nZustand = RUESTEN_ANFORDERUNG;
            LoescheSatz(g_RuestenAuftrag);
            g_RuestenAuftrag.m_nAuftrag = AUFTRAGSART_PROGRAMM_SENDEN;
            Nummer(g_RuestenAuftrag, 4, nProgrammNr);
            g_LetzteAntwort.m_nAuswertung = 0;
            m_nErgebnis = 0;
            m_auftraggeber = EAuftraggeber::Koordination;
            m_nAuftragNr = nProgrammNr;
            bNeu = true;
            break;
        case RUESTEN_WARTEN:
            // *pLaeuft is only ever set here, never cleared, so the caller has to preset it.
            if (bEigener && pLaeuft && m_u.nNcSendeFortschritt >= 2)
                *pLaeuft = 1;
            break;
        case RUESTEN_FERTIG:
            m_nZustand = RUESTEN_FREI;
            // Only this transfer's own result; another job's result ends here unseen.
            if (bEigener)
                nErgebnis = m_nErgebnis;
            m_auftraggeber = EAuftraggeber::Keiner;
            break;
        default:
            break;
        }
    }
    if (bNeu) {
        Spur("Auftrag NC-Programm\x81"
             "bertragung zur NC senden");
        Wecke();
    }
    return nErgebnis;
}

void CRuestenThread::StarteTestauftrag(int nTest)
{
    struct STest {
        std::int32_t nArt;
        int nZiffern;
        int nNr;
    };
    // Kind, digits and number of each test job: the first sends "004", the second "0004".
    static constexpr STest TESTS[] = {
        {AUFTRAGSART_PROGRAMM_ANWAEHLEN, 3, 4}, {AUFTRAGSART_PROGRAMM_SENDEN, 4, 4},
        {AUFTRAGSART_PROGRAMM_LOESCHEN, 4, 4},  {AUFTRAGSART_INHALTSVERZEICHNIS, 4, 0},
        {AUFTRAGSART_PROGRAMM_HOLEN, 4, 2},
    };
    if (nTest < 1 || nTest > 5)
        return;
    {
        std::lock_guard l(m_mutex);
        if (m_nZustand != RUESTEN_FREI)
            return;
        const STest& t = TESTS[nTest - 1];
        m_nZustand = RUESTEN_ANFORDERUNG;
        LoescheSatz(g_RuestenAuftrag);
        g_RuestenAuftrag.m_nAuftrag = t.nArt;
        Nummer(g_RuestenAuftrag, t.nZiffern, t.nNr);
        g_LetzteAntwort.m_nAuswertung = 0;
        m_nErgebnis = 0;
        m_auftraggeber = EAuftraggeber::Test;
        m_nAuftragNr = t.nNr;
    }
    Wecke();
}

bool CRuestenThread::Lege(const CPostfachSatz& satz)
{
    return m_auftraege.Lege(satz, [this] { return Weiter(); });
}

// Has no time limit of its own; the caller judges lateness afterwards. Empty only when a run flag
// has dropped, and then the caller leaves the state as it is.
std::optional<CPostfachSatz> CRuestenThread::WarteAufAntwort()
{
    while (Weiter()) {
        if (auto a = m_antworten.Nimm())
            return a;
        std::unique_lock l(m_weckMutex);
        m_weck.wait_for(l, PROBE, [this] { return m_bGeweckt; });
        m_bGeweckt = false;
    }
    return std::nullopt;
}

void CRuestenThread::Durchlauf()
{
    CPostfachSatz satz;
    int nZustand;
    {
        std::lock_guard l(m_mutex);
        nZustand = m_nZustand;
        satz = g_RuestenAuftrag;
        // State and request are read under one lock, and the work below uses the copy.
        if (nZustand == RUESTEN_ANFORDERUNG) {
            if (satz.m_nAuftrag == 0 || satz.m_nAuftrag == AUFTRAGSART_POLL_RUECKSETZEN)
                return;
            m_tAnfrage = m_u.uhr.Jetzt();
            // Taken: a pass that follows a stop mid-wait must not place it twice.
            g_RuestenAuftrag.m_nAuftrag = 0;
        } else if (nZustand == RUESTEN_WARTEN) {
            // The second counts from taking the request, not from the reply: after a reply that
            // took 3 s, the poll flag alone decides.
            if (!m_u.bPollGesetzt || m_u.uhr.Jetzt() - m_tAnfrage <= POLL_FRUEHESTENS)
                return;
        } else {
            return;
        }
    }
    satz.m_cAbsender = ABSENDER_RUESTENTHREAD;

    if (nZustand == RUESTEN_ANFORDERUNG) {
        Melde(AUFTRAGSSTATUS_SENDEN);
        if (!Lege(satz))
            return;
        const auto tStart = m_u.uhr.Jetzt();
        const auto antwort = WarteAufAntwort();
        if (!antwort)
            return;
        // Exactly 8 s is still in time. A reply after 9 s ends the job with -1 even if it reports
        // acceptance, because this overrides the evaluation below.
        const bool bSpaet = m_u.uhr.Jetzt() - tStart > ANTWORT_SPAETESTENS;
        int nStatus;
        {
            std::lock_guard l(m_mutex);
            g_LetzteAntwort = *antwort;
            const bool bAngenommen =
                antwort->m_cAbsender == ABSENDER_PTP_KOMMUNIKATION && antwort->m_nAuftrag == ANTWORT_AUSGEFUEHRT;
            g_LetzteAntwort.m_nAuswertung = bAngenommen ? AUSWERTUNG_ANGENOMMEN : AUSWERTUNG_NICHT_ANGENOMMEN;
            if (bSpaet) {
                g_LetzteAntwort.m_nAuswertung = AUSWERTUNG_NICHT_RECHTZEITIG;
                m_nErgebnis = -1;
            }
            switch (g_LetzteAntwort.m_nAuswertung) {
            case AUSWERTUNG_ANGENOMMEN:
                nStatus = AUFTRAGSSTATUS_ANGENOMMEN;
                m_nZustand = RUESTEN_WARTEN;
                break;
            case AUSWERTUNG_NICHT_ANGENOMMEN:
                nStatus = AUFTRAGSSTATUS_NICHT_ANGENOMMEN;
                // A refusal leaves m_nErgebnis at the 0 set at the job's start; only a late reply
                // has put -1 there.
                m_nZustand = RUESTEN_FERTIG;
                break;
            default:
                nStatus = AUFTRAGSSTATUS_NICHT_GESENDET;
                m_nZustand = RUESTEN_FERTIG;
                break;
            }
        }
        Melde(nStatus);
        return;
    }

    // The NC job has ended: collect its result and free the channel.
    satz.m_nAuftrag = AUFTRAGSART_POLL_RUECKSETZEN;
    // The copy still holds the program number, since only the job kind was cleared when the
    // request was taken.
    if (!Lege(satz))
        return;
    const auto antwort = WarteAufAntwort();
    if (!antwort)
        return;
    const bool bAusgefuehrt = antwort->m_nAuftrag == ANTWORT_AUSGEFUEHRT;
    if (bAusgefuehrt)
        Spur("R\x81"
             "ckmeldung Auftrag 'NC-Programm\x81"
             "bertragung' wurde ausgef\x81"
             "hrt");
    else
        Spur("R\x81"
             "ckmeldung Auftrag 'NC-Programm\x81"
             "bertragung' wurde nicht ausgef\x81"
             "hrt");
    // Result and state change under the same lock, so whoever sees RUESTEN_FERTIG also finds the
    // matching result.
    std::lock_guard l(m_mutex);
    g_LetzteAntwort = *antwort;
    m_nErgebnis = bAusgefuehrt ? 1 : -1;
    m_nZustand = RUESTEN_FERTIG;
}

void CRuestenThread::Run()
{
    while (Weiter()) {
        Durchlauf();
        // Without this second check a stop during the pass could cost another TAKT of sleep.
        if (!Weiter())
            break;
        std::unique_lock l(m_weckMutex);
        m_weck.wait_for(l, TAKT, [this] { return m_bGeweckt; });
        m_bGeweckt = false;
    }
}
