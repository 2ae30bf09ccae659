#pragma once
// The data record of one clamp: its body, hold-downs, travel limits and position on the machine.

#include "plattform/Archiv.h"

#include <cstdint>

class CSpannbockDaten {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CSpannbockDaten", 5, true};

    // A new clamp: every length 0, no flags, the hold-down values of an upgraded record.
    CSpannbockDaten() = default;

    // Same archive rules as CZedivorevDaten::Serialize.
    void Serialize(plattform::CArchiv& ar);

    double m_dNutzbreiteX = 0.0;
    double m_dBreiteX = 0.0;
    double m_dOffsetLinks = 0.0;
    double m_dOffsetRechts = 0.0;
    double m_dYMin = 0.0;
    double m_dYMax = 0.0;
    double m_dFrei7 = 0.0; // set to 0 by the clamp data dialog, kept for the layout
    double m_dYNull = 0.0;
    double m_dZMin = 0.0;
    double m_dZMax = 0.0;
    double m_dReduktionZ = 0.0;
    double m_dZNull = 0.0;
    double m_dNiederhalterX = 0.0;
    double m_dMinPosition = 0.0;
    double m_dMaxPosition = 0.0;
    std::uint8_t m_bEinzelspannung = 0;
    std::uint8_t m_bNiederhalterRechts = 0;
    std::uint8_t m_bNiederhalterLinks = 0;
    std::uint8_t m_bGesperrt = 0;
    double m_dPosition = 0.0;
    // Schema 2.
    double m_dNiederhalterZOffset = 120.0;
    double m_dNiederhalterZUeberstand = 20.0;
    double m_dNiederhalterYUeberstand = 10.0;
    // Schema 4.
    double m_dMarkierungXVersatz = 0.0;
};
