#include "kern/verbindung/SeriellNcDaten.h"

#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/Format.h"
#include "plattform/Schnittstellentabelle.h"
#include "plattform/Stringtabelle.h"

#include <algorithm>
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

} // namespace

CSeriellNcDaten::CSeriellNcDaten(const SSeriellNcUmgebung& u)
    : m_uhr(u.uhr), m_fehler(u.fehler)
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
        d.m_nFehlerort = FEHLERORT_NC_KOMMUNIKATION;
        d.m_strDatei = tabelle.string();
        d.m_nZeile = p.nZeile;
        d.m_strZeilentext = p.strZeile;
        d.m_strInfo = p.strGrund;
        m_fehler.ZeigeFehler(d);
    }
    m_strGeraet = ports.Geraet(u.typ.m_nNcComPort);

    std::string grund;
    if (!m_hPort.Oeffne(m_strGeraet, &grund)) {
        CFehlerDaten d;
        d.m_nFehlerort = IDS_SCHNITTSTELLE_FEHLGESCHLAGEN;
        d.m_strZeilentext =
            ErsetzePlatzhalter(u.texte.Text(IDS_SCHNITTSTELLE_FEHLGESCHLAGEN), m_strPortname) + " (NC Kommunication)";
        d.m_strWert = m_strGeraet;
        d.m_strInfo = grund;
        m_fehler.ZeigeFehler(d);
        return;
    }
    // Settings that do not take leave the port open and the link closed, without a message.
    m_bVerbindungOffen = m_hPort.Konfiguriere();
    if (m_bVerbindungOffen && u.pVerbindungOffen)
        *u.pVerbindungOffen = true;
}

void CSeriellNcDaten::Melde(const std::string& text, const std::string& info)
{
    CFehlerDaten d;
    d.m_nFehlerort = FEHLERORT_NC_KOMMUNIKATION;
    d.m_strZeilentext = text;
    d.m_strWert = m_strGeraet;
    d.m_strInfo = info;
    m_fehler.ZeigeFehler(d);
}

int CSeriellNcDaten::Lese(unsigned nAnzahl, unsigned nWarteMs)
{
    if (!m_hPort.Offen() || nAnzahl == 0)
        return 0;
    nAnzahl = std::min(nAnzahl, PUFFERGROESSE);
    const auto start = m_uhr.Jetzt();
    const auto r = m_hPort.Lese(m_pEmpfangspuffer.data(), nAnzahl, static_cast<int>(nWarteMs), m_uhr);
    if (r.eErgebnis == plattform::CSeriellerPort::ELesen::Nichts)
        return 0;
    if (r.eErgebnis == plattform::CSeriellerPort::ELesen::Fehler) {
        Melde("Error in ReadFile()", r.strGrund);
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
    nAnzahl = std::min(nAnzahl, PUFFERGROESSE);
    std::memcpy(m_pSendepuffer.data(), pDaten, nAnzahl);
    std::string grund;
    const int nGrenze = SCHREIBGRENZE_MS + SCHREIBGRENZE_JE_ZEICHEN_MS * static_cast<int>(nAnzahl);
    if (m_hPort.Schreibe(m_pSendepuffer.data(), nAnzahl, bEingabeVerwerfen, nGrenze, m_uhr, &grund)) {
        m_bSchreibfehlerGemeldet = false;
        return 1;
    }
    // One report per run of failures: a dead line fails every character of a block.
    if (!m_bSchreibfehlerGemeldet)
        Melde("WriteFile()", grund);
    m_bSchreibfehlerGemeldet = true;
    return 0;
}
