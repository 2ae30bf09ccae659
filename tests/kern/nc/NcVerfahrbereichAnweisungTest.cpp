// The travel-range statement executed with the real NC writer on the NC fixture's pass.

#include "NcFixture.h"

#include "../datenmodell/BasisEintragFixture.h"

#include "kern/nc/NcVerfahrbereich.h"

namespace {

// The lines built with it read letter, axis, kind and assignment, separated by colons. The error
// cases below spoil the axis or the kind, which is 2 in the good lines.
const std::string PZ = "Parameter Zuweisung:";

// Joins two fixtures: the base class supplies the element and its reader, m_Nc the machine, the
// pass and the tools. The calculator m_Rechner links them, because the statement reaches it
// through the environment of the base class.
class VerfahrbereichAnweisung : public BasisEintragFixture {
protected:
    VerfahrbereichAnweisung()
    {
        auto& md = m_Nc.m_Maschinendaten;
        md.m_dXMin = -1000.0, md.m_dXMax = 10000.0;
        md.m_dYMin = -5000.0, md.m_dYMax = 5000.0;
        md.m_dZMin = -5000.0, md.m_dZMax = 5000.0;
        m_umgebung.pVerfahrbereich = &m_Rechner;
        m_W.resize(20);
        // Starts at 1 so that a test can see the statement clear it: it stays 1 when the range is
        // within reach and becomes 0 when it is not.
        m_W[14].m_dWert = 1.0;
    }

    std::unique_ptr<CBasisEintrag> Element()
    {
        auto e = Eintrag("B000020", 1, 0);
        e->m_pBgDaten = &m_Nc.Bg(0);
        e->m_nAufspannplatz = 0;
        e->m_WzAnforderung.m_nWzPlatz = 4;
        // The relative values are added to this point: X 0 to 100 gives 500 to 600, Y -10 to 10
        // gives 190 to 210, and Z -20 to 0 gives 30 to 50.
        e->m_dAbsolutX = 500.0, e->m_dAbsolutY = 200.0, e->m_dAbsolutZ = 50.0;
        e->m_Tabelle.SetzeArray(CParameterTabelle::W, &m_W);
        return e;
    }

    // On return zeile holds the line that follows the statement, so the caller can go on reading
    // from there.
    int Lies(CBasisEintrag& e, std::vector<std::string> zeilen, std::string& zeile)
    {
        CBasisFileLeser& leser = Anweisung(e, std::move(zeilen), zeile);
        return e.LeseVerfahrbereich(leser, 8, zeile);
    }

    static std::vector<std::string> Datei(const std::string& strZ2 = "Z-Relativ")
    {
        // Fehlerorte addresses these lines by index: 0 is the heading, 1 to 6 the range values, 7
        // the blank line, 8 the second heading, 9 to 14 the start and end values, 15 the line
        // after the statement. A change here shifts its table.
        return {"Verfahrbereich",
                PZ + "a:X-Relativ:2:U0=0", PZ + "b:X-Relativ:2:U1=100",
                PZ + "c:Y-Relativ:2:U2=-10", PZ + "d:Y-Relativ:2:U3=10",
                PZ + "e:Z-Relativ:2:U4=0", PZ + "f:" + strZ2 + ":2:U5=-20",
                "",
                "Start-End-Position",
                PZ + "a:X-Relativ:2:U0=0", PZ + "b:Y-Relativ:2:U1=0", PZ + "c:Z-Relativ:2:U2=0",
                PZ + "d:X-Relativ:2:U3=100", PZ + "e:Y-Relativ:2:U4=0", PZ + "f:Z-Relativ:2:U5=0",
                "NC-Unterprogramm:L1"};
    }

