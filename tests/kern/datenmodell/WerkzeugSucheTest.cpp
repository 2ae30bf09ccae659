// The tool requirement statement over a real tool table: the block's bounds, the scan with the
// drill fallback, the choice per tool type, W0..W19 and the no-tool messages.

#include "BasisEintragFixture.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/WzTabellenSuche.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

plattform::CStringtabelle DeutscheTexte()
{
    auto t = plattform::CStringtabelle::LadeDatei(std::filesystem::path(KERV_QUELLEN) /
                                                  "daten/Stringtabelle_Deutsch.txt");
    return t ? *t : plattform::CStringtabelle();
}

std::string Z(const std::string& wort, const std::string& wert)
{
    return "Parameter Zuweisung:" + wort + ":keine Achszuordnung:2:V0=" + wert;
}

// A registered tool; further fields are the caller's.
CWzDaten& Werkzeug(CWzDatenArray& tab, int p, int nTyp, double dR1 = 3.0, double dL1 = 100.0,
             double dSL = 20.0)
{
    CWzDaten& t = tab[p];
    t.m_nStatus = WZ_STATUS_BELEGT;
    t.m_nTyp = static_cast<std::uint16_t>(nTyp);
    t.m_dRadius1 = dR1;
    t.m_dLaenge1 = dL1;
    t.m_dSchneidenlaenge = dSL;
    return t;
}

// A machine with 12 tool places, 10 of them in the magazine (11 and 12 are manual places),
// Z-Max 1000; the table holds the empty element 0 and places 1 to 12.
class WerkzeugSucheTest : public BasisEintragFixture {
protected:
    WerkzeugSucheTest() : m_suche(&m_pTabelle, m_texte)
    {
        m_umgebung.pWerkzeugSuche = &m_suche;
        m_versatz.m_nPlaetze = 12;
        m_versatz.m_nMagazin = 10;
        m_tabelle.SetSize(13);
        for (int p = 0; p < 13; ++p)
            m_tabelle[p].m_nPlatz = static_cast<std::uint16_t>(p);
        m_W.resize(20);
        m_G.resize(14);
    }

    CWzDaten& Wz(int p, int nTyp, double dR1 = 3.0, double dL1 = 100.0, double dSL = 20.0)
    {
        return Werkzeug(m_tabelle, p, nTyp, dR1, dL1, dSL);
    }

    // An entry of the owning pass on the top side, places 1 to 12 allowed, as the macro
    // evaluation prepares it.
    std::unique_ptr<CBasisEintrag> Neu()
    {
        auto e = std::make_unique<CBasisEintrag>(&m_umgebung);
        e->m_pBgDaten = &m_bg;
        e->m_nSeite = 1;
        e->m_nStatus = 0;
        e->m_aVParameter.resize(1);
        e->m_Tabelle.SetzeArray(CParameterTabelle::W, &m_W);
        e->m_Tabelle.SetzeArray(CParameterTabelle::G, &m_G);
        for (int p = 1; p <= 12 && p < static_cast<int>(e->m_WzAnforderung.m_abZulaessig.size()); ++p)
            e->m_WzAnforderung.m_abZulaessig[static_cast<std::size_t>(p)] = 1;
        return e;
    }

    // Runs the statement on the block's lines (after the "Werkzeugparameter" line); m_zeile
    // then holds the current line.
    int Block(CBasisEintrag& e, std::vector<std::string> zeilen, int nAuftrag = 8)
    {
        zeilen.insert(zeilen.begin(), "Werkzeugparameter");
        CBasisFileLeser& leser = Anweisung(e, std::move(zeilen), m_zeile);
        CBasisFileQuelle quelle(leser);
        return e.LeseWerkzeugparameter(quelle, nAuftrag, m_zeile);
    }

    // The chosen place, or -1 with the entry's error.
    int Sucht(std::vector<std::string> zeilen)
    {
        m_e = Neu();
        return Block(*m_e, std::move(zeilen)) == 0 ? m_e->m_WzAnforderung.GetWzPlatz() : -1;
    }

    plattform::CStringtabelle m_texte = DeutscheTexte();
    CWzDatenArray m_tabelle;
    CWzDatenArray* m_pTabelle = &m_tabelle;
    CWzTabellenSuche m_suche;
    CBgDaten m_bg;
    std::unique_ptr<CBasisEintrag> m_e;
    std::string m_zeile;
};

