#include "kern/verbindung/SeriellNcDaten.h"

#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/Format.h"
#include "plattform/Schnittstellentabelle.h"
#include "plattform/Stringtabelle.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Write time-outs of the link: a second per character on top of five.
constexpr int SCHREIBGRENZE_MS = 5000;
constexpr int SCHREIBGRENZE_JE_ZEICHEN_MS = 1000;

std::string ErsetzePlatzhalter(std::string text, const std::string& wert)
{
    const std::size_t p = text.find("%1");
    if (p != std::string::npos)
        text.replace(p, 2, wert);
    return text;
}

// The operator reads the reason in German; the system's number stays for the service.
std::string Grund(int nErrno)
{
    const char* text = "Systemfehler";
    switch (nErrno) {
    case ENOENT: text = "Gerät nicht vorhanden"; break;
    case EACCES:
    case EPERM: text = "Zugriff verweigert"; break;
    case EWOULDBLOCK: text = "von einem anderen Programm belegt"; break;
    case EBUSY: text = "Gerät belegt"; break;
    case EIO: text = "Ein-/Ausgabefehler, Gegenstelle getrennt"; break;
    case ENXIO:
    case ENODEV: text = "Gerät nicht bereit"; break;
    case ENOTTY:
    case EINVAL: text = "keine serielle Schnittstelle"; break;
    case ETIMEDOUT: text = "Zeitüberschreitung beim Senden"; break;
    default: break;
    }
    return plattform::Formatiere("%s (Systemfehler %d)", text, nErrno);
}

} // namespace

CSeriellNcDaten::CSeriellNcDaten(const SSeriellNcUmgebung& u)
    : m_uhr(u.uhr), m_fehler(u.fehler), m_pVerbindungOffen(u.pVerbindungOffen)
{
    if (u.bBueroInstallation)
        return;
    m_strPortname = plattform::Formatiere("COM%d", static_cast<int>(u.typ.m_nNcComPort));
    if (u.typ.m_bNcSchnittstelleAktiv == 0)
        return;

    const std::filesystem::path tabelle = u.konfigurationsVerzeichnis / plattform::CSchnittstellentabelle::DATEINAME;
    std::vector<plattform::CSchnittstellentabelle::SProblem> probleme;
    const auto ports = plattform::CSchnittstellentabelle::LadeDatei(tabelle, &probleme);
    for (const auto& p : probleme) {
        CFehlerDaten d;
        d.Setze(FEHLERORT_NC_KOMMUNIKATION, FEHLERNR_EINTRAG);
        d.m_strDatei = tabelle.string();
        d.m_nZeile = p.nZeile;
        d.m_strZeilentext = p.strZeile;
        d.m_strInfo = p.strGrund;
        m_fehler.ZeigeFehler(d);
    }
    m_strGeraet = ports.Geraet(u.typ.m_nNcComPort);
    m_strOeffnenText =
        ErsetzePlatzhalter(u.texte.Text(IDS_SCHNITTSTELLE_FEHLGESCHLAGEN), m_strPortname) + " (NC Kommunication)";
    m_strVerlorenText = ErsetzePlatzhalter(u.texte.Text(IDS_VERBINDUNG_UNTERBROCHEN), m_strPortname);
    if (m_strVerlorenText.empty())
        m_strVerlorenText = "Verbindung zur Maschine über " + m_strPortname + " unterbrochen";
    if (!Oeffne())
        MeldeOeffnen();
}

bool CSeriellNcDaten::Oeffne()
{
    Schliesse();
    m_bGestoert = false;
    std::string grund;
    if (!m_hPort.Oeffne(m_strGeraet, &grund)) {
        m_strGrund = Grund(m_hPort.Fehlernummer());
        return false;
    }
    // Settings that do not take leave the port open and the link closed, without a message.
    SetzeOffen(m_hPort.Konfiguriere());
    return m_bVerbindungOffen;
}

void CSeriellNcDaten::Schliesse()
{
    m_hPort.Schliesse();
    SetzeOffen(false);
}

