#include "oberflaeche/anwendung/KervAnwendung.h"

#include "kern/verbindung/PtpKommu.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/rahmen/SystemAusschalten.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/werkzeuge/WzVerwaltungDoc.h"
#include "kern/anwendung/BgKopfListeStart.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/StartLader.h"
#include "kern/jobs/BgKopfAnschluss.h"
#include "kern/jobs/StatusDatei.h"
#include "oberflaeche/anwendung/SplashWnd.h"
#include "oberflaeche/bildschirme/BildschirmVorlagen.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <strings.h>
#include <unistd.h>

namespace {

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// On a machine PC: the communication owner with its thread, over the program's PLC data.
// The worker thread's reports reach the error dialog on the user-interface thread, queued.
class CWarteschlangenFehlerSenke final : public IFehlerSenke {
public:
    explicit CWarteschlangenFehlerSenke(IFehlerSenke& ui) : m_ui(ui) {}
    void ZeigeFehler(const CFehlerDaten& d) override
    {
        if (QThread::currentThread() == qApp->thread()) {
            m_ui.ZeigeFehler(d);
            return;
        }
        QMetaObject::invokeMethod(qApp, [ui = &m_ui, kopie = d] { ui->ZeigeFehler(kopie); }, Qt::QueuedConnection);
    }

private:
    IFehlerSenke& m_ui;
};

class CKommunikation final : public IPtpKommu {
public:
    // start: the owner's set-up, given the sink the thread may report through.
    CKommunikation(IFehlerSenke& ui, const std::function<SPtpKommuStart(IFehlerSenke&)>& start)
        : m_fehler(ui), m_kommu(start(m_fehler))
    {
    }
    bool BeideBeendet() const override { return m_kommu.BeideBeendet(); }
    void StoppeThreads() override { m_kommu.StoppeThreads(); }
    CRuestenThread* RuestenThread() override { return &m_kommu.RuestenThread(); }

private:
    CWarteschlangenFehlerSenke m_fehler;
    CPtp_Kommu m_kommu;
};

// The tick's PLC port: the program's PLC data object.
class CPlcZyklusAnschluss final : public IPlcZyklus {
public:
    explicit CPlcZyklusAnschluss(CPlcDaten& plc) : m_plc(plc) {}
    void Zyklus() override { m_plc.Zyklus(); }

private:
    CPlcDaten& m_plc;
};

// The tick's coordination port: the program's production coordination.
class CKoordinationsZyklusAnschluss final : public IKoordinationsZyklus {
public:
    explicit CKoordinationsZyklusAnschluss(CKoordination& k) : m_k(k) {}
    void Zyklus() override { m_k.Zyklus(); }

private:
    CKoordination& m_k;
};

// "Testausgabe" statements of a pass evaluated for production: shown to the operator.
class CTestausgabeMeldung final : public ITestausgabe {
public:
    explicit CTestausgabeMeldung(CKervAnwendung& app) : m_app(app) {}
    void ZeigeTestausgabe(const std::string& text) override { m_app.Meldung(text, IMeldungen::ESymbol::Keins); }

private:
    CKervAnwendung& m_app;
};

constexpr int IDS_AUSSCHALTEN_FEHLGESCHLAGEN = 34600;
constexpr int IDS_WZ_LEERDATEI = 32924;
constexpr int IDS_KOPIEREN_NICHT_ERLAUBT = 33411;
constexpr int IDS_DATEI_NICHT_GELESEN = 34704;
constexpr int IDS_DATEI_NICHT_GESPEICHERT = 34705;
constexpr int IDS_PLAETZE_BEHALTEN = 34706;

// The tool table document's questions and messages as message boxes.
class CWzMelder final : public IWzVerwaltungMelder {
public:
    explicit CWzMelder(CKervAnwendung& app) : m_app(app) {}
    bool FrageLeerDateiAnlegen() override
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Qt8(m_app.Text(IDS_WZ_LEERDATEI)),
                        QMessageBox::Yes | QMessageBox::No, m_app.Hauptfenster());
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    void BeendeProgramm() override { m_app.BeendeProgramm(); }
    void MeldeLadefehler(const std::filesystem::path& pfad, const std::string& grund) override
    {
        Melde(IDS_DATEI_NICHT_GELESEN, pfad, grund);
    }
    void MeldeSpeicherfehler(const std::filesystem::path& pfad, const std::string& grund) override
    {
        Melde(IDS_DATEI_NICHT_GESPEICHERT, pfad, grund);
    }
    void MeldePlaetzeBehalten(const std::vector<int>& aPlaetze) override
    {
        QStringList l;
        for (int p : aPlaetze)
            l << QString::number(p);
        m_app.Meldung(Qt8(m_app.Text(IDS_PLAETZE_BEHALTEN)).arg(l.join(QStringLiteral(", "))).toStdString(),
                      IMeldungen::ESymbol::Ausrufezeichen);
    }
    void MeldeKopierenNichtErlaubt() override
    {
        m_app.Meldung(m_app.Text(IDS_KOPIEREN_NICHT_ERLAUBT), IMeldungen::ESymbol::Ausrufezeichen);
    }

private:
    void Melde(int nText, const std::filesystem::path& pfad, const std::string& grund)
    {
        m_app.Meldung(Qt8(m_app.Text(nText)).arg(QString::fromStdString(pfad.string()), Qt8(grund)).toStdString(),
                      IMeldungen::ESymbol::Fehler);
    }
    CKervAnwendung& m_app;
};

