/*
 * Lets the user place the clamps along the table, in a 2D strip below a 3D view and an element
 * sheet. The document creates the model and acts as its interface: the model's updates leave it as
 * the signal Hinweis, which the frame spreads over the panes. The 2D view passes the mouse to its
 * Ansicht and paints what that draws, while commands go from the frame to the model, which calls
 * back through the frame. The model exists only after OnNewDocument, so that must have run before
 * the frame is built. The tool bar is shared with other screens and, outside OnSetFocus, is
 * written only while this screen is active.
 */
#include "oberflaeche/bildschirme/produktion/SpannbockPosFrame.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfDokumente.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDxfView.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTreeWidget>

namespace {

QString Qt8(const std::string& s) { return QString::fromStdString(s); }

// position() is fractional and relative to the widget; it is rounded to whole pixels.
plattform::CPoint Punkt(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

// ---------------------------------------------------------------------------- document

CSpannbockPosDoc::CSpannbockPosDoc(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}

CSpannbockPosDoc::~CSpannbockPosDoc() = default;

// Without a program the model works on a default environment. Modell() dereferences m_pModell, so
// it may be used only after this call. The result of Oeffne() is passed on as the success of
// opening the document.
bool CSpannbockPosDoc::OnNewDocument()
{
    CSpannbockPosUmgebung u;
    if (CProgramm* p = m_umgebung.Programm())
        u = SpannbockPosUmgebung(*p);
    m_pModell = std::make_unique<CSpannbockPosModell>(u, *this);
    return m_pModell->Oeffne();
}

// The delete must take effect at once: the loop ends only because a deleted frame is no longer
// found, so deleteLater() would keep it spinning.
void CSpannbockPosDoc::OeffneNeu(CMainFrame& rahmen)
{
    CBildschirmVerwaltung& b = rahmen.Bildschirme();
    // At most one positioning screen: the open one goes first.
    while (CBildschirmFrame* f = b.SucheFenster(CSpannbockPosModell::kRahmen))
        delete f;
    const int nVorlage = b.Register().SucheVorlage(CSpannbockPosModell::kDokument);
    // A template that is not registered opens nothing; the old screen is closed by then all the
    // same.
    if (nVorlage < 0)
        return;
    b.OpenDocumentFile(nVorlage, std::nullopt);
}

void CSpannbockPosDoc::Meldung(int nText, const std::string& e)
{
    QString t = Qt8(m_umgebung.Text(nText));
    // The insertion is used only where the text has a %1; otherwise it is dropped.
    if (t.contains(QStringLiteral("%1")))
        t = t.arg(Qt8(e));
    m_umgebung.Meldungen().Meldung(t.toStdString(), IMeldungen::ESymbol::Ausrufezeichen);
}

EBgAntwort CSpannbockPosDoc::Frage(int nText, EBgKnoepfe knoepfe, bool bNeinVorgabe)
{
    // The main frame is known only between the frame's constructor and destructor; outside that
    // time the question appears without a parent window.
    QWidget* eltern = m_pHauptrahmen != nullptr ? static_cast<QWidget*>(m_pHauptrahmen) : nullptr;
    return BgFrage(eltern, Qt8(m_umgebung.Text(nText)), knoepfe, bNeinVorgabe);
}

void CSpannbockPosDoc::Statuszeile(int nText)
{
    // Without a main frame the text is dropped.
    if (m_pHauptrahmen != nullptr)
        m_pHauptrahmen->SetzePaneText(0, Qt8(m_umgebung.Text(nText)));
}

// The model knows no windows; it only sends a number. The frame's handler is connected within the
// same thread and therefore runs before emit returns, which the flag m_bInfoSendet depends on.
void CSpannbockPosDoc::Aktualisiere(int nHinweis) { emit Hinweis(nHinweis); }

// ---------------------------------------------------------------------------- 2D view

CSpannbockPosView::CSpannbockPosView(CSpannbockPosModell& modell, QWidget* parent)
    : CSpannbockPosView(std::make_unique<CSpannbockPosAnsicht>(modell), parent)
{
}

// The base needs a reference to the Ansicht, but bases are built before members. The Ansicht is
// therefore created first and passed in; moving the pointer afterwards does not change the
// object's address. On destruction the order is reversed: m_pAnsicht goes before the base, whose
// destructor must not use it.
CSpannbockPosView::CSpannbockPosView(std::unique_ptr<CSpannbockPosAnsicht> ansicht, QWidget* parent)
    : CBgGraphikView(*ansicht, parent), m_pAnsicht(std::move(ansicht))
{
    setObjectName(QStringLiteral("CSpannbockPosView"));
    setMinimumHeight(0);
    // The readout: "99999.9" right-aligned and "mm".
    m_pAnzeige = new QFrame(this);
    m_pAnzeige->setObjectName(QStringLiteral("1543"));
    m_pAnzeige->setFrameShape(QFrame::Box);
    m_pAnzeige->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(m_pAnzeige);
    l->setContentsMargins(3, 1, 3, 1);
    m_pPosition = new QLabel(QStringLiteral("99999.9"), m_pAnzeige);
    m_pPosition->setObjectName(QStringLiteral("1378"));
    m_pPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(m_pPosition);
    l->addWidget(new QLabel(QStringLiteral("mm"), m_pAnzeige));
    m_pAnzeige->adjustSize();
    m_pAnzeige->hide();
}

CSpannbockPosView::~CSpannbockPosView() = default;

void CSpannbockPosView::resizeEvent(QResizeEvent* e)
{
    CBgGraphikView::resizeEvent(e);
    // An empty size is skipped, so the Ansicht is first set up with a real one. Until then
    // m_bInitialisiert stays false, and neither painting nor presses reach it.
    if (width() <= 0 || height() <= 0)
        return;
    if (!m_bInitialisiert) {
        m_pAnsicht->Initialisiere(width(), height());
        m_bInitialisiert = true;
    } else {
        m_pAnsicht->Groesse(width(), height());
    }
    Neuzeichnen();
}

void CSpannbockPosView::ZeichneInhalt(plattform::CGeraetekontext& dc)
{
    if (m_bInitialisiert)
        m_pAnsicht->Zeichne(dc);
}

void CSpannbockPosView::Vollbild()
{
    m_pAnsicht->Vollbild();
    Neuzeichnen();
}

void CSpannbockPosView::ZeigeAnzeige()
{
    // The Ansicht alone knows whether a drag is under way; the view keeps no flag of its own.
    if (!m_pAnsicht->Zieht()) {
        m_pAnzeige->hide();
        return;
    }
    m_pPosition->setText(Qt8(m_pAnsicht->Anzeige()));
    const plattform::CRect r = m_pAnsicht->GezogenGeraet();
    // The box is fitted to the new text before its width and height are used for the position.
    m_pAnzeige->adjustSize();
    // 10 pixels above the clamp, kept inside the view.
    const int y = std::max(0, std::min(r.top, r.bottom) - 10 - m_pAnzeige->height());
    // In a view 400 wide with a box 60 wide, a clamp starting at 370 puts the box at 340, and one
    // at -20 puts it at 0. For the height, a clamp edge at 20 and a box 18 high give 20 - 10 - 18
    // = -8, so the box sits at 0.
    m_pAnzeige->move(std::max(0, std::min(r.left, width() - m_pAnzeige->width())), y);
    m_pAnzeige->show();
    m_pAnzeige->raise();
}

void CSpannbockPosView::mousePressEvent(QMouseEvent* e)
{
    // The order of the tests matters: Druecken is asked only for the left button and once the
    // Ansicht is set up. If it takes nothing, the press goes to the base.
    if (e->button() != Qt::LeftButton || !m_bInitialisiert || !m_pAnsicht->Druecken(Punkt(e))) {
        CBgGraphikView::mousePressEvent(e);
        return;
    }
    SetzePfeilcursor(true);
    ZeigeAnzeige();
    Neuzeichnen();
}

void CSpannbockPosView::mouseMoveEvent(QMouseEvent* e)
{
    // Without a drag in the Ansicht the move belongs to the base.
    if (!m_pAnsicht->Zieht()) {
        CBgGraphikView::mouseMoveEvent(e);
        return;
    }
    // Every step is checked and drawn at once.
    m_pAnsicht->Bewegen(Punkt(e));
    ZeigeAnzeige();
    Neuzeichnen();
    repaint();
}

void CSpannbockPosView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pAnsicht->Zieht()) {
        CBgGraphikView::mouseReleaseEvent(e);
        return;
    }
    m_pAnsicht->Loslassen(Punkt(e), *this);
    // The drag is over after Loslassen, so the readout goes before the final picture is painted.
    // Abgelegt comes last, when listeners can read the settled state.
    m_pAnzeige->hide();
    Neuzeichnen();
    repaint();
    emit Abgelegt();
}

