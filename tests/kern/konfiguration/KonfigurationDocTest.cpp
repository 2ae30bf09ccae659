// The configuration document finds, upgrades, creates and saves the three configuration
// archives. How to use the fixture: put archive files into m_konf with Lege(), build a
// document with Dokument(), and look at what it asked and reported in m_fragen.
#include "kern/konfiguration/KonfigurationDoc.h"
#include "testhilfe/VollePlatte.h"

#include "plattform/AtomareDatei.h"

#include "../ArchivBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <unistd.h>

namespace fs = std::filesystem;
using testarchiv::CBytes;
using testarchiv::CLeser;

namespace {

// Records what the document asks and shows; answers every question with m_bAntwort.
class CRueckfragen final : public IKonfigurationRueckfragen {
public:
    // The number is recorded before the answer is given, so a question answered with no still
    // shows up in m_aFragen. One answer serves every question of a run.
    bool FrageJaNein(int nTextNr) override
    {
        m_aFragen.push_back(nTextNr);
        return m_bAntwort;
    }
    void ZeigeHinweis(int nTextNr) override { m_aHinweise.push_back(nTextNr); }
    void BeendeAnwendung() override { ++m_nBeenden; }
    void GibStartSperreFrei() override { ++m_nFreigaben; }
    // The three lists grow together, so index i in each belongs to the same report. Only the file
    // name is kept: a backup is told from its archive by the ".bak" ending, not by its directory.
    void ZeigeArchivFehler(const fs::path& pfad, bool bSpeichern, const std::string& grund) override
    {
        m_aFehlerDateien.push_back(pfad.filename().string());
        m_aFehlerGruende.push_back(grund);
        m_aFehlerBeimSpeichern.push_back(bSpeichern);
    }
    // Joins one report into a single string, for instance "Anzahl Spannböcke 21 -> 20", which the
    // test of the count limit compares as a whole.
    void ZeigeUnzulaessigeAnzahl(const std::string& feld, unsigned nWert, unsigned nGenommen) override
    {
        m_aAnzahlFehler.push_back(feld + " " + std::to_string(nWert) + " -> " +
                                  std::to_string(nGenommen));
    }

    bool m_bAntwort = true;
    std::vector<int> m_aFragen;
    std::vector<int> m_aHinweise;
    int m_nBeenden = 0;
    // Start lock releases. The tests expect exactly one per OnNewDocument, whether it succeeds, is
    // declined or fails.
    int m_nFreigaben = 0;
    std::vector<std::string> m_aFehlerDateien;
    std::vector<std::string> m_aFehlerGruende;
    std::vector<bool> m_aFehlerBeimSpeichern;
    std::vector<std::string> m_aAnzahlFehler;
};

// A "Konfiguration" archive laid out from the field tables.
struct CKonfigurationsDatei {
    // With false, neither class names nor class indices are written, only the bare fields, as in
    // the oldest form of the file.
    bool bKlassen = true;
    unsigned nSchemaMaschine = 5;
    unsigned nSchemaSpannbock = 5;
    // This count and nAnzahlPlaetze are independent of the records really written
    // (nSpannbockSaetze, adPlaetze). Setting them apart gives a file whose machine data disagrees
    // with its record lists.
    unsigned nAnzahlSpannboecke = 2; // the count in the machine data
    unsigned nAnzahlPlaetze = 2;
    std::size_t nSpannbockSaetze = 2;
    std::vector<double> adPlaetze{1000.0, 2500.5};

