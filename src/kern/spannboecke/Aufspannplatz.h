#pragma once
// One clamping place of the machine table; only its X position is stored.

#include "plattform/Archiv.h"

#include <array>
#include <cstdint>

enum : std::uint16_t {
    PLATZ_GERUESTET = 0x01,
    PLATZ_FUER_MPF0001 = 0x04,
    PLATZ_FUER_MPF0002 = 0x08,
    PLATZ_IN_MPF0001 = 0x10,
    PLATZ_IN_MPF0002 = 0x20,
    PLATZ_FERTIG_MPF0001 = 0x40,
    PLATZ_FERTIG_MPF0002 = 0x80,
    PLATZ_ABBRUCH_MPF0001 = 0x100,
    PLATZ_ABBRUCH_MPF0002 = 0x200,
};

class CAufspannplatz {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CAufspannplatz", 5, true};

    CAufspannplatz() = default;

    // Stores the class record and the position; loads the class record (any schema) only when
    // the archive carries class records, then the position.
    void Serialize(plattform::CArchiv& ar);

    std::uint16_t m_nStatus = 0;
    std::int16_t m_nAnzahlBg = 0;
    double m_dBearbeitungVon = 0.0;
    double m_dBearbeitungBis = 0.0;
    double m_dVerfahrVon = 0.0;
    double m_dVerfahrBis = 0.0;
    std::array<std::uint8_t, 3> m_abGruppeOk{};
    std::uint8_t m_bElementArt1 = 0;
    std::int16_t m_nNummerArt1 = 0;
    std::uint8_t m_bElementArt2 = 0;
    std::int16_t m_nNummerArt2 = 0;
    std::int16_t m_nSpannbockgruppe = 0;
    std::int16_t m_nSpannbockMaske = 0;
    double m_dPosition = 0.0;
};
