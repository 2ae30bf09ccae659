/*
 * Tracks where the six sides end up under quarter turns and derives a side's E values from P
 * values. A side table starts as the identity; TransformiereSeiten turns its rows in place, first
 * to carry side a to side b, then about b, reading the side reached and the code shift from
 * constant tables. BerechneSeitenParameter shares none of that state: it picks P indices by side
 * and rotation from a table of its own.
 */
#include "kern/datenmodell/Seitentransformation.h"

#include <utility>

namespace {

// An entry "side, +d": the side reached and the rotation codes shifted by d.
constexpr std::array<int, 5> E(int nSeite, int d)
{
    // E(5, 3) gives {5, 3, 0, 1, 2}: side 5, with old code 0 becoming 3 and old code 1 becoming 0.
    return {nSeite, d % 4, (1 + d) % 4, (2 + d) % 4, (3 + d) % 4};
}
constexpr std::array<int, 5> O{0, 0, 0, 0, 0};

} // namespace

// Opposite sides can be reached about two axes, and this table settles which. Side 1 goes to 3
// about axis 1, which shifts the codes by 0, where axis 2 would shift them by 2.
const std::array<std::array<unsigned char, 7>, 7> g_abSeitenDrehachse = {{
    {{0, 0, 0, 0, 0, 0, 0}},
    {{0, 0, 1, 1, 1, 2, 2}},
    {{0, 1, 0, 1, 1, 3, 3}},
    {{0, 1, 1, 0, 1, 2, 2}},
    {{0, 1, 1, 1, 0, 3, 3}},
    {{0, 2, 3, 2, 3, 0, 3}},
    {{0, 2, 3, 2, 3, 3, 0}},
}};

// Sides: 1 oben, 2 rechts, 3 unten, 4 links, 5 anfang, 6 ende.
const SeitenDrehTabelle g_anSeitenDrehung1 = {{
    {{O, O, O, O}},
    {{O, E(2, 0), E(3, 0), E(4, 0)}},
    {{O, E(3, 0), E(4, 0), E(1, 0)}},
    {{O, E(4, 0), E(1, 0), E(2, 0)}},
    {{O, E(1, 0), E(2, 0), E(3, 0)}},
    {{O, E(5, 3), E(5, 2), E(5, 1)}},
    {{O, E(6, 1), E(6, 2), E(6, 3)}},
}};

// Columns 2 and 3 chain the step of column 1 and must stay in line with it: side 1 goes to 6 with
// shift 0, 6 goes to 3 with shift 2, hence E(3, 2) for two turns.
const SeitenDrehTabelle g_anSeitenDrehung2 = {{
    {{O, O, O, O}},
    {{O, E(6, 0), E(3, 2), E(5, 0)}},
    {{O, E(2, 3), E(2, 2), E(2, 1)}},
    {{O, E(5, 2), E(1, 2), E(6, 2)}},
    {{O, E(4, 1), E(4, 2), E(4, 3)}},
    {{O, E(1, 0), E(6, 0), E(3, 2)}},
    {{O, E(3, 2), E(5, 0), E(1, 0)}},
}};

const SeitenDrehTabelle g_anSeitenDrehung3 = {{
    {{O, O, O, O}},
    {{O, E(1, 1), E(1, 2), E(1, 3)}},
    {{O, E(6, 1), E(4, 2), E(5, 3)}},
    {{O, E(3, 3), E(3, 2), E(3, 1)}},
    {{O, E(5, 1), E(2, 2), E(6, 3)}},
    {{O, E(2, 1), E(6, 2), E(4, 3)}},
    {{O, E(4, 1), E(5, 2), E(2, 3)}},
}};

// The indices run up to 6, which is why P needs at least seven entries.
const std::array<std::array<std::array<short, 6>, 4>, 7> g_anSystemParameterIndex = {{
    {{{6, 6, 6, 6, 6, 6}, {6, 6, 6, 6, 6, 6}, {6, 6, 6, 6, 6, 6}, {6, 6, 6, 6, 6, 6}}},
    {{{6, 6, 5, 3, 4, 5}, {3, 6, 5, 4, 3, 5}, {3, 4, 5, 3, 4, 5}, {6, 4, 5, 4, 3, 5}}},
    {{{6, 6, 6, 3, 5, 4}, {3, 6, 6, 5, 3, 4}, {3, 6, 5, 3, 5, 4}, {6, 6, 5, 5, 3, 4}}},
    {{{6, 4, 6, 3, 4, 5}, {3, 4, 6, 4, 3, 5}, {3, 6, 6, 3, 4, 5}, {6, 6, 6, 4, 3, 5}}},
    {{{6, 4, 5, 3, 5, 4}, {3, 4, 5, 5, 3, 4}, {3, 4, 6, 3, 5, 4}, {6, 4, 6, 5, 3, 4}}},
    {{{6, 6, 6, 5, 4, 3}, {6, 6, 5, 4, 5, 3}, {6, 4, 5, 5, 4, 3}, {6, 4, 6, 4, 5, 3}}},
    {{{3, 6, 5, 5, 4, 3}, {3, 6, 6, 4, 5, 3}, {3, 4, 6, 5, 4, 3}, {3, 4, 5, 4, 5, 3}}},
}};

