// The set-up thread, the directory listing and the program fetch through the real threads to
// the machine simulator on a pseudo-terminal.
#include "KommuLink.h"
#include "testhilfe/Frist.h"

namespace holentest {

using namespace linktest;

namespace {

std::size_t Zaehle(CKommuLink& l, const std::string& s)
{
    std::lock_guard lock(l.m_mutex);
    return static_cast<std::size_t>(
        std::count_if(l.m_spur.begin(), l.m_spur.end(), [&](const std::string& z) { return z.find(s) != std::string::npos; }));
}

std::map<std::string, std::string> Dateien(const std::filesystem::path& d)
{
    std::map<std::string, std::string> m;
    for (const auto& e : std::filesystem::directory_iterator(d))
        m[e.path().filename().string()] = Lies(e.path());
    return m;
}

// A transfer of the coordination, called as its cycle calls it, until it gives a result.
int Uebertrage(CKommuLink& l, int nNr, int* pLaeuft = nullptr)
{
    int nLaeuft = 0;
    int r = 0;
    kervtest::WarteBis([&] {
        r = l.m_kommu->RuestenThread().UebertrageProgramm(nNr, pLaeuft ? pLaeuft : &nLaeuft);
        return r != 0;
    },
        60s);
    return r;
}

// The five test jobs of the communication test screen, each reporting "sending" and then
// "accepted", each carried out on the simulator; then a transfer of the coordination.
TEST(Holen, TestauftraegeUndUebertragungDurchDieThreads)
{
    CKommuLink l;
    ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_bOffen.load(); }, 30s));
    auto& r = l.m_kommu->RuestenThread();
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0004", "X\n");
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0002", "N10 G0 X0\n");
    plattform::SchreibeDateiAtomar(l.m_nc / "MPF0004", "N4\x1E");
    struct SFall {
        int nTest;
        std::function<bool()> wirkung;
    };
    const SFall faelle[] = {
        {1, [&] { return l.m_sim->Angewaehlt() == "MPF0004"; }},
        {2, [&] { return Lies(l.m_simDir / "MPF0004") == "N4\n"; }},
        {3, [&] { return !std::filesystem::exists(l.m_simDir / "MPF0004"); }},
        {4, [&] { return Lies(l.m_nc / "NC_INHALTDATEI") == "MPF0002          10\x1E"; }},
        {5, [&] { return Lies(l.m_nc / "MPF0002") == "N10 G0 X0\x1E"; }},
    };
    for (const auto& f : faelle) {
        const std::size_t nVorher = l.m_meldungen.Status().size();
        r.StarteTestauftrag(f.nTest);
        ASSERT_TRUE(kervtest::WarteBis([&] { return r.Zustand() == RUESTEN_FERTIG; }, 60s)) << f.nTest;
        const auto s = l.m_meldungen.Status();
        EXPECT_EQ(std::vector<int>(s.begin() + static_cast<std::ptrdiff_t>(nVorher), s.end()),
                  (std::vector<int>{AUFTRAGSSTATUS_SENDEN, AUFTRAGSSTATUS_ANGENOMMEN}))
            << f.nTest;
        EXPECT_EQ(r.Ergebnis(), 1) << f.nTest;
        EXPECT_TRUE(f.wirkung()) << f.nTest;
        // The coordination's next request collects nothing of it and frees the thread.
        int nLaeuft = 0;
        EXPECT_EQ(r.UebertrageProgramm(1, &nLaeuft), 0);
    }

    // A transfer of the coordination; its long program raises the running flag on the way.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "N" + std::to_string(i) + " G1 X" + std::to_string(i) + "\x1E";
    plattform::SchreibeDateiAtomar(l.m_nc / "MPF0001", text);
    int nLaeuft = 0;
    EXPECT_EQ(Uebertrage(l, 1, &nLaeuft), 1);
    EXPECT_EQ(nLaeuft, 1);
    std::replace(text.begin(), text.end(), '\x1E', '\n');
    EXPECT_EQ(Lies(l.m_simDir / "MPF0001"), text);
}

