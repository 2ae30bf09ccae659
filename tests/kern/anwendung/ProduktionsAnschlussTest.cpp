// The production's services over a program context: a set-up through the environment the
// context hands out reaches the real PLC image and head list, a take-over saves through the
// configuration, the NC writer writes into the installation's NC directory.
//
// Table: machine X 0..6000, 8 clamps 100 wide at 100 + 700c, ten places at 1000, 2000, ...

#include "kern/anwendung/BgKopfListeStart.h"
#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/jobs/BgKopfAnschluss.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/koordination/KoordinationTestUmgebung.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/TextDatei.h"
#include "plattform/Uhr.h"
#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class CStilleMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
};

class CStilleAusgabe final : public ITestausgabe {
public:
    void ZeigeTestausgabe(const std::string&) override {}
};

class CSpeicherZaehler final : public IKonfigurationSpeicher {
public:
    bool SpeichereKonfiguration() override
    {
        ++m_nGespeichert;
        return true;
    }
    int m_nGespeichert = 0;
};

class ProduktionsAnschluss : public ::testing::Test {
protected:
    ProduktionsAnschluss()
    {
        m_Maschine.m_dXMin = 0.0;
        m_Maschine.m_dXMax = 6000.0;
        m_Maschine.m_dSpannbockAbstand = 3.0;
        m_Maschine.m_dSpannbockIdealueberstand = 20.0;
        m_Maschine.m_dSpannbockMaxBreiteX = 150.0;
        m_Maschine.m_dMinProfilueberstand = 20.0;
        m_Maschine.m_nAnzahlSpannboecke = 8;
        m_Daten.resize(8);
        for (auto& l : m_Verwaltung.m_aSpannbockListen)
            l.resize(8);
        for (std::size_t c = 0; c < 8; ++c) {
            CSpannbockDaten& d = m_Daten[c];
            d.m_dBreiteX = 100.0;
            d.m_dOffsetLinks = d.m_dOffsetRechts = 10.0;
            d.m_dNutzbreiteX = 80.0;
            d.m_dZNull = 50.0;
            d.m_dPosition = 100.0 + 700.0 * static_cast<double>(c);
            d.m_dMinPosition = 0.0;
            d.m_dMaxPosition = 6000.0;
            for (auto& l : m_Verwaltung.m_aSpannbockListen) {
                l[c].m_dPosition = d.m_dPosition;
                l[c].m_dMinPosition = d.m_dMinPosition;
                l[c].m_dMaxPosition = d.m_dMaxPosition;
            }
        }
        m_Plaetze.m_aAufspannplaetze.resize(10);
        for (std::size_t i = 0; i < 10; ++i)
            m_Plaetze.m_aAufspannplaetze[i].m_dPosition = 1000.0 * static_cast<double>(i + 1);
        m_Verwaltung.m_pDokument = &m_Speicher;

        auto& z = m_Kontext.m_KonfigurationZeiger;
        z.g_pZedivorevDaten = &m_Maschine;
        z.g_pSpannbockDatenArray = &m_Daten;
        z.g_pAufspannplatzVerwaltung = &m_Plaetze;
        z.pSpannbockVerwaltung = &m_Verwaltung;
        m_Kontext.m_Verzeichnisse.g_strNcPfad = m_Dir.Pfad().string();
        m_Kontext.g_PlcDaten = std::make_unique<CPlcDaten>(
            CPlcUmgebung{m_Uhr, m_Meldungen, m_Kontext.m_KonfigurationZeiger, [] { return true; }});
        m_Kontext.g_aBgKopfdaten = std::make_unique<CBgKopfListeStart>(CBgKopfListeUmgebung{});
    }

    // Output byte n of the working image, which the next cycle sends.
    std::uint8_t Ausgang(std::size_t n) const { return m_Kontext.g_PlcDaten->Abbild()[n]; }

    // A pass without elements, listed in the head list with its set-up flag as given.
    std::unique_ptr<CBgDaten> Bg(const std::string& name, double L, int nRuestFehler)
    {
        auto bg = std::make_unique<CBgDaten>();
        bg->m_dLaenge = L;
        bg->m_ProfilDaten.m_dMaxSpannbockabstand = 1800.0;
        bg->m_Kopfdaten.m_strBgName = name;
        CBgKopfdaten kopf = bg->m_Kopfdaten;
        kopf.m_nRuestFehler = nRuestFehler;
        Liste().AktualisiereBgKopfListe(0, &kopf);
        return bg;
    }

    CBgKopfListe& Liste() { return *m_Kontext.g_aBgKopfdaten->Liste(); }

