// The copy dialog's rules without a window: directory stacks, what a list shows in which order
// and with which texts, the copying with its questions on a temporary tree, and the name
// dialog's exchange.
#include "fendra/DateiListenInhalt.h"
#include "fendra/DateiNameAustausch.h"
#include "fendra/DateienKopieren.h"
#include "fendra/FendraTexte.h"

#include "plattform/AtomareDatei.h"
#include "testhilfe/AlteDatei.h"
#include "testhilfe/TempVerzeichnis.h"
#include "testhilfe/VollePlatte.h"

#include <gtest/gtest.h>

#include <clocale>
#include <deque>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reduces the entries to their names in list order, so one comparison checks both what is listed
// and how it is sorted.
std::vector<std::string> Namen(const std::vector<SDateiEintrag>& a)
{
    std::vector<std::string> n;
    for (const auto& e : a)
        n.push_back(e.strName);
    return n;
}

// The operator's answers in order, and what was asked.
class CSkript final : public IKopierRueckfragen {
public:
    // A notice is recorded and takes no answer. The three questions record their text before they
    // take one, so aGefragt holds the question even when the script has run out.
    void Hinweis(int nText) override { aGefragt.push_back("hinweis " + std::to_string(nText)); }
    bool FrageKopieren(const std::string& s) override { aGefragt.push_back("kopieren " + s); return Antwort(); }
    bool FrageUeberschreiben(const std::string& s) override { aGefragt.push_back("ueberschreiben " + s); return Antwort(); }
    bool FrageNachFehler(const std::string& s) override { aGefragt.push_back("fehler " + s); return Antwort(); }

    // Taken from the front. true agrees: copy, overwrite, or go on after a failure. false
    // declines: copy nothing, skip that file, or end the copying.
    std::deque<bool> aAntworten;
    std::vector<std::string> aGefragt;

private:
    bool Antwort()
    {
        // An unplanned question fails the test without throwing. The early return is needed
        // because front() on an empty deque is undefined.
        if (aAntworten.empty()) {
            ADD_FAILURE() << "unexpected question";
            return false;
        }
        const bool b = aAntworten.front();
        aAntworten.pop_front();
        return b;
    }
};

// Builds a selection of plain files. The second member is false for them and true for a directory,
// as "unter" in the refusal cases shows.
std::vector<SKopierAuswahl> Dateien(std::initializer_list<const char*> namen)
{
    std::vector<SKopierAuswahl> a;
    for (const char* n : namen)
        a.push_back({n, false});
    return a;
}

// A file that gives no value reads as "<fehlt>", so a comparison fails with a telling text instead
// of passing for an empty file.
std::string Inhalt(const fs::path& p) { return plattform::LeseDateiBytes(p).value_or("<fehlt>"); }

// Gives each test three source files and an empty target. A file holds "neu " and its own name, so
// the content found in the target tells whether it came from the source.
class KopierBaum : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_quelle);
        fs::create_directories(m_ziel);
        for (const char* n : {"A.txt", "B.txt", "C.txt"})
            m_tmp.Lege(fs::path("quelle") / n, std::string("neu ") + n);
    }

    // Must stay ahead of the two paths: members are initialised in order of declaration, and both
    // paths are built from it.
    kervtest::CTempVerzeichnis m_tmp{"kerv_fendra"};
    fs::path m_quelle = m_tmp / "quelle";
    fs::path m_ziel = m_tmp / "ziel";
    CSkript m_skript;
};

} // namespace

