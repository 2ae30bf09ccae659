#include "KopfloseInstallation.h"

#include "kern/fehler/FehlerText.h"
#include "plattform/Format.h"

namespace fs = std::filesystem;

CKopfloseInstallation::CKopfloseInstallation(IFehlerSenke& senke)
    : m_Ports(m_Programm.Kontext(), senke, &m_Testausgabe)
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
    return StarteKopflos(m_Programm, m_Ports, programmVerzeichnis, m_strGrund);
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
    nErgebnis = bg->LeseDatei(BgPfad(name), 8);
    return bg;
}

std::string CKopfloseInstallation::Beschreibe(const CFehlerDaten& f) const
{
    std::string s = plattform::Formatiere("location %d, number %d: %s", f.m_nFehlerort, f.m_nFehlerNr,
                                          LeseFehlerbeschreibung(FehlertextVerzeichnis(), f.m_nFehlerNr).c_str());
    if (!f.m_strDatei.empty())
        s += "\n  file: " + f.m_strDatei + plattform::Formatiere(", line %d", f.m_nZeile);
    if (!f.m_strZeilentext.empty())
        s += "\n  line: " + f.m_strZeilentext;
    if (!f.m_strInfo.empty())
        s += "\n  info: " + f.m_strInfo;
    if (!f.m_strWert.empty())
        s += "\n  value: " + f.m_strWert;
    return s;
}
