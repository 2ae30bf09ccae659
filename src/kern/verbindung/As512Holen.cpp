// The AS512 jobs that bring data from the NC: the directory listing and the fetch of programs.
// The NC sends fragments, the program asks for each next one and writes them through
// CNcDateiEmpfang.
#include "kern/plc/MaschinenMeldungen.h"
#include "kern/verbindung/PtpKommuThread.h"
#include "plattform/Format.h"

namespace {

constexpr std::size_t DATEN_AB = 12; // the job block's data behind length, name, flags, error

constexpr const char* TEXT_INHALT_FALSCH =
    "Bei der Abfrage des NC-Inhaltsverzeichnisses wurde ein falsches AS512-Telegramm epmfangen";
constexpr const char* TEXT_HOLEN_FALSCH = "Beim Holen eines NC-Programms wurde ein falsches AS512-Telegramm epmfangen";

// A name as the NC sent it, fit for a trace line.
std::string Lesbar(const std::string& s)
{
    std::string r;
    for (unsigned char c : s)
        r += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return r;
}

} // namespace

// Position 9 requests the listing, 10 takes a fragment and 11 asks for the next, which leads back
// to 10 until a fragment carries 'E'. Position 12 breaks off. The job is done as soon as the last
// fragment is stored; unlike programm_holen_nc it sends no closing telegram.
int CPtp_KommuThread::inhaltsverzeichnis_holen_nc()
{
    const auto& a = m_tel.g_abAs512Antwort;
    switch (m_nPositionSendenNc) {
    case 9:
        m_empfang.Verwerfe();
        return SendeAuftrag("PTDIR ", nullptr, 0, 10);
    case 10: {
        if (const int r = PruefeAntwort(TEXT_INHALT_FALSCH))
            return r;
        if (AntwortIst("RNDIR ")) {
            // PruefeAntwort has refused lengths below 10, so the subtraction cannot wrap. A length
            // of 26 leaves 16 data bytes.
            const std::size_t n = ((static_cast<std::size_t>(a[0]) << 8) | a[1]) - 10;
            const bool bEnde = a[8] == 'E';
            // Asked before the call, because Inhaltsfragment opens the file itself on the first
            // fragment.
            const bool bWarOffen = m_empfang.Offen();
            switch (m_empfang.Inhaltsfragment(a.data() + DATEN_AB, n, bEnde)) {
            case CNcDateiEmpfang::EErgebnis::Weiter:
                m_nPositionSendenNc = 11;
                return 0;
            case CNcDateiEmpfang::EErgebnis::Fertig:
                return 1;
            case CNcDateiEmpfang::EErgebnis::Oeffnen:
                if (!bWarOffen) {
                    // The literal is split after \x94 because the 'f' that follows is a hex digit
                    // and would be read into the escape.
                    Spur(plattform::Formatiere(
                        "Die Datei '%s' fuer das Inhaltsverzeichnis der NC l\x84sst sich nicht \x94"
                        "ffnen",
                        NC_INHALTDATEI));
                    MeldeFehler(DIAG_INHALTSDATEI_OEFFNEN);
                    m_nPositionSendenNc = 12;
                    return 0;
                }
                [[fallthrough]];
            default:
                Spur(plattform::Formatiere("Beim Schreiben in die Datei '%s' f\x81r das Inhaltsverzeichnis ist ein "
                                           "Fehler aufgetreten",
                                           NC_INHALTDATEI));
                MeldeFehler(DIAG_INHALTSDATEI_OEFFNEN);
                // After the last fragment the NC has nothing more to send, so there is no transfer
                // to abort and the job ends here without a telegram.
                if (bEnde) {
                    SchliesseDateien();
                    return -1;
                }
                m_nPositionSendenNc = 12;
                return 0;
            }
        }
        if (AntwortIst("PTDIRF"))
            return NcFehler("Bei der Abfrage des NC-Inhaltsverzeichnisses ist der NC-Fehler %d aufgetreten");
        return FalschesTelegramm(TEXT_INHALT_FALSCH);
    }
    case 11:
        return SendeAuftrag("TNDIR ", nullptr, 0, 10);
    default: {
        // Abort: the NC is told, no reaction is awaited, the job has failed.
        SendeAuftrag("RNDIRF", nullptr, 0, POSITION_KEINE_ANTWORT);
        SchliesseDateien();
        return -1;
    }
    }
}