TEST_F(WerkzeugSucheTest, ChoosesByTheRulesOfTheType)
{
    struct SFall {
        const char* name;
        std::function<void(CWzDatenArray&)> tabelle;
        std::vector<std::string> block;
        int nPlatz; // -1: none fits
        std::string text; // line text of the no-tool error
    };
    const std::vector<SFall> faelle = {
        {"no fitting drill: a milling cutter of the magazine drills",
         [](CWzDatenArray& t) {
             Werkzeug(t, 1, WZ_TYP_BOHRER, 8.0);
             Werkzeug(t, 4, WZ_TYP_FRAESER, 3.0);
         },
         {"WZ-Typ:Bohrer", Z("Radius 1 Min", "2"), Z("Radius 1 Max", "5")}, 4, {}},
        {"a drill of the magazine before an earlier milling cutter",
         [](CWzDatenArray& t) {
             Werkzeug(t, 2, WZ_TYP_FRAESER, 4.0);
             Werkzeug(t, 7, WZ_TYP_BOHRER, 4.0);
         },
         {"WZ-Typ:Bohrer", Z("Radius 1 Max", "5")}, 7, {}},
        {"the choice goes by place: a manual drill after a magazine milling cutter",
         [](CWzDatenArray& t) {
             Werkzeug(t, 11, WZ_TYP_BOHRER, 4.0);
             Werkzeug(t, 9, WZ_TYP_FRAESER, 4.0);
         },
         {"WZ-Typ:Bohrer", Z("Radius 1 Max", "5")}, 11, {}},
        {"milling cutters of equal cutting length: the larger radius",
         [](CWzDatenArray& t) {
             Werkzeug(t, 3, WZ_TYP_FRAESER, 4.0, 100.0, 20.0);
             Werkzeug(t, 5, WZ_TYP_FRAESER, 6.0, 100.0, 20.0);
         },
         {"WZ-Typ:Fräser", Z("Schneidenbreite Max", "30")}, 5, {}},
        {"milling cutters, the larger radius first",
         [](CWzDatenArray& t) {
             Werkzeug(t, 3, WZ_TYP_FRAESER, 6.0, 100.0, 20.0);
             Werkzeug(t, 5, WZ_TYP_FRAESER, 4.0, 100.0, 20.0);
         },
         {"WZ-Typ:Fräser", Z("Schneidenbreite Max", "30")}, 3, {}},
        {"a longer cutting edge replaces one below the maximum",
         [](CWzDatenArray& t) {
             Werkzeug(t, 3, WZ_TYP_FRAESER, 6.0, 100.0, 10.0);
             Werkzeug(t, 5, WZ_TYP_FRAESER, 4.0, 100.0, 25.0);
         },
         {"WZ-Typ:Fräser", Z("Schneidenbreite Max", "30")}, 5, {}},
        {"swapped: the larger radius replaces the longer edge",
         [](CWzDatenArray& t) {
             Werkzeug(t, 3, WZ_TYP_FRAESER, 4.0, 100.0, 25.0);
             Werkzeug(t, 5, WZ_TYP_FRAESER, 6.0, 100.0, 10.0);
         },
         {"WZ-Typ:Fräser", Z("Schneidenbreite Max", "30")}, 5, {}},
        {"locked, unoccupied and not allowed places are passed over",
         [](CWzDatenArray& t) {
             Werkzeug(t, 2, WZ_TYP_BOHRER).m_nStatus |= WZ_STATUS_GESPERRT;
             Werkzeug(t, 3, WZ_TYP_BOHRER).m_nStatus = 0;
             Werkzeug(t, 6, WZ_TYP_BOHRER); // its allowed flag is cleared below
             Werkzeug(t, 8, WZ_TYP_BOHRER);
         },
         {"WZ-Typ:Bohrer"}, 8, {}},
        {"only passed-over places: no tool of the type",
         [](CWzDatenArray& t) {
             Werkzeug(t, 2, WZ_TYP_BOHRER).m_nStatus |= WZ_STATUS_GESPERRT;
             Werkzeug(t, 3, WZ_TYP_BOHRER).m_nStatus = 0;
             Werkzeug(t, 6, WZ_TYP_BOHRER);
         },
         {"WZ-Typ:Bohrer"}, -1, "kein passender WZ-Typ vorhanden"},
        {"tap: only the exact thread size",
         [](CWzDatenArray& t) {
             for (auto [p, d] : {std::pair{2, 6.0}, {3, 10.0}, {4, 8.0}, {5, 8.0}}) {
                 CWzDaten& w = Werkzeug(t, p, WZ_TYP_GEWINDEBOHRER);
                 w.m_nGewindeart = 1;
                 w.m_dGewindegroesse = d;
             }
         },
         {"WZ-Typ:Gewindebohrer", Z("Gewindeart", "1"), Z("Gewindegröße Max", "8")}, 4, {}},
        {"tap of another thread kind",
         [](CWzDatenArray& t) {
             CWzDaten& w = Werkzeug(t, 4, WZ_TYP_GEWINDEBOHRER);
             w.m_nGewindeart = 2;
             w.m_dGewindegroesse = 8.0;
         },
         {"WZ-Typ:Gewindebohrer", Z("Gewindeart", "1"), Z("Gewindegröße Max", "8")}, -1,
         "kein Gewindebohrer mit passender Gewindeart vorhanden"},
        {"no tool of the type",
         [](CWzDatenArray& t) { Werkzeug(t, 2, WZ_TYP_BOHRER); },
         {"WZ-Typ:Stufenbohrer"}, -1, "kein passender WZ-Typ vorhanden"},
        {"form cutter with angle, none with a fitting angle",
         [](CWzDatenArray& t) {
             Werkzeug(t, 2, WZ_TYP_FORMFRAESER_AK, 10.0).m_dWinkel = 45.0;
         },
         {"WZ-Typ:Formfräser AK", Z("Radius 1 Max", "8"), Z("Winkel Min", "30"),
          Z("Winkel Max", "40")},
         -1, "kein WZ mit passendem Winkel"},
        {"form cutter with angle: the longest shaft within the maximum",
         [](CWzDatenArray& t) {
             Werkzeug(t, 2, WZ_TYP_FORMFRAESER_AK, 10.0).m_dLaenge2 = 5.0;
             Werkzeug(t, 3, WZ_TYP_FORMFRAESER_AK, 10.0).m_dLaenge2 = 12.0;
             Werkzeug(t, 4, WZ_TYP_FORMFRAESER_AK, 10.0).m_dLaenge2 = 7.0;
         },
         {"WZ-Typ:Formfräser AK", Z("Radius 1 Max", "8"), Z("Länge 2 Max", "10")}, 4, {}},
        {"form cutter by its name",
         [](CWzDatenArray& t) {
             Werkzeug(t, 2, WZ_TYP_FORMFRAESER).m_strName = "17";
             Werkzeug(t, 3, WZ_TYP_FORMFRAESER).m_strName = "42";
         },
         {"WZ-Typ:Formfräser", Z("Name", "42")}, 3, {}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_tabelle = CWzDatenArray();
        m_tabelle.SetSize(13);
        f.tabelle(m_tabelle);
        m_e = Neu();
        m_e->m_WzAnforderung.m_abZulaessig[6] = 0;
        const int n = Block(*m_e, f.block);
        if (f.nPlatz < 0) {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(m_e->m_nStatus, 1);
            EXPECT_EQ(m_e->m_Fehler.m_Daten.m_nFehlerort, 1070);
            EXPECT_EQ(m_e->m_Fehler.m_Daten.m_nFehlerNr, 44);
            EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strZeilentext, f.text);
            EXPECT_EQ(m_e->m_WzAnforderung.GetWzPlatz(), 0);
        } else {
            ASSERT_EQ(n, 0) << m_e->m_Fehler.m_Daten.m_nFehlerort;
            EXPECT_EQ(m_e->m_WzAnforderung.GetWzPlatz(), f.nPlatz);
            EXPECT_EQ(m_e->m_WzAnforderung.m_nWzPlatzAuswahl, f.nPlatz);
            EXPECT_EQ(m_e->m_WzAnforderung.m_nWzTyp, m_tabelle[f.nPlatz].m_nTyp);
            EXPECT_EQ(m_W[5].m_dWert, m_tabelle[f.nPlatz].m_nTyp);
            EXPECT_EQ(m_W[14].m_dWert, f.nPlatz);
            EXPECT_EQ(m_e->m_WzAnforderung.m_abZulaessig[static_cast<std::size_t>(f.nPlatz)], 0);
        }
    }
}

