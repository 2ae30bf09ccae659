/*
 * Carries a macro call of the pass into form values and edited form values back into the call.
 * Fuelle copies the document's current call into the public members, the view changes those, and
 * DatenUebernehmen checks them and writes them to the call. The commit works on the call that the
 * last Fuelle remembered, so Fuelle has to run again when the document's call changes. A commit
 * that changed something evaluates the call, runs Fuelle again and refreshes the views.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroElementModell.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgMakroTabelleModell.h"
#include "kern/eingaben/CustomDDX.h"
#include "plattform/Format.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// One flag for all instances, not one per pane: DatenUebernehmen refuses while it is set, so a
// commit cannot be entered again from within a running one.
bool g_bUebernimmt = false;

// The list position (0..3) of a call: rotated, else mirrored about X, else about Y, else none.
int Position(int nDreh, int nSpiegel)
{
    // Rotation code 2 wins over the mirror bits, and X wins over Y: bits 3 without rotation give
    // position 1. The Z bit (4) plays no part.
    return nDreh == 2 ? 2 : (nSpiegel & 1) != 0 ? 1 : (nSpiegel & 2) != 0 ? 3 : 0;
}

} // namespace

CBgMakroElementModell::SZeilenIds CBgMakroElementModell::ZeilenIds(std::size_t i)
{
    static constexpr SZeilenIds erste[10] = {{1678, 1132, 1133, 1134}, {1135, 1136, 1137, 1138},
                                             {1143, 1144, 1145, 1338}, {1316, 1317, 1149, 1318},
                                             {1154, 1155, 1321, 1157}, {1158, 1323, 1325, 1326},
                                             {1163, 1165, 1168, 1170}, {1171, 1272, 1173, 1174},
                                             {1175, 1176, 1275, 1278}, {1180, 1182, 1185, 1284}};
    if (i < 10)
        return erste[i];
    // Four consecutive numbers per row, with the edit last: row 11 gives k = 4 and so 2005, 2008,
    // 2006 and 2007 for number, value, unit and name.
    const int k = 4 * static_cast<int>(i - 10);
    return {2001 + k, 2004 + k, 2002 + k, 2003 + k};
}

int CBgMakroElementModell::SeitenText(int nSeite)
{
    // Indexed by the side itself, slot 0 being unused. Side 3 has a text here, while
    // CBgMakroListeModell::SeitenText returns 0 for it.
    static constexpr int t[7] = {0, 32899, 32901, 32930, 32900, 32902, 32903};
    return nSeite >= 1 && nSeite <= 6 ? t[nSeite] : 0;
}

// The order within a side must agree with Position: none, mirrored about X, rotated, mirrored
// about Y. DatenUebernehmen derives rotation and mirroring from the place of the chosen code, so a
// reordered row would turn or mirror the call differently. No code occurs under two sides.
std::array<std::string, 4> CBgMakroElementModell::Bezuege(int nSeite)
{
    static const std::array<std::string, 4> t[7] = {{},
                                                    {"ORA", "ORE", "OLE", "OLA"},
                                                    {"RUA", "RUE", "ROE", "ROA"},
                                                    {"ULA", "ULE", "URE", "URA"},
                                                    {"LOA", "LOE", "LUE", "LUA"},
                                                    {"ARU", "ARO", "ALO", "ALU"},
                                                    {"ERO", "ERU", "ELU", "ELO"}};
    return nSeite >= 1 && nSeite <= 6 ? t[nSeite] : std::array<std::string, 4>{};
}

CBgMakroElementModell::CBgMakroElementModell(CBgDatenDokument& dok, IBgScheibenFragen& ui, IFehlerSenke& senke,
                                             bool bFehlerAnzeigen)
    : m_dok(dok), m_ui(ui), m_senke(senke), m_bFehlerAnzeigen(bFehlerAnzeigen)
{
}

void CBgMakroElementModell::Fuelle()
{
    m_pAufruf = m_dok.pAufruf;
    aTabellen.clear();
    aSeiten.clear();
    aBezuege.clear();
    aZeilen.clear();
    aBasis.clear();
    strMakro = strInfo = strTabelle = strBezug = strNullX = strNullY = strNullZ = {};
    nSeite = 0;
    if (m_pAufruf == nullptr)
        return;
    const CMakroEintrag& m = *m_pAufruf;
    const CMakroAufrufDaten& a = m.m_AufrufDaten;
    strMakro = " " + a.m_strMakroDateiId + " ";
    strInfo = " " + a.m_strMakroName + " ";
    strNullX = plattform::Formatiere(" %.3f", m.m_adNullpunkt[0]);
    strNullY = plattform::Formatiere(" %.3f", m.m_adNullpunkt[1]);
    strNullZ = plattform::Formatiere(" %.3f", m.m_adNullpunkt[2]);
    // The pane goes by m_nSeiteGelesen, the macro list by m_nSeite; a commit that changes the side
    // sets both.
    const int nCallSeite = a.m_nSeiteGelesen;
    const std::string eigeneTabelle = CBgMakroTabelleModell::TabellenName(a.m_strMakroDateiId, a.m_strTabellenIndex);
    const auto bezuege = Bezuege(nCallSeite);
    const std::string eigenerBezug =
        nCallSeite >= 1 && nCallSeite <= 6 ? bezuege[static_cast<std::size_t>(Position(a.m_nDrehCode, a.m_nSpiegelBits))]
                                           : std::string();
    if (m_bEingabe) {
        // The macro's tables by name; the call's own table is offered also when its file is
        // missing, so that the box never shows another table than the call's.
        const std::string praefix = CBgMakroTabelleModell::TabellenName(a.m_strMakroDateiId, {});
        // With an error_code the directory walk does not throw: a directory that cannot be opened
        // just yields no names.
        std::error_code ec;
        for (fs::directory_iterator it(a.m_strMakroVerzeichnis, ec), ende; !ec && it != ende; it.increment(ec)) {
            // Prefix plus exactly two characters: for macro file M000123, T000123.07 is taken and
            // T000123.bak is not.
            const std::string n = it->path().filename().string();
            if (n.size() == praefix.size() + 2 && n.compare(0, praefix.size(), praefix) == 0 &&
                it->is_regular_file(ec))
                aTabellen.push_back(n);
        }
        if (!a.m_strTabellenIndex.empty() &&
            std::find(aTabellen.begin(), aTabellen.end(), eigeneTabelle) == aTabellen.end())
            aTabellen.push_back(eigeneTabelle);
        std::sort(aTabellen.begin(), aTabellen.end());
        for (const auto& t : aTabellen)
            if (t.size() >= 2 && t.substr(t.size() - 2) == a.m_strTabellenIndex)
                strTabelle = t;
        aSeiten = {1, 2, 4, 5, 6};
        // "unten" is not offered, but a call on it shows its own side.
        if (nCallSeite == 3)
            aSeiten.push_back(3);
        // A call side that is not in the list leaves nSeite at 0, and the commit refuses until a
        // side is chosen.
        if (std::find(aSeiten.begin(), aSeiten.end(), nCallSeite) != aSeiten.end())
            nSeite = nCallSeite;
        if (nCallSeite >= 1 && nCallSeite <= 6)
            aBezuege.assign(bezuege.begin(), bezuege.end());
        strBezug = eigenerBezug;
    } else {
        // Outside input mode each box holds just the call's own value. Side 3 appears as 0 with an
        // empty reference code.
        aTabellen = {eigeneTabelle};
        strTabelle = eigeneTabelle;
        aSeiten = {nCallSeite != 3 ? nCallSeite : 0};
        nSeite = aSeiten.front();
        aBezuege = {nCallSeite != 3 ? eigenerBezug : std::string()};
        strBezug = aBezuege.front();
    }
    // Parameters past the twentieth are not shown; the commit leaves their values as they are.
    const std::size_t n = std::min(MAX_ZEILEN, m.m_aT.size());
    for (std::size_t i = 0; i < n; ++i) {
        const CParameterEintrag& p = m.m_aT[i];
        SZeile z;
        // Both forms are three characters wide, " 9 " and "10 ", so the numbers line up.
        z.strNummer = i < 9 ? plattform::Formatiere(" %zu ", i + 1) : plattform::Formatiere("%zu ", i + 1);
        z.strName = p.m_strName;
        z.strWert = FormatiereGenau(p.m_dWert, 3);
        z.strEinheit = p.m_nArt == CParameterEintrag::ART_LAENGE   ? " mm "
                       : p.m_nArt == CParameterEintrag::ART_WINKEL ? " ° "
                                                                   : "";
        aZeilen.push_back(std::move(z));
    }
    const auto& e = m_dok.bg.m_aBasisEintraege;
    for (std::uint16_t i : m.m_aBasisIndizes) {
        // An index past the pass's entries shows nothing rather than a wrong entry.
        if (i >= e.size())
            continue;
        const CBasisEintrag& b = *e[i];
        SBasisZeile z;
        z.nIndex = i;
        z.nBild = b.GibStatus() != 0 ? 1 : 3;
        // Numbered by the rows shown, so a skipped index leaves no gap; nIndex still points into
        // the pass.
        z.strNummer = plattform::Formatiere("%02zu", aBasis.size() + 1);
        z.strElement = b.m_pstrElementname ? *b.m_pstrElementname : std::string();
        z.strBeschreibung = b.m_pstrBeschreibung ? *b.m_pstrBeschreibung : std::string();
        z.nSeitenText = SeitenText(b.m_nSeite);
        aBasis.push_back(std::move(z));
    }
    if (!aBasis.empty())
        m_dok.pElement = e[static_cast<std::size_t>(aBasis.front().nIndex)].get();
}

bool CBgMakroElementModell::DatenUebernehmen(bool)
{
    if (m_bSchluss || g_bUebernimmt)
        return false;
    CUebernahmeSperre sperre(g_bUebernimmt);
    if (!m_bEingabe || m_pAufruf == nullptr)
        return true;
    CMakroEintrag& m = *m_pAufruf;
    m_nFehlerZeile = -1;
    // The view can write aZeilen, so its size bounds the loop as well as the call's own parameter
    // count.
    const std::size_t n = std::min({MAX_ZEILEN, m.m_aT.size(), aZeilen.size()});
    // All values are read before the call is touched: a bad text in row 3 also keeps rows 1 and 2
    // from being stored.
    std::vector<double> werte(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!LeseFliesskomma(aZeilen[i].strWert, werte[i])) {
            m_nFehlerZeile = static_cast<int>(i);
            m_ui.Meldung(kMeldungZahlErwartet, {});
            return false;
        }
    const int nIndex = m_dok.IndexVon(&m);
    if (nIndex < 0)
        return false;
    // Edits go into copies, so a refusal further down leaves the call as it was.
    CMakroAufrufDaten a = m.m_AufrufDaten;
    CParameterArray t = m.m_aT;
    bool bGeaendert = false, bVorgaben = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (t[i].m_dWert != werte[i])
            bGeaendert = bVorgaben = true;
        t[i].m_dWert = werte[i];
    }
    if (nSeite < 1 || nSeite > 6)
        return false;
    if (nSeite != a.m_nSeiteGelesen) {
        a.m_nSeiteGelesen = a.m_nSeite = nSeite;
        bGeaendert = true;
        const auto b = Bezuege(nSeite);
        aBezuege.assign(b.begin(), b.end());
        // A new side starts at position 0, whatever code was chosen before: going from side 1 with
        // OLE to side 2 gives RUA, and the steps below then remove the rotation.
        strBezug = b[0];
    }
    // The code alone decides the position: OLE is found under side 1 at place 2. An empty or
    // unknown code matches nothing and refuses the commit.
    int nPosition = -1;
    for (int s = 1; s <= 6 && nPosition < 0; ++s) {
        const auto b = Bezuege(s);
        for (int p = 0; p < 4; ++p)
            if (b[static_cast<std::size_t>(p)] == strBezug)
                nPosition = p;
    }
    if (nPosition < 0)
        return false;
    // The reverse of Position: place 2 means rotation code 2, place 1 mirror bit 1, place 3 mirror
    // bit 2.
    const int nDreh = nPosition == 2 ? 2 : 0;
    const int nSpiegel = nPosition == 1 ? 1 : nPosition == 3 ? 2 : 0;
    if (a.m_nDrehCode != nDreh) {
        a.m_nDrehCode = a.m_nArbeitsDrehung = nDreh;
        bGeaendert = bVorgaben = true;
    }
    // A Z mirror of the pass file is none of the box's business and stays.
    if ((a.m_nSpiegelBits & 3) != nSpiegel) {
        // For example, bits 5 (X and Z) with place 3 chosen become (5 & 4) | 2 = 6.
        a.m_nSpiegelBits = (a.m_nSpiegelBits & 4) | nSpiegel;
        bGeaendert = bVorgaben = true;
    }
    // The table index is the last two characters of the name, 07 for T000123.07; no table chosen
    // gives an empty index.
    const std::string index = strTabelle.size() >= 2 ? strTabelle.substr(strTabelle.size() - 2) : std::string();
    if (index != a.m_strTabellenIndex) {
        a.m_strTabellenIndex = index;
        bGeaendert = bVorgaben = true;
    }
    if (!bGeaendert)
        return true;
    m.m_AufrufDaten = a;
    m.m_aT = t;
    // A change of side alone does not write presets; values, rotation, X or Y mirroring and the
    // table do. A failed write is shown, but the commit goes on, as the call already holds the new
    // data.
    if (bVorgaben && m.SchreibeParameterVorgaben(m.m_aT, m_senke, m_bFehlerAnzeigen) != 0)
        m_ui.ZeigeFehler(m.m_FehlerInfo.m_Daten);
    // This pointer leads into the base entries the evaluation works on, so it is dropped first and
    // taken anew from the call's indices afterwards.
    m_dok.pElement = nullptr;
    m_dok.bGeaendert = true;
    // Evaluated in place: the call keeps its index, its elements their place in the pass.
    CBgDaten& bg = m_dok.bg;
    if (bg.WerteMakroAufrufAus(m, 8) != 0) {
        // A failed evaluation marks both call and pass, yet the commit still counts as done and
        // returns true.
        m.m_nStatus = 2;
        bg.m_nStatus = 2;
    } else if (!m.m_aBasisIndizes.empty() && m.m_aBasisIndizes.front() < bg.m_aBasisEintraege.size()) {
        m_dok.pElement = bg.m_aBasisEintraege[m.m_aBasisIndizes.front()].get();
    }
    Fuelle();
    m_ui.AktualisiereAnsichten(true);
    return true;
}
