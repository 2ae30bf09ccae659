// The NC link test screen's model over a real set-up thread object (its loop not running, so a
// started job stays pending): which job each command starts, the job line, an office PC or an
// ended thread, a busy thread, and the status lines.
#include "MaschinenTestHilfe.h"

#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/maschine/MaschComTestModell.h"
#include "kern/verbindung/RuestenThread.h"
#include "plattform/Uhr.h"

#include <gtest/gtest.h>

namespace {

// Sends menu commands into the screen model and then inspects both ends of the chain, the text the
// model shows and the job the thread object holds. A command goes from the model to the job
// starter, which asks a function for the communication object, gets the set-up thread from it and
// places the job there. The fixture's pointer to that communication object is read at call time,
// so a test can swap the thread or take it away between two commands. The message and trace sinks
// do nothing, because the checks read state and not notifications.
class CKeineMeldungen : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
};

class COhneSpur : public IPtpSpur {
public:
    bool Aktiv() const override { return false; }
    void ptp_test(const std::string&) override {}
};

class CKommuFake : public IPtpKommu {
public:
    explicit CKommuFake(CRuestenThread& t) : m_thread(t) {}
    // The thread is handed out even when m_bBeendet is set, so a caller learns of the end by
    // asking RuestenThreadBeendet and not from a null pointer.
    CRuestenThread* RuestenThread() override { return &m_thread; }
    bool RuestenThreadBeendet() const override { return m_bBeendet; }
    bool BeideBeendet() const override { return m_bBeendet; }
    void StoppeThreads() override {}

    // Held by reference, so the thread object has to outlive this fake. Fixture and loop both
    // declare the thread first.
    CRuestenThread& m_thread;
    bool m_bBeendet = false;
};

class MaschComTestModell : public ::testing::Test {
protected:
    CPostfaecher m_post;
    plattform::CStellbareUhr m_uhr;
    CKeineMeldungen m_meldungen;
    COhneSpur m_spur;
    // These flags and the counter go into the thread's environment, so they have to stand above
    // m_ruesten: members are initialised in the order of declaration.
    std::atomic<bool> m_bLaeuft{true}, m_bPtp{true}, m_bOffen{true}, m_bPoll{false};
    std::atomic<int> m_nFortschritt{0};
    CRuestenThread m_ruesten{
        SRuestenUmgebung{m_post, m_meldungen, m_spur, m_uhr, m_bLaeuft, m_bPtp, m_bOffen, m_bPoll, m_nFortschritt}};
    CKommuFake m_kommu{m_ruesten};
    IPtpKommu* m_pKommu = &m_kommu;
    // The lambda captures this and not the pointer's value. Assigning m_pKommu later therefore
    // redirects the next command, and nullptr plays a PC without communication.
    CRuestenTestauftraege m_auftraege{[this] { return m_pKommu; }};
    CMaschinenOberflaecheFake f;
    CMaschComTestModell m{f, m_auftraege};
};

TEST_F(MaschComTestModell, KeysAndMenu)
{
    // The whole table is compared, so an added, missing or reordered key fails too. Keys 6 to 8
    // have no entry.
    const std::vector<SFunktionstaste> erwartet = {
        {0, 33502, 33088}, {1, 33160, 33371}, {2, 33382, 33373}, {3, 33162, 33374}, {4, 33165, 33375},
        {5, 33168, 33376}, {9, ID_DIAGNOSE, 33090}, {10, ID_MENUE_ZURUECK, 33092}, {11, ID_HAUPTMENUE, 33112},
    };
    EXPECT_EQ(std::vector<SFunktionstaste>(CMaschComTestModell::Tasten().begin(), CMaschComTestModell::Tasten().end()),
              erwartet);
    EXPECT_EQ(f.Text(33371), "NC File\n   -> NC");
    for (const SMenuePunkt& p : AllePunkte(CMaschComTestModell::Menue()))
        if (p.nText != 0)
            EXPECT_FALSE(f.Text(p.nText).empty()) << p.nText;

    // The help key's command is nobody's; the menu's help opens the manual.
    EXPECT_FALSE(m.BehandeltBefehl(33502));
    EXPECT_FALSE(m.OnBefehl(33502));
    EXPECT_TRUE(f.m_aHilfe.empty());
    EXPECT_TRUE(m.OnBefehl(ID_HILFE));
    EXPECT_EQ(f.m_aHilfe, (std::vector<std::string>{"\\Handbuch.chm::/titel.html"}));

    // Diagnosis, back (the service screen) and main menu only to open frames.
    for (unsigned n : {ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE})
        EXPECT_FALSE(m.BehandeltBefehl(n)) << n;
    // With the frames open the same three commands are accepted. The fake notes an activation only
    // for an open frame, so the list below also proves the order and the target of each command.
    f.m_offen = {"CDiagnoseMainFrame", "CServiceFrame", "CStartFrame"};
    for (unsigned n : {ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE}) {
        EXPECT_TRUE(m.BehandeltBefehl(n)) << n;
        EXPECT_TRUE(m.OnBefehl(n));
    }
    EXPECT_EQ(f.m_aAktiviert, (std::vector<std::string>{"CDiagnoseMainFrame", "CServiceFrame", "CStartFrame"}));
}

