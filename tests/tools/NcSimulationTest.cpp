// The simulated NC on its own: jobs in, answer jobs out, programs as files in its directory.
#include "NcSimulation.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace maschinensimulator;

namespace {

// The view keeps NUL bytes only when the caller passes a std::string with an explicit length; a
// plain literal would end at its first NUL. The names passed in are six characters wide, padded
// with a blank where no F marks an error.
CAs512Auftrag Job(const std::string& name, std::string_view daten = {}, bool bEnde = false)
{
    CAs512Auftrag a;
    a.m_strName = name;
    a.m_abDaten.assign(daten.begin(), daten.end());
    a.m_bEnde = bEnde;
    return a;
}

// Copies by length, so NUL bytes survive and the result compares exactly with a std::string.
std::string Text(const CAs512Auftrag& a)
{
    return std::string(a.m_abDaten.begin(), a.m_abDaten.end());
}

// Each test builds its own CNcSimulation on m_dir and hands it the address of m_fehler. The
// simulation is a local of the test body, so it is gone before TearDown removes the directory and
// before the fixture's fault plan is destroyed.
class NcSimulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device r;
        // The random suffix keeps test processes running at the same time out of each other's
        // directories.
        m_dir = fs::temp_directory_path() / ("kerv_nc_" + std::to_string(r()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Lege(const std::string& name, const std::string& inhalt)
    {
        // A failed ASSERT in a helper returns from the helper only. The test itself goes on and
        // then fails at the checks that need the file.
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(m_dir / name, inhalt));
    }
    // The answer's name, or "-" when the NC answers with the reaction only.
    std::string Antwort(CNcSimulation& nc, const CAs512Auftrag& a)
    {
        m_letzte = nc.Bearbeite(a);
        return m_letzte ? m_letzte->m_strName : "-";
    }

    fs::path m_dir;
    CFehlerplan m_fehler;
    // The answer from the latest call to Antwort, kept so that a test can look at data, end mark
    // and error number after comparing the name. It is empty after a "-" and must not be
    // dereferenced then.
    std::optional<CAs512Auftrag> m_letzte;
};

} // namespace

TEST_F(NcSimulationTest, ReceivesAProgramInFragmentsAndStoresItWithoutItsHeaderLine)
{
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    // With the 9 bytes of header line this makes 501 bytes, one more than a fragment holds, so the
    // second RNMPF carries a single byte and the end mark.
    const std::string text(492, 'x');
    const std::string daten = "%MPF0004\n" + text;
    EXPECT_EQ(Antwort(nc, Job("PRMPF ", "0004")), "TNMPF ");
    EXPECT_EQ(Antwort(nc, Job("RNMPF ", daten.substr(0, 500))), "TNMPF ");
    EXPECT_FALSE(fs::exists(m_dir / "MPF0004")) << "stored before the last fragment";
    EXPECT_EQ(Antwort(nc, Job("RNMPF ", daten.substr(500), true)), "REMPF ");
    EXPECT_EQ(plattform::LeseDateiBytes(m_dir / "MPF0004"), text);

    // A subprogram whose last fragment carries no data bytes.
    EXPECT_EQ(Antwort(nc, Job("PRSPF ", "0012")), "TNSPF ");
    // Header line and program text share this fragment: only the part after the first newline may
    // reach the file.
    EXPECT_EQ(Antwort(nc, Job("RNSPF ", "%SPF0012\nN1\n")), "TNSPF ");
    EXPECT_EQ(Antwort(nc, Job("RNSPF ", "", true)), "RESPF ");
    EXPECT_EQ(plattform::LeseDateiBytes(m_dir / "SPF0012"), "N1\n");
}

