#pragma once
// The machine data record of the configuration: axis limits, safety planes, clamp clearances
// and the counts of clamps, clamping places and tool places.

#include "kern/geometrie/Vektor.h"
#include "plattform/Archiv.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CZedivorevDaten {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CZedivorevDaten", 5, true};
    static constexpr int nAnzahlDoubles = 37;

    CZedivorevDaten();

    // Stores with the class record and the current schema; loads the class record when the
    // archive carries class records (else schema 1) and fills the fields later schemas added.
    void Serialize(plattform::CArchiv& ar);

    // The 37 doubles of schema 1 by their position 1..37 in the archive.
    double& Double(int nr);
    double Double(int nr) const { return const_cast<CZedivorevDaten*>(this)->Double(nr); }

    double m_dXMin = 0.0;
    double m_dXMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYMax = 0.0;
    double m_dZMin = 0.0;
    double m_dZMax = 0.0;
    double m_dZSicherheitsebene = 0.0;
    double m_dXMaxSpannbock = 0.0;
    double m_dSpannbockAbstand = 0.0;
    double m_dSpannbockMaxBreiteX = 0.0;
    double m_dSpannbockMaxY = 0.0;
    double m_dSpannbockMaxZ = 0.0;
    double m_dFrei13 = 0.0;
    double m_dSpannbockIdealabstand = 0.0;
    double m_dSpannbockIdealueberstand = 0.0;
    double m_dSpannbockWert16 = 0.0;
    double m_dDornversatzX = 0.0;
    double m_dAufspannversatzX = 0.0;
    double m_dFreifahrenXMin = 0.0;
    double m_dFreifahrenXMax = 0.0;
    double m_dKabinenoffsetRechtsX = 0.0;
    double m_dKabinenoffsetLinksX = 0.0;
    double m_dKabinenAbstandX = 0.0;
    double m_dAntastAbstand = 0.0;
    double m_dFrei25 = 0.0;
    double m_dMinProfilueberstand = 0.0;
    std::array<double, 6> m_adFrei27{}; // doubles 27 to 32
    double m_dOffsetSicherheitsebene = 0.0;
    double m_dOffsetStoerfreieEbene = 0.0;
    std::array<double, 3> m_adFrei35{}; // doubles 35 to 37

    std::uint16_t m_nAnzahlSpannboecke = 8;
    std::uint16_t m_nAnzahlAufspannplaetze = 10;
    // Schema 2.
    double m_dNiederhalterMaxZOffset = 0.0;
    double m_dNiederhalterMaxZUeberstand = 0.0;
    double m_dNiederhalterMaxYUeberstand = 0.0;
    std::int32_t m_bHaltenMitEinemSpannbock = 0;
    // Schema 3.
    std::uint16_t m_nAnzahlWerkzeugplaetze = 13;
    std::uint16_t m_nAnzahlMagazinplaetze = 12;
    // Schema 5.
    double m_dMaxRadiusreduktion = 70.0;
    std::int32_t m_nWerkzeugTestgrenze = 4;

    // Not stored: reference vectors that machining elements name by index.
    std::vector<CVektor> m_aBezugsvektoren;
    std::string m_strTitel;
};
