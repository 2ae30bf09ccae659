/*
 * Keeps the rows of the machining list in step with the head list and in the order the user
 * picked. A full fill rebuilds all rows from the permitted heads; the fill for one name touches
 * only that pass and later variants of the same stem, and leaves other rows alone. Rows are found
 * again by the name in column 0, not by a stored index, because sorting and erasing move them.
 * Both fills and a column click end in the same sort.
 */
#include "kern/bildschirme/produktion/BearbeitungListeModell.h"

#include "kern/datenmodell/BgKopfListe.h"

#include <algorithm>
#include <string_view>

namespace {

// Leading digits of s as a number, as the C library reads a count (no digits: 0).
long Zahl(std::string_view s)
{
    long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string_view Getrimmt(std::string_view s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Variant number after the first '.', and the text before it.
std::string_view Stamm(std::string_view s) { return s.substr(0, s.find('.')); }
// -1 for a name without a dot keeps it apart from variant 0 and below every real variant.
long Variante(std::string_view s)
{
    const auto p = s.find('.');
    return p == std::string_view::npos ? -1 : Zahl(s.substr(p + 1));
}

} // namespace

CBearbeitungListeModell::CBearbeitungListeModell(const CBgKopfListe& liste,
                                                 std::function<int(const std::string&)> unzulaessig)
    : m_liste(liste), m_unzulaessig(std::move(unzulaessig))
{
}

// The order is the priority: a head with a set-up error shows the error picture even if it is also
// marked for test set-up or has a variant following.
int CBearbeitungListeModell::Bild(const CBgKopfdaten& kopf)
{
    if (kopf.m_nRuestFehler)
        return BILD_FEHLER;
    if (kopf.m_nTestruestMerker)
        return BILD_TESTRUESTEN;
    if (kopf.m_nVarianteFolgt)
        return BILD_VARIANTE;
    return BILD_NORMAL;
}

long CBearbeitungListeModell::Daten(const std::string& strBgName)
{
    // Packs the name into one number: kind, five digits, two variant digits. "BGS00012.03" gives
    // 100000000 + 100 * 12 + 3 = 100001203. The length test is needed because substr throws when
    // it starts beyond the end.
    const std::string_view s = strBgName;
    long n = 0;
    if (s.starts_with("BGS"))
        n = 100000000;
    else if (s.starts_with("BGE"))
        n = 200000000;
    if (s.size() > 3)
        n += 100 * Zahl(s.substr(3, 5));
    if (const auto p = s.find('.'); p != std::string_view::npos)
        n += Zahl(s.substr(p + 1, 2));
    return n;
}

SBearbeitungZeile CBearbeitungListeModell::Zeile(const CBgKopfdaten& kopf)
{
    SBearbeitungZeile z;
    // The position here is the column number used for sorting, and column 0 must stay the name
    // because SucheZeile searches it.
    z.aSpalten = {kopf.m_strBgName,          kopf.m_strSollAnzahl,      kopf.m_strIstAnzahl,
                  kopf.m_strProfiltyp,       kopf.m_strProfillaenge + " mm", kopf.m_strPositionsnummer,
                  kopf.m_strAuftragsnummer,  kopf.m_strInfoDaten};
    z.nBild = Bild(kopf);
    z.nDaten = Daten(kopf.m_strBgName);
    z.bBlau = Getrimmt(kopf.m_strBgName).starts_with("BGS");
    return z;
}

// Columns compare as text, so "10" comes before "9" in ascending order. Direction 1 is ascending,
// any other value descending.
int CBearbeitungListeModell::VergleicheZeilen(const SBearbeitungZeile& a, const SBearbeitungZeile& b, int nSpalte,
                                              int nRichtung)
{
    const auto i = static_cast<std::size_t>(nSpalte);
    const int c = a.aSpalten[i].compare(b.aSpalten[i]);
    const int n = c > 0 ? 1 : c < 0 ? -1 : 0;
    return nRichtung == 1 ? n : -n;
}

// Only the row's name is trimmed, so the name searched for must come without surrounding blanks.
// The index holds only until the rows are next sorted or erased.
int CBearbeitungListeModell::SucheZeile(const std::string& strBgName) const
{
    for (std::size_t r = 0; r < m_aZeilen.size(); ++r)
        if (Getrimmt(m_aZeilen[r].aSpalten[0]) == strBgName)
            return static_cast<int>(r);
    return -1;
}

void CBearbeitungListeModell::FuelleListe()
{
    m_aZeilen.clear();
    for (std::size_t i = 0; i < m_liste.Anzahl(); ++i)
        if (m_unzulaessig(m_liste[i].m_strBgName) == 0)
            m_aZeilen.push_back(Zeile(m_liste[i]));
    Sortiere();
}

void CBearbeitungListeModell::FuelleListe(const std::string& strBgName, int nModus)
{
    // A name without a variant leaves the rows untouched.
    if (strBgName.find('.') == std::string::npos)
        return;
    const std::string_view B = Stamm(strBgName);
    long V = Variante(strBgName);
    bool bBehalten = false;
    auto loesche = [this](int r) { m_aZeilen.erase(m_aZeilen.begin() + r); };
    for (std::size_t i = 0; i < m_liste.Anzahl(); ++i) {
        const CBgKopfdaten& kopf = m_liste[i];
        if (Stamm(kopf.m_strBgName) != B || Variante(kopf.m_strBgName) < V)
            continue;
        // Raises the threshold past the variant just met, so the walk only climbs: starting at .2,
        // after .2 and .3 it stands at 4, and a second .3 further down is skipped.
        V = Variante(kopf.m_strBgName) + 1;
        const int r = SucheZeile(kopf.m_strBgName);
        const bool bSelbst = kopf.m_strBgName == strBgName;
        if (m_unzulaessig(kopf.m_strBgName) != 0) {
            // An error row whose flag has been cleared stays, as a normal row, on hint 1.
            if (nModus == 0 && r >= 0 && m_aZeilen[static_cast<std::size_t>(r)].nBild == BILD_FEHLER &&
                kopf.m_nRuestFehler == 0) {
                m_aZeilen[static_cast<std::size_t>(r)].nBild = BILD_NORMAL;
                bBehalten = true;
            } else if (r >= 0) {
                loesche(r);
            }
            continue;
        }
        // Later variants that already have a row keep it unchanged; only the named pass is built
        // anew from its head.
        if (!bSelbst && r >= 0)
            continue;
        if (r >= 0)
            m_aZeilen[static_cast<std::size_t>(r)] = Zeile(kopf);
        else
            m_aZeilen.push_back(Zeile(kopf));
        if (bSelbst)
            bBehalten = true;
    }
    // The pass itself is gone from the head list: its row goes too.
    if (!bBehalten)
        if (const int r = SucheZeile(strBgName); r >= 0)
            loesche(r);
    Sortiere();
}

void CBearbeitungListeModell::KlickeSpalte(int nSpalte)
{
    if (nSpalte < 0 || nSpalte >= static_cast<int>(m_abSortierung.size()))
        return;
    m_nSortSpalte = nSpalte;
    auto& r = m_abSortierung[static_cast<std::size_t>(nSpalte)];
    // Each column remembers its own direction: 1 becomes 2, anything else becomes 1. The new value
    // must be in place before sorting.
    r = r == 1 ? 2 : 1;
    Sortiere();
}

void CBearbeitungListeModell::Sortiere()
{
    const int s = m_nSortSpalte, d = m_abSortierung[static_cast<std::size_t>(m_nSortSpalte)];
    // Being stable, the sort leaves rows with equal text in their previous order, so an earlier
    // sort by another column survives within them. The comparison must be strictly below 0, since
    // equal rows may not count as smaller than each other.
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(), [s, d](const SBearbeitungZeile& a, const SBearbeitungZeile& b) {
        return VergleicheZeilen(a, b, s, d) < 0;
    });
}
