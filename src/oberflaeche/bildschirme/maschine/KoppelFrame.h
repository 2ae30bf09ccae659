#pragma once
// The coupling-area screen (template 266): document, frame and form 1547 over CKoppelModell;
// two lists of the image's bits with their signal names.

#include "kern/bildschirme/maschine/KoppelModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <array>
#include <memory>

class QLabel;
class QTreeWidget;

class CKoppelDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
};

class CKoppelView : public QWidget {
    Q_OBJECT
public:
    explicit CKoppelView(QWidget* parent);
    // Left the inputs (1570), right the outputs (1567).
    std::array<QTreeWidget*, 2> m_aListen{};
    QLabel* m_stEingaenge = nullptr;
    QLabel* m_stAusgaenge = nullptr;
};

class CKoppelFrame : public CMaschinenFrame {
    Q_OBJECT
public:
    CKoppelFrame(CMainFrame& rahmen, CKoppelDoc& dokument);
    ~CKoppelFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    CKoppelModell& Modell() { return *m_pModell; }
    CKoppelView& View() const { return *m_pView; }
    void Aktualisiere() override;

private:
    void BaueListen();

    CKoppelView* m_pView;
    std::unique_ptr<CKoppelModell> m_pModell;
};