    short Ruesten(CProduktionsAnschluss& a, const CBgDaten& bg)
    {
        const CAufspannplatzUmgebung* u = a.RuestUmgebung();
        EXPECT_NE(u, nullptr);
        std::vector<char> versuche(m_Plaetze.m_aAufspannplaetze.size(), 1);
        return u ? m_Plaetze.Ruesten(bg, versuche, true, true, *u) : short{-99};
    }

    CProduktionsAnschlussUmgebung Umgebung()
    {
        return {&m_BasisDateien, &m_Texte, &m_Senke, &m_Ausgabe, nullptr, {}};
    }

    // The program's coordination, reaching the services through its ports as the program's
    // does; only the screens and the other production ports are recorded.
    void BaueKoordination(CProduktionsAnschluss& anschluss)
    {
        m_pProduktionFake = std::make_unique<CProduktionFake>(m_Plaetze);
        m_Kontext.g_Koordination = std::make_unique<CKoordination>(CKoordinationsUmgebung{
            *m_Kontext.g_PlcDaten, m_Kontext.m_KonfigurationZeiger, m_Kontext.g_bSimulationsbetrieb,
            [] { return true; }, m_Uhr, m_Meldungen, m_Senke, m_Anzeige, m_Bildschirme, *m_pProduktionFake,
            m_Speicher, anschluss, m_strInstallation, [] { return static_cast<IProgrammUebertragung*>(nullptr); }});
    }

    kervtest::CTempVerzeichnis m_Dir{"kerv_produktion"};
    std::string m_strInstallation = m_Dir.Pfad().string();
    CAnzeigeProtokoll m_Anzeige;
    CBildschirmeFake m_Bildschirme;
    std::unique_ptr<CProduktionFake> m_pProduktionFake;
    plattform::CStellbareUhr m_Uhr;
    CStilleMeldungen m_Meldungen;
    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Daten;
    CAufspannplatzVerwaltung m_Plaetze;
    CSpannbockVerwaltung m_Verwaltung;
    CSpeicherZaehler m_Speicher;
    CWzDatenArray m_Werkzeuge;
    CBasisDateiListe m_BasisDateien;
    plattform::CStringtabelle m_Texte = DeutscheTexte();
    CFehlerSammler m_Senke;
    CStilleAusgabe m_Ausgabe;
    CProgrammKontext m_Kontext;
};

TEST_F(ProduktionsAnschluss, RuestenSchreibtPlcMaskenUndKopflistenMerker)
{
    CProduktionsAnschluss anschluss(m_Kontext, Umgebung());
    for (std::size_t n = 272; n <= 275; ++n)
        ASSERT_EQ(Ausgang(n), 0) << n;

    // A set-up that succeeds clears the pass's failed flag and sends the clamps' group mask.
    auto bg = Bg("BG000001.01", 500.0, 1);
    const short nPlatz = Ruesten(anschluss, *bg);
    ASSERT_GE(nPlatz, 0) << m_Plaetze.m_FehlerInfo.m_Daten.m_nFehlerort;
    const CAufspannplatz& platz = m_Plaetze.m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
    ASSERT_GE(platz.m_nSpannbockgruppe, 1);
    const std::size_t nByte = 272 + static_cast<std::size_t>(platz.m_nSpannbockgruppe - 1);
    EXPECT_NE(platz.m_nSpannbockMaske, 0);
    EXPECT_EQ(Ausgang(nByte), static_cast<std::uint8_t>(platz.m_nSpannbockMaske));
    m_Kontext.g_PlcDaten->Abbild().VeroeffentlicheAusgaenge();
    EXPECT_EQ(m_Kontext.g_PlcDaten->Abbild().Ausgaenge()[nByte - CPlcAbbild::kAusgangAnfang],
              static_cast<std::uint8_t>(platz.m_nSpannbockMaske));
    EXPECT_EQ(Liste().Suche("BG000001.01")->m_nRuestFehler, 0);
    int nGespannt = 0;
    for (const CSpannbock& s : m_Verwaltung.m_aSpannbockListen[0])
        nGespannt += s.m_strBgPosition == "BG000001.01";
    EXPECT_GE(nGespannt, 1);
    EXPECT_EQ(anschluss.BgNamen(static_cast<std::size_t>(nPlatz)), std::vector<std::string>{"BG000001.01"});

    // One that fails (longer than the machine) sets the flag and leaves the bytes.
    std::array<std::uint8_t, 4> vorher{};
    for (std::size_t g = 0; g < 4; ++g)
        vorher[g] = Ausgang(272 + g);
    auto lang = Bg("BG000002.01", 9000.0, 0);
    EXPECT_LT(Ruesten(anschluss, *lang), 0);
    EXPECT_EQ(Liste().Suche("BG000002.01")->m_nRuestFehler, 1);
    for (std::size_t g = 0; g < 4; ++g)
        EXPECT_EQ(Ausgang(272 + g), vorher[g]) << g;

    // Taking it off through the coordination's port frees the place and its clamps.
    EXPECT_EQ(anschluss.Abruesten(static_cast<std::size_t>(nPlatz)), 0);
    EXPECT_TRUE(anschluss.BgNamen(static_cast<std::size_t>(nPlatz)).empty());
    EXPECT_EQ(platz.m_nAnzahlBg, 0);
    for (const CSpannbock& s : m_Verwaltung.m_aSpannbockListen[0])
        EXPECT_TRUE(s.m_strBgPosition.empty());
}

