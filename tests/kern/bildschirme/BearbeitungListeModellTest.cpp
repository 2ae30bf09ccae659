// The production screen's parts list over a real head list: which heads become rows and how
// they look, the updates by hint, and the order by column text.
#include "kern/bildschirme/produktion/BearbeitungListeModell.h"
#include "kern/datenmodell/BgKopfListe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

CBgKopfdaten Kopf(const std::string& name, const std::string& soll = "001", const std::string& ist = "000")
{
    CBgKopfdaten k;
    k.m_strBgName = name;
    k.m_strSollAnzahl = soll;
    k.m_strIstAnzahl = ist;
    k.m_strProfiltyp = "100200.01";
    k.m_strProfillaenge = "1500.0";
    k.m_strPositionsnummer = "1";
    k.m_strAuftragsnummer = "A-1";
    k.m_strInfoDaten = "Info";
    return k;
}

// A head list and the names the test declares no longer settable.
class BearbeitungListe : public ::testing::Test {
protected:
    void Setze(const CBgKopfdaten& k) { m_liste.AktualisiereBgKopfListe(0, &k); }
    void Entferne(const std::string& name)
    {
        CBgKopfdaten k;
        k.m_strBgName = name;
        m_liste.AktualisiereBgKopfListe(1, &k);
    }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> n;
        for (const auto& z : m_modell.Zeilen())
            n.push_back(z.aSpalten[0]);
        return n;
    }
    int Bild(const std::string& name) const
    {
        const int r = m_modell.SucheZeile(name);
        return r < 0 ? -1 : m_modell.Zeilen()[static_cast<std::size_t>(r)].nBild;
    }

    CBgKopfListe m_liste;
    std::set<std::string> m_unzulaessig;
    CBearbeitungListeModell m_modell{m_liste, [this](const std::string& n) { return m_unzulaessig.count(n) ? 1 : 0; }};
};

} // namespace

TEST(BearbeitungListeZeile, ImageByFirstFlagThatHoldsItemDataAndColour)
{
    struct Fall {
        const char* name;
        int nRuestFehler, nTestruest, nVariante;
        int nBild;
        long nDaten;
        bool bBlau;
    };
    const Fall faelle[] = {
        {"BG000001.01", 0, 0, 0, 3, 101, false},
        {"BG000002.03", 0, 0, 1, 8, 203, false},
        {"BGS00034.02", 0, 1, 1, 9, 100003402, true},
        {"BGE00012.01", 1, 1, 1, 4, 200001201, false},
        {"BG123456.99", 1, 0, 0, 4, 2345699, false}, // the five after "BG1"
    };
    for (const Fall& f : faelle) {
        CBgKopfdaten k = Kopf(f.name);
        k.m_nRuestFehler = f.nRuestFehler;
        k.m_nTestruestMerker = f.nTestruest;
        k.m_nVarianteFolgt = f.nVariante;
        const SBearbeitungZeile z = CBearbeitungListeModell::Zeile(k);
        EXPECT_EQ(z.nBild, f.nBild) << f.name;
        EXPECT_EQ(z.nDaten, f.nDaten) << f.name;
        EXPECT_EQ(z.bBlau, f.bBlau) << f.name;
        EXPECT_EQ(z.aSpalten[4], "1500.0 mm") << f.name;
        EXPECT_EQ(z.aSpalten[6], "A-1") << f.name;
    }
}

TEST_F(BearbeitungListe, FullFillListsSettablePassesSortedByNameDescending)
{
    for (const char* n : {"BG000001.01", "BG000002.01", "BGS00001.01", "BG000003.01"})
        Setze(Kopf(n));
    m_unzulaessig = {"BG000002.01"};
    m_modell.FuelleListe();
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BGS00001.01", "BG000003.01", "BG000001.01"}));
}

