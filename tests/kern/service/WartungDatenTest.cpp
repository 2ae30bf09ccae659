// The maintenance record: the archive byte for byte, the file choice and the old file, faulty
// files; counting on a settable clock with the alarms and their 1020, acknowledge and the
// settings in whole hours.
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/service/WartungDaten.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Keeps the diagnosis numbers in the order they arrive, so a test can check both how often and
// when a message was sent.
struct CMeldungen : IThreadMeldungen {
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int n) override { anDiagnosen.push_back(n); }
    void AuftragMeldung(int, EZielFenster) override {}
    std::vector<int> anDiagnosen;
};

// Read in binary so that no line-end translation changes the bytes. A file that cannot be opened
// gives an empty string.
std::string Lies(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Appends the value as four bytes, lowest first, whatever the byte order of the host: 660 is 0x294
// and becomes 94 02 00 00. The unsigned cast keeps the shift free of sign bits.
void L(std::string& s, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

// The fields without class record, as an old file holds them.
std::string Felder(const CWartungDaten& d)
{
    // Eight counters, eight limits and eight flags of four bytes each make 96 bytes, then two for
    // the count and four for the operating minutes: 102 in all.
    std::string s;
    for (auto n : d.m_anZaehler) L(s, n);
    for (auto n : d.m_anGrenzwert) L(s, n);
    for (auto n : d.m_abAktiv) L(s, n);
    s += static_cast<char>(d.m_nAnzahl & 0xFF);
    s += static_cast<char>(d.m_nAnzahl >> 8);
    L(s, d.m_nBetriebsminuten);
    return s;
}

// The explicit length 6 is needed because the literal holds zero bytes, which would otherwise end
// the string early. With the 13 letters of the name the fields begin at offset 19.
const std::string kKopf = std::string("\xFF\xFF\x01\x00\x0D\x00", 6) + "CWartungDaten";

// The record under test is declared after the clock, the message sink and the error list it is
// given, so it is built after them and destroyed before them.
class Wartung : public ::testing::Test {
protected:
    kervtest::CTempVerzeichnis dir{"kerv_wartung"};
    plattform::CStellbareUhr uhr;
    CMeldungen meldungen;
    std::vector<std::string> speicherFehler;
    CWartung w{{uhr, meldungen, [this](const std::string& p, const std::string&) { speicherFehler.push_back(p); }}};
    int nFragen = 0;
    std::function<bool()> ja = [this] { ++nFragen; return true; };

    // The directory is still empty, so opening asks once and creates the file. A failed ASSERT in
    // here leaves only this helper; the calling test runs on.
    void Offen() { ASSERT_EQ(w.Oeffne(dir.Pfad(), ja), EWartungGeoeffnet::Angelegt); }
    // One tick for the whole span, however long, so the minutes in between must be made up from
    // the clock difference.
    void Laufe(std::chrono::nanoseconds d)
    {
        uhr.Vorstellen(d);
        w.Takt();
    }
};

} // namespace

TEST_F(Wartung, DefaultArchiveByteForByte)
{
    Offen();
    EXPECT_EQ(nFragen, 1);
    const std::string s = Lies(dir / "Wartung_1");
    ASSERT_EQ(s.size(), 121u);
    EXPECT_EQ(s, kKopf + Felder(CWartungDaten{}));
    EXPECT_EQ(s.substr(19, 4), std::string(4, '\0'));
    // Offset 51 is 19 plus eight counters of four bytes, so this is the first limit, 10 by
    // default.
    EXPECT_EQ(s.substr(51, 4), std::string("\x0A\0\0\0", 4));
    // The last six bytes are the count, 8 in two bytes, and the operating minutes, still zero.
    EXPECT_EQ(s.substr(115), std::string("\x08\x00\x00\x00\x00\x00", 6));
}

TEST_F(Wartung, FileChoiceOldFileAndRefusal)
{
    CWartungDaten alt;
    alt.m_anZaehler[2] = 777;
    alt.m_nBetriebsminuten = 4242;
    dir.Lege("Wartung", Felder(alt));
    // Neither of these two holds a readable record, so a successful load shows that they were
    // passed over for the old file.
    dir.Lege("Wartung_2", "egal");
    dir.Lege("Wartung_1.bak", "egal");
    ASSERT_EQ(w.Oeffne(dir.Pfad(), ja), EWartungGeoeffnet::Geladen);
    EXPECT_EQ(nFragen, 0);
    EXPECT_EQ(w.Daten(), alt);
    EXPECT_EQ(Lies(dir / "Wartung"), Felder(alt)); // the old file stays
    EXPECT_EQ(Lies(dir / "Wartung_1"), kKopf + Felder(alt));
    EXPECT_EQ(w.Pfad(), dir / "Wartung_1");

    // Only files that are not taken: the question; No ends the program.
    kervtest::CTempVerzeichnis d2{"kerv_wartung"};
    // The content here is valid, so it is the name alone that keeps these files from being taken.
    d2.Lege("Wartung_2", kKopf + Felder(alt));
    d2.Lege("Wartung.bak", Felder(alt));
    CWartung w2{{uhr, meldungen, {}}};
    int n = 0;
    EXPECT_EQ(w2.Oeffne(d2.Pfad(), [&n] { ++n; return false; }), EWartungGeoeffnet::Beenden);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(w2.IstOffen());
    EXPECT_FALSE(fs::exists(d2 / "Wartung_1"));

    // The digits count from the left, lowest place first: "_12" gives 1 + 2 * 10 = 21. A name
    // without a number gives 0.
    const struct {
        const char* strName;
        int n;
    } namen[] = {{"Wartung_1", 1}, {"Wartung", 0}, {"Wartung_12", 21}, {"Wartung_2", 2}};
    for (const auto& c : namen)
        EXPECT_EQ(CWartung::NummerAusName(c.strName), c.n) << c.strName;
}

TEST_F(Wartung, FaultyFilesFailTheLoad)
{
    std::string fremd = kKopf + Felder(CWartungDaten{});
    fremd[6] = 'X'; // another class name
    const std::string voll = kKopf + Felder(CWartungDaten{});
    std::vector<std::string> faelle = {fremd, ""};
    // Cuts at 1, 8, 15 and so on up to 120, which is one byte short of the full 121, so the cuts
    // fall in the header as well as in the fields.
    for (std::size_t n = 1; n < voll.size(); n += 7)
        faelle.push_back(voll.substr(0, n));
    for (const std::string& inhalt : faelle) {
        // A fresh directory for each case, so that no file of the case before can be found.
        kervtest::CTempVerzeichnis d{"kerv_wartung"};
        d.Lege("Wartung_1", inhalt);
        CWartung wf{{uhr, meldungen, {}}};
        std::string fehler;
        EXPECT_EQ(wf.Oeffne(d.Pfad(), ja, &fehler), EWartungGeoeffnet::Fehlerhaft) << inhalt.size();
        EXPECT_NE(fehler.find("Wartung_1"), std::string::npos);
        EXPECT_FALSE(wf.IstOffen());
        EXPECT_FALSE(wf.Takt());
    }
}

TEST_F(Wartung, CountingAlarmsAndAcknowledge)
{
    Offen();
    w.SetzeMaschineInBetrieb(true);
    // The limit of 10 is in hours, yet the alarm is expected only with the eleventh full hour: 659
    // minutes are still 10 whole hours, 660 are 11.
    Laufe(659min);
    EXPECT_EQ(w.Zeile(0).nZaehler, 659);
    EXPECT_FALSE(w.Zeile(0).bAlarm);
    EXPECT_TRUE(meldungen.anDiagnosen.empty());
    Laufe(59s); // no full minute yet
    EXPECT_EQ(w.Zeile(0).nZaehler, 659);
    // The 59 seconds of the tick before were kept and now complete minute 660.
    Laufe(1s);
    EXPECT_TRUE(w.Zeile(0).bAlarm);
    EXPECT_EQ(meldungen.anDiagnosen, std::vector<int>{1020});
    // The alarm still stands, but a further tick must not send its 1020 again.
    Laufe(1s);
    EXPECT_EQ(meldungen.anDiagnosen.size(), 1u);
    EXPECT_EQ(Lies(dir / "Wartung_1").substr(19, 4), std::string("\x94\x02\0\0", 4)); // 660 stored

    // A stopped machine counts nothing, however long.
    w.SetzeMaschineInBetrieb(false);
    Laufe(5h);
    EXPECT_EQ(w.Daten().m_nBetriebsminuten, 660);
    // 70 minutes between two ticks count 70.
    w.SetzeMaschineInBetrieb(true);
    Laufe(70min);
    EXPECT_EQ(w.Daten().m_nBetriebsminuten, 730);

    // Interval 1 due too; acknowledging 0 reports 1 again.
    auto e = w.Einstellungen();
    // Interval 1 has counted 730 minutes, 12 whole hours, which is above the new limit of 5. The
    // next tick therefore sends the second 1020.
    e.anGrenzwert[1] = 5;
    w.UebernimmEinstellungen(e);
    w.Takt();
    EXPECT_EQ(meldungen.anDiagnosen.size(), 2u);
    // Counter 0 starts again from zero, so the third 1020 can only stem from interval 1, which is
    // still due.
    w.Quittiere(0);
    w.Takt();
    EXPECT_EQ(w.Zeile(0).nZaehler, 0);
    EXPECT_FALSE(w.Zeile(0).bAlarm);
    EXPECT_EQ(meldungen.anDiagnosen, (std::vector<int>{1020, 1020, 1020}));
    // No selection does nothing.
    const CWartungDaten vorher = w.Daten();
    // The valid indices are 0 to 7; these two lie just outside on either side.
    w.Quittiere(-1);
    w.Quittiere(8);
    EXPECT_EQ(w.Daten(), vorher);
}

TEST_F(Wartung, InactiveIntervalKeepsCounterAndAlarm)
{
    Offen();
    auto e = w.Einstellungen();
    // 11 hours are taken over as 660 minutes, past the default limit. Switched off, the interval
    // stays at 660 and keeps its alarm while interval 1 counts the two minutes.
    e.anStunden[0] = 11;
    e.abAktiv[0] = false;
    w.UebernimmEinstellungen(e);
    w.SetzeMaschineInBetrieb(true);
    Laufe(2min);
    EXPECT_EQ(w.Zeile(0).nZaehler, 660);
    EXPECT_TRUE(w.Zeile(0).bAlarm);
    EXPECT_EQ(w.Zeile(1).nZaehler, 2);
}

TEST_F(Wartung, SettingsKeepMinutesOfUnchangedHours)
{
    Offen();
    w.SetzeMaschineInBetrieb(true);
    Laufe(125min);
    // The settings show 125 minutes as 2 hours. Writing those back as 120 would lose 5 minutes, so
    // an hour value that did not change leaves its minutes alone.
    w.UebernimmEinstellungen(w.Einstellungen()); // OK without change
    EXPECT_EQ(w.Zeile(3).nZaehler, 125);
    EXPECT_EQ(w.Daten().m_nBetriebsminuten, 125);
    auto e = w.Einstellungen();
    e.anStunden[3] = 5;
    e.nBetriebsstunden = 7;
    w.UebernimmEinstellungen(e);
    EXPECT_EQ(w.Zeile(3).nZaehler, 300);
    EXPECT_EQ(w.Zeile(2).nZaehler, 125);
    EXPECT_EQ(w.Daten().m_nBetriebsminuten, 420);
    // Offset 117 is 19 + 96 + 2, the operating minutes: 420 is 0x1A4. No tick ran since the
    // change, so taking over the settings stores them itself.
    EXPECT_EQ(Lies(dir / "Wartung_1").substr(117, 4), std::string("\xA4\x01\0\0", 4));
}

TEST_F(Wartung, FailedSaveReportedOnceCountingGoesOn)
{
    Offen();
    fs::remove(dir / "Wartung_1");
    fs::create_directory(dir / "Wartung_1"); // cannot be written over
    w.SetzeMaschineInBetrieb(true);
    // Both ticks complete a minute while the path cannot be written, yet only one error is
    // reported and the count in memory reaches 2.
    Laufe(1min);
    Laufe(1min);
    EXPECT_EQ(speicherFehler.size(), 1u);
    EXPECT_EQ(w.Daten().m_nBetriebsminuten, 2);
}
