/*
 * Lets the operator mark passes and create a job from them, and holds the job-name and status
 * dialogs that the job screen uses too. The list passes clicks to the model, and the frame carries
 * out the model's requests for messages, questions, names and redrawing. The document registers
 * with the program for list changes and passes them on as a signal, upon which the frame refills
 * the model first and redraws the list second. When the job list has changed, the frame tells the
 * job screen's document if that screen is open.
 */
#include "oberflaeche/bildschirme/jobs/JobWandlungFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>

namespace fs = std::filesystem;
using M = CJobWandlungModell;

namespace {

// The mark images of bitmap 134: an empty box for 3, a box with a tick for 6.
QIcon Markierungsbild(bool bMarkiert)
{
    QPixmap p(16, 16);
    // A new pixmap's contents are undefined, so it is cleared before drawing.
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setPen(QColor(64, 64, 64));
    m.setBrush(Qt::white);
    m.drawRect(2, 2, 11, 11);
    if (bMarkiert) {
        m.setPen(QPen(QColor(0, 128, 0), 2));
        m.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
    }
    return QIcon(p);
}

} // namespace

// ---------------------------------------------------------------------------- job-name dialog

CJobNameDialog::CJobNameDialog(IRahmenUmgebung& umgebung, std::string strName, std::string strInfo, QWidget* parent)
    : QDialog(parent), m_umgebung(umgebung), m_strName(std::move(strName)), m_strInfo(std::move(strInfo))
{
    setObjectName(QStringLiteral("221"));
    setWindowTitle(QStringLiteral("Job-Wandlung"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Dateiname"), this), 0, 0);
    m_pName = new QLineEdit(Qt8(m_strName), this);
    m_pName->setObjectName(QStringLiteral("1304"));
    m_pName->setMaxLength(kMaxZeichenJobname);
    l->addWidget(m_pName, 0, 1);
    l->addWidget(new QLabel(QStringLiteral(".qex"), this), 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Info-Zeile"), this), 1, 0);
    m_pInfo = new QLineEdit(Qt8(m_strInfo), this);
    m_pInfo->setObjectName(QStringLiteral("1366"));
    m_pInfo->setMaxLength(40);
    // Half the width of 40 capital Ms, so at least 20 of the widest letters fit; the field still
    // takes 40 characters.
    m_pInfo->setMinimumWidth(m_pInfo->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))) / 2);
    // Spans two columns, the name field's and the ".qex" label's.
    l->addWidget(m_pInfo, 1, 1, 1, 2);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("IDOK"));
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &CJobNameDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &CJobNameDialog::reject);
    l->addWidget(knoepfe, 2, 0, 1, 3);
    m_pName->setFocus();
}

void CJobNameDialog::accept()
{
    const std::string name = m_pName->text().toStdString();
    const std::string info = m_pInfo->text().toStdString();
    // Both fields are checked, but only the first failure is reported, the name before the info
    // line. The field at fault gets the focus with its text selected, and returning without
    // QDialog::accept() keeps the dialog open.
    for (auto [e, feld] : {std::pair{M::PruefeJobName(name), m_pName}, std::pair{M::PruefeInfo(info), m_pInfo}}) {
        if (e.m_bAkzeptiert)
            continue;
        QMessageBox::warning(this, QStringLiteral("Kerv"), MitEinfuegungen(m_umgebung, e.m_nMeldung, e.m_aArgumente));
        feld->setFocus();
        feld->selectAll();
        return;
    }
    // Name() and Info() keep returning the initial texts until both checks have passed.
    m_strName = name;
    m_strInfo = info;
    QDialog::accept();
}

bool ZeigeJobNameDialog(IRahmenUmgebung& umgebung, std::string& strName, std::string& strInfo, QWidget* parent)
{
    CJobNameDialog dlg(umgebung, strName, strInfo, parent);
    // On Cancel the caller's strings stay as they were.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    strName = dlg.Name();
    strInfo = dlg.Info();
    return true;
}

// ---------------------------------------------------------------------------- status dialog

CJobwandlungStatusDialog::CJobwandlungStatusDialog(IRahmenUmgebung& umgebung, const std::string& strJob)
    : QDialog(nullptr), m_umgebung(umgebung)
{
    setObjectName(QStringLiteral("215"));
    setWindowTitle(QStringLiteral("Job-Wandlung"));
    // Without a parent no other widget deletes this dialog; CJobFrame holds it in a unique_ptr
    // from WandlungBeginnt to WandlungEndet.
    setModal(false);
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Job-Datei:"), this), 0, 0);
    auto* job = new QLabel(Qt8(strJob), this);
    job->setObjectName(QStringLiteral("1269"));
    l->addWidget(job, 0, 1);
    m_pSchritt = new QLabel(this);
    m_pSchritt->setObjectName(QStringLiteral("1261"));
    m_pSchritt->setMinimumWidth(280);
    l->addWidget(m_pSchritt, 1, 0, 1, 2);
    m_pFortschritt = new QProgressBar(this);
    m_pFortschritt->setObjectName(QStringLiteral("1268"));
    m_pFortschritt->setTextVisible(false);
    l->addWidget(m_pFortschritt, 2, 0, 1, 2);
    // The size must be final before the dialog is centred. On a free area of 1920 x 1080 at the
    // origin, a dialog of 300 x 100 goes to (959, 539) - (149, 49) = (810, 490).
    adjustSize();
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    Zeichne();
}

