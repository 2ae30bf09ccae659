// A pass read from disk and evaluated in the program's own environment, with no fakes: the
// definition files, the macro, the profile and the pass are real files, the tool table holds a
// disc cutter, and the tool reach, the direction check and the travel range are answered by the
// NC writer. The expected values are worked out by hand in the comments.
//
// The set-up: support surface at Z 0 (clamp record 0), profiles' Y zero at 500, one variant;
// clamps 150 high with hold-downs 30 above them (H0 = 180), safety offset 50, interference-free
// offset 20. The profile is 80 wide and 60 high (envelope = collision curve), the bar 2000 long.
// A groove 40 long and 5 deep is cut into the end face ("ende") with a disc cutter.

#include "AuswertungsFixture.h"

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Codepage.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// Lines as the system stores them: code page 1252, each ended by CR LF.
std::string Datei(std::initializer_list<std::string> zeilen)
{
    std::string s;
    for (const auto& z : zeilen)
        s += plattform::AusUtf8(z) + "\r\n";
    return s;
}

class NcAuswertung : public AuswertungsTest {
protected:
    NcAuswertung()
    {
        // The definition-file pair of the groove: own X and Y in the face, own Z along the
        // tool axis (out of the face).
        m_Dir.Lege("system/B000020",
                   Datei({"Basiselement Nut mit Scheibenfräser",
                          "zulässige Bearbeitungsseiten:oben,rechts,unten,links,anfang,ende",
                          "Anzahl Variablen-Parameter:1", "Anzahl Basiselement Parameter:3",
                          "Parameter Definition:X-Position:X-Relativ:2::::",
                          "Parameter Definition:Y-Position:Y-Relativ:2::::",
                          "Parameter Definition:Z-Position:Z-Relativ:2::::",
                          "Werkzeugparameter", "WZ-Typ:Scheibenfräser",
                          Zuweisung("Radius 1 Max", "keine Achszuordnung", "V0=80"),
                          Zuweisung("Länge 1 Min", "keine Achszuordnung", "V0=100"),
                          Zuweisung("Länge 2 Max", "keine Achszuordnung", "V0=5"),
                          "Richtungsvektor",
                          Zuweisung("x", "X-Relativ", "U0=0"), Zuweisung("y", "Y-Relativ", "U1=0"),
                          Zuweisung("z", "Z-Relativ", "U2=-1"),
                          Zuweisung("w", "keine Achszuordnung", "U3=0"),
                          "Verfahrbereich",
                          Zuweisung("a", "X-Relativ", "U0=0"), Zuweisung("b", "X-Relativ", "U1=0"),
                          Zuweisung("c", "Y-Relativ", "U2=0"), Zuweisung("d", "Y-Relativ", "U3=40"),
                          Zuweisung("e", "Z-Relativ", "U4=0"), Zuweisung("f", "Z-Relativ", "U5=-5"),
                          "",
                          "Start-End-Position",
                          Zuweisung("a", "X-Relativ", "U0=0"), Zuweisung("b", "Y-Relativ", "U1=0"),
                          Zuweisung("c", "Z-Relativ", "U2=-5"), Zuweisung("d", "X-Relativ", "U3=0"),
                          Zuweisung("e", "Y-Relativ", "U4=40"), Zuweisung("f", "Z-Relativ", "U5=-5"),
                          "NC-Unterprogramm:L9020"}));
        m_Dir.Lege("system/G000020", Datei({"Graphikelementaufruf:Strecke", "Anzahl Parameter:0"}));
        // The macro, written for the top face and turned onto the call's face, places one
        // groove at the call's first two values.
        m_Dir.Lege("makro/M000020",
                   Datei({"/*   QEX-Version : 3.0", "Bearbeitungsseite:oben",
                          "Basiselementaufruf:Nut:B000020",
                          "Bearbeitungsseite:oben:0", "Anzahl Basiselement Parameter:3",
                          Zuweisung("x", "X-Relativ", "U0=T0"), Zuweisung("y", "Y-Relativ", "U1=T1"),
                          Zuweisung("z", "Z-Relativ", "U2=0")}));
        m_Dir.Lege("makro/T000020.01", Datei({"Kopf", "Anzahl Eintraege:1", "N1:50"}));
        m_Dir.Lege("profile/200000.01",
                   Datei({"Profil-Datei-Version     :3.0", "Profiltyp                :Nutprofil",
                          "Hüllkurve                :", "min. Höhe                :       0.0 mm",
                          "max. Höhe                :      60.0 mm",
                          "min. Breite              :       0.0 mm",
                          "max. Breite              :      80.0 mm", "Kollisionskurve          :",
                          "min. Höhe                :       0.0 mm",
                          "max. Höhe                :      60.0 mm",
                          "min. Breite              :       0.0 mm",
                          "max. Breite              :      80.0 mm",
                          "max. Spannbockabstand    :    2400.0 mm"}));
        m_Dir.Lege("bg/BG000001.01",
                   Datei({K("Bg-Datei-Version", "6.0"), K("Bearbeitungsgang", "BG000001.01"), "",
                          K("Profill\u00e4nge", "2000.0"), K("Profiltyp", "200000.01"),
                          K("Soll-Anzahl", "1"), K("Spannvorgaben benutzen", "0"), "",
                          K("Macro-Aufruf", "Nut:M00002001"), K("Bearbeitungsseite", "ende:0"),
                          K("Spiegelachsen", ""), K("Anzahl Macro-Parameter", "2"),
                          Zuweisung("X", "X-Relativ", "U0=30"),
                          Zuweisung("Y", "Y-Relativ", "U1=20")}));
        m_BasisDateien.Lade(m_Dir / "system", m_Senke);

        auto& v = m_Kontext.m_Verzeichnisse;
        v.g_strMakroVerzeichnis = (m_Dir / "makro").string();
        v.g_strProfilVerzeichnis = (m_Dir / "profile").string();
        v.g_strDxfSymbolVerzeichnis = (m_Dir / "dxf").string();

        NcTestmaschine(m_Maschine);
        m_Maschine.m_nAnzahlWerkzeugplaetze = 4;
        m_Maschine.m_nAnzahlMagazinplaetze = 4;
        m_Spannboecke.resize(1);
        m_Spannboecke[0].m_dYNull = 500.0;
        m_Spannboecke[0].m_dZNull = 0.0;
        ZeigeKonfiguration(m_Kontext, m_Maschine, m_Spannboecke, m_Plaetze, m_Verwaltung);

        // Place 3: a disc cutter of radius 125 on a shank of radius 20, 150 long with a disc
        // 10 thick, in a holder 60 long of radius 40.
        m_Werkzeuge.SetSize(5);
        for (int p = 0; p < 5; ++p)
            m_Werkzeuge[p].m_nPlatz = static_cast<std::uint16_t>(p);
        CWzDaten& t = m_Werkzeuge[3];
        t.m_nStatus = WZ_STATUS_BELEGT;
        t.m_nTyp = WZ_TYP_SCHEIBENFRAESER;
        t.m_dRadius1 = 125.0;
        t.m_dRadius2 = 20.0;
        t.m_dLaenge1 = 150.0;
        t.m_dLaenge2 = 10.0;
        t.m_dSchneidenlaenge = 10.0;
        t.m_dAufnahmeLaenge1 = 60.0;
        t.m_dAufnahmeRadius1 = 40.0;
        m_Kontext.g_pWzDatenArray = &m_Werkzeuge;
    }

