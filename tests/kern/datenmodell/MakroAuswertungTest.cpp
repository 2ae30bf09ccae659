// The macro evaluation on real macro files (code page 1252, CR LF) in a fresh directory, over
// a machining pass with definition files in memory and fakes at the NC seams.

#include "BasisEintragFixture.h"
#include "MakroFixture.h"

#include "kern/datenmodell/BgDaten.h"

#include <gtest/gtest.h>

namespace {

// Feeds macro texts to CMakroEintrag::Auswerten and checks the base entries, the status values and
// the error records that come out. The fixture builds a machining pass holding one macro call,
// puts the value table on disk and keeps the base element definitions in memory. Werte then writes
// the given lines as the macro file, hands over the call parameters, evaluates and closes. Call
// data, parameters and pass values stay set between calls of Werte, so the order of steps within a
// test matters. The last test needs no files: it builds a pass by hand to check status calculation
// and deletion.
const std::string KOPF = "/*   QEX-Version : 3.0";

// Each test gets a new object, so a removed table, a swapped tool search or changed call data does
// not reach the next test.
class MakroAuswertung : public MakroVerzeichnis {
protected:
    MakroAuswertung()
    {
        m_umgebung.pBasisDateien = &m_dateien;
        m_umgebung.pMaschinenversatz = &m_versatz;
        m_umgebung.pWerkzeugSuche = &m_werkzeug;
        m_umgebung.pWerkzeugReichweite = &m_reichweite;
        m_umgebung.pVerfahrbereich = &m_verfahrbereich;
        m_umgebung.pRichtungspruefung = &m_richtung;
        m_umgebung.pTestausgabe = &m_testausgabe;
        m_werkzeug.m_Typen[3] = 1;
        m_bg.m_pUmgebung = &m_umgebung;
        // Thirteen values give the indices 0 to 12; the side test later writes to 3, 4 and 5
        // without resizing.
        m_bg.m_aP.assign(13, Par(0, 2));
        // A base element on the top side and its graphic element.
        Basisdateien("B000010", {"zulässige Bearbeitungsseiten:oben,rechts,unten,links,anfang,ende",
                                 "Anzahl Basiselement Parameter:3",
                                 "Parameter Definition:X:X-Relativ:2::::",
                                 "Parameter Definition:Y:Y-Relativ:2::::",
                                 "Parameter Definition:Z:Z-Relativ:2::::",
                                 "Werkzeugparameter", "WZ-Typ:Bohrer"},
                     {"Graphikelementaufruf:Kreis", "Anzahl Parameter:0"});
        // The extension must match m_strTabellenIndex below. Without this table the evaluation
        // stops with error place 6047 before it has begun.
        Schreibe("T000001.01", CrLf({"Kopf", "Anzahl Eintraege:1", "N1:50"}));
        auto p = std::make_unique<CMakroEintrag>(Aufruf("M000001"));
        // A call without an owner is refused with error 6000, see JobCodesAndOwner.
        p->m_pBesitzer = &m_bg;
        p->m_AufrufDaten.m_strTabellenIndex = "01";
        p->m_AufrufDaten.m_nSeite = 1;
        // The raw pointer is taken before the move. Moving the unique_ptr leaves the object at its
        // address, so the pointer holds as long as the pass keeps this call.
        m_pAufruf = p.get();
        m_bg.m_aMakroEintraege.push_back(std::move(p));
    }

    // Registers a definition file and its graphic counterpart, whose name differs only in the
    // first letter: B000010 gets G000010. The name must not be empty, because its first character
    // is overwritten.
    void Basisdateien(const std::string& name, std::vector<std::string> basis,
                      std::vector<std::string> graphik)
    {
        m_dateien.HaengeAn(std::make_unique<CBasisFile>(name, std::move(basis)));
        std::string g = name;
        g[0] = 'G';
        m_dateien.HaengeAn(std::make_unique<CBasisFile>(g, std::move(graphik)));
    }

    // Writes the macro file (the version line first) and evaluates the call.
    int Werte(std::vector<std::string> zeilen, int nAuftrag = 8)
    {
        std::string bytes = KOPF + "\r\n";
        for (const std::string& z : zeilen)
            bytes += plattform::AusUtf8(z) + "\r\n";
        Schreibe("M000001", bytes);
        // The parameters are handed over anew for each evaluation, so a test has to set
        // m_aParameter before it calls Werte.
        m_bg.m_aU = m_aParameter;
        m_pAufruf->m_nStatus = 0; // as the pass sets it before an evaluation
        // The result is kept until the call is closed; what a test inspects afterwards is the
        // state after Schliesse.
        const int n = m_pAufruf->Auswerten(m_bg.m_ParameterTabelle, nAuftrag);
        m_pAufruf->Schliesse();
        return n;
    }

