/*
 * Builds, checks and evaluates the telegrams exchanged with PLC and NC over the 3964R procedure.
 * The receiving step tells reactions from data telegrams, answers the latter with a reaction of
 * its own, and passes the contents to the PLC image or the NC answer buffer. The sending step for
 * the PLC works in two halves, separated by the wait for a reaction that the receiving step
 * delivers. Both meet in g_aAuftragsKanal: the sender sets a channel to waiting, and the receiver
 * sets it back to ready. Initialisiere must have written the fixed header bytes before anything is
 * sent.
 */
#include "kern/verbindung/PtpTelegramme.h"

#include "kern/plc/MaschinenMeldungen.h"
#include "plattform/Format.h"

#include <algorithm>

namespace {

// A channel's NC job is under way: its reaction or its answer may still come.
constexpr int NC_AUFTRAG_LAEUFT = KANAL_AUFTRAG_LIEGT_VOR | KANAL_AKTIV | KANAL_WARTE_REAKTION | KANAL_WARTE_RUECKMELDUNG;

// The same message in two encodings; ReaktionAuswerten picks one by channel.
struct STexte {
    const char* plc;
    const char* nc;
};

// Trace texts of the reaction errors. The PLC channel spells umlauts out where its texts always
// did; the NC channel keeps the single bytes of code page 850 or 1252 that its readers expect.
constexpr STexte TEXT_TELEGRAMMTYP{"Falscher Telegrammtyp des Reaktions Ersttelegramms",
                                   "Falscher Telegrammtyp des Reaktions Ersttelegramms"};
constexpr STexte TEXT_FUELLBYTE{"Fuellbyte-Fehler des Reaktions Ersttelegramms",
                                "F\xFCllbyte-Fehler des Reaktions Ersttelegramms"};
constexpr STexte TEXT_BEFEHL{"Befehl-Fehler des Reaktions Ersttelegramms",
                             "Befehl-Fehler des Reaktions Ersttelegramms"};
constexpr STexte TEXT_KOPF{
    "Die Inhalte des Ersttelegrammkopfes sind unzulaessig bzw. nicht parametriert",
    "Die Inhalte des Ersttelegrammkopfes sind unzul\xE4ssig bzw. nicht parametriert"};
// The split after \x81 keeps the following b, a hexadecimal digit, out of the escape.
constexpr STexte TEXT_GESPERRT{
    "Empfang gesperrt, d. h. die Daten eines zuvor empfangenen Telegramms sind noch nicht uebernommen worden",
    "Empfang gesperrt, d. h. die Daten eines zuvor empfangenen Telegramms sind noch nicht \x81"
    "bernommen worden"};
constexpr STexte TEXT_SEQUENZ{
    "Fehler in der Telegrammsequenz: Es wurde ein Ersttelegramm empfangen, obwohl ein Folgetelegramm erwartet wurde",
    "Fehler in der Telegrammsequenz: Es wurde ein Ersttelegramm empfangen, obwohl ein Folgetelegramm erwartet wurde"};
constexpr STexte TEXT_ZEIT{
    "Das Reaktions-Ersttelegramms wurde nicht innerhalb der AS512 \xDC"
    "berwachungszeit empfangen",
    "Das Reaktions-Ersttelegramms wurde nicht innerhalb der AS512 \x9A"
    "berwachungszeit empfangen"};

// "Telegrammlänge", "übertragen", "angekündigt" in code page 1252, for both channels.
constexpr const char* TEXT_LAENGE_1252 =
    "Fehler in der Telegramml\xE4nge: Es wurden mehr oder weniger Daten \xFC"
    "bertragen als angek\xFCndigt";

} // namespace

