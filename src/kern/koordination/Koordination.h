#pragma once
// The production coordination, ticked every 100 ms right after the PLC cycle: operator
// prompts from the PLC, machine mode and lubrication, take-off of finished clamping places
// with series repetition, the withdrawal of invalid NC programs from the NC, then the set-up
// and program-run state machines.

#include "kern/plc/PlcDaten.h"
#include "kern/verbindung/ProgrammUebertragung.h"

#include "plattform/Uhr.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

class IFehlerSenke;
class IKonfigurationSpeicher;
class IKoordinationsAnzeige;
class IMaschinenBildschirme;
class IProduktionsDienste;
class IProgrammlaufDienste;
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
    IProgrammlaufDienste& programmlauf;
    const std::string& strInstallationsVerzeichnis; // where "PROTO.TXT" of a set-up is written
    // The set-up thread of the communication owner; null on a PC without one.
    std::function<IProgrammUebertragung*()> uebertragung;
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
    virtual void Ruesten();      // set-up state machine, one step
    virtual void Programmlauf(); // program-run state machine, one step

    // Asks the set-up thread to transfer MPF000n: -1 failed (also without a set-up thread),
    // 0 running, 1 done. bFortschritt is set while the transfer progresses.
    int UebertragungAnfordern(int nProgramm, bool& bFortschritt);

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

    // Set-up state machine.
    int m_nRuestHauptprogramm = 0;             // main program being prepared: 1 or 2
    bool m_bHauptprogrammUebertragen = false; // it is selected, its transfer not yet done
    bool m_bAbbruchUhr = false;               // the clamp move stopped without its end
    Zeitpunkt m_tAbbruchStart{};

    // Program-run state machine.
    bool g_bHauptprogramm1Aktiv = false; // MPF0001 is being started or run
    bool g_bHauptprogramm2Aktiv = false;
    int m_nStartHauptprogramm = 0; // 1 or 2
    bool m_bUebertragungLaeuft = false;
    bool m_bWarteUhr = false; // clamp wait before the start, stop of a running program
    Zeitpunkt m_tWarteStart{};

protected:
    CKoordinationsUmgebung m_umgebung;

private:
    void Regeneriere(std::uint16_t& nZustand, int nProgramm);

    // Set-up helpers.
    bool Simulation() const;
    void ZeigeKoordinationsFehler(int nOrt, int nNr, const std::string& strText);
    void RuestResetStart();
    void ProtokollZeile(const char* pszZeile);
    bool ProtokollAnlegen();
    void ProtokollSchliessen();
    void Status(int nText);
    void Ruesten9();
    void Ruesten19();
    void Ruesten13();
    void Ruesten14();

    // Program-run helpers.
    void LaufResetStart();
    void Programmlauf17();
    void Programmlauf19();
    void Programmlauf21();
    void Programmlauf22();
    void Programmlauf23();
    void LaufAbbrechen();
    bool LaufStarten(std::uint16_t& nWort); // "start": to state 20 unless active or invalid
    void PlaetzeAbbrechen(int nProgramm, std::uint16_t nWort);
    bool SpannbockInPosition(std::size_t nSpannbock) const;

    bool m_bZyklusLaeuft = false;
    std::ofstream m_protokoll; // "PROTO.TXT" of the current set-up
};