// The open test display reaches the set-up and, through the same environment, the clamp
// search; closed, neither sees it.
TEST_F(ProduktionsAnschluss, TestanzeigeErreichtRuestenUndSpannbocksuche)
{
    struct CAnzeige : IRuestTestanzeige, ISpannbockTestanzeige {
        bool Testbetrieb() const override { return false; }
        void WarteAufBediener() override {}
        void Aktualisieren() override {}
        void Zwischenstand(int, const CSpannbockVerwaltung&) override {}
    } anzeige;
    CProduktionsAnschluss anschluss(m_Kontext, Umgebung());
    anschluss.SetzeRuestTestanzeige(&anzeige, &anzeige);
    const CAufspannplatzUmgebung* u = anschluss.RuestUmgebung();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->pTestanzeige, &anzeige);
    EXPECT_EQ(u->spannbock.pTestanzeige, &anzeige);
    anschluss.SetzeRuestTestanzeige(nullptr);
    u = anschluss.RuestUmgebung();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->pTestanzeige, nullptr);
    EXPECT_EQ(u->spannbock.pTestanzeige, nullptr);
}

TEST_F(ProduktionsAnschluss, OhneKonfigurationKeinRuestenUndNichtsGeschrieben)
{
    m_Kontext.m_KonfigurationZeiger = {};
    CProduktionsAnschluss anschluss(m_Kontext, Umgebung());
    EXPECT_EQ(anschluss.RuestUmgebung(), nullptr);
    EXPECT_EQ(anschluss.Abruesten(0), 1);
    EXPECT_TRUE(anschluss.BgNamen(0).empty());
    EXPECT_EQ(anschluss.PositionenUebernehmen(m_Verwaltung, 3), 1);
    EXPECT_EQ(anschluss.ErzeugeSpannbockVerfahrprogramm(), 1);
    EXPECT_EQ(anschluss.ErzeugeHauptprogramm(1, 0), 1);
    // No status file: no part counted.
    EXPECT_EQ(anschluss.ErhoeheIstAnzahl(m_Plaetze.m_aAufspannplaetze[0]), 1);
    EXPECT_EQ(m_Speicher.m_nGespeichert, 0);
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "MPF0003"));
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "MPF0001"));
}

TEST_F(ProduktionsAnschluss, UebernahmeSpeichertDieKonfiguration)
{
    CProduktionsAnschluss anschluss(m_Kontext, Umgebung());
    // Clamp 2 was moved by the clamp-move program to 1234.5.
    auto& maschine = m_Verwaltung.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE];
    maschine[2].m_bVerfahren = 1;
    maschine[2].m_dPosition = 1234.5;
    EXPECT_EQ(anschluss.PositionenUebernehmen(m_Verwaltung, 3), 0);
    EXPECT_DOUBLE_EQ(m_Daten[2].m_dPosition, 1234.5);
    EXPECT_DOUBLE_EQ(m_Daten[3].m_dPosition, 2200.0);
    EXPECT_EQ(m_Speicher.m_nGespeichert, 1);
    // An unknown type is refused and shown, nothing saved.
    EXPECT_EQ(anschluss.PositionenUebernehmen(m_Verwaltung, 4), 1);
    EXPECT_EQ(m_Speicher.m_nGespeichert, 1);
    ASSERT_FALSE(m_Senke.m_aFehler.empty());
    EXPECT_EQ(m_Senke.m_aFehler.back().m_nFehlerort, 22002);
}