// The spindle at Z-Max must keep 10 mm between the tool tip and the collision curve.
TEST_F(WerkzeugSucheTest, LengthLeavesRoomAboveTheCollisionCurve)
{
    m_versatz.m_dZMax = 300.0;
    Wz(2, WZ_TYP_BOHRER, 3.0, 200.0);
    m_bg.m_ProfilDaten.m_dKollMax[CProfilDaten::Z] = 95.0; // 300 - 200 - 95 = 5
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer", Z("Länge 1 Min", "150")}), -1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strZeilentext, "kein WZ mit außreichender Länge");
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strWert, "minimale Länge = 150.0 mm");
    m_bg.m_ProfilDaten.m_dKollMax[CProfilDaten::Z] = 85.0; // exactly 15
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer", Z("Länge 1 Min", "150")}), 2);
    // The longer holder counts against the minimum length.
    m_tabelle[2].m_dAufnahmeLaenge2 = 60.0;
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer", Z("Länge 1 Min", "150")}), -1);
}

TEST_F(WerkzeugSucheTest, MessageNamesTheBoundsOrLeavesOpenOnesEmpty)
{
    Wz(2, WZ_TYP_BOHRER, 8.0);
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer", Z("Radius 1 Min", "2.5"), Z("Radius 1 Max", "5")}), -1);
    CFehlerDaten d = m_e->m_Fehler.m_Daten;
    EXPECT_EQ(d.m_strZeilentext, "kein WZ mit zulässigem Durchmesser");
    EXPECT_EQ(d.m_strWert, "minimaler Durchmesser =   5.0 mm");
    EXPECT_EQ(d.m_strInfo, "maximaler Durchmesser =  10.0 mm");
    EXPECT_EQ(d.m_nZeile, 4); // the line that ended the block: the end of the file

    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer", Z("Radius 1 Max", "5")}), -1);
    d = m_e->m_Fehler.m_Daten;
    EXPECT_EQ(d.m_strWert, "");
    EXPECT_EQ(d.m_strInfo, "maximaler Durchmesser =  10.0 mm");

    // A failed search is shown at once while errors are shown immediately.
    CFehlerSammler senke;
    m_umgebung.pFehlerSofort = &senke;
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer", Z("Radius 1 Max", "5")}), -1);
    ASSERT_EQ(senke.m_aFehler.size(), 1u);
    EXPECT_EQ(senke.m_aFehler[0].m_nFehlerort, 1070);
}

