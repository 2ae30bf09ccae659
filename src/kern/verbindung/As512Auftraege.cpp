// The AS512 jobs that only send: a program to the NC, clear, select; the job telegram, its
// reaction and the NC's answer.
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/verbindung/PtpKommuThread.h"
#include "plattform/Format.h"

#include <chrono>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t KOPF = TELEGRAMMKOPF; // RK512 header before the job block

// The literal is split after \x9A because a hex escape takes in all hex digits that follow, so the
// letters 'b' and 'e' would become part of it. The next two texts go on with 's' and 'h' and need
// no split.
constexpr const char* TEXT_SENDEN_FALSCH =
    "Bei der \x9A"
    "bertragung eines NC-Programms wurde ein falsches AS512-Telegramm epmfangen";
constexpr const char* TEXT_LOESCHEN_FALSCH = "Beim L\x94schen des NC-Programms wurde ein falsches AS512-Telegramm epmfangen";
constexpr const char* TEXT_ANWAEHLEN_FALSCH =
    "Beim Anw\x84hlen des NC-Programms wurde ein falsches AS512-Telegramm epmfangen";

} // namespace

// A fixed table, as the NC's numbers have gaps and follow no formula. A number not listed, such as
// 4, gives 139. NcFehler adds the result to DIAG_NC_FEHLER_BASIS.
int CPtp_KommuThread::nc_fehler_kennung(int n)
{
    switch (n) {
    case 0: return 120;
    case 1: return 121;
    case 2: return 122;
    case 3: return 123;
    case 6: return 124;
    case 10: return 125;
    case 26: return 126;
    case 29: return 127;
    case 30: return 128;
    case 31: return 129;
    case 32: return 130;
    case 33: return 131;
    case 212: return 132;
    case 3101: return 133;
    case 3103: return 134;
    case 3104: return 135;
    case 3111: return 136;
    case 3120: return 137;
    case 3121: return 138;
    default: return 139;
    }
}

// Runs one step of the current job. The limits ascend, so each test needs only its upper bound:
// position 6 fails p <= 4 and lands in programm_loeschen_nc. A step returns 0 after setting the
// next position, -2 while a reaction or an answer is awaited, 1 when the job is done and -1 when
// it has failed.
int CPtp_KommuThread::auftraege_senden_nc()
{
    const std::uint8_t p = m_nPositionSendenNc;
    if (p <= 4)
        return programm_senden_nc();
    if (p <= 6)
        return programm_loeschen_nc();
    if (p <= 8)
        return programm_anwaehlen_nc();
    if (p <= 12)
        return inhaltsverzeichnis_holen_nc();
    if (p <= 17)
        return programm_holen_nc();
    if (p == POSITION_REAKTION)
        return ReaktionAuswertung();
    return -1;
}

// Can be called repeatedly: the flag is cleared and the pointer nulled, so a second call finds
// nothing to close. Starting a send job and failing one both go through here.
void CPtp_KommuThread::SchliesseDateien()
{
    if (m_bDateiSendenOffen && m_DateiSenden) {
        std::fclose(m_DateiSenden);
        m_DateiSenden = nullptr;
    }
    m_bDateiSendenOffen = 0;
    // A directory or fetched program not complete stays as it was before the job.
    m_empfang.Verwerfe();
}

// Leaves the files and the position alone, so that the caller can still send the NC an abort
// telegram. Scheitere also closes the files and returns -1.
void CPtp_KommuThread::MeldeFehler(int nDiagnose)
{
    m_u.meldungen.DiagnoseMeldung(nDiagnose);
    Kanal(AUFTRAG_SENDEN_NC).m_Antwort.m_cKennung = GrundAusDiagnose(nDiagnose);
}

int CPtp_KommuThread::Scheitere(int nDiagnose)
{
    m_u.meldungen.DiagnoseMeldung(nDiagnose);
    Kanal(AUFTRAG_SENDEN_NC).m_Antwort.m_cKennung = GrundAusDiagnose(nDiagnose);
    SchliesseDateien();
    return -1;
}

