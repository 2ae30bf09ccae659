// Writing a call's values back into its macro file as the macro's defaults.

#include "MakroFixture.h"
#include "testhilfe/VollePlatte.h"

#include "plattform/AtomareDatei.h"

namespace {

// Sets the value alone; the other fields of each entry keep their defaults, because the tests
// expect just the numbers to reach the file.
CParameterArray Werte(std::initializer_list<double> werte)
{
    CParameterArray a;
    for (double w : werte) {
        CParameterEintrag p;
        p.m_dWert = w;
        a.push_back(p);
    }
    return a;
}

const std::string KOPF = CrLf({"/*   QEX-Version : 3.0", "Macro-Name:Bohrbild:01"});

} // namespace

// Adds a ready-made call to the macro directory fixture. Tests that need another side, rotation or
// index set m_AufrufDaten on a plain Aufruf instead.
class MakroVorgaben : public MakroVerzeichnis {
protected:
    // The call of the example head on "unten", turned by 180 degrees, with table 07.
    CMakroEintrag UntenGedreht()
    {
        CMakroEintrag aufruf = Aufruf("M000001");
        aufruf.m_AufrufDaten.m_strTabellenIndex = "07";
        aufruf.m_AufrufDaten.m_nSeite = 3;
        aufruf.m_AufrufDaten.m_nArbeitsDrehung = 2;
        return aufruf;
    }
};

TEST_F(MakroVorgaben, UntenGedrehtGibtGenauDieErwartetenBytes)
{
    Kopiere("M000001", "M000001");
    CMakroEintrag aufruf = UntenGedreht();

    ASSERT_EQ(aufruf.SchreibeParameterVorgaben(Werte({250.0, 3.0}), m_senke, true), 0)
        << ::testing::PrintToString(aufruf.m_FehlerInfo.m_Daten);

    // Compared byte for byte with a stored result, so line ends, number format and untouched lines
    // count as well as the changed fields.
    EXPECT_EQ(Lies("M000001"), Testdaten("M000001.vorgaben"));
    // The directory must hold the macro file alone afterwards: no temporary or backup file may
    // remain.
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000001"});
    EXPECT_TRUE(m_senke.m_aFehler.empty());

    // What was written reads back as the defaults of the next new call.
    CMakroEintrag neu = Aufruf("M000001");
    // Filled by LeseKopf with the parameters of the head; 250.0 was the first value written above.
    CParameterArray u;
    ASSERT_EQ(neu.LeseKopf(u, m_senke, true), 0);
    EXPECT_EQ(neu.m_AufrufDaten.m_strTabellenIndex, "07");
    EXPECT_EQ(neu.m_AufrufDaten.m_nSeite, 3);
    EXPECT_EQ(neu.m_AufrufDaten.m_nArbeitsDrehung, 2);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].m_dWert, 250.0);
}

TEST_F(MakroVorgaben, AbbruchMittenImSchreibenLaesstDasOriginal)
{
    Kopiere("M000001", "M000001");
    const std::string vorher = Lies("M000001");
    CMakroEintrag aufruf = UntenGedreht();

    {
        // The object lives just for this block, so the limit is gone before the file is read back.
        // WarVoll confirms that the write really hit the limit and did not fail for another
        // reason.
        kervtest::CVollePlatte platte(100);
        EXPECT_EQ(aufruf.SchreibeParameterVorgaben(Werte({250.0, 3.0}), m_senke, true), 1);
        EXPECT_TRUE(platte.WarVoll());
    }

    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 6001);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerNr, 1);
    // The old content must survive complete, which rules out writing straight into the macro file.
    // The directory check after it rules out a half-written leftover.
    EXPECT_EQ(Lies("M000001"), vorher);
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000001"});
    EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
}

