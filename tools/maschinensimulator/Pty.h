#pragma once
// A pseudo-terminal whose master side the simulator holds; the PC program opens the other
// side as its serial port.

#include <string>

namespace maschinensimulator {

class CPty {
public:
    CPty() = default;
    ~CPty();
    CPty(const CPty&) = delete;
    CPty& operator=(const CPty&) = delete;

    // Creates the pair in raw mode; false with a reason when the system refuses.
    bool Oeffne(std::string* pFehler = nullptr);
    int Master() const { return m_fd; }
    // Device path of the other side, e.g. /dev/pts/3.
    const std::string& Gegenseite() const { return m_strGegenseite; }

    // Opens a serial device (the other side of a pty, or a real port) in raw mode, 8 data bits,
    // non-blocking, with anything stale thrown away. -1 on failure.
    static int OeffneSeriell(const std::string& strPfad);

private:
    int m_fd = -1;
    std::string m_strGegenseite;
};

} // namespace maschinensimulator