    // Returns a reference to the live error record, not a copy, so it shows the result of the
    // latest evaluation.
    const CFehlerDaten& F() const { return m_pAufruf->m_FehlerInfo.m_Daten; }

    static std::string Aufruf3(const std::string& name = "B000010")
    {
        return "Basiselementaufruf:Loch:" + name;
    }
    // Builds one complete element block. Without extra lines it has six: call, side, parameter
    // count, then x, y and z. Tests rely on these positions when they replace index 0, index 2 or
    // the last line.
    static std::vector<std::string> Element(const std::string& seite = "oben:0",
                                            std::vector<std::string> extra = {})
    {
        std::vector<std::string> z = {Aufruf3(), "Bearbeitungsseite:" + seite};
        // Extra lines such as mirror axes go between the side and the parameter count, which moves
        // the count and the assignments back.
        z.insert(z.end(), extra.begin(), extra.end());
        z.insert(z.end(), {"Anzahl Basiselement Parameter:3",
                           "Parameter Zuweisung:x:X-Relativ:2:U0=10",
                           "Parameter Zuweisung:y:Y-Relativ:2:U1=20",
                           "Parameter Zuweisung:z:Z-Relativ:2:U2=0"});
        return z;
    }
    // Takes the first list by value, so the caller's vector stays as it was and can be used again.
    static std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // Members are destroyed in reverse order. The pass goes before the environment it points to,
    // and the environment before the fakes it points to; keep this order when adding members.
    CBasisDateiListe m_dateien;
    CFakeMaschinenversatz m_versatz;
    CFakeWerkzeugSuche m_werkzeug;
    CFakeReichweite m_reichweite;
    CFakeVerfahrbereich m_verfahrbereich;
    CFakeRichtungspruefung m_richtung;
    CFakeTestausgabe m_testausgabe;
    CBasisUmgebung m_umgebung;
    CBgDaten m_bg;
    // Not owned here: the call belongs to m_bg.m_aMakroEintraege.
    CMakroEintrag* m_pAufruf = nullptr;
    CParameterArray m_aParameter;
};

TEST_F(MakroAuswertung, AMacroMakesItsBaseEntries)
{
    ASSERT_EQ(Werte(Mit(Mit({"Macro-Name:Bohrbild:01", "Bearbeitungsseite:oben:0"}, Element()),
                        Element("oben:90"))),
              0)
        << ::testing::PrintToString(F());
    EXPECT_EQ(m_pAufruf->m_AufrufDaten.m_strMakroName, "Bohrbild");
    ASSERT_EQ(m_bg.m_aBasisEintraege.size(), 2u);
    // The call refers to its entries by their index in the pass, in the order of the element
    // blocks.
    EXPECT_EQ(m_pAufruf->m_aBasisIndizes, (std::vector<std::uint16_t>{0, 1}));
    // Refers to an entry of the first evaluation and must not be used after the second one below,
    // which replaces it.
    const CBasisEintrag& e = *m_bg.m_aBasisEintraege[0];
    EXPECT_EQ(e.GibStatus(), 0) << ::testing::PrintToString(e.m_Fehler.m_Daten);
    EXPECT_EQ(*e.m_pstrElementname, "Loch");
    EXPECT_EQ(*e.m_pstrMakroId, "M000001");
    EXPECT_EQ(e.m_nElementart, CBasisEintrag::BASISEINTRAG_AUSSCHNITT);
    EXPECT_DOUBLE_EQ(e.m_dAbsolutX, 10);
    // The angle is kept as quarter turns: 90 degrees in the file becomes 1.
    EXPECT_EQ(m_bg.m_aBasisEintraege[1]->m_nDrehung, 1);
    EXPECT_EQ(m_pAufruf->ErmittleStatus(), 0);
    EXPECT_EQ(m_pAufruf->GibErstenFehler(), nullptr);

    // A second evaluation replaces the entries of the first.
    ASSERT_EQ(Werte(Element()), 0);
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 1u);
    EXPECT_EQ(m_pAufruf->m_aBasisIndizes, std::vector<std::uint16_t>{0});
}

TEST_F(MakroAuswertung, JobCodesAndOwner)
{
    ASSERT_EQ(Werte(Element()), 0);
    // The rejected job code appears in hexadecimal in the error info, so 12 reads CH. Auswerten is
    // called directly here, so the macro file stays that of the first evaluation.
    for (auto [n, info] : {std::pair{7, "Auftrag= 7H"}, {12, "Auftrag= CH"}}) {
        EXPECT_EQ(m_pAufruf->Auswerten(m_bg.m_ParameterTabelle, n), 1);
        EXPECT_EQ(F(), Erwartet(6000, 95, 0, "", info));
        EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 1u) << "earlier entries are kept";
    }
    // The same error place as for a wrong job code; only the error number, 8 instead of 95, tells
    // the missing owner apart.
    CMakroEintrag ohne;
    EXPECT_EQ(ohne.Auswerten(m_bg.m_ParameterTabelle, 8), 1);
    EXPECT_EQ(ohne.m_FehlerInfo.m_Daten, Erwartet(6000, 8, 0, ""));
}

