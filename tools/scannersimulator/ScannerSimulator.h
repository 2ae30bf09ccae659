#pragma once
// A hand scanner on the master side of a pseudo-terminal: the program opens the other side as
// its scanner port. Each scan is sent as the code's characters and two end bytes, whole, in
// two parts with a pause between them, or a byte at a time; the six-byte replies that come
// back are read and named.

#include <functional>
#include <string>

namespace scannersimulator {

struct SSendeart {
    std::string strEnde = "\r\n"; // the two end bytes the scanner is set to
    int nTeilungMs = -1;          // >= 0: the first half, this pause, the rest
    int nTaktMs = 0;              // > 0: one byte, then this pause (unless split)
};

class CScannerSimulator {
public:
    CScannerSimulator() = default;
    ~CScannerSimulator();
    CScannerSimulator(const CScannerSimulator&) = delete;
    CScannerSimulator& operator=(const CScannerSimulator&) = delete;

    // Creates the pseudo-terminal; false with the reason.
    bool Oeffne(std::string* pGrund = nullptr);
    // The device the program opens.
    const std::string& Geraet() const { return m_strGeraet; }

    // Sends one scan; nachErstemTeil runs after the first half of a split scan is written.
    bool Sende(const std::string& strCode, const SSendeart& art, const std::function<void()>& nachErstemTeil = {});
    // The bytes that came back, read until nBytes arrived or nWarteMs passed without one.
    std::string LeseAntwort(std::size_t nBytes, int nWarteMs);

    // "02 06 03 02 E6 01"
    static std::string Hex(const std::string& bytes);
    // "gut", "schlecht" or "unbekannt" for a six-byte reply.
    static const char* Name(const std::string& antwort);

private:
    bool Schreibe(const std::string& s);

    int m_fd = -1;
    std::string m_strGeraet;
};

} // namespace scannersimulator
