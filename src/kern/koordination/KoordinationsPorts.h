#pragma once
// What the production coordination reaches outside the machine subsystem. The user interface
// and the higher subsystems implement these; tests record them.

#include <cstddef>
#include <string>
#include <vector>

class CAufspannplatz;
class CSpannbockVerwaltung;

// Screens and texts as the coordination sees them. Everything runs inside the tick; a modal
// message box holds the following ticks until it is closed.
class IKoordinationsAnzeige {
public:
    virtual ~IKoordinationsAnzeige() = default;
    virtual std::string Text(int nNr) const = 0;              // string table
    virtual void StatusText(int nFeld, const std::string& text) = 0; // pane 0 or 2
    virtual void Meldung(const std::string& text) = 0;         // modal message box
    virtual void BelegungNeuZeichnen() = 0;   // the open machine occupancy views
    virtual void SerienRuestenAktivieren() = 0; // the series set-up screen, if open, gets focus
};

// The open maintenance, service and configuration screens. A screen that is not open ignores
// the flags, has no impulse and cannot be saved through.
class IMaschinenBildschirme {
public:
    virtual ~IMaschinenBildschirme() = default;
    virtual void SetzeMaschineEingeschaltet(bool b) = 0; // maintenance view
    virtual void SetzeMaschineInBetrieb(bool b) = 0;     // maintenance view
    // The service screen's lubrication impulse: true once per key press, then reset.
    virtual bool HoleSchmierimpuls() = 0;
    virtual bool KonfigurationOffen() const = 0;
};

// Clamping places, passes and NC programs.
class IProduktionsDienste {
public:
    virtual ~IProduktionsDienste() = default;
    // Takes the pass off place nPlatz (normal mode, the production views updated); 0 = freed.
    virtual int Abruesten(std::size_t nPlatz) = 0;
    // Names of the passes set up on place nPlatz.
    virtual std::vector<std::string> BgNamen(std::size_t nPlatz) const = 0;
    // 1 when the named pass may not be set up again (target count reached, ...), else 0.
    virtual int IstBgRuestenUnzulaessig(const std::string& strBgName) = 0;
    // Writes main program MPF000n in the given mode; 0 = written.
    virtual int ErzeugeHauptprogramm(int nProgramm, int nModus) = 0;
};

// The NC writer, the clamp administration and the job status file as the set-up and program-run
// state machines use them.
class IProgrammlaufDienste {
public:
    virtual ~IProgrammlaufDienste() = default;
    // Writes the clamp-move program MPF0003; 0 = written.
    virtual int ErzeugeSpannbockVerfahrprogramm() = 0;
    // Takes the positions the machine has reached into the clamp records: type 1 or 2 after
    // main program MPF0001 or MPF0002, 3 after the clamp move; 0 = saved.
    virtual int PositionenUebernehmen(CSpannbockVerwaltung& verwaltung, int nTyp) = 0;
    // Counts one finished part for every pass set up on the place; 0 = counted.
    virtual int ErhoeheIstAnzahl(CAufspannplatz& platz) = 0;
};
