// The empty area a cut-out leaves: when a cut is wide and deep enough, which radius widens it,
// the piece's bounds, cuts above the clamps, and the errors that come before any of that.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The piece spans X 0..1000 (P7, P10) and Z 0..100 (P9, P12); the clamps' top reference is
// Y 0 (clamp 0's Y zero, per-side record 0, P1). Tool places: 1 drill R1 5, 2 step drill
// R1 5 / R2 8, 3 no tool. Empty areas are shifted 3 mm along X.
class Leerbereich : public ::testing::Test {
protected:
    Leerbereich()
    {
        m_Wz.SetSize(4);
        m_Wz[1].m_nTyp = WZ_TYP_BOHRER;
        m_Wz[1].m_dRadius1 = 5.0;
        m_Wz[2].m_nTyp = WZ_TYP_STUFENBOHRER;
        m_Wz[2].m_dRadius1 = 5.0;
        m_Wz[2].m_dRadius2 = 8.0;
        m_Spannbockdaten.resize(2);
        m_Maschinendaten.m_aBezugsvektoren = {CVektor(0, 0, 0)};
        m_Maschinendaten.m_dSpannbockWert16 = 3.0;
        m_aP.resize(14);
        m_aP[10].m_dWert = 1000.0;
        m_aP[12].m_dWert = 100.0;
        m_Umgebung = {&m_Maschinendaten, &m_Spannbockdaten, &m_Wz, &m_Fehler};
    }

    CBasisEintrag Element(int nWz, short nSeite, CBasisEintrag::Bereich huelle)
    {
        CBasisEintrag e;
        e.NeueKennung();
        e.m_WzAnforderung.m_nWzPlatz = nWz;
        e.m_WzAnforderung.m_nWzTyp = nWz;
        e.m_nSeite = nSeite;
        e.m_Schnitthuelle = huelle;
        e.m_Verfahrbereich = {1, 2, 3, 4, 5, 6};
        *e.m_pstrElementname = "Fenster";
        return e;
    }

    CWzDatenArray m_Wz;
    std::vector<CSpannbockDaten> m_Spannbockdaten;
    CZedivorevDaten m_Maschinendaten;
    CParameterArray m_aP;
    CFehlerSammler m_Fehler;
    CSpannbockUmgebung m_Umgebung;
    CSpannbockVerwaltung m_Verwaltung;
};

TEST_F(Leerbereich, ErzeugtWennBreitUndTiefGenug)
{
    struct SFall {
        const char* name;
        int nWz;
        short nSeite;
        CBasisEintrag::Bereich huelle;
        bool bKeineSpannbockpruefung;
        bool bLeerbereich;
    };
    const SFall faelle[] = {
        // X 100..115 and Z 40..55 widened by R 5 on both sides: 25 x 25.
        {"side 2, exactly 25 x 25", 1, 2, {100, -50, 40, 115, 0, 55}, false, true},
        {"side 2, 24.9 deep", 1, 2, {100, -50, 40, 115, 0, 54.9}, false, false},
        {"side 4, 25 x 25", 1, 4, {100, -50, 40, 115, 0, 55}, false, true},
        // Even elements the clamps never avoid leave an empty area on the long sides.
        {"side 2 ignores the no-check flag", 1, 2, {100, -50, 40, 115, 0, 55}, true, true},
        // Step drill: radius 2 (8) widens X 100..109, Z 40..49 to 25 x 25; radius 1 would not.
        {"step drill widens by radius 2", 2, 2, {100, -50, 40, 109, 0, 49}, false, true},
        // X -20..5 is cut to the piece: 0..10.
        {"side 2, cut at the piece's start", 1, 2, {-20, -50, 40, 5, 0, 55}, false, false},
        // Top: X 100..120 widened to 30, depth from Z 70 to the top 100: 30.
        {"side 1, 30 x 30 above the clamps", 1, 1, {100, 50, 70, 120, 80, 130}, false, false},
        {"side 1, 30 x 30 within 0.5 of the clamps' top", 1, 1, {100, 0.4, 70, 120, 80, 130}, false,
         true},
        {"side 1, no-check flag", 1, 1, {100, 0.4, 70, 120, 80, 130}, true, false},
        // Ends: X without radius.
        {"side 5, 24.9 wide", 1, 5, {100, -50, 40, 124.9, 0, 55}, false, false},
        {"side 6, 25 wide", 1, 6, {100, -50, 40, 125, 0, 55}, false, true},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CBasisEintrag e = Element(fall.nWz, fall.nSeite, fall.huelle);
        e.m_bKeineSpannbockpruefung = fall.bKeineSpannbockpruefung ? 1 : 0;
        auto pLeer = std::make_unique<CBasisEintrag>(); // must not survive a call without area
        EXPECT_EQ(m_Verwaltung.LeerbereichErmitteln(pLeer, e, m_aP, m_Umgebung), 0);
        EXPECT_EQ(pLeer != nullptr, fall.bLeerbereich);
        EXPECT_TRUE(m_Fehler.m_aFehler.empty());
    }
}