// The document class of each screen the start-up opens.
const char* DokumentKlasse(EBildschirm b)
{
    switch (b) {
    case EBildschirm::Konfiguration: return "CKonfigurationDoc";
    case EBildschirm::WzVerwaltung: return "CWzVerwaltungDoc";
    case EBildschirm::Bearbeitung: return "CBearbeitungDoc";
    case EBildschirm::BgCreate: return "CBgCreateDoc";
    case EBildschirm::Service: return "CServiceDoc";
    case EBildschirm::Wartung: return "CWartungDoc";
    case EBildschirm::BgDebug: return "CBgDebugDoc";
    case EBildschirm::Job: return "CJobDoc";
    case EBildschirm::ProfilVerwaltung: return "CProfilVerwaltungDoc";
    case EBildschirm::DiagnoseMain: return "CDiagnoseMainDoc";
    case EBildschirm::DateiVerwaltung: return "CDateiVerwaltungDoc";
    case EBildschirm::Start: return "CStartDoc";
    }
    return "";
}

} // namespace

CKervAnwendung::CKervAnwendung(IAusschalten* ausschalten)
    : m_threadMeldungen(m_kontext.m_Alarme),
      m_koordinationsAnschluss(*this),
      m_fehlerSenke([this] {
          CFehlerDialogSenke::CUmgebung u;
          u.pEltern = m_pMainFrame.get();
          u.fehlertexte = m_kontext.m_Verzeichnisse.g_strFehlertextVerzeichnis;
          if (m_pApp) {
              u.strInfo = m_pApp->Text(IDS_INFO);
              u.strWert = m_pApp->Text(IDS_WERT);
          }
          return u;
      })
{
    m_kontext.g_PlcDaten = std::make_unique<CPlcDaten>(CPlcUmgebung{
        m_uhr, m_threadMeldungen, m_kontext.m_KonfigurationZeiger,
        [this] { return m_kontext.m_Konfiguration.g_nSoftwareTyp == ID_TYP_MASCHINE; }});
    m_pPlc = std::make_unique<CPlcZyklusAnschluss>(*m_kontext.g_PlcDaten);
    m_kontext.g_Koordination = std::make_unique<CKoordination>(CKoordinationsUmgebung{
        *m_kontext.g_PlcDaten, m_kontext.m_KonfigurationZeiger, m_kontext.g_bSimulationsbetrieb,
        [this] { return m_kontext.m_Konfiguration.g_nSoftwareTyp == ID_TYP_MASCHINE; }, m_uhr,
        m_threadMeldungen, m_fehlerSenke, m_koordinationsAnschluss, m_koordinationsAnschluss,
        m_koordinationsAnschluss, m_koordinationsAnschluss, m_koordinationsAnschluss,
        m_kontext.m_Verzeichnisse.g_strInstallationsVerzeichnis, [this]() -> IProgrammUebertragung* {
            IPtpKommu* p = Kommunikation();
            return p ? p->RuestenThread() : nullptr;
        }});
    m_pKoordination = std::make_unique<CKoordinationsZyklusAnschluss>(*m_kontext.g_Koordination);
    if (!ausschalten) {
        m_pSystemAusschalten = std::make_unique<CSystemAusschalten>();
        ausschalten = m_pSystemAusschalten.get();
    }
    m_pAusschalten = ausschalten;
    // The stores the start-up fills; a file that cannot be read is shown in the error dialog.
    auto basisDateien = std::make_unique<CBasisDateiListeLader>(m_fehlerSenke);
    CBasisDateiListe& basisListe = basisDateien->Liste();
    m_kontext.g_lstBasisDateien = std::move(basisDateien);
    m_kontext.g_aMakroListenElemente = std::make_unique<CMakroListeLader>(m_fehlerSenke);
    m_kontext.g_aProfilDaten = std::make_unique<CProfilListeLader>(m_kontext, m_fehlerSenke);
    m_pApp = std::make_unique<CKervApp>(
        m_kontext, CStartPorts{*this, *this, m_fehlerSenke, *this, *this});
    // The head list and the status file know each other: the list tells the status file of
    // every head it adds or replaces, the status file reads the heads. No screen that shows
    // the list exists yet, so nothing is refreshed.
    auto koepfe = std::make_unique<CBgKopfListeStart>(CBgKopfListeUmgebung{
        &m_kontext.m_Verzeichnisse.g_strAuftragVerzeichnis, nullptr, nullptr, &m_fehlerSenke,
        &m_kontext.g_bFehlerAnzeigen});
    CBgKopfListe& liste = *koepfe->Liste();
    m_kontext.g_aBgKopfdaten = std::move(koepfe);
    m_pBgKopfAnschluss = std::make_unique<CBgKopfAnschluss>(liste);
    m_pRuestBelegung = std::make_unique<CRuestBelegungAnschluss>(m_kontext.m_KonfigurationZeiger);
    // The status file reads its error texts from the application's table, which lives as long
    // as the application object.
    auto status = std::make_unique<CStatusDatei>(CStatusDateiUmgebung{
        &m_kontext.m_Verzeichnisse.g_strStatusVerzeichnis, &m_kontext.m_Verzeichnisse.g_strAuftragVerzeichnis,
        &m_fehlerSenke, &m_wanduhr, m_pBgKopfAnschluss.get(), &m_pApp->Texte()});
    CStatusDatei* pStatus = status.get();
    m_kontext.g_StatusDatei = std::move(status);
    liste.Umgebung().pStatus = pStatus;
    // The production's services over the same context; the coordination reaches them through
    // its ports. No production screen or pass test display exists yet: a take-off tells no
    // view and a set-up never holds for the operator.
    m_pTestausgabe = std::make_unique<CTestausgabeMeldung>(*this);
    m_pProduktion = std::make_unique<CProduktionsAnschluss>(
        m_kontext, CProduktionsAnschlussUmgebung{
                       &basisListe, &m_pApp->Texte(), &m_fehlerSenke, m_pTestausgabe.get(),
                       pStatus, [this]() -> const int* {
                           return m_pWzVerwaltung ? &m_pWzVerwaltung->m_nSortierung : nullptr;
                       }});
}