// SetzePfad makes one element for each directory from the root down, after resolving doubled
// slashes, a trailing slash and "..": "/nc//a/../programme" gives "/", "/nc" and "/nc/programme".
// A text that is empty or does not start at the root leaves the root alone.
TEST(PfadStapel, AbsolutePathsFromTheRootAndUpToItOnly)
{
    struct Fall { const char* pfad; std::vector<std::string> stapel; };
    const Fall faelle[] = {
        {"/nc/programme", {"/", "/nc", "/nc/programme"}},
        {"/nc/programme/", {"/", "/nc", "/nc/programme"}},
        {"/nc//a/../programme", {"/", "/nc", "/nc/programme"}},
        {"/", {"/"}},
        {"", {"/"}},
        {"C:\\", {"/"}}, // the settings' Windows default: not a path here
        {"relativ/pfad", {"/"}},
    };
    for (const auto& f : faelle) {
        CPfadStapel s;
        s.SetzePfad(f.pfad);
        EXPECT_EQ(s.Elemente(), f.stapel) << f.pfad;
    }

    CPfadStapel s;
    s.SetzePfad("/nc/programme");
    // From three elements two calls reach the root and return true. The third finds a single
    // element, returns false and keeps it, so the stack is not emptied.
    EXPECT_TRUE(s.Hoch());
    EXPECT_TRUE(s.Hoch());
    EXPECT_EQ(s.Letztes(), "/");
    EXPECT_FALSE(s.Hoch()) << "a third press does nothing";
    EXPECT_EQ(s.Elemente(), std::vector<std::string>{"/"});
    s.Betrete("nc");
    s.Betrete("unter");
    EXPECT_EQ(s.Elemente(), (std::vector<std::string>{"/", "/nc", "/nc/unter"}));
    // A new root replaces the whole stack and counts as one element, not as "/media" and
    // "/media/stick", so Hoch cannot climb above it.
    s.SetzeWurzel("/media/stick");
    EXPECT_EQ(s.Elemente(), std::vector<std::string>{"/media/stick"});
    EXPECT_FALSE(s.Hoch());
}

TEST(DateiListe, ModeOneListsOnlyTablesFromFiftyAndDirectoriesFirst)
{
    const kervtest::CTempVerzeichnis tmp("kerv_fendra");
    // Mode 1 judges the part after the dot: 50 passes, 49 is too low, "5a" is no number and "x."
    // has nothing there. The 21 digits exceed 64 bits and must still count as fifty or more.
    // Tabelle and B have no dot and pass.
    for (const char* n : {"T123.50", "Tabelle", "T123.49", "T123.5a", "x.", "T1.123456789012345678901", "B"})
        tmp.Lege(n, "");
    fs::create_directories(tmp / "unter");
    fs::create_directories(tmp / "Alt");

    EXPECT_EQ(Namen(LeseEintraege(tmp.Pfad(), "*.*", 1, true)),
              (std::vector<std::string>{"Alt", "unter", "B", "T1.123456789012345678901", "T123.50", "Tabelle"}));
    // Mode 0 drops the number rule, so T123.49 and T123.5a come back, and the pattern alone
    // removes B and "x.". Tabelle matches "T*.*" although it has no dot. With the last argument
    // false, no directory is listed.
    EXPECT_EQ(Namen(LeseEintraege(tmp.Pfad(), "T*.*", 0, false)),
              (std::vector<std::string>{"T1.123456789012345678901", "T123.49", "T123.50", "T123.5a", "Tabelle"}));
    EXPECT_TRUE(LeseEintraege(tmp / "fehlt", "*.*", 0, true).empty());
    const auto a = LeseEintraege(tmp.Pfad(), "*.*", 0, true);
    // Directories come first, so the two ends of the list show both picture numbers.
    EXPECT_EQ(a.front().nBild, BILD_VERZEICHNIS);
    EXPECT_EQ(a.back().nBild, BILD_DATEI);
}

