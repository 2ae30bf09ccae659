/*
 * Shows a job as a list of its lines, a list of macros and a sketch, all reading one model held by
 * the document. Choosing a job line by key or mouse stores it in the model, and the document's
 * Aktualisiert signal then makes the views fetch their content again. The signal carries the
 * sender, so a list that has already moved its own selection can ignore it. The frame arranges the
 * panes and passes menu state and commands on to the model's functions. The document has to be
 * loaded before the frame is built, because the job lines are read only once, during construction.
 */
#include "oberflaeche/bildschirme/jobs/JobAnzeigeFrame.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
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
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStandardItemModel>

using M = CJobAnzeigeModell;

// ---------------------------------------------------------------------------- document

CJobAnzeigeDokument::CJobAnzeigeDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung)
{
    CProgramm* p = umgebung.Programm();
    CJobDateiUmgebung u = p ? p->JobDateiUmgebung() : CJobDateiUmgebung{};
    // Without a program the default environment gets at least the frame's error sink.
    if (!p)
        u.pSenke = &umgebung.Fehler();
    m_pModell = std::make_unique<CJobAnzeigeModell>(u);
    m_Schrift = QFont(QStringLiteral("Courier"));
    m_Schrift.setStyleHint(QFont::TypeWriter);
    m_Schrift.setFixedPitch(true);
    m_Schrift.setPixelSize(17);
}

bool CJobAnzeigeDokument::OnOpenDocument(const std::string& strPfad)
{
    // The model loads only if the base class accepted the path; either failure makes the opening
    // fail.
    return CBildschirmDoc::OnOpenDocument(strPfad) && m_pModell->Lade(strPfad);
}

// Null as sender reaches every view, while a list passed as sender skips its own update.
void CJobAnzeigeDokument::AktualisiereAlleViews(QObject* pSender) { emit Aktualisiert(pSender); }

// ---------------------------------------------------------------------------- list panes

CJobAnzeigeListe::CJobAnzeigeListe(CJobAnzeigeDokument& dokument, const QString& strName, const QString& strKopf,
                                   bool bJobZeilen, QWidget* parent)
    : CListViewEx(parent), m_dokument(dokument), m_pDaten(new QStandardItemModel(this)), m_bJobZeilen(bJobZeilen)
{
    setObjectName(strName);
    RichteListeEin(m_pDaten, {strKopf}, QAbstractItemView::SingleSelection);
    setFont(dokument.Schrift());
    m_pDaten->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(&dokument, &CJobAnzeigeDokument::Aktualisiert, this, &CJobAnzeigeListe::OnUpdate);
    // Fills the list at once. For the job lines this is the only filling, since m_bGefuellt blocks
    // later ones even if the model returned no rows.
    OnUpdate(nullptr);
}

void CJobAnzeigeListe::Zeige(const std::vector<std::string>& zeilen)
{
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    for (const std::string& z : zeilen)
        m_pDaten->appendRow(new QStandardItem(Qt8(z)));
}