// Positions 14 and 15 alternate until a fragment carries 'E'; then 16 confirms the receipt, while
// 17 breaks off after a local error. The program number goes only into the request. The file names
// come from the headers in the received text, and one fetch can bring several programs.
int CPtp_KommuThread::programm_holen_nc()
{
    const auto& a = m_tel.g_abAs512Antwort;
    switch (m_nPositionSendenNc) {
    case 13:
        // Position 14 follows both the request of 13 and the continuation of 15. This flag tells
        // it which of the two a refusal must name.
        m_bHolenBegonnen = 0;
        m_empfang.Verwerfe();
        return SendeAuftrag(Name("PTMPF ", "PTSPF ").c_str(),
                            reinterpret_cast<const std::uint8_t*>(m_strProgrammNr.data()), m_strProgrammNr.size(), 14);
    case 14: {
        if (const int r = PruefeAntwort(TEXT_HOLEN_FALSCH))
            return r;
        if (AntwortIst(Name("RNMPF ", "RNSPF ").c_str())) {
            m_bHolenBegonnen = 1;
            const std::size_t n = ((static_cast<std::size_t>(a[0]) << 8) | a[1]) - 10;
            const bool bEnde = a[8] == 'E';
            switch (m_empfang.Programmfragment(a.data() + DATEN_AB, n, bEnde)) {
            case CNcDateiEmpfang::EErgebnis::Weiter:
                m_nPositionSendenNc = 15;
                return 0;
            case CNcDateiEmpfang::EErgebnis::Fertig:
                // The files are complete at this point, but the job returns 1 only after the NC
                // has accepted the confirmation sent by position 16.
                m_nPositionSendenNc = 16;
                return 0;
            case CNcDateiEmpfang::EErgebnis::Schreiben:
                Spur(plattform::Formatiere("Beim Schreiben in die NC_Programmdatei '%s' ist ein Fehler aufgetreten",
                                           m_empfang.Fehlerpfad().c_str()));
                MeldeFehler(DIAG_NC_DATEI_OEFFNEN);
                // Kept for position 17, which passes it on as the end mark of the abort telegram.
                m_bLetztesFragment = bEnde ? 1 : 0;
                m_nPositionSendenNc = 17;
                return 0;
            default:
                // Not creatable, or a name that is no program name: refused alike.
                Spur(plattform::Formatiere("Die NC-Programmdatei '%s' laesst sich nicht oeffnen",
                                           Lesbar(m_empfang.Fehlerpfad()).c_str()));
                MeldeFehler(DIAG_NC_DATEI_OEFFNEN);
                m_bLetztesFragment = 0;
                m_nPositionSendenNc = 17;
                return 0;
            }
        }
        // The refusal of the request answers only the request, that of a continuation only a
        // continuation.
        if (m_bHolenBegonnen ? AntwortIst(Name("TNMPFF", "TNSPFF").c_str()) : AntwortIst(Name("PTMPFF", "PTSPFF").c_str()))
            return NcFehler("Beim Holen eines NC-Programms ist der NC-Fehler %d aufgetreten");
        return FalschesTelegramm(TEXT_HOLEN_FALSCH);
    }
    case 15:
        return SendeAuftrag(Name("TNMPF ", "TNSPF ").c_str(), nullptr, 0, 14);
    case 16:
        return SendeAuftrag(Name("REMPF ", "RESPF ").c_str(), nullptr, 0, POSITION_KEINE_ANTWORT);
    default:
        // The result of the send is not used: MeldeFehler has already reported the cause, and the
        // job fails whether or not the NC can be told.
        SendeAuftrag(Name("RNMPFF", "RNSPFF").c_str(), nullptr, 0, POSITION_KEINE_ANTWORT, m_bLetztesFragment != 0);
        SchliesseDateien();
        return -1;
    }
}
