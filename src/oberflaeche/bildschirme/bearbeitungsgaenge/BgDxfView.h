#pragma once
// The 3D collision view: one machining element of a pass with profile, tool and clamps, either
// as a flat drawing (2D) or as an OpenGL scene with the machining cut out of the profile (3D).
// The rules live in the core: CBgDxfModell builds and renders the scene from the document that
// shows the view (IBgDxfDokument) and turns drags, the zoom box and keys into state; the
// owning screen's CBg3dZustand holds the toolbar state, CBgDxf2dModell cross-hair and band in
// 2D. This window paints and routes the mouse, the keys '0' '1' '2' and its toolbar (257,
// "Test"), which it docks beside the main window's screen toolbar when first shown.
//
//   auto* v = new CBgDxfView(&modell.Ansicht3d(), nBereich, splitter, umgebung);
//   v->SetzeDokument(std::make_unique<CBgDxfEditorDokument>(dok));
//   v->Aktualisiere(CBgDxfModell::HINWEIS_EINPASSEN);
//
// Qt has no IDC_ICON cursor: the view shows the cross while the cross-hair follows the mouse
// and the arrow while a band or a 3D drag is under way (and over the 3D scene).

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxf2dModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"
#include "oberflaeche/grafik/OpenGLBasis.h"

#include <QImage>
#include <QPointer>
#include <QToolBar>

class QMdiArea;
class QMdiSubWindow;

#include <functional>
#include <memory>

class IRahmenUmgebung;
class QMainWindow;

// What the scene reads of the program behind a frame: its NC environment (machine, clamp and
// tool data, places) and where the tool drawings are; empty without a program.
CBgDxfUmgebung BgDxfUmgebung(IRahmenUmgebung& u);

class CBgDxfView : public COpenGL_Basis, protected IBgGraphikOberflaeche {
    Q_OBJECT
public:
    // The toolbar's commands in their order on the bar.
    static constexpr unsigned KNOEPFE[5] = {ID_3D, ID_DREHEN, ID_VERSCHIEBEN,
                                            ID_3D_ZOOM, ID_VOLUMEN};

    // pZustand: the owning screen's toolbar state; null gives the view one of its own. nBereich:
    // the logical range of the 2D mappings; umgebung: what the scene reads of the program.
    CBgDxfView(CBg3dZustand* pZustand, int nBereich, QWidget* parent = nullptr, CBgDxfUmgebung umgebung = {});
    ~CBgDxfView() override;

    // Whether the platform gives windows an OpenGL context. Without one (the offscreen and
    // minimal platforms, an X server without GLX) a GL window would take its whole top-level
    // window down when painted: the frames show an empty pane instead.
    static bool OpenGlVorhanden();

    // Texts of the string table and pane nPane of the status bar.
    std::function<QString(int nText)> m_Text;
    std::function<void(int nPane, const QString& text)> m_Statuszeile;
    // The document the scene is built from; without one the view stays empty.
    void SetzeDokument(std::unique_ptr<IBgDxfDokument> pDokument) { m_pDokument = std::move(pDokument); }
    const IBgDxfDokument* Dokument() const { return m_pDokument.get(); }
    // In place of the scene's display drawing: what the 2D mode draws (the context carries the
    // current mapping); and, from COpenGL_Basis, m_Szene in place of the 3D scene.
    std::function<void(plattform::CGeraetekontext& dc)> m_Zeichne2d;
    // After a toolbar command: the owner updates all views of its document with this hint;
    // without it the view updates itself.
    std::function<void(int nHinweis)> m_NachBefehl;

    // The document changed (OnUpdate): hint 0, 1 (own scale, fresh frustum) or 2 (fit).
    void Aktualisiere(int nHinweis);
    // The frames' step message: the tool moves d contour points on.
    void Schritt(int d);

    // A toolbar command; false when the view has no toolbar or the command does nothing.
    bool Befehl(unsigned nBefehl);
    // Makes the toolbar (once; a failure is not retried) docked right of pNeben in the main
    // window's top area, or removes it.
    void ErzeugeWerkzeugleiste(QMainWindow& haupt, QToolBar* pNeben);
    void EntferneWerkzeugleiste();
    QToolBar* Werkzeugleiste() const { return m_pLeiste; }
    // Makes the toolbar when the view is first shown; off for frames that make it themselves.
    bool m_bLeisteBeimZeigen = true;
    // The pane of a screen in the main window's MDI area: texts and status line through the
    // screen, the toolbar docked right of pNeben by ZeigeLeiste while the screen is active and
    // removed as soon as another screen is activated.
    void BetteEin(QMdiSubWindow* pBildschirm, QMdiArea* pMdi, QMainWindow& haupt, QToolBar* pNeben,
                  std::function<QString(int nText)> text, std::function<void(int nPane, const QString& t)> status);
    void ZeigeLeiste(bool bZeigen);

    // The projection is taken from the frustum and the section depth at the next 3D frame.
    void SetzeProjektion();

    CBg3dZustand& Zustand() { return *m_pZustand; }
    CBgDxfModell& Modell() { return m_Modell; }
    CBgDxfFrustum& Frustum() { return m_Modell.Frustum(); }
    CBgDxf2dModell& Modell2d() { return m_2d; }
    // The 2D picture without cross-hair and band.
    const QImage& Bild2d() const { return m_Bild; }

protected:
    void paintGL() override;
    void resizeGL(int w, int h) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    // IBgGraphikOberflaeche: the drawing area is the client less its margin.
    plattform::CRect Client() const override;
    void SetzeCursorPosition(plattform::CPoint p) override;
    void SetzePfeilcursor(bool bPfeil) override;
    void Statuszeile(int nText) override;
    void Neuzeichnen() override;

private:
    bool Ziehen3d() const;
    void SetzeKnoepfe();
    void Bild2dAktualisieren();
    void ZeichneUeberlagerung(bool b3d);
    void ZeichneAnzeige(plattform::CGeraetekontext& dc);

    CBg3dZustand m_EigenerZustand;
    CBg3dZustand* m_pZustand;
    CBgDxfModell m_Modell;
    std::unique_ptr<IBgDxfDokument> m_pDokument;
    CBgDxf2dModell m_2d;
    QPoint m_ptLetzte;
    QImage m_Bild;
    bool m_bBildAlt = true;
    QPointer<QToolBar> m_pLeiste;
    QPointer<QMainWindow> m_pEingebettetHaupt;
    QPointer<QToolBar> m_pEingebettetNeben;
    bool m_bLeisteVersucht = false;
    bool m_bAktualisiert = false;
};
