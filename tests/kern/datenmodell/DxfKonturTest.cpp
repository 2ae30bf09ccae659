// The flat outlines of geometry calls for the collision view: the lines in their plane, the
// tool-centre points, the plane code, and the calls that give no outline.
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct SPunkt {
    double x, y;
};

// An element on a profile of collision envelope 500 x 100 x 50 (P10, P11, P12) whose tool
// place 1 holds a tool of radius 3 and cutting length 20.
class CKonturElement {
public:
    explicit CKonturElement(short nSeite, int nPlatz = 1)
    {
        m_Wz.SetSize(3);
        m_Wz[1].m_dRadius1 = 3.0;
        m_Wz[1].m_dSchneidenlaenge = 20.0;
        m_Element.m_nSeite = nSeite;
        m_Element.m_WzAnforderung.m_nWzPlatz = nPlatz;
        m_Element.m_aPParameter.resize(13);
        m_Element.m_aPParameter[10].m_dWert = 500.0;
        m_Element.m_aPParameter[11].m_dWert = 100.0;
        m_Element.m_aPParameter[12].m_dWert = 50.0;
        m_Layer.m_strName = "Elemente";
        m_Layer.m_nFarbe = 4;
    }

    bool Kontur(int nTyp, std::initializer_list<double> werte)
    {
        CGraphikelementAufruf a;
        a.m_nTyp = nTyp;
        for (double w : werte) {
            CParameterEintrag p;
            p.m_dWert = w;
            a.m_aParameter.push_back(p);
        }
        m_nAnzahl = -1;
        m_nEbene = 0;
        return m_Element.ErzeugeDxfKontur(m_Layer, m_aPunkte, m_nAnzahl, m_nEbene, 0, 0, 0, a, &m_Wz);
    }

    std::vector<SPunkt> Punkte() const
    {
        std::vector<SPunkt> v;
        for (int i = 0; i < m_nAnzahl; ++i)
            v.push_back({m_aPunkte[static_cast<std::size_t>(i)].x, m_aPunkte[static_cast<std::size_t>(i)].y});
        return v;
    }
    std::vector<CDxfLinie> Linien() const
    {
        std::vector<CDxfLinie> v;
        for (const CDxfElement& e : m_Layer.m_aElemente)
            v.push_back(*e.m_pLinie);
        return v;
    }

    CBasisEintrag m_Element;
    CWzDatenArray m_Wz;
    CDxfLayer m_Layer;
    CBasisEintrag::C3DPunkte m_aPunkte{};
    int m_nAnzahl = -1;
    int m_nEbene = 0;
};

void ErwartePunkte(const std::vector<SPunkt>& ist, std::initializer_list<SPunkt> soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    std::size_t i = 0;
    for (const SPunkt& p : soll) {
        EXPECT_NEAR(ist[i].x, p.x, 1e-9) << "point " << i;
        EXPECT_NEAR(ist[i].y, p.y, 1e-9) << "point " << i;
        ++i;
    }
}

void ErwarteLinie(const CDxfLinie& l, SPunkt a, SPunkt b)
{
    EXPECT_NEAR(l.m_dStartX, a.x, 1e-9);
    EXPECT_NEAR(l.m_dStartY, a.y, 1e-9);
    EXPECT_NEAR(l.m_dEndeX, b.x, 1e-9);
    EXPECT_NEAR(l.m_dEndeY, b.y, 1e-9);
}

} // namespace

TEST(DxfKontur, LanglochOnTheTopIsItsCrossSectionWithTheToolCentres)
{
    // Width 10, depth 5 at G1 = 20 on a profile 100 wide and 50 high, tool radius 3.
    CKonturElement k(1);
    ASSERT_TRUE(k.Kontur(1, {0, 20, 0, 0, 10, 5}));
    EXPECT_EQ(k.m_nEbene, 1);
    ErwartePunkte(k.Punkte(), {{78, 45}, {82, 45}, {78, 50}, {82, 50}});
    const auto l = k.Linien();
    ASSERT_EQ(l.size(), 4u);
    ErwarteLinie(l[0], {85, 50}, {85, 45});
    ErwarteLinie(l[1], {75, 50}, {75, 45});
    ErwarteLinie(l[2], {85, 50}, {75, 50});
    ErwarteLinie(l[3], {85, 45}, {75, 45});
    for (const CDxfLinie& li : l) {
        EXPECT_EQ(li.m_strLayer, "Elemente");
        EXPECT_EQ(li.m_nFarbe, 4);
        EXPECT_EQ(li.m_dExtra, 1.0);
        EXPECT_EQ(li.m_dStartZ, 0.0);
    }

    // On the faces the slot is seen in the start (2) and end (3) planes, width from G3.
    CKonturElement anfang(5);
    ASSERT_TRUE(anfang.Kontur(1, {20, 0, 0, 10, 0, 5}));
    EXPECT_EQ(anfang.m_nEbene, 2);
    ErwartePunkte(anfang.Punkte(), {{0, 22}, {0, 18}, {5, 22}, {5, 18}});
    CKonturElement ende(6);
    ASSERT_TRUE(ende.Kontur(1, {20, 0, 0, 10, 0, 5}));
    EXPECT_EQ(ende.m_nEbene, 3);
    ErwartePunkte(ende.Punkte(), {{-5, 32}, {-5, 28}, {0, 32}, {0, 28}});
}

