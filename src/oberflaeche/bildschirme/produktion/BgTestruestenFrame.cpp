/*
 * Shows the trial set-up list and runs the trial itself in a modal dialog. The frame owns the
 * model and hands itself to it as its interface: commands go to the model with the selected row,
 * and the model calls back for messages, the edit check and the dialog. List rows and the model's
 * Zeilen() run in parallel, so a row number in the view is also the index into the model; after a
 * change of rows or order the list must be refilled by OnUpdate. The dialog starts the run in its
 * constructor and lets a timer drive it step by step, so the window stays responsive in between.
 */
#include "oberflaeche/bildschirme/produktion/BgTestruestenFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// One model step is done per tick; between ticks the event loop can paint the progress and take a
// click on the cancel button.
constexpr int kSchrittMs = 50;

// The marks as state images, index 1-based: 3 an empty box, 6 a ticked box, 7 set-up-able, 4
// not set-up-able, 9 refused by the table, 1, 2, 5, 8 the other screens' images.
QList<QPixmap> Markenbilder()
{
    QList<QPixmap> l;
    for (int i = 1; i <= 9; ++i) {
        QPixmap p(16, 16);
        // A new QPixmap has undefined contents; without the fill the area around each shape would
        // show leftovers.
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(QPen(Qt::black, 1));
        switch (i) {
        case 3: m.setBrush(Qt::white); m.drawRect(2, 2, 11, 11); break;
        case 6:
            m.setBrush(Qt::white);
            m.drawRect(2, 2, 11, 11);
            m.setPen(QPen(Qt::black, 2));
            m.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
            break;
        case 7: m.setBrush(QColor(0, 160, 0)); m.drawEllipse(2, 2, 11, 11); break;
        case 4:
            m.setBrush(QColor(220, 0, 0));
            m.drawRect(2, 2, 11, 11);
            m.setPen(QPen(Qt::white, 2));
            m.drawLine(5, 5, 10, 10);
            m.drawLine(10, 5, 5, 10);
            break;
        case 9: m.setBrush(QColor(240, 200, 0)); m.drawPolygon(QPolygon({QPoint(7, 1), QPoint(14, 14), QPoint(1, 14)})); break;
        case 8: m.setBrush(QColor(0, 160, 0)); m.drawEllipse(2, 2, 11, 11); m.drawLine(5, 7, 10, 7); break;
        // Reached for 1, 2 and 5, which share one plain disc.
        default: m.setBrush(QColor(120, 120, 220)); m.drawEllipse(3, 3, 9, 9); break;
        }
        l << p;
    }
    return l;
}

} // namespace

// ---------------------------------------------------------------------------- list

CBgTestruestenListView::CBgTestruestenListView(CBgTestruestenModell& modell, IRahmenUmgebung& umgebung, QWidget* parent)
    : CListViewEx(parent), m_modell(modell), m_umgebung(umgebung), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CBgTestruestenListView"));
    QStringList kopf;
    // The order of IDS_BG_LISTE_SPALTEN fixes the column numbers that KlickeSpalte, SetzeBreiten
    // and the right-aligned column rely on.
    for (int n : IDS_BG_LISTE_SPALTEN)
        kopf << Qt8(umgebung.Text(n));
    RichteListeEin(m_pDaten, kopf, QAbstractItemView::SingleSelection);
    SetStateImageList(Markenbilder());
    SetShowSelAlways(true);
    // setHeaderData fails for a column that does not exist yet, so this has to follow the setting
    // up of the header texts.
    m_pDaten->setHeaderData(CBgTestruestenModell::SPALTE_RECHTSBUENDIG, Qt::Horizontal,
                            static_cast<int>(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int n) {
        // The click may change the model's rows or their order. The view is refilled at once,
        // since clicks and keys address the model by row number.
        m_modell.KlickeSpalte(n);
        OnUpdate();
    });
}

