#include "oberflaeche/rahmen/MainFrame.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/anwendung/KonfigurationTxt.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/rahmen/UhrText.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "oberflaeche/hilfe/HilfeFenster.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/TastaturFilter.h"
#include "plattform/TextNummern.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QStatusBar>

#include <system_error>

namespace {
QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

CMainFrame::CMainFrame(IRahmenUmgebung& umgebung, QWidget* parent)
    : QMainWindow(parent), m_umgebung(umgebung), m_takt(umgebung.Plc(), umgebung.Koordination())
{
    setObjectName(QString::fromLatin1(staticMetaObject.className()));
    // The screens' menus: the bar sits in a holder of its own, so that a maximised screen
    // neither adds its title to the window's nor puts window buttons into the bar.
    auto* menueHalter = new QWidget(this);
    auto* menueLayout = new QHBoxLayout(menueHalter);
    menueLayout->setContentsMargins(0, 0, 0, 0);
    m_pMenueLeiste = new QMenuBar(menueHalter);
    m_pMenueLeiste->setObjectName(QStringLiteral("Menue"));
    // Narrow items, so that a screen's whole menu fits the 800 pixels of the window.
    m_pMenueLeiste->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 2px 3px; }"));
    {
        // The strip keeps one line's height, also between two screens' menus.
        QMenuBar probe;
        probe.addAction(QStringLiteral("M"));
        m_pMenueLeiste->setMinimumHeight(probe.sizeHint().height());
    }
    menueLayout->addWidget(m_pMenueLeiste);
    setMenuWidget(menueHalter);
    m_pMdi = new QMdiArea(this);
    m_pMdi->setObjectName(QStringLiteral("MdiBereich"));
    setCentralWidget(m_pMdi);
    setWindowTitle(Titel());

    auto text = [this](int nr) { return m_umgebung.Text(nr); };
    m_wndToolBar = new CKervToolBar(text, this);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    m_pFunktionstasten = new CFunktionstasten(12, text, this);
    addToolBar(Qt::BottomToolBarArea, m_pFunktionstasten);
    m_pFunktionstasten->SetzeBefehlsPruefung([this](unsigned n) {
        const auto* b = AktiverBildschirm();
        return b && m_pBildschirme && b->BehandeltBefehl(n);
    });

    // The alarm line under the keys, the status bar under both.
    auto* alarmLeiste = new QToolBar(this);
    alarmLeiste->setObjectName(QStringLiteral("AlarmLeiste"));
    alarmLeiste->setMovable(false);
    alarmLeiste->setFloatable(false);
    m_wndAlarmZeile = new CDiagnoseAlarmZeile(alarmLeiste);
    alarmLeiste->addWidget(m_wndAlarmZeile);
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, alarmLeiste);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("59393")); // 0xE801
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    for (int i = 0; i < 4; ++i) {
        m_apPanes[i] = new QLabel(bar);
        m_apPanes[i]->setObjectName(QStringLiteral("Pane%1").arg(i));
        m_apPanes[i]->setFrameShape(QFrame::Panel);
        m_apPanes[i]->setFrameShadow(QFrame::Sunken);
    }
    // Panes 1 and 2 hold 40 characters of text: measured in the font's average character, not
    // in blanks (a blank is a third as wide), so the mode pane's "Keine Verbindung zur
    // Maschine" and the cursor readouts show whole at 800 x 600.
    const int n40 = 40 * m_apPanes[2]->fontMetrics().averageCharWidth() + 2 * m_apPanes[2]->frameWidth() + 2;
    bar->addWidget(m_apPanes[0], 1);
    m_apPanes[1]->setFixedWidth(n40);
    m_apPanes[2]->setFixedWidth(n40);
    bar->addPermanentWidget(m_apPanes[1]);
    bar->addPermanentWidget(m_apPanes[2]);
    bar->addPermanentWidget(m_apPanes[3]);

    m_pBildschirme = std::make_unique<CBildschirmVerwaltung>(*this);
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this] { BildschirmAktiviert(); });
    connect(m_pFunktionstasten, &CFunktionstasten::Befehl, this, &CMainFrame::OnBefehl);
    connect(m_wndToolBar, &CKervToolBar::Befehl, this, &CMainFrame::OnBefehl);

    m_timerKoordination.setInterval(100);
    connect(&m_timerKoordination, &QTimer::timeout, this, [this] { KoordinationTimerProc(); });
    m_timerAlarm.setInterval(100);
    connect(&m_timerAlarm, &QTimer::timeout, this, [this] { m_takt.AlarmTeil(); });
    m_timerUhr.setInterval(1000);
    connect(&m_timerUhr, &QTimer::timeout, this, [this] { UhrTimerProc(); });
    m_timerUhr.start();
    UhrTimerProc();

    qApp->installEventFilter(new CTastaturFilter(*this));

    // The frame opens at the top left, 800 x 600.
    setGeometry(0, 0, 800, 600);
}

CMainFrame::~CMainFrame()
{
    StoppeMaschinenseite();
    // The screens go before the bars and the area they live in.
    m_pBildschirme.reset();
}

QString CMainFrame::Titel() const
{
    const CZedivorevDaten daten;
    const int nTyp = m_umgebung.SoftwareTyp() == ID_TYP_BUERO ? IDS_BUERO : IDS_MASCHINE;
    return Qt8(daten.m_strTitel + m_umgebung.Text(nTyp));
}

