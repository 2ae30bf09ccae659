/*
 * Connects the file management model to its Qt list, menus and message boxes. Commands and the
 * Delete key reach the model together with the indices of the selected rows, and the model calls
 * back through the frame to ask, report, refresh the list or open the copy dialog. Those indices
 * are positions in the model's row vector, so the list has to be refilled whenever that vector
 * changes. Messages of the pass deletion take another way, through the document.
 */
#include "oberflaeche/bildschirme/verwaltung/DateiVerwaltungFrame.h"

#include "fendra/DateienKopierenDialog.h"
#include "kern/anwendung/Fortschritt.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/rahmen/SplashWnd.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QStandardItemModel>

// ---------------------------------------------------------------------------- document

void CDateiVerwaltungDokument::Meldung(int nText, const std::string& strEinfuegung)
{
    // The text with this number carries a place marker, which arg replaces with the insertion.
    m_umgebung.Meldungen().Meldung(Qt8(m_umgebung.Text(nText)).arg(Qt8(strEinfuegung)).toStdString(),
                                   IMeldungen::ESymbol::Ausrufezeichen);
}

// ---------------------------------------------------------------------------- list

CDateiVerwaltungListView::CDateiVerwaltungListView(CDateiVerwaltungFrame& frame, IRahmenUmgebung& umgebung,
                                                   QWidget* parent)
    : CListViewEx(parent), m_frame(frame), m_umgebung(umgebung), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CDateiVerwaltungListView"));
    QStringList kopf;
    for (int n : IDS_DATEIVERWALTUNG_SPALTEN)
        kopf << Qt8(umgebung.Text(n));
    RichteListeEin(m_pDaten, kopf, QAbstractItemView::ExtendedSelection);
    SetShowSelAlways(true);
    for (int i = 0; i < 4; ++i)
        m_pDaten->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->setSectionsClickable(true);
    // The model sorts its own rows and the list is refilled from them. Sorting only in the view
    // would keep the old positions in the model and the two orders would drift apart. The refill
    // drops the selection.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int n) {
        m_frame.Modell().SortiereSpalte(n);
        OnUpdate(m_frame.Modell().Zeilen());
    });
    SetzeBreiten();
}

void CDateiVerwaltungListView::OnUpdate(const std::vector<CDateiZeile>& zeilen)
{
    // Removes only the rows; clearing the whole item model would take the column titles with it.
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const CDateiZeile& z = zeilen[i];
        QList<QStandardItem*> zeile;
        for (const std::string* s : {&z.m_strName, &z.m_strGroesse, &z.m_strDatum, &z.m_strAttribute})
            zeile << new QStandardItem(Qt8(*s));
        // The position in the model's vector travels with the first cell, and Auswahl reads it
        // back from there.
        zeile[0]->setData(static_cast<int>(i), Qt::UserRole);
        m_pDaten->appendRow(zeile);
    }
    // Gives the arrow keys a starting row without selecting it, so a fresh list has nothing marked
    // that a command could act on. An empty list has no such row.
    if (m_pDaten->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_pDaten->index(0, 0), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

std::vector<int> CDateiVerwaltungListView::Auswahl() const
{
    std::vector<int> a;
    // Walks the rows from top to bottom, so the result is ascending whatever the order of the
    // clicks: choosing row 2 and then row 0 gives {0, 2}. Nothing selected gives an empty vector.
    for (int r = 0; r < m_pDaten->rowCount(); ++r)
        if (selectionModel()->isRowSelected(r, QModelIndex()))
            a.push_back(m_pDaten->item(r, 0)->data(Qt::UserRole).toInt());
    return a;
}

void CDateiVerwaltungListView::MarkiereAlle(bool bMarkiert)
{
    if (bMarkiert)
        selectAll();
    else
        clearSelection();
    viewport()->update();
}

void CDateiVerwaltungListView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        // Only the first key-down deletes, not the repeats while the key is held.
        m_frame.Modell().EntfTaste(e->isAutoRepeat(), Auswahl());
        return;
    }
    CListViewEx::keyPressEvent(e);
}

void CDateiVerwaltungListView::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    SetzeBreiten();
}

void CDateiVerwaltungListView::SetzeBreiten()
{
    // The title's width and a margin, at least a minimum; the attributes take the rest.
    const QFontMetrics fm(font());
    const auto& ids = IDS_DATEIVERWALTUNG_SPALTEN;
    const auto breite = [&](int i) { return fm.horizontalAdvance(Qt8(m_umgebung.Text(ids[static_cast<std::size_t>(i)]))); };
    const int b0 = std::max(breite(0) + 300, 80);
    // The sample text keeps room for a long value even when the title is short; the date column
    // below does the same.
    const int b1 = std::max({breite(1) + 20, 80, fm.horizontalAdvance(QStringLiteral("   1.000 MB")) + 16});
    const int b2 = std::max({breite(2) + 20, 100, fm.horizontalAdvance(QStringLiteral("99.99.99 99:99")) + 16});
    // With a viewport of 900 and the others at 340, 100 and 130, this column gets 330. At 500 the
    // rest is -70, so the title's width plus 20, or 80, applies and the columns become wider than
    // the window.
    const int b3 = std::max({breite(3) + 20, 80, viewport()->width() - b0 - b1 - b2});
    setColumnWidth(0, b0);
    setColumnWidth(1, b1);
    setColumnWidth(2, b2);
    setColumnWidth(3, b3);
}

// ---------------------------------------------------------------------------- frame