CKervAnwendung::~CKervAnwendung()
{
    if (auto* liste = m_kontext.g_aBgKopfdaten ? m_kontext.g_aBgKopfdaten->Liste() : nullptr)
        liste->Umgebung().pStatus = nullptr;
    m_pProduktion.reset();
    m_kontext.g_StatusDatei.reset();
    m_pApp.reset();
    m_pMainFrame.reset();
    m_pWzVerwaltung.reset();
    m_pKoordination.reset();
    m_pPlc.reset();
    // Before the ports they hold.
    m_kontext.g_Koordination.reset();
    m_kontext.g_PlcDaten.reset();
}

int CKervAnwendung::Ausfuehren(const CStartUmgebung& umgebung)
{
    if (!m_pApp->InitInstance(umgebung)) {
        m_pApp->ExitInstance();
        return 1;
    }
    const int nCode = QApplication::exec();
    if (m_pMainFrame)
        m_pMainFrame->hide();
    const int nExit = m_pApp->ExitInstance();
    // The PC goes off only after the program has ended cleanly; a refusal is said.
    if (m_bAusschalten) {
        m_bAusschalten = false;
        if (!m_pAusschalten->Ausschalten())
            Meldung(Text(IDS_AUSSCHALTEN_FEHLGESCHLAGEN), ESymbol::Fehler);
    }
    return nCode != 0 ? nCode : nExit;
}

