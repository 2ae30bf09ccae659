/*
 * Runs CWzVerwaltungDoc against real files in a temporary directory: which table file it opens,
 * when it writes the table back, and what the tool commands do to a place. A test lays its files
 * with Lege, creates the document through Doc, opens it, and then compares the table in memory,
 * the bytes on disk and what CMelderAttrappe recorded. The files have to be in place before the
 * document is opened. Locking, releasing, copying and de-registering are checked by reading the
 * file again, since they save at once.
 */
#include "kern/werkzeuge/WzVerwaltungDoc.h"

#include "TestVerzeichnis.h"
#include "WzDateiBytes.h"
#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <optional>

namespace fs = std::filesystem;

namespace {

// Answers question 32924 as told and records everything the document says.
class CMelderAttrappe final : public IWzVerwaltungMelder {
public:
    bool FrageLeerDateiAnlegen() override
    {
        ++m_nFragen;
        return m_bAntwortJa;
    }
    void BeendeProgramm() override { ++m_nBeendet; }
    void MeldeLadefehler(const fs::path& pfad, const std::string& grund) override
    {
        // Keeps the file name without its directory, because the temporary path says nothing about
        // the fault.
        m_aLadefehler.push_back(pfad.filename().string() + ": " + grund);
    }
    void MeldeSpeicherfehler(const fs::path& pfad, const std::string&) override
    {
        m_aSpeicherfehler.push_back(pfad);
    }
    // The list is replaced, not extended, so it shows the latest message; an empty list also
    // stands for no message.
    void MeldePlaetzeBehalten(const std::vector<int>& aPlaetze) override { m_aBehalten = aPlaetze; }
    void MeldeKopierenNichtErlaubt() override { ++m_nKopierenVerboten; }

    bool m_bAntwortJa = true;
    int m_nFragen = 0;
    int m_nBeendet = 0;
    std::vector<std::string> m_aLadefehler;
    std::vector<fs::path> m_aSpeicherfehler;
    std::vector<int> m_aBehalten;
    int m_nKopierenVerboten = 0;
};

// The speed 5000 is low enough for a drill to be admissible at a manual place too, which the lists
// of copy targets rely on. The status is occupied and nothing else.
CWzDaten Werkzeug(int platz, const char* name, std::uint16_t typ = WZ_TYP_BOHRER)
{
    CWzDaten d;
    d.m_nPlatz = static_cast<std::uint16_t>(platz);
    d.m_nTyp = typ;
    d.m_nStatus = WZ_STATUS_BELEGT;
    d.m_dLaenge1 = 90;
    d.m_dRadius1 = 2;
    d.m_dDrehzahl = 5000;
    d.m_strName = name;
    return d;
}

// A table of places 0..plaetze, place 1 holding a drill named after the file.
std::vector<CWzDaten> Tabelle(int plaetze, const char* name)
{
    std::vector<CWzDaten> t(static_cast<std::size_t>(plaetze + 1));
    for (int i = 0; i <= plaetze; ++i)
        t[static_cast<std::size_t>(i)].m_nPlatz = static_cast<std::uint16_t>(i);
    t[1] = Werkzeug(1, name);
    return t;
}

// A configuration directory and a backup directory, the machine with 12 tool places of
// which 10 are in the magazine, and g_pWzDatenArray.
class WzVerwaltungDocTest : public ::testing::Test {
protected:
    WzVerwaltungDocTest()
    {
        fs::create_directories(Konfig());
        fs::create_directories(Sicherung());
    }

    fs::path Konfig() const { return m_dir.Pfad() / "konfig"; }
    fs::path Sicherung() const { return m_dir.Pfad() / "sicherung"; }
    fs::path Aktuell() const { return Konfig() / "WzVerwaltung_10"; }

    void Lege(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(plattform::SchreibeDateiAtomar(p, bytes)); }
    static std::optional<std::string> Bytes(const fs::path& p) { return plattform::LeseDateiBytes(p); }

    CWzDatenArray LeseDatei(const fs::path& p) const
    {
        // The file must exist, since the optional is dereferenced directly. The archive is left in
        // its initial mode, which expects class records, so this helper does not suit a file
        // written without them.
        plattform::CArchiv ar(*Bytes(p));
        CWzDatenArray t;
        EXPECT_TRUE(t.Serialize(ar));
        return t;
    }