// Needs four readable bytes. The first three must be 0 and the fourth carries the error number;
// the first failing check decides. The caller looks at bAngenommen first and reports only when
// nDiagnose is not 0. A time-out reaches this function as 0, 0, 0, REAKTION_ZEITUEBERSCHREITUNG.
SReaktionsAuswertung ReaktionAuswerten(const std::uint8_t* r, EReaktionsKanal kanal)
{
    SReaktionsAuswertung a;
    const bool bPlc = kanal == EReaktionsKanal::Plc;
    auto fehler = [&](int nDiagnose, const STexte& t) {
        a.nDiagnose = nDiagnose;
        a.strText = bPlc ? t.plc : t.nc;
        return a;
    };
    if (r[0] != 0)
        return fehler(DIAG_REAKTION_TELEGRAMMTYP, TEXT_TELEGRAMMTYP);
    if (r[1] != 0)
        return fehler(DIAG_REAKTION_FUELLBYTE, TEXT_FUELLBYTE);
    if (r[2] != 0)
        return fehler(DIAG_REAKTION_BEFEHL, TEXT_BEFEHL);
    switch (r[3]) {
    case REAKTION_OK:
        a.bAngenommen = true;
        return a;
    case REAKTION_KOPF_UNZULAESSIG:
        return fehler(DIAG_REAKTION_KOPF_UNZULAESSIG, TEXT_KOPF);
    case REAKTION_EMPFANG_GESPERRT:
        return fehler(DIAG_REAKTION_EMPFANG_GESPERRT, TEXT_GESPERRT);
    case REAKTION_TELEGRAMMLAENGE:
        // Filled in directly, because both channels share one text here and need no pair.
        a.nDiagnose = DIAG_REAKTION_TELEGRAMMLAENGE;
        a.strText = TEXT_LAENGE_1252;
        return a;
    case REAKTION_TELEGRAMMSEQUENZ:
        return fehler(DIAG_REAKTION_TELEGRAMMSEQUENZ, TEXT_SEQUENZ);
    case REAKTION_ZEITUEBERSCHREITUNG:
        return fehler(DIAG_REAKTION_ZEITUEBERSCHREITUNG, TEXT_ZEIT);
    default:
        return a; // an error number without a meaning here: failed, nothing to report
    }
}

CPtpTelegramme::CPtpTelegramme(CProzedur3964R& prozedur, CPlcAbbild& plcAbbild,
                               IThreadMeldungen& meldungen, IPtpSpur& spur, const plattform::IUhr& uhr)
    : m_prozedur(prozedur), g_pPlcAbbild(plcAbbild), m_meldungen(meldungen), m_spur(spur), m_uhr(uhr)
{
    Initialisiere();
}

// Returns everything to the state before the first telegram. Waiting jobs and uncollected results
// in the channels are lost.
void CPtpTelegramme::Initialisiere()
{
    g_nPositionSendenPlc = 0;
    g_bPlcSendenAusstehend = 0;
    g_nPositionVonPlcNc = 0;
    g_aAuftragsKanal = {};
    g_abEmpfangsTelegramm.fill(0);
    g_abPlcTelegramm.fill(0);
    g_abNcTelegramm.fill(0);
    g_abReaktionSenden.fill(0);
    g_abPlcReaktion.fill(0);
    g_abNcReaktion.fill(0);
    m_nEmpfangen = 0;
    m_bNcAusserTritt = false;

    // The fixed part of both headers; bytes 0 and 1 stay 0. Bytes 6 and 7, the length, are left to
    // the sending step. PruefeKopf expects the same identification and the same bytes 8 and 9 in
    // telegrams that come in.
    g_abPlcTelegramm[2] = 'A';
    g_abPlcTelegramm[3] = 'D';
    g_abPlcTelegramm[4] = DB_PLC;
    g_abPlcTelegramm[5] = DW_PLC;
    g_abPlcTelegramm[8] = 0xFF;
    g_abPlcTelegramm[9] = 0xFF;
    g_abNcTelegramm[2] = 'A';
    g_abNcTelegramm[3] = 'D';
    g_abNcTelegramm[4] = DB_NC;
    g_abNcTelegramm[5] = DW_NC;
    g_abNcTelegramm[8] = 6;
    g_abNcTelegramm[9] = 5;
}

void CPtpTelegramme::Spur(const std::string& text)
{
    if (m_spur.Aktiv())
        m_spur.ptp_test(text);
}

void CPtpTelegramme::SpurBytes(const std::string& text, const std::uint8_t* p, std::size_t n)
{
    if (!m_spur.Aktiv())
        return;
    m_spur.ptp_test(text);
    std::string zeile;
    // Each byte takes three characters, two digits and a blank.
    zeile.reserve(3 * n);
    for (std::size_t i = 0; i < n; ++i)
        zeile += plattform::Formatiere("%02X ", static_cast<unsigned>(p[i]));
    m_spur.ptp_test(zeile);
}

// The state is set before the callback runs, so the callback already finds the channel waiting.
// The assignment also drops KANAL_AKTIV.
void CPtpTelegramme::BeginneWarten(int nKanal, int nZustand)
{
    g_aAuftragsKanal[static_cast<std::size_t>(nKanal)].m_nZustand = nZustand;
    if (m_wartenBeginnt)
        m_wartenBeginnt(nKanal, nZustand);
}

