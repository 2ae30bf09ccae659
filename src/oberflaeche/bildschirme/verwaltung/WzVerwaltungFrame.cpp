/*
 * Ties the program's tool table to a screen window with a sorted list, a menu and function keys.
 * The document opens the table and relays its questions and error reports, the list displays the
 * rows, and the frame sends commands to the model and runs the dialogs the model asks for. Between
 * list, frame and model a selection travels as place number minus one, with -1 for no selection,
 * whatever the sort order. OnNewDocument must have succeeded before a frame is built, because the
 * frame's constructor dereferences the opened table.
 */
#include "oberflaeche/bildschirme/verwaltung/WzVerwaltungFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/bildschirme/verwaltung/WzDialoge.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStandardItemModel>

namespace {

// The state images: 2 blocked (grey), 3 free to use (green), 5 locked (red); index 1-based.
QList<QPixmap> Statusbilder()
{
    QList<QPixmap> l;
    // The white entries only hold positions 1 and 4 so that the numbering fits: red is entry 4
    // counted from zero and therefore state 5.
    const QColor farben[] = {Qt::white, QColor(128, 128, 128), QColor(0, 160, 0), Qt::white, QColor(200, 0, 0)};
    for (const QColor& c : farben) {
        QPixmap p(16, 16);
        // A new pixmap has undefined content, so without this fill the corners around the circle
        // could show random pixels.
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setPen(Qt::black);
        m.setBrush(c);
        m.drawEllipse(2, 2, 11, 11);
        l << p;
    }
    return l;
}

} // namespace

// ---------------------------------------------------------------------------- document

CWzVerwaltungDokument::CWzVerwaltungDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}

// The screen closing closes the program's tool table, as it opened it; the NC writer then
// lists the tools in ascending places again.
CWzVerwaltungDokument::~CWzVerwaltungDokument()
{
    // The pointer is null when opening failed, and then there is nothing to close.
    if (CProgramm* p = m_umgebung.Programm(); p && m_pDoc)
        p->SchliesseWzVerwaltung(m_pDoc);
}

bool CWzVerwaltungDokument::OnNewDocument()
{
    CProgramm* p = m_umgebung.Programm();
    // The document passes itself along, so the table can reach the question and report methods
    // below. Without a program, or when the table does not open, the pointer stays null and the
    // method returns false.
    m_pDoc = p ? p->OeffneWzVerwaltung(*this) : nullptr;
    if (!m_pDoc)
        return false;
    SetPathName(m_pDoc->GetPathName().string());
    return true;
}

bool CWzVerwaltungDokument::FrageLeerDateiAnlegen()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Qt8(m_umgebung.Text(IDS_WZ_LEERDATEI)),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // No is the default button, so pressing Enter without reading does not agree to creating an
    // empty file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CWzVerwaltungDokument::BeendeProgramm() { m_umgebung.BeendeProgramm(); }

void CWzVerwaltungDokument::MeldeLadefehler(const std::filesystem::path& pfad, const std::string& grund)
{
    // Both values go into one arg() call, which replaces the placeholders in a single pass; a path
    // that itself contains %2 is therefore not altered by the second value.
    m_umgebung.Meldungen().Meldung(
        Qt8(m_umgebung.Text(IDS_DATEI_NICHT_GELESEN)).arg(QString::fromStdString(pfad.string()), Qt8(grund)).toStdString(),
        IMeldungen::ESymbol::Fehler);
}

void CWzVerwaltungDokument::MeldeSpeicherfehler(const std::filesystem::path& pfad, const std::string& grund)
{
    m_umgebung.Meldungen().Meldung(
        Qt8(m_umgebung.Text(IDS_DATEI_NICHT_GESPEICHERT)).arg(QString::fromStdString(pfad.string()), Qt8(grund)).toStdString(),
        IMeldungen::ESymbol::Fehler);
}

