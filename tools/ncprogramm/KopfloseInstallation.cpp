#include "KopfloseInstallation.h"

#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/Sprachen.h"
#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/fehler/FehlerText.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

namespace fs = std::filesystem;

CKopfloseInstallation::CKopfloseInstallation(IFehlerSenke& senke)
    : m_Senke(senke), m_Ports(m_Programm, m_Senke, &m_Testausgabe), m_Texte(DeutscheTexte())
{
    m_Programm.Baue(m_Ports.Ports());
}

// The documents withdraw their pointers while the program still stands.
CKopfloseInstallation::~CKopfloseInstallation()
{
    m_Programm.StoppeVerbindung();
    m_Ports.SchliesseDokumente();
    m_Programm.Abbau();
}

bool CKopfloseInstallation::Lade(const fs::path& programmVerzeichnis)
{
    const bool bOk = StarteKopflos(m_Programm, m_Ports, programmVerzeichnis, m_strGrund);
    // What ncprogramm prints is in the installation's language, as the program shows it: its
    // texts over the built-in German ones (the error descriptions come from the directory with
    // the language's suffix).
    std::string sprache = Kontext().m_Konfiguration.g_strSprache;
    if (sprache.rfind("LANGUAGE:", 0) == 0)
        sprache.erase(0, 9);
    const SSprache* pSprache = SucheSprache(sprache);
    if (pSprache != nullptr && pSprache->nBefehl != ID_SPRACHE_DEUTSCH)
        if (auto texte = plattform::CStringtabelle::LadeDatei(
                fs::path(Kontext().m_Verzeichnisse.g_strInstallationsVerzeichnis) / "Zedivorev" / "kerv" /
                plattform::Formatiere("VAMO%s.txt", std::string(pSprache->strName).c_str())))
            m_Texte.Uebernimm(*texte);
    return bOk;
}

fs::path CKopfloseInstallation::FehlertextVerzeichnis() const
{
    return m_Programm.Kontext().m_Verzeichnisse.g_strFehlertextVerzeichnis;
}

fs::path CKopfloseInstallation::BgPfad(const std::string& name) const
{
    return fs::path(m_Programm.Kontext().m_Verzeichnisse.g_strAuftragVerzeichnis) / name;
}

std::unique_ptr<CBgDaten> CKopfloseInstallation::LeseBg(const std::string& name, int& nErgebnis)
{
    auto bg = std::make_unique<CBgDaten>();
    bg->m_pUmgebung = &m_Programm.Auswertung().Basis();
    nErgebnis = bg->LeseDatei(BgPfad(name), AUFTRAG_VOLL);
    return bg;
}

std::string CKopfloseInstallation::Text(int nNr, std::initializer_list<std::string> werte) const
{
    // One pass over the text, so that a value holding "%2" stays as it is.
    const std::string& text = m_Texte.Text(nNr);
    const std::vector<std::string> w(werte);
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : w.size();
        if (text[i] == '%' && n < w.size()) {
            s += w[n];
            ++i;
        } else {
            s += text[i];
        }
    }
    return s;
}

std::string CKopfloseInstallation::Beschreibe(const CFehlerDaten& f) const
{
    std::string s = Text(IDS_KOPFLOS_FEHLER, {std::to_string(f.m_nFehlerort), std::to_string(f.m_nFehlerNr),
                                      LeseFehlerbeschreibung(FehlertextVerzeichnis(), f.m_nFehlerNr)});
    // A line number only where there is a line: a file that cannot be opened has none.
    if (!f.m_strDatei.empty())
        s += "\n  " + (f.m_nZeile > 0 ? Text(IDS_KOPFLOS_DATEI_ZEILE, {f.m_strDatei, std::to_string(f.m_nZeile)})
                                      : Text(IDS_KOPFLOS_DATEI, {f.m_strDatei}));
    if (!f.m_strZeilentext.empty())
        s += "\n  " + Text(IDS_KOPFLOS_ZEILENTEXT, {f.m_strZeilentext});
    if (!f.m_strInfo.empty())
        s += "\n  " + Text(IDS_KOPFLOS_INFO, {f.m_strInfo});
    if (!f.m_strWert.empty())
        s += "\n  " + Text(IDS_KOPFLOS_WERT, {f.m_strWert});
    return s;
}
