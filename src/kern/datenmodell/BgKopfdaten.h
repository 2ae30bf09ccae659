#pragma once
// The head data of one machining pass: what the head lines of its file say, plus the flags
// that only live in memory (set-up results, list symbol).

#include "kern/fehler/QEXFehlerInfo.h"

#include <array>
#include <string>
#include <vector>

class CBgKopfdaten {
public:
    CBgKopfdaten() = default;
    // A copy is a new record assigned from the source (so it has no list symbol yet).
    CBgKopfdaten(const CBgKopfdaten& q) { *this = q; }
    // Copies every member but the list symbol, which belongs to the list entry.
    CBgKopfdaten& operator=(const CBgKopfdaten& q);
    virtual ~CBgKopfdaten() = default;

    // Profile length at least 100 mm, end cuts of four characters starting with '/', '|' or
    // '\', target count at least 1. Stores the result in m_nKopfGueltig and returns it; a
    // failed check leaves the first rule broken in m_Fehler (location 3012, the field as info,
    // its text as value), a passed one clears it.
    int Pruefen();

    static constexpr int FEHLERORT_PRUEFUNG = 3012;
    static constexpr short FEHLER_ZU_KLEIN = 4;   // "Wert kleiner als das Minimum"
    static constexpr short FEHLER_UNZULAESSIG = 10; // "Unzulässiger Wert"

    int m_nRuestFehler = 0;        // the last set-up of this pass on a clamping place failed
    int m_nTestruestMerker = 0;    // a trial set-up refused the pass (results -3, -4)
    int m_nKopfGueltig = 0;        // result of the check; 1 while a head is read
    int m_nVarianteFolgt = 0;      // the next entry of the head list is a variant of this pass
    int m_nSpannenImLeerbereich = 0;  // "Spannen im Leerbereich"
    int m_nVorgabenGelesen = 0;    // a complete clamp-preset block was read
    int m_nVorgabenBenutzen = 0;   // "Spannvorgaben benutzen"
    // Clamp positions ("Spannbockvorgabe", mm) of the machining groups 1, 2, 3.
    std::array<std::vector<double>, 3> m_adSpannbockvorgaben;
    int m_nEinseitigerNullpunkt = 0; // "Einseiteiger Nullpunkt"
    int m_nFestanschlag = 0;         // "Festanschlag"
    std::string m_strBgName;         // the file name, "BG??????.??"
    std::string m_strProfiltyp;      // profile file name: six digits, '.', two digits
    std::string m_strProfillaenge;   // mm, "%6.1f"
    std::string m_strAuftragsnummer;
    std::string m_strPositionsnummer;
    std::string m_strLageImElement;
    std::string m_strSchnittlageEndseiten; // four of '/', '|', '\'
    std::string m_strInfoDaten;
    std::string m_strSollAnzahl;     // at least three digits
    std::string m_strIstAnzahl;      // at least three digits
    // Image with which the trial set-up list shows the pass: 4 error, 7 set up, 9 refused.
    int m_nListenSymbol = 0;
    // Why the last check failed; empty after a check that passed.
    CQEXFehlerInfo m_Fehler;
};