void CWzVerwaltungDokument::MeldePlaetzeBehalten(const std::vector<int>& aPlaetze)
{
    // The places are joined into one text, so 3 and 7 appear as "3, 7" in a single message instead
    // of one message per place.
    QStringList l;
    for (int p : aPlaetze)
        l << QString::number(p);
    m_umgebung.Meldungen().Meldung(
        Qt8(m_umgebung.Text(IDS_PLAETZE_BEHALTEN)).arg(l.join(QStringLiteral(", "))).toStdString(),
        IMeldungen::ESymbol::Ausrufezeichen);
}

void CWzVerwaltungDokument::MeldeKopierenNichtErlaubt()
{
    m_umgebung.Meldungen().Meldung(m_umgebung.Text(IDS_KOPIEREN_NICHT_ERLAUBT), IMeldungen::ESymbol::Ausrufezeichen);
}

// ---------------------------------------------------------------------------- list

CWzVerwaltungListView::CWzVerwaltungListView(CWzVerwaltungModell& modell, IRahmenUmgebung& umgebung, int nSortierung,
                                             QWidget* parent)
    : CListViewEx(parent), m_modell(modell), m_umgebung(umgebung), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CWzVerwaltungListView"));
    // The place number heads the first column and the table of text numbers supplies the others;
    // together they have to match the nine cells that OnUpdate puts into each row.
    QStringList kopf{Qt8(umgebung.Text(IDS_PLATZ_NR))};
    for (int n : IDS_WZ_SPALTEN)
        kopf << Qt8(umgebung.Text(n));
    RichteListeEin(m_pDaten, kopf, QAbstractItemView::SingleSelection);
    SetStateImageList(Statusbilder());
    SetShowSelAlways(true);
    OnUpdate(nSortierung);
}

void CWzVerwaltungListView::OnUpdate(int nSortierung)
{
    // Read the selected place before the rows are removed, since clearing the model also loses the
    // current index.
    const int nPlatz = CWzVerwaltungModell::Platz(AusgewaehlteZeile());
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    const auto ausrichtung = CWzVerwaltungModell::Ausrichtungen();
    auto text = [this](int n) { return m_umgebung.Text(n); };
    // The sorted rows are kept as a member because SetzeBreiten needs them again on every resize,
    // long after this call.
    m_aZeilen = CWzVerwaltungModell::Sortiert(m_modell.Zeilen(text), nSortierung);
    for (const SWzZeile& z : m_aZeilen) {
        QList<QStandardItem*> zeile;
        for (int i = 0; i < 9; ++i) {
            auto* it = new QStandardItem(Qt8(z.aSpalten[i]));
            const Qt::Alignment a = ausrichtung[i] == EWzAusrichtung::Mitte   ? Qt::AlignHCenter
                                    : ausrichtung[i] == EWzAusrichtung::Rechts ? Qt::AlignRight
                                                                               : Qt::AlignLeft;
            it->setTextAlignment(a | Qt::AlignVCenter);
            zeile << it;
        }
        // The first cell carries the place number, as the row position changes with sorting. If
        // place 12 stands in the top row, AusgewaehlteZeile still yields 11 and not 0.
        zeile[0]->setData(z.nPlatz, Qt::UserRole);
        zeile[0]->setData(z.nStatusbild, CListViewEx::RolleStatusBild);
        m_pDaten->appendRow(zeile);
    }
    SetzeBreiten();
    // Restores the earlier selection by place, so the bar follows the tool place to its new row;
    // with no earlier place it goes to place 1.
    WaehlePlatz(nPlatz ? nPlatz : 1);
}

int CWzVerwaltungListView::AusgewaehlteZeile() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return -1;
    // Any selected column leads to the first cell of its row, where the place is stored;
    // subtracting one gives the zero-based index the model expects.
    return m_pDaten->item(i.row(), 0)->data(Qt::UserRole).toInt() - 1;
}