    // emplace destroys the previous document before it builds the next, so a reference from an
    // earlier call is no longer valid afterwards. The files and the recorder's counts stay, which
    // lets a test open the same directory a second time with other place counts.
    CWzVerwaltungDoc& Doc(int plaetze = 12, int magazin = 10)
    {
        m_doc.emplace(CWzVerwaltungEinstellungen{Konfig(), Sicherung(), plaetze, magazin}, m_melder,
                      &m_pWzDatenArray);
        return *m_doc;
    }

    CTestVerzeichnis m_dir;
    CMelderAttrappe m_melder;
    CWzDatenArray* m_pWzDatenArray = nullptr;
    // Declared last and therefore destroyed first. The document sets m_pWzDatenArray back to null
    // when it goes, so that pointer must still exist then, as must the recorder and the directory.
    std::optional<CWzVerwaltungDoc> m_doc;
};

} // namespace

TEST_F(WzVerwaltungDocTest, TheNewestKnownFileIsOpenedAndLaterOrBackupFilesAreIgnored)
{
    Lege(Konfig() / "WzVerwaltung_7", wzbytes::Datei(Tabelle(12, "sieben"), 7));
    Lege(Konfig() / "WzVerwaltung_10", wzbytes::Datei(Tabelle(12, "zehn"), 10));
    Lege(Konfig() / "WzVerwaltung_11", wzbytes::Datei(Tabelle(12, "elf"), 10));
    Lege(Konfig() / "WzVerwaltung_12.bak", wzbytes::Datei(Tabelle(12, "sicherung"), 10));
    const auto zehn = Bytes(Aktuell());

    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), Aktuell());
    EXPECT_EQ(doc.m_arrWzDaten[1].m_strName, "zehn");
    EXPECT_EQ(m_pWzDatenArray, &doc.m_arrWzDaten);
    EXPECT_EQ(Bytes(Aktuell()), zehn); // right size, current schema: not rewritten
    // A save would have left a backup here, so its absence confirms that opening a current file of
    // the right size writes nothing.
    EXPECT_FALSE(fs::exists(Sicherung() / "WzVerwaltung_10.bak"));
    EXPECT_EQ(m_melder.m_nFragen, 0);

    m_doc.reset();
    EXPECT_EQ(m_pWzDatenArray, nullptr);
}

TEST_F(WzVerwaltungDocTest, AnOlderFileIsUpgradedToTheCurrentNameWithBackupAndStaysItself)
{
    std::vector<CWzDaten> alt = Tabelle(12, "sieben");
    alt[2] = Werkzeug(2, "");
    // m_dLaenge3 exists in files from schema 7 on, while the name comes with schema 8. A 4.5 that
    // arrives together with an empty name therefore shows that the file was read as schema 7.
    alt[2].m_dLaenge3 = 4.5;
    Lege(Konfig() / "WzVerwaltung_7", wzbytes::Datei(alt, 7));
    const auto sieben = Bytes(Konfig() / "WzVerwaltung_7");

    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), Aktuell());
    EXPECT_EQ(doc.m_arrWzDaten[1].m_strName, ""); // schema 7 has no name yet
    EXPECT_EQ(doc.m_arrWzDaten[2].m_dLaenge3, 4.5);

    EXPECT_EQ(Bytes(Konfig() / "WzVerwaltung_7"), sieben);
    EXPECT_EQ(LeseDatei(Aktuell()), doc.m_arrWzDaten);
    // The backup holds the newly written table, not the old schema 7 file. LeseDatei has already
    // read the current file, so this does not compare two missing files, which would count as
    // equal.
    EXPECT_EQ(Bytes(Sicherung() / "WzVerwaltung_10.bak"), Bytes(Aktuell()));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(WzVerwaltungDocTest, NamesAreFoundWhateverTheirCase)
{
    // On a file system that distinguishes case these are names of their own, so the document has
    // to compare without case and then keep the spelling found on disk as its path.
    Lege(Konfig() / "wzverwaltung_10", wzbytes::Datei(Tabelle(12, "klein"), 10));
    Lege(Konfig() / "WZVERWALTUNG_8", wzbytes::Datei(Tabelle(12, "gross"), 8));

    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), Konfig() / "wzverwaltung_10");
    EXPECT_EQ(doc.m_arrWzDaten[1].m_strName, "klein");
}

