#include "KopfloseInstallation.h"

#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/KonfigurationTxt.h"
#include "kern/anwendung/Sprachen.h"
#include "kern/anwendung/StartDaten.h"
#include "kern/anwendung/Verzeichnisse.h"
#include "kern/fehler/FehlerText.h"
#include "kern/konfiguration/KonfigurationDoc.h"
#include "kern/werkzeuge/WzVerwaltungDoc.h"
#include "kern/werkzeuge/WzVerwaltungMelder.h"
#include "plattform/Format.h"

namespace fs = std::filesystem;

// Nothing is created or changed behind the operator's back: every question is answered no.
class CKopfloseInstallation::CStilleRueckfragen final : public IKonfigurationRueckfragen {
public:
    explicit CStilleRueckfragen(std::string& grund) : m_strGrund(grund) {}
    bool FrageJaNein(int) override { return false; }
    void ZeigeHinweis(int) override {}
    void BeendeAnwendung() override {}
    void GibStartSperreFrei() override {}
    void ZeigeArchivFehler(const fs::path& pfad, bool, const std::string& grund) override
    {
        m_strGrund = pfad.string() + ": " + grund;
    }

private:
    std::string& m_strGrund;
};

class CKopfloseInstallation::CStilleWzMeldungen final : public IWzVerwaltungMelder {
public:
    explicit CStilleWzMeldungen(std::string& grund) : m_strGrund(grund) {}
    bool FrageLeerDateiAnlegen() override { return false; }
    void BeendeProgramm() override {}
    void MeldeLadefehler(const fs::path& p, const std::string& g) override { Merke(p, g); }
    void MeldeSpeicherfehler(const fs::path& p, const std::string& g) override { Merke(p, g); }
    void MeldePlaetzeBehalten(const std::vector<int>&) override {}
    void MeldeKopierenNichtErlaubt() override {}

private:
    void Merke(const fs::path& p, const std::string& g) { m_strGrund = p.string() + ": " + g; }
    std::string& m_strGrund;
};

CKopfloseInstallation::CKopfloseInstallation(IFehlerSenke& senke)
    : m_Senke(senke), m_Texte(DeutscheTexte())
{
    auto basis = std::make_unique<CBasisDateiListeLader>(senke);
    auto makros = std::make_unique<CMakroListeLader>(senke);
    auto profile = std::make_unique<CProfilListeLader>(m_Kontext, senke);
    m_pBasis = basis.get();
    m_pMakros = makros.get();
    m_pProfile = profile.get();
    m_Kontext.g_lstBasisDateien = std::move(basis);
    m_Kontext.g_aMakroListenElemente = std::move(makros);
    m_Kontext.g_aProfilDaten = std::move(profile);
    m_pRueckfragen = std::make_unique<CStilleRueckfragen>(m_strGrund);
    m_pWzMeldungen = std::make_unique<CStilleWzMeldungen>(m_strGrund);
}

// The documents unpublish their pointers while the context still stands.
CKopfloseInstallation::~CKopfloseInstallation()
{
    m_pUmgebung.reset();
    m_pWzVerwaltung.reset();
    m_pKonfiguration.reset();
}

bool CKopfloseInstallation::Lade(const fs::path& programmVerzeichnis)
{
    auto& v = m_Kontext.m_Verzeichnisse;
    if (!fs::is_regular_file(VerzeichnisDateiPfad(programmVerzeichnis))) {
        m_strGrund = VerzeichnisDateiPfad(programmVerzeichnis).string() + ": not found";
        return false;
    }
    if (!LeseVerzeichnisDatei(programmVerzeichnis, StandardInstallationsVerzeichnis(), v, m_Senke)
             .bStartFortsetzen) {
        m_strGrund = "directory file cannot be used";
        return false;
    }
    // Read only: unlike the program's start, a tool leaves "Konfiguration.txt" as it is.
    LeseKonfigurationTxt(KonfigurationTxtPfad(v.g_strKonfigurationVerzeichnis),
                         m_Kontext.m_Konfiguration, m_Senke);
    std::string sprache = m_Kontext.m_Konfiguration.g_strSprache;
    if (sprache.rfind("LANGUAGE:", 0) == 0)
        sprache.erase(0, 9);
    const SSprache* pSprache = SucheSprache(sprache);
    v.g_strFehlertextVerzeichnis += std::string((pSprache != nullptr ? pSprache : &kSprachen[0])->strSuffix);

    CStilleStartAnzeige anzeige;
    if (!LadeStartDaten(m_Kontext, anzeige, m_Texte)) {
        m_strGrund = v.g_strSystemVerzeichnis + ": system directory missing";
        return false;
    }

    m_pKonfiguration = std::make_unique<CKonfigurationDoc>(
        v.g_strKonfigurationVerzeichnis, v.g_strKonfigurationSicherungVerzeichnis,
        m_Kontext.m_KonfigurationZeiger, *m_pRueckfragen);
    if (!m_pKonfiguration->OnNewDocument() || m_Kontext.m_KonfigurationZeiger.g_pZedivorevDaten == nullptr) {
        if (m_strGrund.empty())
            m_strGrund = v.g_strKonfigurationVerzeichnis + ": configuration cannot be loaded";
        return false;
    }
    const CZedivorevDaten& md = *m_Kontext.m_KonfigurationZeiger.g_pZedivorevDaten;
    CWzVerwaltungEinstellungen e{v.g_strKonfigurationVerzeichnis, v.g_strKonfigurationSicherungVerzeichnis,
                                 md.m_nAnzahlWerkzeugplaetze, md.m_nAnzahlMagazinplaetze};
    m_pWzVerwaltung = std::make_unique<CWzVerwaltungDoc>(e, *m_pWzMeldungen, &m_Kontext.g_pWzDatenArray);
    if (!m_pWzVerwaltung->OnNewDocument() || m_Kontext.g_pWzDatenArray == nullptr) {
        if (m_strGrund.empty())
            m_strGrund = v.g_strKonfigurationVerzeichnis + ": tool table cannot be loaded";
        return false;
    }

    m_pUmgebung = std::make_unique<CAuswertungsumgebung>(m_Kontext, m_pBasis->Liste(), m_Texte,
                                                         m_Senke, m_Testausgabe);
    if (!m_pUmgebung->Aktualisiere()) {
        m_strGrund = "evaluation environment incomplete";
        return false;
    }
    return true;
}

fs::path CKopfloseInstallation::FehlertextVerzeichnis() const
{
    return m_Kontext.m_Verzeichnisse.g_strFehlertextVerzeichnis;
}

fs::path CKopfloseInstallation::BgPfad(const std::string& name) const
{
    return fs::path(m_Kontext.m_Verzeichnisse.g_strAuftragVerzeichnis) / name;
}

std::unique_ptr<CBgDaten> CKopfloseInstallation::LeseBg(const std::string& name, int& nErgebnis)
{
    auto bg = std::make_unique<CBgDaten>();
    bg->m_pUmgebung = &m_pUmgebung->Basis();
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
