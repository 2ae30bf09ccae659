// The head of a macro file as a new call reads it: table index, default side and orientation,
// and one parameter record per definition line.

#include "MakroFixture.h"

namespace {

const std::string KOPF_ANFANG = CrLf({"/*   QEX-Version : 3.0", "Macro-Name:Bohrbild:01"});

// Expected values in the order the table rows list them, so {3, 2, 2, 0} means side 3, working
// rotation 2, rotation code 2 and no mirror bits.
struct Lage {
    int nSeite, nArbeitsDrehung, nDrehCode, nSpiegelBits;
};

} // namespace

// Adds nothing, but gives the tests their own suite name, which also becomes part of the directory
// name.
class MakroKopf : public MakroVerzeichnis {};

TEST_F(MakroKopf, BeispielkopfGibtTabellenindexSeiteUndParameter)
{
    Kopiere("M000001", "M000001");
    CMakroEintrag aufruf = Aufruf("M000001");
    CParameterArray u;

    ASSERT_EQ(aufruf.LeseKopf(u, m_senke, true), 0) << ::testing::PrintToString(aufruf.m_FehlerInfo.m_Daten);

    const auto& a = aufruf.m_AufrufDaten;
    EXPECT_EQ(a.m_strTabellenIndex, "01");
    EXPECT_EQ(a.m_nSeite, 2);
    EXPECT_EQ(a.m_nArbeitsDrehung, 0);
    EXPECT_EQ(a.m_nSpiegelBits, 0);
    // Has to stop the test on a wrong size, as the following lines index the array.
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].m_strName, "Abstand");
    EXPECT_EQ(u[0].m_nAchsCode, 0);
    EXPECT_EQ(u[0].m_nArt, 2);
    EXPECT_EQ(u[0].m_dWert, 100.0);
    EXPECT_EQ(u[1].m_strName, "Anzahl");
    EXPECT_EQ(u[1].m_nAchsCode, 30);
    EXPECT_EQ(u[1].m_nArt, 4);
    EXPECT_EQ(u[1].m_dWert, 2.0);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
    // Reading never writes: no conversion of a current file, no backup.
    EXPECT_EQ(Dateien(), std::vector<std::string>{"M000001"});
}

TEST_F(MakroKopf, BearbeitungsseiteGibtSeiteDrehungUndSpiegelung)
{
    // A second side word replaces the first: "oben" alone gives side 1, "oben:0:links" gives side
    // 4. The code after the second word then decides between turning and mirroring: "links" with 3
    // gives mirror bits 2, "unten" with 2 gives working rotation 2.
    struct Fall {
        const char* zeile;
        Lage erwartet;
    } const faelle[] = {
        {"Bearbeitungsseite:oben:0", {1, 0, 7, 0}},
        {"Bearbeitungsseite:oben:0:links:3", {4, 0, 0, 2}},
        {"Bearbeitungsseite:oben:0:links:1", {4, 0, 0, 1}},
        {"Bearbeitungsseite:oben:0:unten:2", {3, 2, 2, 0}},
        {"Bearbeitungsseite:oben:0:ende:0", {6, 0, 0, 0}},
        {"Bearbeitungsseite:oben:0:anfang", {5, 0, 7, 0}},
        // An unknown side word gives side 0; an unknown code changes nothing further.
        {"Bearbeitungsseite:oben:0:seitlich:9", {0, 0, 7, 0}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        Schreibe("M000002", KOPF_ANFANG + CrLf({f.zeile}));
        CMakroEintrag aufruf = Aufruf("M000002");
        // The three fields start with values that differ from the usual results, so the test can
        // tell a reset from a field left alone. For "oben:0" the rotation goes from 3 to 0 and the
        // mirror bits from 4 to 0, but the rotation code stays 7, because only a known code after
        // the second side word sets it.
        aufruf.m_AufrufDaten.m_nDrehCode = 7;
        aufruf.m_AufrufDaten.m_nArbeitsDrehung = 3;
        aufruf.m_AufrufDaten.m_nSpiegelBits = 4;
        CParameterArray u;
        ASSERT_EQ(aufruf.LeseKopf(u, m_senke, false), 0);
        const auto& a = aufruf.m_AufrufDaten;
        EXPECT_EQ(a.m_nSeite, f.erwartet.nSeite);
        EXPECT_EQ(a.m_nArbeitsDrehung, f.erwartet.nArbeitsDrehung);
        EXPECT_EQ(a.m_nDrehCode, f.erwartet.nDrehCode);
        EXPECT_EQ(a.m_nSpiegelBits, f.erwartet.nSpiegelBits);
    }
}

TEST_F(MakroKopf, LeserEndetNachDenDefinitionen)
{
    Schreibe("M000003", KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:1",
                                            "Parameter Definition:A:X-Relativ:2:0:10:5:",
                                            "Parameter Zuweisung:B:X-Relativ:2:V0=1",
                                            "Macro-Name:Spaeter:09", "Bearbeitungsseite"}));
    CMakroEintrag aufruf = Aufruf("M000003");
    CParameterArray u;
    EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 0);
    EXPECT_EQ(aufruf.m_AufrufDaten.m_strTabellenIndex, "01");
    // The line that ended the head has been read and counted, hence 5 and not 4.
    EXPECT_EQ(aufruf.m_nZeile, 5);
}

