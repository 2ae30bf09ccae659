/*
 * Cuts a text to a pixel width by dropping whole characters from its end and measuring each
 * shorter start again.
 */
#include "kern/eingaben/KurzText.h"

#include "plattform/Codepage.h"

#include <vector>

std::string MakeShortString(const IZeichenMetrik& metrik, const std::string& text,
                            int nSpaltenBreite, int nOffset)
{
    if (text.empty() || metrik.Breite(text) + nOffset <= nSpaltenBreite)
        return text;
    // Byte offsets where each character starts, so the cut never splits a character.
    std::vector<std::size_t> anfaenge;
    for (std::size_t pos = 0; pos < text.size();) {
        anfaenge.push_back(pos);
        plattform::Utf8Naechstes(text, pos);
    }
    const int punkte = metrik.Breite("...");
    // Starts at the last character, so at least one is dropped. A lone character has no second
    // offset: i = 1 then means the whole text, and "..." is still added.
    std::size_t i = anfaenge.size() > 1 ? anfaenge.size() - 1 : 1;
    for (; i > 1; --i) {
        if (metrik.Breite(text.substr(0, anfaenge[i])) + nOffset + punkte <= nSpaltenBreite)
            break;
    }
    const std::size_t ende = i < anfaenge.size() ? anfaenge[i] : text.size();
    return text.substr(0, ende) + "...";
}
