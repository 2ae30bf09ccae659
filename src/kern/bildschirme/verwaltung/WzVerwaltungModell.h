#pragma once
// The tool management screen without its windows: function keys, menu 318, which commands act
// for the selected place, the rows and column widths of the list, and what each command does.
// The frame shows the dialogs the model asks for through IWzVerwaltungOberflaeche; tests give
// a fake.

#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/werkzeuge/WzVerwaltungDoc.h"
#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class IWzVerwaltungOberflaeche : public virtual IBildschirmNavigation {
public:
    virtual ~IWzVerwaltungOberflaeche() = default;
    // The tool dialog on the record; true after OK (the record holds the edited tool then).
    virtual bool WzDialog(CWzDaten& daten) = 0;
    // The de-registration dialog for the place; true after OK.
    virtual bool AbmeldeDialog(const CWzDaten& daten) = 0;
    // The copy dialog; true after OK with the target place (0 = none chosen).
    virtual bool KopierDialog(int nQuelle, int& nZiel) = 0;
    // The sort dialog on the direction (1 ascending, 0 descending); true after OK.
    virtual bool SortierDialog(int& nSortierung) = 0;
    // All views of the tool table show the document again.
    virtual void Aktualisiere() = 0;
    virtual bool AktiviereOderOeffne(const char* strRahmenKlasse, const char* strDokumentKlasse) = 0;
    virtual void Hinweis(int nText) = 0;
};

// One row of the list: the nine column texts, the state image and the place it shows.
struct SWzZeile {
    int nPlatz = 0;
    int nStatusbild = 3;
    std::array<std::string, 9> aSpalten;
    bool operator==(const SWzZeile&) const = default;
};

enum class EWzAusrichtung { Links, Mitte, Rechts };

class CWzVerwaltungModell {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Werkzeugverwalt";

    static const std::array<SFunktionstaste, 11>& Tasten();
    static const std::vector<SMenuePunkt>& Menue();

    CWzVerwaltungModell(CWzVerwaltungDoc& doc, IWzVerwaltungOberflaeche& ui);

    // Whether the command acts now for the selected row (-1: none): the editing commands by the
    // document's rules for that place, the keys to other screens while those are open.
    bool BehandeltBefehl(unsigned nBefehl, int nZeile) const;
    // Runs a command for the selected row; false when it is not this screen's.
    bool OnBefehl(unsigned nBefehl, int nZeile);
    // A double click on a row: change the tool, or register one on a free place.
    void Doppelklick(int nZeile);
    // The Del key: de-register.
    void Entfernen(int nZeile) { OnBefehl(ID_WZ_ABMELDEN, nZeile); }

    // Refills the rows: places 10 and 12 are blocked first (every time), then one row per place
    // from 1 on, in place order. Text(n) gives string n.
    std::vector<SWzZeile> Zeilen(const std::function<std::string(int)>& text);
    // The order the list shows them in: ascending by label (places, then the manual rows) for
    // direction 1; reversed for direction 0.
    static std::vector<SWzZeile> Sortiert(std::vector<SWzZeile> zeilen, int nSortierung);

    // Column widths from the text widths of the list's font; nVerfuegbar is the width the list
    // has for all columns.
    // The list draws a cell's text with an offset: 4 pixels in the label, which follows the
    // 16-pixel state image, 12 in the other columns; a text that does not fit is cut.
    static constexpr int kOffsetLabel = 4 + 16;
    static constexpr int kOffsetSpalte = 12;
    // The column widths from the headings and sample values; a column whose heading or one of
    // the rows' texts would be cut with them is widened to hold it.
    static std::array<int, 9> SpaltenBreiten(const std::function<int(const std::string&)>& breite,
                                             const std::function<std::string(int)>& text, int nVerfuegbar,
                                             const std::vector<SWzZeile>& aZeilen = {});
    static std::array<EWzAusrichtung, 9> Ausrichtungen();

    // The place of a row (row + 1), or 0 without a selection.
    static int Platz(int nZeile) { return nZeile < 0 ? 0 : nZeile + 1; }

private:
    bool Speichere();

    CWzVerwaltungDoc& m_doc;
    IWzVerwaltungOberflaeche& m_ui;
};
