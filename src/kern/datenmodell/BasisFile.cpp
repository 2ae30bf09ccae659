#include "kern/datenmodell/BasisFile.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/TextDatei.h"

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IstUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned char min2 = 0x80, max2 = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            if (b == 0xE0)
                min2 = 0xA0;
            else if (b == 0xED)
                max2 = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            if (b == 0xF0)
                min2 = 0x90;
            else if (b == 0xF4)
                max2 = 0x8F;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            const unsigned char lo = k == 1 ? min2 : 0x80;
            const unsigned char hi = k == 1 ? max2 : 0xBF;
            if (f < lo || f > hi)
                return false;
        }
        i += n + 1;
    }
    return true;
}

} // namespace

CBasisFile::CBasisFile(const std::filesystem::path& pfad, IFehlerSenke& senke)
{
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    m_FehlerInfo.m_Daten.m_nZeile = 0;
    auto bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes) {
        // Shown whether or not errors are shown at once just now: the definitions of this file
        // are missing for the whole run.
        m_FehlerInfo.m_Daten.Setze(3001, 1);
        m_FehlerInfo.ZeigeFehler(senke);
        return;
    }
    m_lstZeilen = DekodiereZeilen(*bytes);
    m_FehlerInfo.m_Daten.m_nZeile = static_cast<int>(m_lstZeilen.size());
}

CBasisFile::CBasisFile(std::string strName, std::vector<std::string> zeilen)
    : m_strName(std::move(strName)), m_lstZeilen(std::move(zeilen))
{
    m_FehlerInfo.m_Daten.m_nZeile = static_cast<int>(m_lstZeilen.size());
}

std::vector<std::string> CBasisFile::DekodiereZeilen(std::string_view bytes)
{
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (bytes.substr(0, BOM.size()) == BOM)
        bytes.remove_prefix(BOM.size());
    std::vector<std::string> zeilen;
    if (IstUtf8(bytes))
        zeilen = plattform::TeileZeilen(bytes);
    else
        zeilen = plattform::TeileZeilen(plattform::ZuUtf8(bytes, plattform::Codepage::Cp1252));
    for (auto& zeile : zeilen)
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
    return zeilen;
}