    // Must stay before m_Rechner, which is built from its environment.
    CNcFixture m_Nc;
    CNcVerfahrbereich m_Rechner{m_Nc.m_Umgebung};
};

TEST_F(VerfahrbereichAnweisung, BereicheUndStartEnde)
{
    auto e = Element();
    std::string zeile;
    ASSERT_EQ(Lies(*e, Datei(), zeile), 0) << ::testing::PrintToString(e->m_Fehler.m_Daten);
    EXPECT_EQ(e->m_Verfahrbereich, (CBasisEintrag::Bereich{500, 190, 30, 600, 210, 50}));
    for (int a = 0; a < 3; ++a) {
        EXPECT_LE(e->m_Positionsbereich[a], e->m_Verfahrbereich[a]);
        EXPECT_GE(e->m_Positionsbereich[a + 3], e->m_Verfahrbereich[a + 3]);
    }
    EXPECT_EQ(e->m_dStartX, 500.0);
    EXPECT_EQ(e->m_dEndeX, 600.0);
    EXPECT_EQ(e->m_dEndeZ, 50.0);
    EXPECT_EQ(zeile, "NC-Unterprogramm:L1");
    EXPECT_EQ(m_W[14].m_dWert, 1.0);
}

TEST_F(VerfahrbereichAnweisung, OhneAchszuordnungUndAusserReichweite)
{
    auto e = Element();
    std::string zeile;
    m_Nc.m_Maschinendaten.m_dZMax = 10.0; // the safe height alone lies above
    // Being out of reach is no reading error: the call still returns 0, and the outcome shows in
    // W[14].
    ASSERT_EQ(Lies(*e, Datei("keine Achszuordnung"), zeile), 0);
    EXPECT_EQ(e->m_Verfahrbereich[2], 50.0); // Z -20 took no part
    EXPECT_EQ(m_W[14].m_dWert, 0.0);
}

TEST_F(VerfahrbereichAnweisung, Fehlerorte)
{
    struct SFall {
        const char* name;
        int nLoeschen;          // line of Datei() to drop, -1 none
        int nErsetzen;          // line to replace, -1 none
        std::string ersatz;
        int nOrt;
        short nNr;
    };
    // The two Box cases combine a missing axis with the wrong kind 4. They get past the check that
    // reports 1050 or 1057 and are caught later, at 1053 and 1059.
    const SFall faelle[] = {
        {"kein Verfahrbereich", -1, 0, "Irgendwas", 1047, 2},
        {"siebter Wert", -1, 7, PZ + "g:X-Relativ:2:U5=1", 1048, 13},
        {"falsche Art", -1, 1, PZ + "a:X-Relativ:4:U0=0", 1050, 22},
        {"zu wenige", 6, -1, "", 1051, 13},
        {"kein Start-End", -1, 8, "NC-Unterprogramm:L1", 1054, 2},
        {"Start zu viele", -1, 15, PZ + "g:X-Relativ:2:U5=1", 1055, 13},
        {"Start falsche Art", -1, 9, PZ + "a:X-Relativ:4:U0=0", 1057, 22},
        {"Start zu wenige", 14, -1, "", 1058, 13},
        {"Box falsche Art", -1, 1, PZ + "a:keine Achszuordnung:4:U0=0", 1053, 22},
        {"Start Box falsche Art", -1, 9, PZ + "a:keine Achszuordnung:4:U0=0", 1059, 22},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto zeilen = Datei();
        if (f.nErsetzen >= 0)
            zeilen[static_cast<std::size_t>(f.nErsetzen)] = f.ersatz;
        if (f.nLoeschen >= 0)
            zeilen.erase(zeilen.begin() + f.nLoeschen);
        // A new element for each case, since the error data and status 2 would otherwise remain
        // from the one before.
        auto e = Element();
        std::string zeile;
        EXPECT_EQ(Lies(*e, zeilen, zeile), 1);
        EXPECT_EQ(e->m_Fehler.m_Daten.m_nFehlerort, f.nOrt);
        EXPECT_EQ(e->m_Fehler.m_Daten.m_nFehlerNr, f.nNr);
        EXPECT_EQ(e->GibStatus(), 2);
    }
    auto e = Element();
    // Without pass data the location is the same 1047 as for a wrong heading; only the number
    // differs, 8 instead of 2.
    e->m_pBgDaten = nullptr;
    std::string zeile;
    EXPECT_EQ(Lies(*e, Datei(), zeile), 1);
    EXPECT_EQ(e->m_Fehler.m_Daten.m_nFehlerort, 1047);
    EXPECT_EQ(e->m_Fehler.m_Daten.m_nFehlerNr, 8);
    // The file ends before "Start-End-Position".
    auto zeilen = Datei();
    zeilen.resize(8);
    auto e2 = Element();
    EXPECT_EQ(Lies(*e2, zeilen, zeile), 1);
    EXPECT_EQ(e2->m_Fehler.m_Daten.m_nFehlerort, 1052);
}

} // namespace
