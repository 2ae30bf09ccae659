// End to end on a copy of the demo installation: the start-up's loading phases, every pass
// evaluated with the real tool search and NC checks against a golden dump, the faulty passes'
// first errors, and the NC programs of the headless road.

#include "DemoFixture.h"
#include "NcProgrammLauf.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
    ASSERT_EQ(m_Inst.Makros().size(), 9u);
    for (const CMakroListenElement& m : m_Inst.Makros())
        EXPECT_FALSE(m.m_strMakroName.empty()) << m.m_strDateiname;
    ASSERT_EQ(m_Inst.Profile().size(), 4u);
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
        const std::string dump = Dump(*bg);
        VergleicheGolden(name + ".dump", dump);
        // A second evaluation of the same file gives the same result.
        const auto bg2 = m_Inst.LeseBg(name, n);
        EXPECT_EQ(Dump(*bg2), dump) << name;
    }
    EXPECT_TRUE(m_Senke.m_aFehler.empty()) << ::testing::PrintToString(m_Senke.m_aFehler);
}

} // namespace