void CJobwandlungStatusDialog::Zeichne()
{
    // The conversion runs inside one command: paint now, not after it.
    repaint();
    // Pending window events are handled so that the dialog appears, while key and mouse input
    // stays queued; otherwise the operator could start another command in the middle of the
    // conversion.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CJobwandlungStatusDialog::SetzeText(int nTextNr)
{
    m_pSchritt->setText(Qt8(m_umgebung.Text(nTextNr)));
    Zeichne();
}

// An end below the start is raised to the start: 5 to 3 becomes 5 to 5. Qt shows a range of 0 to 0
// as a busy bar.
void CJobwandlungStatusDialog::SetzeBereich(int nVon, int nBis) { m_pFortschritt->setRange(nVon, std::max(nVon, nBis)); }

// The range has to be set first, because QProgressBar ignores values outside it.
void CJobwandlungStatusDialog::SetzePosition(int nPosition) { m_pFortschritt->setValue(nPosition); }

// ---------------------------------------------------------------------------- document

CJobWandlungDokument::~CJobWandlungDokument()
{
    // The program holds a reference to this document after registration, so it has to be taken
    // back before the document is gone. The flag skips this for a document that never registered.
    if (CProgramm* p = m_umgebung.Programm(); p && m_bAngemeldet)
        p->MeldeBgListenFensterAb(*this);
}

bool CJobWandlungDokument::OnNewDocument()
{
    // Without a program the document still opens, but it gets no change notices.
    if (CProgramm* p = m_umgebung.Programm()) {
        p->MeldeBgListenFensterAn(*this);
        m_bAngemeldet = true;
    }
    return true;
}

void CJobWandlungDokument::AktualisiereFenster(EBgListenFenster fenster, long /*nHinweis*/, const std::string*)
{
    // Notices meant for other list windows are ignored.
    if (fenster == EBgListenFenster::JobWandlung)
        emit Aktualisieren();
}

QString MitEinfuegungen(IRahmenUmgebung& u, int nText, const std::vector<std::string>& a)
{
    QString t = Qt8(u.Text(nText));
    // The marker is built by arg(), which replaces the "%1" inside "%%1" and keeps the leading
    // percent sign: i = 0 gives "%1", i = 1 gives "%2". Each occurrence of a marker is replaced,
    // and markers without an insertion stay in the text.
    for (std::size_t i = 0; i < a.size(); ++i)
        t.replace(QStringLiteral("%%1").arg(i + 1), Qt8(a[i]));
    return t;
}

// ---------------------------------------------------------------------------- list

CJobWandlungView::CJobWandlungView(CJobWandlungFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent)
    : QTreeView(parent), m_frame(frame), m_pDaten(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("CJobWandlungView"));
    RichteBgListeEin(*this, *m_pDaten, umgebung, QAbstractItemView::SingleSelection);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int n) { m_frame.Modell().KlickeKopf(n); });
}

