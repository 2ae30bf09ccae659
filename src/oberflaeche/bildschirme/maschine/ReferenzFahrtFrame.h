/*
 * Lets the document own the button font, the view own the controls and the frame connect them to
 * the model; the frame hands the font to the view when it creates it.
 */
#pragma once
// The reference-point run screen (template 273): document, frame and form 274 over
// CReferenzFahrtModell; the five axis buttons in their colours.

#include "kern/bildschirme/maschine/ReferenzFahrtModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <QFont>

#include <array>
#include <memory>

class CColorButton;
class QLabel;

class CReferenzFahrtDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    explicit CReferenzFahrtDoc(IRahmenUmgebung& umgebung);
    // Arial 16 pixels, weight 600: the view's texts and buttons.
    QFont m_fontTasten;
};

class CReferenzFahrtView : public QWidget {
    Q_OBJECT
public:
    CReferenzFahrtView(const QFont& schrift, QWidget* parent);
    // Indexed by EAchse; the same index gives the button's command and its bit in Zeige.
    std::array<CColorButton*, CReferenzFahrtModell::ANZAHL_ACHSEN> m_abtn{};
    QLabel* m_stSpindel = nullptr;
    QLabel* m_stHinweis = nullptr;
    // Separate from m_stHinweis and updated through its own bit; a command refreshes just
    // m_stHinweis.
    QLabel* m_stReferenzHinweis = nullptr;
};

class CReferenzFahrtFrame : public CMaschinenFrame {
    Q_OBJECT
public:
    CReferenzFahrtFrame(CMainFrame& rahmen, CReferenzFahrtDoc& dokument);
    ~CReferenzFahrtFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    CReferenzFahrtModell& Modell() { return *m_pModell; }
    CReferenzFahrtView& View() const { return *m_pView; }
    void Aktualisiere() override;

protected:
    // Passes the change straight on, so the model must already exist.
    void Aktiviert(bool bAktiv) override { m_pModell->Aktiviert(bAktiv); }

private:
    void Zeige(unsigned nMaske);

    // A Qt child of the frame and deleted with it.
    CReferenzFahrtView* m_pView;
    std::unique_ptr<CReferenzFahrtModell> m_pModell;
};
