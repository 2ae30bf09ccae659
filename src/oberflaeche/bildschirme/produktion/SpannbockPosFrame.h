#pragma once
// The clamp positioning screen (template 232): the document holds CSpannbockPosModell, the
// frame splits into the two upper panes and the 150-pixel 2D view, which paints what
// CSpannbockPosAnsicht draws and hands it the mouse. The production screen opens it anew
// (CSpannbockPosDoc::OeffneNeu) with the pass it handed to the program.

#include "kern/bildschirme/produktion/SpannbockPosAnsicht.h"
#include "kern/bildschirme/produktion/SpannbockPosModell.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgGraphikView.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <memory>
#include <vector>

class CMainFrame;
class IRahmenUmgebung;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class CBasiselementInfo;
class CBgDxfView;

class CSpannbockPosDoc : public CBildschirmDoc, public ISpannbockPosOberflaeche {
    Q_OBJECT
public:
    explicit CSpannbockPosDoc(IRahmenUmgebung& umgebung);
    ~CSpannbockPosDoc() override;

    // Builds the screen's data: with the pass its environment holds, else from the machine.
    bool OnNewDocument() override;

    // Opens the screen afresh: an open one is closed first.
    static void OeffneNeu(CMainFrame& rahmen);

    IRahmenUmgebung& Umgebung() const { return m_umgebung; }
    CSpannbockPosModell& Modell() { return *m_pModell; }
    void SetzeHauptrahmen(CMainFrame* p) { m_pHauptrahmen = p; }

    // ISpannbockPosOberflaeche
    void Meldung(int nText, const std::string& strEinfuegung) override;
    EBgAntwort Frage(int nText, EBgKnoepfe knoepfe, bool bNeinVorgabe) override;
    void Statuszeile(int nText) override;
    void Aktualisiere(int nHinweis) override;

signals:
    void Hinweis(int nHinweis);

private:
    IRahmenUmgebung& m_umgebung;
    std::unique_ptr<CSpannbockPosModell> m_pModell;
    CMainFrame* m_pHauptrahmen = nullptr;
};

// The 2D view: the strip along the table; clamps of the active group are dragged here, every
// other press, move and release is the base's (zoom band, cross-hair).
class CSpannbockPosView final : public CBgGraphikView {
    Q_OBJECT
public:
    CSpannbockPosView(CSpannbockPosModell& modell, QWidget* parent);
    ~CSpannbockPosView() override;
    CSpannbockPosAnsicht& Ansicht() { return *m_pAnsicht; }
    // The position readout (template 1543), shown only while a clamp is dragged.
    QFrame* Anzeige() const { return m_pAnzeige; }
    // "Vollbild": the whole table again.
    void Vollbild();

signals:
    // A clamp was dropped: the group flags may have changed.
    void Abgelegt();

protected:
    void ZeichneInhalt(plattform::CGeraetekontext& dc) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    CSpannbockPosView(std::unique_ptr<CSpannbockPosAnsicht> ansicht, QWidget* parent);
    void ZeigeAnzeige();

    std::unique_ptr<CSpannbockPosAnsicht> m_pAnsicht;
    bool m_bInitialisiert = false;
    QFrame* m_pAnzeige;
    QLabel* m_pPosition;
};

class CSpannbockPosFrame : public CBildschirmFrame, public ISpannbockPosFenster {
    Q_OBJECT
public:
    CSpannbockPosFrame(CMainFrame& rahmen, CSpannbockPosDoc& dokument);
    ~CSpannbockPosFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CSpannbockPosModell& Modell() { return m_dokument.Modell(); }
    // ISpannbockPosFenster
    void Vollbild() override;
    void BefehlAusgefuehrt() override;
    CSpannbockPosView& View() { return *m_pView; }
    // The upper right pane: the information sheet with the pages "Daten Basiselement" and
    // "Liste Basiselemente".
    CBasiselementInfo& Info() const { return *m_pInfoScheibe; }
    // The 3D collision view of the upper left pane; null where the platform has no OpenGL.
    CBgDxfView* Stoeransicht() const { return m_pStoeransicht; }

protected:
    // Left and Right (first key-down only) step the 3D view's highlighted element; the key then
    // goes on to the widget that has the focus.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Werkzeugleiste();
    QWidget* ErzeugeStoeransicht(QWidget* parent);
    void ZeigeStoeransichtLeiste(bool bZeigen);
    QString QText(int nr) const;

    CSpannbockPosDoc& m_dokument;
    CSpannbockPosView* m_pView;
    CBgDxfView* m_pStoeransicht = nullptr;
    std::unique_ptr<CSpannbockPosInfoDokument> m_pInfo;
    CBasiselementInfo* m_pInfoScheibe = nullptr;
    // The sheet itself caused the update: it is not told again.
    bool m_bInfoSendet = false;
    std::vector<QAction*> m_apOben;
    QMenu* m_pFenster = nullptr;
};