    kervtest::CTempVerzeichnis m_Dir{"kerv_ncauswertung"};
};

TEST_F(NcAuswertung, MakroaufrufMitScheibenfraeserRichtungUndVerfahrbereich)
{
    m_Kontext.g_bFehlerAnzeigen = true;
    CAuswertungsumgebung umgebung(m_Kontext, m_BasisDateien, m_Texte, m_Senke, m_Ausgabe);
    ASSERT_TRUE(umgebung.Aktualisiere());
    CBgDaten bg;
    bg.m_pUmgebung = &umgebung.Basis();
    ASSERT_EQ(bg.LeseDatei(m_Dir / "bg" / "BG000001.01", 8), 0)
        << ::testing::PrintToString(bg.m_Fehler.m_Daten);
    // Errors are shown at once here: none may have been shown.
    for (const auto& f : m_Senke.m_aFehler)
        ADD_FAILURE() << ::testing::PrintToString(f);
    ASSERT_EQ(bg.m_aMakroEintraege.size(), 1u);
    EXPECT_EQ(bg.m_aMakroEintraege[0]->m_nStatus, 0);
    ASSERT_EQ(bg.m_aBasisEintraege.size(), 1u);
    const CBasisEintrag& e = *bg.m_aBasisEintraege[0];
    ASSERT_EQ(e.m_nStatus, 0) << ::testing::PrintToString(e.m_Fehler.m_Daten);
    EXPECT_EQ(e.m_nSeite, 6);
    EXPECT_EQ(e.m_nDrehung, 0);
    // The piece the NC side sees: 2000 long, the profile's collision box.
    EXPECT_EQ(bg.m_dLaenge, 2000.0);
    EXPECT_EQ(bg.m_adKollisionMax, (std::array<double, 3>{2000.0, 80.0, 60.0}));

    // Position. P0 = 0, P1 = -80, P2 = 0 (support at 0, envelope from 0); side "ende",
    // rotation 0 takes E0 = P3 = 2000, E1 = P6 = 0, E2 = P5 = 60, and sends own X to -Z,
    // own Y to +Y, own Z to +X: X = 0 + 0 + 2000, Y = 20 - 80 + 0 + 500, Z = -30 + 0 + 60.
    EXPECT_DOUBLE_EQ(e.m_dAbsolutX, 2000.0);
    EXPECT_DOUBLE_EQ(e.m_dAbsolutY, 440.0);
    EXPECT_DOUBLE_EQ(e.m_dAbsolutZ, 30.0);

    // Tool: the only disc cutter, place 3. Reach on side 6, G14 0, rotation 0 (k 0, no
    // adjustment row): F = 150 - 10 = 140, F2 = 140 - 60 - 2 = 78, t = 0 + 100 ("Länge 1
    // Min"; no "Länge 2 Min", so no cutting width). t <= F: the shank decides; t > F2 and
    // radius 2 (20) below the holder radius (40): s = 40, reach = 125 - 40 - 2 = 83 >= 80.
    EXPECT_EQ(e.m_WzAnforderung.GetWzPlatz(), 3);
    ASSERT_GT(e.m_aAufrufG.size(), 13u);
    EXPECT_DOUBLE_EQ(e.m_aAufrufG[13].m_dWert, 83.0);

    // Direction: own Z -1 goes to +X with sign +1: (-1, 0, 0), the tool axis of "ende";
    // acos(-1) in degrees with pi taken as 3.1415926535, a hair above 180.
    EXPECT_DOUBLE_EQ(e.m_dRichtungX, -1.0);
    EXPECT_DOUBLE_EQ(e.m_dRichtungY, 0.0);
    EXPECT_DOUBLE_EQ(e.m_dRichtungZ, 0.0);
    EXPECT_DOUBLE_EQ(e.m_dWinkel3, std::acos(-1.0) * 180.0 / 3.1415926535);

    // Travel range A: X 2000 + 0 and 2000 - 5, Y 440 + 0 and 440 + 40, Z 30 - 0 twice.
    EXPECT_EQ(e.m_Verfahrbereich, (CBasisEintrag::Bereich{1995, 440, 30, 2000, 480, 30}));
    // Start (1995, 440, 30), end (1995, 480, 30).
    EXPECT_EQ((std::array<double, 6>{e.m_dStartX, e.m_dStartY, e.m_dStartZ, e.m_dEndeX, e.m_dEndeY,
                                     e.m_dEndeZ}),
              (std::array<double, 6>{1995, 440, 30, 1995, 480, 30}));

    // Position range. Arrival on side 6 with a disc (radius 125 > the head's 100 below the
    // spindle): safe height = max(0 + 60, 180) + 50 + 125 = 355. The start point lies in
    // the box across the tool axis (Y' = 440 - 500 = -60 in [-80, 0], Z' = 30 in [0, 60]),
    // and so does the end point (Y' = -20): the head comes from side 6 itself, plane =
    // 0 + 2000 + 20 + 0 = 2020. Arrival points (2020, 440, 355), (2020, 440, 30), start;
    // departure points (2020, 480, 30) and (2020, 480, 355).
    EXPECT_EQ(e.m_Positionsbereich, (CBasisEintrag::Bereich{1995, 440, 30, 2020, 480, 355}));
}

} // namespace