void CBgTestruestenListView::OnUpdate()
{
    const int nAlt = AusgewaehlteZeile();
    std::string strAlt;
    if (nAlt >= 0 && nAlt < static_cast<int>(m_modell.Zeilen().size()))
        strAlt = m_modell.Zeilen()[static_cast<std::size_t>(nAlt)].aSpalten[0];
    // Removes the rows only; clear() would also drop the header texts and the alignment set in the
    // constructor.
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    for (const STestruestZeile& z : m_modell.Zeilen()) {
        QList<QStandardItem*> zeile;
        for (std::size_t i = 0; i < z.aSpalten.size(); ++i) {
            auto* it = new QStandardItem(Qt8(z.aSpalten[i]));
            it->setTextAlignment((i == CBgTestruestenModell::SPALTE_RECHTSBUENDIG ? Qt::AlignRight : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
            zeile << it;
        }
        // Column 0 carries the row's extra data: the pass's nIndex, and the mark number that the
        // state image is drawn from. Both mark updates in keyPressEvent and mousePressEvent write
        // to this same item.
        zeile[0]->setData(static_cast<qlonglong>(z.nIndex), Qt::UserRole);
        zeile[0]->setData(z.nMarke, CListViewEx::RolleStatusBild);
        m_pDaten->appendRow(zeile);
    }
    SetzeBreiten();
    const int r = strAlt.empty() ? -1 : m_modell.SucheZeile(strAlt);
    // A negative search result falls back to the first row. With an empty model the -1 is ignored
    // by WaehleZeile.
    WaehleZeile(r >= 0 ? r : (m_modell.Zeilen().empty() ? -1 : 0));
}

// Gives -1 when no row is current; callers must test for it before indexing Zeilen().
int CBgTestruestenListView::AusgewaehlteZeile() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A number outside the filled rows leaves the selection as it is.
void CBgTestruestenListView::WaehleZeile(int nZeile)
{
    if (nZeile >= 0 && nZeile < m_pDaten->rowCount())
        setCurrentIndex(m_pDaten->index(nZeile, 0));
}

// Each width is the header text plus its entry in ZUSATZBREITE, but at least its entry in
// MINDESTBREITE; cell contents are not measured. Both tables are indexed by column, so a new
// column needs an entry in each.
void CBgTestruestenListView::SetzeBreiten()
{
    const QFontMetrics fm(font());
    const auto& ids = IDS_BG_LISTE_SPALTEN;
    int nSumme = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        int b = std::max(fm.horizontalAdvance(Qt8(m_umgebung.Text(ids[i]))) + CBgTestruestenModell::ZUSATZBREITE[i],
                         CBgTestruestenModell::MINDESTBREITE[i]);
        // The last column takes what is left of the viewport. With 500 pixels and 320 used by the
        // columns before it, it gets at least 180; if its own width is 200 it keeps 200 and the
        // list is wider than the viewport.
        if (i + 1 == ids.size())
            b = std::max(b, viewport()->width() - nSumme);
        setColumnWidth(static_cast<int>(i), b);
        nSumme += b;
    }
}

// The base handles the key first, so the row is read after any move of the selection. Only the
// mark of that one item is then renewed, which spares a refill and leaves selection and scroll
// position alone.
void CBgTestruestenListView::keyPressEvent(QKeyEvent* e)
{
    CListViewEx::keyPressEvent(e);
    if (e->key() == Qt::Key_Space && AusgewaehlteZeile() >= 0) {
        const int r = AusgewaehlteZeile();
        m_modell.Leertaste(r);
        m_pDaten->item(r, 0)->setData(m_modell.Zeilen()[static_cast<std::size_t>(r)].nMarke, CListViewEx::RolleStatusBild);
        viewport()->update();
    }
}

// The row comes from the mouse position, not from the selection, because the base moves the
// selection only afterwards. A click beside the rows or with another button goes to the base
// alone.
void CBgTestruestenListView::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && e->button() == Qt::LeftButton) {
        m_modell.KlickeZeile(i.row());
        m_pDaten->item(i.row(), 0)->setData(m_modell.Zeilen()[static_cast<std::size_t>(i.row())].nMarke,
                                            CListViewEx::RolleStatusBild);
        viewport()->update();
    }
    CListViewEx::mousePressEvent(e);
}

void CBgTestruestenListView::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    // The last column depends on the viewport width, so the widths are worked out again after the
    // base has resized it.
    SetzeBreiten();
}

// ---------------------------------------------------------------------------- dialog 216