    // Builds the file in reading order: machine data, number of clamp records, clamps, number of
    // place records, places. The fields that depend on a schema number must stay in step with
    // nMaschinendatenFelder and nSpannbockFelder, which describe schema 5.
    std::string Bytes() const
    {
        CBytes b;
        if (bKlassen)
            b.NeueKlasse("CZedivorevDaten", nSchemaMaschine);
        // Every double gets its own value, so a mixed-up field is noticed: number 9 holds 13.5,
        // number 14 holds 21.0.
        for (int nr = 1; nr <= 37; ++nr)
            b.Double(nr * 1.5);
        b.Word(nAnzahlSpannboecke).Word(nAnzahlPlaetze);
        // Each step appends what that schema added, so a file of schema 3 ends after the two words
        // 20 and 16. The loader has to fill the rest with defaults.
        if (nSchemaMaschine >= 2)
            b.Double(1.0).Double(2.0).Double(3.0).Long(1);
        if (nSchemaMaschine >= 3)
            b.Word(20).Word(16);
        if (nSchemaMaschine >= 5)
            b.Double(55.5).Long(6);
        b.Word(static_cast<unsigned>(nSpannbockSaetze));
        for (std::size_t i = 0; i < nSpannbockSaetze; ++i) {
            // A class is named only at its first record; the following records carry just its
            // index, 2 for the clamps because the machine data took 1.
            if (bKlassen && i == 0)
                b.NeueKlasse("CSpannbockDaten", nSchemaSpannbock);
            else if (bKlassen)
                b.KlassenIndex(2);
            // k counts from 1, so clamp 0 gets width 101 and clamp 1 gets 102, while 200 - k gives
            // 199 and 198. The maxima therefore come from different clamps, and code that looked
            // at only one clamp would be caught.
            const double k = static_cast<double>(i + 1);
            // width, Y max and Z max grow with the clamp; position, limits per clamp
            b.Double(90.0).Double(100.0 + k).Double(5.0).Double(5.0).Double(-40.0)
                .Double(60.0 + k).Double(0.0).Double(10.0).Double(-30.0).Double(200.0 - k)
                .Double(1.0).Double(150.0).Double(12.0).Double(100.0 * k).Double(5000.0 + k);
            // Four flag bytes, then the position. With 300 * k the last of n clamps stands at 300
            // * n, for instance 2400 for 8 clamps, which tells a stored record from a default one.
            b.Byte(1).Byte(1).Byte(0).Byte(0).Double(300.0 * k);
            // Clamp 1 gets 112, 21 and 11 here; the tests look for these numbers in the record and
            // in the derived maxima.
            if (nSchemaSpannbock >= 2)
                b.Double(110.0 + k).Double(21.0).Double(9.0 + k);
            if (nSchemaSpannbock >= 4)
                b.Double(2.5);
        }
        // The number comes from the list itself and not from nAnzahlPlaetze, so the archive stays
        // readable even when the machine data claims another count.
        b.Word(static_cast<unsigned>(adPlaetze.size()));
        for (std::size_t i = 0; i < adPlaetze.size(); ++i) {
            if (bKlassen && i == 0)
                b.NeueKlasse("CAufspannplatz", 5);
            else if (bKlassen) // classes are numbered as they first appear
                b.KlassenIndex(nSpannbockSaetze > 0 ? 3 : 2);
            b.Double(adPlaetze[i]);
        }
        return b.Str();
    }
};

// The fifth value is the maximum speed, the only one a caller can choose; the load test finds it
// again in m_lMaxDrehzahl.
std::string MaschineDataDatei(std::int32_t nDrehzahl = 24000)
{
    return CBytes()
        .NeueKlasse("CZedivorevDatenTyp", 1)
        .Long(60).Long(7).Long(5).Long(0).Long(nDrehzahl).Long(0).Long(1).Long(2).Long(1)
        .Str();
}

// The directory for reading comes first, the one for writing second. Both are single-byte texts
// without a terminator of their own in the literal.
std::string ProgrammEinstellungenDatei()
{
    return CBytes().NeueKlasse("CProgrammeinstellungen", 1).Text("D:\\lesen").Text("E:\\schreiben").Str();
}

// Bytes of the machine data record in a class-record archive: class record + fields.
constexpr std::size_t nMaschinendatenFelder = 37 * 8 + 2 + 2 + 3 * 8 + 4 + 2 + 2 + 8 + 4;
// 15 doubles, four flag bytes, the position, three doubles from schema 2 and one from schema 4
// make 164 bytes. The class name or index in front is not included and has to be read separately.
constexpr std::size_t nSpannbockFelder = 15 * 8 + 4 + 8 + 3 * 8 + 8;

class Konfiguration : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id separates test programs running side by side, the counter separates the
        // tests within one process. Without both, one test could delete or read the files of
        // another.
        static std::atomic<int> nZaehler{0};
        m_root = fs::temp_directory_path() /
                 ("kerv_konfiguration_" + std::to_string(::getpid()) + "_" +
                  std::to_string(nZaehler++));
        // A process id can come round again, so leftovers of an aborted run are cleared before the
        // directories are made.
        fs::remove_all(m_root);
        m_konf = m_root / "konfiguration";
        m_sich = m_root / "sicherung";
        fs::create_directories(m_konf);
        fs::create_directories(m_sich);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the document created next reads a complete file.
    void Lege(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_konf / name, std::ios::binary) << bytes;
    }
    // A missing file yields a marker text instead of an error, so a comparison with real bytes
    // fails visibly. Two missing files compare equal, however; use fs::exists where presence
    // itself matters.
    static std::string Lies(const fs::path& pfad)
    {
        return plattform::LeseDateiBytes(pfad).value_or("<missing>");
    }
    // Every document of a test shares m_zeiger and m_fragen. Both belong to the fixture and so
    // outlive a document held in a local variable of the test.
    std::unique_ptr<CKonfigurationDoc> Dokument()
    {
        return std::make_unique<CKonfigurationDoc>(m_konf, m_sich, m_zeiger, m_fragen);
    }
    // All three archives present and current.
    void LegeVollstaendig(const CKonfigurationsDatei& k = {})
    {
        Lege("Konfiguration_5", k.Bytes());
        Lege("MaschineData_1", MaschineDataDatei());
        Lege("ProgrammEinstellungen_1", ProgrammEinstellungenDatei());
    }
    // True only if all six pointers are null. It is used after a failed start and also after a
    // document is destroyed, since the destructor has to withdraw what the document published.
    bool NichtsVeroeffentlicht() const
    {
        return !m_zeiger.g_pAufspannplatzVerwaltung && !m_zeiger.pSpannbockVerwaltung &&
               !m_zeiger.g_pSpannbockDatenArray && !m_zeiger.g_pZedivorevDaten &&
               !m_zeiger.g_pZedivorevDatenTyp && !m_zeiger.g_pProgrammeinstellungen;
    }

    fs::path m_root, m_konf, m_sich;
    CKonfigurationZeiger m_zeiger;
    CRueckfragen m_fragen;
};

} // namespace