// Builds the job block behind the header and sends it. On success the job waits at
// POSITION_REAKTION, with nFolge kept as the position to go on from once the reaction is accepted,
// and the result is -2; a failed send gives -1 through Scheitere. The name must supply six bytes,
// and pDaten may be null only when nDaten is 0.
int CPtp_KommuThread::SendeAuftrag(const char* name, const std::uint8_t* pDaten, std::size_t nDaten,
                                   std::uint8_t nFolge, bool bEnde)
{
    auto& t = m_tel.g_abNcTelegramm;
    std::uint8_t* b = t.data() + KOPF;
    // Counts what follows the length field: six name bytes, two flags, two error bytes and the
    // data, but not the filler byte. Three data bytes give 13.
    const std::size_t nLaenge = 10 + nDaten;
    b[0] = static_cast<std::uint8_t>(nLaenge >> 8);
    b[1] = static_cast<std::uint8_t>(nLaenge);
    std::memcpy(b + 2, name, 6);
    b[8] = bEnde ? 'E' : ' ';
    b[9] = ' ';
    b[10] = 0;
    b[11] = 0;
    if (nDaten > 0)
        std::memcpy(b + 12, pDaten, nDaten);
    std::size_t nGepolstert = nDaten;
    // The header states the size in 16-bit words, so odd data needs a filler. With three data
    // bytes nGepolstert becomes 4, nWorte 8 and n 26; without data nWorte is 6 and n 22.
    if (nDaten % 2 == 1)
        b[12 + nGepolstert++] = 0xEE;
    const std::size_t nWorte = (nGepolstert + 12) / 2;
    t[6] = static_cast<std::uint8_t>(nWorte >> 8);
    t[7] = static_cast<std::uint8_t>(nWorte);
    std::int32_t n = static_cast<std::int32_t>(nGepolstert + 22);
    if (m_u.spur.Aktiv()) {
        std::string z;
        for (std::int32_t i = 0; i < n; ++i)
            z += plattform::Formatiere("%02X ", static_cast<unsigned>(t[static_cast<std::size_t>(i)]));
        Spur("auftraege_senden_nc: Ersttelegramm:");
        Spur(z);
    }
    if (m_prozedur.prozedur_3964r(MODUS_3964R_SENDEN, t.data(), &n) == ERG_3964R_GESENDET) {
        m_tel.m_tReaktionStart = m_u.uhr.Jetzt();
        m_tel.m_tLetzteReaktionsPruefung = m_tel.m_tReaktionStart;
        m_tel.BeginneWarten(AUFTRAG_SENDEN_NC, KANAL_WARTE_REAKTION);
        m_nPositionSendenNc = POSITION_REAKTION;
        m_nFolgePositionSendenNc = nFolge;
        return -2;
    }
    Spur("Beim Senden des Befehl-Ersttelegramms ist ein Fehler aufgetreten");
    return Scheitere(DIAG_BEFEHL_SENDEN);
}

int CPtp_KommuThread::ReaktionAuswertung()
{
    const SReaktionsAuswertung a = ReaktionAuswerten(m_tel.g_abNcReaktion.data(), EReaktionsKanal::Nc);
    if (!a.bAngenommen) {
        if (a.nDiagnose == 0) {
            SchliesseDateien();
            return -1;
        }
        Spur(a.strText);
        return Scheitere(a.nDiagnose);
    }
    // Where no answer follows, the accepted reaction is already the end of the job. This is how
    // position 16 of programm_holen_nc comes to return 1.
    if (m_nFolgePositionSendenNc == POSITION_KEINE_ANTWORT)
        return 1;
    m_tRueckmeldungStart = m_u.uhr.Jetzt();
    m_tLetzteRueckmeldungsPruefung = m_tRueckmeldungStart;
    m_tel.BeginneWarten(AUFTRAG_SENDEN_NC, KANAL_WARTE_RUECKMELDUNG);
    m_nPositionSendenNc = m_nFolgePositionSendenNc;
    // The answer is only taken once the reaction was evaluated: one that came before belongs
    // to nothing.
    return -2;
}