// The kind is compared before the name, so the directory zeta precedes the file Alpha. Names go by
// byte value, B (66) before a (97), and a name precedes a longer one that begins with it. The
// result has to be exactly -1, 0 or 1, not just of the right sign.
TEST(DateiListe, OrderIsDirectoriesThenNamesByteWise)
{
    const SDateiEintrag d{"zeta", BILD_VERZEICHNIS, {}, {}};
    struct Fall { SDateiEintrag a, b; int n; };
    const Fall faelle[] = {
        {d, {"Alpha", BILD_DATEI, {}, {}}, -1},
        {{"B", BILD_DATEI, {}, {}}, {"a", BILD_DATEI, {}, {}}, -1}, // upper case first
        {{"a", BILD_DATEI, {}, {}}, {"a.1", BILD_DATEI, {}, {}}, -1},
        {{"gleich", BILD_DATEI, {}, {}}, {"gleich", BILD_DATEI, {}, {}}, 0},
        {{"b", BILD_DATEI, {}, {}}, {"a", BILD_DATEI, {}, {}}, 1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VergleicheEintraege(f.a, f.b), f.n) << f.a.strName << " / " << f.b.strName;
}

// A share or a restored archive may carry a time before 1882, which the list shows without a
// date rather than converted out of range.
TEST(DateiListe, AFileDatedBeforeTheFileClockIsListedWithoutADate)
{
    const auto dir = kervtest::SpeicherVerzeichnis("kerv_liste");
    const fs::path alt = dir->Lege("alt.txt", "x"), neu = dir->Lege("neu.txt", "x");
    if (!kervtest::SetzeDateiZeit(alt, kervtest::k1833))
        GTEST_SKIP() << "the file system of " << dir->Pfad() << " clamps a time of 1833";
    ASSERT_TRUE(kervtest::SetzeDateiZeit(neu, 1772874359)); // 07.03.2026 09:05:59 UTC
    const auto a = LeseEintraege(dir->Pfad(), "*", 0, false);
    // ASSERT ends the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].strName, "alt.txt");
    EXPECT_EQ(a[0].strDatum, "");
    // Only the day is compared, because the hour depends on the machine's time zone: 09:05 UTC is
    // still 7 March anywhere from UTC-9 to UTC+14.
    EXPECT_TRUE(a[1].strDatum.starts_with("07.03.26 ")) << a[1].strDatum;
}

TEST(DateiListe, SizeAndDateTextsIgnoreTheLocale)
{
    struct Fall { std::uintmax_t n; const char* text; };
    // Below 1000000 the size is rounded up to whole thousands: 1000 gives 1 KB, 1001 gives 2 KB.
    // From there on it has three rounded decimals: 1234567 gives 1.235 MB. The widths of 4 and 8
    // places are minimums, so 123456.789 simply runs longer.
    const Fall faelle[] = {
        {0, "   0 KB"},   {1, "   1 KB"},          {1000, "   1 KB"},       {1001, "   2 KB"},
        {999999, "1000 KB"}, {1000000, "   1.000 MB"}, {1234567, "   1.235 MB"}, {123456789012, "123456.789 MB"},
    };
    const plattform::SOrtszeit t{7, 3, 2026, 9, 5, 59};
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // Copied into a string, because the next setlocale call may overwrite the text behind the
        // returned pointer. It is restored at the end of the round, so later tests keep their
        // locale.
        const std::string vorher = std::setlocale(LC_ALL, nullptr);
        // A locale that is not installed is passed over; the failed call changes nothing. German
        // has a decimal comma, so a text that followed the locale would read "1,235 MB" there.
        if (!std::setlocale(LC_ALL, locale))
            continue;
        for (const auto& f : faelle)
            EXPECT_EQ(GroessenText(f.n), f.text) << f.n << " under " << locale;
        EXPECT_EQ(DatumText(t), "07.03.26 09:05") << locale;
        std::setlocale(LC_ALL, vorher.c_str());
    }
}

TEST_F(KopierBaum, ThreeFilesAskOnceAndArriveWritable)
{
    fs::permissions(m_quelle / "B.txt", fs::perms::owner_read | fs::perms::group_read);
    // One answer for three files: a second question would find the script empty and fail the test.
    m_skript.aAntworten = {true};
    EXPECT_EQ(KopiereAuswahl(Dateien({"A.txt", "B.txt", "C.txt"}), m_quelle, m_ziel, {}, m_skript), EKopierEnde::Fertig);
    EXPECT_EQ(m_skript.aGefragt, std::vector<std::string>{"kopieren 3 Copy files"});
    for (const char* n : {"A.txt", "B.txt", "C.txt"})
        EXPECT_EQ(Inhalt(m_ziel / n), std::string("neu ") + n);
    const fs::perms p = fs::status(m_ziel / "B.txt").permissions();
    EXPECT_NE(p & fs::perms::owner_write, fs::perms::none) << "a read-only source arrives writable";
    EXPECT_NE(p & fs::perms::group_read, fs::perms::none);
}