CBgTestruestenDialog::CBgTestruestenDialog(CBgTestruestenModell& modell, IRahmenUmgebung& umgebung, QWidget* parent)
    : QDialog(parent), m_modell(modell), m_umgebung(umgebung), m_pFortschritt(new QProgressBar(this)),
      m_pAktuell(new QLabel(this)), m_pRuestbar(new QLabel(this)), m_pNichtRuestbar(new QLabel(this)),
      m_pKnopf(new QPushButton(QStringLiteral("Abbrechen"), this)), m_pTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("216"));
    setWindowTitle(QStringLiteral("BG-Testrüsten"));
    m_pFortschritt->setObjectName(QStringLiteral("1260"));
    m_pAktuell->setObjectName(QStringLiteral("1276"));
    m_pRuestbar->setObjectName(QStringLiteral("1344"));
    m_pNichtRuestbar->setObjectName(QStringLiteral("1345"));
    m_pKnopf->setObjectName(QStringLiteral("2"));
    for (QLabel* l : {m_pAktuell, m_pRuestbar, m_pNichtRuestbar}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(120);
    }
    auto* g = new QGridLayout(this);
    g->addWidget(m_pFortschritt, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("BG:"), this), 1, 0);
    g->addWidget(m_pAktuell, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Anzahl BG rüstbar"), this), 2, 0);
    g->addWidget(m_pRuestbar, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Anzahl BG nicht rüstbar"), this), 3, 0);
    g->addWidget(m_pNichtRuestbar, 3, 1);
    g->addWidget(m_pKnopf, 4, 0, 1, 2, Qt::AlignHCenter);
    m_pKnopf->setDefault(true);
    connect(m_pKnopf, &QPushButton::clicked, this, &CBgTestruestenDialog::reject);
    connect(m_pTimer, &QTimer::timeout, this, &CBgTestruestenDialog::Schritt);

    // The run is started here, before the dialog is shown, so that the caller can ask Gestartet()
    // and skip exec(). If the model refuses, the timer stays off and no step is made.
    m_bGestartet = m_modell.Starte();
    Zeige();
    if (m_bGestartet)
        m_pTimer->start(kSchrittMs);
}

void CBgTestruestenDialog::Zeige()
{
    const auto& l = m_modell.Lauf();
    // A range of 0 to 0 would turn the QProgressBar into a busy indicator, hence at least 1 as the
    // upper end.
    m_pFortschritt->setRange(0, std::max(1, l.nAnzahl));
    m_pFortschritt->setValue(l.nPosition);
    m_pAktuell->setText(Qt8(l.strAktuell));
    m_pRuestbar->setText(QString::number(l.nRuestbar));
    m_pNichtRuestbar->setText(QString::number(l.nNichtRuestbar));
}

void CBgTestruestenDialog::Schritt()
{
    m_modell.Schritt();
    Zeige();
    // After the last pass the dialog stays open with its counts. The button only changes its text;
    // it still closes through reject().
    if (m_modell.Lauf().bFertig) {
        m_pTimer->stop();
        m_pKnopf->setText(Qt8(m_umgebung.Text(IDS_FERTIG)));
    }
}

// The button, Escape and closing the window all end up here. The timer is stopped first, so no
// step can follow Abbrechen. The model receives Abbrechen after a finished run as well and has to
// accept it then.
void CBgTestruestenDialog::reject()
{
    m_pTimer->stop();
    m_modell.Abbrechen();
    QDialog::reject();
}

// ---------------------------------------------------------------------------- frame

CBgTestruestenFrame::CBgTestruestenFrame(CMainFrame& rahmen, CBgTestruestenDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("242"));
    IRahmenUmgebung& u = dokument.Umgebung();
    // The model gets a function instead of a ready environment, so the program is looked up anew
    // at each call; without a program it receives an empty environment. The frame passed as *this
    // is still being built: Aktualisiere must not be called before m_pListe is set below.
    m_pModell = std::make_unique<CBgTestruestenModell>(
        [&u] { return u.Programm() ? TestruestenUmgebung(*u.Programm()) : CTestruestenUmgebung{}; }, *this);
    m_pListe = new CBgTestruestenListView(*m_pModell, u, this);
    setWidget(m_pListe);
    m_apMenue = LegeMenueAn(CBgTestruestenModell::Menue());
    // Needs both the menu actions and the model, which decides what is enabled.
    BaueTexteNeu();
    m_pModell->FuelleListe();
    m_pListe->OnUpdate();
    // The list follows the head list while the screen lives.
    if (CProgramm* p = u.Programm())
        p->MeldeBgListenFensterAn(*m_pModell);
}