CSeitenTabelle SeitenTabelleIdentitaet()
{
    CSeitenTabelle t;
    for (int s = 0; s < 7; ++s)
        t[static_cast<std::size_t>(s)].nSeite = s;
    return t;
}

namespace {

// Axis 0, the entry for a = b, yields nullptr, so the caller skips the turn.
const SeitenDrehTabelle* Achse(int x)
{
    switch (x) {
    case 1: return &g_anSeitenDrehung1;
    case 2: return &g_anSeitenDrehung2;
    case 3: return &g_anSeitenDrehung3;
    default: return nullptr;
    }
}

bool IstSeite(int s) { return s >= 1 && s <= 6; }

// Replaces every row by the entry of the side given by nach(row number, row) after k turns.
template <class Nach>
void Drehe(CSeitenTabelle& t, const SeitenDrehTabelle& d, int k, Nach nach)
{
    const CSeitenTabelle alt = t;
    for (int s = 1; s <= 6; ++s) {
        const int nQuelle = nach(s, alt[static_cast<std::size_t>(s)]);
        // Such a row keeps its side and its codes.
        if (!IstSeite(nQuelle))
            continue;
        const auto& e = d[static_cast<std::size_t>(nQuelle)][static_cast<std::size_t>(k)];
        SSeitenZeile& z = t[static_cast<std::size_t>(s)];
        // Shifts add up over successive turns: codes 3, 0, 1, 2 shifted by 3 become 2, 3, 0, 1.
        const int nVerschub = e[1]; // the code that rotation 0 becomes
        z.nSeite = e[0];
        for (int& r : z.anDrehung)
            r = (r + nVerschub) % 4;
    }
}

} // namespace

int TransformiereSeiten(CSeitenTabelle& t, int a, int b, int n)
{
    if (!IstSeite(a) || !IstSeite(b))
        return 0;
    const int x = g_abSeitenDrehachse[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    if (const SeitenDrehTabelle* pD = Achse(x)) {
        for (int k = 1; k <= 3; ++k)
            if ((*pD)[static_cast<std::size_t>(a)][static_cast<std::size_t>(k)][0] == b) {
                // This turn looks up by row number, whereas the one about b below looks up by the
                // side the row has reached by then.
                Drehe(t, *pD, k, [](int s, const SSeitenZeile&) { return s; });
                break;
            }
    }
    // Brings negative counts into 0..3 as well: -1 becomes 3.
    n = ((n % 4) + 4) % 4;
    if (n != 0) {
        // The turn about side b, seen from outside that face.
        static constexpr int ACHSE[7] = {0, 3, 2, 3, 2, 1, 1};
        // Marks the sides whose own code moves by 3 on one table turn. Taking 4 - n there makes
        // the code of side b grow by n on every side: for b = 2 and n = 1, k = 3 finds E(2, 1).
        static constexpr bool GEGENLAEUFIG[7] = {false, false, true, true, false, true, false};
        const int k = GEGENLAEUFIG[b] ? 4 - n : n;
        Drehe(t, *Achse(ACHSE[b]), k, [](int, const SSeitenZeile& z) { return z.nSeite; });
    }
    return 0;
}

int BerechneSeitenParameter(const CParameterTabelle& tabelle, int nSeite, int nDrehung,
                            bool bTausch)
{
    CParameterArray* pE = tabelle.Array(CParameterTabelle::E);
    const CParameterArray* pP = tabelle.Array(CParameterTabelle::P);
    if (pE == nullptr || pP == nullptr || pE->size() < 9 || pP->size() < 7 || nSeite < 0 ||
        nSeite > 6 || nDrehung < 0 || nDrehung > 3)
        return 0;
    // Side 1 with rotation 0 reads {6, 6, 5, 3, 4, 5}: E0 and E1 from P6, E2 and E7 from P5, E3
    // from P3, E4 from P4.
    const auto& k = g_anSystemParameterIndex[static_cast<std::size_t>(nSeite)]
                                            [static_cast<std::size_t>(nDrehung)];
    CParameterArray& e = *pE;
    auto p = [pP](short i) { return (*pP)[static_cast<std::size_t>(i)].m_dWert; };
    e[0].m_dWert = p(k[0]);
    e[1].m_dWert = p(k[1]);
    e[2].m_dWert = p(k[2]);
    e[3].m_dWert = p(k[3]);
    e[4].m_dWert = p(k[4]);
    e[7].m_dWert = p(k[5]);
    // The halves read values written just above, so they must come after them.
    e[5].m_dWert = e[3].m_dWert / 2.0;
    e[6].m_dWert = e[4].m_dWert / 2.0;
    e[8].m_dWert = e[7].m_dWert / 2.0;
    for (std::size_t i = 0; i < 9; ++i)
        e[i].m_nArt = CParameterEintrag::ART_LAENGE;
    // E0 to E2 get no axis code here and keep the one they had.
    for (int i : {3, 4, 5, 6})
        e[static_cast<std::size_t>(i)].m_nAchsCode = 0;
    e[7].m_nAchsCode = e[8].m_nAchsCode = 4;
    // Both pairs swap together, so E5 stays half of E3 and E6 half of E4: 80, 60, 40, 30 becomes
    // 60, 80, 30, 40.
    if (bTausch) {
        std::swap(e[3].m_dWert, e[4].m_dWert);
        std::swap(e[5].m_dWert, e[6].m_dWert);
    }
    return 0;
}
