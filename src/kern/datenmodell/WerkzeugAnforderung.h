#pragma once
// The tool requirement of a base entry: bounds as a minimum and a maximum tool record, the
// chosen tool's type and place, and per tool place an allowed and a suitable flag.

#include <cstddef>
#include <string>
#include <vector>

class CWerkzeugAnforderung {
public:
    // The fields of a tool record that a requirement bounds. Named as in the tool record, so
    // that the search compares like with like without depending on the tool table's layout.
    struct SWzWerte {
        double m_dLaenge1 = 0.0;
        double m_dLaenge2 = 0.0;
        double m_dRadius1 = 0.0;
        double m_dRadius2 = 0.0;
        double m_dSchneidenlaenge = 0.0;
        double m_dVorschubBohren = 0.0;
        double m_dVorschubFraesen = 0.0;
        double m_dDrehzahl = 0.0;
        double m_dAufnahmeLaenge1 = 0.0;
        double m_dAufnahmeRadius1 = 0.0;
        int m_nTyp = 0;
        int m_nGewindeart = 0;
        double m_dGewindegroesse = 0.0;
        int m_nMaterial = 0;
        double m_dLaenge3 = 0.0;
        double m_dRadius3 = 0.0;
        std::string m_strName;
        double m_dAufnahmeLaenge2 = 0.0;
        double m_dAufnahmeRadius2 = 0.0;
        double m_dWinkel = 0.0;

        bool operator==(const SWzWerte&) const = default;
    };

    static constexpr double OFFENE_GRENZE = 100000.0;

    // Both flag arrays get one element per element of the tool table (0 when none is open).
    explicit CWerkzeugAnforderung(std::size_t nTabellengroesse = 0);

    // Back to the open bounds; the chosen place and the flags stay.
    void SetzeGrenzenZurueck();

    int GetWzPlatz() const { return m_nWzPlatz; }
    // Marks places 1 to nBis allowed; places beyond the tool table have no flag to mark.
    void MarkiereZulaessig(int nBis);

    bool operator==(const CWerkzeugAnforderung&) const = default;

    SWzWerte m_WzMin;
    SWzWerte m_WzMax;
    int m_nWzTyp = 0;
    int m_nWzPlatzAuswahl = 0;
    int m_nWzPlatz = 0;
    std::vector<unsigned char> m_abGeeignet;
    std::vector<unsigned char> m_abZulaessig;
};
