// A "Basiselementaufruf" block of a macro file: one base entry in the owning machining pass,
// its side, rotation and mirroring mapped through the call, its start point moved by the
// macro zero point, filled by the base-element and graphic-element interpreters for the first
// machine variant that accepts it.

#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string::npos;

bool Ist(std::string_view zeile, std::string_view wort) { return CBasisFile::IstAnweisung(zeile, wort); }

// pos may equal the length of z, which gives an empty field, but must not exceed it, or substr
// throws; the callers pass the index after a ':' they have found. In "Bearbeitungsseite:oben:90"
// pos 18 gives "oben".
std::string FeldAb(const std::string& z, std::size_t pos)
{
    const std::size_t ende = z.find(':', pos);
    return z.substr(pos, ende == npos ? npos : ende - pos);
}

std::string Zahl(long n) { return plattform::Formatiere("%ld", n); }

// A base-element file name is "B0000??": seven characters.
constexpr std::size_t MAX_DATEINAME = 7;

} // namespace

// Errors that break the block end it (Bricht, 1); the others mark the element faulty (the
// first of them is kept) and reading goes on (Markiert).
class CMakroEintrag::CBasisaufruf {
public:
    // The entry must already stand last in the owner's list, because LeseZusatzzeilen finds the
    // predecessor by its place before it. A null m_pSofort means that errors are recorded but not
    // shown at once.
    CBasisaufruf(CMakroEintrag& m, CBasisEintrag& e, int nAuftrag)
        : m(m), e(e), m_nAuftrag(nAuftrag), m_pSofort(m.Sofort())
    {
    }

    int LeseName(const std::string& zeile);
    int LeseSeite(std::string& zeile, int& nS, int& nA);
    int LeseSpiegelachsen(std::string& zeile, int& nM);
    void SetzeSeite(int nS, int nA, int nM, int nSpiegelBits);
    int LeseZusatzzeilen(std::string& zeile);
    void LeseParameter(std::string& zeile);
    void WerteVariantenAus(const std::string& zeile);

private:
    // Replaces a record left by an earlier Markiert and, through m.Fehler, also raises the macro's
    // own status, which Markiert leaves alone. The 1 is passed up so that RufeBasiselementAuf
    // stops at once.
    int Bricht(int nOrt, short nNr, const std::string& z, const std::string& info = {})
    {
        m.Fehler(nOrt, nNr, z, m_pSofort, info);
        e.m_nStatus = 2;
        return 1;
    }
    void Markiert(int nOrt, short nNr, const std::string& z, const std::string& info = {},
                  const std::string& wert = {})
    {
        // The element's status doubles as the sign that a record has been taken, so it must be
        // tested before it is set to 2 below.
        if (e.m_nStatus < 2) {
            auto& d = m.m_FehlerInfo.m_Daten;
            d.Setze(nOrt, nNr);
            d.m_nZeile = m.m_nZeile;
            d.m_strZeilentext = z;
            d.m_strInfo = info;
            d.m_strWert = wert;
            if (m_pSofort != nullptr)
                m.m_FehlerInfo.ZeigeFehler(*m_pSofort);
        }
        e.m_nStatus = 2;
        m.m_nStatus = 2;
    }
    // An empty line has length 0 and counts as read; a negative result is the end. There m_nZeile
    // stays on the last line read, which is the number a following error reports.
    bool Naechste(std::string& z)
    {
        if (m.m_Datei.LeseZeile(z) < 0)
            return false;
        ++m.m_nZeile;
        return true;
    }
    void LeseZuweisung(const std::string& zeile, std::size_t i);

    CMakroEintrag& m;
    CBasisEintrag& e;
    const int m_nAuftrag;
    IFehlerSenke* const m_pSofort;
};

