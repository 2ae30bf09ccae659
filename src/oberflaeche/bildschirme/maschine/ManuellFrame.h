/*
 * Separates the labels, which the view creates and exposes, from the frame, which owns the model
 * and copies its state into them on each refresh.
 */
#pragma once
// The manual-mode screen (template 284): document, frame and form 283 over CManuellModell.

#include "kern/bildschirme/maschine/ManuellModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <array>
#include <memory>

class QLabel;

class CManuellDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
};

// Form 283; the controls carry their ids as object names.
class CManuellView : public QWidget {
    Q_OBJECT
public:
    explicit CManuellView(QWidget* parent);
    // Indexed by EBildFeld. Entries start as null and Zeige dereferences them unchecked, so a new
    // picture field also needs a label in the view's constructor.
    std::array<QLabel*, CManuellModell::ANZAHL_BILDER> m_astBild{};
    QLabel* m_stMesstaster = nullptr;
    QLabel* m_strSpindelstatus = nullptr;
    QLabel* m_strVorwahl = nullptr;
    QLabel* m_strWerkzeug = nullptr;
};

class CManuellFrame : public CMaschinenFrame {
    Q_OBJECT
public:
    CManuellFrame(CMainFrame& rahmen, CManuellDoc& dokument);
    ~CManuellFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    CManuellModell& Modell() { return *m_pModell; }
    CManuellView& View() const { return *m_pView; }
    void Aktualisiere() override;

protected:
    // Uses the model without a check, so it must not be reached before the constructor has created
    // it.
    void Aktiviert(bool bAktiv) override { m_pModell->Aktiviert(bAktiv); }

private:
    void Zeige(unsigned nMaske);

    // Deleted by Qt as a child of the frame.
    CManuellView* m_pView;
    std::unique_ptr<CManuellModell> m_pModell;
};
