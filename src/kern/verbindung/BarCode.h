#pragma once
// The hand scanner at the machine: a serial line on which each scan arrives as the code's
// characters and two end bytes, and to which the production screen answers a good or a bad
// read. The production screen owns it and polls it every 500 ms on its own thread.
//
// Line: 9600 baud 8N1, output held by CTS, DTR and RTS raised. The scanner's DSR handshake has
// no termios counterpart and is left out; a pseudo-terminal that refuses the modem lines is
// no error.

#include "plattform/SeriellerPort.h"
#include "plattform/Uhr.h"

#include <filesystem>
#include <optional>
#include <string>

class CZedivorevDatenTyp;

// The replies, by kind.
enum : int { BARCODE_GUT = 1, BARCODE_SCHLECHT = 2 };

struct SBarCodeUmgebung {
    int nSoftwareTyp = 0; // ID_TYP_MASCHINE, ID_TYP_BUERO
    const CZedivorevDatenTyp& typ;
    std::filesystem::path konfigurationsVerzeichnis; // holds the port table
    const plattform::IUhr& uhr;
};

class CBarCode {
public:
    // A transmission is read on while its next byte follows within this time, at most for the
    // total time, and at most this many bytes per poll; the rest waits for the next poll.
    static constexpr int ZEICHENABSTAND_MS = 30;
    static constexpr int GESAMTZEIT_MS = 200;
    static constexpr std::size_t MAX_BYTES = 81;
    static constexpr int SCHREIBGRENZE_MS = 500;

    // Opens the port only on a machine PC with the bar-code port active; failures are silent.
    explicit CBarCode(const SBarCodeUmgebung& u);

    bool Offen() const { return m_hPort.Offen(); }
    // "COM<n>" of the machine type, and the device the port table gives for it.
    const std::string& Portname() const { return m_strPortname; }
    const std::string& Geraet() const { return m_strGeraet; }
    const plattform::CSeriellerPort& Port() const { return m_hPort; }

    // One poll: the code of a transmission that was waiting, without its two end bytes (also
    // kept in m_strCode); nullopt when nothing was there, the port is closed or the read
    // failed.
    std::optional<std::string> OnTimer();
    // Writes the reply of that kind in one write; 1, or 0 for another kind or a failed write.
    int Antworte(int nArt);

    std::string m_strCode;

private:
    const plattform::IUhr& m_uhr;
    plattform::CSeriellerPort m_hPort;
    std::string m_strPortname;
    std::string m_strGeraet;
};