TEST_F(BearbeitungListe, HintUpdatesKeepRemoveOrAddRows)
{
    CBgKopfdaten fehler = Kopf("BG000001.01");
    fehler.m_nRuestFehler = 1;
    Setze(fehler);
    Setze(Kopf("BG000002.01"));
    Setze(Kopf("BG000003.01"));
    m_modell.FuelleListe();
    ASSERT_EQ(Bild("BG000001.01"), 4);

    // Hint 1 for a pass that may no longer be set up: its error row stays, as a normal row,
    // once the head's flag is clear.
    m_unzulaessig = {"BG000001.01", "BG000002.01"};
    m_liste.SetzeBgRuestFehler(0, "BG000001.01");
    m_modell.FuelleListe("BG000001.01", 0);
    EXPECT_EQ(Bild("BG000001.01"), 3);
    // A row that does not show the error image goes.
    m_modell.FuelleListe("BG000002.01", 0);
    EXPECT_EQ(Bild("BG000002.01"), -1);

    // Hint 2 removes a row of a pass that may no longer be set up, whatever it shows.
    m_liste.SetzeBgRuestFehler(1, "BG000001.01");
    m_unzulaessig.clear();
    m_modell.FuelleListe("BG000001.01", 0);
    ASSERT_EQ(Bild("BG000001.01"), 4);
    m_unzulaessig = {"BG000001.01"};
    m_liste.SetzeBgRuestFehler(0, "BG000001.01");
    m_modell.FuelleListe("BG000001.01", 2);
    EXPECT_EQ(Bild("BG000001.01"), -1);

    // A pass gone from the head list loses its row; a new one gets one.
    Entferne("BG000003.01");
    m_modell.FuelleListe("BG000003.01", 0);
    EXPECT_EQ(Bild("BG000003.01"), -1);
    m_unzulaessig.clear();
    m_modell.FuelleListe("BG000002.01", 0);
    EXPECT_EQ(Bild("BG000002.01"), 3);

    // A name without '.' changes nothing.
    const auto vorher = m_modell.Zeilen();
    Entferne("BG000002.01");
    m_modell.FuelleListe("BG000002", 0);
    EXPECT_EQ(m_modell.Zeilen(), vorher);
}

TEST_F(BearbeitungListe, AHintCoversTheLaterVariantsOfThePass)
{
    Setze(Kopf("BG000005.01"));
    Setze(Kopf("BG000005.02"));
    Setze(Kopf("BG000005.03"));
    m_unzulaessig = {"BG000005.02", "BG000005.03"};
    m_modell.FuelleListe();
    ASSERT_EQ(Namen(), std::vector<std::string>{"BG000005.01"});
    // The first variant is done: the next one may be set up, the one before is untouched.
    m_unzulaessig = {"BG000005.01", "BG000005.03"};
    m_modell.FuelleListe("BG000005.02", 0);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BG000005.02", "BG000005.01"}));
    m_unzulaessig = {"BG000005.01", "BG000005.02"};
    m_modell.FuelleListe("BG000005.02", 2);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BG000005.03", "BG000005.01"}));
}

TEST_F(BearbeitungListe, HeaderClicksSortByTheColumnsTextFirstAscendingThenReversed)
{
    Setze(Kopf("BG000001.01", "9"));
    Setze(Kopf("BG000002.01", "10"));
    Setze(Kopf("BG000003.01", "100"));
    m_modell.FuelleListe();
    m_modell.KlickeSpalte(1);
    // Numbers are compared as text.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BG000002.01", "BG000003.01", "BG000001.01"}));
    m_modell.KlickeSpalte(1);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BG000001.01", "BG000003.01", "BG000002.01"}));
    // The order holds through a refill.
    m_modell.FuelleListe();
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BG000001.01", "BG000003.01", "BG000002.01"}));
    m_modell.KlickeSpalte(0);
    EXPECT_EQ(Namen(), (std::vector<std::string>{"BG000001.01", "BG000002.01", "BG000003.01"}));
}
