/*
 * Ties a view that merely holds labels to a frame that owns the model and moves its state into
 * them; the label arrays are public because the frame writes to them directly.
 */
#pragma once
// The commissioning screen (template 281): document, frame and form 1546 over CIBModell.

#include "kern/bildschirme/maschine/IBModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <array>
#include <memory>

class QLabel;

class CIBDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
};

class CIBView : public QWidget {
    Q_OBJECT
public:
    explicit CIBView(QWidget* parent);
    // Indexed by EBildFeld, which is also the bit number in the mask of Zeige.
    std::array<QLabel*, CIBModell::ANZAHL_BILDER> m_astBild{};
    std::array<QLabel*, 5> m_astPosition{}; // X, Y, Z, C, tool changer
};

class CIBFrame : public CMaschinenFrame {
    Q_OBJECT
public:
    CIBFrame(CMainFrame& rahmen, CIBDoc& dokument);
    ~CIBFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    CIBModell& Modell() { return *m_pModell; }
    CIBView& View() const { return *m_pView; }
    void Aktualisiere() override;

protected:
    void Aktiviert(bool bAktiv) override;

private:
    void Zeige(unsigned nMaske);

    // Created with the frame as parent, so Qt deletes it; the model below is owned by the
    // unique_ptr.
    CIBView* m_pView;
    std::unique_ptr<CIBModell> m_pModell;
};