// 1. Name and base-element file.
int CMakroEintrag::CBasisaufruf::LeseName(const std::string& zeile)
{
    const std::size_t p1 = zeile.find(':');
    if (p1 == npos)
        return Bricht(6056, 2, zeile);
    *e.m_pstrElementname = FeldAb(zeile, p1 + 1);
    const std::size_t p2 = zeile.find(':', p1 + 1);
    // Without a second ':' the file name stays unset. A name that is too long is stored as read,
    // and the element is marked.
    if (p2 == npos) {
        Markiert(6057, 2, zeile);
    } else {
        *e.m_pstrBasisDatei = zeile.substr(p2 + 1);
        if (e.m_pstrBasisDatei->size() > MAX_DATEINAME)
            Markiert(6058, 14, zeile, *e.m_pstrBasisDatei);
    }
    return 0;
}

// 2. Side and angle.
int CMakroEintrag::CBasisaufruf::LeseSeite(std::string& zeile, int& nS, int& nA)
{
    if (!Naechste(zeile))
        return Bricht(6059, 2, {});
    if (!Ist(zeile, "Bearbeitungsseite"))
        return Bricht(6060, 2, zeile);
    const std::size_t p1 = zeile.find(':');
    if (p1 == npos) {
        Markiert(6061, 2, zeile);
        return 0;
    }
    const std::string_view wort = std::string_view(zeile).substr(p1 + 1);
    static constexpr std::pair<const char*, int> SEITEN[] = {
        {"oben", 1}, {"unten", 3}, {"links", 4}, {"rechts", 2}, {"anfang", 5}, {"ende", 6}};
    for (const auto& [sz, n] : SEITEN)
        if (Ist(wort, sz))
            nS = n;
    const std::string feld = FeldAb(zeile, p1 + 1);
    // An unknown word has left nS at 0. A restricted job accepts side 1, "oben", and marks the
    // others.
    if (nS == 0)
        Markiert(6062, 19, zeile, feld);
    else if (m_nAuftrag == AUFTRAG_EINGESCHRAENKT && nS != 1)
        Markiert(6063, 20, zeile, feld);
    const std::size_t pWinkel = zeile.find(':', p1 + 1);
    if (pWinkel == npos) {
        Markiert(6064, 2, zeile);
        return 0;
    }
    // Angles become quarter turns, 270 giving 3. Another angle, such as 45, marks the element and
    // leaves nA as the caller set it.
    switch (plattform::LeseInt(std::string_view(zeile).substr(pWinkel + 1))) {
    case 0: nA = 0; break;
    case 90: nA = 1; break;
    case 180: nA = 2; break;
    case 270: nA = 3; break;
    default: Markiert(6065, 25, zeile, FeldAb(zeile, pWinkel + 1)); break;
    }
    return 0;
}

// 3. The element's own mirror axes.
int CMakroEintrag::CBasisaufruf::LeseSpiegelachsen(std::string& zeile, int& nM)
{
    // The line is optional, so this step reads ahead: on success zeile holds the first line not
    // yet used, for LeseZusatzzeilen to examine. Without a "Spiegelachsen" line nM keeps the
    // caller's 0 and the line just read is handed on.
    if (!Naechste(zeile))
        return Bricht(6066, 2, {});
    if (!Ist(zeile, "Spiegelachsen"))
        return 0;
    const std::size_t p1 = zeile.find(':');
    if (p1 == npos) {
        Markiert(6067, 2, zeile);
    } else {
        const std::string rest = zeile.substr(p1 + 1);
        // The axis names may come in any order and become bits: "X-Achse Z-Achse" gives 1 | 4 = 5.
        nM = (rest.find("X-Achse") != npos ? 1 : 0) | (rest.find("Y-Achse") != npos ? 2 : 0) |
             (rest.find("Z-Achse") != npos ? 4 : 0);
    }
    if (!Naechste(zeile))
        return Bricht(6068, 2, {});
    return 0;
}