TEST(DxfKontur, BoreGivesFourToolCentresOnlyWhenWiderThanTheTool)
{
    // Radius 6 at G1 = 20, depth 10: mouth centre (80, 50), bottom 10 below.
    CKonturElement weit(1);
    ASSERT_TRUE(weit.Kontur(2, {0, 20, 0, 6, 10}));
    ErwartePunkte(weit.Punkte(), {{77, 50}, {83, 50}, {77, 40}, {83, 40}});
    const auto l = weit.Linien();
    ASSERT_EQ(l.size(), 4u);
    ErwarteLinie(l[0], {74, 50}, {86, 50});
    ErwarteLinie(l[3], {74, 40}, {86, 40});

    // Radius 3 = the tool's: the tool stands in the axis, mouth and bottom only.
    CKonturElement eng(1);
    ASSERT_TRUE(eng.Kontur(2, {0, 20, 0, 3, 10}));
    ErwartePunkte(eng.Punkte(), {{80, 50}, {80, 40}});
}

TEST(DxfKontur, PathEndsLeaveTheSegmentByTheToolRadius)
{
    // From y 10 to y 30 on the top, depth 5: the outline runs 3 beyond each end, the tool
    // centres stay on the segment.
    CKonturElement k(1);
    ASSERT_TRUE(k.Kontur(5, {0, 10, 0, 0, 30, 0, 0, 5}));
    ErwartePunkte(k.Punkte(), {{90, 50}, {70, 50}, {90, 45}, {70, 45}});
    const auto l = k.Linien();
    ASSERT_EQ(l.size(), 4u);
    ErwarteLinie(l[0], {93, 50}, {67, 50});
    ErwarteLinie(l[1], {93, 45}, {67, 45});
    ErwarteLinie(l[2], {93, 50}, {93, 45});
    ErwarteLinie(l[3], {67, 50}, {67, 45});
}

TEST(DxfKontur, NotchesAcrossTheProfileAndOnTheTop)
{
    CKonturElement quer(2);
    ASSERT_TRUE(quer.Kontur(11, {0, 0, -4, 0, 0, 0, 0, 6}));
    EXPECT_EQ(quer.m_nEbene, 1);
    ErwartePunkte(quer.Punkte(), {{102, 50}, {96, 50}, {96, 0}, {102, 0}});
    EXPECT_EQ(quer.Linien().size(), 4u);

    // A notch of length 30 forward from x 40 lies in the start plane, with the tool's cutting
    // length as its height.
    CKonturElement klink(1);
    ASSERT_TRUE(klink.Kontur(4, {40, 0, 0, 30, 0, 0}));
    EXPECT_EQ(klink.m_nEbene, 2);
    ErwartePunkte(klink.Punkte(), {{67, 50}, {37, 50}});
    ErwarteLinie(klink.Linien()[0], {70, 70}, {70, 50});
}

TEST(DxfKontur, CallsWithoutOutline)
{
    struct SFall {
        const char* szName;
        short nSeite;
        int nTyp;
        int nPlatz;
    };
    const SFall faelle[] = {
        {"the bottom, slot", 3, 1, 1},
        {"the bottom, bore", 3, 2, 1},
        {"the bottom, notch across", 3, 11, 1},
        {"rectangle on the start face", 5, 3, 1},
        {"rectangle on the end face", 6, 3, 1},
        {"rectangle with direction on the start face", 5, 13, 1},
        {"notch on the right", 2, 4, 1},
        {"notch across on the start face", 5, 12, 1},
        {"circular groove", 1, 6, 1},
        {"mitre cut", 1, 7, 1},
        {"arc", 1, 8, 1},
        {"unknown type", 1, 14, 1},
        {"no type", 1, 0, 1},
        {"notch without tool", 1, 4, 0},
        {"path without tool", 1, 5, 0},
        {"bevel cut with the place beyond the table", 1, 9, 7},
        {"all-round bevel cut without tool", 1, 10, 0},
        {"no side", 0, 1, 1},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        CKonturElement k(f.nSeite, f.nPlatz);
        EXPECT_FALSE(k.Kontur(f.nTyp, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
        EXPECT_EQ(k.m_nAnzahl, 0);
        EXPECT_TRUE(k.m_Layer.m_aElemente.empty());
    }
}

TEST(DxfKontur, PocketsAndBoresWithoutToolTakeRadiusZero)
{
    for (int nTyp : {1, 2, 3, 13}) {
        SCOPED_TRACE(nTyp);
        CKonturElement k(1, 0);
        EXPECT_TRUE(k.Kontur(nTyp, {0, 20, 0, 6, 10, 5, 0, 0, 0, 0, 10, 5}));
        EXPECT_GE(k.m_nAnzahl, 2);
    }
    CKonturElement k(1, 0);
    ASSERT_TRUE(k.Kontur(1, {0, 20, 0, 0, 10, 5}));
    ErwartePunkte(k.Punkte(), {{75, 45}, {85, 45}, {75, 50}, {85, 50}});
}
