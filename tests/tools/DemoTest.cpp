// End to end on a copy of the demo installation: the start-up's loading phases, every pass
// evaluated with the real tool search and NC checks against a golden dump, the faulty passes'
// first errors, and the NC programs of the headless road.

#include "DemoDaten.h"
#include "DemoFixture.h"
#include "NcProgrammLauf.h"
// The program checker of the NC writer tests.
#include "../kern/nc/NcFixture.h"

#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Archiv.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "plattform/TextNummern.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using plattform::Formatiere;

const std::vector<std::string> kGuteBg = {
    "BG000001.01", "BG000002.01", "BG000003.01", "BG000004.01", "BG000005.01", "BG000006.01",
    "BG000007.01", "BG000008.01", "BG000009.01", "BG000010.01", "BG000011.01"};

std::string Zahl(double d)
{
    // -0.000 and 0.000 are the same position.
    std::string s = Formatiere("%.3f", d);
    return s == "-0.000" ? "0.000" : s;
}

std::string Bereich(const CBasisEintrag::Bereich& b)
{
    std::string s;
    for (double d : b)
        s += " " + Zahl(d);
    return s;
}

std::string Fehlertext(const CFehlerDaten& f)
{
    return Formatiere("%d/%d line %d info '%s'", f.m_nFehlerort, f.m_nFehlerNr, f.m_nZeile,
                      f.m_strInfo.c_str());
}

// What the evaluation made of a pass, one line per fact, numbers with three decimals.
std::string Dump(const CBgDaten& bg)
{
    std::string s = Formatiere("pass state %d, %zu calls, %zu elements\n", bg.m_nStatus,
                               bg.m_aMakroEintraege.size(), bg.m_aBasisEintraege.size());
    for (const auto& m : bg.m_aMakroEintraege) {
        s += Formatiere("call %s state %d", m->m_AufrufDaten.m_strMakroName.c_str(), m->m_nStatus);
        if (const CQEXFehlerInfo* f = m->GibErstenFehler())
            s += " error " + Fehlertext(f->m_Daten);
        s += "\n";
    }
    for (const auto& p : bg.m_aBasisEintraege) {
        const CBasisEintrag& e = *p;
        s += Formatiere("element %s (%s) state %d\n", e.m_pstrElementname->c_str(),
                        e.m_pstrBasisDatei->c_str(), e.m_nStatus);
        if (e.m_nStatus != 0)
            s += "  error " + Fehlertext(e.m_Fehler.m_Daten) + "\n";
        s += Formatiere("  side %d rotation %d exchange %d mirror %d end %d\n", e.m_nSeite,
                        e.m_nDrehung, e.m_bGespiegelt, e.m_nSpiegelbits, e.m_bSpiegelachsenCode);
        s += "  position " + Zahl(e.m_dAbsolutX) + " " + Zahl(e.m_dAbsolutY) + " " +
             Zahl(e.m_dAbsolutZ) + "\n";
        s += "  subprogram '" + *e.m_pstrNcUnterprogramm + "'\n";
        for (const CParameterEintrag& par : e.m_aNcParameter)
            s += Formatiere("  nc %d kind %d axis %d value ", par.m_nQuellIndex, par.m_nArt,
                            par.m_nAchsCode) + Zahl(par.m_dWert) + "\n";
        s += Formatiere("  tool place %d type %d\n", e.m_WzAnforderung.m_nWzPlatz,
                        e.m_WzAnforderung.m_nWzTyp);
        s += "  range A" + Bereich(e.m_Verfahrbereich) + "\n";
        s += "  range B" + Bereich(e.m_Positionsbereich) + "\n";
        s += "  range C" + Bereich(e.m_Graphikbereich) + "\n";
        s += "  start " + Zahl(e.m_dStartX) + " " + Zahl(e.m_dStartY) + " " + Zahl(e.m_dStartZ) +
             " end " + Zahl(e.m_dEndeX) + " " + Zahl(e.m_dEndeY) + " " + Zahl(e.m_dEndeZ) + "\n";
        s += "  direction " + Zahl(e.m_dRichtungX) + " " + Zahl(e.m_dRichtungY) + " " +
             Zahl(e.m_dRichtungZ) + " angles " + Zahl(e.m_dWinkel1) + " " + Zahl(e.m_dWinkel2) +
             " " + Zahl(e.m_dWinkel3) + "\n";
        s += "  machining" + Bereich(e.m_Bearbeitungsbereich) + "\n";
        for (const CGraphikelementAufruf& g : e.m_aGraphikelementAufrufe) {
            s += Formatiere("  geometry %d:", g.m_nTyp);
            for (const CParameterEintrag& par : g.m_aParameter)
                s += " " + Zahl(par.m_dWert);
            s += "\n";
        }
    }
    return s;
}

