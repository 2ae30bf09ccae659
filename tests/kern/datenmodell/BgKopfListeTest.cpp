// The program-wide head list over a real order directory: loading, renaming to upper case,
// sorting, variant flags, the screens' refresh hints, the progress bar, the writer's update.
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include "kern/datenmodell/BasisUmgebung.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/datenmodell/StatusDateiSchnittstelle.h"
#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <functional>

namespace bgkopflistetest {

namespace fs = std::filesystem;

namespace {

// Pads the keyword with blanks to 30 bytes, so that the colon sits at offset 30 whatever the
// keyword's length; "Ist-Anzahl" gets 20 blanks. The padding counts bytes, and a keyword longer
// than 30 would be cut.
std::string K(std::string_view wort, std::string_view wert)
{
    std::string s(wort);
    s.resize(30, ' ');
    return s + ':' + std::string(wert) + "\r\n";
}

// The bytes of a pass file's head; the info text tells the copies apart.
std::string KopfDatei(const std::string& info = "", const std::string& ist = "0")
{
    // The length keyword holds its umlaut as the single byte 0xE4, so its 11 bytes and 19 blanks
    // put the colon at the same offset 30 that K gives the other lines.
    return K("Bg-Datei-Version", "6.0") + K("Auftragsnummer", "A-17") + K("Info-Daten", info) +
           "Profill\xe4nge                   :3000.0\r\n" + K("Profiltyp", "123456.01") +
           K("Schnittlage Endseiten", "/||\\") + K("Soll-Anzahl", "5") + K("Ist-Anzahl", ist);
}

// Turns each refresh into one text in call order, so a test can compare windows, hints, names and
// their sequence in a single comparison.
struct CFensterSpion final : IBgListenFenster {
    void AktualisiereFenster(EBgListenFenster f, long nHinweis, const std::string* pName) override
    {
        // Indexed by the enumerator's value, so the order here must follow EBgListenFenster, and a
        // further enumerator needs its name added.
        const char* fenster[] = {"BgCreate", "Bearbeitung", "JobWandlung"};
        // Hint 1 with a name gives "BgCreate:1:BGS00001.02"; a null name leaves the last part out,
        // as in "JobWandlung:0".
        m_log.push_back(std::string(fenster[static_cast<int>(f)]) + ":" + std::to_string(nHinweis) +
                        (pName ? ":" + *pName : std::string()));
    }
    std::vector<std::string> m_log;
};

// Keeps the names of the heads reported to the status file, in order; both calls answer with a
// fixed 0.
struct CStatusSpion final : IStatusDatei {
    int LeseAktuellenJob() override { return 0; }
    int AktualisiereBg(const CBgKopfdaten& k) override
    {
        m_log.push_back(k.m_strBgName);
        return 0;
    }
    std::vector<std::string> m_log;
};

// Position and range share one log because their order is checked. Step width and steps are kept
// as numbers, so the log stays at two entries however many files are loaded.
struct CBalkenSpion final : IFortschrittsbalken {
    void SetzePosition(int n) override { m_log.push_back("pos " + std::to_string(n)); }
    void SetzeBereich(int a, int b) override
    {
        m_log.push_back("bereich " + std::to_string(a) + ".." + std::to_string(b));
    }
    void SetzeSchrittweite(int n) override { nSchritt = n; }
    void Schritt() override { ++nSchritte; }
    // Starts at -1, so that an expected 0 proves the width was really set to 0 and not just left
    // alone.
    int nSchritt = -1;
    int nSchritte = 0;
    std::vector<std::string> m_log;
};

class BgKopfListeTest : public ::testing::Test {
public: // the case table's steps reach the fixture
    CBgKopfListe& Liste()
    {
        // The environment is filled by position, so this order must match its members. It holds
        // addresses of fixture members, which is why a later change to the directory or the
        // display flag needs no new wiring.
        m_liste.Umgebung() = {&m_strAuftrag, &m_fenster, &m_status, &m_fehler, &m_bFehlerAnzeigen};
        return m_liste;
    }
    void Lege(const std::string& name, const std::string& bytes = KopfDatei())
    {
        m_tmp.Lege(name, bytes);
    }
    std::vector<std::string> Namen() const
    {
        // Keeps the list's own order, so comparing the result checks sorting and variant flags
        // together.
        std::vector<std::string> n;
        for (std::size_t i = 0; i < m_liste.Anzahl(); ++i)
            n.push_back(m_liste[i].m_strBgName + (m_liste[i].m_nVarianteFolgt ? "+" : ""));
        return n;
    }
    CBgKopfdaten Kopf(const std::string& name, const std::string& info = "")
    {
        CBgKopfdaten k;
        k.m_strBgName = name;
        k.m_strInfoDaten = info;
        return k;
    }