TEST_F(MakroKopf, OhneParameterzahlBleibtDasArrayUnveraendert)
{
    Schreibe("M000004", KOPF_ANFANG);
    CMakroEintrag aufruf = Aufruf("M000004");
    // Three entries and the marker 8.5 stand for an array that was filled before. Without a
    // parameter count in the file the reader must neither empty nor resize it.
    CParameterArray u(3);
    u[2].m_dWert = 8.5;
    EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 0);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[2].m_dWert, 8.5);
}

TEST_F(MakroKopf, FehlerhafteKoepfe)
{
    struct Fall {
        const char* name;
        std::string inhalt;
        int nOrt;
        short nNr;
        int nZeile;
        const char* info;
        const char* wert;
    } const faelle[] = {
        {"Macro-Name ohne zweiten Doppelpunkt", CrLf({"/*   QEX-Version : 3.0", "Macro-Name:Bohrbild"}),
         6003, 2, 2, "", ""},
        {"Bearbeitungsseite ohne Doppelpunkt", KOPF_ANFANG + CrLf({"Bearbeitungsseite"}), 6010, 2, 3, "", ""},
        {"Bearbeitungsseite ohne zweiten", KOPF_ANFANG + CrLf({"Bearbeitungsseite:oben"}), 6003, 2, 3, "", ""},
        {"Parameterzahl ohne Doppelpunkt", KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter 2"}), 6021, 2, 3, "", ""},
        {"mehr als 20 Parameter", KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:21:x"}), 6022, 11, 3, "21", ""},
        {"negative Parameterzahl", KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:-5"}), 6022, 11, 3, "-5", ""},
        {"mehr Definitionen als Parameter",
         KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:1", "Parameter Definition:A:X-Relativ:2:0:10:5:",
                             "Parameter Definition:B:X-Relativ:2:0:10:5:"}),
         6023, 12, 5, "", "1"},
        {"weniger Definitionen als Parameter",
         KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:2", "Parameter Definition:A:X-Relativ:2:0:10:5:",
                             "Auswertung beenden"}),
         6024, 12, 5, "", "2"},
        {"Dateiende vor den Definitionen", KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:1"}), 6024, 12, 3, "", "1"},
        // The parameter language's own error, with the line number of the macro file.
        {"unbekannte Achse",
         KOPF_ANFANG + CrLf({"Anzahl Macro-Parameter:1", "Parameter Definition:A:Q-Achse:2:0:10:5:"}), 18003,
         86, 4, "Q-Achse", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        // Writing truncates the file, so all cases can share one name without remains of a longer
        // one before.
        Schreibe("M000005", f.inhalt);
        CMakroEintrag aufruf = Aufruf("M000005");
        CParameterArray u;
        EXPECT_EQ(aufruf.LeseKopf(u, m_senke, true), 1);
        const auto& d = aufruf.m_FehlerInfo.m_Daten;
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_nZeile, f.nZeile);
        EXPECT_EQ(d.m_strInfo, f.info);
        EXPECT_EQ(d.m_strWert, f.wert);
        EXPECT_EQ(d.m_strDatei, (m_dir / "M000005").string());
        // Status 0 from Aufruf has turned into 2, the mark of a failed call.
        EXPECT_EQ(aufruf.m_nStatus, 2);
        // Shown once, as recorded, because errors are shown at once here.
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
        EXPECT_EQ(m_senke.m_aFehler[0], d);
    }
}

