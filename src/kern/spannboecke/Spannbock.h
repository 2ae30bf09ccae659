#pragma once
// One clamp in one planning state: where it stands, which machining pass put it there and
// which limits other passes impose on it.

#include "plattform/Archiv.h"

#include <cstdint>
#include <string>

class CSpannbock {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CSpannbock", 1, false};

    CSpannbock() = default;

    // The lists are rebuilt from the clamp data at every load: nothing is stored.
    void Serialize(plattform::CArchiv&) {}

    std::uint8_t m_bVerfahren = 0;      // must be moved against the preceding state
    std::uint8_t m_bZugeordnet = 0;     // holds a machining pass in this list
    std::uint8_t m_nVerfahrAuftrag = 0; // bits 0, 1: moved by machining program 1 or 2
    std::uint16_t m_nFrei = 0;
    std::string m_strBgPosition;
    std::int16_t m_nPlatzPosition = -1;
    double m_dPosition = 0.0; // -99999.0 = no value
    std::string m_strBgMin;
    std::int16_t m_nPlatzMin = -1;
    double m_dMinPosition = 0.0;
    std::string m_strBgMax;
    std::int16_t m_nPlatzMax = -1;
    double m_dMaxPosition = 0.0;
};
