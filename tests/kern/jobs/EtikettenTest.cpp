// Bar-code labels of a job: the label values of a job line, the checks of the line in order,
// the layout file, and what a printing job hands the printer.
#include "kern/jobs/Etiketten.h"
#include "kern/jobs/EtikettenLayout.h"
#include "kern/jobs/JobDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Stringtabelle.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Follows a job line from its fixed columns to the printed label. EtikettWerte is tested alone for
// values and error codes, and CEtikettenLayout for what it accepts. The fixture then writes a
// layout and a job file to a temporary directory and lets CJobDatei print into a recording
// printer. Faults in the job file arrive at the error sink, while layout and printer faults arrive
// as messages at the printer, so the tests look at both.
const plattform::CStringtabelle& Texte()
{
    // Loaded once and shared by the tests. If the file cannot be read the table is empty, which
    // shows up as wrong label texts rather than as a failed load.
    static const plattform::CStringtabelle t =
        plattform::CStringtabelle::LadeDatei(fs::path(KERV_QUELLEN) / "daten/Stringtabelle_Deutsch.txt")
            .value_or(plattform::CStringtabelle());
    return t;
}

// Columns from 0: S, order 1-6, position 7-11, pass number 12-15, P at 16, profile 17-22, cut
// characters 26-29, W at 34, label count 35-37, L at 38, length 39-43 in tenths of a millimetre
// (12345 gives 1234.5), info text 49-68. That makes 69 columns, and the tests below patch single
// columns by these offsets.
const std::string kZeile = "S123456000101234P654321.01/|\\|A1  W005L12345E0000Fenster links       ";

// Overwrites as many columns as neu is long, so the line keeps its length and only the patched
// field can cause an error. This holds as long as the new text ends inside the line.
std::string MitSpalten(std::string z, std::size_t von, const std::string& neu) { return z.replace(von, neu.size(), neu); }

const char* kLayout = R"(<?xml version="1.0"?>
<Etikett breite="70" hoehe="50">
  <Feld name="AuftragsNr" x="2" y="2" breite="32" hoehe="5" schrift="9"/>
  <Feld name="BarCode" x="2" y="28" breite="50" hoehe="16"/>
</Etikett>
)";

// Records what printing hands the printer.
class CDruckerFake final : public IEtikettenDrucker {
public:
    int Beginne(const CEtikettenLayout& l) override
    {
        m_nFelder = static_cast<int>(l.m_aFelder.size());
        m_astrAblauf.push_back("Beginne");
        return m_nBeginne;
    }
    bool Optionen() override
    {
        m_astrAblauf.push_back("Optionen");
        return m_bOptionenOk;
    }
    // Progress goes into the same list as the start and end calls, so one comparison checks the
    // order of all of them.
    void BoxText(const std::string& t, int p) override { m_astrAblauf.push_back(t + " " + std::to_string(p) + "%"); }
    int Drucke(const SEtikettWerte& w) override
    {
        // The label is stored before the failure is decided, so a refused label is counted too.
        // m_nFehlerBei therefore counts from 1, and its default 0 never matches.
        m_aEtiketten.push_back(w);
        return static_cast<int>(m_aEtiketten.size()) == m_nFehlerBei ? -1 : 0;
    }
    void Ende() override { m_astrAblauf.push_back("Ende"); }
    // Kept apart from m_astrAblauf, so a message does not disturb the expected call order.
    void Meldung(const std::string& t) override { m_astrMeldungen.push_back(t); }

    int m_nBeginne = 0;
    bool m_bOptionenOk = true;
    int m_nFehlerBei = 0;
    int m_nFelder = 0;
    std::vector<std::string> m_astrAblauf;
    std::vector<SEtikettWerte> m_aEtiketten;
    std::vector<std::string> m_astrMeldungen;
};