TEST_F(MakroAuswertung, EndAndAbort)
{
    EXPECT_EQ(Werte({"Auswertung abbrechen:17", "Kaputt:"}), 1);
    EXPECT_EQ(m_pAufruf->m_nStatus, 1);
    EXPECT_EQ(m_pAufruf->m_nEigenerStatus, 1);
    EXPECT_EQ(F(), Erwartet(6006, 17, 2, "Auswertung abbrechen:17", {}, {},
                            (m_dir / "M000001").string()));
    // Code 0 also aborts with status 1 but leaves no error behind, so a caller cannot take a
    // missing error for success.
    EXPECT_EQ(Werte({"Auswertung abbrechen:0"}), 1);
    EXPECT_EQ(m_pAufruf->GibErstenFehler(), nullptr);
    EXPECT_EQ(m_pAufruf->ErmittleStatus(), 1);

    // Lines after "Auswertung beenden" are never read.
    EXPECT_EQ(Werte(Mit(Element(), {"Auswertung beenden", "Bearbeitungsseite"})), 0);
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 1u);
    // The second "Bearbeitungsseite" has no value; an error place of 0 shows that it was not
    // reached.
    EXPECT_EQ(F().m_nFehlerort, 0);
    // Job code 9 allows neither.
    EXPECT_EQ(Werte({"Auswertung beenden"}, 9), 1);
    EXPECT_EQ(F().m_nFehlerort, 6007);
    // A missing value table fails, the macro's name is still taken.
    std::filesystem::remove(m_dir / "T000001.01");
    EXPECT_EQ(Werte({"Kommentar", "Macro-Name:Ohne Tabelle:01"}), 1);
    EXPECT_EQ(m_pAufruf->m_AufrufDaten.m_strMakroName, "Ohne Tabelle");
    EXPECT_EQ(m_pAufruf->m_nAuswertungBegonnen, 0);
    // The failure of the table is recorded in an error record of its own, separate from the one
    // that F() returns.
    EXPECT_EQ(m_pAufruf->m_TabellenFehlerInfo.m_Daten.m_nFehlerort, 6047);
}

TEST_F(MakroAuswertung, HeadChecks)
{
    // nParameter is how many parameters the call supplies, whatever the file declares. nOrt and
    // nNr are the expected error place and error number; several cases share a number and differ
    // only in the place.
    struct SFall {
        const char* name;
        int nSeite, nSpiegel, nParameter;
        std::vector<std::string> zeilen;
        int nOrt;
        short nNr;
    };
    // The mirror bits are 1 for X, 2 for Y and 4 for Z. In "fewer definitions" two are declared,
    // one follows, and the comment line ends the block one short. The zero-point cases fix the
    // order x, y, z: a wrong axis, a missing third line and a fourth line each have their own
    // error place.
    const std::vector<SFall> faelle = {
        {"side not allowed", 2, 0, 0, {"zulässige Bearbeitungsseiten:oben,unten"}, 6014, 20},
        {"mirror X not allowed", 1, 1, 0, {"zulässige Spiegelachsen:Y-Achse"}, 6016, 24},
        {"mirror Z not allowed", 1, 4, 0, {"zulässige Spiegelachsen:X-Achse,Y-Achse"}, 6018, 24},
        {"21 parameters also when declared", 1, 0, 21, {"Anzahl Macro-Parameter:21"}, 6022, 11},
        {"count differs", 1, 0, 2, {"Anzahl Macro-Parameter:3"}, 6022, 11},
        {"more definitions", 1, 0, 1,
         {"Anzahl Macro-Parameter:1", "Parameter Definition:a:X-Relativ:2::::",
          "Parameter Definition:b:X-Relativ:2::::"}, 6023, 12},
        {"fewer definitions", 1, 0, 2,
         {"Anzahl Macro-Parameter:2", "Parameter Definition:a:X-Relativ:2::::", "Kommentar"}, 6024, 12},
        {"zero point without variables", 1, 0, 0, {"Macro-Nullpunkt"}, 6025, 59},
        {"more variables than any file holds", 1, 0, 0, {"Anzahl Variablen-Parameter:2000000000"},
         6019, 2},
        {"fourth zero-point line", 1, 0, 0,
         {"Anzahl Variablen-Parameter:1", "Macro-Nullpunkt", "Parameter Zuweisung:x:X-Relativ:2:V0=1",
          "Parameter Zuweisung:y:Y-Relativ:2:V0=2", "Parameter Zuweisung:z:Z-Relativ:2:V0=3",
          "Parameter Zuweisung:z:Z-Relativ:2:V0=3"}, 6026, 13},
        {"zero point Y first", 1, 0, 0,
         {"Anzahl Variablen-Parameter:1", "Macro-Nullpunkt", "Parameter Zuweisung:y:Y-Relativ:2:V0=2"},
         6027, 2},
        {"zero point second not Y", 1, 0, 0,
         {"Anzahl Variablen-Parameter:1", "Macro-Nullpunkt", "Parameter Zuweisung:x:X-Relativ:2:V0=1",
          "Parameter Zuweisung:z:Z-Relativ:2:V0=3"}, 6028, 2},
        {"zero point two lines", 1, 0, 0,
         {"Anzahl Variablen-Parameter:1", "Macro-Nullpunkt", "Parameter Zuweisung:x:X-Relativ:2:V0=1",
          "Parameter Zuweisung:y:Y-Relativ:2:V0=2", "Kommentar"}, 6030, 13},
        {"macro not on the top side", 1, 0, 0, {"Bearbeitungsseite:links:0"}, 6011, 19},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Side, mirror bits and parameters are all set again in each round, so no case inherits
        // the values of the one before.
        m_pAufruf->m_AufrufDaten.m_nSeite = f.nSeite;
        m_pAufruf->m_AufrufDaten.m_nSpiegelBits = f.nSpiegel;
        m_aParameter.assign(static_cast<std::size_t>(f.nParameter), Par(0, 2, 0));
        EXPECT_EQ(Werte(f.zeilen), 1);
        EXPECT_EQ(F().m_nFehlerort, f.nOrt);
        EXPECT_EQ(F().m_nFehlerNr, f.nNr);
        EXPECT_EQ(m_pAufruf->m_nStatus, 2);
    }
}