TEST_F(WerkzeugSucheTest, ChosenToolFillsWInTheRecordsOrder)
{
    CWzDaten& t = Wz(6, WZ_TYP_BOHRER, 2.0, 101.0, 4.0);
    t.m_dLaenge2 = 102.0;
    t.m_dRadius2 = 3.0;
    t.m_dDrehzahl = 6000.0;
    t.m_dVorschubBohren = 1.5;
    t.m_dVorschubFraesen = 2.5;
    t.m_dAufnahmeLaenge1 = 30.0;
    t.m_dAufnahmeLaenge2 = 35.0;
    t.m_dAufnahmeRadius1 = 11.0;
    t.m_nMaterial = 2;
    t.m_nGewindeart = 3;
    t.m_dGewindegroesse = 6.0;
    t.m_dWinkel = 118.0;
    t.m_dLaenge3 = 103.0;
    t.m_dRadius3 = 12.0;
    t.m_dAufnahmeRadius2 = 13.0;
    m_e = Neu();
    m_e->m_WzAnforderung.m_abZulaessig[6] = 1;
    ASSERT_EQ(Block(*m_e, {"WZ-Typ:Bohrer"}), 0);
    const std::vector<double> erwartet = {101, 102, 2,  3,   4, 1, 6000, 1.5, 2.5, 35,
                                          11,  2,   3,  6, 6, 118, 103, 12,  35,  13};
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(m_W[i].m_dWert, erwartet[i]) << "W" << i;
}

TEST_F(WerkzeugSucheTest, SecondBlockOfTheSameElementTakesAnotherPlace)
{
    Wz(2, WZ_TYP_BOHRER);
    Wz(5, WZ_TYP_BOHRER);
    m_e = Neu();
    ASSERT_EQ(Block(*m_e, {"WZ-Typ:Bohrer"}), 0);
    EXPECT_EQ(m_e->m_WzAnforderung.GetWzPlatz(), 2);
    ASSERT_EQ(Block(*m_e, {"WZ-Typ:Bohrer"}), 0);
    EXPECT_EQ(m_e->m_WzAnforderung.GetWzPlatz(), 5);
    EXPECT_EQ(Block(*m_e, {"WZ-Typ:Bohrer"}), 1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strZeilentext, "kein passender WZ-Typ vorhanden");
}