TEST_F(WzVerwaltungDocTest, WithoutAReadableFileTheOperatorDecides)
{
    // A backup in the configuration directory is never taken for the table.
    Lege(Konfig() / "WzVerwaltung_10.bak", wzbytes::Datei(Tabelle(12, "sicherung"), 10));

    m_melder.m_bAntwortJa = false;
    EXPECT_FALSE(Doc().OnNewDocument());
    EXPECT_EQ(m_melder.m_nFragen, 1);
    EXPECT_EQ(m_melder.m_nBeendet, 1);
    // After the refusal neither a table nor a file may be left behind, so the pointer to the table
    // stays null.
    EXPECT_EQ(m_pWzDatenArray, nullptr);
    EXPECT_FALSE(fs::exists(Aktuell()));

    m_melder.m_bAntwortJa = true;
    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(m_melder.m_nBeendet, 1);
    ASSERT_EQ(doc.m_arrWzDaten.GetSize(), 13);
    for (int i = 0; i <= 12; ++i) {
        CWzDaten leer;
        leer.m_nPlatz = static_cast<std::uint16_t>(i);
        EXPECT_EQ(doc.m_arrWzDaten[i], leer);
    }
    EXPECT_EQ(LeseDatei(Aktuell()), doc.m_arrWzDaten);
    EXPECT_EQ(m_pWzDatenArray, &doc.m_arrWzDaten);
}

// Differs from a directory without a table file, where the operator is asked: with no directory at
// all, OnNewDocument returns false without a question or a load error.
TEST_F(WzVerwaltungDocTest, AMissingConfigurationDirectoryFailsSilently)
{
    fs::remove_all(Konfig());
    EXPECT_FALSE(Doc().OnNewDocument());
    EXPECT_EQ(m_melder.m_nFragen, 0);
    EXPECT_TRUE(m_melder.m_aLadefehler.empty());
}

TEST_F(WzVerwaltungDocTest, FaultyFilesAreReportedAndLeftAlone)
{
    const std::string gut = wzbytes::Datei(Tabelle(12, "x"), 10);
    struct Fall {
        const char* name;
        std::string bytes;
    };
    const Fall faelle[] = {
        {"absurd count", "\xFF\xFF\xFF\xFF\xFF\xFF" + gut.substr(2)},
        {"truncated record", gut.substr(0, gut.size() - 3)},
        {"foreign class", std::string("\x01\x00\xFF\xFF\x01\x00\x06\x00" "CFremd", 14)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Assigned in place rather than created anew, because the document of the previous round
        // still exists and was given this very object.
        m_melder = CMelderAttrappe();
        Lege(Aktuell(), f.bytes);
        EXPECT_FALSE(Doc().OnNewDocument());
        EXPECT_EQ(m_melder.m_aLadefehler.size(), 1u);
        // No question here: an unreadable file must not lead to an offer of an empty table that
        // would be saved over it.
        EXPECT_EQ(m_melder.m_nFragen, 0);
        EXPECT_EQ(m_pWzDatenArray, nullptr);
        EXPECT_EQ(Bytes(Aktuell()), f.bytes);
    }
}

TEST_F(WzVerwaltungDocTest, TheTableFollowsAGrowingPlaceCount)
{
    Lege(Aktuell(), wzbytes::Datei(Tabelle(12, "zwoelf"), 10));
    CWzVerwaltungDoc& doc = Doc(14);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.m_arrWzDaten.GetSize(), 15);
    EXPECT_EQ(doc.m_arrWzDaten[13].m_nPlatz, 13);
    EXPECT_EQ(doc.m_arrWzDaten[14].m_nPlatz, 14);
    EXPECT_EQ(doc.m_arrWzDaten[1].m_strName, "zwoelf");
    EXPECT_EQ(LeseDatei(Aktuell()), doc.m_arrWzDaten);
}

TEST_F(WzVerwaltungDocTest, ShrinkingDropsEmptyPlacesButNeverARegisteredTool)
{
    // Regression: a smaller place count used to cut registered tools off the table and save
    // it at once. Now table and file stay, and the operator is told which places hold tools.
    std::vector<CWzDaten> t = Tabelle(14, "vierzehn");
    t[13] = Werkzeug(13, "oben");
    Lege(Aktuell(), wzbytes::Datei(t, 10));
    const auto vorher = Bytes(Aktuell());

    CWzVerwaltungDoc& doc = Doc(12);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(m_melder.m_aBehalten, std::vector<int>{13});
    // One tool at place 13 keeps the whole table: the size stays 15, records 0 to 14, so the empty
    // place 14 is not dropped either.
    EXPECT_EQ(doc.m_arrWzDaten.GetSize(), 15);
    EXPECT_EQ(doc.m_arrWzDaten[13].m_strName, "oben");
    EXPECT_EQ(Bytes(Aktuell()), vorher);
    EXPECT_EQ(m_pWzDatenArray, &doc.m_arrWzDaten);

    // Only empty places above the count: they go, as before.
    t[13] = CWzDaten();
    // The fresh record has lost its place number, which must again match its index.
    t[13].m_nPlatz = 13;
    Lege(Aktuell(), wzbytes::Datei(t, 10));
    m_melder = CMelderAttrappe();
    CWzVerwaltungDoc& doc2 = Doc(12);
    ASSERT_TRUE(doc2.OnNewDocument());
    EXPECT_TRUE(m_melder.m_aBehalten.empty());
    EXPECT_EQ(doc2.m_arrWzDaten.GetSize(), 13);
    EXPECT_EQ(LeseDatei(Aktuell()).GetSize(), 13);
}