void CJobAnzeigeListe::OnUpdate(QObject* pSender)
{
    if (pSender == this)
        return;
    CJobAnzeigeModell& m = m_dokument.Modell();
    if (m_bJobZeilen) {
        // The job is read once: the rows are filled once and only follow the current line.
        if (!m_bGefuellt) {
            Zeige(m.JobZeilen());
            m_bGefuellt = true;
        }
        // A line beyond the last row, or an empty list, leaves the selection as it is.
        if (m.AktuelleZeile() < m_pDaten->rowCount())
            selectionModel()->setCurrentIndex(m_pDaten->index(m.AktuelleZeile(), 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (const auto makros = m.MakroZeilen()) {
        // When the model returns no macro lines, the rows shown so far stay.
        Zeige(*makros);
    }
}

void CJobAnzeigeListe::keyPressEvent(QKeyEvent* e)
{
    // The base class moves the current row first; the code below reads the row the key has led to.
    CListViewEx::keyPressEvent(e);
    if (!m_bJobZeilen)
        return;
    switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A row that is current but not selected does not count as a choice.
        if (const QModelIndex i = currentIndex(); i.isValid() && selectionModel()->isRowSelected(i.row(), QModelIndex())) {
            m_dokument.Modell().WaehleZeile(i.row());
            // This list already stands on the new row, so it names itself as sender and is left
            // out of the update.
            m_dokument.AktualisiereAlleViews(this);
        }
        break;
    default: break;
    }
}

void CJobAnzeigeListe::mousePressEvent(QMouseEvent* e)
{
    // A click below the last row hits no index and leaves the model's line unchanged.
    if (m_bJobZeilen)
        if (const QModelIndex i = indexAt(e->position().toPoint()); i.isValid()) {
            m_dokument.Modell().WaehleZeile(i.row());
            // The base class has not handled the click yet, so this list is still on the old row.
            // Null includes it in the update, and OnUpdate moves its selection.
            m_dokument.AktualisiereAlleViews(nullptr);
        }
    CListViewEx::mousePressEvent(e);
}

void CJobAnzeigeListe::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    // Read after the base class has handled the resize. A viewport of 300 gives a column of 296;
    // below 4 pixels the width stops at 0.
    setColumnWidth(0, std::max(0, viewport()->width() - 4));
}

// ---------------------------------------------------------------------------- sketch

CJobAnzeigeView::CJobAnzeigeView(CJobAnzeigeDokument& dokument, QWidget* parent) : QWidget(parent), m_dokument(dokument)
{
    setObjectName(QStringLiteral("CJobAnzeigeView"));
    setAutoFillBackground(false);
    // Every view update redraws the sketch.
    connect(&dokument, &CJobAnzeigeDokument::Aktualisiert, this, [this] { update(); });
}

void CJobAnzeigeView::paintEvent(QPaintEvent*)
{
    // Nothing is cached: each paint draws the whole sketch from the model at the current size, so
    // a plain update after a signal is enough.
    QImage bild(width(), height(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The scope ends the device context before the image is drawn to the window.
        CQtGeraetekontext dc(bild);
        m_dokument.Modell().Zeichne(dc, width(), height());
    }
    QPainter p(this);
    p.drawImage(0, 0, bild);
}

// ---------------------------------------------------------------------------- frame

CJobAnzeigeFrame::CJobAnzeigeFrame(CMainFrame& rahmen, CJobAnzeigeDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("190"));
    // Closing deletes the frame, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    IRahmenUmgebung& u = rahmen.Umgebung();
    auto* aussen = new QSplitter(Qt::Vertical, this);
    aussen->setObjectName(QStringLiteral("m_wndSplitter"));
    auto* oben = new QSplitter(Qt::Horizontal, aussen);
    oben->setObjectName(QStringLiteral("m_wndSplitterOben"));
    // A splitter takes in child widgets in the order they are created, which puts the macros on
    // the left and the sketch on the right.
    m_pMakroZeilen = new CJobAnzeigeListe(dokument, QStringLiteral("CJobAnzeigeMakroListeView"),
                                          Qt8(u.Text(IDS_SPALTE_MAKROS)), false, oben);
    m_pSkizze = new CJobAnzeigeView(dokument, oben);
    m_pJobZeilen = new CJobAnzeigeListe(dokument, QStringLiteral("CJobAnzeigeBgListeView"),
                                        Qt8(u.Text(IDS_SPALTE_ZEILEN)), true, aussen);
    aussen->addWidget(oben);
    aussen->addWidget(m_pJobZeilen);
    // The job lines 200 pixels high, the top row the rest less the gap; its halves alike.
    const int h = std::max(rahmen.MdiBereich()->height(), M::LISTENHOEHE + M::ABSTAND + 50);
    const int w = std::max(rahmen.MdiBereich()->width(), 100);
    // The lower limit of h leaves the top row at least 50 pixels, even while the MDI area is still
    // very small.
    aussen->setSizes({h - M::LISTENHOEHE - M::ABSTAND, M::LISTENHOEHE});
    // Height gained or lost by a resize goes to the top row; the job lines keep theirs.
    aussen->setStretchFactor(0, 1);
    aussen->setStretchFactor(1, 0);
    // The right half takes the odd pixel: 101 is split into 50 and 51.
    oben->setSizes({w / 2, w - w / 2});
    setWidget(aussen);
    // Another screen coming to the front closes it.
    NurImVordergrund();
    // The menu comes before the texts, because BaueTexteNeu walks the actions in m_apOben.
    BaueMenueLeiste(*this, M::Menue(), m_apOben);
    BaueTexteNeu();
}

CJobAnzeigeFrame::~CJobAnzeigeFrame() = default;

QString CJobAnzeigeFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CJobAnzeigeFrame::BaueTexteNeu()
{
    setWindowTitle(Qt8(m_dokument.GetPathName()));
    for (QAction* a : m_apOben) {
        a->setText(QText(a->property("text_nr").toInt()));
        // An action without a command number keeps its enabled state; the others follow
        // BehandeltBefehl.
        if (const unsigned n = a->data().toUInt())
            a->setEnabled(BehandeltBefehl(n));
    }
}


void CJobAnzeigeFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    // The toolbar belongs to the main frame, so this screen sets its own buttons whenever it gets
    // the focus.
    r.ToolBar().RichteEin(150, M::ToolBar(), M::TOOLBAR_MODUS);
    if (const auto job = AktiverJob(r.Umgebung().Programm()))
        r.ToolBar().SetzeAktivenJob(*job);
    ZeigeTasten(M::Tasten());
    // With the focus on the job lines, the arrow and page keys change the line straight away.
    m_pJobZeilen->setFocus();
}

// Asks the model with this frame as context; BaueTexteNeu enables the menu entries by the same
// answer.
bool CJobAnzeigeFrame::BehandeltBefehl(unsigned nBefehl) const { return M::BehandeltBefehl(nBefehl, *this); }

bool CJobAnzeigeFrame::OnBefehl(unsigned nBefehl) { return M::OnBefehl(nBefehl, *this); }