TEST_F(MakroAuswertung, MirrorAxesSetG16AndG17)
{
    // The mirror bits give a number of quarter turns: none 0, X 1, Y 3, X and Y together 2, Z 0.
    // The turn code is added and the sum wraps at 4. With bits 3 and code 3 this is 2 + 3 = 5, so
    // G17 is 1; with bits 1 and code 3 it is 4, so G17 is 0.
    struct SFall {
        int nBits, nDrehCode;
        double dG17;
    };
    for (const SFall& f : std::vector<SFall>{{0, 0, 0}, {1, 0, 1}, {2, 0, 3}, {3, 0, 2}, {3, 3, 1},
                                             {1, 3, 0}, {4, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << f.nBits << "/" << f.nDrehCode);
        m_pAufruf->m_AufrufDaten.m_nSeite = 4;
        m_pAufruf->m_AufrufDaten.m_nSpiegelBits = f.nBits;
        m_pAufruf->m_AufrufDaten.m_nDrehCode = f.nDrehCode;
        // The macro has to allow all three axes, otherwise the mirrored cases would stop in the
        // head check.
        ASSERT_EQ(Werte({"zulässige Spiegelachsen:X-Achse,Y-Achse,Z-Achse"}), 0);
        // G16 carries the side of the call, set to 4 above.
        EXPECT_EQ(m_bg.m_aG[16].m_dWert, 4.0);
        EXPECT_EQ(m_bg.m_aG[17].m_dWert, f.dG17);
        EXPECT_EQ(m_bg.m_aG[17].m_nAchsCode, CParameterEintrag::ACHSE_KEINE);
    }
}

TEST_F(MakroAuswertung, Jumps)
{
    // Forward, and a backward loop counting V0 up to 3.
    ASSERT_EQ(Werte({"Anzahl Variablen-Parameter:2", "Sprungbedingung:weiter:1",
                     "Parameter Zuweisung:a:keine Achszuordnung:4:V1=99", "Sprungziel:weiter",
                     "Sprungziel:oben", "Parameter Zuweisung:a:keine Achszuordnung:4:V0=V0+1",
                     "Sprungbedingung:oben:V0<3", "Sprungbedingung:fehlt:0"}),
              0)
        << ::testing::PrintToString(F());
    // The loop adds 1 and jumps back while V0 < 3: after 1 and 2 it jumps, at 3 it falls through.
    // The last jump names a label that does not exist, which does no harm because its condition is
    // 0.
    EXPECT_EQ(m_pAufruf->m_aV[0].m_dWert, 3.0);
    // The forward jump skips the assignment of 99, so V1 keeps its starting value.
    EXPECT_EQ(m_pAufruf->m_aV[1].m_dWert, 0.0);

    struct SFall {
        const char* name;
        std::vector<std::string> zeilen;
        CFehlerDaten fehler;
    };
    const std::string pfad = (m_dir / "M000001").string();
    const std::vector<SFall> faelle = {
        {"a label written twice fails where the second stands",
         {"Sprungziel:a", "Kommentar", "Sprungziel:a"}, Erwartet(6034, 62, 4, "Sprungziel:a", "a", "2", pfad)},
        {"missing label", {"Kommentar", "Sprungbedingung:nirgends:1", "Kommentar"},
         Erwartet(6040, 54, 3, "", "nirgends", "3", pfad)},
        {"a trailing blank makes another label", {"Sprungbedingung:a:1", "Sprungziel:a "},
         Erwartet(6040, 54, 2, "", "a", "2", pfad)},
        {"endless loop", {"Sprungziel:a", "Sprungbedingung:a:1"},
         Erwartet(6046, 2, 3, "Sprungbedingung:a:1", "100000", {}, pfad)},
        {"label too long", {"Sprungziel:" + std::string(41, 'x')},
         Erwartet(6033, 2, 2, "Sprungziel:" + std::string(41, 'x'), {}, {}, pfad)},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Werte(f.zeilen), 1);
        EXPECT_EQ(F(), f.fehler);
        EXPECT_EQ(m_pAufruf->m_nStatus, 2);
    }
    // Jumps are errors under job code 9.
    EXPECT_EQ(Werte({"Sprungziel:a"}, 9), 1);
    EXPECT_EQ(F().m_nFehlerort, 6008);
}

