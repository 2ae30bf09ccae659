#pragma once
// Human-readable trace of every byte on the line, both ways, with the time on the simulator's
// clock and short notes on what the bytes meant.

#include "plattform/Uhr.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace maschinensimulator {

class CSpur {
public:
    using Senke = std::function<void(const std::string& zeile)>;

    CSpur(const plattform::IUhr& uhr, Senke senke);

    // One line per write: "   1.234 -> 02 STX".
    void Gesendet(std::span<const std::uint8_t> bytes);
    // Received bytes are gathered into one line until the line goes quiet or we answer.
    void Empfangen(std::uint8_t byte);
    void Notiz(const std::string& text);
    void Abschliessen();

    // Hex dump helper shared by the notes.
    static std::string Hex(std::span<const std::uint8_t> bytes);

private:
    void SchreibeEmpfangen();
    std::string Zeit() const;

    const plattform::IUhr& m_uhr;
    Senke m_senke;
    std::int64_t m_nStartMs;
    std::mutex m_mutex;
    std::vector<std::uint8_t> m_abEmpfangen;
    std::string m_strEmpfangZeit;
};

} // namespace maschinensimulator
