#pragma once
// The series set-up screen without its windows: F4 starts the series (the series flag and the
// clamp-move request of the coordination), the 25-s supervision of that request on the steady
// clock, NC start and NC reset, keys, menu 323 and toolbar 150, the heights of its two
// occupancy panes. The screen is the program's series set-up display: when the coordination
// ends a series it brings the open screen to the front.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/fehler/FehlerDaten.h"
#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"
#include "plattform/Uhr.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CKoordination;

class ISerienRuestenOberflaeche : public virtual IBildschirmNavigation {
public:
    // Message nText of the string table with the OK button.
    virtual void Meldung(int nText) = 0;
    virtual void ZeigeFehler(const CFehlerDaten& daten) = 0;
    virtual std::string Text(int nNr) const = 0;
    // F4's command and the menu's 32866 changed: keys and menu anew.
    virtual void SetzeTasten() = 0;
    // The 250 ms supervision timer.
    virtual void StarteTimer() = 0;
    virtual void StoppeTimer() = 0;
    // This screen to the front once the event loop has run (after another was activated).
    virtual void AktiviereSelbstSpaeter() = 0;
    // This screen to the front now.
    virtual void AktiviereSelbst() = 0;
};

class CBearbeitungSerienRuestenModell final : public ISerienRuestenAnzeige {
public:
    static constexpr int FEHLERORT_ZEITUEBERSCHREITUNG = 35003;
    static constexpr short FEHLERNR_ZEITUEBERSCHREITUNG = 120; // the request was not taken in time
    static constexpr int ZEITLIMIT_S = 25;
    static constexpr int TAKT_MS = 250;

    static constexpr const char* kDokument = kDokumentSerie;
    static constexpr const char* kRahmen = kRahmenSerie;

    // The keys as they stand with or without a running series.
    static std::vector<SFunktionstaste> Tasten(bool bSerie);
    static const std::vector<SMenuePunkt>& Menue();
    // Upper and lower pane of the client height: half and 20 more, the rest less 10.
    static std::pair<int, int> Scheibenhoehen(int nHoehe);

    // The coordination may be null (a frame test without program): every command does nothing.
    CBearbeitungSerienRuestenModell(std::function<CKoordination*()> koordination, const plattform::IUhr& uhr,
                                    ISerienRuestenOberflaeche& ui);
    // Closing the screen ends the series mode.
    ~CBearbeitungSerienRuestenModell() override;
    CBearbeitungSerienRuestenModell(const CBearbeitungSerienRuestenModell&) = delete;
    CBearbeitungSerienRuestenModell& operator=(const CBearbeitungSerienRuestenModell&) = delete;

    bool Serie() const;
    std::vector<SFunktionstaste> Tasten() const { return Tasten(Serie()); }
    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);

    // F4: the series and the clamp-move request, supervised until the coordination takes it.
    void OnSpannbockverfahren();
    void OnNcStart();
    void OnNcReset();
    // One tick of the supervision timer.
    void Takt();
    bool TimerLaeuft() const { return m_bTimer; }

    // ISerienRuestenAnzeige: the coordination ended the series.
    void Aktiviere() override { m_ui.AktiviereSelbst(); }

private:
    std::function<CKoordination*()> m_koordination;
    const plattform::IUhr& m_uhr;
    ISerienRuestenOberflaeche& m_ui;
    bool m_bTimer = false;
    bool m_bZeitGestartet = false;
    plattform::IUhr::Zeitpunkt m_tStart{};
    // The error dialog of a time-out runs its own event loop in which the timer keeps firing.
    bool m_bImTakt = false;
};

// The series screen's coordination in the program's assembly, asked anew for every command;
// null without a program (a frame test).
CKoordination* SerienKoordination(CProgramm* pProgramm);