// 4. Side, rotation and mirroring on the bar.
void CMakroEintrag::CBasisaufruf::SetzeSeite(int nS, int nA, int nM, int nSpiegelBits)
{
    // The call's mirror bits are first applied to side and angle and then combined with nM, the
    // element's own bits of the same meaning. nS must be 1 to 6 and nA 0 to 3, because both serve
    // as table indices further down.
    int nF = nSpiegelBits;
    // Bit 1 exchanges the two ends, 5 and 6, and reverses the turn: nA 1 becomes 3 and 3 becomes
    // 1, while 0 and 2 stay.
    if ((nF & 1) != 0 && (nS == 5 || nS == 6)) {
        nS = nS == 5 ? 6 : 5;
        nA = (4 - nA) % 4;
    }
    // Bit 2 does the same for the sides 2 and 4. A side exchanged above is 5 or 6 and is not
    // touched again.
    if ((nF & 2) != 0 && (nS == 2 || nS == 4)) {
        nS = nS == 2 ? 4 : 2;
        nA = (4 - nA) % 4;
    }
    // A quarter-turned element mirrored across the bar is mirrored along it on the side.
    const bool bQuer = nA == 1 || nA == 3;
    // With just one of the two bits set, a quarter turn changes it for the other: bit 1 on side 1
    // with nA 1 becomes bit 2. Sides that have already used the bit for their exchange are left
    // out, and with both bits set there is nothing to swap.
    if ((nF & 3) == 1 && nS != 5 && nS != 6 && bQuer)
        nF = (nF & ~1) | 2;
    else if ((nF & 3) == 2 && nS != 2 && nS != 4 && bQuer)
        nF = (nF & ~2) | 1;
    // Exclusive or, because two mirrorings on the same axis cancel: bits 1 from the call and 3
    // from the element leave 2.
    const int nBits = nF ^ nM;
    const SSeitenZeile& z = m.m_aSeiten[static_cast<std::size_t>(nS)];
    int nR = z.anDrehung[static_cast<std::size_t>(nA)];
    unsigned char bTausch = 0;
    // Mirroring is expressed as quarter turns plus an exchange flag. Bit 1 alone adds a turn and
    // bit 2 alone takes one off, both with the flag; together they make a half turn without it.
    // For nR 3 and bits 3 the turn goes to 0, then to 1, and bTausch ends at 0.
    if ((nBits & 1) != 0) {
        nR = (nR + 1) % 4;
        bTausch = 1;
        if ((nBits & 2) != 0) {
            nR = (nR + 1) % 4;
            bTausch = 0;
        }
    } else if ((nBits & 2) != 0) {
        nR = nR == 0 ? 3 : nR - 1;
        bTausch = 1;
    }
    e.m_nSeite = static_cast<short>(z.nSeite);
    e.m_nWinkelCode = 0;
    e.m_nSpiegelbits = static_cast<short>(nBits);
    e.m_nDrehung = static_cast<short>(nR);
    e.m_bGespiegelt = bTausch;
    e.m_aSeitenmasse.resize(9);
    // Slot E now refers to the entry's array instead of the macro's m_aE, so the array is sized
    // and bound before BerechneSeitenParameter works on the table. The list holds the entry by
    // pointer, so its address survives growth of the list.
    m.m_Tabelle.SetzeArray(CParameterTabelle::E, &e.m_aSeitenmasse);
    BerechneSeitenParameter(m.m_Tabelle, e.m_nSeite, nR, bTausch != 0);
}