TEST_F(MakroAuswertung, ToolBlockIsCheckedOnAScratchEntry)
{
    // The six indexed lines are the complete element block, so a tool block is followed by an
    // ordinary element.
    ASSERT_EQ(Werte({"Werkzeugparameter", "WZ-Typ:Bohrer", Element()[0], Element()[1],
                     Element()[2], Element()[3], Element()[4], Element()[5]}),
              0)
        << ::testing::PrintToString(F());
    EXPECT_EQ(m_bg.m_aBasisEintraege.size(), 1u) << "the scratch entry is not kept";
    m_werkzeug.m_bKeinWerkzeug = true;
    EXPECT_EQ(Werte({"Werkzeugparameter", "WZ-Typ:Bohrer"}), 1);
    // A tool block that finds no tool ends the macro with status 1, not with the 2 of a faulty
    // line.
    EXPECT_EQ(m_pAufruf->m_nStatus, 1);
    EXPECT_EQ(F().m_nFehlerort, 1070);
}

TEST_F(MakroAuswertung, BaseElementCalls)
{
    // nSpiegel holds the mirror bits of the call; the element's own mirroring is in its lines. The
    // other fields are what the finished entry must hold once both are combined.
    struct SFall {
        const char* name;
        int nSpiegel;
        std::vector<std::string> element;
        int nSeite, nDrehung, nBits;
        unsigned char bTausch;
    };
    // On the top side the turns add up as in MirrorAxesSetG16AndG17. An element at 90 degrees has
    // 1; a resulting Y mirroring adds 3, and 4 wraps to 0. With both axes mirrored 2 is added,
    // giving 3 at 90 degrees and 2 at 0 degrees.
    const std::vector<SFall> faelle = {
        {"plain", 0, Element("oben:0"), 1, 0, 0, 0},
        {"X-mirrored call moves anfang to ende", 1, Element("anfang:90"), 6, 0, 1, 1},
        {"X mirroring of a quarter-turned element becomes a Y mirroring", 1, Element("oben:90"),
         1, 0, 2, 1},
        {"own X mirror cancels the call's", 1, Element("oben:0", {"Spiegelachsen:X-Achse"}), 1, 0,
         0, 0},
        {"both mirrorings at 90 degrees turn twice", 1,
         Element("oben:90", {"Spiegelachsen:X-Achse"}), 1, 3, 3, 0},
        {"X and Y mirroring turn twice", 3, Element("oben:0"), 1, 2, 3, 0},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_pAufruf->m_AufrufDaten.m_nSpiegelBits = f.nSpiegel;
        ASSERT_EQ(Werte(f.element), 0) << ::testing::PrintToString(F());
        ASSERT_EQ(m_bg.m_aBasisEintraege.size(), 1u);
        const CBasisEintrag& e = *m_bg.m_aBasisEintraege[0];
        EXPECT_EQ(e.m_nSeite, f.nSeite);
        EXPECT_EQ(e.m_nDrehung, f.nDrehung);
        EXPECT_EQ(e.m_nSpiegelbits, f.nBits);
        // Set for a single remaining mirroring and clear for none or two, because two mirrorings
        // amount to a turn.
        EXPECT_EQ(e.m_bGespiegelt, f.bTausch);
    }
}