std::string LiesDatei(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Golden files live beside the test data; KERV_GOLDEN_NEU=1 writes them anew (to be read and
// checked by hand before they are committed).
void VergleicheGolden(const std::string& name, const std::string& ist)
{
    const fs::path p = fs::path(KERV_TESTDATEN) / "demo" / name;
    if (const char* neu = std::getenv("KERV_GOLDEN_NEU"); neu != nullptr && std::string(neu) == "1") {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << ist;
    }
    EXPECT_EQ(LiesDatei(p), ist) << name;
}

// The production services of the installation, as the production screen sets passes up with them.
struct CProduktion {
    CProduktion(CKopfloseInstallation& inst, CFehlerSammler& senke) : anschluss(inst.Kontext(), Umgebung(inst, senke)) {}
    CProduktionsAnschlussUmgebung Umgebung(CKopfloseInstallation& inst, CFehlerSammler& senke)
    {
        CProduktionsAnschlussUmgebung u;
        u.pBasisDateien = &inst.BasisDateien();
        u.pTexte = &inst.Texte();
        u.pFehlerSenke = &senke;
        u.pTestausgabe = &ausgabe;
        return u;
    }
    struct : ITestausgabe {
        void ZeigeTestausgabe(const std::string&) override {}
    } ausgabe;
    CProduktionsAnschluss anschluss;
};

class Demo : public ::testing::Test {
protected:
    Demo() : m_Inst(m_Senke) {}
    void SetUp() override { ASSERT_TRUE(m_Inst.Lade(m_Kopie.m_Programm)) << m_Inst.Grund(); }

    CDemoKopie m_Kopie;
    CFehlerSammler m_Senke;
    CKopfloseInstallation m_Inst;
};

TEST_F(Demo, LoadingPhasesReadEverythingWithoutError)
{
    EXPECT_TRUE(m_Senke.m_aFehler.empty()) << ::testing::PrintToString(m_Senke.m_aFehler);
    EXPECT_EQ(m_Inst.BasisDateien().Anzahl(), 16u);
    ASSERT_EQ(m_Inst.Makros().size(), 10u);
    for (const CMakroListenElement& m : m_Inst.Makros())
        EXPECT_FALSE(m.m_strMakroName.empty()) << m.m_strDateiname;
    ASSERT_EQ(m_Inst.Profile().size(), 5u);
    for (const auto& e : fs::directory_iterator(m_Kopie.m_Wurzel / "_auftrag")) {
        CBgDaten bg;
        EXPECT_NE(bg.LeseKopfdaten(e.path(), true), nullptr)
            << e.path() << " " << Fehlertext(bg.m_Fehler.m_Daten);
    }
}

TEST_F(Demo, GoodPassesEvaluateToTheirGoldenDump)
{
    for (const std::string& name : kGuteBg) {
        int n = 1;
        const auto bg = m_Inst.LeseBg(name, n);
        ASSERT_EQ(n, 0) << name;
        EXPECT_EQ(bg->m_nStatus, 0) << name << "\n" << Dump(*bg);
        // The NC checks during the evaluation saw the piece's length and collision box.
        EXPECT_EQ(bg->m_dLaenge, bg->m_ProfilDaten.m_dProfillaenge) << name;
        EXPECT_GT(bg->m_dLaenge, 0.0) << name;
        EXPECT_EQ(bg->m_adKollisionMax, bg->m_ProfilDaten.m_dKollMax) << name;
        const std::string dump = Dump(*bg);
        VergleicheGolden(name + ".dump", dump);
        // A second evaluation of the same file gives the same result.
        const auto bg2 = m_Inst.LeseBg(name, n);
        EXPECT_EQ(Dump(*bg2), dump) << name;
    }
    EXPECT_TRUE(m_Senke.m_aFehler.empty()) << ::testing::PrintToString(m_Senke.m_aFehler);
}

TEST_F(Demo, FaultyPassesGiveTheirFirstError)
{
    struct SFall {
        const char* pszBg;
        int nOrt;
        short nNr;
    };
    // 98 calls a macro that does not exist; 99 asks for more holes than the macro allows.
    for (const SFall& f : {SFall{"BG000098.01", 3001, 1}, SFall{"BG000099.01", 18013, 5}}) {
        int n = 1;
        const auto bg = m_Inst.LeseBg(f.pszBg, n);
        ASSERT_EQ(n, 0) << f.pszBg << ": the head and the profile are sound";
        ASSERT_EQ(bg->m_aMakroEintraege.size(), 1u);
        const CQEXFehlerInfo* p = bg->m_aMakroEintraege[0]->GibErstenFehler();
        ASSERT_NE(p, nullptr) << f.pszBg;
        EXPECT_EQ(p->m_Daten.m_nFehlerort, f.nOrt) << f.pszBg;
        EXPECT_EQ(p->m_Daten.m_nFehlerNr, f.nNr) << f.pszBg;
        // The headless road refuses the pass with the same error and writes nothing.
        const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, {f.pszBg}, 1);
        EXPECT_FALSE(r.bOk);
        EXPECT_EQ(r.strWo, f.pszBg);
        EXPECT_EQ(r.Fehler.m_nFehlerort, f.nOrt);
        EXPECT_FALSE(fs::exists(m_Kopie.NcPfad() / "MPF0001"));
    }
}

// The start-up's head reading is the legacy macro's first use: it is converted there.
TEST_F(Demo, TheLegacyMacroIsUpgradedOnFirstUse)
{
    const fs::path makro = m_Kopie.m_Wurzel / "_system_Qex/M000009";
    ASSERT_NE(LiesDatei(fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_system_Qex/M000009")
                  .find("QEX-Version : 2.5"),
              std::string::npos);
    int n = 1;
    const auto bg = m_Inst.LeseBg("BG000011.01", n);
    ASSERT_EQ(bg->m_nStatus, 0);
    const std::string neu = LiesDatei(makro);
    EXPECT_NE(neu.find("/*   QEX-Version : 3.0\r\n"), std::string::npos);
    EXPECT_NE(neu.find("U4=15.000"), std::string::npos) << "thousandths become millimetres";
    ASSERT_EQ(bg->m_aBasisEintraege.size(), 2u);
    EXPECT_DOUBLE_EQ(bg->m_aBasisEintraege[1]->m_dAbsolutX - bg->m_aBasisEintraege[0]->m_dAbsolutX, 40.0);
}

TEST_F(Demo, EveryGoodPassGivesProgramsThatPassTheChecker)
{
    for (const std::string& name : kGuteBg) {
        const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, {name}, 1);
        ASSERT_TRUE(r.bOk) << r.strWo << " " << m_Inst.Beschreibe(r.Fehler);
        ASSERT_EQ(r.aProgramme.size(), 2u);
        EXPECT_EQ(r.aProgramme[0], m_Kopie.NcPfad() / "MPF0001");
        EXPECT_EQ(r.aProgramme[1], m_Kopie.NcPfad() / "MPF0003");
        for (const fs::path& p : r.aProgramme)
            CNcFixture::PruefeProgramm(LiesDatei(p));
    }
    // Two passes on places 1 and 2, into main program 2.
    const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, {"BG000002.01", "BG000004.01"}, 2);
    ASSERT_TRUE(r.bOk) << r.strWo << " " << m_Inst.Beschreibe(r.Fehler);
    EXPECT_EQ(r.aProgramme[0], m_Kopie.NcPfad() / "MPF0002");
    CNcFixture::PruefeProgramm(LiesDatei(r.aProgramme[0]));
}

