/*
 * Builds the rows for two macro lists and inserts a macro into a pass. CBgMakroListeModell is
 * stateless and turns the pass's calls into sorted text rows. CMakroEinfuegenModell keeps sortable
 * rows that point by index into a macro list it only references, so that list must outlive it and
 * Fuelle must run again when it changes. Searches and heading clicks set the search texts and
 * directions, and VergleicheZeilen reads them while sorting. At most one of the two search texts
 * is set at a time.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroListeModell.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"

#include <algorithm>

int CBgMakroListeModell::SeitenText(int nSeite)
{
    // Side 3 falls to the default, and Zeilen then leaves the column empty without calling text.
    switch (nSeite) {
    case 1: return 32899;
    case 2: return 32901;
    case 4: return 32900;
    case 5: return 32902;
    case 6: return 32903;
    default: return 0;
    }
}

std::string CBgMakroListeModell::Bezugscode(int nSeite, int nDrehCode, int nSpiegelBits)
{
    // Per side: rotation code 2, mirror axis X, mirror axis Y, none; the first that applies.
    static const char* const codes[7][4] = {
        {}, {"OLE", "ORE", "OLA", "ORA"}, {"ROE", "RUE", "ROA", "RUA"}, {},
        {"LUE", "LOE", "LUA", "LOA"}, {"ALO", "ARO", "ALU", "ARU"}, {"ELU", "ERU", "ELO", "ERO"},
    };
    // Must come before the table access: rows 0 and 3 hold null pointers, from which no
    // std::string may be built.
    if (nSeite < 1 || nSeite > 6 || nSeite == 3)
        return {};
    // The columns are ordered differently from CBgMakroElementModell::Bezuege, but the codes
    // agree: side 1 with rotation code 2 gives OLE in both.
    const int n = nDrehCode == 2 ? 0 : (nSpiegelBits & 1) != 0 ? 1 : (nSpiegelBits & 2) != 0 ? 2 : 3;
    return codes[nSeite][n];
}

std::vector<SBgMakroZeile> CBgMakroListeModell::Zeilen(const CBgDaten& bg,
                                                       const std::function<std::string(int)>& text)
{
    std::vector<SBgMakroZeile> z;
    for (std::size_t i = 0; i < bg.m_aMakroEintraege.size(); ++i) {
        const CMakroEintrag& m = *bg.m_aMakroEintraege[i];
        const CMakroAufrufDaten& a = m.m_AufrufDaten;
        SBgMakroZeile r;
        // Sorting moves the rows, so this index is the way back from a row to its call.
        r.nIndex = static_cast<int>(i);
        r.nStatusbild = m.m_nStatus != 0 ? 1 : 3;
        const int nSeitenText = SeitenText(a.m_nSeite);
        r.aSpalten = {a.m_strMakroDateiId, a.m_strMakroName, nSeitenText ? text(nSeitenText) : std::string(),
                      Bezugscode(a.m_nSeite, a.m_nDrehCode, a.m_nSpiegelBits)};
        z.push_back(std::move(r));
    }
    std::stable_sort(z.begin(), z.end(),
                     [](const SBgMakroZeile& a, const SBgMakroZeile& b) { return a.aSpalten[0] < b.aSpalten[0]; });
    return z;
}

// ------------------------------------------------------------------------------ insertion

CMakroEinfuegenModell::CMakroEinfuegenModell(const CMakroListenElementArray& liste) : m_liste(liste) { Fuelle(); }

void CMakroEinfuegenModell::Fuelle()
{
    // Until the first sort, row number and nIndex are the same.
    m_aZeilen.clear();
    m_aZeilen.reserve(m_liste.size());
    for (std::size_t i = 0; i < m_liste.size(); ++i)
        m_aZeilen.push_back({static_cast<int>(i), m_liste[i].m_strDateiname, m_liste[i].m_strMakroName});
}

int CMakroEinfuegenModell::ZeileVon(const std::string& strDatei) const
{
    for (std::size_t r = 0; r < m_aZeilen.size(); ++r)
        if (m_aZeilen[r].strDatei == strDatei)
            return static_cast<int>(r);
    return -1;
}

const SMakroEinfuegenZeile* CMakroEinfuegenModell::ZeileMitIndex(int nIndex) const
{
    // Shortcut for rows still in list order; after a sort the loop below finds the row.
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_aZeilen.size() && m_aZeilen[static_cast<std::size_t>(nIndex)].nIndex == nIndex)
        return &m_aZeilen[static_cast<std::size_t>(nIndex)];
    for (const auto& z : m_aZeilen)
        if (z.nIndex == nIndex)
            return &z;
    return nullptr;
}

// An index outside the macro list compares as equal. A search text for the column overrides
// nRichtung; without one, direction 1 is ascending and any other value descending.
int CMakroEinfuegenModell::VergleicheZeilen(int nIndexA, int nIndexB, int nSpalte, int nRichtung) const
{
    if (nIndexA < 0 || nIndexB < 0 || static_cast<std::size_t>(nIndexA) >= m_liste.size() ||
        static_cast<std::size_t>(nIndexB) >= m_liste.size())
        return 0;
    const CMakroListenElement& a = m_liste[static_cast<std::size_t>(nIndexA)];
    const CMakroListenElement& b = m_liste[static_cast<std::size_t>(nIndexB)];
    auto vergleiche = [](const std::string& x, const std::string& y) { return x < y ? -1 : y < x ? 1 : 0; };
    const int nDatei = vergleiche(a.m_strDateiname, b.m_strDateiname);
    if (nSpalte == 0) {
        if (m_strNummer.empty())
            return nRichtung == 1 ? nDatei : -nDatei;
        // With the text 00, names starting with M00 come first, ordered by what follows; the rest
        // come after them by full name.
        const std::string p = "M" + m_strNummer;
        const bool bA = a.m_strDateiname.rfind(p, 0) == 0;
        const bool bB = b.m_strDateiname.rfind(p, 0) == 0;
        if (bA != bB)
            return bA ? -1 : 1;
        if (bA)
            return vergleiche(a.m_strDateiname.substr(p.size()), b.m_strDateiname.substr(p.size()));
        return nDatei;
    }
    if (!m_strName.empty()) {
        // The earlier the text occurs in the name, the higher the row: a hit at position 0
        // precedes one at 7. Upper and lower case differ, and equal positions go by file name.
        const std::size_t pa = a.m_strMakroName.find(m_strName);
        const std::size_t pb = b.m_strMakroName.find(m_strName);
        if (pa != pb)
            return pa < pb ? -1 : 1; // npos, the largest, puts the rows without it last
        return nDatei;
    }
    const int nName = vergleiche(a.m_strMakroName, b.m_strMakroName);
    const int n = nName != 0 ? nName : nDatei;
    return nRichtung == 1 ? n : -n;
}

void CMakroEinfuegenModell::Sortiere(int nSpalte, int nRichtung)
{
    // Compares through nIndex, thus on the macro list's texts and not on the copies in the rows.
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(), [&](const SMakroEinfuegenZeile& a, const SMakroEinfuegenZeile& b) {
        return VergleicheZeilen(a.nIndex, b.nIndex, nSpalte, nRichtung) < 0;
    });
}

CMakroEinfuegenModell::SSuche CMakroEinfuegenModell::SucheNummer(const std::string& strEingabe)
{
    SSuche s;
    if (strEingabe.empty())
        return s;
    m_strName.clear();
    // Longer input is cut to six characters. Then 123 becomes 000123 and is looked up exactly,
    // while 0123 keeps its four characters and serves as a prefix.
    std::string t = strEingabe.substr(0, MAX_NUMMER);
    if (t.size() < MAX_NUMMER && t[0] >= '1' && t[0] <= '9')
        t.insert(0, MAX_NUMMER - t.size(), '0');
    m_strNummer = t;
    if (t.size() == MAX_NUMMER) {
        const std::string strDatei = "M" + t;
        const auto it = std::find_if(m_liste.begin(), m_liste.end(),
                                     [&](const CMakroListenElement& e) { return e.m_strDateiname == strDatei; });
        // The list shows whether the macro exists, ZeileVon where it stands in the current
        // sorting. This branch does not reorder the rows.
        const int nZeile = it == m_liste.end() ? -1 : ZeileVon(strDatei);
        if (nZeile < 0) {
            s.nMeldung = 33024;
            s.strEinfuegung = t;
        }
        s.nZeile = nZeile;
        return s;
    }
    Sortiere(0, m_aRichtung[0]);
    // After the sort the best match is in row 0; if no name starts with the prefix, it is simply
    // the first by file name.
    s.nZeile = m_aZeilen.empty() ? -1 : 0;
    return s;
}

CMakroEinfuegenModell::SSuche CMakroEinfuegenModell::SucheBezeichnung(const std::string& strEingabe)
{
    SSuche s;
    if (strEingabe.empty())
        return s;
    // The number text must go, or a later sort by column 0 would still follow it.
    m_strNummer.clear();
    m_strName = strEingabe;
    Sortiere(1, m_aRichtung[1]);
    s.nZeile = m_aZeilen.empty() ? -1 : 0;
    return s;
}

int CMakroEinfuegenModell::KopfKlick(int nSpalte)
{
    if (nSpalte < 0 || nSpalte > 1)
        return -1;
    // Both texts are emptied before sorting, since the comparison would otherwise follow them and
    // ignore the new direction.
    m_strNummer.clear();
    m_strName.clear();
    auto& r = m_aRichtung[static_cast<std::size_t>(nSpalte)];
    // Directions start at 0, so the first click sorts ascending (1), the second descending (2),
    // then in turn.
    r = r == 1 ? 2 : 1;
    Sortiere(nSpalte, r);
    return m_aZeilen.empty() ? -1 : 0;
}

// The pass owns the new call; the returned pointer is good only while the call stays in its list.
// A non-null result does not mean the evaluation succeeded: the caller sees that in m_nStatus.
CMakroEintrag* CMakroEinfuegenModell::FuegeMakroEin(CBgDaten& bg, const std::string& strDatei,
                                                    const std::filesystem::path& makroVerzeichnis,
                                                    IFehlerSenke& senke, bool bFehlerAnzeigen, int nSeite)
{
    auto m = std::make_unique<CMakroEintrag>();
    CMakroAufrufDaten& a = m->m_AufrufDaten;
    a.m_strMakroDateiId = strDatei;
    a.m_strMakroVerzeichnis = makroVerzeichnis;
    a.m_nSeite = nSeite;
    a.m_nDrehCode = 0;
    a.m_nSpiegelBits = 0;
    a.m_nArbeitsDrehung = 0;
    m->m_pBesitzer = &bg;
    // The call is not yet in the pass here, so on failure it is simply released and the list of
    // calls stays unchanged.
    if (m->LeseKopf(bg.m_aU, senke, bFehlerAnzeigen) != 0)
        return nullptr;
    // The macro's own default side stands as the pass file would give it.
    a.m_nSeiteGelesen = a.m_nSeite;
    // Copies the pass's U array, filled by reading the head, as the call's starting parameters;
    // this has to precede the evaluation.
    m->m_aT = bg.m_aU;
    m->m_nStatus = 0;
    bg.m_aMakroEintraege.push_back(std::move(m));
    // The local pointer is empty after the move, so the call is reached through the list from here
    // on.
    CMakroEintrag& neu = *bg.m_aMakroEintraege.back();
    if (bg.WerteMakroAufrufAus(neu, 8) != 0)
        neu.m_nStatus = CBgDaten::STATUS_FEHLER;
    neu.Schliesse();
    return &neu;
}