    // Must stand before m_strAuftrag, whose initialiser asks it for the path; members are
    // initialised in the order of declaration.
    kervtest::CTempVerzeichnis m_tmp{"kerv_bgkopf"};
    std::string m_strAuftrag = m_tmp.Pfad().string();
    CFensterSpion m_fenster;
    CStatusSpion m_status;
    CFehlerSammler m_fehler;
    bool m_bFehlerAnzeigen = false;
    // Declared last and so destroyed first, while the members its environment points at still
    // exist.
    CBgKopfListe m_liste;
};

using Log = std::vector<std::string>;

// The cases the list must get right, each a directory, one operation after a full load, and
// what the list, the screens and the directory show afterwards. A '+' marks variant-follows.
TEST_F(BgKopfListeTest, Randfaelle)
{
    struct Fall {
        const char* name;
        std::vector<std::string> dateien;
        std::function<void(BgKopfListeTest&)> schritt; // after the load; null: load only
        Log erwarteteNamen;
        Log erwarteteFenster;                          // refreshes after the load
        Log erwarteteDateien;                          // the directory afterwards
    };
    // A full load refreshes all three windows with hint 0 and no name.
    const Log laden = {"BgCreate:0", "Bearbeitung:0", "JobWandlung:0"};
    const Fall faelle[] = {
        {"drei Dateien, die erste hat eine Variante",
         {"BGS00002.01", "BGS00001.02", "BGS00001.01"},
         nullptr,
         {"BGS00001.01+", "BGS00001.02", "BGS00002.01"},
         {},
         {"BGS00001.01", "BGS00001.02", "BGS00002.01"}},
        {"Entfernen behaelt die Reihenfolge und loescht den Variantenmerker",
         {"BGS00002.01", "BGS00001.02", "BGS00001.01"},
         [](BgKopfListeTest& t) {
             // Kind 1 with a head takes that one entry out of the list; its file stays in the
             // directory. With the .02 gone, BGS00001.01 has no variant after it and loses its
             // '+'.
             const CBgKopfdaten k = t.Kopf("BGS00001.02");
             t.Liste().AktualisiereBgKopfListe(1, &k);
         },
         {"BGS00001.01", "BGS00002.01"},
         {"BgCreate:1:BGS00001.02", "Bearbeitung:1:BGS00001.02", "JobWandlung:0"},
         {"BGS00001.01", "BGS00001.02", "BGS00002.01"}},
        {"kleingeschriebener Name bekommt vor dem Lesen den grossen",
         {"bgs00003.01"},
         nullptr,
         {"BGS00003.01"},
         {},
         {"BGS00003.01"}},
        {"vorhandener Grossname wird nie ueberschrieben",
         {"bgs00003.01", "BGS00003.01"},
         nullptr,
         {"BGS00003.01"},
         {},
         {"BGS00003.01", "bgs00003.01"}},
        {"einstellige Endung wird nicht gelistet",
         {"BGS00004.1", "BG000005.01"},
         nullptr,
         {"BG000005.01"},
         {},
         {"BG000005.01", "BGS00004.1"}},
        {"gleicher Kopf zweimal frischt zweimal auf",
         {"BGS00001.01"},
         [](BgKopfListeTest& t) {
             // The second call passes an identical head and still brings a full set of three
             // refreshes: there is no comparison with the entry already listed.
             const CBgKopfdaten k = t.Kopf("BGS00001.01", "neu");
             t.Liste().AktualisiereBgKopfListe(0, &k);
             t.Liste().AktualisiereBgKopfListe(0, &k);
         },
         {"BGS00001.01"},
         {"BgCreate:1:BGS00001.01", "Bearbeitung:1:BGS00001.01", "JobWandlung:0",
          "BgCreate:1:BGS00001.01", "Bearbeitung:1:BGS00001.01", "JobWandlung:0"},
         {"BGS00001.01"}},
        {"Ruestfehler zweimal gesetzt frischt einmal auf, fremder Name nie",
         {"BGS00001.01"},
         [](BgKopfListeTest& t) {
             // Five calls, one set of refreshes: the repeated value changes nothing, BGS00009.01
             // is not in the list, and setting the list symbol does not refresh the windows.
             t.Liste().SetzeBgRuestFehler(1, "BGS00001.01");
             t.Liste().SetzeBgRuestFehler(1, "BGS00001.01");
             t.Liste().SetzeBgRuestFehler(1, "BGS00009.01");
             t.Liste().SetzeBgTestruestMerker(1, "BGS00009.01");
             t.Liste().SetzeBgListenSymbol(7, "BGS00001.01");
         },
         {"BGS00001.01"},
         {"BgCreate:1:BGS00001.01", "Bearbeitung:1:BGS00001.01", "JobWandlung:0"},
         {"BGS00001.01"}},
        {"Datei mit Kopffehler bleibt draussen",
         {"BG000001.01", "BG000002.01"},
         [](BgKopfListeTest&) {},
         {"BG000001.01"},
         {},
         {"BG000001.01", "BG000002.01"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case has its own directory, but the list is shared. The load below must therefore
        // also drop whatever the case before left in it.
        kervtest::CTempVerzeichnis tmp{"kerv_bgkopf_fall"};
        m_strAuftrag = tmp.Pfad().string();
        // BG000002.01 is the one name given a bad head: its second line has the colon right after
        // the keyword instead of at offset 30.
        for (const std::string& d : f.dateien)
            tmp.Lege(d, d == "BG000002.01" ? K("Bg-Datei-Version", "6.0") + "Profiltyp:1\r\n"
                                           : KopfDatei(d));
        // Cleared before the load and again after it, so that the load's refreshes and those of
        // the step are compared separately.
        m_fenster.m_log.clear();
        Liste().AktualisiereBgKopfListe(0, nullptr);
        EXPECT_EQ(m_fenster.m_log, laden);
        m_fenster.m_log.clear();
        if (f.schritt)
            f.schritt(*this);
        EXPECT_EQ(Namen(), f.erwarteteNamen);
        EXPECT_EQ(m_fenster.m_log, f.erwarteteFenster);
        Log dateien;
        for (const auto& e : fs::directory_iterator(tmp.Pfad()))
            dateien.push_back(e.path().filename().string());
        // A directory is walked in no fixed order. Sorting by bytes puts capitals before small
        // letters, so "BGS00003.01" comes before "bgs00003.01" in the expected lists.
        std::sort(dateien.begin(), dateien.end());
        EXPECT_EQ(dateien, f.erwarteteDateien);
    }
}

TEST_F(BgKopfListeTest, UmbenennungInEinenBelegtenNamenWirdEinmalGemeldet)
{
    // The two names differ in case alone, so this needs a file system that tells them apart;
    // otherwise the second file would replace the first.
    Lege("bgs00003.01", KopfDatei("klein"));
    Lege("BGS00003.01", KopfDatei("gross"));
    Liste().AktualisiereBgKopfListe(0, nullptr);
    // The report arrives although m_bFehlerAnzeigen is false; unlike a head error, a failed
    // renaming does not depend on that flag.
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerort, CBgKopfListe::FEHLERORT_UMBENENNUNG);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_strDatei, (m_tmp / "bgs00003.01").string());
    EXPECT_EQ(m_fehler.m_aFehler[0].m_strInfo, "BGS00003.01");
    ASSERT_EQ(m_liste.Anzahl(), 1u);
    // The info text proves that the entry was read from the upper-case file, not from the one that
    // could not be renamed.
    EXPECT_EQ(m_liste[0].m_strInfoDaten, "gross");
}

TEST_F(BgKopfListeTest, KleinschreibungNachArt)
{
    // Kind 0 renames for a lower-case 'g' second or 'e'/'s' third; kind 2 not for 'e'.
    Lege("Bg000001.01");
    Lege("BGe00002.01");
    Lege("bG000003.01"); // only the first letter: left as it is
    Liste().AktualisiereBgKopfListe(0, nullptr);
    // The name left as it is sorts last, since 'b' comes after 'B' in byte order.
    EXPECT_EQ(Namen(), (Log{"BG000001.01", "BGE00002.01", "bG000003.01"}));

    Lege("BGs00004.01");
    Lege("bgs00005.01");
    // Kind 2 reads the "BGS" files, renaming both new ones first; the three entries from the first
    // load stay listed.
    Liste().AktualisiereBgKopfListe(2, nullptr);
    EXPECT_EQ(Namen(), (Log{"BG000001.01", "BGE00002.01", "BGS00004.01", "BGS00005.01",
                            "bG000003.01"}));
}

TEST_F(BgKopfListeTest, FortschrittSchrittweiteEinZwanzigstel)
{
    struct Fall {
        int nDateien;
        int nSchritt;
        int nSchritte;
    };
    // The width is the file count divided by 20 in whole numbers: 45 gives 2, and 45 files at
    // every second one make 22 steps. Ten files give 0, and then no step may be made, though
    // position and range are still set.
    for (const Fall f : {Fall{45, 2, 22}, Fall{10, 0, 0}, Fall{0, 0, 0}}) {
        SCOPED_TRACE(f.nDateien);
        kervtest::CTempVerzeichnis tmp{"kerv_bgkopf_fortschritt"};
        m_strAuftrag = tmp.Pfad().string();
        for (int i = 0; i < f.nDateien; ++i) {
            char name[32]; // room for any int, so that no name is cut
            std::snprintf(name, sizeof name, "BG%06d.01", i);
            tmp.Lege(name, KopfDatei());
        }
        CBalkenSpion balken;
        Liste().AktualisiereBgKopfListe(0, nullptr, &balken);
        EXPECT_EQ(balken.nSchritt, f.nSchritt);
        EXPECT_EQ(balken.nSchritte, f.nSchritte);
        EXPECT_EQ(balken.m_log, (Log{"pos 0", "bereich 0.." + std::to_string(f.nDateien)}));
        EXPECT_EQ(m_liste.Anzahl(), static_cast<std::size_t>(f.nDateien));
    }
}

TEST_F(BgKopfListeTest, EinzelkopfErsetztAmOrtUndMeldetDerStatusdatei)
{
    Lege("BGS00001.01");
    Lege("BGS00002.01");
    Liste().AktualisiereBgKopfListe(0, nullptr);
    // Set to a value other than 0, so that the check below can tell a replaced record from one
    // updated field by field.
    m_liste.SetzeBgListenSymbol(9, "BGS00002.01");
    CBgKopfdaten k = Kopf("BGS00002.01", "neu");
    k.m_nRuestFehler = 1;
    Liste().AktualisiereBgKopfListe(0, &k);
    ASSERT_EQ(Namen(), (Log{"BGS00001.01", "BGS00002.01"}));
    EXPECT_EQ(m_liste[1].m_strInfoDaten, "neu");
    EXPECT_EQ(m_liste[1].m_nRuestFehler, 1);
    // A new record: the list symbol is the entry's, not copied.
    EXPECT_EQ(m_liste[1].m_nListenSymbol, 0);

    // A name not yet listed is inserted at its sorted place: .00 goes before .01 and gets the '+'
    // because a variant of the same number now follows.
    const CBgKopfdaten neu = Kopf("BGS00001.00");
    Liste().AktualisiereBgKopfListe(0, &neu);
    EXPECT_EQ(Namen(), (Log{"BGS00001.00+", "BGS00001.01", "BGS00002.01"}));
    // Just the two single heads reach the status file; the full load before them reported nothing.
    EXPECT_EQ(m_status.m_log, (Log{"BGS00002.01", "BGS00001.00"}));
    // The insertion moved this entry from index 0 to 1. The search respects case and gives -1 when
    // nothing matches.
    EXPECT_EQ(m_liste.SucheIndex("BGS00001.01"), 1);
    EXPECT_EQ(m_liste.SucheIndex("bgs00001.01"), -1);
}

TEST_F(BgKopfListeTest, ArtZweiErsetztNurDieJobKoepfe)
{
    Lege("BG000001.01");
    Lege("BGS00001.01");
    Lege("BGS00002.01");
    Liste().AktualisiereBgKopfListe(0, nullptr);
    // The given heads take the place of all "BGS" entries and are passed in the wrong order on
    // purpose, so the list has to sort them before it sets the variant flag.
    Liste().AktualisiereBgKopfListe(2, std::vector<CBgKopfdaten>{Kopf("BGS00007.02"), Kopf("BGS00007.01")});
    EXPECT_EQ(Namen(), (Log{"BG000001.01", "BGS00007.01+", "BGS00007.02"}));

    // Without heads: the "BGS" files are read again, the others stay.
    fs::remove(m_tmp / "BG000001.01");
    // BG000001.01 stays listed although its file is gone, because kind 2 does not look at other
    // entries. The BGS00007 heads have no file and disappear.
    Liste().AktualisiereBgKopfListe(2, nullptr);
    EXPECT_EQ(Namen(), (Log{"BG000001.01", "BGS00001.01", "BGS00002.01"}));

    // Kind 1 without a head empties the whole list, whereas with a head it removes one entry.
    Liste().AktualisiereBgKopfListe(1, nullptr);
    EXPECT_EQ(m_liste.Anzahl(), 0u);
}

TEST_F(BgKopfListeTest, OhneAuftragsverzeichnisBleibtDieListeLeer)
{
    Lege("BG000001.01");
    Liste().AktualisiereBgKopfListe(0, nullptr);
    // The list was filled first, so the zero below shows that old entries do not survive a load
    // from a directory that does not exist.
    m_strAuftrag = (m_tmp / "fehlt").string();
    Liste().AktualisiereBgKopfListe(0, nullptr);
    EXPECT_EQ(m_liste.Anzahl(), 0u);
}

TEST_F(BgKopfListeTest, KopffehlerNurBeiSofortanzeigeGezeigt)
{
    Lege("BG000002.01", "Profiltyp:1\r\n");
    Liste().AktualisiereBgKopfListe(0, nullptr);
    EXPECT_TRUE(m_fehler.m_aFehler.empty());
    // Same file, same load: the flag alone decides whether the head error is reported.
    m_bFehlerAnzeigen = true;
    Liste().AktualisiereBgKopfListe(0, nullptr);
    ASSERT_EQ(m_fehler.m_aFehler.size(), 1u);
    EXPECT_EQ(m_fehler.m_aFehler[0].m_nFehlerort, 3006);
}

// The writer lists the head only once its file is on disk.
TEST_F(BgKopfListeTest, SchreiberAktualisiertNurNachErfolg)
{
    CBasisUmgebung u;
    // Liste() also sets the list's own environment, which must be in place before the writer
    // updates the list.
    u.pBgKopfListe = &Liste();
    CBgDaten bg;
    bg.m_pUmgebung = &u;
    bg.m_Kopfdaten = Kopf("BG000009.01", "geschrieben");
    ASSERT_EQ(bg.SchreibeDatei(m_tmp / "BG000009.01"), 0);
    ASSERT_EQ(Namen(), (Log{"BG000009.01"}));
    // No load has run in this test, so these refreshes come from the writer's update alone.
    EXPECT_EQ(m_fenster.m_log,
              (Log{"BgCreate:1:BG000009.01", "Bearbeitung:1:BG000009.01", "JobWandlung:0"}));

    // Acts as a full disk: every write fails with -1 and ENOSPC, so the file cannot be completed.
    struct CVoll final : plattform::IDateiSchreiben {
        ssize_t Schreibe(int, const void*, std::size_t) override
        {
            errno = ENOSPC;
            return -1;
        }
    } voll;
    bg.m_Kopfdaten = Kopf("BG000010.01");
    {
        // Bound to this block, so the replacement object is gone again before the list is checked.
        plattform::CSchreibenErsatz ersatz(voll);
        EXPECT_EQ(bg.SchreibeDatei(m_tmp / "BG000010.01"), 1);
    }
    // The failed pass is not listed, and the entry written earlier is still there.
    EXPECT_EQ(Namen(), (Log{"BG000009.01"}));
}

} // namespace

} // namespace bgkopflistetest
