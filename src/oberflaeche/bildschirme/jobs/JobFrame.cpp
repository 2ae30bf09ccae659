/*
 * Shows the job files as a list and connects it to the job model, which decides what each command
 * does. Commands from keys, menu and double click go to the model together with the current
 * selection; the model calls back through the frame for messages, questions, dialogs and list
 * updates. The rows shown are a copy, so after the model refills its rows OnUpdate must run before
 * row numbers are passed to it again. Function keys and tool bar belong to the main frame and are
 * set for this screen when it gets the focus.
 */
#include "oberflaeche/bildschirme/jobs/JobFrame.h"

#include "fendra/DateienKopierenDialog.h"
#include "kern/anwendung/Programm.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/bildschirme/jobs/JobWandlungFrame.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardItemModel>

#include <algorithm>

using M = CJobModell;


// ---------------------------------------------------------------------------- list

CJobView::CJobView(CJobFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent)
    : CListViewEx(parent), m_frame(frame), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CJobView"));
    QStringList kopf;
    for (int n : IDS_JOB_SPALTEN)
        kopf << Qt8(umgebung.Text(n));
    RichteListeEin(m_pDaten, kopf, QAbstractItemView::ExtendedSelection);
    SetShowSelAlways(true);
    // Four columns are fixed here, in OnUpdate and in SetzeBreiten, so IDS_JOB_SPALTEN must supply
    // at least four headings; a missing header item would be dereferenced as null.
    for (int i = 0; i < 4; ++i)
        m_pDaten->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetzeBreiten();
}

void CJobView::OnUpdate(const std::vector<SJobZeile>& zeilen)
{
    // Names, not row numbers, are remembered, because rows can move when files come or go. They
    // must be read before removeRows deletes the items.
    std::vector<QString> auswahl;
    for (int i : Auswahl())
        auswahl.push_back(m_pDaten->item(i, 0)->text());
    const QString aktuell = currentIndex().isValid() ? m_pDaten->item(currentIndex().row(), 0)->text() : QString();
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    // Row 0 becomes current when the former name is no longer in the list.
    int nAktuell = 0;
    for (const SJobZeile& z : zeilen) {
        QList<QStandardItem*> zeile;
        for (const std::string* s : {&z.strName, &z.strInfo, &z.strDatum, &z.strUhrzeit})
            zeile << new QStandardItem(Qt8(*s));
        zeile[0]->setData(static_cast<qlonglong>(z.nNummer), Qt::UserRole);
        // The row is not appended yet, so the row count is its future index: with two rows in
        // place, the third gets 2.
        if (zeile[0]->text() == aktuell)
            nAktuell = m_pDaten->rowCount();
        m_pDaten->appendRow(zeile);
    }
    // NoUpdate moves only the current row and leaves the selection empty. Fokus() therefore gives
    // -1 until that row is selected as well.
    if (m_pDaten->rowCount() > 0)
        selectionModel()->setCurrentIndex(m_pDaten->index(nAktuell, 0), QItemSelectionModel::NoUpdate);
    for (int r = 0; r < m_pDaten->rowCount(); ++r)
        if (std::find(auswahl.begin(), auswahl.end(), m_pDaten->item(r, 0)->text()) != auswahl.end())
            selectionModel()->select(m_pDaten->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    viewport()->update();
}

std::vector<int> CJobView::Auswahl() const
{
    std::vector<int> a;
    // Walking the rows from the top gives ascending row numbers, whatever order they were clicked
    // in.
    for (int r = 0; r < m_pDaten->rowCount(); ++r)
        if (selectionModel()->isRowSelected(r, QModelIndex()))
            a.push_back(r);
    return a;
}

int CJobView::Fokus() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() && selectionModel()->isRowSelected(i.row(), QModelIndex()) ? i.row() : -1;
}

void CJobView::keyPressEvent(QKeyEvent* e)
{
    // The list's own handling gets the Delete key only when the model declines it.
    if (e->key() == Qt::Key_Delete) {
        // Only the first key-down deletes, not the repeats while the key is held.
        if (!m_frame.Modell().EntfTaste(e->isAutoRepeat(), Auswahl()))
            CListViewEx::keyPressEvent(e);
        return;
    }
    CListViewEx::keyPressEvent(e);
}

void CJobView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The command works on the selection left by the first click and runs before the base class
    // handles the event.
    m_frame.OnBefehl(ID_WANDELN);
    CListViewEx::mouseDoubleClickEvent(e);
}

void CJobView::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    SetzeBreiten();
}

void CJobView::SetzeBreiten()
{
    // The model computes the widths from a measuring function for the headings and the viewport's
    // width, so this runs again on each resize.
    const QFontMetrics fm(header()->font());
    const auto b = M::SpaltenBreiten(
        [&](int i) { return fm.horizontalAdvance(m_pDaten->horizontalHeaderItem(i)->text()); }, viewport()->width());
    for (int i = 0; i < 4; ++i)
        setColumnWidth(i, b[static_cast<std::size_t>(i)]);
}

// ---------------------------------------------------------------------------- frame

