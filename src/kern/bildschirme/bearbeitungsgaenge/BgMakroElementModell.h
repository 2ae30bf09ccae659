#pragma once
// The macro-element pane of the pass editor (modes 1, 3 and 4, right) without its window: the
// current call's macro, zero point, table, side and reference boxes, its parameter rows (at
// most 20) and the base entries it produced, and the commit that writes an edited call's
// values as the macro's presets when due and evaluates the call again in its place.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgScheibenFragen.h"
#include "plattform/TextNummern.h"

#include <array>
#include <string>
#include <vector>

class CBgMakroElementModell {
public:
    static constexpr int IDC_MAKRO = 1129, IDC_INFO = 1130, IDC_TABELLE = 1198, IDC_SEITE = 1295, IDC_BEZUG = 1298,
                         IDC_NULL_X = 1193, IDC_NULL_Y = 1195, IDC_NULL_Z = 1197, IDC_PARAMETER = 1206,
                         IDC_BASISLISTE = 1361;
    static constexpr std::size_t MAX_ZEILEN = 20;
    // Row number, value edit, unit and name of each parameter row.
    struct SZeilenIds {
        int nNummer, nWert, nEinheit, nName;
    };
    static SZeilenIds ZeilenIds(std::size_t nZeile);
    // The name of a side 1..6 (string number), 0 for any other.
    static int SeitenText(int nSeite);
    // The reference codes of a side (list positions 1..4), empty for a side outside 1..6.
    static std::array<std::string, 4> Bezuege(int nSeite);

    struct SZeile {
        std::string strNummer, strName, strEinheit, strWert;
    };
    struct SBasisZeile {
        int nIndex = 0;     // into the pass's base entries
        int nBild = 3;      // state image: 1 faulty, 3 none
        std::string strNummer, strElement, strBeschreibung;
        int nSeitenText = 0;
    };

    // senke and bFehlerAnzeigen: where the presets writer reports, as elsewhere in the editor.
    CBgMakroElementModell(CBgDatenDokument& dok, IBgScheibenFragen& ui, IFehlerSenke& senke, bool bFehlerAnzeigen);

    // The update: everything anew from the document's current call.
    void Fuelle();
    bool Eingabe() const { return m_bEingabe; }
    void SetzeEingabe(bool b) { m_bEingabe = b; }
    bool HatAufruf() const { return m_pAufruf != nullptr; }

    // The commit; false refuses (a value that is no number: FehlerZeile names its row).
    bool DatenUebernehmen(bool bFragen);
    int FehlerZeile() const { return m_nFehlerZeile; }
    void Schliessen() { m_bSchluss = true; }

    // What the form shows; the view writes the edits and the boxes' choices here.
    std::string strMakro, strInfo, strNullX, strNullY, strNullZ;
    std::vector<std::string> aTabellen;
    std::string strTabelle;
    std::vector<int> aSeiten; // side numbers offered
    int nSeite = 0;           // chosen side, 0 none
    std::vector<std::string> aBezuege;
    std::string strBezug;
    std::vector<SZeile> aZeilen;
    std::vector<SBasisZeile> aBasis;

private:
    CBgDatenDokument& m_dok;
    IBgScheibenFragen& m_ui;
    IFehlerSenke& m_senke;
    bool m_bFehlerAnzeigen;
    CMakroEintrag* m_pAufruf = nullptr;
    bool m_bEingabe = false;
    bool m_bSchluss = false;
    int m_nFehlerZeile = -1;
};