TEST_F(MakroAuswertung, StartPointAndParameterLines)
{
    // The zero point moves the start point; a minus direction is folded.
    ASSERT_EQ(Werte({"Anzahl Variablen-Parameter:1", "Macro-Nullpunkt",
                     "Parameter Zuweisung:x:X-Relativ:2:V0=100", "Parameter Zuweisung:y:Y-Relativ:2:V0=5",
                     "Parameter Zuweisung:z:Z-Relativ:2:V0=0", Aufruf3(), "Bearbeitungsseite:oben:0",
                     "Anzahl Basiselement Parameter:3", "Parameter Zuweisung:x:X-Minus-Relativ:2:U0=10",
                     "Parameter Zuweisung:y:Y-Relativ:2:U1=20", "Parameter Zuweisung:z:Z-Relativ:2:U2=0"}),
              0)
        << ::testing::PrintToString(F());
    const CBasisEintrag& e = *m_bg.m_aBasisEintraege[0];
    EXPECT_EQ(e.m_aAufrufU[0].m_nAchsCode, 0);
    // The zero point lies at X 100 and the element asks for 10 in the minus direction: 100 - 10 =
    // 90. The sign has gone into the value, so the axis code above is the plain 0. Y is 5 + 20 =
    // 25.
    EXPECT_DOUBLE_EQ(e.m_aAufrufU[0].m_dWert, 90);
    EXPECT_DOUBLE_EQ(e.m_aAufrufU[1].m_dWert, 25);

    // A fourth line for three parameters is an error, and reading goes on after it.
    std::vector<std::string> vier = Element();
    vier.push_back("Parameter Zuweisung:w:X-Relativ:2:U3=1");
    // Evaluation still returns 0: an error inside one element marks that entry with status 2, and
    // the next element gets a valid entry. The return value alone therefore does not prove that
    // the entries are good; ErmittleStatus does.
    EXPECT_EQ(Werte(Mit(vier, Element())), 0);
    ASSERT_EQ(m_bg.m_aBasisEintraege.size(), 2u);
    EXPECT_EQ(F().m_nFehlerort, 6075);
    // The info names the declared number of parameters, not the number of lines found.
    EXPECT_EQ(F().m_strInfo, "3");
    EXPECT_EQ(m_bg.m_aBasisEintraege[0]->GibStatus(), 2);
    EXPECT_EQ(m_bg.m_aBasisEintraege[1]->GibStatus(), 0);
    EXPECT_EQ(m_pAufruf->ErmittleStatus(), 2);

    // A file name of eight characters: the entry stays with status 2, no interpreter runs.
    std::vector<std::string> lang = Element();
    lang[0] = Aufruf3("B0000100");
    EXPECT_EQ(Werte(lang), 0);
    ASSERT_EQ(m_bg.m_aBasisEintraege.size(), 1u);
    EXPECT_EQ(F(), Erwartet(6058, 14, 2, lang[0], "B0000100", {}, (m_dir / "M000001").string()));
    EXPECT_EQ(m_bg.m_aBasisEintraege[0]->GibStatus(), 2);
    EXPECT_EQ(m_bg.m_aBasisEintraege[0]->m_nZeilenzaehler, 0);

    // A parameter count that no file meets is refused before anything is allocated.
    std::vector<std::string> riesig = Element();
    riesig[2] = "Anzahl Basiselement Parameter:2000000000";
    EXPECT_EQ(Werte(riesig), 0);
    EXPECT_EQ(F().m_nFehlerort, 6078);
    EXPECT_EQ(F().m_strInfo, "2000000000");

    // No start coordinate on an axis.
    std::vector<std::string> ohneZ = Element();
    // The last line of the block is the z assignment. Without an axis it supplies no start value
    // for Z, although the number of parameters is right.
    ohneZ.back() = "Parameter Zuweisung:z:keine Achszuordnung:2:U2=0";
    EXPECT_EQ(Werte(ohneZ), 0);
    EXPECT_EQ(F().m_nFehlerort, 6055);

    // A broken block ends the evaluation.
    EXPECT_EQ(Werte({Aufruf3(), "Kommentar"}), 1);
    // The line after the call has to be the side. Without it the macro itself fails and returns 1,
    // unlike the errors above, which stay with their entry.
    EXPECT_EQ(F().m_nFehlerort, 6060);
}

