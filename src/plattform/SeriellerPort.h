#pragma once
// A serial line (the NC link, the bar-code scanner): held exclusively, raw 9600 baud, read
// with waits measured on an injectable clock and written with every unread input thrown away
// first when asked.

#include "plattform/Uhr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plattform {

// The settings of a 9600-baud line. The defaults are the NC link's: 8E1 without flow control,
// RTS raised. A device that refuses modem-line changes (a pseudo-terminal) is no error.
struct SLeitung {
    bool bGeradeParitaet = true;
    bool bRtsCts = false;      // output held while CTS is low
    bool bRts = true;          // RTS raised
    bool bDtr = false;         // DTR raised
};

class CSeriellerPort {
public:
    CSeriellerPort() = default;
    ~CSeriellerPort() { Schliesse(); }
    CSeriellerPort(const CSeriellerPort&) = delete;
    CSeriellerPort& operator=(const CSeriellerPort&) = delete;

    // Opens the device for reading and writing, never as the controlling terminal, and locks
    // it against a second holder. false with the reason when the device is missing, refused
    // or held by someone else.
    bool Oeffne(const std::string& strGeraet, std::string* pGrund = nullptr);

    // The NC link's line: raw mode, 9600 baud, 8 data bits, even parity, 1 stop bit, receiver
    // on, modem lines ignored, RTS raised. A pseudo-terminal keeps no parity and has no RTS: not
    // an error.
    bool Konfiguriere(std::string* pGrund = nullptr) { return Konfiguriere(SLeitung{}, pGrund); }
    // Raw mode, 9600 baud, 8 data bits, 1 stop bit, receiver on, with the record's parity, flow
    // control and modem lines.
    bool Konfiguriere(const SLeitung& leitung, std::string* pGrund = nullptr);

    void Schliesse();
    bool Offen() const { return m_fd >= 0; }
    // The system's error number of the last failed open, set-up, read or write (0: none yet).
    int Fehlernummer() const { return m_nFehler; }
    int Fd() const { return m_fd; }

    enum class ELesen { Gelesen, Nichts, Fehler };
    struct SLesen {
        ELesen eErgebnis = ELesen::Nichts;
        std::size_t nGelesen = 0;
        std::string strGrund; // with Fehler
    };
    // Reads what is there, at most nMax bytes; with nothing there waits up to nWarteMs on the
    // clock (0: only looks) in short real-time slices, so a moved clock ends the wait.
    SLesen Lese(std::uint8_t* pZiel, std::size_t nMax, int nWarteMs, const IUhr& uhr);

    // With bVerwerfen throws away unread input first; writes every byte and
    // waits until they have left. Gives up when the device takes nothing for nGrenzeMs on the
    // clock.
    bool Schreibe(const std::uint8_t* pDaten, std::size_t n, bool bVerwerfen, int nGrenzeMs, const IUhr& uhr,
                  std::string* pGrund = nullptr);

private:
    bool Scheitere(std::string* pGrund, const char* schritt);

    int m_fd = -1;
    int m_nFehler = 0;
};

} // namespace plattform
