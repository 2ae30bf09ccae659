#include "plattform/TextDatei.h"

#include "plattform/AtomareDatei.h"

namespace plattform {

std::vector<std::string> TeileZeilen(std::string_view text)
{
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        const bool letzte = ende == std::string_view::npos;
        if (letzte)
            ende = text.size();
        std::size_t laenge = ende - anfang;
        if (!letzte && laenge > 0 && text[ende - 1] == '\r')
            --laenge;
        zeilen.emplace_back(text.substr(anfang, laenge));
        anfang = ende + 1;
    }
    return zeilen;
}

bool CTextLeser::Oeffne(const std::filesystem::path& pfad, Codepage cp)
{
    m_zeilen.clear();
    m_nPos = 0;
    m_nErrno = 0;
    auto bytes = LeseDateiBytes(pfad, &m_nErrno);
    if (!bytes)
        return false;
    m_zeilen = TeileZeilen(ZuUtf8(*bytes, cp));
    return true;
}

bool CTextLeser::LeseZeile(std::string& zeile)
{
    if (AmEnde()) {
        zeile.clear();
        return false;
    }
    zeile = m_zeilen[m_nPos++];
    return true;
}

std::string CTextLeser::NaechsteZeile()
{
    std::string zeile;
    LeseZeile(zeile);
    return zeile;
}

void CTextSchreiber::Zeile(std::string_view text)
{
    m_bytes += AusUtf8(text, m_cp);
    m_bytes += "\r\n";
}

void CTextSchreiber::Text(std::string_view text)
{
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', anfang);
        if (lf == std::string_view::npos) {
            m_bytes += AusUtf8(text.substr(anfang), m_cp);
            return;
        }
        std::size_t ende = lf;
        if (ende > anfang && text[ende - 1] == '\r')
            --ende;
        m_bytes += AusUtf8(text.substr(anfang, ende - anfang), m_cp);
        m_bytes += "\r\n";
        anfang = lf + 1;
    }
}

bool CTextSchreiber::Speichere(const std::filesystem::path& ziel)
{
    m_strFehler.clear();
    m_nErrno = 0;
    return SchreibeDateiAtomar(ziel, m_bytes, &m_strFehler, &m_nErrno);
}

} // namespace plattform
