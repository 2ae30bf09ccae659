#pragma once
// The NC link test screen (template 261): document, frame and form 282 over
// CMaschComTestModell. The application hands it the set-up thread's job statuses while it is open.

#include "kern/bildschirme/maschine/MaschComTestModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <memory>

class QLabel;

class CMaschComTestDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
};

// Form 282: the heading and a group of the job line (1392) and the status line (1396).
class CMaschComTestView : public QWidget {
    Q_OBJECT
public:
    explicit CMaschComTestView(QWidget* parent);
    // Data exchange towards the controls.
    void Zeige(const CMaschComTestModell& m);

private:
    QLabel* m_pAuftrag;
    QLabel* m_pAuftragStatus;
};

class CMaschComTestFrame : public CMaschinenFrame {
    Q_OBJECT
public:
    CMaschComTestFrame(CMainFrame& rahmen, CMaschComTestDoc& dokument);
    ~CMaschComTestFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    // A job status of the set-up thread.
    void AuftragMeldung(int nStatus);

    CMaschComTestModell& Modell() { return *m_pModell; }

protected:
    void Aktualisiere() override {}

private:
    CMaschComTestView* m_pView;
    std::unique_ptr<CRuestenTestauftraege> m_pAuftraege;
    std::unique_ptr<CMaschComTestModell> m_pModell;
};

class CThreadMeldungsVerteiler;
// Hands the set-up thread's job statuses meant for the test screen to the open test screen of
// the main frame; with none open they are dropped.
void VerbindeAuftragMeldungen(CThreadMeldungsVerteiler& verteiler, CMainFrame& rahmen);
