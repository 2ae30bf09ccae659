/*
 * Holds command and caption number per key in two parallel tables, and cuts captions to a width.
 * Keystrokes and clicks are both turned into a key index and looked up through GibBefehl, where 0
 * means no command. That lookup also tests the range, so a function key beyond the table gives 0.
 */
#include "kern/rahmen/FunktionstastenBelegung.h"

#include "plattform/Codepage.h"

namespace {

std::string Kuerze(const IZeichenMetrik& metrik, std::string zeile, int nBreite)
{
    while (!zeile.empty() && metrik.Breite(zeile) > nBreite) {
        // Whole characters come off, never the bytes of one.
        const std::size_t n = plattform::Utf8Laenge(zeile);
        zeile = plattform::Utf8Links(zeile, n - 1);
    }
    return zeile;
}

} // namespace

// Without a line feed pos is npos, so substr takes the whole text as the first line and the second
// stays empty. Further line feeds remain in the second line.
STastenZeilen TastenZeilen(const IZeichenMetrik& metrik, const std::string& text, int nBreite)
{
    STastenZeilen z;
    const auto pos = text.find('\n');
    z.strZeile1 = Kuerze(metrik, text.substr(0, pos), nBreite);
    if (pos != std::string::npos)
        z.strZeile2 = Kuerze(metrik, text.substr(pos + 1), nBreite);
    return z;
}

// A negative count becomes 0. Both tables are sized from the member, which must therefore stay
// declared before them.
CFunktionstastenBelegung::CFunktionstastenBelegung(short nAnzahlTasten)
    : m_nAnzahlTasten(nAnzahlTasten < 0 ? short(0) : nAnzahlTasten),
      m_awBefehle(static_cast<std::size_t>(m_nAnzahlTasten), 0),
      m_anTextIds(static_cast<std::size_t>(m_nAnzahlTasten), 0)
{
}

short CFunktionstastenBelegung::SetzeTaste(short nTaste, unsigned nBefehl, int nTextId)
{
    if (nTaste < 0 || nTaste >= m_nAnzahlTasten)
        return 1;
    m_awBefehle[static_cast<std::size_t>(nTaste)] = static_cast<unsigned short>(nBefehl);
    m_anTextIds[static_cast<std::size_t>(nTaste)] = nTextId;
    return 0;
}

void CFunktionstastenBelegung::LoescheTasten()
{
    std::fill(m_awBefehle.begin(), m_awBefehle.end(), 0);
    std::fill(m_anTextIds.begin(), m_anTextIds.end(), 0);
}

unsigned CFunktionstastenBelegung::GibBefehl(int nTaste) const
{
    if (nTaste < 0 || nTaste >= m_nAnzahlTasten)
        return 0;
    return m_awBefehle[static_cast<std::size_t>(nTaste)];
}

int CFunktionstastenBelegung::GibTextId(int nTaste) const
{
    if (nTaste < 0 || nTaste >= m_nAnzahlTasten)
        return 0;
    return m_anTextIds[static_cast<std::size_t>(nTaste)];
}

// The index is the distance from VK_F1: 0x72 gives key 2.
unsigned CFunktionstastenBelegung::OnFunktionstaste(int nVk, bool bWiederholung,
                                                    bool bLoslassen) const
{
    if (bWiederholung || bLoslassen || nVk < VK_F1 || nVk > VK_F12)
        return 0;
    return GibBefehl(nVk - VK_F1);
}

int CFunktionstastenBelegung::TasteBeiKlick(int x) const
{
    // This test must precede the division, which rounds towards zero and would turn x = -1 into
    // key 0. With 65 pixels per key, x = 130 gives key 2.
    if (x < 0)
        return -1;
    const int nTaste = x / kKnopfBreite;
    if (nTaste >= m_nAnzahlTasten || GibBefehl(nTaste) == 0)
        return -1;
    return nTaste;
}