// 5. Optional lines.
int CMakroEintrag::CBasisaufruf::LeseZusatzzeilen(std::string& zeile)
{
    // The short circuit matters: the next line is read when this one matched, otherwise zeile goes
    // on to the test for "Reihenfolge" as it is.
    if (Ist(zeile, "Startpunkt direkt anfahren") && !Naechste(zeile))
        return Bricht(6069, 2, {});
    if (!Ist(zeile, "Reihenfolge"))
        return 0;
    const std::size_t p1 = zeile.find(':');
    if (p1 == npos) {
        Markiert(6070, 2, zeile);
    } else if (Ist(std::string_view(zeile).substr(p1 + 1), "Vorgänger bearbeitet")) {
        e.m_bVorgaengerBearbeitet = 1;
        auto& liste = m.m_pBesitzer->m_aBasisEintraege;
        // e was appended before reading began, so its predecessor sits at size - 2: with four
        // entries, e at index 3 is linked with index 2. The link is set in both directions and for
        // a full job only, while the flag above is set for the other jobs too.
        if (m_nAuftrag == AUFTRAG_VOLL && liste.size() > 1) {
            CBasisEintrag& vorher = *liste[liste.size() - 2];
            e.m_nVorgaenger = vorher.GibKennung();
            vorher.m_nNachfolger = e.GibKennung();
        }
    } else {
        Markiert(6071, 55, zeile, FeldAb(zeile, p1 + 1));
    }
    if (!Naechste(zeile))
        return Bricht(6072, 2, {});
    return 0;
}

// 6. The parameters U0.. of the element; U0 to U2 are its start point. zeile holds the count
// line, which the caller has checked.
void CMakroEintrag::CBasisaufruf::LeseParameter(std::string& zeile)
{
    const std::size_t p1 = zeile.find(':');
    if (p1 == npos) {
        Markiert(6074, 2, zeile);
    } else {
        // A negative count is treated as 0. A count above MAX_ANZAHL marks the element and leaves
        // m_aU at its old size, so a wild number takes no memory.
        const int n = std::max(0, plattform::LeseInt(std::string_view(zeile).substr(p1 + 1)));
        if (n > CParameterTabelle::MAX_ANZAHL)
            Markiert(6078, 13, zeile, Zahl(n));
        else
            m.m_aU.resize(static_cast<std::size_t>(n));
    }
    const std::size_t nU = m.m_aU.size();
    std::size_t i = 0;
    // After an error the assignments are still read but no longer evaluated, so that the file
    // position and zeile end up behind the block. With a count of 5, a sixth assignment arrives
    // with i = 5 and gives 6075.
    for (;; ++i) {
        if (!Naechste(zeile)) {
            // Without the clear, zeile would still hold the last assignment, and the caller would
            // take it for the line after the block.
            zeile.clear();
            break;
        }
        if (!Ist(zeile, "Parameter Zuweisung"))
            break;
        if (e.m_nStatus >= 2)
            continue;
        if (i >= nU)
            Markiert(6075, 13, zeile, Zahl(static_cast<long>(nU)));
        else
            LeseZuweisung(zeile, i);
    }
    // Four assignments for a count of 5 end with i = 4 and mark the element here.
    if (e.m_nStatus < 2 && i < nU)
        Markiert(6078, 13, zeile, Zahl(static_cast<long>(nU)));
}

// Parameter U_i; relative coordinates are moved by the macro zero point.
void CMakroEintrag::CBasisaufruf::LeseZuweisung(const std::string& zeile, std::size_t i)
{
    CParameterEintrag& u = m.m_aU[i];
    // The parser fills the error record, and the line number is added before the record is shown.
    // LeseParameter calls this while the element is unmarked, so no earlier record of the element
    // is overwritten.
    if (u.LeseParameterZuweisung(zeile, m.m_Tabelle, 0, m.m_FehlerInfo, true, true, nullptr) != 0) {
        m.m_FehlerInfo.m_Daten.m_nZeile = m.m_nZeile;
        if (m_pSofort != nullptr)
            m.m_FehlerInfo.ZeigeFehler(*m_pSofort);
        e.m_nStatus = 2;
        m.m_nStatus = 2;
        return;
    }
    // Codes 0 to 5 hold the axis as code / 2 and the direction as code % 2. An even code adds the
    // zero point; an odd one counts backwards from it and then becomes even: code 3 with zero
    // point 100 and value 30 gives 70 with code 2. Codes 6 to 9 mark the element, and codes below
    // 0 or from 10 up are left unmoved.
    if (u.m_nAchsCode >= 0 && u.m_nAchsCode < 10) {
        const int k = u.m_nAchsCode;
        if (k <= 5) {
            const double dNull = m.m_adNullpunkt[static_cast<std::size_t>(k / 2)];
            if (k % 2 == 0) {
                u.m_dWert += dNull;
            } else {
                u.m_dWert = dNull - u.m_dWert;
                --u.m_nAchsCode;
            }
        } else {
            Markiert(6076, 23, zeile, Zahl(k));
        }
    }
    if (i < 3 && u.m_nArt != CParameterEintrag::ART_LAENGE)
        Markiert(6077, 22, zeile, {}, "1");
}

