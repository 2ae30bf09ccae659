#pragma once
// The coordination's ports on the program's side: texts, status panes and message boxes of the
// main frame; the NC writer, the clamping places, the clamp position take-over and the job
// status file through the program's production services. The screens it asks about further
// (occupancy views, series set-up, maintenance and service screens) are not part of this build
// yet: they count as closed.

#include "kern/koordination/KoordinationsPorts.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"

class CKervAnwendung;
class CProduktionsAnschluss;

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
    // Until the application has built its production services (start-up), each refuses (1).
    int Abruesten(std::size_t nPlatz) override;
    std::vector<std::string> BgNamen(std::size_t nPlatz) const override;
    int IstBgRuestenUnzulaessig(const std::string& strBgName) override;
    int ErzeugeHauptprogramm(int nProgramm, int nModus) override;
    // IProgrammlaufDienste
    int ErzeugeSpannbockVerfahrprogramm() override;
    int PositionenUebernehmen(CSpannbockVerwaltung& verwaltung, int nTyp) override;
    int ErhoeheIstAnzahl(CAufspannplatz& platz) override;
    // IKonfigurationSpeicher
    // Saves the open configuration screen's document; false when it is closed or the save
    // failed (reported naming the file).
    bool SpeichereKonfiguration() override;

private:
    CKervAnwendung& m_app;
};