CJobFrame::CJobFrame(CMainFrame& rahmen, CJobDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument), m_etiketten(rahmen.Umgebung(), &rahmen)
{
    setObjectName(QStringLiteral("184"));
    IRahmenUmgebung& u = rahmen.Umgebung();
    // The model gets a function, not a finished environment, so the program is looked up whenever
    // the function is called; without a program it yields an empty environment. The pointer to
    // m_etiketten stays valid because that member is declared before m_pModell and so is destroyed
    // after it.
    m_pModell = std::make_unique<CJobModell>(
        [this, &u] {
            CProgramm* p = u.Programm();
            if (!p)
                return CJobUmgebung{};
            CJobUmgebung j = JobUmgebung(*p);
            j.pEtiketten = &m_etiketten;
            return j;
        },
        *this);
    m_pListe = new CJobView(*this, u, this);
    setWidget(m_pListe);
    connect(&dokument, &CJobDokument::Aktualisieren, this, [this](long) {
        m_pModell->Fuelle();
        AktualisiereListe();
    });
    // The list's constructor has already set its data model, so this selection model exists. The
    // keys are shared by the screens, hence only the active one refreshes them.
    connect(m_pListe->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (Hauptrahmen().AktiverBildschirm() == this)
            AktualisiereTasten();
    });
    BaueMenueLeiste(*this, M::Menue(), m_apOben);
    // Model and list must exist by now, because enabling the menu entries asks the model about the
    // list's selection.
    BaueTexteNeu();
    m_pModell->Fuelle();
    m_pListe->OnUpdate(m_pModell->Zeilen());
}

// Defined here because the header only forward-declares CJobwandlungStatusDialog, and its
// unique_ptr needs the complete type to delete it.
CJobFrame::~CJobFrame() = default;

QString CJobFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CJobFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_JOB_DATEIEN_TITEL));
    const auto auswahl = m_pListe->Auswahl();
    for (QAction* a : m_apOben) {
        // Menu entries show on one line what the text table may break in two. Command number 0
        // marks an entry without a command, whose enabled state is left alone.
        a->setText(QText(a->property("text_nr").toInt()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (const unsigned n = a->data().toUInt())
            a->setEnabled(m_pModell->BehandeltBefehl(n, auswahl));
    }
}


void CJobFrame::OnSetFocus()
{
    // Coming to the front reads the job directory again.
    m_pModell->Fuelle();
    m_pListe->OnUpdate(m_pModell->Zeilen());
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(150, M::ToolBar(), M::TOOLBAR_MODUS);
    r.ToolBar().SetzeAktivenJob(m_pModell->AktuellerJob());
    ZeigeTasten(M::Tasten());
}

void CJobFrame::AktualisiereTasten()
{
    Hauptrahmen().Funktionstasten().AktualisiereZustand();
    BaueTexteNeu();
}

bool CJobFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl, m_pListe->Auswahl()); }

bool CJobFrame::OnBefehl(unsigned nBefehl)
{
    const bool b = m_pModell->OnBefehl(nBefehl, m_pListe->Auswahl(), m_pListe->Fokus());
    // A command can bring another screen to the front, for example through ZeigeJob; the shared
    // keys then belong to that screen.
    if (b && Hauptrahmen().AktiverBildschirm() == this)
        AktualisiereTasten();
    return b;
}

void CJobFrame::Meldung(int nText, const std::vector<std::string>& aEinfuegungen)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(
        MitEinfuegungen(Hauptrahmen().Umgebung(), nText, aEinfuegungen).toStdString(),
        IMeldungen::ESymbol::Ausrufezeichen);
}

bool CJobFrame::Frage(int nText, const std::string& strEinfuegung)
{
    return BgFrage(window(), MitEinfuegungen(Hauptrahmen().Umgebung(), nText, {strEinfuegung}), EBgKnoepfe::JaNein,
                   true) == EBgAntwort::Ja;
}

bool CJobFrame::OkAbbrechen(int nText, const std::string& strEinfuegung)
{
    return BgFrage(window(), MitEinfuegungen(Hauptrahmen().Umgebung(), nText, {strEinfuegung}),
                   EBgKnoepfe::OkAbbrechen, false) == EBgAntwort::Ok;
}

bool CJobFrame::JobNameDialog(std::string& strName, std::string& strInfo)
{
    return ZeigeJobNameDialog(Hauptrahmen().Umgebung(), strName, strInfo, window());
}

void CJobFrame::KopierDialog(const std::string& strQuelle, const std::string& strZiel, const std::string& strFilter)
{
    // The dialog takes pointers to strings, so it gets local copies; whatever it writes there is
    // dropped on return.
    std::string q = strQuelle;
    std::string z = strZiel;
    std::string f = strFilter;
    CDateienKopierenDialog dlg(&q, &z, &f, window(), 0);
    dlg.exec();
}

void CJobFrame::Statuszeile(int nText) { Hauptrahmen().SetzePaneText(0, QText(nText)); }

IJobWandlungAnzeige* CJobFrame::WandlungBeginnt(const std::string& strJob)
{
    // The frame keeps ownership. The returned pointer is valid until WandlungEndet or the next
    // WandlungBeginnt, which replaces the dialog.
    m_pStatus = std::make_unique<CJobwandlungStatusDialog>(Hauptrahmen().Umgebung(), strJob);
    return m_pStatus.get();
}

void CJobFrame::WandlungEndet() { m_pStatus.reset(); }

bool CJobFrame::IstJobAngezeigt(const std::string& strPfad) const
{
    // Only asks the register what opening this path would do: activating an existing window means
    // the job is already on show. Nothing is opened.
    return Hauptrahmen().Bildschirme().Register().Entscheide(M::kDokumentAnzeige, strPfad).art ==
           CBildschirmRegister::SEntscheidung::EArt::Aktivieren;
}

bool CJobFrame::ZeigeJob(const std::string& strPfad)
{
    auto& b = Hauptrahmen().Bildschirme();
    return b.OpenDocumentFile(b.Register().SucheVorlage(M::kDokumentAnzeige), strPfad) != nullptr;
}

void CJobFrame::AktualisiereListe() { m_pListe->OnUpdate(m_pModell->Zeilen()); }

