#pragma once
// The PLC data object: owns the process image and turns it into named signals. Every 100 ms
// its cycle runs the life-sign handshake with the PLC, decodes the inputs, reports the PLC's
// message words as diagnosis numbers and composes the outputs from the signal members.
// The addresses of every signal are in kern/plc/PlcBelegung.h.

#include "kern/plc/PlcAbbild.h"
#include "kern/plc/SimulationPlc.h"

#include "plattform/Uhr.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class IThreadMeldungen;
struct CKonfigurationZeiger;

// What the cycle needs of the rest of the program.
struct CPlcUmgebung {
    const plattform::IUhr& uhr;
    IThreadMeldungen& meldungen;
    const CKonfigurationZeiger& konfiguration; // the machine type record once published
    std::function<bool()> istMaschinenPc;      // installation type ID_TYP_MASCHINE
};

class CPlcDaten {
public:
    using Zeitpunkt = plattform::IUhr::Zeitpunkt;
    using Dauer = std::chrono::steady_clock::duration;

    // Output 256 bit 2 set, every member zero but the NC working values.
    explicit CPlcDaten(CPlcUmgebung umgebung);
    CPlcDaten(const CPlcDaten&) = delete;
    CPlcDaten& operator=(const CPlcDaten&) = delete;

    // One PLC cycle of the 100 ms tick; does nothing until the machine type record is
    // published.
    void Zyklus();
    bool OhneNcVerbindung() const { return !m_bVerbindungOffen; }

    // Steps of the cycle.
    void Datenaustausch();
    void Lebenszeichen();
    void EingaengeLesen();
    // A message word of value 2 means no message.
    static int MeldungFiltern(int nWert) { return nWert == 2 ? 0 : nWert; }

    CPlcAbbild& Abbild() { return m_Abbild; }
    const CPlcAbbild& Abbild() const { return m_Abbild; }

    // --- The signal block. Bytes are 0/1 flags unless said otherwise.
    bool m_bPlcAustauschOk = false; // the PLC passed the last life-sign check
    // Screens that are open; the screens set and clear them.
    bool m_bRParameterDialogOffen = false;
    bool m_bServiceViewOffen = false;
    bool m_bManuellViewOffen = false;
    bool m_bIbViewOffen = false;

    bool m_bAnlaufBeendet = false; // life-sign start-up delay over
    Dauer m_nAnlaufDauer{};
    Zeitpunkt m_nAnlaufJetzt{};
    Zeitpunkt m_nAnlaufStart{};
    bool m_bLebenszeichenPruefen = false; // 16-s check due in this cycle
    Dauer m_nPruefDauer{};
    Zeitpunkt m_nPruefJetzt{};
    Zeitpunkt m_nPruefStart{};
    std::atomic<bool> m_bVerbindungOffen{false}; // serial link to NC and PLC open
    std::atomic<bool> m_bPollGesetzt{false};     // poll state of the communication thread
    int m_nAlarmLoeschen = 0;                    // the diagnosis screen's own hand-over

    std::uint8_t m_bNcAlarmKommt = 0;
    std::uint8_t m_bNcAlarmGeht = 0;
    std::uint8_t m_bNcAlarmeAlleGehen = 0;
    std::uint8_t m_bAlarmNummerQuittiert = 0;
    std::uint8_t m_bNcAlarmUebernommen = 0;
    std::array<std::uint8_t, 3> m_abNcAlarmCode{};
    std::array<std::uint8_t, 3> m_abAlarmNummer{};
    std::uint8_t m_bAlarmNummerAnstehend = 0;
    std::uint8_t m_bLebenszeichenFehler = 0;
    std::uint8_t m_nBetriebsart = 0; // 1 off, 2 on, 3 reference run, 4 automatic, 5 manual
    std::uint8_t m_bPlcBereit = 0;
    std::uint8_t m_bAnfReferenzbetrieb = 0;
    std::uint8_t m_bReferenzbetrieb = 0;
    std::uint8_t m_bReferenzfahrtStart = 0;
    std::uint8_t m_bAnfReferenzbetriebQuittung = 0;
    std::uint8_t m_bReferenzfahrtAuto = 0;
    std::uint8_t m_bReferenzfahrtAktiv = 0;
    std::array<std::uint8_t, 6> m_abReferenzAnforderung{}; // [1]-[5]: X, Y, Z, C, tool changer
    std::array<std::uint8_t, 5> m_abReferenzErreicht{};    // [0]-[4]: X, Y, Z, C, tool changer
    std::uint8_t m_bAnfHandbetrieb = 0;
    std::uint8_t m_bHandbetrieb = 0;
    std::uint8_t m_bAnfHandbetriebQuittung = 0;
    std::uint8_t m_bAnfAutomatik = 0;
    std::uint8_t m_bAutomatik = 0;
    std::uint8_t m_bAnfAutomatikQuittung = 0;
    std::uint8_t m_bNcProgrammLaeuft = 0; // held 10 s after its input drops
    std::uint8_t m_bMesstasterVor = 0;
    std::array<int, 6> m_anAchsAuswahl{};    // [1]-[5]: axis chosen by a screen
    std::array<int, 6> m_anAchsAuswahlIst{}; // the entry the PLC reports is 1
    std::uint8_t m_nVerfahrart = 0;          // request: 1 feed, 2 rapid, 0 none
    std::uint8_t m_nVerfahrartIst = 0;
    std::uint8_t m_bVerfahrartQuittung = 0;
    std::uint8_t m_bSchmierimpuls = 0;
    std::uint8_t m_bSchmierungFertig = 0;
    std::array<int, 6> m_anAchsPosition{}; // [1]-[5], hundredths
    std::uint8_t m_bSpindelWaagerecht = 0;
    std::uint8_t m_bSpindelWaagerechtIst = 0;
    std::uint8_t m_bSpindelSenkrecht = 0;
    std::uint8_t m_bSpindelSenkrechtIst = 0;
    std::uint8_t m_bSpindelQuittung = 0;
    std::uint8_t m_bKlemmungC = 0;
    std::uint8_t m_bCGeklemmt = 0;
    std::uint8_t m_bNcBedienfeldFrei = 0;
    std::array<double, 6> m_adNcArbeitswerte{175.0, 45.0, 45.0, 0.0, 0.0, 0.0};
    int m_nSpruehIntervall = 0; // seconds; the low four bits reach the PLC
    int m_nWerkzeugInSpindel = 0;
    std::atomic<int> m_nNcSendeFortschritt{0};
    std::unique_ptr<CSimulationPlc> m_pSimulation;

    // The lubrication handshake, shared with the lubrication monitor of the coordination:
    // state 0 idle, 1 due, 2 running; done mark 3 once the PLC reported it done while running.
    std::uint8_t g_nSchmierZustand = 0;
    std::uint8_t g_nSchmierQuittung = 0;

private:
    void MeldungenSenden();
    void AusgaengeSetzen();

    CPlcUmgebung m_umgebung;
    CPlcAbbild m_Abbild;
    bool m_bLebenszeichenBegonnen = false;
    std::uint64_t m_nTelegrammeBeiPruefung = 0; // arrivals at the previous life-sign check
    bool m_bProgrammHalteNeustart = false;      // the input was set since the hold began
    Zeitpunkt m_tProgrammHalteStart{};
    bool m_bReferenzfahrtWarAktiv = false;
};
