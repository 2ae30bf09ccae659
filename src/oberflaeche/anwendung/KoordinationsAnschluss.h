#pragma once
// The coordination's ports on the windows' side: texts, status panes and message boxes of the
// main frame, the open configuration screen and its save, the production screen's occupancy
// views, the service screen's lubrication request. The series set-up screen is reached through
// the program's screen port (CProgramm::SetzeSerienRuestenAnzeige), not here. The machine's
// on and in-operation states go to the maintenance intervals inside the program (CProgramm),
// which the maintenance screen shows; no window needs them. The production services are the
// program's own (CProgramm).

#include "kern/koordination/KoordinationsPorts.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"

class CKervAnwendung;

class CKoordinationsAnschluss final : public IKoordinationsAnzeige,
                                      public IMaschinenBildschirme,
                                      public IKonfigurationSpeicher {
public:
    explicit CKoordinationsAnschluss(CKervAnwendung& app) : m_app(app) {}

    // IKoordinationsAnzeige
    std::string Text(int nNr) const override;
    void StatusText(int nFeld, const std::string& text) override;
    void Meldung(const std::string& text) override;
    void BelegungNeuZeichnen() override;
    void SerienRuestenAktivieren() override {}
    // IMaschinenBildschirme
    void SetzeMaschineEingeschaltet(bool) override {}
    void SetzeMaschineInBetrieb(bool) override {}
    // The open service screen's lubrication request, taken once.
    bool HoleSchmierimpuls() override;
    bool KonfigurationOffen() const override;
    // IKonfigurationSpeicher
    // Saves the open configuration screen's document; false when it is closed or the save
    // failed (reported naming the file).
    bool SpeichereKonfiguration() override;

private:
    CKervAnwendung& m_app;
};
