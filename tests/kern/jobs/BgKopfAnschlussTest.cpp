// The jobs' ports over the program's real head list and clamping places: the status file and
// the head list tell each other of changes the way the program wires them.
#include "StatusDateiFixture.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/jobs/BgKopfAnschluss.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

namespace {

// Wires a head list, its port and a status file into a ring: the list reports to the status file
// through its environment, and the status file gets the port that wraps the same list. The members
// are declared in that order because the later ones refer to the earlier, and the list receives
// its pointer to the status file in the constructor body, once that object exists. A separate test
// covers the port that reports passes on clamping places.
class BgKopfAnschlussTest : public StatusDateiFixture {
protected:
    BgKopfAnschlussTest()
    {
        m_liste.Umgebung().pAuftragVerzeichnis = &m_strAuftrag;
        m_liste.Umgebung().pStatus = &m_echterStatus;
    }
    CBgKopfListe m_liste;
    CBgKopfAnschluss m_anschluss{m_liste};
    CStatusDatei m_echterStatus{
        CStatusDateiUmgebung{&m_strStatus, &m_strAuftrag, &m_senke, &m_uhr, &m_anschluss, &m_texte}};
};

TEST_F(BgKopfAnschlussTest, StatuszeileFolgtDemErsetztenKopf)
{
    m_anschluss.ErsetzeJobKoepfe({BgKopf("BGS00012.01", "002", "005", "A", "1", "links"),
                                  BgKopf("BGS00007.01", "000", "010", "B", "2", "rechts")});
    ASSERT_EQ(m_anschluss.Anzahl(), 2u);
    EXPECT_EQ(m_anschluss.Kopf(0).m_strBgName, "BGS00007.01");
    EXPECT_EQ(SucheBgKopf(m_anschluss, "BGS00012.01"), 1);
    ASSERT_EQ(m_echterStatus.SchreibeDatei("J.qex"), 0);

    // No second SchreibeDatei follows, so the count going from 002 to 003 has to reach the status
    // entries through the list. The head is matched by name and keeps index 1.
    m_anschluss.AktualisiereKopf(BgKopf("BGS00012.01", "003", "005", "A", "1", "links"));
    ASSERT_EQ(m_echterStatus.m_aEintraege.size(), 2u);
    EXPECT_EQ(m_echterStatus.m_aEintraege[1].m_strBgName, "BGS00012.01");
    EXPECT_EQ(m_echterStatus.m_aEintraege[1].m_strIstAnzahl, "003");
    EXPECT_EQ(m_liste[1].m_strIstAnzahl, "003");
    EXPECT_TRUE(m_senke.m_aFehler.empty());
}

TEST_F(BgKopfAnschlussTest, LadeJobKoepfeLiestDieBgsDateien)
{
    m_tmp.Lege("auftrag/BGS00001.01", PassDatei("BGS00001.01", "5", "1"));
    // Same pass content, but the name lacks the S of BGS, so only the other file may be loaded.
    m_tmp.Lege("auftrag/BG000001.01", PassDatei("BG000001.01", "5", "1"));
    m_anschluss.LadeJobKoepfe();
    ASSERT_EQ(m_anschluss.Anzahl(), 1u);
    EXPECT_EQ(m_anschluss.Kopf(0).m_strBgName, "BGS00001.01");
}

TEST(RuestBelegungAnschluss, PaesseDerBelegtenPlaetzeMitIndex)
{
    CAufspannplatzVerwaltung plaetze;
    plaetze.m_aAufspannplaetze.resize(3);
    auto setze = [&](std::size_t i, std::uint16_t nStatus, const char* name) {
        CAufspannplatz& p = plaetze.m_aAufspannplaetze[i];
        p.m_nStatus = nStatus;
        p.m_nAnzahlBg = 1;
        p.m_apBgDaten[0] = std::make_unique<CBgDaten>();
        p.m_apBgDaten[0]->m_Kopfdaten.m_strBgName = name;
    };
    setze(0, 0, "BGS00001.01"); // free place: a leftover pass does not count
    setze(2, PLATZ_GERUESTET, "BGS00002.01");
    CKonfigurationZeiger zeiger;
    const CRuestBelegungAnschluss belegung(zeiger);
    EXPECT_TRUE(belegung.GeruestetePaesse().empty());
    // The port was built while this pointer was unset, so it must look the pointer up on each
    // call. The 2 expected below is the index of the place, not a position in the result.
    zeiger.g_pAufspannplatzVerwaltung = &plaetze;
    EXPECT_EQ(belegung.GeruestetePaesse(), (std::vector<std::pair<std::string, int>>{{"BGS00002.01", 2}}));
}

} // namespace
