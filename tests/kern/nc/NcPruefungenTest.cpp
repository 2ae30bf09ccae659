#include "kern/nc/NcPruefungen.h"

#include "KoerperFixture.h"

#include "kern/datenmodell/ParameterTabelle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SRichtung {
    double x, y, z;
    short nSeite;
    double dWinkel;
    int nErgebnis;
};

TEST(NcPruefungenTest, RichtungsvektorWinkelUndParallelitaet)
{
    const SRichtung faelle[] = {
        {0, 0, -1, 1, 90.0, 1},
        {0, 0, -1, 2, 90.0, 0},
        {1, -1, 0, 1, 315.0, 0},
        {-1, 0, 0, 6, 180.0, 1},
        {1, 0, 0, 5, 0.0, 1},
        {0, 3, 0, 2, 90.0, 1},
        {0, -2, 0, 4, 270.0, 1},
        {0, 0, 5, 3, 90.0, 1},
        {0, 0, -1, 0, 90.0, 0},  // no side
        {0, 0, -1, 7, 90.0, 0},
        {0, 0, 0, 1, 90.0, 0},   // a zero vector is parallel to nothing
        {0, 0.0001, -1, 1, 90.0, 0}, // 0.0057 degrees off the axis
    };
    for (const auto& f : faelle) {
        CBasisEintrag e;
        e.m_dRichtungX = f.x;
        e.m_dRichtungY = f.y;
        e.m_dRichtungZ = f.z;
        e.m_nSeite = f.nSeite;
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y << "," << f.z << " side " << f.nSeite);
        EXPECT_EQ(PruefeRichtungsvektor(e), f.nErgebnis);
        EXPECT_NEAR(e.m_dWinkel3, f.dWinkel, 1e-7);
        EXPECT_EQ(e.m_dWinkel1, 9999.9);
        EXPECT_EQ(e.m_dWinkel2, 9999.9);
    }
}

// A disc cutter on place 1: L1 300, L2 100 (free length 200), radius 1 200, radius 2 20,
// holder 50 long with radius 30.
class ReichweiteTest : public testing::Test {
protected:
    ReichweiteTest()
    {
        CWzDaten& wz = m_F.Wz(1, WZ_TYP_BOHRER);
        wz.m_dLaenge1 = 300.0;
        wz.m_dLaenge2 = 100.0;
        wz.m_dRadius1 = 200.0;
        wz.m_dRadius2 = 20.0;
        wz.m_dAufnahmeLaenge1 = 50.0;
        wz.m_dAufnahmeRadius1 = 30.0;
        m_aG.resize(20);
        m_E.m_Tabelle.SetzeArray(CParameterTabelle::G, &m_aG);
        m_E.m_pstrBasisDatei = std::make_unique<std::string>("B1");
    }

    int Pruefe(short nSeite, double k, short nDrehung, double dTiefe, double* pd,
               unsigned char bGespiegelt = 0)
    {
        m_E.m_nSeite = nSeite;
        m_aG[14].m_dWert = k;
        m_E.m_nDrehung = nDrehung;
        m_E.m_bGespiegelt = bGespiegelt;
        m_E.m_WzAnforderung.m_WzMin.m_dLaenge1 = dTiefe;
        return CNcProgramm(m_F.m_Umgebung).PruefeWerkzeugReichweite(m_E, pd, 0.0, 1);
    }

    CKoerperFixture m_F;
    CParameterArray m_aG;
    CBasisEintrag m_E;
};

// The G14 values below are chosen so that the flip flag k after the rotation's and the
// mirror's inversions is the one the comment names.
TEST_F(ReichweiteTest, KopfraumJenseitsDerFreienLaenge)
{
    double d = 0.0;
    auto& max = m_E.m_WzAnforderung.m_WzMax;
    max.m_dRadius2 = 0.0;
    // Side 1, k 0, rotation 1: lo 100, no second reach.
    max.m_dRadius1 = 100.0;
    EXPECT_EQ(Pruefe(1, 1, 1, 250.0, &d), 1);
    EXPECT_DOUBLE_EQ(d, 100.0);
    max.m_dRadius1 = 101.0;
    EXPECT_EQ(Pruefe(1, 1, 1, 250.0, &d), 0);
    EXPECT_DOUBLE_EQ(d, 100.0);
    // G14 0 with rotation 1 is k 1: the second reach 100 is accepted.
    EXPECT_EQ(Pruefe(1, 0, 1, 250.0, &d), 1);
    EXPECT_DOUBLE_EQ(d, 100.0);
    // Mirrored, k is 0 again.
    EXPECT_EQ(Pruefe(1, 0, 1, 250.0, &d, 1), 0);
}