// Not passed on to the base: by default Qt treats a double click as a further press.
void CSpannbockPosView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_bInitialisiert && m_pAnsicht->Doppelklick(Punkt(e)))
        Neuzeichnen();
}

// ---------------------------------------------------------------------------- frame

CSpannbockPosFrame::CSpannbockPosFrame(CMainFrame& rahmen, CSpannbockPosDoc& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    // Set first, so that the document can already reach the status line and has a parent for
    // questions while the panes are being built.
    dokument.SetzeHauptrahmen(&rahmen);
    // Rows: the upper panes (3D view left, element information right) and the 2D view.
    auto* aussen = new QSplitter(Qt::Vertical, this);
    aussen->setObjectName(QStringLiteral("m_wndSplitter"));
    auto* oben = new QSplitter(Qt::Horizontal, aussen);
    oben->setObjectName(QStringLiteral("m_wndSplitterOben"));
    // A QSplitter lines up its children in the order they are created, so the 3D pane must come
    // before the sheet to be on the left.
    QWidget* dreiD = ErzeugeStoeransicht(oben);
    // The information sheet with its data and list pages over the machinings of the active group.
    m_pInfo = std::make_unique<CSpannbockPosInfoDokument>(dokument.Modell());
    // The sheet works on *m_pInfo, which is a member and so goes before the sheet, a child widget;
    // the sheet's destructor must not use it.
    const CSpannbockPosUmgebung& u = dokument.Modell().Umgebung();
    m_pInfoScheibe = new CBasiselementInfo(*m_pInfo, true, [this](int n) { return QText(n); }, u.ppWzDaten,
                                           u.astrWzTypName, oben);
    // A row chosen: the other views show its element; the sheet is the sender and keeps its rows.
    m_pInfoScheibe->m_Gewaehlt = [this] {
        // Aktualisiere calls the Hinweis handler below before it returns. The flag is up just for
        // that time and makes the handler leave out the sheet.
        m_bInfoSendet = true;
        m_dokument.Aktualisiere(0);
        m_bInfoSendet = false;
    };
    // Left or Right in the list: the 3D view steps its highlight, the others are redrawn.
    m_pInfoScheibe->m_Schritt = [this](int n) {
        // The step comes before the update, so the redraw shows the new highlight. Without OpenGL
        // only the redraw remains.
        if (m_pStoeransicht != nullptr)
            m_pStoeransicht->Schritt(n);
        m_bInfoSendet = true;
        m_dokument.Aktualisiere(0);
        m_bInfoSendet = false;
    };
    m_pView = new CSpannbockPosView(dokument.Modell(), aussen);
    m_pView->m_Statuszeile = [this](int n, const QString& t) { Hauptrahmen().SetzePaneText(n, t); };
    m_pView->m_Text = [this](int n) { return QText(n); };
    // The upper panes can be folded away, the 2D view cannot.
    aussen->setCollapsible(0, true);
    aussen->setCollapsible(1, false);
    setWidget(aussen);
    const QSize s = rahmen.MdiBereich() ? rahmen.MdiBereich()->size() : QSize(800, 600);
    // An area of 800 by 600 gives 440 above and 150 below, then 400 and 400 side by side. Areas
    // lower than 160 give 0 instead of a negative size.
    aussen->setSizes({std::max(0, s.height() - 160), 150});
    // The right pane gets the remainder, so an odd width loses nothing: 801 becomes 400 and 401.
    oben->setSizes({s.width() / 2, s.width() - s.width() / 2});
    // Equal minimum and maximum fix the height at 150, whatever the splitter is dragged to.
    m_pView->setMinimumHeight(150);
    m_pView->setMaximumHeight(150);
    setWindowFlag(Qt::WindowSystemMenuHint, false);

    connect(&dokument, &CSpannbockPosDoc::Hinweis, this, [this](int nHinweis) {
        // Another group: the list (once shown) holds that group's machinings. The sheet goes
        // first, as it may make another element current for the drawings below.
        if (nHinweis == 3)
            m_pInfoScheibe->ElementlisteNeu();
        // Skipped when the sheet sent the update itself, so that it keeps its rows.
        if (!m_bInfoSendet)
            m_pInfoScheibe->Aktualisiere();
        m_pView->Neuzeichnen();
        // Only the hint 1 is passed to the 3D view; all others, the 3 included, reach it as 0.
        if (m_pStoeransicht != nullptr)
            m_pStoeransicht->Aktualisiere(nHinweis == 1 ? 1 : 0);
        // In the background this screen must leave the bar alone, or it would overwrite that of
        // the active one.
        if (Hauptrahmen().AktiverBildschirm() == this)
            Werkzeugleiste();
    });
    connect(m_pView, &CSpannbockPosView::Abgelegt, this, [this] {
        if (Hauptrahmen().AktiverBildschirm() == this)
            Werkzeugleiste();
    });
    // Fills m_apOben and gives the window menu, so the texts can be set only afterwards.
    m_pFenster = BaueMenueLeiste(*this, CSpannbockPosModell::Menue(), m_apOben);
    BaueTexteNeu();
    // The panes that take the focus; a key they leave unused goes on to the frame unfiltered.
    // The sheet's list steps through its own message, once per key.
    for (QWidget* w : {dreiD, static_cast<QWidget*>(m_pView)})
        w->installEventFilter(this);
}

