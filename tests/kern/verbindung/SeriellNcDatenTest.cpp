// Opening the NC link's port: through the port table, on a pty, with the failures reported to
// the error sink and never a hang.
#include "LinkUmgebung.h"

using namespace linktest;

// Every case writes its own port table into a fresh directory, opens the port through it and
// checks the state, the reports and who holds the device during and after the object's life.
TEST(SeriellNcDaten, Opening)
{
    const std::string meldungCom4 = "Initialisierung serielle Schnittstelle COM4 fehlgeschlagen! (NC Kommunication)";
    struct SFall {
        const char* name;
        std::string tabelle;     // "<pty>" stands for the pty's device
        int nPort;
        bool bAktiv;
        bool bBuero;
        bool bBelegt;            // another holder has the device
        bool bOffen;
        std::vector<std::string> meldungen; // line texts of the reports
        std::vector<int> zeilen;            // their line numbers
    };
    const SFall faelle[] = {
        {"through the table", "COM4=<pty>\r\n", 4, true, false, false, true, {}, {}},
        {"a bad line is reported, the good one used", "; NC\nfalsch\nCOM4=<pty>\nCOM4=/dev/x\n", 4, true, false, false,
         true, {"falsch", "COM4=/dev/x"}, {2, 4}},
        {"second holder", "COM4=<pty>\n", 4, true, false, true, false, {meldungCom4}, {0}},
        {"missing device", "COM4=/dev/kerv-gibt-es-nicht\n", 4, true, false, false, false, {meldungCom4}, {0}},
        {"port 2", "COM2=/dev/kerv-gibt-es-nicht\n", 2, true, false, false, false,
         {"Initialisierung serielle Schnittstelle COM2 fehlgeschlagen! (NC Kommunication)"}, {0}},
        {"NC port off", "COM4=<pty>\n", 4, false, false, false, false, {}, {}},
        {"office installation", "COM4=<pty>\n", 4, true, true, false, false, {}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        maschinensimulator::CPty pty;
        ASSERT_TRUE(pty.Oeffne());
        plattform::CSeriellerPort anderer;
        // The other holder opens the device first and keeps it until the end of the case, which is
        // why the checks for a free device leave this case out.
        if (f.bBelegt) {
            ASSERT_TRUE(anderer.Oeffne(pty.Gegenseite()));
        }
        const auto dir = NeuesVerzeichnis("kerv_port");
        std::string tabelle = f.tabelle;
        // The pty's device name is known only at run time, so it is filled in here. Tables without
        // the placeholder are written as they stand.
        if (const auto p = tabelle.find("<pty>"); p != std::string::npos)
            tabelle.replace(p, 5, pty.Gegenseite());
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(dir / "Schnittstellen.txt", tabelle));
        CZedivorevDatenTyp typ;
        typ.m_nNcComPort = f.nPort;
        typ.m_bNcSchnittstelleAktiv = f.bAktiv ? 1 : 0;
        const auto texte = Texte();
        plattform::CStellbareUhr uhr; // never moves: a wait that relied on it would hang
        CSichererSammler fehler;
        {
            CSeriellNcDaten port(SSeriellNcUmgebung{f.bBuero, typ, dir, texte, uhr, fehler});
            EXPECT_EQ(port.VerbindungOffen(), f.bOffen);
            std::vector<std::string> meldungen;
            std::vector<int> zeilen;
            for (const auto& d : fehler.Fehler()) {
                meldungen.push_back(d.m_strZeilentext);
                zeilen.push_back(d.m_nZeile);
            }
            EXPECT_EQ(meldungen, f.meldungen);
            EXPECT_EQ(zeilen, f.zeilen);
            if (!f.bOffen) {
                EXPECT_EQ(port.Lese(1, 2000), 0) << "no port: nothing read, no wait";
            }
            // Runs while the port object still exists, so it shows that an object reporting no
            // connection does not hold the device. The probe ends with this block, before the
            // device is opened once more below.
            if (!f.bOffen && !f.bBelegt) {
                plattform::CSeriellerPort probe;
                EXPECT_TRUE(probe.Oeffne(pty.Gegenseite())) << "the device was left free";
            }
        }
        plattform::CSeriellerPort danach;
        if (!f.bBelegt) {
            EXPECT_TRUE(danach.Oeffne(pty.Gegenseite())) << "closed with the object";
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(SeriellNcDaten, ReadsAndWritesOneCharacter)
{
    CRohLink l;
    auto& port = *l.m_pc->m_pSeriell;
    EXPECT_EQ(port.Lese(1, 0), 0) << "wait 0 on empty input";
    // Two characters arrive but just one is read. The 0x42 left behind is needed for the check
    // after the write.
    l.m_gegen.Schreibe({0x41, 0x42});
    EXPECT_EQ(port.Lese(1, 2000), 1);
    EXPECT_EQ(port.Empfangspuffer()[0], 0x41);
    const std::uint8_t null = 0x00;
    EXPECT_EQ(port.Schreibe(1, &null), 1);
    // Two characters are requested although one is expected, so an extra one would show up. The
    // 0x00 also proves that the length comes from the count and not from a terminating zero.
    EXPECT_EQ(l.m_gegen.LeseN(2, 200), Bytes{0x00}) << "one byte 0x00 and nothing else";
    EXPECT_EQ(port.Lese(1, 0), 0) << "the unread 0x42 went with the write";
    // A wait of 2000 ms on the moving clock runs out without a character.
    EXPECT_EQ(port.Lese(1, 2000), 0);
    // Empty reads and an expired wait are normal results and must not reach the error sink.
    EXPECT_TRUE(l.m_pc->m_fehler.Fehler().empty());
}