TEST_F(NcSimulationTest, RefusesFragmentsThatDoNotFitTheTransfer)
{
    // One simulation serves all the cases, so each one announces its transfer anew and does not
    // depend on what the refusal before it left behind.
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    EXPECT_EQ(Antwort(nc, Job("RNMPF ", "%MPF0004\n", true)), "RNMPFF") << "no transfer announced";
    EXPECT_EQ(m_letzte->m_nFehler, NCF_FOLGE);

    EXPECT_EQ(Antwort(nc, Job("PRMPF ", "0004")), "TNMPF ");
    EXPECT_EQ(Antwort(nc, Job("RNMPF ", "%MPF0005\nN1\n", true)), "RNMPFF") << "header names another program";
    EXPECT_EQ(m_letzte->m_nFehler, NCF_KOPFZEILE);

    EXPECT_EQ(Antwort(nc, Job("PRMPF ", "0004")), "TNMPF ");
    // 9 + 492 = 501 bytes in one fragment, just over the 500 that the first test shows to be
    // accepted. The header is right, so only the length can be the reason.
    EXPECT_EQ(Antwort(nc, Job("RNMPF ", "%MPF0004\n" + std::string(492, 'x'), true)), "RNMPFF");
    EXPECT_EQ(m_letzte->m_nFehler, NCF_FRAGMENT);
    EXPECT_FALSE(fs::exists(m_dir / "MPF0004"));

    // The PC aborts after a read error: reaction only, and the next fragment is out of turn.
    EXPECT_EQ(Antwort(nc, Job("PRMPF ", "0004")), "TNMPF ");
    EXPECT_EQ(Antwort(nc, Job("TNMPFF")), "-");
    // The fragment is well formed and would complete the program, so the refusal shows that TNMPFF
    // ended the announced transfer.
    EXPECT_EQ(Antwort(nc, Job("RNMPF ", "%MPF0004\nN1\n", true)), "RNMPFF");
}

TEST_F(NcSimulationTest, FetchSendsFragmentsOfAtMost500BytesTheLastMarkedE)
{
    const std::string inhalt(1100, 'N');
    Lege("MPF0002", inhalt);
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    std::string empfangen;
    EXPECT_EQ(Antwort(nc, Job("PTMPF ", "0002")), "RNMPF ");
    // Three fragments are expected; the bound of five ends the loop if the end mark never comes,
    // and the ASSERT below then tells the two exits apart.
    for (int i = 0; i < 5 && m_letzte && m_letzte->m_strName == "RNMPF "; ++i) {
        EXPECT_LE(m_letzte->m_abDaten.size(), 500u);
        empfangen += Text(*m_letzte);
        if (m_letzte->m_bEnde)
            break;
        // TNMPF asks for the next fragment. Antwort leaves it in m_letzte, where the loop
        // condition picks it up.
        Antwort(nc, Job("TNMPF "));
    }
    ASSERT_TRUE(m_letzte && m_letzte->m_bEnde);
    EXPECT_EQ(empfangen, "%MPF0002\n" + inhalt); // 1109 bytes: 500 + 500 + 109
    EXPECT_EQ(Antwort(nc, Job("REMPF ")), "-");
    EXPECT_EQ(Antwort(nc, Job("TNMPF ")), "TNMPFF") << "no fetch under way";
    EXPECT_EQ(Antwort(nc, Job("PTMPF ", "0003")), "PTMPFF") << "program not on the NC";
    EXPECT_EQ(m_letzte->m_nFehler, NCF_PROGRAMM_FEHLT);
}

