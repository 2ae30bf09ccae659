#pragma once
// The twelve function keys without a window: each key's command and the caption lines that fit
// its image, so that keyboard, click and drawing follow one table.

#include "kern/eingaben/KurzText.h"

#include <string>
#include <vector>

// The two caption lines of a key, each shortened from the end until it fits the image.
struct STastenZeilen {
    std::string strZeile1;
    std::string strZeile2;
};

// Splits a caption at its first line feed and cuts each line until it is no wider than
// nBreite; leading blanks stay part of the lines.
STastenZeilen TastenZeilen(const IZeichenMetrik& metrik, const std::string& text, int nBreite);

class CFunktionstastenBelegung {
public:
    static constexpr int kBildBreite = 57;
    static constexpr int kBildHoehe = 34;
    static constexpr int kKnopfBreite = 65;
    static constexpr int kKnopfHoehe = 40;
    static constexpr int VK_F1 = 0x70;
    static constexpr int VK_F12 = 0x7B;

    explicit CFunktionstastenBelegung(short nAnzahlTasten);

    // 0 when the key was set, 1 (nothing changed) when nTaste is out of range.
    short SetzeTaste(short nTaste, unsigned nBefehl, int nTextId);
    void LoescheTasten();
    // 0 for a key out of range or without command.
    unsigned GibBefehl(int nTaste) const;
    // The caption's text number, 0 for an empty key.
    int GibTextId(int nTaste) const;
    short Anzahl() const { return m_nAnzahlTasten; }

    // The command that a keystroke of virtual key nVk gives: only a first key-down counts.
    unsigned OnFunktionstaste(int nVk, bool bWiederholung, bool bLoslassen) const;
    // The key under a click at x, -1 when the click is to be ignored (left of the bar, beyond
    // the last key, or a key without command).
    int TasteBeiKlick(int x) const;

private:
    short m_nAnzahlTasten;
    std::vector<unsigned short> m_awBefehle;
    std::vector<int> m_anTextIds;
};
