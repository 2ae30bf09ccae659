#pragma once
// The NC and PLC at the far end of the serial line: one thread that runs the line procedure,
// answers the PC's telegrams, sends the PLC's inputs periodically and plays the operator.

#include "Fehlerplan.h"
#include "Leitung.h"
#include "NcSimulation.h"
#include "PlcSimulation.h"
#include "Prozedur3964R.h"
#include "Rk512Telegramm.h"
#include "Spur.h"
#include "plattform/Uhr.h"

#include <array>
#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace maschinensimulator {

struct SOptionen {
    std::filesystem::path ncVerzeichnis;
    bool bHohePrioritaet = false;  // only for a second instance that plays the PC's part
    int nPlcTaktMs = 1000;         // 0: the PLC sends its inputs only when told
    std::size_t nPlcBytes = 64;    // input bytes per PLC telegram (at most 256)
    SPlcZeiten plc;
};

struct SZaehler {
    int nGesendet = 0;           // our blocks acknowledged by the partner
    int nNichtGesendet = 0;      // given up after the repetitions
    int nTelegramme = 0;         // telegrams received (not reactions)
    int nAbgelehnt = 0;          // of those, refused in our reaction
    int nReaktionen = 0;         // reactions received for our telegrams
    int nReaktionsfehler = 0;    // of those, with an error
    std::array<std::uint8_t, 4> letzteReaktion{};
};

class CMaschinensimulator {
public:
    // fd: the line (a pty master or a tty), owned by the caller and kept open while this runs.
    CMaschinensimulator(int fd, const plattform::IUhr& uhr, SOptionen optionen, CSpur::Senke spur);
    ~CMaschinensimulator();
    CMaschinensimulator(const CMaschinensimulator&) = delete;
    CMaschinensimulator& operator=(const CMaschinensimulator&) = delete;

    void Starte();
    void Stoppe();

    void Fehler(SFehler fehler);
    void FehlerLoeschen();

    void NcStart();
    void ProgrammEnde();
    void NcResetTaste();
    void Halt();
    void MaschineEin(bool bEin);
    void Spanner(std::optional<std::uint8_t> nFest);
    void SetzeEingang(std::size_t nByte, std::uint8_t nWert);
    void SendePlcDaten();

    std::array<std::uint8_t, 512> Abbild() const;
    std::string Angewaehlt() const;
    std::string LaufendesProgramm() const;
    SZaehler Zaehler() const;
    // Nothing waits to be sent and no block of ours is under way.
    bool Leerlauf() const;
    const std::filesystem::path& NcVerzeichnis() const { return m_optionen.ncVerzeichnis; }
    // The system's id of the simulator's thread (0 until it runs), for a test that watches
    // whether it is waiting or running.
    pid_t ThreadId() const { return m_nThreadId; }

private:
    void Lauf();
    void Empfange();
    void Verarbeite(const Bytes& block);
    Bytes Telegramm(const CRk512Telegramm& t);
    void Notiz(const std::string& s) { m_spur.Notiz(s); }

    const plattform::IUhr& m_uhr;
    SOptionen m_optionen;
    CSpur m_spur;
    std::atomic<bool> m_bStopp{false};
    std::atomic<pid_t> m_nThreadId{0};
    CFehlerplan m_fehler;
    CLeitung m_leitung;
    C3964R m_prozedur;

    mutable std::mutex m_mutex; // guards everything below
    CNcSimulation m_nc;
    CPlcSimulation m_plc;
    std::deque<Bytes> m_warteschlange;
    bool m_bPlcAngefordert = false;
    std::int64_t m_nNaechstePlcMs = 0;
    SZaehler m_zaehler;
    bool m_bSendet = false;

    std::thread m_thread;
};

} // namespace maschinensimulator