TEST_F(ReichweiteTest, InnerhalbDerFreienLaengeZaehltDerSchaft)
{
    double d = 0.0;
    m_E.m_WzAnforderung.m_WzMax.m_dRadius1 = 178.0;
    m_E.m_WzAnforderung.m_WzMax.m_dRadius2 = 1000.0;
    // Depth 100: within the free length, the holder not reached: 200 - 20 - 2.
    EXPECT_EQ(Pruefe(1, 1, 2, 100.0, &d), 1);
    EXPECT_DOUBLE_EQ(d, 178.0);
    // Depth 160 passes F2 = 148: the wider holder counts: 200 - 30 - 2.
    EXPECT_EQ(Pruefe(1, 0, 1, 160.0, &d), 0);
    EXPECT_DOUBLE_EQ(d, 168.0);
}

TEST_F(ReichweiteTest, AuslaufZeilenAundB)
{
    struct SFall {
        short nSeite;
        double dG14;
        short nDrehung;
        double dTiefe;
        double dReichweite;
    };
    // Row A (side 1, k 0, rotation 0): depth in (185, 200] gets lo = max(65, 32) = 65.
    // Row B (side 1, k 1, rotation 2): lo = hi = 170. Holder reached (t > 148, r2 < 30): w 32.
    const SFall faelle[] = {
        {1, 0, 0, 200.0, 135.0},    // upper bound inclusive
        {1, 0, 0, 185.0, 168.0},    // lower bound exclusive: inside the lowered free length
        {1, 0, 0, 201.0, 100.0},    // beyond: the head's cell
        {1, 1, 2, 190.0, 30.0},     // row B
        {1, 1, 2, 201.0, -99799.9}, // B needs the minimum length within the last 15 mm
        {2, 1, 0, 190.0, 30.0},     // side 2 row B
        {5, 1, 0, 190.0, 135.0},    // side 5 row A
        {6, 1, 1, 190.0, 30.0},     // side 6 row B (k 0)
    };
    m_E.m_WzAnforderung.m_WzMax.m_dRadius1 = 1000.0;
    m_E.m_WzAnforderung.m_WzMax.m_dRadius2 = 1e9;
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "side " << f.nSeite << " G14 " << f.dG14 << " rot "
                                        << f.nDrehung << " t " << f.dTiefe);
        double d = 0.0;
        EXPECT_EQ(Pruefe(f.nSeite, f.dG14, f.nDrehung, f.dTiefe, &d), 0);
        EXPECT_NEAR(d, f.dReichweite, 1e-9);
    }
}

TEST_F(ReichweiteTest, ZweiteReichweiteDerDatei3)
{
    struct SFall {
        const char* pszDatei;
        short nSeite;
        double dG14;
        short nDrehung;
        double dTiefe;
        int nErgebnis;
        double dReichweite;
    };
    // First reach always short of 200; the second reach must be at least 30.
    const SFall faelle[] = {
        {"B1", 5, 0, 0, 190.0, 1, 30.0},  // row B: 30
        {"B3", 5, 0, 0, 190.0, 0, 30.0},  // side 5, rotation 0 beyond the free length
        {"B3", 5, 0, 0, 100.0, 1, 178.0}, // ... within it
        {"B3", 5, 1, 1, 250.0, 1, 100.0}, // side 5, rotation 1 (k 0, -Z row: hi 100)
        {"B3", 6, 0, 0, 250.0, 1, 100.0}, // side 6, rotation 0
        {"B3", 6, 1, 1, 190.0, 0, 30.0},  // side 6, rotation 1 beyond the free length
        {"B1", 6, 1, 1, 190.0, 1, 30.0},
        {"B3", 6, 1, 1, 100.0, 1, 178.0}, // ... within it
        {"B3", 1, 0, 1, 250.0, 0, 100.0}, // other sides never
        {"B1", 1, 0, 1, 250.0, 1, 100.0},
    };
    m_E.m_WzAnforderung.m_WzMax.m_dRadius1 = 200.0;
    m_E.m_WzAnforderung.m_WzMax.m_dRadius2 = 30.0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.pszDatei << " side " << f.nSeite << " rot "
                                        << f.nDrehung << " t " << f.dTiefe);
        *m_E.m_pstrBasisDatei = f.pszDatei;
        double d = 0.0;
        EXPECT_EQ(Pruefe(f.nSeite, f.dG14, f.nDrehung, f.dTiefe, &d), f.nErgebnis);
        EXPECT_NEAR(d, f.dReichweite, 1e-9);
    }
}

TEST_F(ReichweiteTest, OhneKopfraumOderWerkzeugKeineReichweite)
{
    double d = 0.0;
    m_E.m_WzAnforderung.m_WzMax.m_dRadius1 = -1e9;
    m_E.m_WzAnforderung.m_WzMax.m_dRadius2 = -1e9;
    EXPECT_EQ(Pruefe(3, 0, 0, 250.0, &d), 0);
    EXPECT_EQ(Pruefe(1, 0, 4, 250.0, &d), 0);
    EXPECT_EQ(Pruefe(1, 2, 0, 250.0, &d), 0);
    EXPECT_EQ(CNcProgramm(m_F.m_Umgebung).PruefeWerkzeugReichweite(m_E, &d, 0.0, 10), 0);
    EXPECT_EQ(CNcProgramm(m_F.m_Umgebung).PruefeWerkzeugReichweite(m_E, &d, 0.0, -1), 0);
}

} // namespace