void CWzVerwaltungListView::WaehlePlatz(int nPlatz)
{
    // Searches by stored place and not by row position. If the place is not in the list, the
    // current index is left as it is.
    for (int r = 0; r < m_pDaten->rowCount(); ++r)
        if (m_pDaten->item(r, 0)->data(Qt::UserRole).toInt() == nPlatz) {
            setCurrentIndex(m_pDaten->index(r, 0));
            return;
        }
}

void CWzVerwaltungListView::SetzeBreiten()
{
    const QFontMetrics fm(font());
    // The model computes the widths but knows no font, so it receives a function that measures
    // text in pixels and another that fetches texts, plus the width available in the viewport.
    const auto b = CWzVerwaltungModell::SpaltenBreiten(
        [&fm](const std::string& s) { return fm.horizontalAdvance(Qt8(s)); },
        [this](int n) { return m_umgebung.Text(n); }, viewport()->width(), m_aZeilen);
    for (int i = 0; i < 9; ++i)
        setColumnWidth(i, b[i]);
}

void CWzVerwaltungListView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        // Delete goes straight to the model and the base class never sees the key. With nothing
        // selected the model receives -1.
        m_modell.Entfernen(AusgewaehlteZeile());
        return;
    }
    CListViewEx::keyPressEvent(e);
}

void CWzVerwaltungListView::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    // The widths depend on the viewport width, so they are worked out again after each change of
    // size.
    SetzeBreiten();
}

void CWzVerwaltungListView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The row comes from the mouse position and not from the selection. A click beside the rows is
    // left to the base class; a click on a row goes to the model alone.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid()) {
        CListViewEx::mouseDoubleClickEvent(e);
        return;
    }
    m_modell.Doppelklick(m_pDaten->item(i.row(), 0)->data(Qt::UserRole).toInt() - 1);
}

// ---------------------------------------------------------------------------- frame

CWzVerwaltungFrame::CWzVerwaltungFrame(CMainFrame& rahmen, CWzVerwaltungDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("318"));
    // The order matters: the list needs the model, the signal connection needs the list's
    // selection model, and BaueTexteNeu needs both the list and the menu. The model gets a
    // reference to this frame while the frame is still being constructed.
    m_pModell = std::make_unique<CWzVerwaltungModell>(*dokument.Doc(), *this);
    m_pListe = new CWzVerwaltungListView(*m_pModell, dokument.Umgebung(), dokument.Doc()->m_nSortierung, this);
    setWidget(m_pListe);
    // Connected after the list has made its first selection, so that one triggers nothing here;
    // the call to BaueTexteNeu at the end sets the initial state instead.
    connect(m_pListe->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { AktualisiereTasten(); });
    m_pFenster = BaueMenueLeiste(*this, CWzVerwaltungModell::Menue(), m_apOben);
    BaueTexteNeu();
}

CWzVerwaltungFrame::~CWzVerwaltungFrame() = default;

QString CWzVerwaltungFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CWzVerwaltungFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_WZ_VERWALTUNG_TITEL));
    const int nZeile = m_pListe->AusgewaehlteZeile();
    for (QAction* a : m_apOben) {
        a->setText(QText(a->property("text_nr").toInt()));
        const unsigned n = a->data().toUInt();
        // An action without a command number reads as 0, and its enabled state is left alone. The
        // others are enabled exactly when the model handles the command for the selected row.
        if (n != 0)
            a->setEnabled(m_pModell->BehandeltBefehl(n, nZeile));
    }
    if (m_pFenster)
        for (QAction* a : m_pFenster->actions())
            a->setText(QText(a->property("text_nr").toInt()));
}

void CWzVerwaltungFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(150, {{0, TBBS_BUTTON, 3}}, CKervToolBarModell::KEINE);
    ZeigeTasten(CWzVerwaltungModell::Tasten());
    // Gives the keyboard to the list, so that its own handling of the Delete key works as soon as
    // the screen becomes active.
    m_pListe->setFocus();
}