void CMainFrame::BaueTexteNeu()
{
    setWindowTitle(Titel());
    BaueMenue(AktiverBildschirm());
    for (auto* w : m_pMdi->subWindowList()) {
        if (auto* b = qobject_cast<CBildschirmFrame*>(w))
            b->BaueTexteNeu();
    }
    if (auto* b = AktiverBildschirm())
        b->OnSetFocus();
}

QStatusBar& CMainFrame::StatusBar() const { return *statusBar(); }

void CMainFrame::StarteKoordinationstakt()
{
    if (!m_bGestoppt && !m_timerKoordination.isActive()) {
        m_timerKoordination.start();
        m_timerAlarm.start();
    }
}

void CMainFrame::KoordinationTimerProc() { m_takt.Zyklen(); }

void CMainFrame::UhrTimerProc()
{
    const QTime jetzt = QTime::currentTime();
    const QString text = Qt8(UhrText(jetzt.hour(), jetzt.minute()));
    QLabel* uhr = m_apPanes[3];
    uhr->setFixedWidth(uhr->fontMetrics().horizontalAdvance(text) + 2 * uhr->frameWidth() + 2);
    uhr->setText(text);
    uhr->repaint();
}

void CMainFrame::SetzePaneText(int nPane, const QString& text)
{
    if (nPane >= 0 && nPane < 4)
        m_apPanes[nPane]->setText(text);
}

QString CMainFrame::PaneText(int nPane) const
{
    return nPane >= 0 && nPane < 4 ? m_apPanes[nPane]->text() : QString();
}

void CMainFrame::WinHelp(const std::string& dwData, unsigned nCmd)
{
    const auto versuche = HilfeVersuche(nCmd, dwData);
    if (versuche.empty())
        return;
    for (const auto& thema : versuche) {
        const auto seite = HilfeSeite(m_umgebung.HilfeVerzeichnis(), thema);
        std::error_code ec;
        if (!seite || !std::filesystem::is_regular_file(seite->datei, ec))
            continue;
        if (!m_pHilfe)
            m_pHilfe = new CHilfeFenster(this);
        m_pHilfe->Zeige(seite->datei, seite->strAnker);
        return;
    }
    m_umgebung.Meldungen().Meldung(m_umgebung.Text(IDS_HILFE_FEHLT),
                                   IMeldungen::ESymbol::Ausrufezeichen);
}

void CMainFrame::OnFehlerAnzeigen(const CFehlerDaten& daten)
{
    CQEXFehlerInfo info;
    info.m_Daten = daten;
    info.ZeigeFehler(m_umgebung.Fehler());
}

CBildschirmFrame* CMainFrame::AktiverBildschirm() const
{
    return qobject_cast<CBildschirmFrame*>(m_pMdi->activeSubWindow());
}

bool CMainFrame::NaechsterBildschirm()
{
    // Bottom first: activating a screen raises it, so the order behind the top one is the
    // order in which the screens were shown.
    const auto stapel = m_pMdi->subWindowList(QMdiArea::StackingOrder);
    QMdiSubWindow* aktiv = m_pMdi->activeSubWindow();
    QMdiSubWindow* naechster = nullptr;
    bool bUnterAktiv = aktiv == nullptr;
    for (auto it = stapel.rbegin(); it != stapel.rend(); ++it) {
        if (*it == aktiv) {
            bUnterAktiv = true;
            continue;
        }
        if (bUnterAktiv && !(*it)->isHidden()) {
            naechster = *it;
            break;
        }
    }
    if (!naechster)
        return false;
    m_pMdi->setActiveSubWindow(naechster);
    // Lowered after the activation, which would otherwise raise the screens it deactivates.
    if (aktiv)
        aktiv->lower();
    return true;
}

void CMainFrame::OnBefehl(unsigned nBefehl)
{
    if (auto* b = AktiverBildschirm())
        b->OnBefehl(nBefehl);
}

void CMainFrame::BildschirmAktiviert()
{
    // While the screens close with the frame, none of them is to be set up again.
    if (!m_pBildschirme)
        return;
    auto* b = AktiverBildschirm();
    BaueMenue(b);
    if (b)
        b->Aktiviert();
    m_pFunktionstasten->AktualisiereZustand();
}

void CMainFrame::BaueMenue(CBildschirmFrame* b)
{
    QMenuBar* leiste = m_pMenueLeiste;
    leiste->clear();
    if (!b)
        return;
    b->BaueMenue(*leiste);
    // Each popup tells the active screen before it opens, so the screen can adapt its items.
    const auto aktionen = leiste->actions();
    for (int i = 0; i < aktionen.size(); ++i) {
        if (QMenu* popup = aktionen[i]->menu()) {
            connect(popup, &QMenu::aboutToShow, popup, [this, popup, i] {
                if (auto* aktiv = AktiverBildschirm())
                    aktiv->OnMenueAktualisieren(*popup, i);
            });
        }
    }
}

void CMainFrame::StoppeMaschinenseite()
{
    if (auto* k = m_umgebung.Kommunikation(); k && !k->BeideBeendet())
        k->StoppeThreads();
    m_timerKoordination.stop();
    m_timerAlarm.stop();
    m_timerUhr.stop();
    m_bGestoppt = true;
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    // The screens are asked first: a close that one of them vetoes must leave the machine
    // side running.
    for (auto* w : m_pMdi->subWindowList()) {
        if (auto* b = qobject_cast<CBildschirmFrame*>(w); b && !b->KannSchliessen()) {
            e->ignore();
            return;
        }
    }
    StoppeMaschinenseite();
    if (m_pHilfe)
        m_pHilfe->close();
    e->accept();
}