TEST_F(WzVerwaltungDocTest, ANamedFileWithoutDigitsOrWithZeroIsReadWithoutClassRecords)
{
    std::vector<CWzDaten> t = Tabelle(12, "");
    t[1].m_nTyp = WZ_TYP_SCHEIBENFRAESER;
    const fs::path null = m_dir.Pfad() / "WzVerwaltung_0";
    Lege(null, wzbytes::Datei(t, 1, false));

    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnOpenDocument(null));
    // The path stays that of the file opened, although the converted table is saved under the
    // current name.
    EXPECT_EQ(doc.GetPathName(), null);
    EXPECT_EQ(doc.m_arrWzDaten[1].m_nSpruehintervall, 40);
    EXPECT_EQ(doc.m_arrWzDaten[1].m_bSpruehduese2, 1);
    // Saved at once under the current name in the current schema.
    EXPECT_EQ(LeseDatei(Aktuell()), doc.m_arrWzDaten);

    // The number at the end of the name decides, and these paths are judged without a file being
    // there. No digits or only zeros mean no class records; in WzVerwaltung_10.bak the 10 still
    // counts despite the extension.
    EXPECT_FALSE(CWzVerwaltungDoc::DateiMitKlassen("WzVerwaltung"));
    EXPECT_FALSE(CWzVerwaltungDoc::DateiMitKlassen("/a/WzVerwaltung_00"));
    EXPECT_TRUE(CWzVerwaltungDoc::DateiMitKlassen("/a/WzVerwaltung_10"));
    EXPECT_TRUE(CWzVerwaltungDoc::DateiMitKlassen("/a/WzVerwaltung_10.bak"));
}

TEST_F(WzVerwaltungDocTest, ASaveThatFailsIsReportedWhileAMissingBackupDirectoryIsNot)
{
    Lege(Aktuell(), wzbytes::Datei(Tabelle(12, "x"), 10));
    // Removed before the document exists, so the save further down has no directory for its backup
    // and must succeed all the same.
    fs::remove_all(Sicherung());
    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.OnSaveDocument(Aktuell()));
    EXPECT_TRUE(m_melder.m_aSpeicherfehler.empty());

    const fs::path nirgends = m_dir.Pfad() / "fehlt" / "WzVerwaltung_10";
    EXPECT_FALSE(doc.OnSaveDocument(nirgends));
    EXPECT_EQ(m_melder.m_aSpeicherfehler, std::vector<fs::path>{nirgends});
}

