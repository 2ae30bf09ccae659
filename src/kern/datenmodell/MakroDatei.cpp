/*
 * Holds a macro file in memory and reads it line by line, decoding a line when it is asked for.
 * Both ways of opening go through Schliesse first, so reading starts at byte 0 and nothing of an
 * earlier file remains.
 */
#include "kern/datenmodell/MakroDatei.h"

#include "plattform/Codepage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

bool CMakroDatei::Oeffne(const std::filesystem::path& pfad)
{
    Schliesse();
    std::ifstream f(pfad, std::ios::binary);
    if (!f)
        return false;
    m_bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (f.bad()) {
        m_bytes.clear();
        return false;
    }
    m_bOffen = true;
    return true;
}

void CMakroDatei::Oeffne(std::string bytes)
{
    Schliesse();
    m_bytes = std::move(bytes);
    m_bOffen = true;
}

void CMakroDatei::Schliesse()
{
    m_bytes.clear();
    m_nPosition = 0;
    m_bOffen = false;
}

int CMakroDatei::LeseZeile(std::string& zeile)
{
    if (!m_bOffen || m_nPosition >= m_bytes.size())
        return -1;
    const std::size_t nLf = m_bytes.find('\n', m_nPosition);
    const std::size_t nEnde = nLf == std::string::npos ? m_bytes.size() : nLf;
    std::size_t nText = nEnde;
    // The first condition keeps an empty line from looking at the byte before its start. "AB\r\n"
    // at position 0 gives "AB" and the next position 4.
    if (nText > m_nPosition && m_bytes[nText - 1] == '\r')
        --nText;
    // Decoded into the caller's string, whose buffer serves the next line too.
    zeile.clear();
    plattform::ZuUtf8Anhaengen(zeile, std::string_view(m_bytes).substr(m_nPosition, nText - m_nPosition));
    m_nPosition = nLf == std::string::npos ? m_bytes.size() : nLf + 1;
    return static_cast<int>(zeile.size());
}

void CMakroDatei::SetzePosition(std::size_t nPosition)
{
    // A position past the end reads as the end.
    m_nPosition = std::min(nPosition, m_bytes.size());
}