void CWzVerwaltungFrame::AktualisiereTasten()
{
    // Function keys and menu entries both depend on the selected row, so they are refreshed
    // together after a selection change and after a handled command.
    Hauptrahmen().Funktionstasten().AktualisiereZustand();
    BaueTexteNeu();
}

bool CWzVerwaltungFrame::BehandeltBefehl(unsigned nBefehl) const
{
    return m_pModell->BehandeltBefehl(nBefehl, m_pListe->AusgewaehlteZeile());
}

bool CWzVerwaltungFrame::OnBefehl(unsigned nBefehl)
{
    const bool b = m_pModell->OnBefehl(nBefehl, m_pListe->AusgewaehlteZeile());
    // An unhandled command returns false and skips the refresh.
    if (b)
        AktualisiereTasten();
    return b;
}

bool CWzVerwaltungFrame::WzDialog(CWzDaten& daten)
{
    IRahmenUmgebung& u = Hauptrahmen().Umgebung();
    const CProgramm* p = u.Programm();
    CWzZeichnungsUmgebung z;
    CWzDatenGrenzen g;
    z.dxfVerzeichnis = umgebung::WerkzeugDxfVerzeichnis(p).string();
    const CWzTypNamen namen = umgebung::WzTypNamen(p);
    // Without a known machine type the speed limit keeps the default value of the limits
    // structure.
    if (const CZedivorevDatenTyp* t = umgebung::MaschinenTyp(p))
        g.m_nMaxDrehzahl = t->m_lMaxDrehzahl;
    z.strFreieAufnahme = u.Text(33104);
    // Place and type are copied as they are before editing; the limits do not follow changes made
    // to the record later.
    g.m_nPlatz = daten.m_nPlatz;
    g.m_nWzTyp = daten.m_nTyp;
    g.m_nMagazinPlaetze = m_dokument.Doc()->Einstellungen().nMagazinPlaetze;
    // Owned by the main window, as a dialog without parent is: centred on the program, and its
    // moves are not held inside a parent's client area.
    CWzDialog dlg(daten, u, namen, z, g, window());
    return dlg.exec() == QDialog::Accepted;
}

bool CWzVerwaltungFrame::AbmeldeDialog(const CWzDaten& daten)
{
    CWzDeleteDialog dlg(daten.m_nPlatz, [this](int n) { return QText(n); }, this);
    return dlg.exec() == QDialog::Accepted;
}

bool CWzVerwaltungFrame::KopierDialog(int nQuelle, int& nZiel)
{
    // Model and reporter are declared before the dialog, so they outlive the references it holds
    // to them.
    CWzKopierenModell modell(*m_dokument.Doc(), nQuelle, Hauptrahmen().Umgebung().Text(IDS_WZ_MANUELL));
    CWzDialogMelder melder(Hauptrahmen().Umgebung(), this);
    CWzKopierenDialog dlg(modell, melder, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The target is written only after acceptance; on cancel the caller's variable keeps its
    // value.
    nZiel = modell.Ziel();
    return true;
}

bool CWzVerwaltungFrame::SortierDialog(int& nSortierung)
{
    CWzSortierenDialog dlg(nSortierung, this);
    return dlg.exec() == QDialog::Accepted;
}

// Reads the sort direction from the document each time, so a changed direction takes effect with
// the next refresh.
void CWzVerwaltungFrame::Aktualisiere() { m_pListe->OnUpdate(m_dokument.Doc()->m_nSortierung); }

bool CWzVerwaltungFrame::AktiviereOderOeffne(const char* strRahmen, const char* strDokument)
{
    // The screen registry shows message 32925 itself when the opening fails.
    Hauptrahmen().Bildschirme().AktiviereOderOeffneBildschirm(strRahmen, strDokument);
    // True means that the request was passed on, not that the screen is open.
    return true;
}

void CWzVerwaltungFrame::Hinweis(int nText)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(Hauptrahmen().Umgebung().Text(nText),
                                                 IMeldungen::ESymbol::Ausrufezeichen);
}