// The programs of BG000001.01 as production sends them after its set-up on place 1 from its
// stored clamp positions: group 1 (the drillings, the mitre, the circular pocket) with the clamps
// at 350 and 1100, the clamp moves to 480 and 1200, group 2 (the pocket, then the slot); the
// clamp-move program brings clamps 1 and 2 from where they stand to group 1's positions. The
// same under a German number locale.
TEST_F(Demo, ProgramsOfTheFirstPass)
{
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        const std::string vorher = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, locale) == nullptr)
            continue; // that locale is not installed here
        const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, {"BG000001.01"}, 1);
        std::setlocale(LC_ALL, vorher.c_str());
        ASSERT_TRUE(r.bOk) << r.strWo << " " << m_Inst.Beschreibe(r.Fehler);
        VergleicheGolden("BG000001.01.MPF0001", LiesDatei(m_Kopie.NcPfad() / "MPF0001"));
        VergleicheGolden("BG000001.01.MPF0003", LiesDatei(m_Kopie.NcPfad() / "MPF0003"));
    }
}

// The mitre cut of BG000007.01 on side 5 starts at (0, 50, 50) and ends at (0, 110, 50), with
// Y0 100 and Z0 50: Z 50 lies within the profile's height (the box's Z already holds Z0), so
// the disc comes from side 4 to the plane at Y 251, not from below to a plane at Z -100.
TEST_F(Demo, MitreCutOnTheStartFaceApproachesFromTheSide)
{
    int n = 1;
    const auto bg = m_Inst.LeseBg("BG000007.01", n);
    ASSERT_EQ(n, 0);
    ASSERT_EQ(bg->m_aBasisEintraege.size(), 2u);
    CBasisEintrag& e = *bg->m_aBasisEintraege[0];
    ASSERT_EQ(e.m_nSeite, 5);
    CNcProgramm nc(m_Inst.Umgebung().Nc());
    nc.m_PosNach.m_Orientierung.m_nSeite = e.m_nSeite;
    ASSERT_EQ(nc.BerechneSicherheitshoehe(nullptr, &e, 0, 0), 0)
        << m_Inst.Beschreibe(nc.m_FehlerInfo.m_Daten);
    EXPECT_EQ(nc.m_PosNach.m_nFahrfall, 4);
    EXPECT_DOUBLE_EQ(nc.m_PosNach.m_dAnfahrebene, 251.0);
}

