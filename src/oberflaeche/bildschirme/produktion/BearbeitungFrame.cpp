/*
 * Joins the production screen's model to its widgets: a parts list on one page of a stack, the
 * occupancy form over the graphic on the other. Commands, Enter and double clicks go to
 * CBearbeitungModell together with a row number, and the model answers through the
 * IBearbeitungOberflaeche methods, which switch panes, open dialogs and show messages. Timers
 * drive the model's message and scanner polling. The program refers to the model while the frame
 * lives, so registration in the constructor and removal in the destructor must stay paired.
 * Occupancy data is not kept here but asked for through Belegung().
 */
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/verbindung/BarCode.h"
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/produktion/SpannbockPosFrame.h"
#include "oberflaeche/bildschirme/produktion/ZedivorevBelegung.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "oberflaeche/steuerelemente/Meldung.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

namespace {

constexpr int kMeldungTakt = 250; // ms
constexpr int kBarCodeTakt = 500; // ms

// The state images 3 (may be set up), 4 (set-up failed), 8 (variants follow), 9 (refused by
// the trial set-up); index 1-based.
QList<QPixmap> Statusbilder()
{
    // The list counts from 0, so image 3 lies at index 2 and image 9 at index 8. Numbers without a
    // drawing still get a transparent pixmap; leaving them out would shift the later images.
    QList<QPixmap> l;
    for (int i = 1; i <= 9; ++i) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setPen(Qt::black);
        switch (i) {
        case 3: m.setBrush(QColor(0, 160, 0)); m.drawEllipse(2, 2, 11, 11); break;
        case 4: m.setBrush(QColor(220, 0, 0)); m.drawRect(2, 2, 11, 11); break;
        case 8: m.setBrush(QColor(0, 160, 0)); m.drawEllipse(2, 2, 11, 11); m.drawLine(5, 7, 10, 7); break;
        case 9: m.setBrush(QColor(240, 200, 0)); m.drawPolygon(QPolygon({QPoint(7, 1), QPoint(14, 14), QPoint(1, 14)})); break;
        default: break;
        }
        l << p;
    }
    return l;
}

} // namespace

// ---------------------------------------------------------------------------- list

CBearbeitungListView::CBearbeitungListView(CBearbeitungModell& modell, IRahmenUmgebung& umgebung, QWidget* parent)
    : CListViewEx(parent), m_modell(modell), m_umgebung(umgebung), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CBearbeitungListView"));
    QStringList kopf;
    for (int n : IDS_BG_LISTE_SPALTEN)
        kopf << Qt8(umgebung.Text(n));
    // Comes before the header alignment below, because QStandardItemModel refuses header data for
    // a column it does not have.
    RichteListeEin(m_pDaten, kopf, QAbstractItemView::SingleSelection);
    SetStateImageList(Statusbilder());
    SetShowSelAlways(true);
    // The list aligns a column's cells as its header says.
    m_pDaten->setHeaderData(CBearbeitungListeModell::SPALTE_RECHTSBUENDIG, Qt::Horizontal,
                            static_cast<int>(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    header()->setSectionsClickable(true);
    // Sorting stays the mouse's: a click on a header sorts by that column's text.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int n) {
        if (auto* l = m_modell.Liste())
            l->KlickeSpalte(n);
        OnUpdate();
    });
}