TEST_F(NcSimulationTest, DirectoryListsTheProgramsInFragments)
{
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    // An empty directory still gets one fragment, without data but with the end mark, so the
    // receiver knows that the list is complete.
    EXPECT_EQ(Antwort(nc, Job("PTDIR ")), "RNDIR ");
    EXPECT_TRUE(m_letzte->m_bEnde);
    EXPECT_TRUE(m_letzte->m_abDaten.empty()) << "empty NC";

    // Enough programs that the list has to be split, which the fragment count below confirms.
    for (int i = 1; i <= 40; ++i)
        Lege(plattform::Formatiere("MPF%04d", i), "N1\n");
    Lege("notiz.txt", "not a program");
    std::string liste;
    int nFragmente = 0;
    EXPECT_EQ(Antwort(nc, Job("PTDIR ")), "RNDIR ");
    // Limited to ten fragments for the same reason as in the fetch: a missing end mark must not
    // hang the test.
    while (m_letzte && m_letzte->m_strName == "RNDIR " && nFragmente < 10) {
        ++nFragmente;
        EXPECT_LE(m_letzte->m_abDaten.size(), 500u);
        liste += Text(*m_letzte);
        if (m_letzte->m_bEnde)
            break;
        Antwort(nc, Job("TNDIR "));
    }
    EXPECT_GT(nFragmente, 1);
    EXPECT_NE(liste.find("MPF0001"), std::string::npos);
    EXPECT_NE(liste.find("MPF0040"), std::string::npos);
    EXPECT_EQ(liste.find("notiz"), std::string::npos);
    // The error job is named after the request PTDIR, not after the TNDIR that caused it.
    EXPECT_EQ(Antwort(nc, Job("TNDIR ")), "PTDIRF") << "the directory has ended";
}

TEST_F(NcSimulationTest, ClearAndSelect)
{
    Lege("MPF0004", "N1\n");
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    // CNANW carries the program number as two bytes, here 0x00 0x04 for MPF0004. The length 2 is
    // needed because the literal starts with a NUL. CNCLF below names its program in text, closed
    // by a newline.
    EXPECT_EQ(Antwort(nc, Job("CNANW ", std::string("\x00\x04", 2))), "QNANW ");
    EXPECT_EQ(nc.Angewaehlt(), "MPF0004");
    EXPECT_EQ(Antwort(nc, Job("CNCLF ", "MPF0004\n")), "QNCLF ");
    EXPECT_FALSE(fs::exists(m_dir / "MPF0004"));
    EXPECT_EQ(nc.Angewaehlt(), "") << "a cleared program cannot stay selected";
    EXPECT_EQ(Antwort(nc, Job("CNCLF ", "MPF0004\n")), "CNCLFF");
    EXPECT_EQ(Antwort(nc, Job("CNANW ", std::string("\x00\x04", 2))), "CNANWF");
    EXPECT_EQ(m_letzte->m_nFehler, NCF_PROGRAMM_FEHLT);
}

TEST_F(NcSimulationTest, ProgramNamesFromTheLineNeverLeaveItsDirectory)
{
    Lege("MPF0002", "N1\n");
    // The NC works one level below m_dir, so "../MPF0002" would hit the real file stored above if
    // the name were used as a path.
    CNcSimulation nc(m_dir / "nc", nullptr, &m_fehler);
    struct SFall {
        CAs512Auftrag job;
        const char* antwort;
    };
    // PRMPF takes exactly four digits: none, three or five are refused just like path characters.
    // The newline that CNCLF expects makes a PTSPF name invalid.
    const SFall faelle[] = {
        {Job("PRMPF ", "../../aussen"), "PRMPFF"},
        {Job("PRMPF ", "00/4"), "PRMPFF"},
        {Job("PRMPF ", ""), "PRMPFF"},
        {Job("PRMPF ", "00004"), "PRMPFF"},
        {Job("PRMPF ", "004"), "PRMPFF"},
        {Job("CNCLF ", "../MPF0002\n"), "CNCLFF"},
        {Job("CNCLF ", "MPF0002/..\n"), "CNCLFF"},
        {Job("PTMPF ", "../MPF0002"), "PTMPFF"},
        {Job("PTSPF ", "0002\n"), "PTSPFF"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Antwort(nc, f.job), f.antwort) << Text(f.job);
        // The number matters as much as the name: it shows that the name itself was refused, not
        // that a program of that name was missing.
        EXPECT_EQ(m_letzte->m_nFehler, NCF_UNGUELTIGER_NAME) << Text(f.job);
    }
    EXPECT_TRUE(fs::exists(m_dir / "MPF0002"));
}

