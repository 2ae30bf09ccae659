#pragma once
// RK512 telegrams over the 3964R procedure: the program's PLC data telegram, the evaluation of
// every telegram received from the PLC or the NC, and of the reaction telegrams that confirm or
// refuse what the program sent. The communication thread owns one object and runs its steps;
// the buffers and state words keep the names the thread and the NC job steps share.
//
// First telegram: kind (0x00, 0xFF follow telegram), 0x00, 'A', 'D', DB, DW, word count
// (big-endian), coordination flag byte and bit (0xFF = none), then 2 x word count data bytes.
// Reaction telegram: 00 00 00 and the error number (0 = accepted).

#include "kern/fehler/ThreadMeldungen.h"
#include "kern/verbindung/AuftragsKanal.h"
#include "kern/plc/PlcAbbild.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/verbindung/Prozedur3964R.h"
#include "kern/verbindung/PtpSpur.h"
#include "plattform/Uhr.h"

#include <array>
#include <functional>
#include <cstdint>
#include <string>

// Error numbers of a reaction telegram.
inline constexpr std::uint8_t REAKTION_OK = 0;
inline constexpr std::uint8_t REAKTION_KOPF_UNZULAESSIG = 10;
inline constexpr std::uint8_t REAKTION_EMPFANG_GESPERRT = 50;
inline constexpr std::uint8_t REAKTION_TELEGRAMMLAENGE = 52;
inline constexpr std::uint8_t REAKTION_TELEGRAMMSEQUENZ = 54;
inline constexpr std::uint8_t REAKTION_ZEITUEBERSCHREITUNG = 118; // put in by the thread

inline constexpr std::uint8_t DB_PLC = 100;
inline constexpr std::uint8_t DW_PLC = 0;
inline constexpr std::uint8_t DB_NC = 4;
inline constexpr std::uint8_t DW_NC = 5;
inline constexpr std::size_t TELEGRAMMKOPF = 10;

// Which channel evaluates a reaction: the trace texts differ in their code pages.
enum class EReaktionsKanal { Plc, Nc };

struct SReaktionsAuswertung {
    bool bAngenommen = false;
    int nDiagnose = 0;      // 0: an error number without a diagnosis
    std::string strText;    // trace text, empty without a diagnosis
};
SReaktionsAuswertung ReaktionAuswerten(const std::uint8_t* pReaktion, EReaktionsKanal kanal);

class CPtpTelegramme {
public:
    static constexpr std::size_t PUFFER = 1024;
    static constexpr std::size_t PLC_AUSGAENGE_AB = plc::kAusgangAnfang;
    static constexpr std::size_t PLC_AUSGAENGE = plc::kGesendeteAusgaenge;
    static constexpr std::size_t PLC_EINGAENGE = plc::kEingaenge; // the input half of the image
    static constexpr std::size_t AS512_ANTWORT = 512;

    // The PLC image: its input half takes the PLC's data, its outputs 256-275 are sent.
    CPtpTelegramme(CProzedur3964R& prozedur, CPlcAbbild& plcAbbild,
                   IThreadMeldungen& meldungen, IPtpSpur& spur, const plattform::IUhr& uhr);

    // The thread's start: positions 0, nothing pending, buffers and channels cleared, the
    // fixed header bytes of both first telegrams in place.
    void Initialisiere();

    // Channel steps: 1 finished, -1 failed, -2 waiting for the partner, 0 go on.
    int daten_senden_plc();
    int telegramm_auswertung_daten_von_plc_nc();

    AuftragsKanaele g_aAuftragsKanal{};
    std::uint8_t g_nPositionVonPlcNc = 0;
    std::uint8_t g_nPositionSendenPlc = 0;
    std::uint8_t g_bPlcSendenAusstehend = 0;

    std::array<std::uint8_t, PUFFER> g_abEmpfangsTelegramm{};
    std::array<std::uint8_t, PUFFER> g_abPlcTelegramm{};
    std::array<std::uint8_t, PUFFER> g_abNcTelegramm{};
    std::array<std::uint8_t, 4> g_abReaktionSenden{};
    std::array<std::uint8_t, 4> g_abPlcReaktion{};
    std::array<std::uint8_t, 4> g_abNcReaktion{};
    std::array<std::uint8_t, AS512_ANTWORT> g_abAs512Antwort{};

    // Puts a channel into the reaction or answer wait (the caller has stamped its start).
    void BeginneWarten(int nKanal, int nZustand);
    // Observation of the moment a channel starts waiting, on the link thread: tests move their
    // clock past a time limit exactly then, never inside a transmission. Set before the thread runs.
    std::function<void(int nKanal, int nZustand)> m_wartenBeginnt;

    // Start of the reaction supervision and the thread's last check of it.
    plattform::IUhr::Zeitpunkt m_tReaktionStart{};
    plattform::IUhr::Zeitpunkt m_tLetzteReaktionsPruefung{};

    // Received count of the last block in g_abEmpfangsTelegramm.
    std::int32_t m_nEmpfangen = 0;
    // Data bytes the telegram of the last NC answer carried into g_abAs512Antwort.
    std::size_t m_nAs512AntwortDaten = 0;
    // A reaction came that no channel waited for while the NC job waited for its answer: the
    // far end answers something the job did not send (a telegram it took twice). The answer
    // step fails the job as a wrong telegram.
    bool m_bNcAusserTritt = false;

private:
    std::uint8_t PruefeKopf(std::int32_t nEmpfangen, bool* pPlc, bool* pNc, std::size_t* pDaten) const;
    void Spur(const std::string& text);
    void SpurBytes(const std::string& text, const std::uint8_t* p, std::size_t n);

    CProzedur3964R& m_prozedur;
    CPlcAbbild& g_pPlcAbbild;
    IThreadMeldungen& m_meldungen;
    IPtpSpur& m_spur;
    const plattform::IUhr& m_uhr;
};