// Position 0 sends and returns -2, which frees the line for the other channels. Position 1 runs
// once a reaction or the time-out has made the channel ready again. After 1 or -1 the caller puts
// the position back to 0.
int CPtpTelegramme::daten_senden_plc()
{
    if (g_nPositionSendenPlc == 0) {
        g_abPlcTelegramm[6] = 0;
        // The length counts 16-bit words: 100 output bytes would give 50. As byte 6 is fixed at 0,
        // the outputs may not exceed 255 words.
        g_abPlcTelegramm[7] = PLC_AUSGAENGE / 2;
        // The outputs of one whole PLC cycle, as it published them.
        const CPlcAbbild::Ausgangsblock ausgaenge = g_pPlcAbbild.Ausgaenge();
        std::copy(ausgaenge.begin(), ausgaenge.end(), g_abPlcTelegramm.begin() + TELEGRAMMKOPF);
        std::int32_t n = TELEGRAMMKOPF + PLC_AUSGAENGE;
        SpurBytes("daten_senden_plc: Ersttelegramm:", g_abPlcTelegramm.data(), static_cast<std::size_t>(n));
        if (m_prozedur.prozedur_3964r(MODUS_3964R_SENDEN, g_abPlcTelegramm.data(), &n) == ERG_3964R_GESENDET) {
            // Taken after the send, so the time spent on the transmission does not count against
            // the reaction limit.
            m_tReaktionStart = m_uhr.Jetzt();
            m_tLetzteReaktionsPruefung = m_tReaktionStart;
            BeginneWarten(AUFTRAG_SENDEN_PLC, KANAL_WARTE_REAKTION);
            g_nPositionSendenPlc = 1;
            return -2;
        }
        Spur("Beim Senden des Befehl-Ersttelegramms an die PLC ist ein Fehler aufgetreten");
        m_meldungen.DiagnoseMeldung(DIAG_BEFEHL_SENDEN_PLC);
        return -1;
    }
    if (g_nPositionSendenPlc == 1) {
        const SReaktionsAuswertung a = ReaktionAuswerten(g_abPlcReaktion.data(), EReaktionsKanal::Plc);
        if (a.bAngenommen)
            return 1;
        if (a.nDiagnose != 0) {
            Spur(a.strText);
            m_meldungen.MaschComTestMeldung(a.nDiagnose);
        }
        return -1;
    }
    return -1;
}

// Returns the number that goes back to the sender in the reaction. The data length in pDaten may
// be used for copying only when the result is REAKTION_OK.
std::uint8_t CPtpTelegramme::PruefeKopf(std::int32_t nEmpfangen, bool* pPlc, bool* pNc, std::size_t* pDaten) const
{
    // A block shorter than a header is checked as if the missing bytes were 0: nothing stale
    // from an earlier telegram takes part.
    std::array<std::uint8_t, TELEGRAMMKOPF> k{};
    std::copy_n(g_abEmpfangsTelegramm.begin(), std::min<std::size_t>(TELEGRAMMKOPF, static_cast<std::size_t>(nEmpfangen)),
                k.begin());
    std::uint8_t nFehler = REAKTION_OK;
    // Each failing check sets its number; a later one overwrites an earlier one.
    if (k[0] != 0x00 && k[0] != 0xFF)
        nFehler = REAKTION_KOPF_UNZULAESSIG;
    if (k[1] != 0)
        nFehler = REAKTION_KOPF_UNZULAESSIG;
    if (k[2] != 'A' || k[3] != 'D')
        nFehler = REAKTION_KOPF_UNZULAESSIG;
    *pPlc = k[4] == DB_PLC && k[5] == DW_PLC;
    *pNc = k[4] == DB_NC && k[5] == DW_NC;
    if (!*pPlc && !*pNc)
        nFehler = REAKTION_KOPF_UNZULAESSIG;
    // High byte first, in words: 0x01, 0x02 means 258 words, so 516 bytes.
    const std::size_t nDaten = 2u * ((static_cast<std::size_t>(k[6]) << 8) | k[7]);
    *pDaten = nDaten;
    // Compared as signed numbers, because a block shorter than the header makes the right side
    // negative; unsigned, it would wrap to a huge value.
    if (static_cast<std::int64_t>(nDaten) != static_cast<std::int64_t>(nEmpfangen) - static_cast<std::int64_t>(TELEGRAMMKOPF))
        nFehler = REAKTION_TELEGRAMMLAENGE;
    // More than the target holds is refused as a length error, never copied past its end.
    if ((*pPlc && nDaten > PLC_EINGAENGE) || (*pNc && nDaten > AS512_ANTWORT))
        nFehler = REAKTION_TELEGRAMMLAENGE;
    if (*pPlc && (k[8] != 0xFF || k[9] != 0xFF))
        nFehler = REAKTION_KOPF_UNZULAESSIG;
    // As the last check it wins: an NC telegram with both a wrong length and wrong bytes here is
    // reported as a sequence error.
    if (*pNc && (k[8] != 6 || k[9] != 5))
        nFehler = REAKTION_TELEGRAMMSEQUENZ;
    return nFehler;
}

