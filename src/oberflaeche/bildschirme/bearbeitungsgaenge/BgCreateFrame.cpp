/*
 * Shows the machining passes in a sortable list and turns keys, double clicks, menus and function
 * keys into commands for a CBgCreateModell. The document registers with the program, receives its
 * list updates and passes them on as a signal; the frame then hands the current head list to the
 * list view, which rebuilds its rows. Commands go through the frame's OnBefehl to the model
 * together with the selected names, and the model calls back into the frame for questions,
 * dialogs, editors and refreshes. Only the file-open command bypasses the model's command
 * handling. The list helpers outside the classes do the set-up, rows and widths without depending
 * on this view.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"

#include "fendra/DateiNameDialog.h"
#include "fendra/DateienKopierenDialog.h"
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/eingaben/CustomDDX.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/Dateisuche.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The state images of bitmap 134 as far as the lists use them (1-based): 1 error, 3 empty,
// 4 set-up failed (yellow disc with a zigzag), 8 further variants (blue 2 with "!"),
// 9 refused by a trial set-up (question mark over a red bar).
QIcon Statusbild(int n)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    switch (n) {
    case 1:
        m.setBrush(QColor(200, 0, 0));
        m.setPen(Qt::NoPen);
        m.drawEllipse(2, 2, 12, 12);
        m.setPen(QPen(Qt::white, 2));
        m.drawLine(5, 5, 11, 11);
        m.drawLine(11, 5, 5, 11);
        break;
    case 4:
        m.setBrush(QColor(240, 210, 0));
        m.setPen(Qt::black);
        m.drawEllipse(1, 1, 14, 14);
        m.drawPolyline(QPolygon({QPoint(4, 9), QPoint(7, 5), QPoint(9, 11), QPoint(12, 6)}));
        break;
    case 8:
        m.setPen(QColor(0, 0, 200));
        m.setFont(QFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
        m.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("2!"));
        break;
    case 9:
        m.setPen(Qt::black);
        m.setFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
        m.drawText(QRect(0, 0, 16, 10), Qt::AlignCenter, QStringLiteral("?"));
        m.fillRect(2, 10, 12, 3, QColor(200, 0, 0));
        m.drawLine(4, 13, 4, 15);
        m.drawLine(11, 13, 11, 15);
        break;
    // Number 3 and all numbers without a case leave the pixmap transparent. The row still gets a
    // 16 x 16 icon, so its name lines up with the others.
    default: break;
    }
    return QIcon(p);
}

QString MitEinfuegung(IRahmenUmgebung& u, int nText, const std::string& e)
{
    QString t = Qt8(u.Text(nText));
    // The argument is inserted only where the text has a %1, because QString::arg warns when there
    // is no place marker. A text without one is returned unchanged and the insertion is dropped.
    return t.contains(QStringLiteral("%1")) ? t.arg(Qt8(e)) : t;
}

} // namespace

EBgAntwort BgFrage(QWidget* eltern, const QString& text, EBgKnoepfe knoepfe, bool bNeinVorgabe, const QString& titel)
{
    QMessageBox::StandardButtons k = QMessageBox::Yes | QMessageBox::No;
    QMessageBox::Icon symbol = QMessageBox::Question;
    if (knoepfe == EBgKnoepfe::JaNeinAbbrechen)
        k |= QMessageBox::Cancel;
    if (knoepfe == EBgKnoepfe::OkAbbrechen) {
        k = QMessageBox::Ok | QMessageBox::Cancel;
        symbol = QMessageBox::Warning;
    }
    QMessageBox box(symbol, titel, text, k, eltern);
    box.setDefaultButton(bNeinVorgabe ? QMessageBox::No
                         : knoepfe == EBgKnoepfe::OkAbbrechen ? QMessageBox::Ok
                                                              : QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return EBgAntwort::Ja;
    case QMessageBox::No: return EBgAntwort::Nein;
    case QMessageBox::Ok: return EBgAntwort::Ok;
    // Cancel and any other result end here, so a caller has to treat Abbrechen as the answer for
    // everything that is not Yes, No or OK.
    default: return EBgAntwort::Abbrechen;
    }
}

// ---------------------------------------------------------------------------- document

CBgCreateDokument::CBgCreateDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}

CBgCreateDokument::~CBgCreateDokument()
{
    // The flag limits this to documents that did register in OnNewDocument. The program was given
    // a reference to this object, so the registration must not outlive it.
    if (CProgramm* p = m_umgebung.Programm(); p && m_bAngemeldet)
        p->MeldeBgListenFensterAb(*this);
}

bool CBgCreateDokument::OnNewDocument()
{
    // Without a program nothing is registered and the document is still created; it then gets no
    // updates from the head list.
    if (CProgramm* p = m_umgebung.Programm()) {
        p->MeldeBgListenFensterAn(*this);
        m_bAngemeldet = true;
    }
    return true;
}

void CBgCreateDokument::AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName)
{
    // Updates meant for other list windows are ignored. A missing name travels through the signal
    // as an empty string, and the frame turns an empty string back into a null pointer, so both
    // mean "no particular pass".
    if (fenster == EBgListenFenster::BgCreate)
        emit Aktualisieren(nHinweis, pBgName ? Qt8(*pBgName) : QString());
}

void CBgCreateDokument::SchliesseEditoren(const fs::path& pfad)
{
    // The pointer is set only while a frame exists: its constructor sets it and its destructor
    // clears it. Without a frame there is no window area to search, and the call does nothing.
    if (!m_pHauptrahmen)
        return;
    // subWindowList returns a list of its own, so closing editors inside the loop does not disturb
    // the iteration. Paths are compared as written, not by the file they lead to, so pfad must be
    // spelled like the path name set in the editor's document.
    for (auto* w : m_pHauptrahmen->MdiBereich()->subWindowList())
        if (auto* e = qobject_cast<CBgDatenFrame*>(w); e && fs::path(e->Dokument().GetPathName()) == pfad)
            e->SchliesseOhneFrage();
}

void CBgCreateDokument::Meldung(int nText, const std::string& strEinfuegung)
{
    m_umgebung.Meldungen().Meldung(MitEinfuegung(m_umgebung, nText, strEinfuegung).toStdString(),
                                   IMeldungen::ESymbol::Ausrufezeichen);
}

// ---------------------------------------------------------------------------- list

void RichteBgListeEin(QTreeView& liste, QStandardItemModel& daten, IRahmenUmgebung& umgebung,
                      QAbstractItemView::SelectionMode auswahl)
{
    // The view creates its selection model in setModel. Anyone who connects to selectionModel()
    // must do so after this call, and another setModel would leave those connections on the old
    // selection model.
    liste.setModel(&daten);
    liste.setRootIsDecorated(false);
    liste.setItemsExpandable(false);
    liste.setUniformRowHeights(true);
    liste.setAllColumnsShowFocus(true);
    liste.setSelectionMode(auswahl);
    liste.setSelectionBehavior(QAbstractItemView::SelectRows);
    liste.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Grid lines; the selection keeps the palette's colours.
    liste.setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                                       "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    QStringList kopf;
    for (int n : IDS_BG_LISTE_SPALTEN)
        kopf << Qt8(umgebung.Text(n));
    daten.setHorizontalHeaderLabels(kopf);
    // The header item exists only once the labels are set, so this has to follow
    // setHorizontalHeaderLabels. Column 4 is the one BgListenZeile aligns to the right as well.
    daten.horizontalHeaderItem(4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    liste.header()->setStretchLastSection(false);
    liste.header()->setSectionsClickable(true);
}

QList<QStandardItem*> BgListenZeile(const std::array<std::string, 8>& aSpalten, bool bBlau)
{
    // The items have no owner until the caller appends the row to a model, which then deletes
    // them. A row that is not appended must be freed by the caller.
    QList<QStandardItem*> zeile;
    for (std::size_t i = 0; i < aSpalten.size(); ++i) {
        auto* it = new QStandardItem(Qt8(aSpalten[i]));
        if (i == 4)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        it->setForeground(bBlau ? QColor(0, 0, 255) : QColor(Qt::black));
        zeile << it;
    }
    return zeile;
}

void SetzeBgSpaltenBreiten(QTreeView& liste, const QStandardItemModel& daten)
{
    // Column 0 also holds the state image in front of the name.
    const int nBild = liste.style()->pixelMetric(QStyle::PM_SmallIconSize) + 8;
    const QFontMetrics fm(liste.header()->font());
    // The model divides the width left after the image space, and column 0 gets that space back on
    // top. With a 16 pixel icon nBild is 24: for a viewport of 800 the model is given 776, and
    // column 0 is set to its share plus 24. The header texts are measured in the header's own
    // font, and all eight header items must exist by now.
    const auto b = CBgCreateModell::SpaltenBreiten(
        [&](int i) { return fm.horizontalAdvance(daten.horizontalHeaderItem(i)->text()); },
        liste.viewport()->width() - nBild);
    for (int i = 0; i < 8; ++i)
        liste.setColumnWidth(i, b[static_cast<std::size_t>(i)] + (i == 0 ? nBild : 0));
}

CBgCreateListView::CBgCreateListView(IRahmenUmgebung& umgebung, QWidget* parent)
    : QTreeView(parent), m_umgebung(umgebung), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CBgCreateListView"));
    RichteBgListeEin(*this, *m_pDaten, umgebung, QAbstractItemView::ExtendedSelection);
    // Sorting works on m_aZeilen and not through Qt's own sorting, so the model rows are rebuilt
    // afterwards. The same m_sortierung is passed along in OnUpdate, which keeps the chosen order
    // known to later updates.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int n) {
        m_sortierung.Klick(n);
        CBgCreateModell::Sortiere(m_aZeilen, m_sortierung);
        Zeige();
    });
}

void CBgCreateListView::OnUpdate(const CBgKopfListe* pListe, long nHinweis, const std::string* pName)
{
    m_pListe = pListe;
    // Without a head list the old rows are dropped, so no passes stay on display that nothing
    // stands behind any more.
    if (!pListe) {
        m_aZeilen.clear();
        Zeige();
        return;
    }
    CBgCreateModell::Aktualisiere(m_aZeilen, *pListe, nHinweis, pName, m_sortierung);
    Zeige();
}

void CBgCreateListView::Zeige()
{
    // The selection and the current row stay on the same passes.
    const auto auswahl = Auswahl();
    // Selection and current row must be read before removeRows, which invalidates them. The
    // selection is remembered by name, the current row by the key stored in column 0; -1 stands
    // for no current row.
    const QModelIndex aktuell = currentIndex();
    const long nAktuell = aktuell.isValid() ? m_pDaten->item(aktuell.row(), 0)->data(Qt::UserRole).toLongLong() : -1;
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    int nNeuAktuell = -1;
    for (const SBgZeile& z : m_aZeilen) {
        QList<QStandardItem*> zeile = BgListenZeile(z.aSpalten, z.bBlau);
        // Column 0 carries the row's key under UserRole, which the next Zeige reads to find the
        // current row again. The image number goes under UserRole + 1, since it cannot be read
        // back from the icon.
        zeile[0]->setData(static_cast<qlonglong>(z.nSchluessel), Qt::UserRole);
        zeile[0]->setIcon(Statusbild(z.nStatusbild));
        zeile[0]->setData(z.nStatusbild, Qt::UserRole + 1);
        m_pDaten->appendRow(zeile);
        if (z.nSchluessel == nAktuell)
            nNeuAktuell = m_pDaten->rowCount() - 1;
    }
    if (nNeuAktuell >= 0)
        selectionModel()->setCurrentIndex(m_pDaten->index(nNeuAktuell, 0), QItemSelectionModel::NoUpdate);
    for (int r = 0; r < m_pDaten->rowCount(); ++r)
        if (std::find(auswahl.begin(), auswahl.end(), m_pDaten->item(r, 0)->text().toStdString()) != auswahl.end())
            selectionModel()->select(m_pDaten->index(r, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    SetzeBreiten();
}

std::vector<std::string> CBgCreateListView::Auswahl() const
{
    std::vector<std::string> v;
    // Going through the rows from top to bottom gives the names in list order, whatever order they
    // were clicked in. The name is the text of column 0, so that text must stay the plain pass
    // name.
    for (int r = 0; r < m_pDaten->rowCount(); ++r)
        if (selectionModel()->isRowSelected(r, QModelIndex()))
            v.push_back(m_pDaten->item(r, 0)->text().toStdString());
    return v;
}

void CBgCreateListView::SetzeBreiten() { SetzeBgSpaltenBreiten(*this, *m_pDaten); }

void CBgCreateListView::keyPressEvent(QKeyEvent* e)
{
    // Delete is consumed even when nothing is selected or the key repeats, so it does not reach
    // the tree view. Return and Enter are also handled completely here; the other keys keep their
    // usual navigation.
    if (e->key() == Qt::Key_Delete) {
        // Held down, the key asks once.
        if (!e->isAutoRepeat() && !Auswahl().empty())
            emit Loeschen();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit Oeffnen();
        return;
    }
    QTreeView::keyPressEvent(e);
}

void CBgCreateListView::resizeEvent(QResizeEvent* e)
{
    QTreeView::resizeEvent(e);
    // The widths are calculated from the viewport's width, so they have to be set anew whenever
    // the size changes.
    SetzeBreiten();
}

void CBgCreateListView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid()) {
        // The command behind Oeffnen works on the selected names. The row under the pointer is
        // therefore made the only selected one first; a double click on empty space opens nothing.
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit Oeffnen();
    }
    QTreeView::mouseDoubleClickEvent(e);
}

// ---------------------------------------------------------------------------- frame

CBgCreateFrame::CBgCreateFrame(CMainFrame& rahmen, CBgCreateDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("199"));
    // From here on the document can find the open editors. It keeps a bare pointer, which the
    // destructor of this frame takes back.
    dokument.SetzeHauptrahmen(&rahmen);
    IRahmenUmgebung& u = rahmen.Umgebung();
    CBgCreateUmgebung bu = BgCreateUmgebung(u.Programm());
    // The model gets the head list once, at construction, while the view asks Kopfliste() again
    // for each refresh. The pointer is null when there is no program.
    bu.pListe = Kopfliste();
    bu.pLoeschAnzeige = &dokument;
    bu.pFehler = &u.Fehler();
    m_pModell = std::make_unique<CBgCreateModell>(bu, *this);
    m_pListe = new CBgCreateListView(u, this);
    setWidget(m_pListe);
    connect(&dokument, &CBgCreateDokument::Aktualisieren, this, [this](long n, const QString& name) {
        const std::string s = name.toStdString();
        // The signal carries an empty string for "no name"; it becomes a null pointer again here.
        // The pointer to the local string is valid only during this call.
        m_pListe->OnUpdate(Kopfliste(), n, name.isEmpty() ? nullptr : &s);
        AktualisiereTasten();
    });
    connect(m_pListe, &CBgCreateListView::Loeschen, this, [this] {
        OnBefehl(ID_BG_LOESCHEN);
        Aktualisiere();
    });
    connect(m_pListe, &CBgCreateListView::Oeffnen, this, [this] { OnBefehl(ID_BG_EDIT); });
    // Which commands are allowed depends on the selection, so each change re-evaluates the
    // function keys and menus. The list's constructor has already set its model, so the selection
    // model connected here is the lasting one.
    connect(m_pListe->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AktualisiereTasten(); });
    // The file menu with the program's open command.
    m_pDatei = new QMenu(this);
    // The actions are created without text and carry only a text number. BaueTexteNeu looks the
    // text up, so a new menu entry needs this property or it stays blank.
    m_pDatei->menuAction()->setProperty("text_nr", IDS_MENUE_DATEI);
    auto* oeffnen = m_pDatei->addAction(QString());
    oeffnen->setProperty("text_nr", IDS_MENUE_OEFFNEN);
    connect(oeffnen, &QAction::triggered, this, [this] { OnBefehl(ID_FILE_OPEN); });
    // BaueTexteNeu labels only the top-level actions held in m_apOben, so the file menu has to be
    // entered here as well as in the menu bar.
    m_apOben.push_back(m_pDatei->menuAction());
    FuegeMenueHinzu(m_pDatei->menuAction());
    m_pFenster = BaueMenueLeiste(*this, CBgCreateModell::Menue(), m_apOben);
    // This needs both the model and the list, because it asks the model about each command for the
    // current selection. It must stay behind their creation.
    BaueTexteNeu();
    m_pListe->OnUpdate(Kopfliste(), 0, nullptr);
}

CBgCreateFrame::~CBgCreateFrame() { m_dokument.SetzeHauptrahmen(nullptr); }

QString CBgCreateFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

CBgKopfListe* CBgCreateFrame::Kopfliste() const
{
    CProgramm* p = Hauptrahmen().Umgebung().Programm();
    return p ? &p->BgKopfListe() : nullptr;
}

void CBgCreateFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_BG_PROGRAMMIERUNG_TITEL));
    const auto auswahl = m_pListe->Auswahl();
    for (QAction* a : m_apOben) {
        a->setText(QText(a->property("text_nr").toInt()));
        // An action whose data is 0 stands for no command, as with the file menu, and keeps its
        // enabled state. The others follow the model's answer for the present selection.
        if (const unsigned n = a->data().toUInt())
            a->setEnabled(m_pModell->BehandeltBefehl(n, auswahl));
    }
    for (QMenu* m : {m_pFenster, m_pDatei})
        if (m)
            for (QAction* a : m->actions())
                a->setText(QText(a->property("text_nr").toInt()));
}


void CBgCreateFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(150, {{0, TBBS_BUTTON, 3}, {ID_BG_NEU, TBBS_BUTTON, 1}},
                          CKervToolBarModell::AKTIVER_JOB);
    // The tool bar is set up first and then given the job; without an active job that field is not
    // filled here.
    if (const auto job = AktiverJob(r.Umgebung().Programm()))
        r.ToolBar().SetzeAktivenJob(*job);
    ZeigeTasten(CBgCreateModell::Tasten());
}

void CBgCreateFrame::AktualisiereTasten()
{
    Hauptrahmen().Funktionstasten().AktualisiereZustand();
    // The menu states are set in the same routine as the texts, so a changed selection also runs
    // through the text lookup.
    BaueTexteNeu();
}

bool CBgCreateFrame::BehandeltBefehl(unsigned nBefehl) const
{
    // Opening a file needs only a program, not a selection, so the model is not asked. OnBefehl
    // makes the same exception.
    if (nBefehl == ID_FILE_OPEN)
        return Hauptrahmen().Umgebung().Programm() != nullptr;
    return m_pModell->BehandeltBefehl(nBefehl, m_pListe->Auswahl());
}

bool CBgCreateFrame::OnBefehl(unsigned nBefehl)
{
    if (nBefehl == ID_FILE_OPEN) {
        DateiOeffnen();
        return true;
    }
    const bool b = m_pModell->OnBefehl(nBefehl, m_pListe->Auswahl());
    // A command may have brought another screen to the front, for instance an editor. The function
    // keys then belong to that screen and are left alone.
    if (b && Hauptrahmen().AktiverBildschirm() == this)
        AktualisiereTasten();
    return b;
}

void CBgCreateFrame::Meldung(int nText, const std::string& strEinfuegung) { m_dokument.Meldung(nText, strEinfuegung); }

EBgAntwort CBgCreateFrame::Frage(int nText, const std::string& strEinfuegung, EBgKnoepfe knoepfe, bool bNeinVorgabe)
{
    return BgFrage(window(), MitEinfuegung(Hauptrahmen().Umgebung(), nText, strEinfuegung), knoepfe, bNeinVorgabe);
}

bool CBgCreateFrame::NameDialog(std::string& strName)
{
    // The library's name dialog "BG-Name": it stays open on what PruefeBgKennung refuses.
    IRahmenUmgebung& u = Hauptrahmen().Umgebung();
    auto pruefen = [this, &u](CDateiNameAustausch* pDX, const std::string& strKennung) {
        // The check is called in both directions of the data exchange. Only on the way out of the
        // dialog is there an entry to check; when the dialog is being filled it returns at once.
        if (!pDX->m_bSaveAndValidate)
            return;
        const CPruefErgebnis e = PruefeBgKennung(strKennung);
        if (e.m_bAkzeptiert)
            return;
        QString t = Qt8(u.Text(e.m_nMeldung));
        // Each arg call fills the lowest place marker still present. With two arguments the first
        // goes to %1 and the second to %2, so the order of m_aArgumente must match the text.
        for (const auto& a : e.m_aArgumente)
            t = t.arg(Qt8(a));
        QMessageBox::warning(window(), QStringLiteral("Kerv"), t);
        pDX->Fail();
    };
    CDateiNameDialog dlg(pruefen, DDX_Text, "BG-Name", strName, window());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    strName = dlg.m_strName;
    return true;
}

unsigned CBgCreateFrame::DateiDialog()
{
    // "Dateien kopieren": which way the files go.
    QDialog dlg(window());
    dlg.setObjectName(QStringLiteral("322"));
    dlg.setWindowTitle(QStringLiteral("Dateien kopieren"));
    auto* l = new QVBoxLayout(&dlg);
    unsigned nErgebnis = 0;
    for (auto [n, text] : {std::pair<unsigned, const char*>{ID_DATEI_LADEN, "&Laden von A:\\"},
                           {ID_DATEIEN_KOPIEREN, "&Kopieren nach ..\\"}}) {
        auto* k = new QPushButton(QString::fromUtf8(text), &dlg);
        k->setObjectName(QString::number(n));
        // n = n copies the loop's value into the handler, since the loop variable is gone when the
        // button is clicked. nErgebnis can be held by reference because exec returns before this
        // function ends.
        connect(k, &QPushButton::clicked, &dlg, [&dlg, &nErgebnis, n = n] {
            nErgebnis = n;
            dlg.accept();
        });
        l->addWidget(k);
    }
    auto* ab = new QPushButton(QStringLiteral("&Abbrechen"), &dlg);
    connect(ab, &QPushButton::clicked, &dlg, &QDialog::reject);
    l->addWidget(ab);
    // The result is the command number of the button pressed, or 0 when the dialog was cancelled
    // or closed.
    return dlg.exec() == QDialog::Accepted ? nErgebnis : 0u;
}

void CBgCreateFrame::DateienKopieren(const std::string& quelle, const std::string& ziel, const std::string& strFilter,
                                     const std::function<int(const std::string&, const std::string&)>& kopiere)
{
    // The library's copy-files dialog; the model's routine copies each chosen file itself and
    // stops the copying at its first 0.
    std::string strQuelle = quelle;
    std::string strZiel = ziel;
    std::string strFilterText = strFilter;
    CDateienKopierenDialog dlg(&strQuelle, &strZiel, &strFilterText, window(), 0,
                               [&kopiere](std::string q, std::string z) { return kopiere(q, z); });
    dlg.exec();
}

bool CBgCreateFrame::OeffneEditor(const fs::path& pfad, bool bEditierbar, const CBgKopfdaten* pNeu)
{
    // Editors already showing this path are closed first, for new and existing passes alike, so
    // the pass is not left open in an older window with a different bEditierbar.
    m_dokument.SchliesseEditoren(pfad);
    auto& b = Hauptrahmen().Bildschirme();
    CBildschirmDoc* d = nullptr;
    if (pNeu) {
        // A new pass has no file to load: the document is opened without a path, filled from the
        // given head data and only then given its path name.
        d = b.OpenDocumentFile(b.Register().SucheVorlage(kDokumentEditor), std::nullopt);
        if (auto* e = qobject_cast<CBgDatenDokumentQt*>(d)) {
            e->Daten().Neu(*pNeu);
            e->SetPathName(pfad.string());
        }
    } else {
        // Message 32925 comes from the model when this fails.
        const int n = b.Register().SucheVorlage(kDokumentEditor);
        const auto e = b.Register().Entscheide(kDokumentEditor, pfad.string());
        // If the register decides on activation, the screen management activates or opens the
        // screen. Otherwise the file is opened with the editor's template, provided one was found;
        // a negative index leaves d null and the function reports failure below.
        if (e.art == CBildschirmRegister::SEntscheidung::EArt::Aktivieren)
            d = b.AktiviereOderOeffneBildschirm(kRahmenEditor, kDokumentEditor,
                                                pfad.string());
        else if (n >= 0)
            d = b.OpenDocumentFile(n, pfad.string());
    }
    auto* e = qobject_cast<CBgDatenDokumentQt*>(d);
    if (!e)
        return false;
    // bEditierbar is set before Starte runs, so the editor's frame starts with the right setting.
    // The frame is found by comparing its document with the one just opened.
    e->Daten().bEditierbar = bEditierbar;
    for (auto* w : Hauptrahmen().MdiBereich()->subWindowList())
        if (auto* f = qobject_cast<CBgDatenFrame*>(w); f && &f->Dokument() == d)
            f->Starte();
    return true;
}

void CBgCreateFrame::DateiOeffnen()
{
    CProgramm* p = Hauptrahmen().Umgebung().Programm();
    if (!p)
        return;
    QString datei;
    // OnFileOpen supplies the start directory and the lambda stores the choice. datei stays empty
    // if the dialog is cancelled or the lambda is not called, and nothing is opened then.
    p->App().OnFileOpen([&](const fs::path& start) {
        datei = QFileDialog::getOpenFileName(window(), QString(), QString::fromStdString(start.string()),
                                             QStringLiteral("BG??????.??"));
    });
    if (datei.isEmpty())
        return;
    const fs::path pfad = datei.toStdString();
    std::string name = pfad.filename().string();
    // The name is put in capitals before the model looks it up, so bg123456.01 is checked as
    // BG123456.01. The unsigned char parameter matters because std::toupper is undefined for
    // negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A pass the model reports as IstGeruestet is opened with bEditierbar false, any other with
    // true.
    if (!OeffneEditor(pfad, !m_pModell->IstGeruestet(name), nullptr))
        Meldung(IDS_DATEI_NICHT_GELADEN, {});
}

bool CBgCreateFrame::AktiviereOderOeffne(const char* strRahmen, const char* strDokument, bool bNeu)
{
    auto& b = Hauptrahmen().Bildschirme();
    // With bNeu all existing windows of this frame type are deleted first, so the call below
    // cannot just activate an old one. The loop ends only when SucheFenster finds none, so a
    // deleted window must no longer be found.
    if (bNeu)
        while (auto* f = b.SucheFenster(strRahmen))
            delete f;
    return b.AktiviereOderOeffneBildschirm(strRahmen, strDokument) != nullptr;
}

void CBgCreateFrame::Aktualisiere()
{
    // Hint 0 with no name refreshes the whole list. The keys follow afterwards, because their
    // state depends on the selection that Zeige has restored.
    m_pListe->OnUpdate(Kopfliste(), 0, nullptr);
    AktualisiereTasten();
}