void CBearbeitungListView::OnUpdate()
{
    const int nAlt = AusgewaehlteZeile();
    std::string strAlt;
    if (auto* l = m_modell.Liste(); l && nAlt >= 0 && nAlt < static_cast<int>(l->Zeilen().size()))
        strAlt = l->Zeilen()[static_cast<std::size_t>(nAlt)].aSpalten[0];
    // removeRows keeps the column headings and their alignment; clear() would drop them as well.
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    const auto* l = m_modell.Liste();
    // Without a list in the model the table simply stays empty.
    if (!l)
        return;
    for (const SBearbeitungZeile& z : l->Zeilen()) {
        QList<QStandardItem*> zeile;
        for (std::size_t i = 0; i < z.aSpalten.size(); ++i) {
            auto* it = new QStandardItem(Qt8(z.aSpalten[i]));
            it->setTextAlignment((i == CBearbeitungListeModell::SPALTE_RECHTSBUENDIG ? Qt::AlignRight : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
            // A job's passes are drawn blue.
            it->setForeground(z.bBlau ? QColor(0, 0, 255) : QColor(0, 0, 0));
            zeile << it;
        }
        // The row's data value and its state image travel on the item of column 0, the image under
        // the role that CListViewEx defines for it.
        zeile[0]->setData(static_cast<qlonglong>(z.nDaten), Qt::UserRole);
        zeile[0]->setData(z.nBild, CListViewEx::RolleStatusBild);
        m_pDaten->appendRow(zeile);
    }
    SetzeBreiten();
    const int r = strAlt.empty() ? -1 : l->SucheZeile(strAlt);
    // When the search finds nothing, the first row is selected. An empty list yields -1, which
    // WaehleZeile ignores.
    WaehleZeile(r >= 0 ? r : (l->Zeilen().empty() ? -1 : 0));
}

// OnUpdate appends the rows in the model's order, so the view's row number can be handed to the
// model as an index into its list.
int CBearbeitungListView::AusgewaehlteZeile() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void CBearbeitungListView::WaehleZeile(int nZeile)
{
    if (nZeile >= 0 && nZeile < m_pDaten->rowCount())
        setCurrentIndex(m_pDaten->index(nZeile, 0));
}

// Goes through the columns from left to right, because the last one is sized from the sum of those
// before it. With a viewport of 800 pixels and 620 already given out, the last column gets at
// least 180. In the others the longest cell text counts too, with 40 pixels added in column 0,
// which carries the state image, and 16 elsewhere.
void CBearbeitungListView::SetzeBreiten()
{
    const QFontMetrics fm(font());
    const auto& ids = IDS_BG_LISTE_SPALTEN;
    int nSumme = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        int b = std::max(fm.horizontalAdvance(Qt8(m_umgebung.Text(ids[i]))) + CBearbeitungListeModell::ZUSATZBREITE[i],
                         CBearbeitungListeModell::MINDESTBREITE[i]);
        if (i + 1 == ids.size()) {
            // The info column takes what is left of the window, so that the list needs no
            // horizontal scrolling; a longer info text ends in "...".
            b = std::max(b, viewport()->width() - nSumme);
        } else {
            // The short values of the other columns are never cut.
            for (int r = 0; r < m_pDaten->rowCount(); ++r)
                b = std::max(b, fm.horizontalAdvance(m_pDaten->item(r, static_cast<int>(i))->text()) + (i == 0 ? 40 : 16));
        }
        setColumnWidth(static_cast<int>(i), b);
        nSumme += b;
    }
}

void CBearbeitungListView::keyPressEvent(QKeyEvent* e)
{
    // Auto-repeat is excluded so that holding Enter down does not start one set-up after another.
    // Without a selected row the key goes on to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat() && AusgewaehlteZeile() >= 0) {
        m_modell.OnRuesten(CBearbeitungModell::EEinstieg::Enter, AusgewaehlteZeile());
        return;
    }
    CListViewEx::keyPressEvent(e);
}

void CBearbeitungListView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    // Empty space below the rows does nothing.
    if (!i.isValid())
        return;
    // The row comes from the mouse position, not from the current index, so the pass under the
    // pointer is the one that is set up.
    m_modell.OnRuesten(CBearbeitungModell::EEinstieg::Doppelklick, i.row());
}

void CBearbeitungListView::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    // The last column depends on the viewport width, so the widths are worked out again after each
    // change of size.
    SetzeBreiten();
}

// ---------------------------------------------------------------------------- frame

