// The communication owner and its thread against the machine simulator on a pseudo-terminal:
// requests placed in the mailbox as the set-up thread places them, the AS512 jobs on the line,
// the simulator's faults, the trace file and the stop.
#include "KommuLink.h"
#include "testhilfe/Frist.h"

using namespace linktest;

namespace {

// Telegrams derived by hand, framed as they must appear on the line (BCC last).
TEST(PtpKommu, TelegrammeAufDerLeitung)
{
    CKommuLink l;
    l.m_bSpur = true;
    ASSERT_TRUE(l.m_bOffen);
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0004", "X");
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_ANWAEHLEN, "0004"), std::make_pair(128, 0));
    EXPECT_NE(l.Empfangen().find(" 00 00 41 44 04 05 00 07 06 05 00 0C 43 4E 41 4E 57 20 20 20 00 00 00 04 10 03 6E"),
              std::string::npos);
    EXPECT_EQ(l.m_sim->Angewaehlt(), "MPF0004");

    plattform::SchreibeDateiAtomar(l.m_simDir / "SPF0012", "X");
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_LOESCHEN, "0012", 1), std::make_pair(128, 0));
    EXPECT_NE(l.Empfangen().find(" 00 00 41 44 04 05 00 0A 06 05 00 12 43 4E 43 4C 46 20 20 20 00 00 53 50 46 30 30 "
                                 "31 32 0A 10 03 24"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(l.m_simDir / "SPF0012"));

    // 0x1E goes out as LF, CR unchanged; 13 data bytes get one pad byte.
    plattform::SchreibeDateiAtomar(l.m_nc / "MPF0004", std::string("N1\x1E\r"));
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_SENDEN, "0004"), std::make_pair(128, 0));
    const std::string e = l.Empfangen();
    EXPECT_NE(e.find(" 00 00 41 44 04 05 00 08 06 05 00 0E 50 52 4D 50 46 20 20 20 00 00 30 30 30 34 10 03 6F"),
              std::string::npos);
    EXPECT_NE(e.find(" 00 00 41 44 04 05 00 0D 06 05 00 17 52 4E 4D 50 46 20 45 20 00 00 25 4D 50 46 30 30 30 34 "
                     "0A 4E 31 0A 0D EE 10 03 EA"),
              std::string::npos);
    EXPECT_EQ(Lies(l.m_simDir / "MPF0004"), "N1\n\r");
}

// Fragment counts at the edges of the 500 data bytes (the first fragment carries 9 header
// bytes); the simulator stores a file only on the fragment with 'E'.
TEST(PtpKommu, DateigroessenUndFragmente)
{
    CKommuLink l;
    const std::pair<std::size_t, int> faelle[] = {{0, 1}, {490, 1}, {491, 2}, {492, 2}, {991, 3}, {5000, 11}};
    for (auto [nGroesse, nFragmente] : faelle) {
        std::string text(nGroesse, 'A');
        for (std::size_t i = 0; i < nGroesse; ++i)
            text[i] = i % 37 == 36 ? '\x1E' : i % 53 == 52 ? '\r' : static_cast<char>('0' + i % 10);
        plattform::SchreibeDateiAtomar(l.m_nc / "MPF0007", text);
        std::filesystem::remove(l.m_simDir / "MPF0007");
        ASSERT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_SENDEN, "0007"), std::make_pair(128, 0)) << nGroesse;
        EXPECT_EQ(l.m_nFortschritt + 1, nFragmente) << nGroesse;
        std::replace(text.begin(), text.end(), '\x1E', '\n');
        EXPECT_EQ(Lies(l.m_simDir / "MPF0007"), text) << nGroesse;
    }
}

struct SFehlerfall {
    const char* fehler;     // simulator fault, empty: none
    std::int32_t nArt;
    int nDiagnose;
    // Clock jump each time a channel starts this wait (0: none), on the link thread, so that
    // the limit of exactly that wait runs out and no transmission is in between.
    int nWarten;
    std::chrono::seconds sprung;
    std::chrono::milliseconds schritt = 1ms;
};