void CJobWandlungView::OnUpdate()
{
    // The row number is kept, not the pass itself, so after a change the selection may stand on a
    // different pass. If the list has become too short for it, no row is selected.
    const int nAktuell = currentIndex().isValid() ? currentIndex().row() : -1;
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    for (const SJobWandlungZeile& z : m_frame.Modell().Zeilen()) {
        QList<QStandardItem*> zeile = BgListenZeile(z.aSpalten, z.bBlau);
        zeile[0]->setIcon(Markierungsbild(z.bMarkiert));
        // The mark is also stored as a number, since the icon alone cannot be read back from the
        // item.
        zeile[0]->setData(z.bMarkiert ? M::BILD_MARKIERT : M::BILD_NICHT_MARKIERT, Qt::UserRole + 1);
        m_pDaten->appendRow(zeile);
    }
    if (nAktuell >= 0 && nAktuell < m_pDaten->rowCount())
        selectionModel()->setCurrentIndex(m_pDaten->index(nAktuell, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SetzeBreiten();
}

void CJobWandlungView::mousePressEvent(QMouseEvent* e)
{
    // A click on a row toggles its mark, then selects it.
    const QModelIndex i = indexAt(e->position().toPoint());
    // The model is told before Qt selects the row. It can redraw the list through
    // AktualisiereListe, which removes all rows, so the index i must not be used after this call;
    // the base class gets the event and finds the row from the position again. Other buttons and
    // clicks below the last row change no mark.
    if (i.isValid() && e->button() == Qt::LeftButton)
        m_frame.Modell().Klick(i.row());
    QTreeView::mousePressEvent(e);
}

void CJobWandlungView::resizeEvent(QResizeEvent* e)
{
    QTreeView::resizeEvent(e);
    SetzeBreiten();
}

void CJobWandlungView::SetzeBreiten() { SetzeBgSpaltenBreiten(*this, *m_pDaten); }

// ---------------------------------------------------------------------------- frame

CJobWandlungFrame::CJobWandlungFrame(CMainFrame& rahmen, CJobWandlungDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("220"));
    IRahmenUmgebung& u = rahmen.Umgebung();
    // The environment is fixed when the screen opens; without a program the model works on an
    // empty one.
    m_pModell = std::make_unique<CJobWandlungModell>(
        u.Programm() ? JobWandlungUmgebung(*u.Programm()) : CJobWandlungUmgebung{}, *this);
    m_pListe = new CJobWandlungView(*this, u, this);
    setWidget(m_pListe);
    // The model must be refilled before OnUpdate, which only copies the rows the model holds.
    connect(&dokument, &CJobWandlungDokument::Aktualisieren, this, [this] {
        m_pModell->Fuelle();
        m_pListe->OnUpdate();
    });
    BaueMenueLeiste(*this, M::Menue(), m_apOben);
    // Needs the model, which decides which menu entries are enabled.
    BaueTexteNeu();
    m_pModell->Fuelle();
    m_pListe->OnUpdate();
}

CJobWandlungFrame::~CJobWandlungFrame() = default;

QString CJobWandlungFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CJobWandlungFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_JOB_WANDLUNG_TITEL));
    for (QAction* a : m_apOben) {
        a->setText(QText(a->property("text_nr").toInt()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // Entries with command number 0 carry no command and keep their enabled state.
        if (const unsigned n = a->data().toUInt())
            a->setEnabled(m_pModell->BehandeltBefehl(n));
    }
}


void CJobWandlungFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(150, M::ToolBar(), M::TOOLBAR_MODUS);
    // The list is not read again here, as the document's signal keeps it current. Without an
    // active job the tool bar's job display is not set.
    if (const auto job = AktiverJob(r.Umgebung().Programm()))
        r.ToolBar().SetzeAktivenJob(*job);
    ZeigeTasten(M::Tasten());
}

bool CJobWandlungFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CJobWandlungFrame::OnBefehl(unsigned nBefehl) { return m_pModell->OnBefehl(nBefehl); }

void CJobWandlungFrame::Meldung(int nText, const std::string& strEinfuegung)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(
        MitEinfuegungen(Hauptrahmen().Umgebung(), nText, {strEinfuegung}).toStdString(),
        IMeldungen::ESymbol::Ausrufezeichen);
}

bool CJobWandlungFrame::OkAbbrechen(int nText, const std::string& strEinfuegung)
{
    // Anything but OK counts as a refusal.
    return BgFrage(window(), MitEinfuegungen(Hauptrahmen().Umgebung(), nText, {strEinfuegung}),
                   EBgKnoepfe::OkAbbrechen, false) == EBgAntwort::Ok;
}

bool CJobWandlungFrame::WirdEditiert(const fs::path& pfad) const
{
    // Looks through the open windows for a pass-data screen on this file. qobject_cast gives null
    // for other kinds of window, which are skipped. A screen that shows the file without being
    // editable does not count, and the search goes on. The paths are compared as written, without
    // asking the file system, so two spellings of one file count as different.
    for (auto* w : Hauptrahmen().MdiBereich()->subWindowList())
        if (auto* e = qobject_cast<CBgDatenFrame*>(w); e && fs::path(e->Dokument().GetPathName()) == pfad)
            if (auto* d = qobject_cast<CBgDatenDokumentQt*>(&e->Dokument()); d && d->Daten().bEditierbar)
                return true;
    return false;
}

bool CJobWandlungFrame::JobNameDialog(std::string& strName, std::string& strInfo)
{
    return ZeigeJobNameDialog(Hauptrahmen().Umgebung(), strName, strInfo, window());
}

void CJobWandlungFrame::JobListeGeaendert()
{
    // If the job screen is not open nothing is needed, because it reads its directory when it is
    // built and whenever it gets the focus. The cast reaches the notice interface without naming
    // the document's class; hint 0 is enough, since the job frame ignores the value.
    if (CBildschirmFrame* f = Hauptrahmen().Bildschirme().SucheFenster(kRahmenJob))
        if (auto* a = dynamic_cast<IDateiAenderungsAnzeige*>(&f->Dokument()))
            a->DateienGeaendert(0);
}

void CJobWandlungFrame::AktualisiereListe() { m_pListe->OnUpdate(); }