TEST_F(MaschComTestModell, EachCommandStartsItsTestJob)
{
    EXPECT_EQ(m.Auftrag(), "Auftrag: kein Auftrag");
    EXPECT_EQ(m.AuftragStatus(), "Auftragstatus: kein Auftrag");
    const struct {
        unsigned nBefehl;
        std::int32_t nArt;
        const char* strProgramm;
        const char* strText;
    } faelle[] = {
        {33160, AUFTRAGSART_PROGRAMM_SENDEN, "0004", "Auftrag: Übertrage NC-Programm zur NC"},
        {33382, AUFTRAGSART_PROGRAMM_LOESCHEN, "0004", "Auftrag: Lösche NC-Programm auf der NC"},
        {33162, AUFTRAGSART_PROGRAMM_ANWAEHLEN, "004", "Auftrag: Sende Programmanwahl zur NC"},
        {33165, AUFTRAGSART_INHALTSVERZEICHNIS, "0000", "Auftrag: Hole Inhaltsverzeichnis der NC"},
        {33168, AUFTRAGSART_PROGRAMM_HOLEN, "0002", "Auftrag: Hole Programmdatei von der NC"},
    };
    for (const auto& c : faelle) {
        // Each case needs a thread of its own: the job of the case before would still be pending,
        // and a busy thread keeps its first job.
        CRuestenThread t{
            SRuestenUmgebung{m_post, m_meldungen, m_spur, m_uhr, m_bLaeuft, m_bPtp, m_bOffen, m_bPoll, m_nFortschritt}};
        CKommuFake kommu{t};
        // Set anew in each pass before the command, because the fake of the previous pass no
        // longer exists.
        m_pKommu = &kommu;
        EXPECT_TRUE(m.BehandeltBefehl(c.nBefehl));
        EXPECT_TRUE(m.OnBefehl(c.nBefehl));
        EXPECT_EQ(m.Auftrag(), c.strText);
        EXPECT_EQ(t.Zustand(), RUESTEN_ANFORDERUNG) << c.nBefehl;
        EXPECT_EQ(t.Auftrag().m_nAuftrag, c.nArt) << c.nBefehl;
        // The characters are compared, so leading zeros count: "004" for the program selection is
        // a different value from the "0004" used for sending.
        EXPECT_STREQ(t.Auftrag().m_szProgrammNr, c.strProgramm) << c.nBefehl;
    }
}

TEST_F(MaschComTestModell, BusyThreadKeepsItsJobButTheLineNamesTheNew)
{
    ASSERT_TRUE(m.OnBefehl(33160));
    // The command still counts as handled although the thread does not take the job.
    ASSERT_TRUE(m.OnBefehl(33382));
    EXPECT_EQ(m.Auftrag(), "Auftrag: Lösche NC-Programm auf der NC");
    EXPECT_EQ(m_ruesten.Auftrag().m_nAuftrag, AUFTRAGSART_PROGRAMM_SENDEN);
}

TEST_F(MaschComTestModell, NoCommunicationOrEndedThreadStartsNothing)
{
    for (unsigned n : {33160u, 33382u, 33162u, 33165u, 33168u}) {
        m_pKommu = nullptr; // office PC
        ASSERT_TRUE(m.OnBefehl(n));
        EXPECT_EQ(m.Auftrag(), "Ruestenthread error");
        m_pKommu = &m_kommu;
        m_kommu.m_bBeendet = true;
        ASSERT_TRUE(m.OnBefehl(n));
        EXPECT_EQ(m.Auftrag(), "Ruestenthread error");
        // Reset so that the next command meets the missing communication object first and the
        // ended thread second, each cause on its own.
        m_kommu.m_bBeendet = false;
    }
    // Ten attempts, five commands with two causes each, have left the thread without a job.
    EXPECT_EQ(m_ruesten.Zustand(), RUESTEN_FREI);
}

TEST_F(MaschComTestModell, StatusTexts)
{
    // Besides the seven known codes the table holds 4, a gap inside the range, and 9, 0 and -1
    // outside it. All four must give the text for an undefined message.
    const std::pair<int, const char*> faelle[] = {
        {1, "Auftrag an PTP-Kommunikation senden"}, {2, "Auftrag wurde angenommen"},
        {3, "Auftrag wurde nicht angenommen"},      {4, "Auftrag: Undefinierte Meldung"},
        {5, "Auftrag wurde nicht gesendet"},        {6, "Auftrag wurde zurückgestellt"},
        {7, "Auftrag wurde ausgeführt"},            {8, "Auftrag wurde nicht ausgeführt"},
        {9, "Auftrag: Undefinierte Meldung"},       {0, "Auftrag: Undefinierte Meldung"},
        {-1, "Auftrag: Undefinierte Meldung"},
    };
    for (const auto& [n, text] : faelle) {
        m.AuftragMeldung(n);
        EXPECT_EQ(m.AuftragStatus(), text) << n;
    }
    // A status leaves the job line alone.
    EXPECT_EQ(m.Auftrag(), "Auftrag: kein Auftrag");
}

} // namespace