TEST(PtpKommu, FehlerDesSimulators)
{
    const SFehlerfall faelle[] = {
        {"nc_fehler CNANW 3104", AUFTRAGSART_PROGRAMM_ANWAEHLEN, 1135, 0, 0s},
        {"falsche_antwort QNCLF", AUFTRAGSART_PROGRAMM_ANWAEHLEN, 1117, 0, 0s},
        {"as512_laenge 600", AUFTRAGSART_PROGRAMM_ANWAEHLEN, 1117, 0, 0s},
        // Every telegram, the PLC's too: whichever goes first, the job meets it.
        {"keine_reaktion immer", AUFTRAGSART_PROGRAMM_ANWAEHLEN, 1118, KANAL_WARTE_REAKTION, 16s},
        // The reaction comes; only the answer wait may run out.
        {"keine_antwort", AUFTRAGSART_PROGRAMM_ANWAEHLEN, 1119, KANAL_WARTE_RUECKMELDUNG, 46s},
        {"kein_dle immer", AUFTRAGSART_PROGRAMM_LOESCHEN, 1105, 0, 0s, 5ms},
        {"", AUFTRAGSART_PROGRAMM_SENDEN, 1102, 0, 0s}, // no file MPF0099 on the PC
    };
    for (const auto& f : faelle) {
        CKommuLink l(false, f.schritt);
        plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0099", "X");
        if (*f.fehler)
            l.Fehler(f.fehler);
        if (f.nWarten)
            l.m_wartenBeginnt = [&l, &f](int, int nZustand) {
                if (nZustand == f.nWarten)
                    l.m_uhr.Vorstellen(f.sprung);
            };
        l.Starte();
        EXPECT_EQ(l.Auftrag(f.nArt, "0099"), std::make_pair(129, f.nDiagnose - 1000)) << f.fehler;
        EXPECT_TRUE(l.m_meldungen.Hat(f.nDiagnose)) << f.fehler;
    }
}

// A read error part way: the abort job goes out, nothing waits for its reaction, 1103.
TEST(PtpKommu, LesefehlerMittenInDerDatei)
{
    CKommuLink l(false);
    plattform::SchreibeDateiAtomar(l.m_nc / "MPF0005", std::string(1200, 'N'));
    l.Starte();
    l.m_kommu->ThreadObjekt()->m_nTestLesefehlerNach = 700;
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0005", "X");
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_SENDEN, "0005"), std::make_pair(129, 103));
    EXPECT_TRUE(l.m_meldungen.Hat(1103));
    EXPECT_TRUE(l.SpurZeigt("TNMPFF") || l.Empfangen().find("54 4E 4D 50 46 46") != std::string::npos);
    EXPECT_EQ(Lies(l.m_simDir / "MPF0005"), "X");
    // The channel is free again for the next job.
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_ANWAEHLEN, "0005"), std::make_pair(128, 0));
}

// The trace file takes the lines while the switch is on; one that cannot be written is
// reported once and the trace goes off.
TEST(PtpKommu, Spurdatei)
{
    {
        CKommuLink l;
        l.m_bSpur = true;
        EXPECT_EQ(l.Frage(l.Anfrage(6, "")), std::make_pair(129, int('c')));
        l.m_kommu.reset();
        const std::string s = Lies(l.m_inst / "Zedivorev" / "ptptest.txt");
        EXPECT_NE(s.find("Absender = C \n"), std::string::npos);
        EXPECT_NE(s.find("PTP-Kommunikation Reply   =   0,  0,  0,  0, 81,  0,  0,  0, 63,"), std::string::npos);
    }
    {
        CKommuLink l(false);
        plattform::SchreibeDateiAtomar(l.m_inst / "Zedivorev", "kein Verzeichnis");
        l.m_bSpur = true;
        l.Starte();
        l.Frage(l.Anfrage(6, ""));
        l.Frage(l.Anfrage(6, ""));
        l.m_kommu.reset();
        const auto f = l.m_fehler.Fehler();
        EXPECT_EQ(std::count_if(f.begin(), f.end(), [](const CFehlerDaten& d) { return d.m_nFehlerort == 36000; }), 1);
    }
}

// No device behind the port: one report in German with the error number of the error texts
// and the system's, no second one; the thread runs to open it later and stops at once.
TEST(PtpKommu, OhnePort)
{
    CKommuLink l(false);
    plattform::SchreibeDateiAtomar(l.m_konfig / "Schnittstellen.txt", "COM4=/dev/nicht-da-kerv\r\n");
    l.Starte();
    const auto f = l.m_fehler.Fehler();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].m_nFehlerort, 1000);
    EXPECT_EQ(f[0].m_nFehlerNr, FEHLERNR_OEFFNEN);
    EXPECT_EQ(f[0].m_strZeilentext, "Initialisierung serielle Schnittstelle COM4 fehlgeschlagen! (NC Kommunication)");
    EXPECT_EQ(f[0].m_strInfo, "Gerät nicht vorhanden (Systemfehler 2)");
    EXPECT_EQ(f[0].m_strDatei, "/dev/nicht-da-kerv");
    EXPECT_FALSE(l.m_bOffen);
    EXPECT_FALSE(l.m_kommu->BeideBeendet());
    EXPECT_TRUE(kervtest::WarteBis([&] { return l.m_meldungen.Verbindung() == std::vector<bool>{false}; }, 20s));
    // A request for the NC is refused while there is no link.
    EXPECT_EQ(l.Frage(l.Anfrage(AUFTRAGSART_PROGRAMM_ANWAEHLEN, "0001")),
              std::make_pair(int(ANTWORT_ABGELEHNT), int(GRUND_ANDERER_AUFTRAG_AKTIV)));
    const auto t0 = std::chrono::steady_clock::now();
    l.m_kommu->StoppeThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    EXPECT_TRUE(l.m_kommu->BeideBeendet());
    EXPECT_EQ(l.m_fehler.Fehler().size(), 1u);
}