class EtikettenDruckTest : public ::testing::Test {
protected:
    EtikettenDruckTest() { m_tmp.Lege("ll/Etikett", kLayout); }
    // Writes the job in the code page, as the reader expects one byte per column, and prints it
    // with the layout directory given in the last argument. The file name in the error info is
    // checked on every run, whether printing succeeds or fails.
    int Drucke(const std::string& inhalt)
    {
        const fs::path job = m_tmp.Lege("job/4711.qex", plattform::AusUtf8(inhalt));
        CJobDateiUmgebung u;
        u.pSenke = &m_senke;
        CJobDatei datei(u);
        const int r = datei.DruckeEtiketten(job, {&m_drucker, &Texte(), m_tmp / "ll"});
        EXPECT_EQ(datei.m_FehlerInfo.m_Daten.m_strDatei, job.string());
        return r;
    }
    kervtest::CTempVerzeichnis m_tmp{"etiketten"};
    CFehlerSammler m_senke;
    CDruckerFake m_drucker;
};

} // namespace

TEST(EtikettWerteTest, JobLineGivesTheEightValuesAndTheCount)
{
    SEtikettWerte w;
    int n = -1;
    ASSERT_EQ(EtikettWerte(kZeile, Texte(), w, n), 0);
    EXPECT_EQ(n, 5);
    const SEtikettWerte erwartet = {"Auf: 123456", "Pos: 00010", "Pr : 654321", "Lng: 1234.5 mm",
                                    "anfang 135: 90  ende  45: 90", "BGS01234", "001234", "inf: Fenster links       "};
    EXPECT_EQ(w, erwartet);

    // The four digits are padded to six for the bar code and to five after BGS, hence 000042 and
    // BGS00042.
    ASSERT_EQ(EtikettWerte(MitSpalten(kZeile, 12, "0042"), Texte(), w, n), 0);
    EXPECT_EQ(w[ETIKETT_BARCODE], "000042");
    EXPECT_EQ(w[ETIKETT_BGSNR], "BGS00042");
    // Info text in the code page counts one column per character.
    ASSERT_EQ(EtikettWerte(kZeile.substr(0, 49) + "Tür ünten           ", Texte(), w, n), 0);
    EXPECT_EQ(w[ETIKETT_INFODATEN], "inf: Tür ünten           ");
}

TEST(EtikettWerteTest, ChecksInOrder)
{
    struct SFall {
        const char* was;
        std::string zeile;
        short nFehler;
    };
    // A bad pass number gives 28, any other fault here gives 2. The fifth case breaks both the
    // pass number and the L at column 38 and still expects 28, which fixes the order of those two
    // checks. The characters / and . lie just below 0 in ASCII, so a digit test with too low a
    // bound would let them through.
    const std::vector<SFall> faelle = {
        {"length 68", kZeile.substr(0, 68), 2},
        {"length 70", kZeile + " ", 2},
        {"pass number 12/.", MitSpalten(kZeile, 12, "12/."), 28},
        {"pass number with a blank", MitSpalten(kZeile, 12, " 123"), 28},
        {"pass number before the length column", MitSpalten(MitSpalten(kZeile, 12, "12/."), 38, "X"), 28},
        {"no L", MitSpalten(kZeile, 38, "X"), 2},
        {"length without a digit", MitSpalten(kZeile, 39, " 1234"), 2},
        {"no P", MitSpalten(kZeile, 16, "Q"), 2},
        {"bad cut character", MitSpalten(kZeile, 28, "-"), 2},
    };
    for (const SFall& f : faelle) {
        SEtikettWerte w;
        int n = 0;
        EXPECT_EQ(EtikettWerte(f.zeile, Texte(), w, n), f.nFehler) << f.was;
    }
}

