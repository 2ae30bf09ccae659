// Value tables "T<id>.<index>" as the macro evaluation reads them into the O parameters.

#include "MakroFixture.h"

namespace {

// A table as the value-table editor writes it: a free first line, info lines, the count, rows.
std::string Tabelle(int nAnzahl, std::initializer_list<std::string_view> zeilen)
{
    std::string s = CrLf({"Makrotabelle Bohrbild", "Info: Systemtabelle"});
    s += "Anzahl Eintraege:" + std::to_string(nAnzahl) + "\r\n";
    for (auto z : zeilen) {
        s += z;
        s += "\r\n";
    }
    return s;
}

} // namespace

class MakroTabelle : public MakroVerzeichnis {
protected:
    CMakroEintrag Aufruf(const std::string& strIndex)
    {
        CMakroEintrag aufruf = MakroVerzeichnis::Aufruf("M000001");
        aufruf.m_AufrufDaten.m_strTabellenIndex = strIndex;
        aufruf.m_nAuswertungBegonnen = 1;
        return aufruf;
    }
};

TEST_F(MakroTabelle, ZeilenWerdenZuOParametern)
{
    Schreibe("T000001.01", Tabelle(3, {"N1:125:Abstand", "", "N2:-40", "N3:0", "", ""}));
    CMakroEintrag aufruf = Aufruf("01");

    ASSERT_EQ(aufruf.LeseTabelle(&m_senke), 0) << ::testing::PrintToString(aufruf.m_TabellenFehlerInfo.m_Daten);

    ASSERT_EQ(aufruf.m_aO.size(), 4u);
    const double erwartet[] = {0.0, 12.5, -4.0, 0.0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(aufruf.m_aO[i].m_dWert, erwartet[i]) << "O" << i;
        EXPECT_EQ(aufruf.m_aO[i].m_nArt, 2);
        EXPECT_EQ(aufruf.m_aO[i].m_nAchsCode, 30);
    }
    // The table is what the expressions of the call read as O.
    EXPECT_EQ(aufruf.m_Tabelle.Element(CParameterTabelle::O, 1)->m_dWert, 12.5);
    EXPECT_EQ(aufruf.m_nAuswertungBegonnen, 1);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

TEST_F(MakroTabelle, EigeneTabelleMitGleicherZeilenzahlWieDieSystemtabelle)
{
    // 01 is missing: the first system table that exists counts.
    Schreibe("T000001.03", Tabelle(2, {"N1:1", "N2:2"}));
    Schreibe("T000001.50", Tabelle(2, {"N1:10", "N2:20"}));
    CMakroEintrag aufruf = Aufruf("50");
    ASSERT_EQ(aufruf.LeseTabelle(&m_senke), 0);
    ASSERT_EQ(aufruf.m_aO.size(), 3u);
    EXPECT_EQ(aufruf.m_aO[2].m_dWert, 2.0);
    // The look-up at the system tables left the record of this table.
    EXPECT_EQ(aufruf.m_TabellenFehlerInfo.m_Daten.m_strDatei, (m_dir / "T000001.50").string());
}

TEST_F(MakroTabelle, FehlerhafteTabellen)
{
    const std::string meldung = "Achtung die Anzahl der Tabelleneinträge der Tabelle " +
                                (m_dir / "T000001.50").string() +
                                " stimmt nicht mit den der Belvarsystemtabellen überein! Bitte "
                                "Tabelleneinträge anpassen!";
    struct Fall {
        const char* name;
        std::string strIndex;
        std::string systemtabelle; // T000001.01, none when empty
        std::string inhalt;        // of the call's table, none when empty
        int nOrt;
        short nNr;
        int nZeile;
        std::string zeilentext;
        std::string info;
    } const faelle[] = {
        {"Zeilen vertauscht", "01", "", Tabelle(2, {"N2:5", "N1:5"}), 6052, 2, 4, "N2:5", ""},
        {"Kommentar nach der letzten Zeile", "01", "", Tabelle(2, {"N1:5", "N2:5", "", "Ende"}), 6054, 2, 7,
         "Ende", ""},
        {"weniger Zeilen als angegeben", "01", "", Tabelle(3, {"N1:5", "N2:5", ""}), 6054, 2, 6, "", ""},
        {"Zeile ohne N", "01", "", Tabelle(1, {"1:5"}), 6051, 2, 4, "1:5", ""},
        {"Zeile ohne Doppelpunkt", "01", "", Tabelle(1, {"N1 5"}), 6053, 2, 4, "N1 5", ""},
        {"keine Anzahl", "01", "", CrLf({"Anzahl Eintraege:1", "N1:5"}), 6049, 2, 2, "", ""},
        {"Anzahl ohne Doppelpunkt", "01", "", CrLf({"Kopf", "Anzahl Eintraege 1", "N1:5"}), 6050, 2, 2,
         "Anzahl Eintraege 1", ""},
        {"negative Anzahl", "01", "", Tabelle(-1, {}), 6054, 2, 3, "Anzahl Eintraege:-1", ""},
        // Counts at and beyond the largest int: the rows are compared with the count, which
        // must not overflow when moved by one.
        {"Anzahl ueber int", "01", "", CrLf({"Kopf", "Anzahl Eintraege:99999999999", "N1:5"}), 6054, 2, 3,
         "", ""},
        {"groesste Anzahl", "01", "", CrLf({"Kopf", "Anzahl Eintraege:2147483647", "N1:5"}), 6054, 2, 3,
         "", ""},
        {"leere Datei", "01", "", "", 6048, 2, 0, "", ""},
        {"eigene Tabelle kuerzer als die Systemtabelle", "50", Tabelle(5, {"N1:1", "N2:2", "N3:3", "N4:4", "N5:5"}),
         Tabelle(4, {"N1:1", "N2:2", "N3:3", "N4:4"}), 6052, 11, 3, "", meldung},
        {"eigene Tabelle ohne Systemtabelle", "50", "", Tabelle(1, {"N1:1"}), 6052, 11, 3, "", meldung},
        {"leerer Index", "", "", "", 6047, 1, 0, "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_senke.m_aFehler.clear();
        std::filesystem::remove(m_dir / "T000001.01");
        if (!f.systemtabelle.empty())
            Schreibe("T000001.01", f.systemtabelle);
        const std::string name = "T000001." + f.strIndex;
        std::filesystem::remove(m_dir / name);
        if (!f.inhalt.empty() || f.nOrt == 6048)
            Schreibe(name, f.inhalt);
        CMakroEintrag aufruf = Aufruf(f.strIndex);

        EXPECT_EQ(aufruf.LeseTabelle(&m_senke), 1);

        const auto& d = aufruf.m_TabellenFehlerInfo.m_Daten;
        EXPECT_EQ(d.m_nFehlerort, f.nOrt);
        EXPECT_EQ(d.m_nFehlerNr, f.nNr);
        EXPECT_EQ(d.m_nZeile, f.nZeile);
        EXPECT_EQ(d.m_strZeilentext, f.zeilentext);
        EXPECT_EQ(d.m_strInfo, f.info);
        EXPECT_EQ(d.m_strDatei, (m_dir / name).string());
        EXPECT_EQ(aufruf.m_nStatus, 2);
        EXPECT_EQ(aufruf.m_nAuswertungBegonnen, 0);
        // The main error record is not the table's.
        EXPECT_FALSE(aufruf.m_FehlerInfo.m_Daten.IstGesetzt());
        ASSERT_FALSE(m_senke.m_aFehler.empty());
        EXPECT_EQ(m_senke.m_aFehler.back(), d);
    }
}

// The index comes from the macro head or a machining-pass file and may only name a table of
// this macro.
TEST_F(MakroTabelle, IndexMitPfadteilWirdNichtGeoeffnet)
{
    std::filesystem::create_directories(m_dir / "T000001.x");
    Schreibe("geheim", Tabelle(1, {"N1:99"}));
    CMakroEintrag aufruf = Aufruf("x/../geheim");
    EXPECT_EQ(aufruf.LeseTabelle(nullptr), 1);
    EXPECT_EQ(aufruf.m_TabellenFehlerInfo.m_Daten.m_nFehlerort, 6047);
    EXPECT_TRUE(aufruf.m_aO.empty());
}

TEST_F(MakroTabelle, SystemtabellenAnzahl)
{
    CMakroEintrag aufruf = Aufruf("50");
    EXPECT_EQ(aufruf.GibSystemTabellenAnzahl(nullptr), -1);

    // Own tables (50 and above) do not count.
    Schreibe("T000001.50", Tabelle(7, {}));
    EXPECT_EQ(aufruf.GibSystemTabellenAnzahl(nullptr), -1);

    Schreibe("T000001.49", Tabelle(4, {}));
    EXPECT_EQ(aufruf.GibSystemTabellenAnzahl(nullptr), 4);

    // An unreadable first system table gives 0 and the reason.
    Schreibe("T000001.02", CrLf({"Kopf", "ohne Anzahl"}));
    EXPECT_EQ(aufruf.GibSystemTabellenAnzahl(&m_senke), 0);
    EXPECT_EQ(aufruf.m_TabellenFehlerInfo.m_Daten.m_nFehlerort, 6049);
    EXPECT_EQ(aufruf.m_TabellenFehlerInfo.m_Daten.m_strDatei, (m_dir / "T000001.02").string());
    EXPECT_EQ(m_senke.m_aFehler.size(), 1u);
}