// With two machine variants, an element that fails on variant 0 is accepted on variant 1.
TEST_F(MakroAuswertung, VariantsAreTriedInTurn)
{
    // Both offsets are equal, so the variants do not differ in position and only the tool search
    // can decide between them.
    m_versatz.m_aVarianten = {0.0, 0.0};
    // The element's final tool check finds no tool the first time it asks.
    class CEinmalOhneWerkzeug final : public IWerkzeugSuche {
    public:
        explicit CEinmalOhneWerkzeug(CFakeWerkzeugSuche& f) : m_f(f) {}
        int LeseWerkzeugparameter(CBasisEintrag& e, IZeilenquelle& q, int n, std::string& z) override
        {
            return m_f.LeseWerkzeugparameter(e, q, n, z);
        }
        // Answers 0 to the first question and passes later ones on to the fake. The counter is
        // mutable because the interface declares the method const.
        int GibWzTyp(int nPlatz) const override { return m_nGefragt++ == 0 ? 0 : m_f.GibWzTyp(nPlatz); }
        std::size_t GibWzAnzahl() const override { return m_f.GibWzAnzahl(); }
        CFakeWerkzeugSuche& m_f;
        mutable int m_nGefragt = 0;
    } einmal(m_werkzeug);
    // The environment keeps only a pointer, so evaluations may run only while this local object
    // lives.
    m_umgebung.pWerkzeugSuche = &einmal;
    ASSERT_EQ(Werte(Element()), 0) << ::testing::PrintToString(F());
    const CBasisEintrag& e = *m_bg.m_aBasisEintraege[0];
    EXPECT_EQ(e.GibStatus(), 0);
    // The entry remembers which variant was accepted, here the second.
    EXPECT_EQ(e.m_nReferenzIndex, 1);
    // One question per variant: the first fails, the second succeeds.
    EXPECT_EQ(einmal.m_nGefragt, 2);
    EXPECT_EQ(m_pAufruf->ErmittleStatus(), 0);
}

TEST_F(MakroAuswertung, TestOutputPositionMemoryAndSide)
{
    const std::vector<std::string> ausgabe = {
        "Anfang Testausgabe", "Zeile Testausgabe:Abstand:keine Achszuordnung:4:V0=T0*2",
        "Zeile Testausgabe:Rest:keine Achszuordnung:4:V0=V0+1"};
    // T0 is 21, so the first output line sets V0 to 21 * 2 = 42 and the second, which builds on
    // it, to 43.
    m_aParameter = {Par(21, 2, 0)};
    ASSERT_EQ(Werte(Mit({"Anzahl Variablen-Parameter:2"}, ausgabe)), 0);
    EXPECT_TRUE(m_testausgabe.m_aTexte.empty()) << "test output is off";
    // A block that the end of the file ends shows nothing.
    ASSERT_EQ(Werte(Mit({"Anzahl Variablen-Parameter:2", "Testausgabe Ein/Aus:1"}, ausgabe)), 0);
    EXPECT_TRUE(m_testausgabe.m_aTexte.empty());
    ASSERT_EQ(Werte(Mit(Mit({"Anzahl Variablen-Parameter:2", "Testausgabe Ein/Aus:1"}, ausgabe),
                        {"Kommentar"})),
              0);
    ASSERT_EQ(m_testausgabe.m_aTexte.size(), 1u);
    // The lines of a block are collected and shown as one text, each value with three decimals,
    // once a line that is not output ends the block.
    EXPECT_EQ(m_testausgabe.m_aTexte[0], "Abstand   42.000\nRest   43.000\n");

    // Assignments that store or take a position mark the call's position memory.
    ASSERT_EQ(Werte({"Anzahl Variablen-Parameter:7",
                     "Parameter Zuweisung:Speicher Y-Position:keine Achszuordnung:2:V2=P1",
                     "Parameter Zuweisung:Speicher X-Position:X-Relativ:2:V1=P0",
                     "Parameter Zuweisung:Vorschub:keine Achszuordnung:2:G12=5"}),
              0)
        << ::testing::PrintToString(F());
    const CMakroAufrufDaten& a = m_pAufruf->m_AufrufDaten;
    // The assignment to V2 has no axis and counts. The X line carries X-Relativ, so its marker
    // stays 0 despite the matching name.
    EXPECT_EQ(a.m_nPositionsspeicherY, 1);
    EXPECT_EQ(a.m_nPositionsspeicherX, 0) << "only parameters without axis count";
    // An assignment to G12 under this name is also kept in the call data, together with its name.
    EXPECT_EQ(a.m_Vorschub.m_dWert, 5.0);
    EXPECT_EQ(a.m_Vorschub.m_strName, "Vorschub");

    // A call on "rechts" turns the macro's top side onto the right side; the element gets the
    // side values of that face.
    m_bg.m_aP[3].m_dWert = 3000;
    // The three values differ so that a mix-up shows: on side 2 the entry takes 60 from index 5 as
    // its value 4, and 80 from index 4 as its value 7, while 3000 stays at index 3.
    m_bg.m_aP[4].m_dWert = 80;
    m_bg.m_aP[5].m_dWert = 60;
    m_pAufruf->m_AufrufDaten.m_nSeite = 2;
    ASSERT_EQ(Werte(Mit({"Bearbeitungsseite:oben:0"}, Element())), 0) << ::testing::PrintToString(F());
    const CBasisEintrag& e = *m_bg.m_aBasisEintraege[0];
    // The element says "oben", but that is meant relative to the macro; the call's side 2 decides
    // where it ends up.
    EXPECT_EQ(e.m_nSeite, 2);
    EXPECT_EQ(e.m_aSeitenmasse[3].m_dWert, 3000.0);
    EXPECT_EQ(e.m_aSeitenmasse[4].m_dWert, 60.0);
    EXPECT_EQ(e.m_aSeitenmasse[7].m_dWert, 80.0);
}