// A pass set up as production sets it up marks the ends its elements are measured from, and the
// main program gives exactly those zero points: BG000007.01 cuts mitres on sides 5 and 6 (here
// without its single zero point, so that both are given), BG000010.01 works from the profile
// end alone, BG000002.01 from the start alone.
TEST_F(Demo, SetUpMarksTheReferenceEndsWhoseZeroPointsTheProgramGives)
{
    CProduktion produktion(m_Inst, m_Senke);
    CProduktionsAnschluss& anschluss = produktion.anschluss;
    CAufspannplatzVerwaltung& plaetze = *m_Inst.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    struct SFall {
        const char* name;
        bool bEinseitig;
        std::uint8_t bAnfang, bEnde;
        std::vector<std::string> aBezugsenden; // the R909 blocks of the main program
    } faelle[] = {
        {"BG000007.01", false, 1, 1, {"R909=1", "R909=2"}},
        {"BG000007.01", true, 1, 1, {"R909=1"}},
        {"BG000010.01", true, 0, 1, {"R909=2"}},
        {"BG000002.01", true, 1, 0, {"R909=1"}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.bEinseitig ? ", single zero point" : ""));
        int n = 1;
        const auto bg = m_Inst.LeseBg(f.name, n);
        ASSERT_EQ(n, 0);
        ASSERT_EQ(bg->m_Kopfdaten.m_nEinseitigerNullpunkt, 1);
        bg->m_Kopfdaten.m_nEinseitigerNullpunkt = f.bEinseitig ? 1 : 0;
        const CAufspannplatzUmgebung* u = anschluss.RuestUmgebung();
        ASSERT_NE(u, nullptr);
        std::vector<char> versuche(plaetze.m_aAufspannplaetze.size(), 1);
        const short p = plaetze.Ruesten(*bg, versuche, true, false, *u);
        ASSERT_GE(p, 0) << m_Inst.Beschreibe(plaetze.m_FehlerInfo.m_Daten);
        const CAufspannplatz& platz = plaetze.m_aAufspannplaetze[static_cast<std::size_t>(p)];
        EXPECT_EQ(platz.m_bElementArt1, f.bAnfang);
        EXPECT_EQ(platz.m_bElementArt2, f.bEnde);

        ASSERT_EQ(anschluss.ErzeugeHauptprogramm(1, 0), 0)
            << ::testing::PrintToString(m_Senke.m_aFehler);
        const std::string text =
            LiesDatei(fs::path(m_Inst.Kontext().m_Verzeichnisse.g_strNcPfad) / "MPF0001");
        std::vector<std::string> aBezugsenden;
        for (std::size_t i = text.find(" R909="); i != std::string::npos; i = text.find(" R909=", i + 1))
            aBezugsenden.push_back(text.substr(i + 1, text.find('\r', i) - i - 1));
        EXPECT_EQ(aBezugsenden, f.aBezugsenden) << text;
        EXPECT_EQ(plaetze.Abruesten(p, ABRUESTEN_ERZWUNGEN, false, *u), 0);
    }
    EXPECT_TRUE(m_Senke.m_aFehler.empty()) << ::testing::PrintToString(m_Senke.m_aFehler);
}