// One receive attempt with its evaluation. It returns 1 or -1, never -2, so the receive never
// holds the line beyond its turn.
int CPtpTelegramme::telegramm_auswertung_daten_von_plc_nc()
{
    if (g_nPositionVonPlcNc != 0)
        return -1;
    // Goes in as the size of the buffer and comes back as the number of bytes received.
    std::int32_t n = PUFFER;
    const std::int32_t r = m_prozedur.prozedur_3964r(MODUS_3964R_EMPFANGEN, g_abEmpfangsTelegramm.data(), &n);
    // An idle line counts as done, not as an error, and the next channel gets its turn.
    if (r == ERG_3964R_NICHTS_DA)
        return 1;
    if (r != ERG_3964R_EMPFANGEN)
        return -1;
    m_nEmpfangen = n;
    SpurBytes("telegramm_auswertung_daten_von_plc_nc:", g_abEmpfangsTelegramm.data(), static_cast<std::size_t>(n));

    if (n == 4) {
        // A reaction: it belongs to the channel that waits for one; nobody waiting drops it.
        auto& plc = g_aAuftragsKanal[AUFTRAG_SENDEN_PLC];
        // Remembered before the state changes below. Tested afterwards, the PLC's own reaction
        // would look like an unexpected one to an NC job that waits for its answer.
        const bool bPlcWartet = plc.m_nZustand & KANAL_WARTE_REAKTION;
        if (bPlcWartet) {
            std::copy_n(g_abEmpfangsTelegramm.begin(), 4, g_abPlcReaktion.begin());
            plc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
        }
        auto& nc = g_aAuftragsKanal[AUFTRAG_SENDEN_NC];
        if (nc.m_nZustand & KANAL_WARTE_REAKTION) {
            std::copy_n(g_abEmpfangsTelegramm.begin(), 4, g_abNcReaktion.begin());
            nc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
        } else if (!bPlcWartet && (nc.m_nZustand & KANAL_WARTE_RUECKMELDUNG)) {
            Spur("Reaktionstelegramm ohne gesendetes Telegramm waehrend der NC-Auftrag auf seine Antwort wartet");
            // Nobody asked for this reaction, so the NC job is made ready at once with the flag
            // set, instead of sitting out its answer time limit.
            m_bNcAusserTritt = true;
            nc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
        }
        return 1;
    }

    bool bPlc = false;
    bool bNc = false;
    std::size_t nDaten = 0;
    const std::uint8_t nFehler = PruefeKopf(n, &bPlc, &bNc, &nDaten);
    // The sender gets a reaction for a refused telegram too, with the error number in the last
    // byte.
    g_abReaktionSenden = {0, 0, 0, nFehler};
    SpurBytes("telegramm_auswertung_daten_von_plc_nc: Reaktionstelegramm:", g_abReaktionSenden.data(), 4);
    std::int32_t nReaktion = 4;
    // A failed reaction is only traced; data that passed the check are still taken over below.
    if (m_prozedur.prozedur_3964r(MODUS_3964R_SENDEN, g_abReaktionSenden.data(), &nReaktion) != ERG_3964R_GESENDET)
        Spur("Beim Senden des Reaktions-Ersttelegramms ist ein Fehler aufgetreten");
    if (nFehler != REAKTION_OK)
        return -1;

    const auto daten = g_abEmpfangsTelegramm.begin() + TELEGRAMMKOPF;
    if (bPlc) {
        g_pPlcAbbild.UebernimmPlcDaten(0, std::span<const std::uint8_t>(&*daten, nDaten));
        // The PLC has answered with its data, so the next beat may schedule the outputs again.
        g_bPlcSendenAusstehend = 0;
        return 1;
    }
    auto& nc = g_aAuftragsKanal[AUFTRAG_SENDEN_NC];
    // An answer while no NC job is under way is stray: taking it would hand the next job an
    // answer to something it never asked.
    if (!(nc.m_nZustand & NC_AUFTRAG_LAEUFT))
        return 1;
    // Only a job waiting for its answer is made ready. If the answer comes while the reaction is
    // still due, the data are stored and the job goes on waiting for the reaction.
    if (nc.m_nZustand & KANAL_WARTE_RUECKMELDUNG)
        nc.m_nZustand = KANAL_AUFTRAG_LIEGT_VOR;
    // PruefeKopf has refused lengths above AS512_ANTWORT, so the copy fits the buffer. Older bytes
    // behind it remain, which is why the length is kept as well.
    std::copy_n(daten, nDaten, g_abAs512Antwort.begin());
    m_nAs512AntwortDaten = nDaten;
    return 1;
}