TEST_F(WzVerwaltungDocTest, ScreenCommandsFollowThePlaceState)
{
    std::vector<CWzDaten> t = Tabelle(12, "a");               // 1: tool
    t[2].m_nStatus = WZ_STATUS_BLOCKIERT;                     // 2: blocked, free
    t[3] = Werkzeug(3, "b");
    t[3].m_nStatus = WZ_STATUS_BLOCKIERT;                     // 3: blocked with a tool
    t[4] = Werkzeug(4, "c");
    t[4].m_nStatus |= WZ_STATUS_GESPERRT;                     // 4: locked tool
    t[5].m_nStatus = WZ_STATUS_BLOCKIERT | 0x0100;            // 5: blocked plus another bit
    Lege(Aktuell(), wzbytes::Datei(t, 10));
    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());

    struct Fall {
        int platz;
        bool anmelden, aendern, sperren, freigeben;
    };
    // Place 0 and place 13, which lies beyond the table, refuse all four commands. A plain tool
    // (1) can be changed and locked, a locked one (4) changed and released. A status of exactly
    // WZ_STATUS_BLOCKIERT closes places 2 and 3, with or without tool data, while place 5 with its
    // extra bit takes a registration like the empty place 6.
    const Fall faelle[] = {
        {0, false, false, false, false}, {1, false, true, true, false},
        {2, false, false, false, false}, {3, false, false, false, false},
        {4, false, true, false, true},   {5, true, false, false, false},
        {6, true, false, false, false},  {13, false, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.platz);
        EXPECT_EQ(doc.KannAnmelden(f.platz), f.anmelden);
        EXPECT_EQ(doc.KannAendern(f.platz), f.aendern);
        EXPECT_EQ(doc.KannSperren(f.platz), f.sperren);
        EXPECT_EQ(doc.KannFreigeben(f.platz), f.freigeben);
    }

    // Places 10 and 12 are blocked once the list is filled; an extra bit lets a place pass.
    EXPECT_TRUE(doc.KannAnmelden(10));
    doc.BlockiereFestePlaetze();
    EXPECT_FALSE(doc.KannAnmelden(10));
    EXPECT_FALSE(doc.KannAnmelden(12));
    EXPECT_TRUE(doc.KannAnmelden(11));

    // Locking saves at once and keeps the other bits.
    ASSERT_TRUE(doc.Sperre(1));
    EXPECT_EQ(LeseDatei(Aktuell())[1].m_nStatus, WZ_STATUS_BELEGT | WZ_STATUS_GESPERRT);
    EXPECT_FALSE(doc.Sperre(1));
    ASSERT_TRUE(doc.Freigebe(4));
    EXPECT_EQ(LeseDatei(Aktuell())[4].m_nStatus, WZ_STATUS_BELEGT);

    // De-registration of a locked tool keeps the lock and the place.
    ASSERT_TRUE(doc.Sperre(4));
    ASSERT_TRUE(doc.Abmelde(4));
    // Copied out, because the table that LeseDatei returns lasts only until the end of this
    // statement.
    const CWzDaten abgemeldet = LeseDatei(Aktuell())[4];
    EXPECT_EQ(abgemeldet.m_nPlatz, 4);
    EXPECT_EQ(abgemeldet.m_nStatus, WZ_STATUS_GESPERRT);
    EXPECT_EQ(abgemeldet.m_nTyp, WZ_TYP_KEIN);
    EXPECT_FALSE(doc.Abmelde(6)); // nothing to de-register
}

TEST_F(WzVerwaltungDocTest, CopyingKeepsTheTargetPlaceAndRefusesABlockedOne)
{
    std::vector<CWzDaten> t = Tabelle(12, "quelle");
    t[8].m_nStatus = WZ_STATUS_BLOCKIERT;
    Lege(Aktuell(), wzbytes::Datei(t, 10));
    CWzVerwaltungDoc& doc = Doc();
    ASSERT_TRUE(doc.OnNewDocument());

    ASSERT_TRUE(doc.Kopiere(1, 7));
    CWzDaten erwartet = doc.m_arrWzDaten[1];
    erwartet.m_nPlatz = 7;
    EXPECT_EQ(doc.m_arrWzDaten[7], erwartet);
    EXPECT_EQ(LeseDatei(Aktuell())[7], erwartet);

    // A copy, not a reference, so that a change made by the refused call would show.
    const CWzDaten blockiert = doc.m_arrWzDaten[8];
    EXPECT_FALSE(doc.Kopiere(1, 8));
    EXPECT_EQ(m_melder.m_nKopierenVerboten, 1);
    EXPECT_EQ(doc.m_arrWzDaten[8], blockiert);

    // "manuell" on a machine whose places are all in the magazine names a place beyond
    // the table.
    EXPECT_FALSE(doc.Kopiere(1, 13));
}

TEST_F(WzVerwaltungDocTest, CopyTargetsAreFreeAdmissiblePlaces)
{
    std::vector<CWzDaten> t = Tabelle(12, "x");
    t[3] = Werkzeug(3, "scheibe", WZ_TYP_SCHEIBENFRAESER);
    Lege(Aktuell(), wzbytes::Datei(t, 10));
    CWzVerwaltungDoc& doc = Doc(12, 10);
    ASSERT_TRUE(doc.OnNewDocument());
    // With 10 magazine places, 11 and 12 are manual, and a disc cutter may go there but not to the
    // free places below. BlockiereFestePlaetze has not run, so 10 and 12 carry no block and can
    // appear in the lists.
    EXPECT_EQ(doc.KopierZiele(3), (std::vector<int>{11, 12}));
    // A drill: every free place (11 is a manual place here); a fast one no manual place.
    EXPECT_EQ(doc.KopierZiele(1), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Changed in memory without a save: KopierZiele works from the live table, and at 8000 the
    // drill loses the manual places 11 and 12.
    doc.m_arrWzDaten[1].m_dDrehzahl = 8000;
    EXPECT_EQ(doc.KopierZiele(1), (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(doc.m_nSortierung, 1);
}
