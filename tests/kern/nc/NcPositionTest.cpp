// The head position record: an assignment leaves nothing of the target behind.

#include "kern/nc/NcPosition.h"

#include <gtest/gtest.h>

namespace {

TEST(NcPosition, ZuweisungKopiertJedesFeld)
{
    CNcPosition quelle;
    quelle.m_dSicherheitsZ = 1.0;
    quelle.m_nFahrfall = 2;
    quelle.m_cBezugsende = 2;
    quelle.m_nAufspannplatz = 3;
    quelle.m_dRueckzugsebene = 4.0;
    quelle.m_dAnfahrebene = 5.0;
    quelle.m_dAnfahrX = 6.0;
    quelle.m_dAnfahrY = 7.0;
    quelle.m_dAnfahrZ = 8.0;
    quelle.m_Orientierung = {1, 4, 10.0, 11.0, 12.0};

    // A target whose every field differs from the source's.
    CNcPosition ziel;
    ziel.m_dSicherheitsZ = -1.0;
    ziel.m_nFahrfall = 0;
    ziel.m_cBezugsende = 1;
    ziel.m_nAufspannplatz = -1;
    ziel.m_dRueckzugsebene = ziel.m_dAnfahrebene = -1.0;
    ziel.m_dAnfahrX = ziel.m_dAnfahrY = ziel.m_dAnfahrZ = -1.0;
    ziel.m_Orientierung = {0, 6, -1.0, -2.0, -3.0};

    ziel = quelle;
    EXPECT_EQ(ziel, quelle);
    EXPECT_EQ(ziel.m_dAnfahrZ, 8.0);
    EXPECT_EQ(ziel.m_Orientierung.m_dWinkel3, 12.0);
}

} // namespace