TEST_F(MakroVorgaben, SeitenwortUndOrientierungscode)
{
    // The first side and its field are kept, and the side word and code of the call replace or
    // extend what follows. Rotation 2 gives code 2 even with mirror bit 1 set; otherwise bit 1
    // gives 1, bit 2 gives 3 and neither gives 0. Rotation 1 has no code of its own, so side 5
    // becomes "anfang:0".
    struct Fall {
        const char* zeile;
        int nSeite, nArbeitsDrehung, nSpiegelBits;
        const char* erwartet;
    } const faelle[] = {
        {"Bearbeitungsseite:oben:0:rechts:0", 3, 2, 1, "Bearbeitungsseite:oben:0:unten:2"},
        // Mirror bit 1 is tested before bit 2.
        {"Bearbeitungsseite:oben:0:rechts:0", 1, 0, 3, "Bearbeitungsseite:oben:0:oben:1"},
        {"Bearbeitungsseite:oben:0:rechts:0", 4, 0, 2, "Bearbeitungsseite:oben:0:links:3"},
        {"Bearbeitungsseite:oben:0:rechts", 6, 0, 0, "Bearbeitungsseite:oben:0:ende:0"},
        {"Bearbeitungsseite:oben:frei", 5, 1, 0, "Bearbeitungsseite:oben:frei:anfang:0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        Schreibe("M000002", KOPF + CrLf({f.zeile, "Auswertung beenden"}));
        CMakroEintrag aufruf = Aufruf("M000002");
        // Same index as in KOPF, so the Macro-Name line is rewritten to itself and the expected
        // text can reuse KOPF.
        aufruf.m_AufrufDaten.m_strTabellenIndex = "01";
        aufruf.m_AufrufDaten.m_nSeite = f.nSeite;
        aufruf.m_AufrufDaten.m_nArbeitsDrehung = f.nArbeitsDrehung;
        aufruf.m_AufrufDaten.m_nSpiegelBits = f.nSpiegelBits;
        // An empty value list is accepted because these files have no parameter count line to
        // compare it with.
        ASSERT_EQ(aufruf.SchreibeParameterVorgaben({}, m_senke, true), 0);
        EXPECT_EQ(Lies("M000002"), KOPF + CrLf({f.erwartet, "Auswertung beenden"}));
    }
}

TEST_F(MakroVorgaben, DefinitionBehaeltIhreQuelle)
{
    Schreibe("M000003",
             KOPF + CrLf({"Anzahl Macro-Parameter:2", "Parameter Definition:Breite:Y-Relativ:2:0:100:10.000:YV1",
                          "Parameter Definition:Tiefe:Z-Relativ:2:0:50:5",
                          // Ends the definitions and goes out unexamined, although it is no
                          // valid "Macro-Name" line.
                          "Macro-Name:ohne Index", "Macro-Name:Nochmal:33"}));
    CMakroEintrag aufruf = Aufruf("M000003");
    // Replaces both 01 in the head and 33 in the last line: after the line that ends the
    // definitions, Macro-Name lines are handled again.
    aufruf.m_AufrufDaten.m_strTabellenIndex = "12";
    aufruf.m_AufrufDaten.m_nSeite = 1;

    ASSERT_EQ(aufruf.SchreibeParameterVorgaben(Werte({55.5, -7.25}), m_senke, true), 0);

    // The value after the sixth colon is written with three decimals, so 55.5 becomes 55.500. The
    // source YV1 stays behind it; the second definition has no source and gets a closing colon
    // with nothing after it.
    EXPECT_EQ(Lies("M000003"),
              CrLf({"/*   QEX-Version : 3.0", "Macro-Name:Bohrbild:12", "Anzahl Macro-Parameter:2",
                    "Parameter Definition:Breite:Y-Relativ:2:0:100:55.500:YV1",
                    "Parameter Definition:Tiefe:Z-Relativ:2:0:50:-7.250:", "Macro-Name:ohne Index",
                    "Macro-Name:Nochmal:12"}));
}

TEST_F(MakroVorgaben, FehlerLassenDieDateiUnveraendert)
{
    struct Fall {
        const char* name;
        std::string inhalt;
        std::size_t nWerte;
        int nOrt;
        short nNr;
        int nZeile;
        const char* info;
        const char* wert;
    } const faelle[] = {
        {"Macro-Name ohne Index", CrLf({"/*   QEX-Version : 3.0", "Macro-Name:Bohrbild"}), 0, 6003, 2, 2, "", ""},
        {"Bearbeitungsseite ohne Doppelpunkt", KOPF + CrLf({"Bearbeitungsseite"}), 0, 6010, 2, 3, "", ""},
        {"Bearbeitungsseite ohne zweiten", KOPF + CrLf({"Bearbeitungsseite:oben"}), 0, 6003, 2, 3, "", ""},
        {"Parameterzahl ohne Doppelpunkt", KOPF + CrLf({"Anzahl Macro-Parameter"}), 0, 6021, 2, 3, "", ""},
        {"andere Parameterzahl als der Aufruf", KOPF + CrLf({"Anzahl Macro-Parameter:2:alt"}), 1, 6022, 11, 3, "2", ""},
        {"Definition mit fuenf Doppelpunkten",
         KOPF + CrLf({"Anzahl Macro-Parameter:1", "Parameter Definition:A:X-Relativ:2:0:10"}), 1, 6023, 2, 4, "", ""},
        {"mehr Definitionen als Werte",
         KOPF + CrLf({"Anzahl Macro-Parameter:1", "Parameter Definition:A:X-Relativ:2:0:10:5:",
                      "Parameter Definition:B:X-Relativ:2:0:10:5:"}),
         1, 6023, 12, 5, "", "1"},
        {"weniger Definitionen als Werte",
         KOPF + CrLf({"Anzahl Macro-Parameter:2", "Parameter Definition:A:X-Relativ:2:0:10:5:", "Ende"}), 2, 6024,
         12, 5, "", "2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The sink is shared by the cases, so it is emptied to let the check for exactly one
        // message hold in each pass.
        m_senke.m_aFehler.clear();
        Schreibe("M000004", f.inhalt);
        CMakroEintrag aufruf = Aufruf("M000004");
        // The entries hold default values; what matters is their number, which differs from the
        // count in the file in just the 6022 case.
        EXPECT_EQ(aufruf.SchreibeParameterVorgaben(CParameterArray(f.nWerte), m_senke, true), 1);
        const auto& d = aufruf.m_FehlerInfo.m_Daten;
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_nZeile, f.nZeile);
        EXPECT_EQ(d.m_strInfo, f.info);
        EXPECT_EQ(d.m_strWert, f.wert);
        EXPECT_EQ(aufruf.m_nStatus, 2);
        EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
        EXPECT_EQ(Lies("M000004"), f.inhalt);
        EXPECT_EQ(Dateien(), std::vector<std::string>{"M000004"});
    }
}

TEST_F(MakroVorgaben, SchreibgeschuetzteDateiBleibtWieSie)
{
    Kopiere("M000001", "M000001");
    // On POSIX, renaming a new file over an old one needs write permission on the directory, not
    // on the old file. The missing write bit therefore has to stop the call in its own right.
    std::filesystem::permissions(m_dir / "M000001", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read);
    CMakroEintrag aufruf = UntenGedreht();
    EXPECT_EQ(aufruf.SchreibeParameterVorgaben(Werte({250.0, 3.0}), m_senke, false), 1);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 6001);
    EXPECT_EQ(Lies("M000001"), Testdaten("M000001"));
}

TEST_F(MakroVorgaben, FehlerhafterAufrufSchreibtNichts)
{
    Kopiere("M000001", "M000001");
    CMakroEintrag aufruf = UntenGedreht();
    aufruf.m_nStatus = 2;
    aufruf.m_pBesitzer = nullptr;
    // State 2 is tested before the owner: with a null m_pBesitzer the call still returns 0 and
    // records no error. A result of 0 therefore does not prove that the file was written.
    EXPECT_EQ(aufruf.SchreibeParameterVorgaben(Werte({250.0, 3.0}), m_senke, true), 0);
    EXPECT_EQ(Lies("M000001"), Testdaten("M000001"));
    EXPECT_FALSE(aufruf.m_FehlerInfo.m_Daten.IstGesetzt());

    // In state 0 the missing owner is an error.
    aufruf.m_nStatus = 0;
    EXPECT_EQ(aufruf.SchreibeParameterVorgaben(Werte({250.0, 3.0}), m_senke, true), 1);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 6000);
    EXPECT_EQ(Lies("M000001"), Testdaten("M000001"));
}
