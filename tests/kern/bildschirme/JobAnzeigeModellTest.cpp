// The job display without windows on the demo's profiles: the job lines, the current line's
// macro calls chosen by row, and the sketch with the profile drawing or, without one, the
// profile record's envelopes.
#include "kern/bildschirme/jobs/JobAnzeigeModell.h"

#include "plattform/Codepage.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using M = CJobAnzeigeModell;

namespace {

const fs::path kProfile = fs::path(KERV_QUELLEN) / "daten/demo/BELVAR_VAMO/_profil_Qex";

// 100200.01 has a section drawing, 100500.01 none.
const std::string kZeile1 = "SA-1   7    0001P100200.01||||    W005L15000E0000erste               ";
const std::string kZeile2 = "SA-1   8    0002P100500.01||||    W001L10000E0000zweite              ";
const std::string kMakro1 = "BS0001230102OARM01234M-0123";
const std::string kMakro2 = "BS0001240000URE";
const std::string kMakro3 = "BS0001240100LUA";

} // namespace

class JobAnzeigeModellTest : public ::testing::Test {
protected:
    JobAnzeigeModellTest()
    {
        fs::copy(kProfile, m_temp / "profil", fs::copy_options::recursive);
        m_u.pProfilVerzeichnis = &m_strProfil;
        m_u.pDxfSymbolVerzeichnis = &m_strDxf;
        m_u.pSenke = &m_fehler;
    }
    fs::path Job(const std::string& text) { return m_temp.Lege("job/1.qex", text); }

    kervtest::CTempVerzeichnis m_temp{"kerv_jobanzeige"};
    std::string m_strProfil = (m_temp / "profil").string();
    std::string m_strDxf = (m_temp / "profil/_DxfSymbole").string();
    CFehlerSammler m_fehler;
    CJobDateiUmgebung m_u;
};

TEST_F(JobAnzeigeModellTest, TheLastLineChosenShowsItsMacroCallsAndProfile)
{
    M m(m_u);
    ASSERT_TRUE(m.Lade(Job("Info\r\n* Kommentar\r\n" + kZeile1 + "\r\n" + kMakro1 + "\r\n* dazwischen\r\n" + kMakro2 +
                           "\r\n" + kZeile2 + "\r\n" + kMakro3 + "\r\n\r\nS danach ignoriert\r\n")));
    EXPECT_EQ(m.JobZeilen(), (std::vector<std::string>{kZeile1, kZeile2}));
    // At opening the first line is the current one.
    EXPECT_EQ(m.AktuelleZeile(), 0);
    EXPECT_EQ(m.MakroZeilen(), (std::vector<std::string>{kMakro1, kMakro2}));
    ASSERT_NE(m.Profil(), nullptr);
    EXPECT_EQ(m.Profil()->m_strProfilNummer, "100200");

    m.WaehleZeile(1);
    EXPECT_EQ(m.MakroZeilen(), (std::vector<std::string>{kMakro3}));
    ASSERT_NE(m.Profil(), nullptr);
    EXPECT_EQ(m.Profil()->m_strProfilNummer, "100500");
    // A row past the job keeps the macro pane as it is and draws nothing.
    m.WaehleZeile(2);
    EXPECT_EQ(m.MakroZeilen(), std::nullopt);
    plattform::CRekorderKontext dc;
    m.Zeichne(dc, 300, 200);
    EXPECT_TRUE(dc.m_aAufrufe.empty());
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
}

TEST_F(JobAnzeigeModellTest, AJobWithoutLinesShowsNothing)
{
    M m(m_u);
    ASSERT_TRUE(m.Lade(Job("Info\r\n\r\n")));
    EXPECT_TRUE(m.JobZeilen().empty());
    EXPECT_EQ(m.MakroZeilen(), std::nullopt);
    plattform::CRekorderKontext dc;
    m.Zeichne(dc, 300, 200);
    EXPECT_TRUE(dc.m_aAufrufe.empty());

    // A job that cannot be read opens no screen.
    M fehlt(m_u);
    EXPECT_FALSE(fehlt.Lade(m_temp / "job/fehlt.qex"));
    EXPECT_EQ(m_fehler.m_aFehler.size(), 1u);
}

TEST_F(JobAnzeigeModellTest, TheSketchDrawsTheSectionOrElseTheEnvelopes)
{
    M m(m_u);
    ASSERT_TRUE(m.Lade(Job("Info\r\n" + kZeile1 + "\r\n" + kZeile2 + "\r\n")));
    const int w = 300;
    const int h = 200;
    // The stop at the left and the table at the bottom come first, in black.
    auto anfang = [](const std::vector<std::string>& a) {
        return std::vector<std::string>(a.begin(), a.begin() + std::min<std::size_t>(a.size(), 4));
    };
    plattform::CRekorderKontext mit;
    m.Zeichne(mit, w, h);
    ASSERT_GT(mit.m_aAufrufe.size(), 10u);

    m.WaehleZeile(1);
    plattform::CRekorderKontext ohne;
    m.Zeichne(ohne, w, h);
    EXPECT_EQ(anfang(ohne.m_aAufrufe), anfang(mit.m_aAufrufe));

    // Without a drawing: the envelopes of the line's profile record, fitted between stop and
    // table.
    plattform::CRekorderKontext huelle;
    huelle.SetMapMode(plattform::MM_TEXT);
    huelle.SetWindowOrg(0, 0);
    huelle.SetViewportOrg(0, 0);
    huelle.SelectObject(plattform::CPinsel::Voll(plattform::RGB(255, 255, 255)));
    huelle.SelectObject(plattform::CStift{plattform::PS_SOLID, 1, plattform::RGB(0, 0, 0)});
    huelle.SelectObject(plattform::CPinsel::Voll(plattform::RGB(0, 0, 0)));
    huelle.Rectangle(plattform::CRect{5, 5, 15, h - 5});
    huelle.Rectangle(plattform::CRect{5, h - 15, w - 5, h - 5});
    const plattform::CRect ziel{15, h - 15, w - 5, 5};
    m.Job().m_aBgEintraege[1]->m_ProfilDaten.ZeichneHuellkurven(huelle, &ziel);
    huelle.SelectObject(plattform::CStift{});
    huelle.SelectObject(plattform::CPinsel{});
    EXPECT_EQ(ohne.m_aAufrufe, huelle.m_aAufrufe);
    EXPECT_GT(huelle.m_aAufrufe.size(), 6u) << "the envelopes drew something";
}

TEST_F(JobAnzeigeModellTest, Keys)
{
    std::vector<std::pair<short, unsigned>> tasten;
    for (const auto& t : M::Tasten())
        tasten.emplace_back(t.nTaste, t.nBefehl);
    EXPECT_EQ(tasten, (std::vector<std::pair<short, unsigned>>{{0, 243}, {9, 32846}, {10, 32888}, {11, 33127}}));
}
