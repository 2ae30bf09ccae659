#pragma once
// The coordination's ports on the program's side: texts, status panes and message boxes of the
// main frame. The screens and services it asks about further (occupancy views, series set-up,
// maintenance and service screens, clamping-place take-off, NC program writer, clamp
// position take-over, job status file)
// are not part of this build yet: they count as closed, and what needs them is refused.

#include "kern/maschine/KoordinationsPorts.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"

class CKervAnwendung;

class CKoordinationsAnschluss final : public IKoordinationsAnzeige,
                                      public IMaschinenBildschirme,
                                      public IProduktionsDienste,
                                      public IProgrammlaufDienste,
                                      public IKonfigurationSpeicher {
public:
    explicit CKoordinationsAnschluss(CKervAnwendung& app) : m_app(app) {}

    // IKoordinationsAnzeige
    std::string Text(int nNr) const override;
    void StatusText(int nFeld, const std::string& text) override;
    void Meldung(const std::string& text) override;
    void BelegungNeuZeichnen() override {}
    void SerienRuestenAktivieren() override {}
    // IMaschinenBildschirme
    void SetzeMaschineEingeschaltet(bool) override {}
    void SetzeMaschineInBetrieb(bool) override {}
    bool HoleSchmierimpuls() override { return false; }
    bool KonfigurationOffen() const override;
    // IProduktionsDienste
    int Abruesten(std::size_t) override { return 1; }
    std::vector<std::string> BgNamen(std::size_t) const override { return {}; }
    int IstBgRuestenUnzulaessig(const std::string&) override { return 1; }
    int ErzeugeHauptprogramm(int, int) override { return 1; }
    // IProgrammlaufDienste
    int ErzeugeSpannbockVerfahrprogramm() override { return 1; }
    int PositionenUebernehmen(CSpannbockVerwaltung&, int) override { return 1; }
    int ErhoeheIstAnzahl(CAufspannplatz&) override { return 1; }
    // IKonfigurationSpeicher
    // Saves the open configuration screen's document; false when it is closed or the save
    // failed (reported naming the file).
    bool SpeichereKonfiguration() override;

private:
    CKervAnwendung& m_app;
};
