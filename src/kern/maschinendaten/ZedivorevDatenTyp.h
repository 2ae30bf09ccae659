#pragma once
// The machine-type settings of the configuration: lubrication and spray intervals, maximum
// spindle speed and the serial ports of the NC and the bar-code reader.

#include "plattform/Archiv.h"

#include <cstdint>

class CZedivorevDatenTyp {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CZedivorevDatenTyp", 1, true};

    // The values of a new machine type.
    CZedivorevDatenTyp() = default;

    // Same archive rules as CZedivorevDaten::Serialize; a stored speed below 18000 rpm loads
    // as 18000 (the machines run 18000 or 24000 rpm).
    void Serialize(plattform::CArchiv& ar);

    std::int32_t m_lSchmierimpulsAbstand = 120;
    std::int32_t m_lSchmierimpulsZaehler = 0;
    std::int32_t m_lSpruehimpulsAbstand = 3;
    std::int32_t m_lFrei4 = 0;
    std::int32_t m_lMaxDrehzahl = 18000;
    std::int32_t m_bBarcodeleserAktiv = 1;
    std::int32_t m_bNcSchnittstelleAktiv = 1;
    std::int32_t m_nNcComPort = 4;
    std::int32_t m_nBarcodeComPort = 3;
    int m_bNcProtokoll = 0; // not stored: the trace starts switched off
};