TEST_F(MakroKopf, FehlerWerdenNurAufWunschSofortGezeigt)
{
    Schreibe("M000006", KOPF_ANFANG + CrLf({"Bearbeitungsseite"}));
    CMakroEintrag aufruf = Aufruf("M000006");
    CParameterArray u;
    // With the last argument false the error is only recorded in the call. Showing it is then left
    // to the caller, so the return value must not be ignored.
    EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 1);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 6010);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

TEST_F(MakroKopf, OhneBesitzerWirdNichtsGelesen)
{
    Kopiere("M000001", "M000001");
    CMakroEintrag aufruf = Aufruf("M000001");
    // Aufruf has put in a dummy owner, which is taken away again here. The file itself is good, so
    // the empty array shows that the refusal comes from the missing owner.
    aufruf.m_pBesitzer = nullptr;
    CParameterArray u;
    EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 1);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 6000);
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerNr, 8);
    EXPECT_TRUE(u.empty());
}

// A file id from a machining-pass file names a file of the macro directory or nothing.
TEST_F(MakroKopf, FremdeDateiIdWirdAbgelehnt)
{
    // Unchecked, "M/../01" would read this file.
    std::filesystem::create_directories(m_dir / "M");
    // The file exists under the short name and the directory M makes the path resolvable, so
    // "M/../01" fails only if the id itself is checked.
    Kopiere("M000001", "01");
    // Three of these ids have the right length of seven characters and begin with M, so only a
    // check of each character can refuse them. The last two fail on the first letter and on the
    // length.
    for (const char* id : {"M/../01", "../M0001", "M00\n001", "M00:001", "X000001", "M0000012"}) {
        SCOPED_TRACE(id);
        CMakroEintrag aufruf = Aufruf(id);
        CParameterArray u;
        EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 1);
        EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 6001);
        EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerNr, 1);
        EXPECT_TRUE(u.empty());
    }
    // Subdirectories are listed too, so M belongs to the expected names.
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"01", "M"}));
}

TEST_F(MakroKopf, AlteDateiWirdVorDemLesenKonvertiert)
{
    Kopiere("M000010", "M000010");
    CMakroEintrag aufruf = Aufruf("M000010");
    CParameterArray u;
    // The converter's warnings go to m_senke and do not disturb the result, which is why 0 is
    // expected although the file needed conversion.
    ASSERT_EQ(aufruf.LeseKopf(u, m_senke, false), 0);
    ASSERT_EQ(u.size(), 2u);
    // Kind 1 in thousandths became kind 2 in millimetres.
    EXPECT_EQ(u[0].m_nArt, 2);
    EXPECT_EQ(u[0].m_dWert, 100.0);
    // The backup shows that the conversion was written to disk and not just done in memory for
    // this read.
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M000010", "M000010_2.50"}));
}

TEST_F(MakroKopf, FehlgeschlageneKonvertierungBringtIhrenFehlersatz)
{
    // No version line makes this an old file, and kind 9 does not exist. The fault sits in an
    // assignment, which is not part of the head, but the converter goes through the whole file and
    // so the head read fails as well.
    const std::string alt = CrLf({"Macro-Name:Alt:01", "Parameter Zuweisung:A:X-Relativ:9:V0=1"});
    Schreibe("M000007", alt);
    CMakroEintrag aufruf = Aufruf("M000007");
    CParameterArray u;
    EXPECT_EQ(aufruf.LeseKopf(u, m_senke, false), 1);
    // The place is the converter's own, 9007, taken over into the call's record instead of a
    // general head error.
    EXPECT_EQ(aufruf.m_FehlerInfo.m_Daten.m_nFehlerort, 9007);
    EXPECT_EQ(aufruf.m_nStatus, 2);
    // The converter shows its errors whatever the switch says.
    ASSERT_EQ(m_senke.m_aFehler.size(), 1u);
    EXPECT_EQ(Lies("M000007"), alt);
}