TEST_F(WerkzeugSucheTest, DiscCutterNeedsTheReachAndKeepsIt)
{
    Wz(3, WZ_TYP_SCHEIBENFRAESER, 50.0, 100.0, 4.0);
    Wz(5, WZ_TYP_SCHEIBENFRAESER, 50.0, 100.0, 4.0);
    m_reichweite.m_Antworten[5] = 42.5; // place 3 does not reach
    ASSERT_EQ(Sucht({"WZ-Typ:Scheibenfräser", Z("Länge 2 Min", "1")}), 5);
    EXPECT_EQ(m_G[13].m_dWert, 42.5);
    // Scan and choice ask with the tool's cutting length when a minimum Länge 2 is given.
    const std::vector<std::pair<int, double>> gefragt = {{3, 4.0}, {5, 4.0}, {5, 4.0}};
    EXPECT_EQ(m_reichweite.m_aGefragt, gefragt);

    m_reichweite.m_Antworten.clear();
    EXPECT_EQ(Sucht({"WZ-Typ:Scheibenfräser", Z("Radius 1 Max", "30"), Z("Radius 2 Max", "7")}), -1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strZeilentext, "kein WZ mit außreichender Eintauchtiefe");
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strWert, "benötigte Eintauchtiefe =  30.0 mm");
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strInfo, "benötigte U-Schnitttiefe =   7.0 mm");

    // A side the element cannot have stops the search: status 2, not shown.
    CFehlerSammler senke;
    m_umgebung.pFehlerSofort = &senke;
    m_e = Neu();
    m_e->m_nSeite = 7;
    EXPECT_EQ(Block(*m_e, {"WZ-Typ:Scheibenfräser"}), 1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_nFehlerort, 1068);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_nFehlerNr, 19);
    EXPECT_EQ(m_e->m_nStatus, 2);
    EXPECT_TRUE(senke.m_aFehler.empty());
}

// Machine counts beyond the table, a table smaller than the requirement's flags and no table
// at all read nothing out of range.
TEST_F(WerkzeugSucheTest, PlaceLoopsStayInsideTableAndFlags)
{
    Wz(2, WZ_TYP_BOHRER);
    m_versatz.m_nPlaetze = 300;
    m_versatz.m_nMagazin = 250;
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer"}), 2);

    m_e = Neu(); // flags for 13 elements
    m_tabelle.SetSize(3);
    EXPECT_EQ(Block(*m_e, {"WZ-Typ:Bohrer"}), 0);
    EXPECT_EQ(m_e->m_WzAnforderung.GetWzPlatz(), 2);
    m_tabelle.SetSize(40);
    Wz(30, WZ_TYP_BOHRER);
    m_e->m_WzAnforderung.m_abZulaessig.assign(13, 1);
    EXPECT_EQ(Block(*m_e, {"WZ-Typ:Bohrer", Z("Radius 1 Min", "9")}), 1);

    m_pTabelle = nullptr;
    EXPECT_EQ(m_suche.GibWzAnzahl(), 0u);
    EXPECT_EQ(m_suche.GibWzTyp(2), 0);
    EXPECT_EQ(Sucht({"WZ-Typ:Bohrer"}), -1);
    EXPECT_EQ(m_e->m_Fehler.m_Daten.m_strZeilentext, "kein passender WZ-Typ vorhanden");
    EXPECT_TRUE(m_e->m_WzAnforderung.m_abZulaessig.empty());
}