TEST(EtikettenLayoutTest, ReadsFieldsAndRefusesWhatCannotBePrinted)
{
    std::string grund;
    const auto l = CEtikettenLayout::AusText(kLayout, &grund);
    ASSERT_TRUE(l) << grund;
    EXPECT_EQ(l->m_dBreite, 70);
    ASSERT_EQ(l->m_aFelder.size(), 2u);
    EXPECT_EQ(l->m_aFelder[1].nVariable, ETIKETT_BARCODE);
    EXPECT_EQ(l->m_aFelder[1].dHoehe, 16);

    // Each layout has one fault. For example, the field in "outside" starts at 60 and is 20 wide,
    // ending at 80 on a label of 70. A text field needs a font size, whereas the bar code in
    // kLayout does without one.
    const std::vector<std::pair<const char*, std::string>> schlecht = {
        {"not XML", "<Etikett"},
        {"no root", "<Label breite='70' hoehe='50'/>"},
        {"size with a comma", "<Etikett breite='70,5' hoehe='50'/>"},
        {"too small", "<Etikett breite='5' hoehe='50'/>"},
        {"unknown field", "<Etikett breite='70' hoehe='50'><Feld name='Preis' x='0' y='0' breite='5' hoehe='5' schrift='8'/></Etikett>"},
        {"twice", "<Etikett breite='70' hoehe='50'><Feld name='BarCode' x='0' y='0' breite='5' hoehe='5'/>"
                  "<Feld name='BarCode' x='0' y='9' breite='5' hoehe='5'/></Etikett>"},
        {"outside", "<Etikett breite='70' hoehe='50'><Feld name='BarCode' x='60' y='0' breite='20' hoehe='5'/></Etikett>"},
        {"text without font", "<Etikett breite='70' hoehe='50'><Feld name='Profil' x='0' y='0' breite='20' hoehe='5'/></Etikett>"},
        {"font too big", "<Etikett breite='70' hoehe='50'><Feld name='Profil' x='0' y='0' breite='20' hoehe='5' schrift='100'/></Etikett>"},
    };
    for (const auto& [was, text] : schlecht) {
        // Cleared so that a reason left by the previous case cannot satisfy the check.
        grund.clear();
        EXPECT_FALSE(CEtikettenLayout::AusText(text, &grund)) << was;
        EXPECT_FALSE(grund.empty()) << was;
    }
}

TEST_F(EtikettenDruckTest, PrintsCountLabelsPerLineWithProgress)
{
    // Columns 35-37 hold the label count: 0 for this line and 2 for the next. With the 5 of kZeile
    // that makes 7 labels, and index 5 is the first one of BGS00007.
    const std::string z42 = MitSpalten(MitSpalten(kZeile, 12, "0042"), 35, "000");
    const std::string z7 = MitSpalten(MitSpalten(kZeile, 12, "0007"), 35, "002");
    // Lines after the empty line are counted for the percentage but neither checked nor printed.
    ASSERT_EQ(Drucke("Job 4711\r\n" + kZeile + "\r\nB000123 00A AR\r\n" + z42 + "\r\n" + z7 + "\r\n\r\n" +
                     "S kaputt\r\n"),
              0);
    EXPECT_TRUE(m_senke.m_aFehler.empty());
    ASSERT_EQ(m_drucker.m_aEtiketten.size(), 7u);
    EXPECT_EQ(m_drucker.m_aEtiketten[0][ETIKETT_BARCODE], "001234");
    EXPECT_EQ(m_drucker.m_aEtiketten[5][ETIKETT_BARCODE], "000007");
    EXPECT_EQ(m_drucker.m_nFelder, 2);
    // Four lines start with S, so each is worth 25 %; the B line does not count. The line with
    // count 0 still reports its step, and 100 % is not reached because the fourth S line comes
    // after the empty line.
    const std::vector<std::string> ablauf = {"Beginne", "Optionen", "drucke BarCode für BGS01234 25%",
                                             "drucke BarCode für BGS00042 50%", "drucke BarCode für BGS00007 75%",
                                             "Ende"};
    EXPECT_EQ(m_drucker.m_astrAblauf, ablauf);
}