// The splash window as the rebuild's progress window.
class CDateiVerwaltungFrame::CFortschrittsFenster final : public IStartAnzeige {
public:
    explicit CFortschrittsFenster(QWidget* parent) : m_parent(parent) {}
    void Zeige() override
    {
        // The window exists only between Zeige and Schliesse. The setters test the pointer, so
        // calls outside that span do nothing, and a new Zeige starts with a fresh window.
        m_pFenster = std::make_unique<CSplashWnd>(m_parent);
        m_pFenster->show();
    }
    void SetzeText(const std::string& t) override
    {
        if (m_pFenster)
            m_pFenster->SetzeText(Qt8(t));
    }
    void SetzeBereich(int v, int b) override
    {
        if (m_pFenster)
            m_pFenster->SetzeBereich(v, b);
    }
    void SetzePosition(int p) override
    {
        if (m_pFenster)
            m_pFenster->SetzePosition(p);
    }
    void Schliesse() override { m_pFenster.reset(); }

private:
    QWidget* m_parent;
    std::unique_ptr<CSplashWnd> m_pFenster;
};

CDateiVerwaltungFrame::CDateiVerwaltungFrame(CMainFrame& rahmen, CDateiVerwaltungDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("327"));
    IRahmenUmgebung& u = dokument.Umgebung();
    CDateiVerwaltungUmgebung umgebung;
    // Handed over as a function, so the program's data are fetched when the model asks and not
    // frozen at this moment.
    umgebung.programm = [k = u.Programmkontext()] { return DateiVerwaltungProgramm(k); };
    umgebung.bgLoeschen.pAnzeige = &dokument;
    umgebung.bgLoeschen.pFehler = &u.Fehler();
    // The model receives the frame while it is still being built. m_pListe is null until a few
    // lines below, so the model must not refresh or mark the list from its constructor.
    m_pModell = std::make_unique<CDateiVerwaltungModell>(umgebung, *this);
    m_pFortschritt = std::make_unique<CFortschrittsFenster>(&rahmen);
    m_pListe = new CDateiVerwaltungListView(*this, u, this);
    setWidget(m_pListe);
    m_apMenue = LegeMenueAn(CDateiVerwaltungModell::Menue());
    BaueTexteNeu();
}

void CDateiVerwaltungFrame::BaueTexteNeu()
{
    // The number kept in each action also serves as the number of its text, so a change of
    // language needs only this loop.
    for (QAction* a : m_apMenue)
        a->setText(Qt8(Text(static_cast<int>(a->data().toUInt()))));
}


// Defined here, where CFortschrittsFenster is complete; the unique_ptr to it could not be
// destroyed in a file that knows only the declaration.
CDateiVerwaltungFrame::~CDateiVerwaltungFrame() = default;

std::string CDateiVerwaltungFrame::Text(int nr) const { return Hauptrahmen().Umgebung().Text(nr); }

void CDateiVerwaltungFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    // Tool bar and title belong to the main frame, so this screen sets them up again each time it
    // gets the focus.
    r.ToolBar().RichteEin(150, CDateiVerwaltungModell::ToolBar(), CDateiVerwaltungModell::TOOLBAR_MODUS);
    r.ToolBar().SetzeTitel(m_pModell->Titel());
    ZeigeTasten(CDateiVerwaltungModell::Tasten(m_pModell->TastenArt()));
    m_pListe->setFocus();
}

bool CDateiVerwaltungFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

// The selection is read at the moment of the command, so the indices match the rows now shown.
bool CDateiVerwaltungFrame::OnBefehl(unsigned nBefehl) { return m_pModell->OnBefehl(nBefehl, m_pListe->Auswahl()); }

bool CDateiVerwaltungFrame::Frage(const std::string& strText)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Qt8(strText), QMessageBox::Yes | QMessageBox::No,
                    this);
    // Enter on the untouched box answers No; anything but Yes counts as a refusal.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CDateiVerwaltungFrame::Meldung(const std::string& strText)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(strText, IMeldungen::ESymbol::Ausrufezeichen);
}

void CDateiVerwaltungFrame::AktualisiereListe() { m_pListe->OnUpdate(m_pModell->Zeilen()); }

void CDateiVerwaltungFrame::NimmFokus() { OnSetFocus(); }

void CDateiVerwaltungFrame::MarkiereAlle(bool bMarkiert) { m_pListe->MarkiereAlle(bMarkiert); }

void CDateiVerwaltungFrame::KopierDialog(const std::string& strQuelle, const std::string& strZiel,
                                         const std::string& strFilter, int nModus)
{
    // The dialog gets the addresses of the caller's strings. They stay valid because exec returns
    // only after the dialog has ended.
    CDateienKopierenDialog dlg(&strQuelle, &strZiel, &strFilter, this, nModus);
    dlg.exec();
}

// The frame keeps ownership; the caller must not delete the pointer.
IStartAnzeige* CDateiVerwaltungFrame::Fortschrittsfenster() { return m_pFortschritt.get(); }

void CDateiVerwaltungFrame::MeldeDateienGeaendert(const char* strRahmenKlasse, long nHinweis)
{
    // Does nothing when no window of that class is found, or when its document does not implement
    // the interface for file changes.
    if (CBildschirmFrame* f = Hauptrahmen().Bildschirme().SucheFenster(strRahmenKlasse))
        if (auto* a = dynamic_cast<IDateiAenderungsAnzeige*>(&f->Dokument()))
            a->DateienGeaendert(nHinweis);
}