CBearbeitungFrame::CBearbeitungFrame(CMainFrame& rahmen, CBearbeitungDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("324"));
    IRahmenUmgebung& u = dokument.Umgebung();
    // The model gets a function rather than a finished environment: the program is looked up on
    // each call, and a missing program gives an empty CBearbeitungUmgebung. The model also
    // receives this frame as its surface, through which it shows things.
    m_pModell = std::make_unique<CBearbeitungModell>(
        [&u] { return u.Programm() ? BearbeitungUmgebung(*u.Programm()) : CBearbeitungUmgebung{}; }, *this);

    m_pStapel = new QStackedWidget(this);
    m_pListe = new CBearbeitungListView(*m_pModell, u, m_pStapel);
    m_pSplitter = new QSplitter(Qt::Vertical, m_pStapel);
    m_pSplitter->setObjectName(QStringLiteral("Splitter"));
    // Both occupancy views fetch their data through a callback, so neither needs to be handed new
    // places, just told to refresh. The second callback here opens the dialog for a chosen place.
    m_pBelegungListe = new CZedivorevBelegungListeView([this] { return Belegung(); },
                                                       [this](short p) { ZeigePosition(p); }, m_pSplitter);
    m_pBelegungGraphik = new CZedivorevBelegungGraphikView([this] { return Belegung(); },
                                                           Belegung().dLogischerBereich, m_pSplitter);
    m_pSplitter->addWidget(m_pBelegungListe);
    m_pSplitter->addWidget(m_pBelegungGraphik);
    // The order counts: ZeigeAnsicht selects the list as page 0 and the splitter as page 1.
    m_pStapel->addWidget(m_pListe);
    m_pStapel->addWidget(m_pSplitter);
    setWidget(m_pStapel);
    // Which commands are available depends on the selected row, so the function keys are refreshed
    // when the current row changes. Setting another model on the list later would replace its
    // selection model and lose this connection.
    connect(m_pListe->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Hauptrahmen().Funktionstasten().AktualisiereZustand(); });

    m_apMenue = LegeMenueAn(CBearbeitungModell::Menue());
    for (QAction* a : m_apMenue) {
        if (a->data().toUInt() == ID_TESTRUESTEN) {
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
            // This context lets the shortcut work while the focus is in the frame or one of its
            // children. It is counted from the widgets that own the action, hence the addAction on
            // the frame.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
    }

    // The model reaches the core's refreshes while the screen lives.
    if (CProgramm* p = u.Programm()) {
        p->MeldeBgListenFensterAn(*m_pModell);
        p->SetzeBearbeitungsAnzeige(m_pModell.get());
    }
    m_pMeldungTimer = new QTimer(this);
    connect(m_pMeldungTimer, &QTimer::timeout, this, [this] { m_pModell->MeldungTakt(); });
    m_pMeldungTimer->start(kMeldungTakt);
    if (CProgramm* p = u.Programm()) {
        // The frame owns the scanner and the model gets a bare pointer to it. The polling timer is
        // created just for an open port; otherwise m_pBarCodeTimer stays null, which the
        // destructor checks.
        m_pBarCode = p->BaueBarCode();
        m_pModell->SetzeBarCode(m_pBarCode.get());
        if (m_pBarCode->Offen()) {
            m_pBarCodeTimer = new QTimer(this);
            connect(m_pBarCodeTimer, &QTimer::timeout, this, [this] { m_pModell->BarCodeTakt(); });
            m_pBarCodeTimer->start(kBarCodeTakt);
        }
    }
    // Needs the menu actions, the model and the list, so it runs after all of them exist.
    BaueTexteNeu();
    m_pModell->Hinweis(0, nullptr);
}

CBearbeitungFrame::~CBearbeitungFrame()
{
    // The timers stop and the program lets go of the model before the members are destroyed, so
    // that no tick or refresh from the core reaches a model that is gone.
    m_pMeldungTimer->stop();
    if (m_pBarCodeTimer)
        m_pBarCodeTimer->stop();
    // m_pBarCode is declared after m_pModell and is therefore destroyed first; the model must drop
    // its pointer before that.
    m_pModell->SetzeBarCode(nullptr);
    if (CProgramm* p = m_dokument.Umgebung().Programm()) {
        p->SetzeBearbeitungsAnzeige(nullptr);
        p->MeldeBgListenFensterAb(*m_pModell);
    }
}

QString CBearbeitungFrame::QText(int nr) const { return Qt8(m_dokument.Umgebung().Text(nr)); }

CBelegungDaten CBearbeitungFrame::Belegung() const { return BelegungDaten(m_dokument.Umgebung().Programm()); }

void CBearbeitungFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_BEARBEITUNG_TITEL));
    // An action carries its text number in the property text_nr and its command number as data.
    // The same pass that renews the text also sets whether the command is available for the
    // selected row.
    for (QAction* a : m_apMenue) {
        a->setText(QText(a->property("text_nr").toInt()));
        a->setEnabled(m_pModell->BehandeltBefehl(a->data().toUInt(), m_pListe->AusgewaehlteZeile()));
    }
}


void CBearbeitungFrame::SetzeTasten()
{
    ZeigeTasten(CBearbeitungModell::Tasten(m_pModell->Ansicht()));
}

void ZeigeProduktionsLeiste(CMainFrame& rahmen, IRahmenUmgebung& umgebung)
{
    rahmen.ToolBar().RichteEin(150, CBearbeitungModell::ToolBar(), CBearbeitungModell::TOOLBAR_MODUS);
    if (CProgramm* p = umgebung.Programm(); p && p->AppFallsGebaut())
        rahmen.ToolBar().SetzeAktivenJob(p->StatusDatei().m_strAktuellerJob);
}

