#pragma once
// The production screen's parts list without its window: one row per pass of the head list that
// may still be set up, its state image, item data and colour, the updates by hint and the sort
// by column text. The Qt list only shows the rows in the order held here.

#include "plattform/TextNummern.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CBgKopfdaten;
class CBgKopfListe;

struct SBearbeitungZeile {
    // BG name, Soll, Ist, Profiltyp, Profillänge "%s mm", Positions-, Auftragsnummer, Info-Daten.
    std::array<std::string, 8> aSpalten;
    int nBild = 3;      // state image: 4 set-up failed, 9 refused by trial, 8 variants follow, 3
    long nDaten = 0;    // item data, see Daten()
    bool bBlau = false; // a job's pass ("BGS")
    bool operator==(const SBearbeitungZeile&) const = default;
};

class CBearbeitungListeModell {
public:
    static constexpr std::array<int, 8> ZUSATZBREITE = {36, 20, 20, 20, 20, 20, 20, 20};
    static constexpr std::array<int, 8> MINDESTBREITE = {80, 60, 60, 80, 80, 80, 80, 80};
    static constexpr int SPALTE_RECHTSBUENDIG = 4;

    enum : int { BILD_NORMAL = 3, BILD_FEHLER = 4, BILD_VARIANTE = 8, BILD_TESTRUESTEN = 9 };

    // unzulaessig: IstBgRuestenUnzulaessig over the program's places for a pass name.
    CBearbeitungListeModell(const CBgKopfListe& liste, std::function<int(const std::string&)> unzulaessig);

    // Every head that may be set up gets a row.
    void FuelleListe();
    // The rows of pass N and its later variants, after that pass changed (nModus 0: hint 1,
    // 2: hint 2); a name without '.' changes nothing.
    void FuelleListe(const std::string& strBgName, int nModus);

    // A click on a column header: the first sorts that column ascending, each further click on
    // the same header reverses it.
    void KlickeSpalte(int nSpalte);
    int SortSpalte() const { return m_nSortSpalte; }
    int Richtung(int nSpalte) const { return m_abSortierung.at(static_cast<std::size_t>(nSpalte)); }

    const std::vector<SBearbeitungZeile>& Zeilen() const { return m_aZeilen; }
    // The row of that pass name, or -1.
    int SucheZeile(const std::string& strBgName) const;

    static SBearbeitungZeile Zeile(const CBgKopfdaten& kopf);
    static int Bild(const CBgKopfdaten& kopf);
    // 100000000 for "BGS", 200000000 for "BGE", 0 otherwise; plus 100 x the five characters
    // after the prefix, plus the two characters of the extension.
    static long Daten(const std::string& strBgName);
    // Texts of column nSpalte: 1 a after b, -1 a before b, 0 equal, in direction nRichtung
    // (1 ascending, otherwise descending).
    static int VergleicheZeilen(const SBearbeitungZeile& a, const SBearbeitungZeile& b, int nSpalte, int nRichtung);

private:
    void Sortiere();

    const CBgKopfListe& m_liste;
    std::function<int(const std::string&)> m_unzulaessig;
    std::vector<SBearbeitungZeile> m_aZeilen;
    std::array<unsigned char, 8> m_abSortierung{};
    int m_nSortSpalte = 0;
};