// BG000001.01 cannot be clamped by the free search: a left clamp must stand within a quarter of
// the largest clamp spacing (450 mm) of the pass start, and every position there meets the
// slot on side 2, whose machining range (172.5 .. 467.5) reaches below the clamps' top.
// Its stored positions, complete for the three groups, set it up on place 1: group 1's clamps
// at 350 and 1100 stand on the slot and on the pocket of side 1, which move to group 2, whose
// clamps at 480 and 1200 stand clear of both.
TEST_F(Demo, TheFirstPassSetsUpOnItsStoredPositions)
{
    CProduktion produktion(m_Inst, m_Senke);
    CProduktionsAnschluss& anschluss = produktion.anschluss;
    CAufspannplatzVerwaltung& plaetze = *m_Inst.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    const CAufspannplatzUmgebung* u = anschluss.RuestUmgebung();
    ASSERT_NE(u, nullptr);
    int n = 1;
    const auto bg = m_Inst.LeseBg("BG000001.01", n);
    ASSERT_EQ(n, 0);
    ASSERT_EQ(bg->m_Kopfdaten.m_nVorgabenBenutzen, 1);

    std::vector<char> versuche(plaetze.m_aAufspannplaetze.size(), 1);
    ASSERT_EQ(plaetze.Ruesten(*bg, versuche, true, false, *u), 0) << m_Inst.Beschreibe(plaetze.m_FehlerInfo.m_Daten);
    const auto& listen = u->pSpannbockVerwaltung->m_aSpannbockListen;
    for (const auto& [g, links, rechts] : {std::tuple{0, 350.0, 1100.0}, {1, 480.0, 1200.0}}) {
        SCOPED_TRACE(g);
        const auto& l = listen[static_cast<std::size_t>(g)];
        EXPECT_DOUBLE_EQ(l[0].m_dPosition, links);
        EXPECT_DOUBLE_EQ(l[1].m_dPosition, rechts);
        EXPECT_TRUE(l[0].m_bZugeordnet && l[1].m_bZugeordnet);
        EXPECT_FALSE(l[2].m_bZugeordnet);
    }
    const CAufspannplatz& platz = plaetze.m_aAufspannplaetze[0];
    std::vector<std::string> aGruppe2;
    for (const CBasisEintrag* e : platz.m_aElementGruppe[1])
        if (e->m_nElementart == CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
            aGruppe2.push_back(*e->m_pstrElementname + Formatiere("@%.0f", e->m_dAbsolutX));
    EXPECT_EQ(aGruppe2, (std::vector<std::string>{"Langloch@300", "Tasche@1000"}));
    EXPECT_EQ(platz.m_nSpannbockMaske, 0b11);
    EXPECT_TRUE(m_Senke.m_aFehler.empty()) << ::testing::PrintToString(m_Senke.m_aFehler);
}

TEST_F(Demo, AnUnknownPassLeavesTheProgramsAsTheyWere)
{
    ASSERT_TRUE(SchreibeNcProgramme(m_Inst, {"BG000002.01"}, 1).bOk);
    const std::string mpf1 = LiesDatei(m_Kopie.NcPfad() / "MPF0001");
    const std::string mpf3 = LiesDatei(m_Kopie.NcPfad() / "MPF0003");
    const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, {"BG000001.01", "BG999999.01"}, 1);
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.strWo, "BG999999.01");
    EXPECT_EQ(r.Fehler.m_nFehlerort, 3001);
    EXPECT_EQ(LiesDatei(m_Kopie.NcPfad() / "MPF0001"), mpf1);
    EXPECT_EQ(LiesDatei(m_Kopie.NcPfad() / "MPF0003"), mpf3);
}

