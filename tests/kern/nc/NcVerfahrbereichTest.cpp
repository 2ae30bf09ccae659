// The travel-range and machinability checks on the NC fixture's profile (top at Z 160, faces
// at Y 420 and 500, place 0 at X 0). A drill of length 100 on side 1 gets the safe height 230
// and the approach plane 195 there.

#include "NcFixture.h"

#include "KoerperFixture.h"

namespace ncverfahrbereichtest {

namespace {

using Fehlerliste = std::vector<std::pair<int, int>>;

// Beide runs both checks on the same element and so shows where they agree;
// UnterschiedeDerBeidenPruefungen calls them directly for the cases where they part.
class NcVerfahrbereich : public testing::Test {
protected:
    NcVerfahrbereich()
    {
        auto& md = m_F.m_Maschinendaten;
        // The limits are wide enough that a test which narrows one of them fails on that limit
        // alone.
        md.m_dXMin = -100.0, md.m_dXMax = 10000.0;
        md.m_dYMin = -5000.0, md.m_dYMax = 5000.0;
        md.m_dZMin = -5000.0, md.m_dZMax = 5000.0;
        m_F.m_Wz[4].m_dLaenge1 = 100.0;
    }

    CBasisEintrag& Element(short nSeite)
    {
        CBasisEintrag& e = m_F.Element(0, 0, 4, nSeite);
        // Three minima in the order X, Y, Z, then the three maxima, so index 4 is the Y maximum.
        e.m_Positionsbereich = {0.0, 440.0, 140.0, 100.0, 480.0, 160.0};
        *e.m_pstrBasisDatei = "B7";
        return e;
    }

    // Both answers in one polarity: true = the element passes.
    std::pair<bool, bool> Beide(const CBasisEintrag& e)
    {
        // One program per check, so that neither sees what the other left behind.
        CNcProgramm a(m_F.m_Umgebung), b(m_F.m_Umgebung);
        return {a.PruefeVerfahrbereich(e) == 1, b.PruefeBearbeitbarkeit(e) == 0};
    }