// Entry check of the steps that take an answer: 0 means the block may be evaluated, and the caller
// hands on other values as its own result. The fetching jobs compute their data size as length
// minus 10 and depend on this check.
int CPtp_KommuThread::PruefeAntwort(const char* textFalsch)
{
    // The mark is cleared as it is read, so it fails this job and not the next one too.
    if (std::exchange(m_tel.m_bNcAusserTritt, false))
        return FalschesTelegramm(textFalsch);
    const auto& a = m_tel.g_abAs512Antwort;
    const std::size_t nLaenge = (static_cast<std::size_t>(a[0]) << 8) | a[1];
    if (nLaenge == 0) {
        // The thread ended the wait and has reported 1119.
        SchliesseDateien();
        return -1;
    }
    // A length the block cannot hold would make its data a guess.
    const std::size_t nGetragen = m_tel.m_nAs512AntwortDaten >= 12 ? m_tel.m_nAs512AntwortDaten - 12 : 0;
    // The received count includes the 12 bytes before the data. With 20 bytes received nGetragen
    // is 8, so length 18 passes and 19 is refused. The test against 10 stands first because
    // nLaenge - 10 is unsigned and would wrap.
    if (nLaenge < 10 || m_tel.m_nAs512AntwortDaten < 12 || nLaenge - 10 > AS512_MAX_DATEN ||
        nLaenge - 10 > nGetragen)
        return FalschesTelegramm(textFalsch);
    return 0;
}

// The sixth character often separates consent from refusal, as in "TNMPF " and "TNMPFF", so the
// trailing blank has to be part of the name.
bool CPtp_KommuThread::AntwortIst(const char* name) const
{
    return std::memcmp(m_tel.g_abAs512Antwort.data() + 2, name, 6) == 0;
}

// The error number stands high byte first: 0x0C 0x1D is 3101, which nc_fehler_kennung turns into
// 133. The text serves as the format string and must hold exactly one %d.
int CPtp_KommuThread::NcFehler(const std::string& textMitZahl)
{
    const auto& a = m_tel.g_abAs512Antwort;
    const int n = (a[10] << 8) | a[11];
    Spur(plattform::Formatiere(textMitZahl.c_str(), n));
    return Scheitere(DIAG_NC_FEHLER_BASIS + nc_fehler_kennung(n));
}

int CPtp_KommuThread::FalschesTelegramm(const char* text)
{
    Spur(text);
    return Scheitere(DIAG_FALSCHES_AS512_TELEGRAMM);
}

