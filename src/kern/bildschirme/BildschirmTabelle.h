#pragma once
// The table every screen's keys and menu are written in: one key record, one menu record and
// the four keys each function-key bar ends with. The frames build bar and menu from these
// tables alone, so a screen's model is the one place its keys and menu items are written.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// A key of the function-key bar.
struct SFunktionstaste {
    short nTaste;      // position on the bar, 0..11 for F1..F12
    unsigned nBefehl;  // 0: the position stays empty
    int nText;         // caption in the string table
    // The frame class a key of the screen's own brings to the front or opens, when it leads to
    // another screen; null for every other key. The four keys every bar ends with name none:
    // where they lead is each screen's rule (StandardTaste for most).
    const char* strZiel = nullptr;
    bool operator==(const SFunktionstaste&) const = default;
};

// An item of a screen's menu bar; a popup has no command and its own items.
struct SMenuePunkt {
    int nText = 0; // key of the item's text in the string table
    unsigned nBefehl = 0;
    std::vector<SMenuePunkt> aUnter;
    bool bPopup = false;
    bool bAktiv = true; // false: shown disabled whatever the screen says
};

// F1 help, F10 diagnosis, F11 one screen back, F12 main menu: every bar has them.
constexpr std::array<SFunktionstaste, 4> StandardTasten()
{
    return {{
        {0, ID_HILFE, 33088},
        {9, ID_DIAGNOSE, 33090},
        {10, ID_MENUE_ZURUECK, 33092},
        {11, ID_HAUPTMENUE, 33112},
    }};
}

// A bar: help, the screen's own keys in the order given, then F10-F12.
template <std::size_t N>
constexpr std::array<SFunktionstaste, N + 4> Tastenleiste(const SFunktionstaste (&eigene)[N])
{
    const auto s = StandardTasten();
    std::array<SFunktionstaste, N + 4> t{};
    t[0] = s[0];
    for (std::size_t i = 0; i < N; ++i)
        t[i + 1] = eigene[i];
    for (std::size_t i = 1; i < s.size(); ++i)
        t[N + i] = s[i];
    return t;
}

// A command item whose text is the command's own number in the string table unless nText names
// another.
inline SMenuePunkt MenuePunkt(unsigned nBefehl, int nText = 0)
{
    return SMenuePunkt{nText ? nText : static_cast<int>(nBefehl), nBefehl, {}, false};
}

// A popup of the bar with its items.
inline SMenuePunkt MenuePopup(int nText, std::vector<SMenuePunkt> aUnter)
{
    return SMenuePunkt{nText, 0, std::move(aUnter), true};
}

// The window menu every list screen ends with: "Überlappend" arranges the open screens.
inline SMenuePunkt FensterMenue() { return MenuePopup(IDS_MENUE_FENSTER, {MenuePunkt(ID_FENSTER_UEBERLAPPEND)}); }

// Every item of a menu in the bar's order, each popup followed by its items.
inline std::vector<SMenuePunkt> AllePunkte(const std::vector<SMenuePunkt>& menue)
{
    std::vector<SMenuePunkt> a;
    for (const auto& p : menue) {
        a.push_back(p);
        for (const auto& u : AllePunkte(p.aUnter))
            a.push_back(u);
    }
    return a;
}
