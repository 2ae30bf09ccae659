#pragma once
// The production coordination, ticked every 100 ms right after the PLC cycle: operator
// prompts from the PLC, machine mode and lubrication, take-off of finished clamping places
// with series repetition, the withdrawal of invalid NC programs from the NC, then the set-up
// and program-run state machines.

#include "kern/maschine/PlcDaten.h"

#include "plattform/Uhr.h"

#include <cstdint>
#include <functional>

class IFehlerSenke;
class IKonfigurationSpeicher;
class IKoordinationsAnzeige;
class IMaschinenBildschirme;
class IProduktionsDienste;
class IThreadMeldungen;
struct CKonfigurationZeiger;

// Request word bits; the screens set them, the state machines consume them.
enum : std::uint16_t {
    ANFORDERUNG_SPANNBOECKE_VERFAHREN = 0x0001,
    ANFORDERUNG_NC_START = 0x0002,
    ANFORDERUNG_NC_RESET = 0x0004,
    ANFORDERUNG_SERVICE = 0x0008,
};

// Program state word bits, one word per NC program.
enum : std::uint16_t {
    PROGRAMM_LEER = 0x0001,
    PROGRAMM_ERZEUGT = 0x0002,
    PROGRAMM_UEBERTRAGUNG = 0x0004,
    PROGRAMM_UEBERTRAGEN = 0x0008,
    PROGRAMM_STARTBEREIT = 0x0010,
    PROGRAMM_AKTIV = 0x0020,
    PROGRAMM_UNGUELTIG = 0x0040,
    PROGRAMM_GELAUFEN = 0x0080,
    PROGRAMM_ANGEWAEHLT = 0x0100,
};

// Status panes of the main frame.
inline constexpr int STATUS_FELD_MELDUNG = 0;
inline constexpr int STATUS_FELD_BETRIEBSART = 2;

struct CKoordinationsUmgebung {
    CPlcDaten& plc;
    const CKonfigurationZeiger& konfiguration; // places and machine type once published
    const std::uint8_t& bSimulationsbetrieb;   // g_bSimulationsbetrieb
    std::function<bool()> istMaschinenPc;
    const plattform::IUhr& uhr;
    IThreadMeldungen& meldungen;
    IFehlerSenke& fehler;
    IKoordinationsAnzeige& anzeige;
    IMaschinenBildschirme& bildschirme;
    IProduktionsDienste& produktion;
    IKonfigurationSpeicher& konfigurationSpeicher; // the configuration's atomic save
};

class CKoordination {
public:
    using Zeitpunkt = plattform::IUhr::Zeitpunkt;

    // Program words invalid (so that the NC's programs are withdrawn first), lubrication
    // period starting now.
    explicit CKoordination(CKoordinationsUmgebung umgebung);
    virtual ~CKoordination() = default;
    CKoordination(const CKoordination&) = delete;
    CKoordination& operator=(const CKoordination&) = delete;

    // One coordination cycle; a cycle entered from inside a running one (a message box's
    // event loop) does nothing.
    void Zyklus();

    // Steps of the cycle, in this order.
    virtual void Bedieneraufforderungen();
    virtual void Betriebsart();
    virtual void Schmierung();
    virtual void FertigePlaetzeAbruesten();
    virtual void ProgrammeZuruecknehmen();
    virtual void Ruesten() {}       // set-up state machine: joins with its own work
    virtual void Programmlauf() {}  // program-run state machine: joins with its own work

    std::uint16_t m_nZustandMpf0001 = PROGRAMM_UNGUELTIG;
    std::uint16_t m_nZustandMpf0002 = PROGRAMM_UNGUELTIG;
    std::uint16_t m_nZustandMpf0003 = PROGRAMM_UNGUELTIG;
    short m_nRuecknahmeZustand = 0;
    short m_nRuestZustand = 0;
    short m_nProgrammZustand = 0;
    std::uint16_t m_nAnforderung = 0;
    bool m_bSerienbearbeitung = false;
    bool m_bWerkzeugEntnehmen = false;
    bool m_bWerkzeugEinwechseln = false;
    bool m_bAbfallPruefen = false;
    short m_nAnzeigeBetriebsart = 0;

    // Lubrication period (the monitor's counting start and its last check).
    Zeitpunkt g_tSchmierStart{};
    Zeitpunkt g_tSchmierJetzt{};

protected:
    CKoordinationsUmgebung m_umgebung;

private:
    void Regeneriere(std::uint16_t& nZustand, int nProgramm);
    bool m_bZyklusLaeuft = false;
};