// 7. The machine variants, until one accepts the element.
void CMakroEintrag::CBasisaufruf::WerteVariantenAus(const std::string& zeile)
{
    std::array<double, 3> start{};
    if (e.m_nStatus < 2) {
        std::array<bool, 3> gefunden{};
        // The axis code decides the coordinate, not the position, so U0 to U2 may name the axes in
        // any order. Odd codes up to 5 have been made even by LeseZuweisung. Two parameters on one
        // axis leave another axis unfound, which marks the element below.
        for (std::size_t k = 0; k < 3 && k < m.m_aU.size(); ++k) {
            const int c = m.m_aU[k].m_nAchsCode;
            if (c == 0 || c == 2 || c == 4) {
                start[static_cast<std::size_t>(c / 2)] = m.m_aU[k].m_dWert;
                gefunden[static_cast<std::size_t>(c / 2)] = true;
            }
        }
        // Without a start coordinate on every axis the element would be placed at random.
        if (!gefunden[0] || !gefunden[1] || !gefunden[2])
            Markiert(6055, 2, zeile);
    }
    if (e.m_nStatus >= 2)
        return;
    const CBasisUmgebung& umgebung = *m.m_pBesitzer->m_pUmgebung;
    // Puts the start point into U0 to U2 in axis order, with codes 0, 2 and 4. The indices are in
    // range because three found axes need three parameters. It runs before both interpreters,
    // since slot U of the table is m_aU and a run may have left other values there.
    auto setzeStart = [&] {
        for (std::size_t k = 0; k < 3; ++k) {
            m.m_aU[k].m_nAchsCode = static_cast<short>(2 * k);
            m.m_aU[k].m_dWert = start[k];
        }
    };
    // Assigned into the entry's array, whose storage the next variant reuses.
    auto kopiere = [&](CParameterArray& ziel, CParameterTabelle::Slot s) {
        // A slot without an array must empty the target, otherwise values from the variant tried
        // before would remain in it.
        if (const CParameterArray* pQuelle = m.m_Tabelle.Array(s))
            ziel = *pQuelle;
        else
            ziel.clear();
    };
    const int nVarianten =
        umgebung.pMaschinenversatz != nullptr ? umgebung.pMaschinenversatz->GibAnzahlVarianten() : 1;
    bool bAngenommen = false;
    // The machine data always hold one variant record; an empty list counts as one.
    for (int j = 0; j < std::max(1, nVarianten) && !bAngenommen; ++j) {
        setzeStart();
        kopiere(e.m_aPParameter, CParameterTabelle::P);
        kopiere(e.m_aAufrufG, CParameterTabelle::G);
        e.m_aAufrufU = m.m_aU;
        e.m_nDrehungGesichert = e.m_nDrehung;
        e.m_nReferenzIndex = static_cast<short>(j);
        // Reset for each variant, so that the rejection of one does not count against the next.
        e.m_nStatus = 0;
        // Other jobs skip the base-element interpreter and are judged by the graphic run alone. A
        // nonzero result here goes on to the next variant with bAngenommen still false.
        if (m_nAuftrag == AUFTRAG_VOLL) {
            if (umgebung.pMaschinenversatz != nullptr)
                e.m_WzAnforderung.MarkiereZulaessig(
                    std::max(umgebung.pMaschinenversatz->GibAnzahlWerkzeugplaetze(),
                             umgebung.pMaschinenversatz->GibAnzahlMagazinplaetze()));
            if (e.WerteBasiselementAus(m.m_Tabelle, m_nAuftrag) != 0)
                continue;
        }
        // The first interpreter may have changed the table, so P and G are copied again before the
        // graphic run.
        kopiere(e.m_aPParameter, CParameterTabelle::P);
        kopiere(e.m_aAufrufG, CParameterTabelle::G);
        setzeStart();
        const int nGrafik =
            m_nAuftrag == AUFTRAG_EINGESCHRAENKT ? AUFTRAG_GRAFIK_OHNE_VERSATZ : AUFTRAG_GRAFIK;
        bAngenommen = e.WerteGraphikelementAus(m.m_Tabelle, nGrafik) == 0;
    }
    // A rejection counts for the macro when no variant accepted the element; max keeps a macro
    // status that is already worse.
    if (!bAngenommen)
        m.m_nStatus = std::max(m.m_nStatus, e.m_nStatus);
}