TEST_F(NcSimulationTest, ErrorJobsCarryTheNumberGiven)
{
    // 9 + 700 = 709 bytes make two fragments, so the TNMPF case below really has a second fragment
    // to ask for when the fault strikes.
    Lege("MPF0002", std::string(700, 'N'));
    Lege("MPF0004", "N1\n");
    struct SFall {
        const char* praefix;
        std::vector<CAs512Auftrag> vorher; // jobs answered normally first
        CAs512Auftrag job;
        const char* antwort;
        std::uint16_t nr;
    };
    // TNDIR is answered with PTDIRF even without a fault when no listing is under way, so that row
    // rests on its number 0 and on the fault being used up.
    const SFall faelle[] = {
        {"CNANW", {}, Job("CNANW ", std::string("\x00\x04", 2)), "CNANWF", 3104},
        {"CNCLF", {}, Job("CNCLF ", "MPF0004\n"), "CNCLFF", 3},
        {"PRMPF", {}, Job("PRMPF ", "0004"), "PRMPFF", 26},
        {"RNMPF", {Job("PRMPF ", "0004")}, Job("RNMPF ", "%MPF0004\n", true), "RNMPFF", 212},
        {"PTMPF", {}, Job("PTMPF ", "0002"), "PTMPFF", 30},
        {"TNMPF", {Job("PTMPF ", "0002")}, Job("TNMPF "), "TNMPFF", 30},
        {"PTDIR", {}, Job("PTDIR "), "PTDIRF", 1},
        {"TNDIR", {}, Job("TNDIR "), "PTDIRF", 0},
    };
    for (const auto& f : faelle) {
        // A new simulation per case, so that a transfer begun in one row cannot affect the next.
        // The fault plan is shared, which is why every row must use up its fault.
        CNcSimulation nc(m_dir, nullptr, &m_fehler);
        for (const auto& v : f.vorher)
            Antwort(nc, v);
        // Set only after the preparatory jobs, so that they get their normal answers. The text is
        // the job name without its sixth character.
        m_fehler.Setze({.eArt = EFehler::NcFehler, .nWert = f.nr, .strText = f.praefix});
        EXPECT_EQ(Antwort(nc, f.job), f.antwort) << f.praefix;
        ASSERT_TRUE(m_letzte) << f.praefix;
        EXPECT_EQ(m_letzte->m_nFehler, f.nr) << f.praefix;
        EXPECT_FALSE(m_fehler.Aktiv(EFehler::NcFehler)) << f.praefix << ": used once";
    }
    EXPECT_TRUE(fs::exists(m_dir / "MPF0004")) << "a refused clear clears nothing";
}

TEST_F(NcSimulationTest, HostileNameInTheFetchedHeader)
{
    Lege("MPF0002", "N10 G0 X0\n");
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    // The fault's text replaces the program name in the header line only; the stored content
    // follows unchanged.
    m_fehler.Setze({.eArt = EFehler::FeindlicherName, .strText = "../../x"});
    EXPECT_EQ(Antwort(nc, Job("PTMPF ", "0002")), "RNMPF ");
    EXPECT_EQ(Text(*m_letzte), "%../../x\nN10 G0 X0\n");
    // Ends the first fetch, so the second PTMPF starts from the beginning.
    EXPECT_EQ(Antwort(nc, Job("REMPF ")), "-");
    EXPECT_EQ(Antwort(nc, Job("PTMPF ", "0002")), "RNMPF ");
    EXPECT_EQ(Text(*m_letzte), "%MPF0002\nN10 G0 X0\n") << "the fault is used up";
}

TEST_F(NcSimulationTest, AbortJobsAndUnknownJobsGetNoAnswer)
{
    CNcSimulation nc(m_dir, nullptr, &m_fehler);
    // None of these has a transfer under way, and the last is a name the NC does not know; in each
    // case it gives the reaction only.
    for (const char* n : {"REMPF ", "RESPF ", "RNMPFF", "RNSPFF", "TNMPFF", "TNSPFF", "RNDIRF", "XYZAB "})
        EXPECT_EQ(Antwort(nc, Job(n)), "-") << n;
}