TEST_F(WerkzeugSucheTest, BlockReadsTypeAndBounds)
{
    struct SFall {
        const char* typ;
        int nTyp;
    };
    for (const SFall& f : std::vector<SFall>{{"Bohrer", 1}, {"Fräser", 2}, {"Stufenbohrer", 3},
                                             {"Scheibenfräser", 4}, {"Gewindebohrer", 5},
                                             {"Formfräser AK", 6}, {"Formfräser", 7},
                                             {"Formfräser XY", 7}}) {
        SCOPED_TRACE(f.typ);
        m_e = Neu();
        ASSERT_EQ(Block(*m_e, {std::string("WZ-Typ:") + f.typ}, 10), 0);
        EXPECT_EQ(m_e->m_WzAnforderung.m_nWzTyp, f.nTyp);
        EXPECT_EQ(m_e->m_WzAnforderung.m_WzMax.m_nTyp, f.nTyp);
    }

    // Bounds, empty lines passed over; a block ended by another statement leaves that line.
    m_W[3].m_dWert = 0.0;
    m_e = Neu();
    m_e->m_WzAnforderung.m_nWzPlatz = 4;
    ASSERT_EQ(Block(*m_e,
                    {"WZ-Typ:Gewindebohrer", Z("Länge 1 Min", "50"), "", Z("Länge 1 Max", "1+2"),
                     Z("Gewindeart", "2.7"), Z("Gewindegröße Max", "8"), Z("Name", "41.6"),
                     Z("Winkel Min", "30"), Z("Schneidenbreite Max", "12"), "NC-Unterprogramm:x",
                     Z("Länge 2 Min", "5")},
                    11),
              0);
    const CWerkzeugAnforderung& a = m_e->m_WzAnforderung;
    EXPECT_EQ(m_zeile, "NC-Unterprogramm:x");
    EXPECT_EQ(m_e->m_nZeilenzaehler, 11);
    EXPECT_EQ(a.m_WzMin.m_dLaenge1, 50.0);
    EXPECT_EQ(a.m_WzMax.m_dLaenge1, 3.0);
    EXPECT_EQ(a.m_WzMin.m_nGewindeart, 2);
    EXPECT_EQ(a.m_WzMax.m_nGewindeart, 2);
    EXPECT_EQ(a.m_WzMax.m_dGewindegroesse, 8.0);
    EXPECT_EQ(a.m_WzMin.m_strName, "42");
    EXPECT_EQ(a.m_WzMax.m_strName, "42");
    EXPECT_EQ(a.m_WzMin.m_dWinkel, 30.0);
    EXPECT_EQ(a.m_WzMax.m_dSchneidenlaenge, 12.0);
    EXPECT_EQ(a.m_WzMin.m_dLaenge2, -CWerkzeugAnforderung::OFFENE_GRENZE);
    // Job codes 10 and 11 search nothing; a tap hands on its radius.
    EXPECT_EQ(m_W[3].m_dWert, 4.0);
    EXPECT_EQ(a.GetWzPlatz(), 0);
    EXPECT_EQ(a.m_nWzPlatzAuswahl, 0);

    // At the end of the file the current line is empty.
    m_e = Neu();
    ASSERT_EQ(Block(*m_e, {"WZ-Typ:Bohrer", Z("Länge 1 Min", "50")}, 10), 0);
    EXPECT_EQ(m_zeile, "");
}

TEST_F(WerkzeugSucheTest, BlockErrors)
{
    struct SFall {
        const char* name;
        std::vector<std::string> block;
        CFehlerDaten fehler;
        bool bOhneV = false;
        bool bOhneBesitzer = false;
    };
    const std::string zw = Z("Länge 1 Mix", "5");
    const std::vector<SFall> faelle = {
        {"no owning pass", {"WZ-Typ:Bohrer"}, Erwartet(1060, 8, 1, {}), false, true},
        {"no line after the statement", {}, Erwartet(1060, 2, 1, {})},
        {"not a type line", {"Typ:Bohrer"}, Erwartet(1061, 2, 2, "Typ:Bohrer")},
        {"type line without ':'", {"WZ-Typ Bohrer"}, Erwartet(1062, 2, 2, "WZ-Typ Bohrer")},
        {"unknown type", {"WZ-Typ:Säge"}, Erwartet(1063, 43, 2, "WZ-Typ:Säge")},
        {"a blank before the type name", {"WZ-Typ: Bohrer"}, Erwartet(1063, 43, 2, "WZ-Typ: Bohrer")},
        {"empty V array", {"WZ-Typ:Bohrer"}, Erwartet(1064, 11, 2, {}), true},
        {"assignment without ':'", {"WZ-Typ:Bohrer", "Parameter Zuweisung"},
         Erwartet(1065, 2, 3, "Parameter Zuweisung")},
        {"unknown keyword", {"WZ-Typ:Bohrer", zw}, Erwartet(1066, 42, 3, zw)},
        {"assignment error", {"WZ-Typ:Bohrer", Z("Länge 1 Min", "Q3")},
         Erwartet(9034, 8, 3, Z("Länge 1 Min", "Q3"), "Q3")},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_e = Neu();
        if (f.bOhneV)
            m_e->m_aVParameter.clear();
        if (f.bOhneBesitzer)
            m_e->m_pBgDaten = nullptr;
        EXPECT_EQ(Block(*m_e, f.block), 1);
        EXPECT_EQ(m_e->m_nStatus, 2);
        EXPECT_EQ(m_e->m_Fehler.m_Daten, f.fehler);
    }
}

} // namespace