// Without OpenGL a plain frame under the same object name fills the pane, and m_pStoeransicht
// stays null; hence each use of it is preceded by a test.
QWidget* CSpannbockPosFrame::ErzeugeStoeransicht(QWidget* parent)
{
    if (!CBgDxfView::OpenGlVorhanden()) {
        auto* leer = new QFrame(parent);
        leer->setObjectName(QStringLiteral("CBgDxfView"));
        leer->setFrameShape(QFrame::StyledPanel);
        return leer;
    }
    // The range is read once, when the view is created, and the cast cuts off any fraction: 3000.7
    // becomes 3000.
    const double dBereich = umgebung::LogischerBereich(Hauptrahmen().Umgebung().Programm());
    m_pStoeransicht =
        new CBgDxfView(nullptr, static_cast<int>(dBereich), parent, BgDxfUmgebung(Hauptrahmen().Umgebung()));
    // The current element and pass, the active group's clamps and the screen's own places.
    m_pStoeransicht->SetzeDokument(std::make_unique<CBgDxfSpannbockPosDokument>(Modell()));
    // The frame docks the view's toolbar while it is the active screen.
    m_pStoeransicht->BetteEin(
        this, Hauptrahmen().MdiBereich(), Hauptrahmen(), &Hauptrahmen().ToolBar(), [this](int n) { return QText(n); },
        [this](int n, const QString& t) { Hauptrahmen().SetzePaneText(n, t); });
    return m_pStoeransicht;
}

