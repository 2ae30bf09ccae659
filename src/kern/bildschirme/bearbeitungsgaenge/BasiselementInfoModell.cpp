/*
 * Prepares the base-element sheet as plain texts and keeps the list row and the document's current
 * element in step. Zeilen builds the sorted rows, Fuelle finds or sets the current element among
 * them, and Gewaehlt takes the operator's choice back to the document. Since the rows are sorted
 * by text, a row's position is not its element's index; nIndex is the link between the two. The
 * editor's document also derives the current macro call from the element.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BasiselementInfoModell.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Format.h"

#include <algorithm>

using plattform::Formatiere;

std::vector<SBasiselementZeile> CBasiselementInfoModell::Zeilen(const std::vector<CBasisEintrag*>& elemente,
                                                                const std::function<std::string(int)>& text)
{
    std::vector<SBasiselementZeile> zeilen;
    for (std::size_t i = 0; i < elemente.size(); ++i) {
        const CBasisEintrag& e = *elemente[i];
        SBasiselementZeile z;
        z.strNummer = Formatiere("%d", static_cast<int>(i) + 1);
        z.nIndex = static_cast<int>(i);
        z.nZustandsbild = e.m_nStatus != 0 ? 1 : 3;
        int nSeite = 0;
        switch (e.m_nSeite) {
        case 1: nSeite = 32899; break;
        case 2: nSeite = 32901; break;
        case 4: nSeite = 32900; break;
        case 5: nSeite = 32902; break;
        case 6: nSeite = 32903; break;
        default: break;
        }
        z.aZellen = {*e.m_pstrBasisDatei, *e.m_pstrBeschreibung, nSeite != 0 && text ? text(nSeite) : std::string(),
                     *e.m_pstrMakroId};
        zeilen.push_back(std::move(z));
    }
    // The list control sorts its rows by their text, not by number.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const SBasiselementZeile& a, const SBasiselementZeile& b) { return a.strNummer < b.strNummer; });
    return zeilen;
}

SBasiselementDaten CBasiselementInfoModell::Daten(const CBasisEintrag* p, const CWzDatenArray* pWzDaten,
                                                  const CWzTypNamen& namen)
{
    SBasiselementDaten d;
    if (p == nullptr)
        return d;
    d.strElement = Formatiere(" %s ", p->m_pstrBasisDatei->c_str());
    d.strBeschreibung = Formatiere(" %s ", p->m_pstrBeschreibung->c_str());
    for (std::size_t i = 0; i < 6; ++i)
        d.aBereich[i] = Formatiere(" %7.1f ", p->m_Verfahrbereich[i]);
    const int nTyp = p->m_WzAnforderung.m_nWzTyp;
    const int nPlatz = p->m_WzAnforderung.GetWzPlatz();
    // Place 0 and places beyond the array have no tool to read; these cases show type name 0 and
    // blank measures instead.
    if (nTyp >= 0 && nTyp < 8 && pWzDaten != nullptr && nPlatz >= 1 && nPlatz < pWzDaten->GetSize()) {
        d.strWzTyp = Formatiere(" %s ", namen[static_cast<std::size_t>(nTyp)].c_str());
        d.strWzLaenge = Formatiere(" %7.2f ", (*pWzDaten)[nPlatz].m_dLaenge1);
        d.strWzDurchmesser = Formatiere(" %7.2f ", 2.0 * (*pWzDaten)[nPlatz].m_dRadius1);
    } else {
        d.strWzTyp = Formatiere(" %s ", namen[0].c_str());
        d.strWzLaenge = d.strWzDurchmesser = "        ";
    }
    const auto& par = p->m_aAufrufU;
    for (std::size_t r = 0; r < std::min(par.size(), MAX_PARAMETERZEILEN); ++r)
        d.aParameter.push_back({Formatiere(" %d ", static_cast<int>(r) + 1), Formatiere(" %7.1f ", par[r].m_dWert),
                                " mm ", par[r].m_strName});
    return d;
}

// Returns a row position, not an element index. A current element that is found is set again all
// the same, so that the document renews what it keeps beside it.
int CBasiselementInfoModell::Fuelle(IBasiselementDokument& dok, const std::vector<SBasiselementZeile>& zeilen)
{
    const auto& el = dok.Elemente();
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const auto i = static_cast<std::size_t>(zeilen[z].nIndex);
        if (i < el.size() && el[i] == dok.Aktuell()) {
            dok.SetzeAktuell(el[i]);
            return static_cast<int>(z);
        }
    }
    if (el.empty() || zeilen.empty()) {
        dok.SetzeAktuell(nullptr);
        return -1;
    }
    dok.SetzeAktuell(el.front());
    // The first element's row is searched by its index, so this does not depend on how the rows
    // are sorted.
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        if (zeilen[z].nIndex == 0)
            return static_cast<int>(z);
    return -1;
}

bool CBasiselementInfoModell::Gewaehlt(IBasiselementDokument& dok, const SBasiselementZeile& zeile)
{
    const auto& el = dok.Elemente();
    // A row may be older than the element array, so its index is checked before use.
    if (zeile.nIndex < 0 || static_cast<std::size_t>(zeile.nIndex) >= el.size())
        return false;
    dok.SetzeAktuell(el[static_cast<std::size_t>(zeile.nIndex)]);
    return true;
}

// Takes borrowed pointers once; the pass keeps ownership, so its entries must outlive the use of
// this list.
CBgDatenInfoDokument::CBgDatenInfoDokument(CBgDatenDokument& dok) : m_Dok(dok)
{
    for (const auto& p : dok.bg.m_aBasisEintraege)
        m_aElemente.push_back(p.get());
}

CBasisEintrag* CBgDatenInfoDokument::Aktuell() const { return m_Dok.pElement; }

void CBgDatenInfoDokument::SetzeAktuell(CBasisEintrag* p)
{
    m_Dok.pElement = p;
    // Clearing the call first means that null, an unlisted element or one that no call uses leaves
    // none behind.
    m_Dok.pAufruf = nullptr;
    const auto it = std::find(m_aElemente.begin(), m_aElemente.end(), p);
    if (p == nullptr || it == m_aElemente.end())
        return;
    const auto nIndex = static_cast<std::size_t>(it - m_aElemente.begin());
    // Runs on after a match: if calls {0, 1} and {1, 2} both list element 1, the second becomes
    // current.
    for (const auto& aufruf : m_Dok.bg.m_aMakroEintraege) {
        const auto& ind = aufruf->m_aBasisIndizes;
        if (std::find(ind.begin(), ind.end(), nIndex) != ind.end())
            m_Dok.pAufruf = aufruf.get();
    }
}
