#pragma once
// What the line procedure needs of the serial port of the NC link. CSeriellNcDaten is the real
// one; tests and the fuzz target put a fake in its place.

#include <cstdint>

class INcLeitung {
public:
    virtual ~INcLeitung() = default;
    // Reads nAnzahl characters into the receive buffer, waiting up to nWarteMs (0: only looks).
    // The count read; 0 when nothing came; -1 when they came too late or not as many as asked.
    virtual int Lese(unsigned nAnzahl, unsigned nWarteMs) = 0;
    // Sends nAnzahl characters, with bEingabeVerwerfen after throwing away every unread input.
    // 1, or 0 on failure.
    virtual int Schreibe(unsigned nAnzahl, const std::uint8_t* pDaten, bool bEingabeVerwerfen) = 0;
    virtual const std::uint8_t* Empfangspuffer() const = 0;
};