TEST(MakroStatus, StateAndDeletion)
{
    CBgDaten bg;
    for (int i = 0; i < 6; ++i) {
        bg.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
        // The status is set to 0 by hand because no interpreter runs here.
        bg.m_aBasisEintraege.back()->m_nStatus = 0;
    }
    auto a = std::make_unique<CMakroEintrag>();
    auto b = std::make_unique<CMakroEintrag>();
    a->m_pBesitzer = b->m_pBesitzer = &bg;
    // Call a has the entries 1, 3 and 5, call b has 4; 0 and 2 belong to neither. The interleaved
    // indices make every shift after a deletion visible.
    a->m_aBasisIndizes = {1, 3, 5};
    b->m_aBasisIndizes = {4};
    // The references stay valid after the move into the pass, but ra only until its call is
    // deleted at the end.
    CMakroEintrag& ra = *a;
    CMakroEintrag& rb = *b;
    bg.m_aMakroEintraege.push_back(std::move(a));
    bg.m_aMakroEintraege.push_back(std::move(b));

    struct SFall {
        int nEigener, nKomplett, nBegonnen, nEintrag;
        bool bLeer;
        int nErwartet;
    };
    // Status 0 needs a clean own status, a complete reading, a begun evaluation, at least one
    // entry and entries without error. An incomplete reading, an evaluation not begun or an empty
    // list gives 2; otherwise the status of the call or of an entry comes through.
    for (const SFall& f : std::vector<SFall>{{0, 1, 1, 0, false, 0}, {0, 1, 1, 1, false, 1},
                                             {0, 1, 1, 0, true, 2}, {0, 0, 1, 0, false, 2},
                                             {0, 1, 0, 0, false, 2}, {1, 1, 1, 0, false, 1},
                                             {2, 1, 1, 0, false, 2}}) {
        ra.m_nEigenerStatus = f.nEigener;
        ra.m_nEinlesenKomplett = f.nKomplett;
        ra.m_nAuswertungBegonnen = f.nBegonnen;
        bg.m_aBasisEintraege[3]->m_nStatus = f.nEintrag;
        // Copied so that the case with the empty list can be undone before the next round.
        const auto indizes = ra.m_aBasisIndizes;
        if (f.bLeer)
            ra.m_aBasisIndizes.clear();
        EXPECT_EQ(ra.ErmittleStatus(), f.nErwartet);
        EXPECT_EQ(ra.m_nStatus, f.nErwartet);
        ra.m_aBasisIndizes = indizes;
    }

    // The identifier has to be read before the deletion, because the entry no longer exists
    // afterwards.
    const CBasisEintrag::Kennung geloescht = bg.m_aBasisEintraege[3]->GibKennung();
    bg.m_aBasisEintraege[2]->m_nNachfolger = geloescht;
    EXPECT_EQ(bg.LoescheBasisEintrag(3), 0);
    // Index 3 drops out of a's list, and each higher index moves down by one: 5 becomes 4 here,
    // and b's 4 becomes 3.
    EXPECT_EQ(ra.m_aBasisIndizes, (std::vector<std::uint16_t>{1, 4}));
    EXPECT_EQ(rb.m_aBasisIndizes, std::vector<std::uint16_t>{3});
    // The successor is held by identifier, not by index. It now finds nothing, instead of the
    // entry that moved into place 3.
    EXPECT_EQ(bg.FindeBasisEintrag(bg.m_aBasisEintraege[2]->m_nNachfolger), nullptr);
    // Five entries are left, so 4 is the highest valid index; 5 and -1 are refused with 1.
    EXPECT_EQ(bg.LoescheBasisEintrag(5), 1);
    EXPECT_EQ(bg.LoescheBasisEintrag(-1), 1);

    // Deleting a call also deletes its entries, here 1 and 4, which leaves three of five. Only one
    // of them lay below b's entry, so b's 3 becomes 2, and b itself moves to place 0.
    EXPECT_EQ(bg.LoescheMakroAufruf(0), 0);
    EXPECT_EQ(bg.m_aBasisEintraege.size(), 3u);
    EXPECT_EQ(bg.m_aMakroEintraege[0]->m_aBasisIndizes, std::vector<std::uint16_t>{2});
    EXPECT_EQ(bg.LoescheMakroAufruf(1), 1);
}

} // namespace
