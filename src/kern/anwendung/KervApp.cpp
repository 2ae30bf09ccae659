#include "kern/anwendung/KervApp.h"

#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/Sprachen.h"
#include "kern/anwendung/StartDaten.h"
#include "plattform/Dateisuche.h"
#include "plattform/EinzelInstanz.h"
#include "plattform/Format.h"
#include "plattform/System.h"

#include <algorithm>
#include <cctype>
#include <string_view>


namespace {

constexpr std::size_t kLaengeLanguage = 9; // "LANGUAGE:"

} // namespace

CKervApp::CKervApp(CProgrammKontext& kontext, CStartPorts ports)
    : m_kontext(kontext), m_ports(ports), m_texte(DeutscheTexte())
{
}

CKervApp::~CKervApp() = default;

std::filesystem::path CKervApp::SprachDateiPfad(std::string_view strName) const
{
    return std::filesystem::path(m_kontext.m_Verzeichnisse.g_strInstallationsVerzeichnis) /
           "Zedivorev" / "kerv" / plattform::Formatiere("VAMO%s.txt", std::string(strName).c_str());
}

void CKervApp::ZeigeFehler(int nOrt, short nNr, const std::string& zeilentext,
                           const std::string& info)
{
    m_Fehler.m_Daten.Loesche();
    m_Fehler.m_Daten.Setze(nOrt, nNr, zeilentext, info);
    m_Fehler.ZeigeFehler(m_ports.fehler);
}

bool CKervApp::InitInstance(const CStartUmgebung& umgebung)
{
    m_kontext.g_dLogischerBereich = 3000000.0;
    m_kontext.g_dLogEinheitenProPixel = 4000.0;
    m_kontext.g_dLogEinheitenProMm = 400.0;

    // A lock file that cannot be created at all does not keep the program from starting.
    if (m_instanz.Sperren(umgebung.m_sperrDatei) ==
        plattform::CEinzelInstanz::Ergebnis::LaeuftBereits) {
        m_ports.meldungen.Meldung(Text(IDS_BEREITS_GESTARTET), IMeldungen::ESymbol::Keins);
        return false;
    }

    auto& v = m_kontext.m_Verzeichnisse;
    const auto verzeichnisse = LeseVerzeichnisDatei(
        umgebung.m_programmVerzeichnis, umgebung.m_strInstallationsVorgabe, v, m_ports.fehler);
    if (!verzeichnisse.bStartFortsetzen)
        return false;

    LeseKonfigurationBeimStart(KonfigurationTxtPfad(v.g_strKonfigurationVerzeichnis),
                               m_kontext.m_Konfiguration, m_ports.fehler);
    LadeSpracheBeimStart();

    if (m_kontext.g_StatusDatei)
        m_kontext.g_StatusDatei->LeseAktuellenJob();

    m_ports.splash.Zeige();
    m_ports.splash.SetzePosition(0);
    const bool bGeladen = LadeDaten();
    m_ports.splash.Schliesse();
    if (!bGeladen)
        return false;

    m_kontext.g_astrWzTypName = BaueWzTypNamen(m_texte);

    if (!m_ports.bildschirme.ErzeugeHauptfenster())
        return false;
    m_ports.bildschirme.ZeigeHauptfenster();

    // The configuration document loads while its screen opens; every other screen relies on
    // its clamps, machine data and settings, so none opens after a failed load.
    switch (m_ports.bildschirme.OeffneKonfiguration()) {
    case EKonfigurationGeladen::Fehlgeschlagen:
        m_ports.meldungen.Meldung(Text(IDS_DATEI_NICHT_GELADEN), IMeldungen::ESymbol::Fehler);
        return false;
    case EKonfigurationGeladen::Abgebrochen:
        return false;
    case EKonfigurationGeladen::Geladen:
    case EKonfigurationGeladen::KeinBildschirm:
        break;
    }
    for (const auto bildschirm : kStartReihenfolge)
        m_ports.bildschirme.Oeffne(bildschirm);

    if (m_kontext.m_Konfiguration.g_nSoftwareTyp == ID_TYP_MASCHINE)
        m_pPtpKommu = m_ports.kommunikation.Erzeuge();
    return true;
}

void CKervApp::LadeSpracheBeimStart()
{
    auto& k = m_kontext.m_Konfiguration;
    k.g_strSprache = k.g_strSprache.size() > kLaengeLanguage ? k.g_strSprache.substr(kLaengeLanguage)
                                                            : std::string();
    const SSprache* sprache = SucheSprache(k.g_strSprache);
    m_bSprachDatei = false;
    const bool bUnbekannt = !sprache;
    if (bUnbekannt) {
        sprache = &kSprachen[0];
        k.g_strSprache = std::string(sprache->strName);
    } else if (sprache->nBefehl != ID_SPRACHE_DEUTSCH) {
        // A language whose texts are missing gives German texts without a message; the
        // error-text suffix stays that of the configured language.
        if (auto texte = plattform::CStringtabelle::LadeDatei(SprachDateiPfad(sprache->strName))) {
            m_texte.Uebernimm(*texte);
            m_bSprachDatei = true;
        }
    }
    m_nSprache = m_bSprachDatei ? sprache->nBefehl : ID_SPRACHE_DEUTSCH;
    m_strFehlertextSuffix = std::string(sprache->strSuffix);
    m_kontext.m_Verzeichnisse.g_strFehlertextVerzeichnis += m_strFehlertextSuffix;
    // Shown only now: the error dialog takes its description from the suffixed directory.
    if (bUnbekannt)
        ZeigeFehler(100, 112, "Failure in Konfiguration.txt");
}

