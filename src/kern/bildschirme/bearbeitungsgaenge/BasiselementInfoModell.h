#pragma once
// The base-element information sheet without its windows: the list page's rows (numbered
// "%d" from 1, sorted as text, each carrying its element's index), the data page's texts of one
// element, and the selection rules for the three documents that show the sheet, which each give
// their element array and current element through IBasiselementDokument.

#include "kern/anwendung/WzTypNamen.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CBasisEintrag;
class CWzDatenArray;

// What a document gives the sheet.
class IBasiselementDokument {
public:
    virtual ~IBasiselementDokument() = default;
    virtual const std::vector<CBasisEintrag*>& Elemente() const = 0;
    virtual CBasisEintrag* Aktuell() const = 0;
    // The element becomes current, with what the document keeps beside it (the editor's
    // current macro call, the test display's current pass); null: none.
    virtual void SetzeAktuell(CBasisEintrag* p) = 0;
    // The element set changed (HINWEIS_ELEMENTLISTE_NEU) while the list page exists: a
    // document that keeps its own array rebuilds it here; the others have it already.
    virtual void ElementlisteNeu() {}
};

struct SBasiselementZeile {
    std::string strNummer;  // "%d" of the index + 1
    int nIndex = 0;          // the item data
    int nZustandsbild = 3;   // 1 faulty (status not 0), 3 empty
    std::array<std::string, 4> aZellen; // element, description, side, macro id
};

// The data page: the texts of its statics and the parameter rows shown.
struct SBasiselementDaten {
    std::string strElement, strBeschreibung;
    std::array<std::string, 6> aBereich; // X, Y, Z minimum, then maximum
    std::string strWzTyp, strWzLaenge, strWzDurchmesser;
    struct SZeile {
        std::string strNummer, strWert, strEinheit, strName;
    };
    std::vector<SZeile> aParameter; // at most 20; the rest hidden
};

class CBasiselementInfoModell {
public:
    static constexpr std::size_t MAX_PARAMETERZEILEN = 20;

    // Rows in the list's order: ascending by their number's text. Side names are texts of the
    // string table (32899 oben, 32901 rechts, 32900 links, 32902 anfang, 32903 ende).
    static std::vector<SBasiselementZeile> Zeilen(const std::vector<CBasisEintrag*>& elemente,
                                                  const std::function<std::string(int)>& text);
    // The data page of one element (null: all empty, no rows).
    static SBasiselementDaten Daten(const CBasisEintrag* p, const CWzDatenArray* pWzDaten, const CWzTypNamen& namen);

    // Filling the list: the current element's row, or the first element made current when
    // the current one is not listed; -1 (and no current element) for an empty list.
    static int Fuelle(IBasiselementDokument& dok, const std::vector<SBasiselementZeile>& zeilen);
    // The operator chose a row: its element becomes current; false for a row whose index is
    // outside the array.
    static bool Gewaehlt(IBasiselementDokument& dok, const SBasiselementZeile& zeile);
};

struct CBgDatenDokument;

// The editor's document: the base entries of its pass; the current element makes the last
// macro call that lists it the current call (none when no call lists it).
class CBgDatenInfoDokument : public IBasiselementDokument {
public:
    explicit CBgDatenInfoDokument(CBgDatenDokument& dok);
    const std::vector<CBasisEintrag*>& Elemente() const override { return m_aElemente; }
    CBasisEintrag* Aktuell() const override;
    void SetzeAktuell(CBasisEintrag* p) override;

private:
    CBgDatenDokument& m_Dok;
    std::vector<CBasisEintrag*> m_aElemente;
};