TEST_F(Leerbereich, FelderDesLeerbereichs)
{
    CBasisEintrag e = Element(1, 2, {100, -50, 40, 115, 0, 55});
    e.m_bKeineSpannbockpruefung = 1;
    std::unique_ptr<CBasisEintrag> pLeer;
    ASSERT_EQ(m_Verwaltung.LeerbereichErmitteln(pLeer, e, m_aP, m_Umgebung), 0);
    ASSERT_NE(pLeer, nullptr);
    EXPECT_EQ(pLeer->m_nElementart, CBasisEintrag::BASISEINTRAG_LEERBEREICH);
    EXPECT_EQ(pLeer->m_WzAnforderung.GetWzPlatz(), 0);
    EXPECT_EQ(pLeer->m_WzAnforderung.m_nWzTyp, 0);
    EXPECT_EQ(pLeer->m_Verfahrbereich, e.m_Verfahrbereich);
    EXPECT_EQ(pLeer->m_Schnitthuelle, e.m_Schnitthuelle);
    EXPECT_EQ(pLeer->m_Bearbeitungsbereich, (CBasisEintrag::Bereich{103, -50, 40, 118, 0, 55}));
    EXPECT_EQ(pLeer->m_bKeineSpannbockpruefung, 0);
    EXPECT_EQ(pLeer->m_nSeite, 2);
    EXPECT_EQ(pLeer->m_nQuellelement, e.GibKennung());
    EXPECT_NE(pLeer->GibKennung(), e.GibKennung());
}

// Each error is shown once with its texts; the tool place is checked before its type.
TEST_F(Leerbereich, Fehler)
{
    struct SFall {
        const char* name;
        int nWz;
        short nSeite;
        CFehlerDaten erwartet;
    };
    auto daten = [](int nOrt, short nNr, const char* info, const char* wert, const char* zeile) {
        CFehlerDaten d;
        d.m_nFehlerort = nOrt;
        d.m_nFehlerNr = nNr;
        d.m_strInfo = info;
        d.m_strWert = wert;
        d.m_strZeilentext = zeile;
        return d;
    };
    const SFall faelle[] = {
        {"tool place beyond the table, side 3 too", 20, 3, daten(22001, 43, "WZ-Platz = 20", "", "")},
        {"tool place -1", -1, 2, daten(22001, 43, "WZ-Platz = -1", "", "")},
        {"no tool on the place", 3, 2,
         daten(22000, 43, "WZ-Platz = 3", "WZ-Typ = 0", "Element = Fenster")},
        {"side 3", 1, 3, daten(22001, 19, "", "", "")},
        {"no side", 1, 0, daten(22001, 19, "", "", "")},
    };
    for (const SFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_Fehler.m_aFehler.clear();
        CBasisEintrag e = Element(fall.nWz, fall.nSeite, {100, -50, 40, 115, 0, 55});
        auto pLeer = std::make_unique<CBasisEintrag>();
        EXPECT_EQ(m_Verwaltung.LeerbereichErmitteln(pLeer, e, m_aP, m_Umgebung), 1);
        EXPECT_EQ(pLeer, nullptr);
        ASSERT_EQ(m_Fehler.m_aFehler.size(), 1u);
        EXPECT_EQ(m_Fehler.m_aFehler[0], fall.erwartet);
        EXPECT_EQ(m_Verwaltung.m_FehlerInfo.m_Daten, fall.erwartet);
    }
}

} // namespace