// A pass is named by its file name in the pass directory: a path or a name of another form is
// refused before anything is read, and no program is written.
TEST_F(Demo, APassNameIsABareNameOfThePassPattern)
{
    // A readable pass outside the pass directory is refused all the same.
    fs::create_directories(m_Kopie.m_Wurzel / "geheim");
    fs::copy_file(m_Kopie.m_Wurzel / "_auftrag/BG000001.01", m_Kopie.m_Wurzel / "geheim/BG000001.01");
    for (const char* name : {"../../etc/hostname", "../geheim/BG000001.01", "/etc/hostname", "BG000001.01/",
                             "BG00001.01", "BG000001.011", "M000009", ".", ""}) {
        const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, {"BG000002.01", name}, 1);
        EXPECT_FALSE(r.bOk) << name;
        EXPECT_EQ(r.Fehler.m_nFehlerort, FEHLERORT_BG_NAME) << name;
        EXPECT_EQ(r.Fehler.m_nFehlerNr, 14) << name;
        EXPECT_EQ(r.Fehler.m_strInfo, std::string(name) + " ist kein Name eines Bearbeitungsgangs (BG??????.?\?)");
        EXPECT_FALSE(fs::exists(m_Kopie.NcPfad() / "MPF0001")) << name;
    }
}

// ncprogramm takes the production's road: each pass goes where the production services' set-up
// puts it, one after the other, and the run takes them off again, leaving the table as loaded.
TEST_F(Demo, EachPassGoesWhereTheSetUpPutsIt)
{
    const std::vector<std::string> aNamen = {"BG000002.01", "BG000004.01"};
    const CNcLaufErgebnis r = SchreibeNcProgramme(m_Inst, aNamen, 1);
    ASSERT_TRUE(r.bOk) << r.strWo << " " << m_Inst.Beschreibe(r.Fehler);
    CAufspannplatzVerwaltung& plaetze = *m_Inst.Kontext().m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    for (const CAufspannplatz& p : plaetze.m_aAufspannplaetze)
        EXPECT_EQ(p.m_nStatus, 0);

    std::vector<int> anPlatz;
    for (const std::string& name : aNamen) {
        int n = 1;
        const auto bg = m_Inst.LeseBg(name, n);
        ASSERT_EQ(n, 0);
        const CAufspannplatzUmgebung* u = m_Inst.Programm().Produktion().RuestUmgebung();
        ASSERT_NE(u, nullptr);
        std::vector<char> versuche(plaetze.m_aAufspannplaetze.size(), 1);
        const short p = plaetze.Ruesten(*bg, versuche, false, false, *u);
        ASSERT_GE(p, 0) << m_Inst.Beschreibe(plaetze.m_FehlerInfo.m_Daten);
        anPlatz.push_back(p + 1);
    }
    EXPECT_EQ(r.anPlatz, anPlatz);
    EXPECT_NE(r.anPlatz[0], r.anPlatz[1]);
    EXPECT_EQ(m_Inst.Text(IDS_KOPFLOS_AUFSPANNPLATZ, {"BG000004.01", "2"}), "BG000004.01: Aufspannplatz 2");
}