TEST_F(EtikettenDruckTest, FailuresPrintNothingFurther)
{
    struct SFall {
        const char* was;
        std::string inhalt;
        short nFehler;     // job-file error shown, or 0
        int nZeile;
        std::size_t nEtiketten;
    };
    const std::vector<SFall> faelle = {
        {"empty file", "", 2, 0, 0},
        {"only line 1", "Job 4711\r\n", 0, 0, 0},
        {"no job line", "Job 4711\r\nB000123 00A AR\r\n", 0, 0, 0},
        {"second line bad", "Job\r\n" + kZeile + "\r\n" + MitSpalten(kZeile, 12, "12/.") + "\r\n", 28, 3, 5},
        {"length 68", "Job\r\n" + kZeile.substr(0, 68) + "\r\n", 2, 2, 0},
    };
    for (const SFall& f : faelle) {
        m_senke.m_aFehler.clear();
        // The fixture lives through all cases, so the records of the previous run have to go
        // first.
        m_drucker = CDruckerFake();
        EXPECT_EQ(Drucke(f.inhalt), 1) << f.was;
        EXPECT_EQ(m_drucker.m_aEtiketten.size(), f.nEtiketten) << f.was;
        EXPECT_EQ(m_drucker.m_astrAblauf.back(), "Ende") << f.was;
        if (f.nFehler == 0) {
            EXPECT_TRUE(m_senke.m_aFehler.empty()) << f.was;
            continue;
        }
        ASSERT_EQ(m_senke.m_aFehler.size(), 1u) << f.was;
        const CFehlerDaten& d = m_senke.m_aFehler[0];
        EXPECT_EQ(d.m_nFehlerort, JOB_FEHLERORT) << f.was;
        EXPECT_EQ(d.m_nFehlerNr, f.nFehler) << f.was;
        EXPECT_EQ(d.m_nZeile, f.nZeile) << f.was;
    }
}

TEST_F(EtikettenDruckTest, LayoutPrinterAndOptionsFailures)
{
    const std::string job = "Job\r\n" + kZeile + "\r\n";
    // Cancelled options: nothing printed.
    m_drucker.m_bOptionenOk = false;
    EXPECT_EQ(Drucke(job), 1);
    EXPECT_TRUE(m_drucker.m_aEtiketten.empty());
    // Once Beginne has succeeded, Ende is called even if the user cancels.
    EXPECT_EQ(m_drucker.m_astrAblauf, (std::vector<std::string>{"Beginne", "Optionen", "Ende"}));

    // A label the printer refuses ends printing without a further message.
    m_drucker = CDruckerFake();
    // Refuses the second of the five labels; the remaining three must not be sent.
    m_drucker.m_nFehlerBei = 2;
    EXPECT_EQ(Drucke(job), 1);
    EXPECT_EQ(m_drucker.m_aEtiketten.size(), 2u);
    EXPECT_TRUE(m_drucker.m_astrMeldungen.empty());

    // A printer that cannot start: its code, no options, no end.
    m_drucker = CDruckerFake();
    m_drucker.m_nBeginne = -5;
    EXPECT_EQ(Drucke(job), 1);
    EXPECT_EQ(m_drucker.m_astrMeldungen, std::vector<std::string>{"\nFehler -5\n"});
    EXPECT_EQ(m_drucker.m_astrAblauf, std::vector<std::string>{"Beginne"});

    // A broken layout and a missing one: the printer never starts.
    m_tmp.Lege("ll/Etikett", "<Etikett breite='1' hoehe='50'/>");
    m_drucker = CDruckerFake();
    EXPECT_EQ(Drucke(job), 1);
    ASSERT_EQ(m_drucker.m_astrMeldungen.size(), 1u);
    // Finding the text at position 0 makes this a prefix test, as the wording of the reason after
    // the code is left open.
    EXPECT_EQ(m_drucker.m_astrMeldungen[0].rfind("\nFehler -23\n", 0), 0u) << m_drucker.m_astrMeldungen[0];
    fs::remove(m_tmp / "ll/Etikett");
    m_drucker = CDruckerFake();
    EXPECT_EQ(Drucke(job), 1);
    EXPECT_EQ(m_drucker.m_astrMeldungen, std::vector<std::string>{"\nFehler -22\nLayout file not found"});
    EXPECT_TRUE(m_drucker.m_astrAblauf.empty());
    // The sink is not cleared between the runs of this test, so this covers all of them: none of
    // these failures counts as a job-file error.
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}
