#pragma once
// The user-interface languages: name in "Konfiguration.txt", menu command, suffix of the
// error-text directory.

#include "plattform/Befehle.h"

#include <array>
#include <string_view>


struct SSprache {
    std::string_view strName;
    int nBefehl;
    std::string_view strSuffix;
};

inline constexpr std::array<SSprache, 8> kSprachen = {{
    {"Deutsch", ID_SPRACHE_DEUTSCH, "_d"},
    {"Englisch", ID_SPRACHE_ENGLISCH, "_e"},
    {"Daenisch", ID_SPRACHE_DAENISCH, "_dk"},
    {"Slowenisch", ID_SPRACHE_SLOWENISCH, "_slo"},
    {"Finnisch", ID_SPRACHE_FINNISCH, "_fin"},
    {"Flame", ID_SPRACHE_FLAEMISCH, "_fl"},
    {"France", ID_SPRACHE_FRANZOESISCH, "_f"},
    {"Schwedisch", ID_SPRACHE_SCHWEDISCH, "_swe"},
}};

// The row of a language name (compared exactly) or of a menu command; nullptr when none.
inline const SSprache* SucheSprache(std::string_view name)
{
    for (const auto& s : kSprachen)
        if (s.strName == name)
            return &s;
    return nullptr;
}

inline const SSprache* SucheSpracheNachBefehl(int nBefehl)
{
    for (const auto& s : kSprachen)
        if (s.nBefehl == nBefehl)
            return &s;
    return nullptr;
}