// After main program 1 the clamps it moved take over their end positions; during series
// processing the lists keep their marks for the next part.
TEST_F(ProduktionsAnschluss, UebernahmeNachHauptprogrammMitSerienmerkerDerKoordination)
{
    for (const bool bSerie : {false, true}) {
        SCOPED_TRACE(bSerie ? "series" : "single");
        CProduktionsAnschluss anschluss(m_Kontext, Umgebung());
        BaueKoordination(anschluss);
        m_Kontext.g_Koordination->m_bSerienbearbeitung = bSerie;
        auto& ende = m_Verwaltung.m_aSpannbockListen[SPANNBOCKLISTE_ENDE];
        ende[4].m_nVerfahrAuftrag = 0x01;
        ende[4].m_dPosition = 2500.0;
        const int nGespeichertVorher = m_Speicher.m_nGespeichert;

        EXPECT_EQ(anschluss.PositionenUebernehmen(m_Verwaltung, 1), 0);
        EXPECT_DOUBLE_EQ(m_Daten[4].m_dPosition, 2500.0);
        EXPECT_EQ(m_Speicher.m_nGespeichert, nGespeichertVorher + 1);
        EXPECT_EQ(ende[4].m_nVerfahrAuftrag, bSerie ? 0x01 : 0x00);
        EXPECT_DOUBLE_EQ(m_Verwaltung.m_aSpannbockListen[0][4].m_dPosition, bSerie ? 2900.0 : 2500.0);

        m_Kontext.g_Koordination.reset();
        m_Daten[4].m_dPosition = 2900.0;
        for (auto& l : m_Verwaltung.m_aSpannbockListen)
            l[4].m_dPosition = 2900.0, l[4].m_nVerfahrAuftrag = 0;
    }
}

// A finished part is counted in the job status file over the program's head list: one more
// than the target count is refused there and shown.
TEST_F(ProduktionsAnschluss, TeilZaehlenUeberStatusdateiUndKopfliste)
{
    CBgKopfAnschluss koepfe(Liste());
    const std::string strVerzeichnis = m_Dir.Pfad().string();
    CStatusDatei status(CStatusDateiUmgebung{&strVerzeichnis, &strVerzeichnis, &m_Senke, nullptr, &koepfe, &m_Texte});
    CProduktionsAnschlussUmgebung u = Umgebung();
    u.pStatusDatei = &status;
    CProduktionsAnschluss anschluss(m_Kontext, u);

    auto bg = Bg("BGS00012.01", 500.0, 0);
    CBgKopfdaten kopf = *Liste().Suche("BGS00012.01");
    kopf.m_strSollAnzahl = "005";
    kopf.m_strIstAnzahl = "005";
    Liste().AktualisiereBgKopfListe(0, &kopf);
    CAufspannplatz& platz = m_Plaetze.m_aAufspannplaetze[0];
    platz.m_apBgDaten[0] = std::move(bg);
    platz.m_nAnzahlBg = 1;

    EXPECT_EQ(anschluss.ErhoeheIstAnzahl(platz), 1);
    ASSERT_EQ(m_Senke.m_aFehler.size(), 1u);
    EXPECT_EQ(m_Senke.m_aFehler[0].m_nFehlerort, 3010);
    EXPECT_EQ(m_Senke.m_aFehler[0].m_nFehlerNr, 14);
    EXPECT_EQ(Liste().Suche("BGS00012.01")->m_strIstAnzahl, "005");
}

TEST_F(ProduktionsAnschluss, NcProgrammeInDasNcVerzeichnis)
{
    CProduktionsAnschluss anschluss(m_Kontext, Umgebung());
    // Without a tool table the writer refuses and shows why.
    EXPECT_EQ(anschluss.ErzeugeSpannbockVerfahrprogramm(), 1);
    ASSERT_FALSE(m_Senke.m_aFehler.empty());
    EXPECT_EQ(m_Senke.m_aFehler.back().m_nFehlerort, 3001);
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "MPF0003"));

    // With one opened afterwards the same object sees it and writes the program.
    m_Kontext.g_pWzDatenArray = &m_Werkzeuge;
    EXPECT_EQ(anschluss.ErzeugeSpannbockVerfahrprogramm(), 0) << m_Senke.m_aFehler.back().m_nFehlerort;
    std::ifstream f(m_Dir / "MPF0003", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(f), {}};
    EXPECT_NE(text.find(" M02\r\n"), std::string::npos) << text;

    // A main program with nothing to machine is refused, unless the coordination runs series
    // processing, whose flag the writer gets.
    EXPECT_EQ(anschluss.ErzeugeHauptprogramm(1, 0), 1);
    EXPECT_EQ(m_Senke.m_aFehler.back().m_nFehlerort, 43005);
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "MPF0001"));
    BaueKoordination(anschluss);
    m_Kontext.g_Koordination->m_bSerienbearbeitung = true;
    EXPECT_EQ(anschluss.ErzeugeHauptprogramm(1, 0), 0) << m_Senke.m_aFehler.back().m_nFehlerort;
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "MPF0001"));
    // A third main program does not exist.
    EXPECT_EQ(anschluss.ErzeugeHauptprogramm(3, 0), 1);
    EXPECT_EQ(m_Senke.m_aFehler.back().m_nFehlerort, 3009);
}

} // namespace