void CBearbeitungFrame::OnSetFocus()
{
    // Toolbar and function keys belong to the main frame and are shared between screens, so the
    // screen that receives the focus puts its own in place.
    ZeigeProduktionsLeiste(Hauptrahmen(), m_dokument.Umgebung());
    SetzeTasten();
    if (m_pModell->Ansicht() == CBearbeitungModell::EAnsicht::Teileliste)
        m_pListe->setFocus();
    else
        m_pBelegungListe->setFocus();
}

bool CBearbeitungFrame::BehandeltBefehl(unsigned nBefehl) const
{
    return m_pModell->BehandeltBefehl(nBefehl, m_pListe->AusgewaehlteZeile());
}

bool CBearbeitungFrame::OnBefehl(unsigned nBefehl)
{
    // A command that is not available for the selected row returns false without reaching OnBefehl
    // of the model. After a handled one, keys and menu are refreshed, since it may have changed
    // what is available.
    if (!m_pModell->BehandeltBefehl(nBefehl, m_pListe->AusgewaehlteZeile()))
        return false;
    const bool b = m_pModell->OnBefehl(nBefehl, m_pListe->AusgewaehlteZeile());
    Hauptrahmen().Funktionstasten().AktualisiereZustand();
    BaueTexteNeu();
    return b;
}

void CBearbeitungFrame::ZeigeAnsicht()
{
    const bool bListe = m_pModell->Ansicht() == CBearbeitungModell::EAnsicht::Teileliste;
    m_pStapel->setCurrentIndex(bListe ? 0 : 1);
    if (!bListe) {
        // Row 0 is half the client height and 20 more, row 1 the rest less 10.
        const int H = m_pStapel->height();
        // For a height of 600 the upper pane gets 320 and the lower one 600 - 320 - 10 = 270. For
        // a height of 40 the rest would be -10, which the lower bound turns into 0.
        const int h0 = H / 2 + 20;
        m_pSplitter->setSizes({h0, std::max(0, H - h0 - 10)});
        BelegungNeuZeichnen();
    }
    SetzeTasten();
    if (bListe)
        m_pListe->setFocus();
    else
        m_pBelegungListe->setFocus();
}

void CBearbeitungFrame::Aktualisiere()
{
    m_pListe->OnUpdate();
    BelegungNeuZeichnen();
}

void CBearbeitungFrame::BelegungNeuZeichnen()
{
    m_pBelegungListe->Aktualisiere();
    m_pBelegungGraphik->update();
}

void CBearbeitungFrame::Meldung(int nText, const std::string& strEinfuegung, ESymbol s)
{
    QString t = QText(nText);
    // QString::arg warns when the text has no placeholder, so strEinfuegung is used just for texts
    // that contain %1.
    if (t.contains(QStringLiteral("%1")))
        t = t.arg(Qt8(strEinfuegung));
    m_dokument.Umgebung().Meldungen().Meldung(
        t.toStdString(), s == ESymbol::NurOk ? IMeldungen::ESymbol::Keins : IMeldungen::ESymbol::Ausrufezeichen);
}

void CBearbeitungFrame::ZeigeFehler(const CFehlerDaten& daten) { m_dokument.Umgebung().Fehler().ZeigeFehler(daten); }

void CBearbeitungFrame::WarteCursor(bool bEin)
{
    // Qt stacks override cursors, so each switch-on needs its own restore. m_nWarten counts the
    // ones set here: after two calls with true, two with false bring it back to 0, and a third
    // does nothing instead of removing a cursor set elsewhere.
    if (bEin) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_nWarten;
    } else if (m_nWarten > 0) {
        QApplication::restoreOverrideCursor();
        --m_nWarten;
    }
}

bool CBearbeitungFrame::SchliesseBgEditor(const std::filesystem::path& pfad)
{
    // The editor closes through its own path: with unsaved changes it asks to save them, and
    // when the operator keeps it open the set-up does not start.
    for (auto* w : Hauptrahmen().MdiBereich()->subWindowList())
        if (auto* e = qobject_cast<CBgDatenFrame*>(w);
            e && std::filesystem::path(e->Dokument().GetPathName()) == pfad && !e->KannSchliessen())
            return false;
    return true;
}