TEST_F(KopierBaum, RefusalsAndNoCopyCopyNothing)
{
    struct Fall { const char* name; std::vector<SKopierAuswahl> auswahl; std::deque<bool> antworten; std::string gefragt; };
    const Fall faelle[] = {
        {"directory among them", {{"A.txt", false}, {"unter", true}}, {}, "hinweis 50002"},
        {"nothing selected", {}, {}, "hinweis 50003"},
        {"No to the question", Dateien({"A.txt"}), {false}, "kopieren 1 Copy files"},
    };
    for (const auto& f : faelle) {
        // A fresh script for each case, or aGefragt would carry over. The first two cases are
        // refused before the question and need no answer; one directory is enough to refuse A.txt
        // with it.
        CSkript s;
        s.aAntworten = f.antworten;
        EXPECT_EQ(KopiereAuswahl(f.auswahl, m_quelle, m_ziel, {}, s), EKopierEnde::Nichts) << f.name;
        EXPECT_EQ(s.aGefragt, std::vector<std::string>{f.gefragt}) << f.name;
        EXPECT_TRUE(fs::is_empty(m_ziel)) << f.name;
    }
}

TEST_F(KopierBaum, CancelOnOverwriteSkipsOnlyThatFileAndOkOverwrites)
{
    m_tmp.Lege("ziel/A.txt", "alt A");
    m_tmp.Lege("ziel/B.txt", "alt B");
    // Yes to the copying, no to A.txt, yes to B.txt. C.txt has no old target, so no question is
    // asked for it.
    m_skript.aAntworten = {true, false, true};
    EXPECT_EQ(KopiereAuswahl(Dateien({"A.txt", "B.txt", "C.txt"}), m_quelle, m_ziel, {}, m_skript), EKopierEnde::Fertig);
    EXPECT_EQ(m_skript.aGefragt,
              (std::vector<std::string>{"kopieren 3 Copy files", "ueberschreiben A.txt", "ueberschreiben B.txt"}));
    EXPECT_EQ(Inhalt(m_ziel / "A.txt"), "alt A");
    EXPECT_EQ(Inhalt(m_ziel / "B.txt"), "neu B.txt");
    EXPECT_EQ(Inhalt(m_ziel / "C.txt"), "neu C.txt");
}

// The old copy overwrote in place, so a failure in the middle destroyed the target: now the
// target stays as it was and no temporary file is left; Cancel after 50000 ends the copying.
TEST_F(KopierBaum, CopyFailingMidFileLeavesTheOldTarget)
{
    m_tmp.Lege("quelle/Gross.txt", std::string(200000, 'x'));
    m_tmp.Lege("ziel/Gross.txt", "alt");
    // Yes to the copying, yes to overwriting Gross.txt, then no to going on after the failure.
    m_skript.aAntworten = {true, true, false};
    EKopierEnde e;
    {
        // The block confines the full disk to the copying, so the checks run after its destructor;
        // e is declared outside to outlive it. WarVoll shows that the failure really struck,
        // without which an unchanged target would prove nothing.
        kervtest::CVollePlatte platte(1000);
        e = KopiereAuswahl(Dateien({"Gross.txt", "A.txt"}), m_quelle, m_ziel, {}, m_skript);
        EXPECT_TRUE(platte.WarVoll());
    }
    EXPECT_EQ(e, EKopierEnde::Abgebrochen);
    EXPECT_EQ(m_skript.aGefragt, (std::vector<std::string>{"kopieren 2 Copy files", "ueberschreiben Gross.txt",
                                                            "fehler Gross.txt"}));
    EXPECT_EQ(Inhalt(m_ziel / "Gross.txt"), "alt");
    // Listing the whole directory finds a leftover of any name.
    std::vector<std::string> im_ziel;
    for (const auto& d : fs::directory_iterator(m_ziel))
        im_ziel.push_back(d.path().filename().string());
    EXPECT_EQ(im_ziel, std::vector<std::string>{"Gross.txt"}) << "no temporary file, A.txt not reached";
}