// An error reads in one language, the installation's: no line for a file that has none.
TEST(DemoSprache, AnErrorIsDescribedInTheInstallationsLanguage)
{
    CFehlerDaten f;
    f.m_nFehlerort = 3001;
    f.m_nFehlerNr = 1;
    f.m_strDatei = "/x/_auftrag/BG999999.01";
    struct SFall {
        const char* sprache;
        int nZeile;
        std::string erwartet;
    };
    const SFall faelle[] = {
        {"Deutsch", 0, "Fehlerort 3001, Fehler 1: Datei kann nicht geöffnet oder angelegt werden\n"
                       "  Datei: /x/_auftrag/BG999999.01"},
        {"Deutsch", 7, "Fehlerort 3001, Fehler 1: Datei kann nicht geöffnet oder angelegt werden\n"
                       "  Datei: /x/_auftrag/BG999999.01, Zeile 7"},
        // The demo's English error texts give the description in English too.
        {"Englisch", 0, "Error location 3001, error 1: File cannot be opened or created\n"
                        "  File: /x/_auftrag/BG999999.01"},
    };
    for (const SFall& fall : faelle) {
        CDemoKopie kopie;
        kopie.m_Temp.Lege("BELVAR_VAMO/_konfiguration/Konfiguration.txt",
                          std::string("1.3\r\nLANGUAGE:") + fall.sprache + "\r\nTYPE:buero\r\n");
        CFehlerSammler senke;
        CKopfloseInstallation inst(senke);
        ASSERT_TRUE(inst.Lade(kopie.m_Programm)) << inst.Grund();
        f.m_nZeile = fall.nZeile;
        EXPECT_EQ(inst.Beschreibe(f), fall.erwartet) << fall.sprache;
    }
}

// The configuration archives and the tool table come from the generator, byte for byte.
TEST(DemoDaten, GeneratorWritesTheShippedArchives)
{
    kervtest::CTempVerzeichnis temp("kerv_demodaten");
    ASSERT_EQ(SchreibeDemoKonfiguration(temp.Pfad(), true), 0);
    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_konfiguration";
    for (const char* name : {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1",
                             "WzVerwaltung_10", "Wartung_1"}) {
        const std::string neu = LiesDatei(temp.Pfad() / name);
        EXPECT_FALSE(neu.empty()) << name;
        EXPECT_EQ(neu, LiesDatei(demo / name)) << name;
    }
}

// The tool screen blocks places 10 and 12 beside the disc cutter whenever it fills its list;
// the shipped table holds no tool there, and neither a locked drill nor the 12 mm cutter the
// passes use gets lost by that.
TEST(DemoDaten, BlockedPlacesHoldNoTool)
{
    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_konfiguration";
    plattform::CArchiv ar(LiesDatei(demo / "WzVerwaltung_10"));
    CWzDatenArray wz;
    ASSERT_TRUE(wz.Serialize(ar));
    ASSERT_GT(wz.GetSize(), 12);
    for (int p : {10, 12}) {
        EXPECT_FALSE(wz[p].HatWerkzeug()) << p;
        EXPECT_EQ(wz[p].m_nStatus, WZ_STATUS_BLOCKIERT) << p;
    }
    EXPECT_EQ(wz[11].m_nTyp, WZ_TYP_SCHEIBENFRAESER);
    bool bGesperrt = false, bFraeser12 = false;
    for (const CWzDaten& d : wz) {
        bGesperrt |= d.HatWerkzeug() && (d.m_nStatus & WZ_STATUS_GESPERRT) != 0;
        bFraeser12 |= d.m_nTyp == WZ_TYP_FRAESER && d.m_dRadius1 == 6.0;
    }
    EXPECT_TRUE(bGesperrt);
    EXPECT_TRUE(bFraeser12);
}

// Every text file of the demo is code page 1252 with CR LF line ends.
TEST(DemoDaten, TextFilesUseCrLf)
{
    const fs::path demo = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO";
    for (const char* ordner : {"_system_Qex", "_auftrag", "_profil_Qex", "Zedivorev/_fehlertexte_d"}) {
        for (const auto& e : fs::recursive_directory_iterator(demo / ordner)) {
            if (!e.is_regular_file() || e.path().filename() == ".keep")
                continue;
            const std::string s = LiesDatei(e.path());
            for (std::size_t i = 0; i < s.size(); ++i)
                if (s[i] == '\n') {
                    ASSERT_TRUE(i > 0 && s[i - 1] == '\r') << e.path() << " byte " << i;
                }
            EXPECT_TRUE(s.size() >= 2 && s.substr(s.size() - 2) == "\r\n") << e.path();
        }
    }
}

} // namespace