bool CBearbeitungFrame::AufspannplatzDialog(short nPlatz)
{
    // nPlatz is a zero-based index: with four places 0 to 3 are valid. A missing place
    // administration, an index out of range or a place without a first pass returns false, which
    // the caller cannot tell from a cancelled dialog.
    const CAufspannplatzVerwaltung* v = Belegung().pPlaetze;
    if (!v || nPlatz < 0 || static_cast<std::size_t>(nPlatz) >= v->m_aAufspannplaetze.size() ||
        !v->m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)].m_apBgDaten[0])
        return false;
    CAufspannplatzDialog dlg(*v->m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)].m_apBgDaten[0], window());
    // A scan inside this dialog's event loop opens the next pass's dialog inside it.
    CAufspannplatzDialog* vorher = m_pDialog;
    // With dialog A open, a nested call keeps A in vorher and points m_pDialog at B; once B ends,
    // A is reachable again. SchliesseAufspannplatzDialog thus closes the innermost of them.
    m_pDialog = &dlg;
    const bool bOk = dlg.exec() == QDialog::Accepted;
    m_pDialog = vorher;
    return bOk;
}

void CBearbeitungFrame::SchliesseAufspannplatzDialog()
{
    // Accepting makes the waiting exec() return Accepted, so AufspannplatzDialog reports true as
    // if the operator had pressed OK. Without an open dialog nothing happens.
    if (m_pDialog)
        m_pDialog->accept();
}

void CBearbeitungFrame::Meldung2(int nText, const std::string& str1, const std::string& str2)
{
    // Both texts go into one arg call, which replaces %1 and %2 together. With two chained calls,
    // a "%2" inside str1 would be taken for a placeholder.
    m_dokument.Umgebung().Meldungen().Meldung(QText(nText).arg(Qt8(str1), Qt8(str2)).toStdString(),
                                              IMeldungen::ESymbol::Ausrufezeichen);
}

void CBearbeitungFrame::ZeigePosition(short nPlatz)
{
    const CAufspannplatzVerwaltung* v = Belegung().pPlaetze;
    // A negative nPlatz needs no test of its own: the cast turns -1 into the largest std::size_t,
    // which fails the comparison.
    if (!v || static_cast<std::size_t>(nPlatz) >= v->m_aAufspannplaetze.size())
        return;
    const CAufspannplatz& p = v->m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
    // Opens nothing for a place that lacks the PLATZ_GERUESTET bit or has no first pass.
    if (!(p.m_nStatus & PLATZ_GERUESTET) || !p.m_apBgDaten[0])
        return;
    // For information only: the result is not used.
    CAufspannplatzDialog dlg(*p.m_apBgDaten[0], m_pBelegungListe);
    // Registered so that SchliesseAufspannplatzDialog can close this dialog as well.
    m_pDialog = &dlg;
    dlg.exec();
    m_pDialog = nullptr;
}

void CBearbeitungFrame::OeffneSpannbockPositionierung() { CSpannbockPosDoc::OeffneNeu(Hauptrahmen()); }

void CBearbeitungFrame::Aufforderung(int nText)
{
    CMeldung dlg(nullptr, QText(nText));
    dlg.exec();
}

bool CBearbeitungFrame::AktiviereOderOeffne(const char* strRahmen, const char* strDokument)
{
    // The screen registry shows message 32925 itself when the opening fails.
    Hauptrahmen().Bildschirme().AktiviereOderOeffneBildschirm(strRahmen, strDokument);
    return true;
}

void CBearbeitungFrame::SchliesseDokumente(const char* strDokument)
{
    auto& b = Hauptrahmen().Bildschirme();
    // An unknown document name gives a negative index and nothing is closed. Otherwise the loop
    // below searches afresh after each deletion, because deleting a frame changes the set of
    // windows, and ends when no frame of that class is found.
    const int i = b.Register().SucheVorlage(strDokument);
    if (i < 0)
        return;
    // Closed at once (its document goes with the frame), so that the screen opens afresh.
    while (CBildschirmFrame* f = b.SucheFenster(b.Register().Vorlage(i).RahmenKlasse().c_str()))
        delete f;
}

void CBearbeitungFrame::DruckeRuestblatt()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        Meldung(IDS_KEIN_STANDARDDRUCKER, {}, ESymbol::Ausrufezeichen);
        return;
    }
    // The printer lives on the stack here, so printing must be finished when the call below
    // returns.
    QPrinter drucker(info);
    DruckeRuestblatt(drucker);
}

void CBearbeitungFrame::DruckeRuestblatt(QPrinter& drucker)
{
    // The graphic view does the printing and is given the form view as well, so the sheet can draw
    // on both panes.
    m_pBelegungGraphik->DruckeRuestblatt(drucker, m_pBelegungListe);
}