TEST(KonfigurationSuche, NewestNumberedArchiveWins)
{
    // With nothing found, nNummer is 0 and the path still names the file of the current number, so
    // the expected path falls back to Konfiguration_5.
    struct Fall {
        const char* name;
        std::vector<std::string> dateien;
        std::string gefunden; // "" = none
        int nNummer;
    };
    const Fall faelle[] = {
        {"highest number", {"Konfiguration_3", "Konfiguration_5"}, "Konfiguration_5", 5},
        {"older only", {"Konfiguration_3"}, "Konfiguration_3", 3},
        {"never taken", {"Konfiguration_6", "Konfiguration_5.bak", "Konfiguration"}, "", 0},
        {"no number", {"Konfiguration_", "Konfiguration_x", "Konfiguration_0"}, "", 0},
        {"others ignored", {"Konfiguration.txt", "MaschineData_1", "Konfiguration_2"},
         "Konfiguration_2", 2},
    };
    for (const Fall& f : faelle) {
        // All cases use the same directory, which is why it is emptied before and after each one;
        // files of an earlier case would change the result.
        const fs::path dir = fs::temp_directory_path() /
                             ("kerv_suche_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& d : f.dateien)
            std::ofstream(dir / d) << "x";
        // The 5 is the highest number accepted: Konfiguration_6 is passed over even when it lies
        // alone in the directory. The files hold just "x", so the names decide.
        const auto fund = CKonfigurationDoc::SucheNeuesteDatei(dir, "Konfiguration", 5);
        EXPECT_EQ(fund.nNummer, f.nNummer) << f.name;
        EXPECT_EQ(fund.pfad, dir / (f.gefunden.empty() ? "Konfiguration_5" : f.gefunden)) << f.name;
        fs::remove_all(dir);
    }
}

TEST_F(Konfiguration, OlderArchiveIsReadAndWrittenAsCurrentBesideIt)
{
    CKonfigurationsDatei alt;
    // Schema 3 lacks the last double and long of the machine data and the last double of each
    // clamp, which is what the default checks below rely on.
    alt.nSchemaMaschine = 3;
    alt.nSchemaSpannbock = 3;
    const std::string altBytes = alt.Bytes();
    Lege("Konfiguration_3", altBytes);
    Lege("MaschineData_1", MaschineDataDatei());
    Lege("ProgrammEinstellungen_1", ProgrammEinstellungenDatei());

    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_TRUE(m_fragen.m_aFragen.empty());
    EXPECT_EQ(m_fragen.m_nFreigaben, 1);
    EXPECT_EQ(doc->GetPathName(), m_konf / "Konfiguration_5");
    // The upgrade goes into a new file; the old archive must keep every byte.
    EXPECT_EQ(Lies(m_konf / "Konfiguration_3"), altBytes);
    // Schema 3 has no radius reduction and no marking offset: their defaults are filled.
    EXPECT_EQ(doc->m_ZedivorevDaten.m_dMaxRadiusreduktion, 70.0);
    // This word does exist in schema 3, so the value comes from the file and not from a default.
    EXPECT_EQ(doc->m_ZedivorevDaten.m_nAnzahlWerkzeugplaetze, 20);
    ASSERT_EQ(doc->m_aSpannbockDaten.size(), 2u);
    EXPECT_EQ(doc->m_aSpannbockDaten[1].m_dMarkierungXVersatz, 0.0);
    EXPECT_EQ(doc->m_aSpannbockDaten[1].m_dNiederhalterZOffset, 112.0);

    // The new file is the current form of what was read.
    CLeser neu(Lies(m_konf / "Konfiguration_5"));
    EXPECT_EQ(neu.NeueKlasse(), "CZedivorevDaten/5");
    // The fixed size fits because the rewritten file has schema 5. For the schema 3 source it
    // would jump too far.
    neu.Ueberspringe(nMaschinendatenFelder);
    EXPECT_EQ(neu.Word(), 2u);
    EXPECT_EQ(neu.NeueKlasse(), "CSpannbockDaten/5");
}

TEST_F(Konfiguration, NoArchiveFoundAsksAndNoEndsTheProgramWithoutPublishing)
{
    // The contents are valid, so nothing but the names can keep these files from being loaded.
    for (const char* name : {"Konfiguration_6", "Konfiguration_5.bak", "Konfiguration"})
        Lege(name, CKonfigurationsDatei{}.Bytes());
    m_fragen.m_bAntwort = false;

    auto doc = Dokument();
    EXPECT_FALSE(doc->OnNewDocument());
    // A no to the first question ends the matter: the second one, 33434, which a yes leads to in
    // the next test, is not asked.
    EXPECT_EQ(m_fragen.m_aFragen, std::vector<int>{32923});
    EXPECT_EQ(m_fragen.m_nBeenden, 1);
    // The start lock is released on this path too, although the program is being ended.
    EXPECT_EQ(m_fragen.m_nFreigaben, 1);
    EXPECT_TRUE(NichtsVeroeffentlicht());
    EXPECT_FALSE(fs::exists(m_konf / "Konfiguration_5"));
}

TEST_F(Konfiguration, NewConfigurationIsCreatedWithDefaultsAfterYes)
{
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    // The directories are empty here, so the start goes through both questions, and the recorder
    // answers yes to each.
    EXPECT_EQ(m_fragen.m_aFragen, (std::vector<int>{32923, 33434}));
    EXPECT_EQ(m_fragen.m_aHinweise, (std::vector<int>{32922, 33408}));
    EXPECT_EQ(m_fragen.m_nFreigaben, 1);
    for (const char* name : {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1"})
        EXPECT_TRUE(fs::exists(m_konf / name)) << name;

    EXPECT_EQ(doc->m_aSpannbockDaten.size(), 8u);
    EXPECT_EQ(doc->m_AufspannplatzVerwaltung.m_aAufspannplaetze.size(), 10u);
    // Each clamp list gets one entry per clamp record, here the 8 of the default configuration.
    for (const auto& liste : doc->m_SpannbockVerwaltung.m_aSpannbockListen)
        EXPECT_EQ(liste.size(), 8u);
    EXPECT_EQ(doc->m_ZedivorevDaten.m_dSpannbockAbstand, 3.0);
    EXPECT_EQ(doc->m_ZedivorevDatenTyp.m_lSchmierimpulsAbstand, 120);
    EXPECT_EQ(doc->m_ZedivorevDatenTyp.m_nNcComPort, 4);
    EXPECT_EQ(doc->m_Programmeinstellungen.m_strStandardverzeichnisLesen, "C:\\");
    // The published pointers lead to the members of the document itself, not to copies, so they
    // are valid only while it lives.
    EXPECT_EQ(m_zeiger.g_pZedivorevDaten, &doc->m_ZedivorevDaten);
    EXPECT_EQ(m_zeiger.g_pZedivorevDatenTyp, &doc->m_ZedivorevDatenTyp);
    EXPECT_EQ(m_zeiger.g_pSpannbockDatenArray, &doc->m_aSpannbockDaten);
    EXPECT_EQ(m_zeiger.g_pProgrammeinstellungen, &doc->m_Programmeinstellungen);
    EXPECT_EQ(doc->m_SpannbockVerwaltung.m_pDokument, doc.get());

    // The next start reads what was created, without a question.
    const std::string erstellt = Lies(m_konf / "Konfiguration_5");
    doc.reset();
    EXPECT_TRUE(NichtsVeroeffentlicht());
    // A fresh recorder, because m_fragen still holds the two questions of the first start.
    CRueckfragen zweite;
    CKonfigurationDoc wieder(m_konf, m_sich, m_zeiger, zweite);
    ASSERT_TRUE(wieder.OnNewDocument());
    EXPECT_TRUE(zweite.m_aFragen.empty());
    EXPECT_EQ(Lies(m_konf / "Konfiguration_5"), erstellt);
}

// A new configuration is written from constructed records only: a document built in memory
// full of 0x00 and one built in memory full of 0xFF write the same bytes.
TEST_F(Konfiguration, NewConfigurationHoldsNoUninitialisedValue)
{
    std::string aDateien[2];
    const unsigned char fuellungen[2] = {0x00, 0xFF};
    for (int i = 0; i < 2; ++i) {
        // Without emptying the directory, the second round would load the files of the first
        // instead of constructing new records, and the comparison would prove nothing.
        fs::remove_all(m_konf);
        fs::create_directories(m_konf);
        alignas(CKonfigurationDoc) unsigned char speicher[sizeof(CKonfigurationDoc)];
        // A member that the constructors leave unset keeps the filling byte. If it reaches a file,
        // the two rounds write different bytes.
        std::memset(speicher, fuellungen[i], sizeof speicher);
        auto* doc = new (speicher) CKonfigurationDoc(m_konf, m_sich, m_zeiger, m_fragen);
        ASSERT_TRUE(doc->OnNewDocument());
        // An object placed in a buffer has to be destroyed by hand. This also withdraws its
        // pointers before the buffer is filled again.
        doc->~CKonfigurationDoc();
        for (const char* name : {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1"})
            aDateien[i] += Lies(m_konf / name);
    }
    EXPECT_EQ(aDateien[0], aDateien[1]);
}

TEST_F(Konfiguration, ClampRecordsFollowTheClampCountAndAreWrittenAtOnce)
{
    struct Fall {
        unsigned nAnzahl;
        std::size_t nSaetze;
    };
    // Ten stored records meet a count of 8, which drops the last two, and a count of 12, which
    // adds two default clamps.
    for (const Fall f : {Fall{8, 10}, Fall{12, 10}}) {
        SCOPED_TRACE(f.nAnzahl);
        CKonfigurationsDatei k;
        k.nAnzahlSpannboecke = f.nAnzahl;
        k.nSpannbockSaetze = f.nSaetze;
        LegeVollstaendig(k);
        auto doc = Dokument();
        ASSERT_TRUE(doc->OnNewDocument());
        ASSERT_EQ(doc->m_aSpannbockDaten.size(), f.nAnzahl);
        for (const auto& liste : doc->m_SpannbockVerwaltung.m_aSpannbockListen)
            EXPECT_EQ(liste.size(), f.nAnzahl);
        // Only the count of 12 gets here. Index 11 is the second added clamp: width 0 and offset
        // 120, where a stored record would have a width above 100.
        if (f.nAnzahl > f.nSaetze) {
            EXPECT_EQ(doc->m_aSpannbockDaten[11].m_dBreiteX, 0.0);
            EXPECT_EQ(doc->m_aSpannbockDaten[11].m_dNiederhalterZOffset, 120.0);
        }
        // Nothing has been saved explicitly, so the new number of records on disk shows that
        // loading itself wrote the file.
        CLeser datei(Lies(m_konf / "Konfiguration_5"));
        datei.NeueKlasse();
        datei.Ueberspringe(nMaschinendatenFelder);
        EXPECT_EQ(datei.Word(), f.nAnzahl);
    }
}

// A count above the configuration page's limit of 20 is no order to invent clamps or places:
// the records the file holds stand (20 at most), one report names the field, and the file is
// left as it is.
TEST_F(Konfiguration, CountAboveTwentyTakesTheStoredRecordsAndLeavesTheFile)
{
    struct Fall {
        unsigned nSpannboecke;
        std::size_t nSpannbockSaetze;
        unsigned nPlaetze;
        std::size_t nPlatzSaetze;
        std::size_t nSpannboeckeGeladen, nPlaetzeGeladen;
        const char* meldung;
    };
    // Both counts are tried, one at a time, while the other stays at a valid 2. The case of 21
    // with 25 stored records shows the cap; the two with 65535 show that the stored number wins
    // below it.
    const Fall faelle[] = {
        {65535, 8, 2, 2, 8, 2, "Anzahl Spannböcke 65535 -> 8"},
        {21, 25, 2, 2, 20, 2, "Anzahl Spannböcke 21 -> 20"},
        {2, 2, 65535, 3, 2, 3, "Anzahl Aufspannplätze 65535 -> 3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        CKonfigurationsDatei k;
        k.nAnzahlSpannboecke = f.nSpannboecke;
        k.nSpannbockSaetze = f.nSpannbockSaetze;
        k.nAnzahlPlaetze = f.nPlaetze;
        k.adPlaetze.assign(f.nPlatzSaetze, 700.0);
        LegeVollstaendig(k);
        // Empties the lists of the same object, so each round sees only its own reports.
        m_fragen = CRueckfragen{};
        auto doc = Dokument();
        ASSERT_TRUE(doc->OnNewDocument());
        EXPECT_EQ(m_fragen.m_aAnzahlFehler, std::vector<std::string>{f.meldung});
        EXPECT_EQ(doc->m_aSpannbockDaten.size(), f.nSpannboeckeGeladen);
        // In memory the count is brought in line with the records, although the file still holds
        // the old number.
        EXPECT_EQ(doc->m_ZedivorevDaten.m_nAnzahlSpannboecke, f.nSpannboeckeGeladen);
        for (const auto& liste : doc->m_SpannbockVerwaltung.m_aSpannbockListen)
            EXPECT_EQ(liste.size(), f.nSpannboeckeGeladen);
        EXPECT_EQ(doc->m_AufspannplatzVerwaltung.m_aAufspannplaetze.size(), f.nPlaetzeGeladen);
        EXPECT_EQ(doc->m_ZedivorevDaten.m_nAnzahlAufspannplaetze, f.nPlaetzeGeladen);
        // The stored records are the file's, not defaults.
        EXPECT_EQ(doc->m_aSpannbockDaten.back().m_dPosition, 300.0 * static_cast<double>(f.nSpannboeckeGeladen));
        EXPECT_EQ(Lies(m_konf / "Konfiguration_5"), k.Bytes());
        EXPECT_TRUE(m_fragen.m_aFehlerDateien.empty());
        // The corrected count is left as an unsaved change, so that saving can carry it to the
        // file.
        EXPECT_TRUE(doc->IsModified());

        // Saving writes the count that was used.
        ASSERT_TRUE(doc->OnSaveDocument(doc->GetPathName()));
        CLeser datei(Lies(m_konf / "Konfiguration_5"));
        datei.NeueKlasse();
        // Skips only the 37 doubles, not the whole record, because the two counts follow directly
        // behind them.
        datei.Ueberspringe(37 * 8);
        EXPECT_EQ(datei.Word(), f.nSpannboeckeGeladen);
        EXPECT_EQ(datei.Word(), f.nPlaetzeGeladen);
    }
}

TEST_F(Konfiguration, PlacesFollowThePlaceCount)
{
    CKonfigurationsDatei k;
    k.nAnzahlPlaetze = 4;
    LegeVollstaendig(k);
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    const auto& plaetze = doc->m_AufspannplatzVerwaltung.m_aAufspannplaetze;
    ASSERT_EQ(plaetze.size(), 4u);
    EXPECT_EQ(plaetze[1].m_dPosition, 2500.5);
    EXPECT_EQ(plaetze[3].m_dPosition, 0.0);
    // Two places were added on loading, each costing 10 bytes: a class index of 2 and a position
    // of 8.
    EXPECT_EQ(Lies(m_konf / "Konfiguration_5").size(), CKonfigurationsDatei{}.Bytes().size() + 2 * 10);
}

TEST_F(Konfiguration, LoadDerivesMachineDataFromTheClamps)
{
    LegeVollstaendig();
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    const CZedivorevDaten& z = doc->m_ZedivorevDaten;
    EXPECT_EQ(z.m_dSpannbockAbstand, 3.0); // the file holds 13.5
    // The file holds nonzero values here, 19.5 for number 13 for instance, so a zero means that
    // loading reset the field. Number 14 below is the counter-check: it keeps its 21.0.
    for (int nr : {13, 16, 23, 25, 27, 32, 35, 37})
        EXPECT_EQ(z.Double(nr), 0.0) << "double " << nr;
    EXPECT_EQ(z.Double(14), 14 * 1.5);
    // Clamp 1 (the second) is the wider one, clamp 0 the higher in Z.
    EXPECT_EQ(z.m_dSpannbockMaxBreiteX, 102.0);
    EXPECT_EQ(z.m_dSpannbockMaxY, 62.0);
    EXPECT_EQ(z.m_dSpannbockMaxZ, 199.0);
    EXPECT_EQ(z.m_dNiederhalterMaxZOffset, 112.0);
    EXPECT_EQ(z.m_dNiederhalterMaxZUeberstand, 21.0);
    EXPECT_EQ(z.m_dNiederhalterMaxYUeberstand, 11.0);
    EXPECT_EQ(z.m_bHaltenMitEinemSpannbock, 0);

    // The lists take position and limits from the clamp records: for clamp 1, k is 2, giving 300 *
    // 2, 100 * 2 and 5000 + 2. The platform position of -1 is not among the stored values.
    for (const auto& liste : doc->m_SpannbockVerwaltung.m_aSpannbockListen) {
        ASSERT_EQ(liste.size(), 2u);
        EXPECT_EQ(liste[1].m_dPosition, 600.0);
        EXPECT_EQ(liste[1].m_dMinPosition, 200.0);
        EXPECT_EQ(liste[1].m_dMaxPosition, 5002.0);
        EXPECT_EQ(liste[1].m_nPlatzPosition, -1);
    }
    EXPECT_EQ(doc->m_ZedivorevDatenTyp.m_lMaxDrehzahl, 24000);
    EXPECT_EQ(doc->m_Programmeinstellungen.m_strStandardverzeichnisSchreiben, "E:\\schreiben");
}

TEST_F(Konfiguration, StoreLoadStoreGivesIdenticalFiles)
{
    LegeVollstaendig();
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    // Loading replaces derived values, so the reference is the first saved state and not the bytes
    // laid down by the fixture.
    ASSERT_TRUE(doc->OnSaveDocument(doc->GetPathName()));
    const char* namen[] = {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1"};
    std::vector<std::string> erste;
    for (const char* n : namen)
        erste.push_back(Lies(m_konf / n));
    // The first document is gone before the second publishes into the same m_zeiger.
    doc.reset();

    auto wieder = Dokument();
    ASSERT_TRUE(wieder->OnNewDocument());
    ASSERT_TRUE(wieder->OnSaveDocument(wieder->GetPathName()));
    for (std::size_t i = 0; i < erste.size(); ++i)
        EXPECT_EQ(Lies(m_konf / namen[i]), erste[i]) << namen[i];
    EXPECT_EQ(Lies(m_sich / "Konfiguration_5.bak"), erste[0]);
    EXPECT_EQ(Lies(m_sich / "MaschineData_1.bak"), erste[1]);
}

// In one archive the class indices continue over all records: CZedivorevDaten 1,
// CSpannbockDaten 2, CAufspannplatz 3.
TEST_F(Konfiguration, ClassIndicesOfAFullConfigurationFollowTheOrderOfWriting)
{
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument()); // 8 clamps, 10 places
    CLeser l(Lies(m_konf / "Konfiguration_5"));
    EXPECT_EQ(l.NeueKlasse(), "CZedivorevDaten/5");
    l.Ueberspringe(nMaschinendatenFelder);
    EXPECT_EQ(l.Word(), 8u);
    EXPECT_EQ(l.NeueKlasse(), "CSpannbockDaten/5");
    l.Ueberspringe(nSpannbockFelder);
    // Starts at 1 because the first clamp carried the class name. The word 0x8002 is index 2 with
    // the top bit set, which marks a class already named.
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(l.Word(), 0x8002u) << i;
        l.Ueberspringe(nSpannbockFelder);
    }
    EXPECT_EQ(l.Word(), 10u);
    EXPECT_EQ(l.NeueKlasse(), "CAufspannplatz/5");
    l.Ueberspringe(8);
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(l.Word(), 0x8003u) << i;
        l.Ueberspringe(8);
    }
    // Reaching the end exactly shows that the sizes used above cover the whole file and nothing
    // follows the last place.
    EXPECT_TRUE(l.AmEnde());
}

TEST_F(Konfiguration, SaveWritesFiveFilesInOrderAndFailsWhenAnyWriteFails)
{
    LegeVollstaendig();
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());

    // With both directories gone every write fails: the order of the reports is the order
    // of the writes, and the later writes still run.
    fs::rename(m_konf, m_root / "weg1");
    fs::rename(m_sich, m_root / "weg2");
    EXPECT_FALSE(doc->OnSaveDocument(m_konf / "Konfiguration_5"));
    EXPECT_EQ(m_fragen.m_aFehlerDateien,
              (std::vector<std::string>{"MaschineData_1", "MaschineData_1.bak",
                                        "Konfiguration_5.bak", "ProgrammEinstellungen_1",
                                        "Konfiguration_5"}));
    fs::rename(m_root / "weg1", m_konf);
    fs::rename(m_root / "weg2", m_sich);

    // Only the first write fails: the save still reports failure, and the rest are written.
    const std::string vorher = Lies(m_konf / "MaschineData_1");
    // Removed so that its presence afterwards can only come from a write made after the failed
    // one.
    fs::remove(m_konf / "ProgrammEinstellungen_1");
    kervtest::CVollePlatte platte(0);
    EXPECT_FALSE(doc->OnSaveDocument(m_konf / "Konfiguration_5"));
    // The list still holds the five reports from above, hence only the last entry is looked at.
    EXPECT_EQ(m_fragen.m_aFehlerDateien.back(), "MaschineData_1");
    // A failed write must leave the previous file complete, not cut short.
    EXPECT_EQ(Lies(m_konf / "MaschineData_1"), vorher);
    EXPECT_TRUE(fs::exists(m_konf / "ProgrammEinstellungen_1"));

    // The simulated failure hits a single write, so this save succeeds although platte is still in
    // scope.
    EXPECT_TRUE(doc->OnSaveDocument(m_konf / "Konfiguration_5"));
}

TEST_F(Konfiguration, SaveWithTheBackupsBesideTheArchives)
{
    LegeVollstaendig();
    CRueckfragen fragen;
    // Archive and backup directory are the same here, so only the ".bak" ending keeps the files
    // apart.
    CKonfigurationDoc doc(m_konf, m_konf, m_zeiger, fragen);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
    for (const char* name : {"MaschineData_1", "MaschineData_1.bak", "Konfiguration_5.bak",
                             "ProgrammEinstellungen_1", "Konfiguration_5"})
        EXPECT_TRUE(fs::exists(m_konf / name)) << name;
    EXPECT_EQ(Lies(m_konf / "Konfiguration_5.bak"), Lies(m_konf / "Konfiguration_5"));
}

TEST_F(Konfiguration, TruncatedOrForeignArchiveIsAReportedFailureAndPublishesNothing)
{
    struct Fall {
        const char* name;
        std::string bytes;
        const char* grund;
    };
    const std::string voll = CKonfigurationsDatei{}.Bytes();
    // Both directions are covered: a missing byte runs into the end of the file, and a surplus
    // byte is refused because the archive must be used up completely.
    const Fall faelle[] = {
        {"one byte short", voll.substr(0, voll.size() - 1), "endOfFile"},
        {"one byte more", voll + "x", "invalidFile"},
        {"foreign text", "[Konfiguration]\r\nTYPE:maschine\r\n", "endOfFile"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_fragen = CRueckfragen{};
        Lege("Konfiguration_5", f.bytes);
        Lege("MaschineData_1", MaschineDataDatei());
        auto doc = Dokument();
        EXPECT_FALSE(doc->OnNewDocument());
        EXPECT_EQ(m_fragen.m_aFehlerDateien, std::vector<std::string>{"Konfiguration_5"});
        EXPECT_EQ(m_fragen.m_aFehlerGruende, std::vector<std::string>{f.grund});
        // ProgrammEinstellungen_1 was not laid down, yet no question comes: an unreadable
        // configuration stops the start and is not treated like a missing one.
        EXPECT_TRUE(m_fragen.m_aFragen.empty());
        EXPECT_EQ(m_fragen.m_nFreigaben, 1);
        EXPECT_TRUE(NichtsVeroeffentlicht());
        EXPECT_EQ(Lies(m_konf / "Konfiguration_5"), f.bytes);
    }
}

TEST_F(Konfiguration, EveryTruncationLeavesTheRecordsUnchanged)
{
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    plattform::CArchiv vorher;
    // An archive made without data stores, one made from bytes loads. This snapshot holds the
    // default records, 8 clamps and 10 places, which differ from the 2 and 2 in voll, so a partial
    // takeover would show.
    doc->Serialize(vorher, "Konfiguration_5");
    const std::string voll = CKonfigurationsDatei{}.Bytes();
    // Runs from the empty file up to one byte short; the full length is left out because it would
    // load.
    for (std::size_t n = 0; n < voll.size(); ++n) {
        plattform::CArchiv ar(voll.substr(0, n));
        ASSERT_FALSE(doc->Serialize(ar, "Konfiguration_5")) << n;
    }
    plattform::CArchiv nachher;
    doc->Serialize(nachher, "Konfiguration_5");
    EXPECT_EQ(nachher.Daten(), vorher.Daten());
}

// Whether records carry class records is read from the file: a configuration saved under a
// name without a number is read correctly, and so is a file of the oldest form.
TEST_F(Konfiguration, FramingIsReadFromTheContentNotTheName)
{
    LegeVollstaendig();
    Lege("Konfiguration", CKonfigurationsDatei{}.Bytes());
    CKonfigurationsDatei alt;
    // Schema 1 without class records: the machine data stops after the two counts and each clamp
    // after its position.
    alt.bKlassen = false;
    alt.nSchemaMaschine = 1;
    alt.nSchemaSpannbock = 1;
    Lege("Konfiguration_1", alt.Bytes());

    struct Fall {
        const char* datei;
        double dNiederhalterZOffset1; // of clamp 1
        std::int32_t nTestgrenze;
    };
    // The first file carries 112 and 6 itself. In the second both fields are absent, so the
    // defaults 120 and 4 must appear.
    for (const Fall& f : {Fall{"Konfiguration", 112.0, 6}, Fall{"Konfiguration_1", 120.0, 4}}) {
        SCOPED_TRACE(f.datei);
        auto doc = Dokument();
        ASSERT_TRUE(doc->OnOpenDocument(m_konf / f.datei));
        EXPECT_EQ(doc->GetPathName(), m_konf / f.datei);
        EXPECT_EQ(doc->m_ZedivorevDaten.m_nWerkzeugTestgrenze, f.nTestgrenze);
        ASSERT_EQ(doc->m_aSpannbockDaten.size(), 2u);
        EXPECT_EQ(doc->m_aSpannbockDaten[1].m_dPosition, 600.0);
        EXPECT_EQ(doc->m_aSpannbockDaten[1].m_dNiederhalterZOffset, f.dNiederhalterZOffset1);
        EXPECT_EQ(doc->m_AufspannplatzVerwaltung.m_aAufspannplaetze[1].m_dPosition, 2500.5);
        EXPECT_EQ(m_zeiger.g_pZedivorevDatenTyp, &doc->m_ZedivorevDatenTyp);
        EXPECT_EQ(doc->m_SpannbockVerwaltung.m_pDokument, doc.get());
    }
}

TEST(Programmeinstellungen, ReadOnlyFromAnArchiveWithClassRecords)
{
    CProgrammeinstellungen e;
    e.m_strStandardverzeichnisLesen = "D:\\Aufträge";
    e.m_strStandardverzeichnisSchreiben = "E:\\";
    plattform::CArchiv ar;
    e.Serialize(ar);
    // The umlaut is stored as the single byte E4, not as the two bytes of UTF-8. Reading it back
    // below must restore the UTF-8 text.
    EXPECT_EQ(ar.Daten(), CBytes().NeueKlasse("CProgrammeinstellungen", 1)
                              .Text("D:\\Auftr\xE4ge").Text("E:\\").Str());

    CProgrammeinstellungen mit;
    plattform::CArchiv lesen(ar.Daten());
    mit.Serialize(lesen);
    EXPECT_EQ(mit.m_strStandardverzeichnisLesen, "D:\\Aufträge");
    EXPECT_TRUE(lesen.IstAmEnde());

    CProgrammeinstellungen ohne;
    // Set to something other than the default, so that "C:\\" afterwards proves an assignment and
    // not an untouched member.
    ohne.m_strStandardverzeichnisLesen = "X:\\";
    plattform::CArchiv ohneKlassen(ar.Daten());
    ohneKlassen.SetzeMitKlassen(false);
    ohne.Serialize(ohneKlassen);
    EXPECT_EQ(ohne.m_strStandardverzeichnisLesen, "C:\\");
    EXPECT_EQ(ohne.m_strStandardverzeichnisSchreiben, "C:\\");
    // Without class records nothing is consumed, although the archive does contain data.
    EXPECT_EQ(ohneKlassen.Position(), 0u);
}

// Without clamps there is no clamp 0 to start the maxima from: they become 0.
TEST_F(Konfiguration, ConfigurationWithoutClampsLoads)
{
    // Both the count and the records are 0, so the place class moves up to index 2 in the file.
    CKonfigurationsDatei k;
    k.nAnzahlSpannboecke = 0;
    k.nSpannbockSaetze = 0;
    LegeVollstaendig(k);
    auto doc = Dokument();
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_TRUE(doc->m_aSpannbockDaten.empty());
    EXPECT_EQ(doc->m_ZedivorevDaten.m_dSpannbockMaxBreiteX, 0.0);
    EXPECT_EQ(doc->m_ZedivorevDaten.m_dNiederhalterMaxYUeberstand, 0.0);
    EXPECT_TRUE(doc->m_SpannbockVerwaltung.m_aSpannbockListen[SPANNBOCKLISTE_ENDE].empty());
}

TEST_F(Konfiguration, MissingConfigurationDirectoryReadsNothingAndAsksNothing)
{
    // A missing directory differs from an empty one: an empty one leads to the question about a
    // new configuration, this one fails at once and must not be created.
    fs::remove_all(m_konf);
    auto doc = Dokument();
    EXPECT_FALSE(doc->OnNewDocument());
    EXPECT_TRUE(m_fragen.m_aFragen.empty());
    EXPECT_EQ(m_fragen.m_nFreigaben, 1);
    EXPECT_TRUE(NichtsVeroeffentlicht());
    EXPECT_FALSE(fs::exists(m_konf));
}