    CNcFixture m_F;
};

TEST_F(NcVerfahrbereich, SicherheitshoeheGegenZMaxGleichheitBestehtNoch)
{
    CBasisEintrag& e = Element(1);
    m_F.m_Maschinendaten.m_dZMax = 330.0; // 100 + 230
    EXPECT_EQ(Beide(e), std::make_pair(true, true));
    // The tool length 100 plus the safe height 230 needs 330. A limit of 330 still passes, 329
    // does not, and neither check reports an error for it.
    m_F.m_Maschinendaten.m_dZMax = 329.0;
    EXPECT_EQ(Beide(e), std::make_pair(false, false));
    EXPECT_TRUE(m_F.Fehler().empty());
}

TEST_F(NcVerfahrbereich, SeiteLinksVersetztYUm495)
{
    CBasisEintrag& e = Element(4);
    // The Y maximum 700 shifted by 495 gives 1195, which equals the first limit and passes; 1194.9
    // is just too small.
    e.m_Positionsbereich[4] = 700.0;
    m_F.m_Maschinendaten.m_dYMax = 1195.0;
    EXPECT_EQ(Beide(e), std::make_pair(true, true));
    m_F.m_Maschinendaten.m_dYMax = 1194.9;
    EXPECT_EQ(Beide(e), std::make_pair(false, false));
}

TEST_F(NcVerfahrbereich, UnterschiedeDerBeidenPruefungen)
{
    struct SFall {
        const char* name;
        short nSeite;
        int nWzPlatz;
        int nWzTyp;
        bool bPlatz;
        bool bLeerbereich;
        // Raw return values with opposite meanings: here 1 is a pass, in the next field 0 is.
        int nVerfahrbereich;
        int nBearbeitbarkeit;
        Fehlerliste fehler; // of the machinability check
    };
    // Side 5: dX = -275, so the travel X min -275 - 12.5 lies left of X min -100.
    const SFall faelle[] = {
        {"Anfang ausserhalb X mit Platz", 5, 4, WZ_TYP_BOHRER, true, false, 1, 1, {}},
        {"Anfang ausserhalb X ohne Platz", 5, 4, WZ_TYP_BOHRER, false, false, 1, 0, {}},
        {"kein Werkzeug", 1, 4, WZ_TYP_KEIN, true, false, 0, 1, {{22101, 43}}},
        {"Platz ausserhalb der Tabelle", 1, 99, WZ_TYP_BOHRER, true, false, 0, 1, {{22101, 43}}},
        {"Seite unten", 3, 4, WZ_TYP_BOHRER, true, false, 0, 1, {{22000, 19}}},
        {"Leerbereich auf Seite unten", 3, 4, WZ_TYP_BOHRER, true, true, 0, 0, {}},
        {"Oben besteht", 1, 4, WZ_TYP_BOHRER, true, false, 1, 0, {}},
    };
    // In the first two cases the travel check passes although X -287.5 lies left of -100, and the
    // machinability check refuses it only when the element has a place. An empty area on side 3
    // passes the machinability check without an error, but not the travel check.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CNcFixture& fx = m_F;
        // All cases share one fixture, so the errors and the tool type of the case before have to
        // be reset.
        fx.m_Fehler.m_aFehler.clear();
        fx.m_Wz[4].m_nTyp = static_cast<std::uint16_t>(f.nWzTyp);
        CBasisEintrag& e = Element(f.nSeite);
        e.m_WzAnforderung.m_nWzPlatz = f.nWzPlatz;
        if (!f.bPlatz)
            e.m_nAufspannplatz = -1;
        if (f.bLeerbereich)
            e.m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
        CNcProgramm a(fx.m_Umgebung), b(fx.m_Umgebung);
        EXPECT_EQ(a.PruefeVerfahrbereich(e), f.nVerfahrbereich);
        // Has to stand before the machinability check, which adds to the same list. The travel
        // check reports nothing even where it answers 0.
        EXPECT_TRUE(fx.Fehler().empty());
        EXPECT_EQ(b.PruefeBearbeitbarkeit(e), f.nBearbeitbarkeit);
        EXPECT_EQ(fx.Fehler(), f.fehler);
        if (!f.fehler.empty() && f.fehler[0].first == 22101) {
            EXPECT_EQ(b.m_FehlerInfo.m_Daten.m_strZeilentext, "Element = B7");
            // Place 99 has no table entry to take a type from, so the message shows type 0 there
            // instead of the drill's.
            EXPECT_EQ(b.m_FehlerInfo.m_Daten.m_strWert,
                      "WzTyp = " + std::to_string(f.nWzPlatz == 99 ? 0 : f.nWzTyp));
            EXPECT_EQ(b.m_FehlerInfo.m_Daten.m_strInfo,
                      "Wz-Platz = " + std::to_string(f.nWzPlatz));
        }
        // The place owns empty-area elements of its own; this one belongs to the pass.
        e.m_nElementart = 0;
    }
}

TEST(NcBearbeitungsbereich, UmAufspannversatzVerbreitert)
{
    CKoerperFixture f;
    f.m_Maschinendaten.m_dAufspannversatzX = 20.0;
    // With no tool the range is X 100 to 150, and the offset of 20 widens it on both sides to 80
    // and 170.
    CBasisEintrag& e = f.Element(99, 1, 90); // no tool: the range is the position range
    e.m_Positionsbereich = {100.0, 0.0, 0.0, 150.0, 10.0, 10.0};
    CNcProgramm nc(f.m_Umgebung);
    EXPECT_EQ(nc.BerechneBearbeitungsbereich(e), 0);
    EXPECT_DOUBLE_EQ(e.m_Bearbeitungsbereich[0], 80.0);
    EXPECT_DOUBLE_EQ(e.m_Bearbeitungsbereich[3], 170.0);
    EXPECT_EQ(nc.PruefeSpannbockKollision(e, 0, 0.0), 0);
}

} // namespace

} // namespace ncverfahrbereichtest
