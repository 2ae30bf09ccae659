/*
 * Formats the traffic on the line into trace lines and passes each to the sink. Received bytes
 * come one at a time and are gathered until 32 are there or something is sent, noted or closed
 * off; they are written out first, so the trace keeps the order of events. The mutex guards the
 * gathered bytes, and SchreibeEmpfangen expects its caller to hold it. The sink runs under that
 * lock and must not call back into the same trace.
 */
#include "Spur.h"

#include "Steuerzeichen.h"
#include "plattform/Format.h"

#include <algorithm>

namespace maschinensimulator {

namespace {

// A lone control character is named; inside a block the bytes are data and stay plain hex.
const char* Name(std::uint8_t b)
{
    switch (b) {
    case STX: return " STX";
    case DLE: return " DLE";
    case NAK: return " NAK";
    case ETX: return " ETX";
    default: return "";
    }
}

constexpr std::size_t MAX_EMPFANG_JE_ZEILE = 32; // bytes per trace line

} // namespace

CSpur::CSpur(const plattform::IUhr& uhr, Senke senke)
    : m_uhr(uhr), m_senke(std::move(senke)), m_nStartMs(uhr.Millisekunden())
{
}

std::string CSpur::Hex(std::span<const std::uint8_t> bytes)
{
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s += ' ';
        s += plattform::Formatiere("%02X", static_cast<unsigned>(bytes[i]));
    }
    return s;
}

std::string CSpur::Zeit() const
{
    // Seconds since construction, right-aligned: 1234 ms become 1.234.
    return plattform::Formatiere("%9.3f", static_cast<double>(m_uhr.Millisekunden() - m_nStartMs) / 1000.0);
}

void CSpur::SchreibeEmpfangen()
{
    if (m_abEmpfangen.empty())
        return;
    std::string z = m_strEmpfangZeit + " <- " + Hex(m_abEmpfangen);
    if (m_abEmpfangen.size() == 1)
        z += Name(m_abEmpfangen[0]);
    // Cleared even without a sink, so the buffer never outgrows one line.
    m_abEmpfangen.clear();
    if (m_senke)
        m_senke(z);
}

void CSpur::Gesendet(std::span<const std::uint8_t> bytes)
{
    std::lock_guard lock(m_mutex);
    SchreibeEmpfangen();
    if (!m_senke)
        return;
    // Long blocks go on several lines of 32 bytes; only the first carries the time.
    std::string kopf = Zeit() + " -> ";
    // The second condition lets an empty write still produce one line. 70 bytes give lines of 32,
    // 32 and 6.
    for (std::size_t ab = 0; ab < bytes.size() || ab == 0; ab += MAX_EMPFANG_JE_ZEILE) {
        const std::size_t n = std::min(MAX_EMPFANG_JE_ZEILE, bytes.size() - ab);
        std::string z = kopf + Hex(bytes.subspan(ab, n));
        if (bytes.size() == 1)
            z += Name(bytes[0]);
        m_senke(z);
        // Blanks of the same width keep the hex columns of the following lines aligned.
        kopf.assign(kopf.size(), ' ');
        if (bytes.empty())
            break;
    }
}

void CSpur::Empfangen(std::uint8_t byte)
{
    std::lock_guard lock(m_mutex);
    // Takes the time of the first byte, because the line itself is written later.
    if (m_abEmpfangen.empty())
        m_strEmpfangZeit = Zeit();
    m_abEmpfangen.push_back(byte);
    if (m_abEmpfangen.size() >= MAX_EMPFANG_JE_ZEILE)
        SchreibeEmpfangen();
}

void CSpur::Notiz(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    SchreibeEmpfangen();
    if (m_senke)
        m_senke(Zeit() + " #  " + text);
}

void CSpur::Abschliessen()
{
    std::lock_guard lock(m_mutex);
    SchreibeEmpfangen();
}

} // namespace maschinensimulator
