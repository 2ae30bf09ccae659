#pragma once
// One set of thread defaults for a tap: firm or customer values for one material and size.

#include <string>

class CGewindevorgabe {
public:
    static constexpr int kFirma = 1; // "Belvarvorgaben", read only
    static constexpr int kKunde = 2; // "Kundenvorgaben", written by the thread dialog

    bool operator==(const CGewindevorgabe&) const = default;

    int m_nArt = 0;
    std::string m_strMaterial;       // "Aluminium" or "Stahl"
    std::string m_strGewindegroesse; // "M3" .. "M10"
    double m_dKorrekturfaktor = 0.0; // 1.0 = 100 %
    double m_dDurchmesser = 0.0;     // mm
    double m_dDrehzahl = 0.0;        // U/min
    double m_dSteigung = 0.0;        // mm per revolution
    double m_dKernbohrung = 0.0;     // mm
};
