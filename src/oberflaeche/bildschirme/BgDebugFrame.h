#pragma once
// The test display (template 164): document, frame over CBgDebugModell with the element list
// of the information sheet on the right; the 3D pane and the machine-table plan are empty
// panes so far. While it is open it is the set-up's and the clamp search's test display, and
// a set-up that waits for the operator runs the event loop here until "Testanzeige".

#include "kern/bildschirme/BgDebugModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <memory>

class CBgDxfView;
class QTreeWidget;

class CBgDebugDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
};

// The bottom pane until the machine-table plan is drawn.
class CBgDebugGraphikView : public QWidget {
    Q_OBJECT
public:
    explicit CBgDebugGraphikView(QWidget* parent);
};

class CBgDebugFrame : public CMaschinenFrame, public IBgDebugOberflaeche {
    Q_OBJECT
public:
    CBgDebugFrame(CMainFrame& rahmen, CBgDebugDoc& dokument);
    ~CBgDebugFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    // IBgDebugOberflaeche
    void Warte(const bool& bWarten) override;
    void Aktualisiere() override;

    CBgDebugModell& Modell() { return *m_pModell; }
    QTreeWidget& Liste() const { return *m_pListe; }
    // The 3D pane, and its toolbar docked (the frame is the active screen) or removed.
    CBgDxfView* Stoeransicht() const { return m_pStoeransicht; }
    void ZeigeStoeransichtLeiste(bool bZeigen);
    // The step message of the information sheet: the tool moves d contour points on.
    void ElementSchritt(int d);

private:
    void SetzeMenuezustand();
    void FuelleListe();

    QWidget* ErzeugeStoeransicht(QWidget* parent);

    std::unique_ptr<CBgDebugModell> m_pModell;
    CBgDxfView* m_pStoeransicht = nullptr;
    QTreeWidget* m_pListe = nullptr;
    bool m_bFuellen = false;
};