void CSeriellNcDaten::Aufgelegt()
{
    if (m_bGestoert)
        return;
    m_strGrund = Grund(EIO);
    m_bGestoert = true;
}

void CSeriellNcDaten::SetzeOffen(bool b)
{
    m_bVerbindungOffen = b;
    if (m_pVerbindungOffen)
        *m_pVerbindungOffen = b;
}

void CSeriellNcDaten::MeldeOeffnen()
{
    MeldePort(FEHLERNR_OEFFNEN, m_strOeffnenText);
}

void CSeriellNcDaten::MeldeVerloren()
{
    MeldePort(FEHLERNR_VERBINDUNG_UNTERBROCHEN, m_strVerlorenText);
}

void CSeriellNcDaten::MeldePort(short nNr, const std::string& text)
{
    CFehlerDaten d;
    d.Setze(FEHLERORT_NC_KOMMUNIKATION, nNr);
    // The device is named as the file that could not be opened; a lost link concerns no file,
    // the device stays in the value.
    if (nNr == FEHLERNR_OEFFNEN)
        d.m_strDatei = m_strGeraet;
    d.m_strZeilentext = text;
    d.m_strInfo = m_strGrund;
    d.m_strWert = m_strGeraet;
    m_fehler.ZeigeFehler(d);
}

void CSeriellNcDaten::Melde(const std::string& text, const std::string& info)
{
    CFehlerDaten d;
    d.Setze(FEHLERORT_NC_KOMMUNIKATION, FEHLERNR_ANTWORT_UNVOLLSTAENDIG);
    d.m_strZeilentext = text;
    d.m_strWert = m_strGeraet;
    d.m_strInfo = info;
    m_fehler.ZeigeFehler(d);
}

int CSeriellNcDaten::Lese(unsigned nAnzahl, unsigned nWarteMs)
{
    // After a failure nothing more can come: the procedure gives up at once, not after its
    // time limits, and the owner closes the port.
    if (!m_hPort.Offen() || m_bGestoert || nAnzahl == 0)
        return 0;
    nAnzahl = std::min(nAnzahl, PUFFERGROESSE);
    const auto start = m_uhr.Jetzt();
    const auto r = m_hPort.Lese(m_pEmpfangspuffer.data(), nAnzahl, static_cast<int>(nWarteMs), m_uhr);
    if (r.eErgebnis == plattform::CSeriellerPort::ELesen::Nichts)
        return 0;
    if (r.eErgebnis == plattform::CSeriellerPort::ELesen::Fehler) {
        // A port that fails is the owner's to report, once for the whole outage.
        m_strGrund = Grund(m_hPort.Fehlernummer());
        m_bGestoert = true;
        return -1;
    }
    if (nWarteMs > 0 && m_uhr.Jetzt() - start > std::chrono::milliseconds(nWarteMs))
        return -1;
    if (r.nGelesen != nAnzahl) {
        Melde(plattform::Formatiere("Zeichenanzahl stimmt nicht %d", static_cast<int>(r.nGelesen)));
        return -1;
    }
    return static_cast<int>(r.nGelesen);
}

int CSeriellNcDaten::Schreibe(unsigned nAnzahl, const std::uint8_t* pDaten, bool bEingabeVerwerfen)
{
    if (!m_hPort.Offen() || m_bGestoert)
        return 0;
    nAnzahl = std::min(nAnzahl, PUFFERGROESSE);
    std::memcpy(m_pSendepuffer.data(), pDaten, nAnzahl);
    const int nGrenze = SCHREIBGRENZE_MS + SCHREIBGRENZE_JE_ZEICHEN_MS * static_cast<int>(nAnzahl);
    if (m_hPort.Schreibe(m_pSendepuffer.data(), nAnzahl, bEingabeVerwerfen, nGrenze, m_uhr))
        return 1;
    // A dead line fails every character of a block: the owner reports the outage once.
    m_strGrund = Grund(m_hPort.Fehlernummer());
    m_bGestoert = true;
    return 0;
}
