#pragma once
// The service screen (template 259): document, frame and an empty view over CServiceModell.
// It stays open from start-up to the end; while it is open the PLC data knows it, and the
// coordination takes its lubrication request.

#include "kern/bildschirme/verwaltung/ServiceModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <memory>

class CServiceDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
};

// Draws nothing.
class CServiceViewQex : public QWidget {
    Q_OBJECT
public:
    explicit CServiceViewQex(QWidget* parent);
};

class CServiceFrame : public CMaschinenFrame, public IServiceOberflaeche {
    Q_OBJECT
public:
    CServiceFrame(CMainFrame& rahmen, CServiceDoc& dokument);
    ~CServiceFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    // IServiceOberflaeche
    void OeffneBildschirm(const char* strRahmenKlasse, const char* strDokumentKlasse, bool bRahmenZuerst) override;
    void ZeigeSpannbockstatus() override;

    CServiceModell& Modell() { return *m_pModell; }

protected:
    void Aktualisiere() override {}

private:
    std::unique_ptr<CServiceModell> m_pModell;
};
