#pragma once
// One end of the serial line as a file descriptor (a pty master or a tty), read one character
// at a time with waits measured on an injectable clock, so tests can run the time limits
// without sleeping through them.

#include "Spur.h"
#include "Steuerzeichen.h"
#include "plattform/Uhr.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace maschinensimulator {

class CLeitung {
public:
    // fd stays owned by the caller; it is switched to non-blocking.
    CLeitung(int fd, const plattform::IUhr& uhr, CSpur* pSpur, const std::atomic<bool>* pStopp);

    // Writes every byte; false when the far end does not take them within a second.
    bool Sende(std::span<const std::uint8_t> bytes);
    bool Sende(std::uint8_t byte) { return Sende(std::span<const std::uint8_t>(&byte, 1)); }

    // One character within nWarteMs (0: only look). nullopt on time-out or stop.
    std::optional<std::uint8_t> Lese(int nWarteMs);

    // One character if one arrives within nRealMs of real time, whatever the clock says: the
    // idle loop uses it so that it also notices new work.
    std::optional<std::uint8_t> Lausche(int nRealMs);

    // Waits nMs on the clock; characters that arrive meanwhile are kept for Lese.
    void Warte(int nMs);
    // Drops every character that has arrived and not been read.
    void Verwerfe();
    // Puts the character just read back in front of the unread ones (one at a time).
    void Zurueck(std::uint8_t byte);

    // The far end has closed its side (a pty reports a hang-up until it is opened again).
    bool Getrennt() const { return m_bGetrennt; }
    bool Gestoppt() const { return m_pStopp && m_pStopp->load(); }

private:
    bool Abfragen(int nRealMs);
    std::uint8_t Nimm();

    int m_fd;
    const plattform::IUhr& m_uhr;
    CSpur* m_pSpur;
    const std::atomic<bool>* m_pStopp;
    std::deque<std::uint8_t> m_puffer;
    bool m_bGetrennt = false;
    bool m_bZurueckgelegt = false; // the first unread character was put back
};

} // namespace maschinensimulator