void CSpannbockPosFrame::ZeigeStoeransichtLeiste(bool bZeigen)
{
    if (m_pStoeransicht != nullptr)
        m_pStoeransicht->ZeigeLeiste(bZeigen);
}

bool CSpannbockPosFrame::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Holding the key down steps once, as repeats are left out. Left is -1 and Right is +1, as
        // in a step from the sheet's list. Here m_bInfoSendet stays false, so the sheet follows
        // the new element too.
        if (!k->isAutoRepeat() && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
            if (m_pStoeransicht != nullptr)
                m_pStoeransicht->Schritt(k->key() == Qt::Key_Left ? -1 : 1);
            m_dokument.Aktualisiere(0);
        }
    }
    // The key is not consumed here; the base decides about it.
    return CBildschirmFrame::eventFilter(o, e);
}

CSpannbockPosFrame::~CSpannbockPosFrame()
{
    // The document may go before the view: the model must not keep the view's rule.
    Modell().m_markeGeometrie = nullptr;
    // From here on the document drops status texts and asks its questions without a parent.
    m_dokument.SetzeHauptrahmen(nullptr);
}

QString CSpannbockPosFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CSpannbockPosFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_SPANNBOCKPOS_TITEL));
    for (QAction* a : m_apOben)
        a->setText(QText(a->property("text_nr").toInt()));
    // m_pFenster can be null, in which case only the top entries get new texts.
    if (m_pFenster)
        for (QAction* a : m_pFenster->actions())
            a->setText(QText(a->property("text_nr").toInt()));
}

void CSpannbockPosFrame::Werkzeugleiste()
{
    CSpannbockPosModell& m = Modell();
    CKervToolBar& t = Hauptrahmen().ToolBar();
    t.RichteEin(232, m.ToolBar(), CKervToolBarModell::BG_GRUPPEN);
    // The active group and one flag per group follow the set-up of the bar; the flags are copied
    // because SetzeGruppen is given them as a vector of bytes.
    t.SetzeGruppen(m.m_nAktiveGruppe, std::vector<unsigned char>(m.m_abGruppeOk.begin(), m.m_abGruppeOk.end()));
}

void CSpannbockPosFrame::OnSetFocus()
{
    ZeigeStoeransichtLeiste(true);
    // No test for the active screen is needed here, as this one is just receiving the focus.
    Werkzeugleiste();
    ZeigeTasten(CSpannbockPosModell::Tasten());
}

// Asks the model's class, not the object, so the answer does not depend on the current state.
bool CSpannbockPosFrame::BehandeltBefehl(unsigned nBefehl) const { return CSpannbockPosModell::IstBefehl(nBefehl); }

// The frame passes itself along, so the model can call Vollbild and BefehlAusgefuehrt on it.
bool CSpannbockPosFrame::OnBefehl(unsigned nBefehl) { return Modell().OnBefehl(nBefehl, *this); }

void CSpannbockPosFrame::Vollbild() { m_pView->Vollbild(); }

void CSpannbockPosFrame::BefehlAusgefuehrt()
{
    // The command may have brought another screen to the front, whose bar must stay; the 2D view
    // is redrawn either way.
    if (Hauptrahmen().AktiverBildschirm() == this)
        Werkzeugleiste();
    m_pView->Neuzeichnen();
}
