#include "oberflaeche/anwendung/KervAnwendung.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "kern/rahmen/SystemAusschalten.h"
#include "oberflaeche/rahmen/SplashWnd.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/verwaltung/DiagnoseFrame.h"
#include "oberflaeche/bildschirme/maschine/MaschComTestFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/TextNummern.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

namespace {

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The error dialog as a worker thread reaches it: the record is queued to the user-interface
// thread by value.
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

// The document class of each screen the start-up opens.
const char* DokumentKlasse(EBildschirm b)
{
    switch (b) {
    case EBildschirm::Konfiguration: return kDokumentKonfiguration;
    case EBildschirm::WzVerwaltung: return kDokumentWzVerwaltung;
    case EBildschirm::Bearbeitung: return kDokumentBearbeitung;
    case EBildschirm::BgCreate: return kDokumentBgCreate;
    case EBildschirm::Service: return kDokumentService;
    case EBildschirm::Wartung: return kDokumentWartung;
    case EBildschirm::BgDebug: return kDokumentBgDebug;
    case EBildschirm::Job: return kDokumentJob;
    case EBildschirm::ProfilVerwaltung: return kDokumentProfil;
    case EBildschirm::DiagnoseMain: return kDokumentDiagnose;
    case EBildschirm::DateiVerwaltung: return kDokumentDateiVerwaltung;
    case EBildschirm::Start: return kDokumentStart;
    }
    return "";
}

} // namespace

CKervAnwendung::CKervAnwendung(IAusschalten* ausschalten)
    : m_threadMeldungen([this](int n) { m_programm.DiagnoseMeldung(n); }),
      m_koordinationsAnschluss(*this),
      m_fehlerSenke([this] {
          CFehlerDialogSenke::CUmgebung u;
          u.pEltern = m_pMainFrame.get();
          u.fehlertexte = m_programm.FehlertextVerzeichnis();
          if (const CKervApp* app = m_programm.AppFallsGebaut()) {
              u.strInfo = app->Text(IDS_INFO);
              u.strWert = app->Text(IDS_WERT);
          }
          return u;
      }),
      m_pFehlerAusThreads(std::make_unique<CWarteschlangenFehlerSenke>(m_fehlerSenke))
{
    if (!ausschalten) {
        m_pSystemAusschalten = std::make_unique<CSystemAusschalten>();
        ausschalten = m_pSystemAusschalten.get();
    }
    m_pAusschalten = ausschalten;
    m_programm.Baue(CProgrammPorts{m_fehlerSenke, *m_pFehlerAusThreads, m_threadMeldungen, *this, *this, *this,
                                   m_koordinationsAnschluss, m_koordinationsAnschluss, m_koordinationsAnschluss});
}

// The windows close first: their documents withdraw what they registered with the program.
// The link's threads read the configuration document's machine type: they end before it.
CKervAnwendung::~CKervAnwendung()
{
    m_programm.StoppeVerbindung();
    m_pMainFrame.reset();
    m_programm.Abbau();
}

int CKervAnwendung::Ausfuehren(const CStartUmgebung& umgebung)
{
    if (!App().InitInstance(umgebung)) {
        App().ExitInstance();
        return 1;
    }
    const int nCode = QApplication::exec();
    if (m_pMainFrame)
        m_pMainFrame->hide();
    const int nExit = App().ExitInstance();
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
                       [this, nBefehl] { App().OnSpracheWechseln(nBefehl); });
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
    // The set-up thread's job statuses to the open NC link test screen.
    VerbindeAuftragMeldungen(m_threadMeldungen, *m_pMainFrame);
    // A diagnosis number reached the event table: the open alarm list is read anew (the
    // engine's next tick makes the alarm come).
    QObject::connect(&m_threadMeldungen, &CThreadMeldungsVerteiler::Diagnose, m_pMainFrame.get(), [this] {
        if (auto* d = qobject_cast<CDiagnoseMainFrame*>(m_pMainFrame->Bildschirme().SucheFenster(kRahmenDiagnose)))
            d->AktualisiereAlarme();
    });
    // The machine link's state: the alarm engine ranks it in the alarm line; its return is
    // said once in the message pane.
    QObject::connect(&m_threadMeldungen, &CThreadMeldungsVerteiler::Verbindung, m_pMainFrame.get(),
                     [this](bool bOffen) {
                         if (auto* a = m_programm.AlarmTabelle())
                             a->VerbindungGemeldet(bOffen);
                         if (bOffen)
                             m_pMainFrame->SetzePaneText(0, Qt8(Text(IDS_VERBINDUNG_WIEDERHERGESTELLT)));
                     });
    return true;
}

void CKervAnwendung::ZeigeHauptfenster()
{
    // Maximised, as the frame is created; 800 x 600 at the top left is its restored size.
    m_pMainFrame->setGeometry(0, 0, 800, 600);
    m_pMainFrame->showMaximized();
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
    return nVorlage >= 0 && b.OpenDocumentFile(nVorlage, std::nullopt) != nullptr;
}

IPasswortPruefer* CKervAnwendung::Passwort()
{
    const auto& strVerzeichnis = m_programm.KonfigurationVerzeichnis();
    if (strVerzeichnis.empty())
        return nullptr;
    if (!m_pPasswort || m_pPasswort->Pfad().parent_path() != std::filesystem::path(strVerzeichnis))
        m_pPasswort = std::make_unique<CKonfigurationsPasswort>(strVerzeichnis);
    return m_pPasswort.get();
}

int CKervAnwendung::AktuelleSprache() const
{
    const CKervApp* app = m_programm.AppFallsGebaut();
    return app ? app->m_nSprache : 0;
}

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

std::string CKervAnwendung::Text(int nr) const
{
    const CKervApp* app = m_programm.AppFallsGebaut();
    return app ? app->Text(nr) : std::string();
}

int CKervAnwendung::SoftwareTyp() const { return m_programm.SoftwareTyp(); }

std::filesystem::path CKervAnwendung::HilfeVerzeichnis() const
{
    return m_programm.HilfeVerzeichnis();
}