bool CKervApp::LadeDaten()
{
    return LadeStartDaten(m_kontext, m_ports.splash, m_texte);
}

int CKervApp::ExitInstance()
{
    if (m_pPtpKommu) {
        if (!m_pPtpKommu->BeideBeendet())
            m_pPtpKommu->StoppeThreads();
        m_pPtpKommu.reset();
    }
    if (m_bSprachDatei) {
        m_texte = DeutscheTexte();
        m_bSprachDatei = false;
    }
    if (m_kontext.g_aBgKopfdaten)
        m_kontext.g_aBgKopfdaten->Leere();
    if (m_kontext.g_lstBasisDateien)
        m_kontext.g_lstBasisDateien->Leere();
    // The colours are saved as a step of the shutdown, not by a destructor; without a file
    // name nothing is written.
    m_kontext.g_FarbParameter.SchreibeDatei();
    m_instanz.Freigeben();
    return 0;
}

int CKervApp::OnSpracheWechseln(int nBefehl)
{
    // Everything is loaded and checked before anything changes, so a failed switch leaves the
    // program as it was.
    const SSprache* neu = SucheSpracheNachBefehl(nBefehl);
    if (!neu)
        neu = &kSprachen[0];
    auto texte = DeutscheTexte();
    bool bDatei = false;
    if (neu->nBefehl != ID_SPRACHE_DEUTSCH) {
        auto sprachTexte = plattform::CStringtabelle::LadeDatei(SprachDateiPfad(neu->strName));
        if (!sprachTexte) {
            m_ports.meldungen.Meldung(Text(IDS_SPRACHE_NICHT_LADBAR),
                                      IMeldungen::ESymbol::Ausrufezeichen);
            return -1;
        }
        texte.Uebernimm(*sprachTexte);
        bDatei = true;
    }
    m_texte = std::move(texte);
    m_bSprachDatei = bDatei;
    m_nSprache = neu->nBefehl;

    // A configured error-text directory is kept; only its language suffix changes.
    auto& fehlertexte = m_kontext.m_Verzeichnisse.g_strFehlertextVerzeichnis;
    if (!m_strFehlertextSuffix.empty() && fehlertexte.ends_with(m_strFehlertextSuffix))
        fehlertexte.resize(fehlertexte.size() - m_strFehlertextSuffix.size());
    m_strFehlertextSuffix = std::string(neu->strSuffix);
    fehlertexte += m_strFehlertextSuffix;

    auto& k = m_kontext.m_Konfiguration;
    k.g_strSprache = std::string(neu->strName);
    SchreibeKonfigurationTxt(KonfigurationTxtPfad(m_kontext.m_Verzeichnisse.g_strKonfigurationVerzeichnis),
                             k, m_ports.fehler);
    m_kontext.g_astrWzTypName = BaueWzTypNamen(m_texte);
    m_ports.bildschirme.BaueTexteNeu();
    return 0;
}

namespace {

bool GleichOhneFall(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool IstAutomationsAufruf(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.empty() || (a[0] != '-' && a[0] != '/'))
            continue;
        if (GleichOhneFall(a.substr(1), "Embedding") || GleichOhneFall(a.substr(1), "Automation"))
            return true;
    }
    return false;
}

CStartUmgebung StartUmgebung(const std::filesystem::path& programmVerzeichnis)
{
    CStartUmgebung u;
    u.m_programmVerzeichnis = programmVerzeichnis;
    u.m_strInstallationsVorgabe = StandardInstallationsVerzeichnis();
    u.m_sperrDatei = plattform::SperrDateiPfad(programmVerzeichnis, "Kerv");
    return u;
}

bool CKervApp::OnFileOpen(const std::function<void(const std::filesystem::path&)>& standardOeffnen)
{
    // The working directory belongs to the whole process, and the link and set-up threads run
    // while the dialog is open: the dialog gets the order directory as its start instead.
    const std::filesystem::path verzeichnis = m_kontext.m_Verzeichnisse.g_strAuftragVerzeichnis;
    std::error_code ec;
    if (verzeichnis.empty() || !std::filesystem::is_directory(verzeichnis, ec))
        return false;
    standardOeffnen(verzeichnis);
    return true;
}