// The listing comes in three fragments, the last of 7 bytes (its pad byte is not data).
TEST(Holen, InhaltsverzeichnisInDreiFragmenten)
{
    CKommuLink l;
    // 43 lines of 20 bytes and 7 of 21 (sizes of nine digits, sparse files): 1007 bytes.
    std::string soll;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "MPF0" + std::to_string(100 + i);
        const std::uintmax_t n = i < 43 ? static_cast<std::uintmax_t>(i + 1) : 100000000u + static_cast<std::uintmax_t>(i);
        plattform::SchreibeDateiAtomar(l.m_simDir / name, "");
        std::filesystem::resize_file(l.m_simDir / name, n);
        const std::string zahl = std::to_string(n);
        soll += name + "   " + " " + std::string(zahl.size() < 8 ? 8 - zahl.size() : 0, ' ') + zahl + '\x1E';
    }
    ASSERT_EQ(soll.size(), 1007u);
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_INHALTSVERZEICHNIS, "0000"), std::make_pair(128, 0));
    EXPECT_EQ(Lies(l.m_nc / "NC_INHALTDATEI"), soll);
    EXPECT_EQ(Zaehle(l, "\"TNDIR \""), 2u); // none after the fragment with 'E'
    EXPECT_EQ(Dateien(l.m_nc).size(), 1u); // no temporary file left
}

// Fetched programs: LF stored as 0x1E, several headers give several files, a last fragment
// of 7 bytes writes 7, and a fetched file sent back arrives unchanged.
TEST(Holen, ProgrammeHolenUndZuruecksenden)
{
    CKommuLink l;
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0002", "N10 G0 X0\n");
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_HOLEN, "0002"), std::make_pair(128, 0));
    EXPECT_EQ(Dateien(l.m_nc), (std::map<std::string, std::string>{{"MPF0002", "N10 G0 X0\x1E"}}));

    plattform::SchreibeDateiAtomar(l.m_simDir / "SPF0005", "N1\n%SPF0006\nN2\r\n");
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_HOLEN, "0005", 1), std::make_pair(128, 0));
    EXPECT_EQ(Lies(l.m_nc / "SPF0005"), "N1\x1E");
    EXPECT_EQ(Lies(l.m_nc / "SPF0006"), "N2\r\x1E");

    // "%MPF0003" LF and 498 bytes: fragments of 500 and 7.
    std::string text;
    for (int i = 0; i < 498; ++i)
        text += i % 20 == 19 ? '\n' : static_cast<char>('A' + i % 26);
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0003", text);
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_HOLEN, "0003"), std::make_pair(128, 0));
    std::string soll = text;
    std::replace(soll.begin(), soll.end(), '\n', '\x1E');
    EXPECT_EQ(Lies(l.m_nc / "MPF0003"), soll);

    for (const char* nr : {"0002", "0003"}) {
        const std::string name = std::string("MPF") + nr;
        const std::string original = Lies(l.m_simDir / name);
        std::filesystem::remove(l.m_simDir / name);
        EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_SENDEN, nr), std::make_pair(128, 0));
        EXPECT_EQ(Lies(l.m_simDir / name), original) << name;
    }
}

