#pragma once
// The test display (template 164): document, frame over CBgDebugModell with the 3D collision
// view, the base-element information sheet on the right and the plan of the machine table at
// the bottom. While it is open it is the set-up's and the clamp search's test display, and a
// set-up that waits for the operator runs the event loop here until "Testanzeige".

#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <memory>

class CBasiselementInfo;
class CBgDebugGraphikView;
class CBgDxfView;

class CBgDebugDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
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
    CBasiselementInfo& Info() const { return *m_pInfo; }
    CBgDebugGraphikView& Plan() const { return *m_pPlan; }
    // The 3D pane, and its toolbar docked (the frame is the active screen) or removed.
    CBgDxfView* Stoeransicht() const { return m_pStoeransicht; }
    void ZeigeStoeransichtLeiste(bool bZeigen);
    // The step message of the information sheet: the tool moves d contour points on.
    void ElementSchritt(int d);

private:
    void SetzeMenuezustand();

    QWidget* ErzeugeStoeransicht(QWidget* parent);

    std::unique_ptr<CBgDebugModell> m_pModell;
    CBgDxfView* m_pStoeransicht = nullptr;
    CBasiselementInfo* m_pInfo = nullptr;
    CBgDebugGraphikView* m_pPlan = nullptr;
};