int CPtp_KommuThread::programm_senden_nc()
{
    switch (m_nPositionSendenNc) {
    case 0: {
        SchliesseDateien();
        g_bErstesFragment = 0;
        m_u.nNcSendeFortschritt = 0;
        m_nGelesen = 0;
        m_DateiSenden = std::fopen(m_strDateiname.c_str(), "rb");
        if (!m_DateiSenden) {
            Spur(plattform::Formatiere("Die NC-Programmdatei '%s' laesst sich nicht oeffnen", m_strDateiname.c_str()));
            return Scheitere(DIAG_NC_DATEI_OEFFNEN);
        }
        m_bDateiSendenOffen = 1;
        return SendeAuftrag(Name("PRMPF ", "PRSPF ").c_str(),
                            reinterpret_cast<const std::uint8_t*>(m_strProgrammNr.data()), m_strProgrammNr.size(), 1);
    }
    case 1: {
        if (const int r = PruefeAntwort(TEXT_SENDEN_FALSCH))
            return r;
        if (AntwortIst(Name("TNMPF ", "TNSPF ").c_str())) {
            g_bErstesFragment = 1;
            m_nPositionSendenNc = 2;
            return 0;
        }
        if (AntwortIst(Name("PRMPFF", "PRSPFF").c_str()))
            return NcFehler("Bei der \x9A"
                            "bertragung eines NC-Programms ist der NC-Fehler %d aufgetreten");
        return FalschesTelegramm(TEXT_SENDEN_FALSCH);
    }
    case 2: {
        std::uint8_t daten[AS512_MAX_DATEN];
        std::size_t n = 0;
        // The header line takes room from the first fragment, so fewer file bytes fit into it. For
        // main program 0012 it is "%MPF0012" and a line feed, nine bytes, which m_nGelesen does
        // not count.
        if (g_bErstesFragment) {
            g_bErstesFragment = 0;
            const std::string kopf =
                plattform::Formatiere(m_bHauptprogramm ? "%%MPF%s" : "%%SPF%s", m_strProgrammNr.c_str()) + '\n';
            n = std::min(kopf.size(), sizeof daten);
            kopf.copy(reinterpret_cast<char*>(daten), n);
        }
        bool bEnde = false;
        // The end shows only when reading past the last byte. A file that exactly fills a fragment
        // goes out without the end mark, and an empty fragment follows that carries it.
        while (n < AS512_MAX_DATEN) {
            const int c = (m_nTestLesefehlerNach >= 0 && m_nGelesen >= m_nTestLesefehlerNach) ? EOF
                                                                                              : std::fgetc(m_DateiSenden);
            if (c == EOF) {
                // The simulated error is tested again because it leaves ferror unset. A negative
                // m_nTestLesefehlerNach turns it off; with 5, the sixth read fails.
                if ((m_nTestLesefehlerNach >= 0 && m_nGelesen >= m_nTestLesefehlerNach) || std::ferror(m_DateiSenden)) {
                    Spur(plattform::Formatiere("Beim Lesen der NC-Programmdatei '%s' ist ein Fehler aufgetreten",
                                               m_strDateiname.c_str()));
                    // The -1 is dropped on purpose: the error is reported and the file closed, but
                    // position 4 still has to tell the NC.
                    Scheitere(DIAG_NC_DATEI_LESEN);
                    m_nPositionSendenNc = 4;
                    return 0;
                }
                bEnde = true;
                break;
            }
            ++m_nGelesen;
            // The file separates lines with 0x1E, the telegram with line feeds.
            // CNcDateiEmpfang::Schreibe does the reverse.
            daten[n++] = c == 0x1E ? '\n' : static_cast<std::uint8_t>(c);
        }
        m_bEndeGesendet = bEnde ? 1 : 0;
        const auto start = m_u.uhr.Jetzt();
        const int r = SendeAuftrag(Name("RNMPF ", "RNSPF ").c_str(), daten, n, 3, bEnde);
        if (m_u.spur.Aktiv())
            Spur(plattform::Formatiere(
                "Zeit siemens 3964 %d",
                static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(m_u.uhr.Jetzt() - start).count())));
        return r;
    }
    case 3: {
        if (const int r = PruefeAntwort(TEXT_SENDEN_FALSCH))
            return r;
        // Only the answer to the fragment just sent: a request for more after the last one,
        // or the end before it, is an answer shifted against the fragments (a fragment the NC
        // took twice) and fails the job before the program is reported as sent.
        if (!m_bEndeGesendet && AntwortIst(Name("TNMPF ", "TNSPF ").c_str())) {
            // Counts only fragments after which the NC asked for more, so a program sent in three
            // fragments ends at 2.
            ++m_u.nNcSendeFortschritt;
            m_nPositionSendenNc = 2;
            return 0;
        }
        if (m_bEndeGesendet && AntwortIst(Name("REMPF ", "RESPF ").c_str())) {
            SchliesseDateien();
            return 1;
        }
        if (AntwortIst(Name("RNMPFF", "RNSPFF").c_str()))
            return NcFehler("Bei der \x9A"
                            "bertragung eines NC-Programms ist Fehler %d aufgetreten");
        return FalschesTelegramm(TEXT_SENDEN_FALSCH);
    }
    default:
        // After a read error the NC is told; no reaction is awaited, the job has failed.
        SendeAuftrag(Name("TNMPFF", "TNSPFF").c_str(), nullptr, 0, POSITION_KEINE_ANTWORT);
        return -1;
    }
}

int CPtp_KommuThread::programm_loeschen_nc()
{
    if (m_nPositionSendenNc == 5) {
        const std::string d = Name("MPF", "SPF") + m_strProgrammNr + '\n';
        return SendeAuftrag("CNCLF ", reinterpret_cast<const std::uint8_t*>(d.data()), d.size(), 6);
    }
    if (const int r = PruefeAntwort(TEXT_LOESCHEN_FALSCH))
        return r;
    if (AntwortIst("QNCLF "))
        return 1;
    if (AntwortIst("CNCLFF"))
        return NcFehler("Beim L\x94schen des NC-Programms ist Fehler %d aufgetreten");
    return FalschesTelegramm(TEXT_LOESCHEN_FALSCH);
}

int CPtp_KommuThread::programm_anwaehlen_nc()
{
    if (m_nPositionSendenNc == 7)
        return SendeAuftrag("CNANW ", m_nAnwahlNummer, 2, 8);
    if (const int r = PruefeAntwort(TEXT_ANWAEHLEN_FALSCH))
        return r;
    if (AntwortIst("QNANW "))
        return 1;
    if (AntwortIst("CNANWF"))
        return NcFehler("Beim Anw\x84hlen des NC-Programms ist der NC-Fehler %d aufgetreten");
    return FalschesTelegramm(TEXT_ANWAEHLEN_FALSCH);
}