void CKervAnwendung::SpracheWechseln(int nBefehl)
{
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [this, nBefehl] { m_pApp->OnSpracheWechseln(nBefehl); });
}

void CKervAnwendung::Zeige()
{
    m_pSplash = std::make_unique<CSplashWnd>();
    m_pSplash->show();
    m_pSplash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CKervAnwendung::SetzeText(const std::string& text)
{
    if (m_pSplash)
        m_pSplash->SetzeText(Qt8(text));
}

void CKervAnwendung::SetzeBereich(int nVon, int nBis)
{
    if (m_pSplash)
        m_pSplash->SetzeBereich(nVon, nBis);
}

void CKervAnwendung::SetzePosition(int nPosition)
{
    if (m_pSplash)
        m_pSplash->SetzePosition(nPosition);
}

void CKervAnwendung::Schliesse() { m_pSplash.reset(); }

void CKervAnwendung::Meldung(const std::string& text, ESymbol symbol)
{
    QMessageBox box(m_pMainFrame.get());
    box.setWindowTitle(QStringLiteral("Kerv"));
    box.setText(Qt8(text));
    box.setIcon(symbol == ESymbol::Ausrufezeichen ? QMessageBox::Warning
                : symbol == ESymbol::Fehler       ? QMessageBox::Critical
                                                  : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool CKervAnwendung::ErzeugeHauptfenster()
{
    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    RegistriereBildschirme(m_pMainFrame->Bildschirme());
    return true;
}

void CKervAnwendung::ZeigeHauptfenster()
{
    m_pMainFrame->show();
    m_pMainFrame->setGeometry(0, 0, 800, 600);
}

EKonfigurationGeladen CKervAnwendung::OeffneKonfiguration()
{
    auto& b = m_pMainFrame->Bildschirme();
    const int nVorlage = b.Register().SucheVorlage(DokumentKlasse(EBildschirm::Konfiguration));
    if (nVorlage < 0)
        return EKonfigurationGeladen::KeinBildschirm;
    if (!b.OpenDocumentFile(nVorlage, std::nullopt))
        return m_bBeendenVerlangt ? EKonfigurationGeladen::Abgebrochen
                                  : EKonfigurationGeladen::Fehlgeschlagen;
    // The machine cycles read the configuration: they start once it is published.
    m_pMainFrame->StarteKoordinationstakt();
    return EKonfigurationGeladen::Geladen;
}

bool CKervAnwendung::Oeffne(EBildschirm bildschirm)
{
    auto& b = m_pMainFrame->Bildschirme();
    const int nVorlage = b.Register().SucheVorlage(DokumentKlasse(bildschirm));
    if (nVorlage < 0 && bildschirm == EBildschirm::WzVerwaltung)
        return OeffneWzVerwaltung();
    return nVorlage >= 0 && b.OpenDocumentFile(nVorlage, std::nullopt) != nullptr;
}

bool CKervAnwendung::OeffneWzVerwaltung()
{
    // Until the tool screen exists its document opens without a window, so the program has
    // its tool table; it needs the machine data's place counts.
    const CZedivorevDaten* z = m_kontext.m_KonfigurationZeiger.g_pZedivorevDaten;
    if (!z || m_pWzVerwaltung)
        return false;
    const auto& v = m_kontext.m_Verzeichnisse;
    CWzVerwaltungEinstellungen e;
    e.konfigurationVerzeichnis = v.g_strKonfigurationVerzeichnis;
    e.sicherungVerzeichnis = v.g_strKonfigurationSicherungVerzeichnis;
    e.nWzPlaetze = z->m_nAnzahlWerkzeugplaetze;
    e.nMagazinPlaetze = z->m_nAnzahlMagazinplaetze;
    if (!m_pWzMelder)
        m_pWzMelder = std::make_unique<CWzMelder>(*this);
    auto doc = std::make_unique<CWzVerwaltungDoc>(e, *m_pWzMelder, &m_kontext.g_pWzDatenArray);
    if (!doc->OnNewDocument())
        return false;
    m_pWzVerwaltung = std::move(doc);
    return true;
}

IPasswortPruefer* CKervAnwendung::Passwort()
{
    const auto& strVerzeichnis = m_kontext.m_Verzeichnisse.g_strKonfigurationVerzeichnis;
    if (strVerzeichnis.empty())
        return nullptr;
    if (!m_pPasswort || m_pPasswort->Pfad().parent_path() != std::filesystem::path(strVerzeichnis))
        m_pPasswort = std::make_unique<CKonfigurationsPasswort>(strVerzeichnis);
    return m_pPasswort.get();
}

int CKervAnwendung::AktuelleSprache() const { return m_pApp ? m_pApp->m_nSprache : 0; }

void CKervAnwendung::BeendeProgramm()
{
    m_bBeendenVerlangt = true;
    // Outside the start-up the program ends through the main frame's close.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        if (m_pMainFrame)
            m_pMainFrame->close();
    });
}

void CKervAnwendung::BaueTexteNeu()
{
    if (m_pMainFrame)
        m_pMainFrame->BaueTexteNeu();
}

std::string CKervAnwendung::Text(int nr) const { return m_pApp ? m_pApp->Text(nr) : std::string(); }

int CKervAnwendung::SoftwareTyp() const { return m_kontext.m_Konfiguration.g_nSoftwareTyp; }

std::filesystem::path CKervAnwendung::HilfeVerzeichnis() const
{
    return m_kontext.m_Verzeichnisse.g_strHilfeVerzeichnis;
}

IPtpKommu* CKervAnwendung::Kommunikation() { return m_pApp ? m_pApp->m_pPtpKommu.get() : nullptr; }

std::unique_ptr<IPtpKommu> CKervAnwendung::Erzeuge()
{
    static const plattform::CSystemUhr uhr;
    static const CZedivorevDatenTyp vorgabe; // until the configuration document is loaded
    const CZedivorevDatenTyp* pTyp = m_kontext.m_KonfigurationZeiger.g_pZedivorevDatenTyp;
    CPlcDaten& plc = *m_kontext.g_PlcDaten;
    const auto& v = m_kontext.m_Verzeichnisse;
    return std::make_unique<CKommunikation>(m_fehlerSenke, [&](IFehlerSenke& fehler) {
        return SPtpKommuStart{
        SSeriellNcUmgebung{false, pTyp ? *pTyp : vorgabe, v.g_strKonfigurationVerzeichnis, m_pApp->Texte(), uhr,
                           fehler, nullptr},
        plc.Abbild(), m_threadMeldungen, plc.m_bVerbindungOffen, plc.m_bPollGesetzt, plc.m_nNcSendeFortschritt,
        v.g_strNcPfad, v.g_strInstallationsVerzeichnis,
        // The switch of the machine type as the configuration holds it.
        [this] {
            const CZedivorevDatenTyp* p = m_kontext.m_KonfigurationZeiger.g_pZedivorevDatenTyp;
            return p && p->m_bNcProtokoll != 0;
        }};
    });
}

bool IstAutomationsAufruf(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-' && a[0] != '/')
            continue;
        if (::strcasecmp(a + 1, "Embedding") == 0 || ::strcasecmp(a + 1, "Automation") == 0)
            return true;
    }
    return false;
}

CStartUmgebung StartUmgebung(const std::filesystem::path& programmVerzeichnis)
{
    CStartUmgebung u;
    u.m_programmVerzeichnis = programmVerzeichnis;
    u.m_strInstallationsVorgabe = StandardInstallationsVerzeichnis();
    if (::access(programmVerzeichnis.c_str(), W_OK) == 0) {
        u.m_sperrDatei = programmVerzeichnis / "Kerv.sperre";
    } else {
        const char* laufzeit = std::getenv("XDG_RUNTIME_DIR");
        u.m_sperrDatei = laufzeit && *laufzeit
                             ? std::filesystem::path(laufzeit) / "Kerv.sperre"
                             : std::filesystem::temp_directory_path() /
                                   ("Kerv-" + std::to_string(::getuid()) + ".sperre");
    }
    return u;
}