// Faults of the NC and of the PC's directory: the job fails with its number, the NC is told
// where the PC gave up, and no file of the name is left or changed.
TEST(Holen, FehlerBeimHolen)
{
    struct SFall {
        const char* fehler;    // simulator fault, empty: the NC directory refuses new files
        std::int32_t nArt;
        int nDiagnose;
        const char* abbruch;   // the abort job the NC receives, empty: none
    };
    const SFall faelle[] = {
        {"nc_fehler TNMPF 30", AUFTRAGSART_PROGRAMM_HOLEN, 1128, ""},
        {"feindlicher_name ../../x", AUFTRAGSART_PROGRAMM_HOLEN, 1102, "\"RNMPFF\""},
        {"feindlicher_name MP/0002", AUFTRAGSART_PROGRAMM_HOLEN, 1102, "\"RNMPFF\""},
        {"as512_laenge 600", AUFTRAGSART_PROGRAMM_HOLEN, 1117, ""},
        {"", AUFTRAGSART_PROGRAMM_HOLEN, 1102, "\"RNMPFF\""},
        {"", AUFTRAGSART_INHALTSVERZEICHNIS, 1104, "\"RNDIRF\""},
    };
    for (const auto& f : faelle) {
        CKommuLink l(false);
        // Two fragments' worth, so a continuation is asked for.
        plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0002", std::string(800, 'N'));
        const std::map<std::string, std::string> alt{{"MPF0002", "alt"}, {"NC_INHALTDATEI", "alt"}};
        for (const auto& [n, t] : alt)
            plattform::SchreibeDateiAtomar(l.m_nc / n, t);
        // Two levels up from the NC directory lies outside what this test owns; whatever stands
        // there must stay as it was.
        const auto ausserhalb = (l.m_nc / "../../x").lexically_normal();
        const bool bAusserhalbVorher = std::filesystem::exists(ausserhalb);
        l.Starte();
        if (*f.fehler)
            l.Fehler(f.fehler);
        else
            l.m_kommu->ThreadObjekt()->Empfang().m_bTestOeffnenScheitert = true;
        EXPECT_EQ(l.Auftrag(f.nArt, "0002"), std::make_pair(129, f.nDiagnose - 1000)) << f.fehler;
        EXPECT_TRUE(l.m_meldungen.Hat(f.nDiagnose)) << f.fehler;
        if (*f.abbruch) {
            EXPECT_TRUE(l.SpurZeigt(f.abbruch)) << f.fehler;
            // No reaction to the abort is awaited; let the simulator's reaction (queued before
            // the abort is traced) go out before the next job, or it could be taken for that
            // job's reaction.
            EXPECT_TRUE(kervtest::WarteBis([&] { return l.m_sim->Leerlauf(); }, 30s)) << f.fehler;
        }
        EXPECT_EQ(Dateien(l.m_nc), alt) << f.fehler;
        EXPECT_EQ(std::filesystem::exists(ausserhalb), bAusserhalbVorher) << f.fehler;
        EXPECT_FALSE(std::filesystem::exists(l.m_nc / "MP")) << f.fehler;
        // The channel is free for the next job.
        EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_LOESCHEN, "0002"), std::make_pair(128, 0)) << f.fehler;
    }
}

// The stop during a transfer of the set-up thread returns in bounded time.
TEST(Holen, StoppWaehrendDerUebertragung)
{
    CKommuLink l;
    ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_bOffen.load(); }, 30s));
    plattform::SchreibeDateiAtomar(l.m_nc / "MPF0008", std::string(200000, 'N'));
    int nLaeuft = 0;
    EXPECT_EQ(l.m_kommu->RuestenThread().UebertrageProgramm(8, &nLaeuft), 0);
    ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_nFortschritt >= 1; }, 60s));
    const auto t0 = std::chrono::steady_clock::now();
    l.m_kommu->StoppeThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
    EXPECT_TRUE(l.m_kommu->BeideBeendet());
    EXPECT_EQ(l.m_kommu->RuestenThread().UebertrageProgramm(8, &nLaeuft), -1);
}

} // namespace

namespace {

// The set-up thread's trace file, in code page 850; one that cannot be written is reported once.
TEST(Holen, RuestenSpurdatei)
{
    {
        CKommuLink l;
        l.m_bSpur = true;
        ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_bOffen.load(); }, 30s));
        auto& r = l.m_kommu->RuestenThread();
        r.TestAusgabe("Zeile");
        int nLaeuft = 0;
        EXPECT_EQ(r.UebertrageProgramm(7, &nLaeuft), 0);
        l.m_kommu->StoppeThreads();
        const std::string s = Lies(l.m_inst / "Zedivorev" / "Ruestentest.txt");
        EXPECT_EQ(s.substr(0, 17), "Zeile\nNC-NR = 7\nA");
        EXPECT_NE(s.find("Auftrag NC-Programm\x81"
                         "bertragung zur NC senden\n"),
                  std::string::npos);
    }
    {
        CKommuLink l(false);
        plattform::SchreibeDateiAtomar(l.m_inst / "Zedivorev", "kein Verzeichnis");
        l.m_bSpur = true;
        l.Starte();
        ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_bOffen.load(); }, 30s));
        int nLaeuft = 0;
        l.m_kommu->RuestenThread().TestAusgabe("a");
        l.m_kommu->RuestenThread().UebertrageProgramm(7, &nLaeuft);
        l.m_kommu->StoppeThreads();
        const auto f = l.m_fehler.Fehler();
        EXPECT_EQ(std::count_if(f.begin(), f.end(), [](const CFehlerDaten& d) { return d.m_nFehlerort == 26000; }), 1);
    }
}

} // namespace

} // namespace holentest