// The simulator ends and is started again on the same link path: the loss is reported once,
// the link is closed and opened again on the thread's pause, and the PLC exchange resumes.
TEST(PtpKommu, VerbindungGehtVerlorenUndKommtWieder)
{
    CKommuLink l;
    ASSERT_TRUE(l.SpurZeigt("PLC-Ausgaenge"));
    ASSERT_TRUE(l.m_bOffen);
    ASSERT_TRUE(l.m_fehler.Fehler().empty());

    l.StoppeSimulator();
    // Met in the middle of a block, the hang-up shows once the block's limits ran out on the
    // program's clock.
    ASSERT_TRUE(l.BisUhr([&] { return !l.m_bOffen; }, CKommuLink::ANTWORT_FRIST));
    ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_meldungen.Verbindung() == std::vector<bool>{false}; }, 20s));
    auto f = l.m_fehler.Fehler();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].m_nFehlerort, 1000);
    EXPECT_EQ(f[0].m_nFehlerNr, FEHLERNR_VERBINDUNG_UNTERBROCHEN);
    EXPECT_EQ(f[0].m_strZeilentext, "Verbindung zur Maschine über COM4 unterbrochen");
    EXPECT_NE(f[0].m_strInfo.find("(Systemfehler "), std::string::npos) << f[0].m_strInfo;
    // Requests for the NC are refused while the link is down.
    EXPECT_EQ(l.Frage(l.Anfrage(AUFTRAGSART_PROGRAMM_ANWAEHLEN, "0001")),
              std::make_pair(int(ANTWORT_ABGELEHNT), int(GRUND_ANDERER_AUFTRAG_AKTIV)));

    // Attempts while the device is still away stay silent.
    for (int i = 0; i < 3; ++i)
        l.m_uhr.Vorstellen(CPtp_KommuThread::WIEDER_OEFFNEN);
    EXPECT_FALSE(l.m_bOffen);

    l.StarteSimulator();
    l.m_uhr.Vorstellen(CPtp_KommuThread::WIEDER_OEFFNEN);
    ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_bOffen.load(); }, 20s));
    EXPECT_TRUE(l.SpurZeigt("PLC-Ausgaenge")) << "the exchange resumes with the new simulator";
    EXPECT_TRUE(kervtest::WarteBis([&] { return l.m_meldungen.Verbindung() == std::vector<bool>{false, true}; }, 20s));
    EXPECT_EQ(l.m_fehler.Fehler().size(), 1u) << "the return is no error";
    // NC jobs run again.
    plattform::SchreibeDateiAtomar(l.m_simDir / "MPF0004", "X");
    EXPECT_EQ(l.Auftrag(AUFTRAGSART_PROGRAMM_ANWAEHLEN, "0004"), std::make_pair(128, 0));
}

// The stop is bounded mid-transfer and while the thread waits for a free reply slot.
TEST(PtpKommu, StoppInBegrenzterZeit)
{
    {
        CKommuLink l;
        plattform::SchreibeDateiAtomar(l.m_nc / "MPF0008", std::string(200000, 'N'));
        ASSERT_EQ(l.Frage(l.Anfrage(AUFTRAGSART_PROGRAMM_SENDEN, "0008")), std::make_pair(128, 0));
        // Under way: the NC has asked for a further fragment (slow under ThreadSanitizer).
        ASSERT_TRUE(kervtest::WarteBis([&] { return l.m_nFortschritt >= 1; }, 60s));
        const auto t0 = std::chrono::steady_clock::now();
        l.m_kommu->StoppeThreads();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
        EXPECT_TRUE(l.m_kommu->BeideBeendet());
    }
    {
        CKommuLink l;
        auto& post = l.m_kommu->Postfaecher();
        // Nobody collects the replies: the third one waits for a slot. The fifth request fits
        // only once the thread has taken the third, and the thread takes no more after it.
        const auto ende = std::chrono::steady_clock::now() + 20s;
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(post.g_aAuftragPostfach.Lege(l.Anfrage(6, ""), [&] { return std::chrono::steady_clock::now() < ende; }));
        const auto t0 = std::chrono::steady_clock::now();
        l.m_kommu->StoppeThreads();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
    }
}

} // namespace
