/*
 * Shows a document in one OpenGL widget, either as a 3D scene or as a cached 2D image, and turns
 * mouse, keys and toolbar buttons into changes of the view state, the scene model and the 2D
 * model. Aktualisiere is the centre: it lets the scene model take in the document, copies the
 * resulting mapping to the 2D model and marks the cached image as old, and paintGL then draws what
 * the state asks for. The first update waits for a size, so resizeGL can start it. A band zoom in
 * 2D sends the mapping the other way, from the 2D model back to the scene model.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDxfView.h"

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/grafik/DxfZeichenParameter.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "oberflaeche/grafik/GlFenster.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>

#include <GL/gl.h>

namespace {

// The event's position can have fractions; toPoint rounds, so 10.6 becomes 11.
plattform::CPoint Punkt(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

// The images of toolbar 257, drawn by the program: 3D box, turning arrow, section planes,
// magnifier, green solid.
QPixmap Knopfbild(unsigned nBefehl)
{
    // The same 16 by 15 pixels that ErzeugeWerkzeugleiste sets as icon size, so the picture is not
    // scaled.
    QPixmap bild(16, 15);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(Qt::black);
    switch (nBefehl) {
    case ID_3D:
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(2, 5, 8, 8);
        p.drawLine(2, 5, 6, 1);
        p.drawLine(10, 5, 14, 1);
        p.drawLine(10, 13, 14, 9);
        p.drawLine(6, 1, 14, 1);
        p.drawLine(14, 1, 14, 9);
        break;
    case ID_DREHEN: {
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: from 30 degrees over 300 degrees, which
        // leaves a gap of 60 degrees on the right for the arrow head.
        p.drawArc(2, 2, 11, 11, 30 * 16, 300 * 16);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(11, 1), QPoint(14, 5), QPoint(9, 6)}));
        break;
    }
    case ID_VERSCHIEBEN:
        p.setBrush(QColor(170, 190, 230));
        p.drawRect(1, 4, 9, 9);
        p.drawRect(5, 1, 9, 9);
        break;
    case ID_3D_ZOOM:
        p.setBrush(Qt::white);
        p.drawEllipse(1, 1, 9, 9);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(9, 9, 14, 14);
        break;
    // An id without a case of its own gets the green solid.
    default:
        p.setBrush(QColor(0, 200, 0));
        p.drawRect(3, 3, 10, 9);
        break;
    }
    return bild;
}

} // namespace

CBgDxfUmgebung BgDxfUmgebung(IRahmenUmgebung& u)
{
    CBgDxfUmgebung d;
    if (CProgramm* p = u.Programm()) {
        // The evaluation is brought up to date before its NC data is handed out. pNc points into
        // the program's own data, so the result must not be used longer than the program lives.
        p->Auswertung().Aktualisiere();
        d.pNc = &p->Auswertung().Nc();
    }
    if (const CProgramm* p = u.Programm())
        d.wzZeichnung.dxfVerzeichnis = umgebung::WerkzeugDxfVerzeichnis(p);
    d.wzZeichnung.strFreieAufnahme = u.Text(33104);
    return d;
}

// A null pZustand selects the view's own state. A given one is not deleted here and has to outlive
// the view; several views can share it.
CBgDxfView::CBgDxfView(CBg3dZustand* pZustand, int nBereich, QWidget* parent, CBgDxfUmgebung umgebung)
    : COpenGL_Basis(parent), m_pZustand(pZustand ? pZustand : &m_EigenerZustand), m_Modell(std::move(umgebung)),
      m_2d(nBereich)
{
    setObjectName(QStringLiteral("CBgDxfView"));
    // Without tracking Qt reports moves only while a button is down, and the crosshair could not
    // follow the free mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::CrossCursor);
    setMinimumSize(50, 50);
}

CBgDxfView::~CBgDxfView()
{
    // The toolbar is a child of the main window, so it would stay behind when the view goes.
    // Deleting null does nothing.
    delete m_pLeiste.data();
}

bool CBgDxfView::OpenGlVorhanden()
{
    // Found out once, at the first call, and kept. platformName needs the application object, so
    // the first call must come after that exists.
    static const bool b = [] {
        const QString p = QGuiApplication::platformName();
        // These platforms count as having no OpenGL, without a trial.
        if (p == QLatin1String("offscreen") || p == QLatin1String("minimal"))
            return false;
        QOpenGLContext k;
        return k.create();
    }();
    return b;
}

// ------------------------------------------------------------------------------ update

void CBgDxfView::Aktualisiere(int nHinweis)
{
    // Without a document or a size the scene model is left alone and only a repaint is requested.
    if (m_pDokument && width() > 0 && height() > 0) {
        m_bAktualisiert = true;
        m_Modell.OnUpdate(*m_pDokument, nHinweis, width(), height(), *m_pZustand);
        // The 2D mode shows the scene's mapping until a band zooms into it.
        const CBgDxfAbbildung& a = m_Modell.AktuelleAbbildung();
        // An extent of 0 in one direction, say 800 by 0, is no usable mapping, so the 2D model is
        // then reset.
        if (a.nAusdehnungX != 0 && a.nAusdehnungY != 0)
            m_2d.SetzeAbbildung({a.nUrsprungX, a.nUrsprungY}, {a.nAusdehnungX, a.nAusdehnungY});
        else
            m_2d.Zuruecksetzen();
    }
    Neuzeichnen();
}

void CBgDxfView::Schritt(int d)
{
    m_Modell.Schritt(d);
    Aktualisiere(CBgDxfModell::HINWEIS_NORMAL);
}

// A repaint is enough: paintGL sets the projection anew for a 3D picture. Unlike Neuzeichnen, this
// leaves the cached 2D image valid.
void CBgDxfView::SetzeProjektion() { update(); }

void CBgDxfView::Neuzeichnen()
{
    m_bBildAlt = true;
    update();
}

// ------------------------------------------------------------------------------ toolbar

void CBgDxfView::ErzeugeWerkzeugleiste(QMainWindow& haupt, QToolBar* pNeben)
{
    if (m_pLeiste)
        return;
    // Stays set after the bar is removed, so that showEvent does not build it again by itself.
    m_bLeisteVersucht = true;
    auto* leiste = new QToolBar(&haupt);
    leiste->setObjectName(QStringLiteral("257"));
    leiste->setWindowTitle(QStringLiteral("Test"));
    leiste->setIconSize(QSize(16, 15));
    leiste->setAllowedAreas(Qt::AllToolBarAreas);
    for (unsigned n : KNOEPFE) {
        QAction* a = leiste->addAction(QIcon(Knopfbild(n)), QString());
        a->setData(n);
        a->setCheckable(true);
        // "prompt\ntooltip": the status line shows the first part, the tip the second.
        const QString t = m_Text ? m_Text(static_cast<int>(n)) : QString::number(n);
        // A text "Turn the view\nTurn" gives the status line "Turn the view" and the tip "Turn".
        // Without a line break i is -1 and the whole text serves for both.
        const qsizetype i = t.indexOf(QLatin1Char('\n'));
        a->setStatusTip(i < 0 ? t : t.left(i));
        a->setToolTip((i < 0 ? t : t.mid(i + 1)).trimmed());
        a->setText(a->toolTip());
        // The button's own check follows the state, not the click.
        connect(a, &QAction::triggered, this, [this, n] {
            // The click has already toggled the button. Befehl can refuse and return before its
            // own SetzeKnoepfe, so the check is put right here in either case.
            Befehl(n);
            SetzeKnoepfe();
        });
    }
    // Beside the screen toolbar, on its row of the area it is docked in.
    const Qt::ToolBarArea bereich = pNeben != nullptr ? haupt.toolBarArea(pNeben) : Qt::TopToolBarArea;
    // toolBarArea gives NoToolBarArea for a bar that was not added to this main window; the new
    // bar then goes to the top.
    haupt.addToolBar(bereich == Qt::NoToolBarArea ? Qt::TopToolBarArea : bereich, leiste);
    leiste->show();
    m_pLeiste = leiste;
    SetzeKnoepfe();
}

void CBgDxfView::BetteEin(QMdiSubWindow* pBildschirm, QMdiArea* pMdi, QMainWindow& haupt, QToolBar* pNeben,
                          std::function<QString(int nText)> text,
                          std::function<void(int nPane, const QString& t)> status)
{
    // Has to be set before the toolbar is built, because the buttons take their texts at that
    // moment and otherwise show their bare ids.
    m_Text = std::move(text);
    m_Statuszeile = std::move(status);
    // From now on showEvent builds no toolbar; the host shows and removes it through ZeigeLeiste.
    m_bLeisteBeimZeigen = false;
    m_pEingebettetHaupt = &haupt;
    m_pEingebettetNeben = pNeben;
    // Qt reports null when no subwindow is active any more; the toolbar stays then. This
    // connection only removes the bar, it does not bring it back.
    connect(pMdi, &QMdiArea::subWindowActivated, this, [this, pBildschirm](QMdiSubWindow* w) {
        if (w != nullptr && w != pBildschirm)
            ZeigeLeiste(false);
    });
}

void CBgDxfView::ZeigeLeiste(bool bZeigen)
{
    // Showing works only after BetteEin has named the main window, and a second call changes
    // nothing while the bar exists.
    if (!bZeigen)
        EntferneWerkzeugleiste();
    else if (m_pLeiste == nullptr && m_pEingebettetHaupt != nullptr)
        ErzeugeWerkzeugleiste(*m_pEingebettetHaupt, m_pEingebettetNeben);
}

void CBgDxfView::EntferneWerkzeugleiste()
{
    if (!m_pLeiste)
        return;
    QToolBar* l = m_pLeiste;
    // Cleared before the delete, so that SetzeKnoepfe and Befehl find no bar rather than one that
    // is going away.
    m_pLeiste = nullptr;
    if (auto* haupt = qobject_cast<QMainWindow*>(l->parentWidget()))
        haupt->removeToolBar(l);
    delete l;
}

void CBgDxfView::SetzeKnoepfe()
{
    if (!m_pLeiste)
        return;
    for (QAction* a : m_pLeiste->actions()) {
        const unsigned n = a->data().toUInt();
        // setChecked does not emit triggered, so no command is started from here.
        a->setChecked(m_pZustand->Markiert(n));
        a->setEnabled(m_pZustand->Freigegeben(n));
    }
}

bool CBgDxfView::Befehl(unsigned nBefehl)
{
    // Commands are taken only while the toolbar exists.
    if (!m_pLeiste)
        return false;
    CBg3dZustand& z = *m_pZustand;
    // Pressing a mode's button again rebuilds the scene (a new 3D mode too, with a fresh frustum).
    const bool bWieder = (nBefehl == ID_DREHEN && z.bDrehen) ||
                         (nBefehl == ID_VERSCHIEBEN && z.bVerschieben) ||
                         (nBefehl == ID_3D_ZOOM && z.bZoom);
    // This can change the state, which is why bWieder is worked out before it. A negative hint
    // means the command was refused, and nothing has to be redrawn.
    const int nHinweis = z.Befehl(nBefehl);
    if (nHinweis < 0)
        return false;
    // Comes before the update below, so that the update no longer finds the old scene.
    if (nBefehl == ID_3D || bWieder)
        m_Modell.Vergiss(false);
    SetzeKnoepfe();
    setCursor(z.b3d ? Qt::ArrowCursor : Qt::CrossCursor);
    m_2d.m_bFadenkreuz = false;
    // A callback replaces the view's own update, so whoever sets it has to see to it that this
    // view is updated.
    if (m_NachBefehl)
        m_NachBefehl(nHinweis);
    else
        Aktualisiere(nHinweis);
    return true;
}

void CBgDxfView::showEvent(QShowEvent* e)
{
    COpenGL_Basis::showEvent(e);
    // If the view is not inside a main window yet, nothing is built and m_bLeisteVersucht stays
    // false, so the next show tries again.
    if (m_bLeisteBeimZeigen && !m_bLeisteVersucht)
        if (auto* haupt = qobject_cast<QMainWindow*>(window()))
            ErzeugeWerkzeugleiste(*haupt, haupt->findChild<QToolBar*>(QStringLiteral("59392")));
}

// ------------------------------------------------------------------------------ painting

plattform::CRect CBgDxfView::Client() const { return CBgDxf2dModell::Flaeche({0, 0, width(), height()}); }

void CBgDxfView::Bild2dAktualisieren()
{
    // The image is reused for repaints such as a moving crosshair. A new size makes it invalid
    // even if it was not marked as old.
    if (!m_bBildAlt && m_Bild.size() == size())
        return;
    // At least 1 by 1 pixel, because an image of size 0 is null and cannot be painted on.
    QImage bild(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild.fill(Qt::black);
    {
        // The inner block ends the device context before the image it paints on is moved to
        // m_Bild.
        CQtGeraetekontext dc(bild);
        m_2d.BereiteVor(dc, Client());
        // A drawing function set from outside takes the place of the model's drawing.
        if (m_Zeichne2d)
            m_Zeichne2d(dc);
        else
            ZeichneAnzeige(dc);
    }
    m_Bild = std::move(bild);
    m_bBildAlt = false;
}

void CBgDxfView::ZeichneAnzeige(plattform::CGeraetekontext& dc)
{
    CDxfZeichnung& z = m_Modell.Anzeige();
    // With no drawing loaded the image stays black.
    if (!z.IstGeladen())
        return;
    // As drawn: no fit, no mirror, no envelopes or fixture, no profile, no pen of its own.
    CDxfZeichenParameter par;
    par.m_nWinkel = -1;
    par.m_bAnlage = 0;
    par.m_bHuellkurven = 0;
    par.m_dMassstab = z.m_dMassstab;
    z.Zeichne(&dc, par, 0, DXF_MODUS_ZEICHNEN);
}

void CBgDxfView::resizeGL(int w, int h)
{
    COpenGL_Basis::resizeGL(w, h);
    m_bBildAlt = true;
    // The first update needs the window's size for the scene's aspect.
    if (!m_bAktualisiert && w > 0 && h > 0) {
        // Set even if there is no document yet. Aktualisiere then only asks for a repaint, and
        // this branch does not run a second time.
        m_bAktualisiert = true;
        Aktualisiere(CBgDxfModell::HINWEIS_NORMAL);
    }
}

void CBgDxfView::ZeichneUeberlagerung(bool b3d)
{
    const plattform::CRect band = m_2d.Gummiband();
    // A band of 40 by 0 pixels is not drawn.
    const bool bBand = band.Width() > 0 && band.Height() > 0;
    const bool bKreuz = !b3d && m_2d.m_bFadenkreuz;
    if (!bBand && !bKreuz)
        return;
    QPainter p(this);
    // Width 0 gives a pen of one pixel whatever the scaling.
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(Qt::NoBrush);
    if (bBand)
        p.drawRect(band.left, band.top, band.Width(), band.Height());
    if (bKreuz) {
        const plattform::CRect f = Client();
        const auto k = m_2d.m_ptFadenkreuz;
        p.drawLine(f.left, k.y, f.right, k.y);
        p.drawLine(k.x, f.top, k.x, f.bottom);
    }
}

void CBgDxfView::paintGL()
{
    if (m_pZustand->b3d) {
        CFestGlSenke senke;
        m_Modell.SetzeProjektion(*m_pZustand, senke);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // A scene function set from outside comes before the document.
        if (m_Szene)
            m_Szene(senke);
        else if (m_pDokument)
            m_Modell.ZeichneSzene(*m_pDokument, *m_pZustand, senke);
        // glPopMatrix works on the current matrix stack. The scene may have left another one
        // selected, so the model view is chosen again to match the push above.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    // What the scene leaves switched on would disturb the painter.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // The masks matter for the next picture too: glClear obeys them, and with depth writing off
    // the old depth values would remain.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // In 2D nothing is cleared here, as the image has the widget's size and covers it.
    if (!m_pZustand->b3d) {
        Bild2dAktualisieren();
        QPainter p(this);
        p.drawImage(0, 0, m_Bild);
    }
    ZeichneUeberlagerung(m_pZustand->b3d);
    // Switched off above for the painter, so it is switched on again for the next scene.
    glEnable(GL_DEPTH_TEST);
}

// ------------------------------------------------------------------------------ mouse and keys

bool CBgDxfView::Ziehen3d() const { return m_pZustand->b3d && (m_pZustand->bDrehen || m_pZustand->bVerschieben); }

void CBgDxfView::SetzeCursorPosition(plattform::CPoint p) { QCursor::setPos(mapToGlobal(QPoint(p.x, p.y))); }

void CBgDxfView::SetzePfeilcursor(bool bPfeil)
{
    setCursor(bPfeil || m_pZustand->b3d ? Qt::ArrowCursor : Qt::CrossCursor);
}

void CBgDxfView::Statuszeile(int nText)
{
    if (m_Statuszeile)
        m_Statuszeile(0, m_Text ? m_Text(nText) : QString::number(nText));
}

void CBgDxfView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Turning and shifting need only the starting point. The 3D zoom does not count as such a drag
    // and goes on below, where its band starts as in 2D.
    if (Ziehen3d()) {
        m_ptLetzte = e->position().toPoint();
        setCursor(Qt::ArrowCursor);
        return;
    }
    bool bVerschoben = false;
    const plattform::CPoint p = CBgDxf2dModell::Innerhalb(Punkt(e), Client(), bVerschoben);
    // The point was outside the drawing area, so the real cursor is moved to the corrected place
    // and the two stay together.
    if (bVerschoben)
        SetzeCursorPosition(p);
    m_2d.LButtonDown(p, *this);
    update();
}

void CBgDxfView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pZustand->b3d) {
        setCursor(Qt::ArrowCursor);
        if (!(e->buttons() & Qt::LeftButton)) {
            // No left button means no drag, so a band whose release did not arrive here is
            // dropped.
            m_2d.m_bBandStart = m_2d.m_bBandEnde = false;
            return;
        }
        if (Ziehen3d()) {
            const QPoint p = e->position().toPoint();
            // Passes on the distance since the last event: from (100, 80) to (107, 78) it is 7 and
            // -2. m_ptLetzte moves on even if Ziehe changed nothing, so no distance counts twice.
            if (CBgDxfModell::Ziehe(*m_pZustand, m_Modell.Frustum(), p.x() - m_ptLetzte.x(), p.y() - m_ptLetzte.y()))
                SetzeProjektion();
            m_ptLetzte = p;
            return;
        }
        // The zoom band is dragged as in 2D.
    }
    plattform::CPoint p = Punkt(e);
    if (m_2d.m_bGefangen && !m_2d.m_bVerfolgen) {
        bool bVerschoben = false;
        p = CBgDxf2dModell::Innerhalb(p, Client(), bVerschoben);
        if (bVerschoben)
            SetzeCursorPosition(p);
    }
    m_2d.MouseMove(p, *this);
    update();
}

void CBgDxfView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (Ziehen3d()) {
        m_ptLetzte = {};
        return;
    }
    bool bVerschoben = false;
    const plattform::CPoint p = CBgDxf2dModell::Innerhalb(Punkt(e), Client(), bVerschoben);
    if (!m_pZustand->b3d) {
        m_2d.LButtonUp(p, *this);
        // A band zoom changed the current mapping: the scene keeps it until its next fit.
        CBgDxfAbbildung& a = m_Modell.AktuelleAbbildung();
        // The reverse of the copy in Aktualisiere. Without it the next update could put the
        // mapping from before the zoom back into the 2D model.
        a.nUrsprungX = m_2d.m_ptFensterUrsprung.x;
        a.nUrsprungY = m_2d.m_ptFensterUrsprung.y;
        a.nAusdehnungX = m_2d.m_sizeFenster.cx;
        a.nAusdehnungY = m_2d.m_sizeFenster.cy;
        update();
        return;
    }
    // The 3D zoom band: its box becomes the frustum, and the view turns again.
    const bool bBand = m_2d.m_bGefangen && m_2d.m_bBandStart && m_2d.m_bBandEnde;
    // Start point and bBand are read before the reset below, which clears the band whether or not
    // a zoom follows.
    const plattform::CPoint s = m_2d.m_ptBandStart;
    m_2d.m_bBandStart = m_2d.m_bBandEnde = false;
    m_2d.m_ptBandStart = m_2d.m_ptBandEnde = {};
    m_2d.m_bGefangen = false;
    m_2d.m_bVerfolgen = true;
    m_2d.m_bFadenkreuz = false;
    const plattform::CRect f = Client();
    // A click without movement has p equal to s and is no zoom.
    if (bBand && !(p == s) &&
        CBgDxfModell::Zoome(*m_pZustand, m_Modell.Frustum(), s.x, s.y, p.x, p.y, f.Width(), f.Height())) {
        // The zoom changed the state's mode, so the buttons have to follow.
        SetzeKnoepfe();
        SetzeProjektion();
    }
    update();
}

void CBgDxfView::leaveEvent(QEvent*)
{
    m_2d.Verlassen();
    update();
}

void CBgDxfView::keyPressEvent(QKeyEvent* e)
{
    // '0', '1', '2', on the main keys or the numeric pad.
    const int k = e->key();
    // The distance from Key_0 gives the character: Key_2 is 2 above it and becomes '2'. A key the
    // model does not take goes on to the base class.
    if (k >= Qt::Key_0 && k <= Qt::Key_2 && m_Modell.Taste(static_cast<char>('0' + (k - Qt::Key_0)), e->isAutoRepeat())) {
        SetzeProjektion();
        e->accept();
        return;
    }
    COpenGL_Basis::keyPressEvent(e);
}
