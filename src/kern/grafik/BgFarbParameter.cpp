/*
 * Holds the colour record in memory and moves it to and from its text file. The constructor fills
 * m_aFarben from the default table; LeseDatei then overwrites as many leading entries as the file
 * supplies, and SchreibeDatei writes the whole array back in the same order. Both file methods
 * work on m_strDateiname, which has to be set before they are called.
 */
#include "kern/grafik/BgFarbParameter.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "plattform/Geraetekontext.h"

#include <cstddef>
#include <string>

namespace {

using plattform::RGB;

// The position in this table is the colour's index and also its place in the file, so entries must
// keep their order. A missing entry would still compile and become 0.
constexpr std::array<std::uint32_t, CBgFarbParameter::ANZAHL> kStandard = {
    RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(255, 255, 255), RGB(1, 1, 1),
    RGB(0, 255, 0),     RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 0),     RGB(0, 255, 255),   RGB(255, 255, 255),
    RGB(0, 255, 0),     RGB(1, 1, 1),       RGB(0, 0, 255),     RGB(255, 0, 0),
    RGB(1, 1, 1),       RGB(0, 0, 255),     RGB(255, 0, 0),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 255, 0),   RGB(255, 0, 0),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(1, 1, 1),
    RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(255, 0, 0),     RGB(255, 0, 0),
    RGB(255, 255, 255), RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 255, 0),
    RGB(255, 0, 0),     RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 0),
};

bool IstLeerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

CBgFarbParameter::CBgFarbParameter()
{
    SetzeStandardFarben();
}

std::uint32_t CBgFarbParameter::StandardFarbe(int nIndex)
{
    // An index outside 0 to 39 gives 0, a value no table entry has.
    return (nIndex >= 0 && nIndex < ANZAHL) ? kStandard[static_cast<std::size_t>(nIndex)] : 0u;
}

void CBgFarbParameter::SetzeStandardFarben()
{
    m_aFarben = kStandard;
}

bool CBgFarbParameter::LeseDatei()
{
    if (m_strDateiname.empty())
        return false;
    const auto inhalt = plattform::LeseDateiBytes(m_strDateiname);
    if (!inhalt)
        return false;
    const std::string& s = *inhalt;
    std::size_t pos = 0;
    for (std::uint32_t& farbe : m_aFarben) {
        while (pos < s.size() && IstLeerraum(s[pos]))
            ++pos;
        if (pos < s.size() && s[pos] == '+')
            ++pos;
        if (pos >= s.size() || s[pos] < '0' || s[pos] > '9')
            break;
        std::uint64_t wert = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Once wert exceeds 32 bits, further digits are consumed but no longer added, so a
            // very long number cannot overflow the 64 bits. For 16777217 the mask below leaves 1.
            if (wert <= 0xFFFFFFFFull)
                wert = wert * 10 + static_cast<unsigned>(s[pos] - '0');
            ++pos;
        }
        // A colour has 24 bits; bits above them would reach a pen as a palette flag.
        farbe = static_cast<std::uint32_t>(wert & 0xFFFFFFu);
    }
    // True even when no number was found; the colours then keep their previous values.
    return true;
}

bool CBgFarbParameter::SchreibeDatei() const
{
    if (m_strDateiname.empty())
        return false;
    std::string text;
    for (const std::uint32_t farbe : m_aFarben)
        text += plattform::Formatiere("%u\r\n", static_cast<unsigned>(farbe));
    return plattform::SchreibeDateiAtomar(m_strDateiname, text);
}
