#pragma once
// The two macro lists of the pass editor without their windows: the list of the pass's macro
// calls (rows, side texts, reference codes) and the list of macros that can be inserted
// (sorting by column, search by number and by name, inserting a macro as a new call).

#include "kern/datenmodell/MakroListenElement.h"
#include "plattform/TextNummern.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CBgDaten;
class CMakroEintrag;

// One row of the pass's list: the call's index in the pass, its state image and four texts.
struct SBgMakroZeile {
    int nIndex = 0;
    int nStatusbild = 3;
    std::array<std::string, 4> aSpalten;
    bool operator==(const SBgMakroZeile&) const = default;
};

class CBgMakroListeModell {
public:
    // "oben", "rechts", "links", "anfang", "ende" by side (1, 2, 4, 5, 6); 0 for any other.
    static int SeitenText(int nSeite);
    // The reference code of a call by its side, rotation code and mirror bits (1 X, 2 Y);
    // empty for a side without one.
    static std::string Bezugscode(int nSeite, int nDrehCode, int nSpiegelBits);
    // One row per call, sorted by the macro file name; equal names keep the pass's order.
    static std::vector<SBgMakroZeile> Zeilen(const CBgDaten& bg, const std::function<std::string(int)>& text);
};

// One row of the insertion list: the index into the macro list and its two texts.
struct SMakroEinfuegenZeile {
    int nIndex = 0;
    std::string strDatei;
    std::string strName;
};

class CMakroEinfuegenModell {
public:
    static constexpr std::size_t MAX_NUMMER = 6;

    explicit CMakroEinfuegenModell(const CMakroListenElementArray& liste);

    // Rows anew in the order of the macro list; both search texts and sort directions kept.
    void Fuelle();
    const std::vector<SMakroEinfuegenZeile>& Zeilen() const { return m_aZeilen; }
    // The row of that macro file name, -1 when none.
    int ZeileVon(const std::string& strDatei) const;

    // The list's compare routine for two item data values (<0, 0, >0).
    int VergleicheZeilen(int nIndexA, int nIndexB, int nSpalte, int nRichtung) const;
    void Sortiere(int nSpalte, int nRichtung);

    struct SSuche {
        int nZeile = -1;   // the row to select, -1 none
        int nMeldung = 0;  // a message to show (33024) with strEinfuegung
        std::string strEinfuegung;
    };
    // Number search: padded to six digits when it starts with 1-9; six digits look the macro
    // up, fewer sort the rows that start with "M" and the text first.
    SSuche SucheNummer(const std::string& strNummer);
    SSuche SucheBezeichnung(const std::string& strName);
    // A click on the heading of column 0 or 1: both texts emptied, that column's direction
    // turned; row 0 to select.
    int KopfKlick(int nSpalte);

    const std::string& Nummer() const { return m_strNummer; }
    const std::string& Name() const { return m_strName; }

    // Appends macro strDatei as a new call of bg: side nSeite, no rotation or mirror axes, its
    // head read into the pass's U array, then evaluated (code 8); a failing evaluation leaves
    // it in state 2. Null (nothing appended) when the head cannot be read.
    static CMakroEintrag* FuegeMakroEin(CBgDaten& bg, const std::string& strDatei,
                                        const std::filesystem::path& makroVerzeichnis, IFehlerSenke& senke,
                                        bool bFehlerAnzeigen, int nSeite = 1);

private:
    const SMakroEinfuegenZeile* ZeileMitIndex(int nIndex) const;

    const CMakroListenElementArray& m_liste;
    std::vector<SMakroEinfuegenZeile> m_aZeilen;
    std::string m_strNummer;
    std::string m_strName;
    std::array<std::uint8_t, 2> m_aRichtung{};
};