TEST_F(KopierBaum, OkAfterAFailureGoesOnWithTheNextFile)
{
    // The second yes goes on after weg.txt. The result is Fertig all the same, so a caller cannot
    // conclude from it that each file arrived.
    m_skript.aAntworten = {true, true};
    // A source that vanished between listing and copying.
    EXPECT_EQ(KopiereAuswahl(Dateien({"weg.txt", "C.txt"}), m_quelle, m_ziel, {}, m_skript), EKopierEnde::Fertig);
    EXPECT_EQ(m_skript.aGefragt, (std::vector<std::string>{"kopieren 2 Copy files", "fehler weg.txt"}));
    EXPECT_EQ(Inhalt(m_ziel / "C.txt"), "neu C.txt");
    EXPECT_FALSE(fs::exists(m_ziel / "weg.txt"));
}

TEST_F(KopierBaum, CallersRoutineGetsFullPathsAndZeroStopsAtOnce)
{
    std::vector<std::pair<std::string, std::string>> aufrufe;
    const PFN_DATEI_KOPIEREN routine = [&](std::string von, std::string nach) {
        aufrufe.emplace_back(von, nach);
        // Gives 1 for A.txt and 0 for B.txt, whose paths are recorded by then; C.txt is not passed
        // on. The 0 ends the copying without FrageNachFehler, so one scripted answer is enough.
        return aufrufe.size() == 2 ? 0 : 1;
    };
    m_skript.aAntworten = {true};
    EXPECT_EQ(KopiereAuswahl(Dateien({"A.txt", "B.txt", "C.txt"}), m_quelle, m_ziel, routine, m_skript),
              EKopierEnde::Abgebrochen);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0], std::make_pair((m_quelle / "A.txt").string(), (m_ziel / "A.txt").string()));
    EXPECT_TRUE(fs::is_empty(m_ziel)) << "the routine does the copying itself";
}

TEST(DateiNameAustausch, CheckFailsKeepRejectedTextAndLoadingFillsTheField)
{
    std::vector<std::string> geprueft;
    // The check runs in both directions, which is why geprueft also holds the name from loading.
    // The flag limits the rejection to the direction from field to name.
    const PFN_DATEINAME_PRUEFEN pruefen = [&](CDateiNameAustausch* pDX, const std::string& name) {
        geprueft.push_back(name);
        if (pDX->m_bSaveAndValidate && name.find('/') != std::string::npos)
            pDX->Fail();
    };
    std::string name = "BG000001";
    std::string feld;
    EXPECT_TRUE(TauscheDateiNameAus(false, feld, name, DDX_Text, pruefen));
    EXPECT_EQ(feld, "BG000001");

    // The text reaches name before the check sees it, so name becomes "a/b" although the exchange
    // returns false. The next exchange replaces it.
    feld = "a/b";
    EXPECT_FALSE(TauscheDateiNameAus(true, feld, name, DDX_Text, pruefen));
    EXPECT_EQ(name, "a/b") << "the rejected text until the next OK";
    feld = "BG000002";
    EXPECT_TRUE(TauscheDateiNameAus(true, feld, name, DDX_Text, pruefen));
    EXPECT_EQ(name, "BG000002");
    EXPECT_EQ(geprueft, (std::vector<std::string>{"BG000001", "a/b", "BG000002"}));

    // The caller's exchange decides what reaches the name (here: upper case).
    const PFN_DATEINAME_AUSTAUSCH gross = [](CDateiNameAustausch* pDX, int nId, std::string& s) {
        EXPECT_EQ(nId, 1010);
        // The transfer must come first: done after the loop, it would overwrite the upper-case
        // text with the field's "bg3".
        DDX_Text(pDX, nId, s);
        // char may be signed, and toupper is undefined for negative values other than EOF, hence
        // the cast to unsigned char.
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    feld = "bg3";
    EXPECT_TRUE(TauscheDateiNameAus(true, feld, name, gross, pruefen));
    EXPECT_EQ(name, "BG3");
}

TEST(FendraTexte, TheLibrarysOwnTable)
{
    EXPECT_EQ(FendraText(50000), "Unable to copy file %1.");
    EXPECT_EQ(FendraText(50004), "Copy files");
    EXPECT_EQ(FendraText(50008), "Copying finished!");
    // A number without an entry gives an empty text, not an error.
    EXPECT_EQ(FendraText(49999), "");
}