// Returns 1 when the block breaks off and 0 otherwise, so 0 can also come with an element marked
// faulty, which shows in the status. On 0, zeile already holds the first line after the block, or
// is empty at the end of the file, and the caller must go on with it instead of reading another.
int CMakroEintrag::RufeBasiselementAuf(std::string& zeile, int nSpiegelBits, int nAuftrag)
{
    CMakroAufrufDaten& a = m_AufrufDaten;
    // The entry joins the owner's list before its block is read, so a broken block stays there
    // with status 2 and m_aBasisIndizes still names it. The reference e outlives the move below,
    // because the pointer moves and not the entry.
    auto pNeu = std::make_unique<CBasisEintrag>(m_pBesitzer->m_pUmgebung);
    CBasisEintrag& e = *pNeu;
    e.m_nStatus = 0;
    e.m_pBgDaten = m_pBesitzer;
    e.m_nElementart = CBasisEintrag::BASISEINTRAG_AUSSCHNITT;
    *e.m_pstrMakroId = a.m_strMakroDateiId;
    *e.m_pstrBeschreibung = a.m_strMakroName;
    e.m_nAufspannplatz = -1;
    auto& liste = m_pBesitzer->m_aBasisEintraege;
    liste.push_back(std::move(pNeu));
    m_aBasisIndizes.push_back(static_cast<std::uint16_t>(liste.size() - 1));

    CBasisaufruf aufruf(*this, e, nAuftrag);
    int nS = 0, nA = 0, nM = 0;
    if (aufruf.LeseName(zeile) != 0 || aufruf.LeseSeite(zeile, nS, nA) != 0 ||
        aufruf.LeseSpiegelachsen(zeile, nM) != 0)
        return 1;
    // A marked element may still have nS 0, which is no side that SetzeSeite could look up.
    if (e.m_nStatus < 2)
        aufruf.SetzeSeite(nS, nA, nM, nSpiegelBits);
    if (aufruf.LeseZusatzzeilen(zeile) != 0)
        return 1;
    // Unlike the lines before it that may be left out, the count line is required, and its absence
    // breaks the block.
    if (!Ist(zeile, "Anzahl Basiselement Parameter")) {
        Fehler(6073, 2, zeile, Sofort());
        e.m_nStatus = 2;
        return 1;
    }
    aufruf.LeseParameter(zeile);
    // Comes after LeseParameter has consumed the whole block, so its early return for a marked
    // element leaves no lines behind.
    aufruf.WerteVariantenAus(zeile);
    return 0;
}
