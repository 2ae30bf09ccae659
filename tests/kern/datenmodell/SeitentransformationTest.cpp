// The side table of a macro call turned onto the bar, and the side values of a face.

#include "kern/datenmodell/Seitentransformation.h"

#include <gtest/gtest.h>

namespace {

SSeitenZeile Z(int s, int r0, int r1, int r2, int r3) { return {s, {r0, r1, r2, r3}}; }

TEST(Seitentransformation, MacroOnItsSide)
{
    CSeitenTabelle t = SeitenTabelleIdentitaet();
    TransformiereSeiten(t, 1, 1, 0);
    EXPECT_EQ(t, SeitenTabelleIdentitaet());

    t = SeitenTabelleIdentitaet();
    TransformiereSeiten(t, 1, 2, 0); // "rechts"
    EXPECT_EQ(t[1], Z(2, 0, 1, 2, 3));
    EXPECT_EQ(t[5], Z(5, 3, 0, 1, 2));
    EXPECT_EQ(t[6], Z(6, 1, 2, 3, 0));

    t = SeitenTabelleIdentitaet();
    TransformiereSeiten(t, 1, 5, 0); // "anfang": three turns about the cross axis
    EXPECT_EQ(t[1], Z(5, 0, 1, 2, 3));
    EXPECT_EQ(t[3], Z(6, 2, 3, 0, 1));

    t = SeitenTabelleIdentitaet();
    TransformiereSeiten(t, 1, 1, 1);
    EXPECT_EQ(t[1], Z(1, 1, 2, 3, 0));
    EXPECT_EQ(t[3].nSeite, 3);
    EXPECT_EQ((std::array<int, 4>{t[2].nSeite, t[4].nSeite, t[5].nSeite, t[6].nSeite}),
              (std::array<int, 4>{6, 5, 2, 4}));
}

// Every quarter-turn table entry is a turn: n turns and then 4 - n about the same side give
// the identity back, for every side.
TEST(Seitentransformation, TurnsAboutASideCancel)
{
    for (int b = 1; b <= 6; ++b)
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(::testing::Message() << "side " << b << " n " << n);
            CSeitenTabelle t = SeitenTabelleIdentitaet();
            TransformiereSeiten(t, b, b, n);
            EXPECT_NE(t, SeitenTabelleIdentitaet());
            TransformiereSeiten(t, b, b, 4 - n);
            EXPECT_EQ(t, SeitenTabelleIdentitaet());
        }
}

// A profile of length 3000, width 80 and height 60.
class Seitenwerte : public ::testing::Test {
protected:
    Seitenwerte() : m_E(9), m_P(13)
    {
        m_P[3].m_dWert = 3000;
        m_P[4].m_dWert = 80;
        m_P[5].m_dWert = 60;
        m_tabelle.SetzeArray(CParameterTabelle::E, &m_E);
        m_tabelle.SetzeArray(CParameterTabelle::P, &m_P);
    }
    std::array<double, 9> Werte() const
    {
        std::array<double, 9> w{};
        for (std::size_t i = 0; i < 9; ++i)
            w[i] = m_E[i].m_dWert;
        return w;
    }
    CParameterArray m_E, m_P;
    CParameterTabelle m_tabelle;
};

TEST_F(Seitenwerte, FaceExtentsBySideAndRotation)
{
    struct SFall {
        int nSeite, nDrehung;
        bool bTausch;
        std::array<double, 9> e;
    };
    const std::vector<SFall> faelle = {
        {1, 0, false, {0, 0, 60, 3000, 80, 1500, 40, 60, 30}},
        {1, 1, false, {3000, 0, 60, 80, 3000, 40, 1500, 60, 30}},
        {5, 0, false, {0, 0, 0, 60, 80, 30, 40, 3000, 1500}},
        {1, 0, true, {0, 0, 60, 80, 3000, 40, 1500, 60, 30}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.nSeite << "/" << f.nDrehung << "/" << f.bTausch);
        BerechneSeitenParameter(m_tabelle, f.nSeite, f.nDrehung, f.bTausch);
        EXPECT_EQ(Werte(), f.e);
    }
    EXPECT_EQ(m_E[3].m_nAchsCode, 0);
    EXPECT_EQ(m_E[8].m_nAchsCode, 4);
    EXPECT_EQ(m_E[0].m_nArt, CParameterEintrag::ART_LAENGE);
    // Arrays too short are not touched.
    m_P.resize(6);
    m_E[0].m_dWert = -1;
    BerechneSeitenParameter(m_tabelle, 1, 1, false);
    EXPECT_EQ(m_E[0].m_dWert, -1);
}

} // namespace