CBgTestruestenFrame::~CBgTestruestenFrame()
{
    // The program holds a reference to the model, so it is signed off while m_pModell still lives;
    // members go only after this body. The list view is a child widget and is deleted later than
    // the model, so its destructor must not use it.
    if (CProgramm* p = m_dokument.Umgebung().Programm())
        p->MeldeBgListenFensterAb(*m_pModell);
}

QString CBgTestruestenFrame::QText(int nr) const { return Qt8(m_dokument.Umgebung().Text(nr)); }

void CBgTestruestenFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_TESTRUESTEN_TITEL));
    for (QAction* a : m_apMenue) {
        // Each action carries its text number in the property "text_nr" and its command number in
        // data().
        a->setText(QText(a->property("text_nr").toInt()));
        a->setEnabled(m_pModell->BehandeltBefehl(a->data().toUInt()));
    }
}


void CBgTestruestenFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    // Tool bar and function keys belong to the main frame, so the screen puts its own there
    // whenever it gets the focus.
    r.ToolBar().RichteEin(150, {{0, TBBS_BUTTON, 3}}, CKervToolBarModell::KEINE);
    ZeigeTasten(CBgTestruestenModell::Tasten());
}

bool CBgTestruestenFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CBgTestruestenFrame::OnBefehl(unsigned nBefehl)
{
    if (!m_pModell->BehandeltBefehl(nBefehl))
        return false;
    // The row is -1 when nothing is selected. If the model calls Testdialog from here, the call
    // returns only after the dialog has closed, so the refill below already shows the outcome.
    const bool b = m_pModell->OnBefehl(nBefehl, m_pListe->AusgewaehlteZeile());
    // The frame may have gone with its screen (another screen activated is fine, it stays).
    m_pListe->OnUpdate();
    Hauptrahmen().Funktionstasten().AktualisiereZustand();
    return b;
}

void CBgTestruestenFrame::Meldung(int nText, const std::string& strEinfuegung)
{
    QString t = QText(nText);
    // QString::arg logs a warning when the text has no placeholder. "BG %1 fehlt" with "A7"
    // becomes "BG A7 fehlt"; a text without %1 is shown unchanged.
    if (t.contains(QStringLiteral("%1")))
        t = t.arg(Qt8(strEinfuegung));
    m_dokument.Umgebung().Meldungen().Meldung(t.toStdString(), IMeldungen::ESymbol::Ausrufezeichen);
}

// True only if an open data screen holds this very path and is editable; one opened for reading
// does not count. The paths are compared as written, without touching the disk, so "a/b" and
// "a/./b" count as different.
bool CBgTestruestenFrame::BgEditiert(const std::filesystem::path& pfad) const
{
    for (auto* w : Hauptrahmen().MdiBereich()->subWindowList())
        if (auto* e = qobject_cast<CBgDatenFrame*>(w)) {
            // The static_cast relies on a CBgDatenFrame having a CBgDatenDokumentQt as its
            // document.
            auto& d = static_cast<CBgDatenDokumentQt&>(e->Dokument());
            if (std::filesystem::path(d.GetPathName()) == pfad && d.Daten().bEditierbar)
                return true;
        }
    return false;
}

void CBgTestruestenFrame::Testdialog()
{
    CBgTestruestenDialog dlg(*m_pModell, m_dokument.Umgebung(), window());
    // The constructor has already tried to start the run; on refusal the dialog is dropped unseen.
    if (!dlg.Gestartet())
        return;
    // The dialog lives on the stack, so the pointer is valid only while exec() runs and is cleared
    // before dlg is destroyed.
    m_pDialog = &dlg;
    dlg.exec();
    m_pDialog = nullptr;
}

void CBgTestruestenFrame::Aktualisiere() { m_pListe->OnUpdate(); }

