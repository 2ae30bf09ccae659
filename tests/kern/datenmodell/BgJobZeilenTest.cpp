// The job lines of a pass: bytes against lines derived by hand column by column, and passes
// whose lines cannot be written whole, which must leave the job file as it was.
#include "testhilfe/TempVerzeichnis.h"

#include "kern/datenmodell/BgDaten.h"
#include "plattform/Codepage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace bgjobzeilentest {

namespace fs = std::filesystem;

namespace {

const fs::path DATEN = fs::path(KERV_TESTDATEN) / "datenmodell" / "job";

std::string Bytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The fixture with one line (UTF-8, keyword up to ':') given a new value.
std::string Ersetze(std::string bytes, const std::string& schluessel, const std::string& wert)
{
    std::string text = plattform::ZuUtf8(bytes);
    std::string kopf = schluessel;
    kopf.resize(30 + (kopf.size() - plattform::Utf8Laenge(kopf)), ' ');
    kopf += ':';
    const std::size_t p = text.find(kopf);
    EXPECT_NE(p, std::string::npos) << schluessel;
    const std::size_t e = text.find("\r\n", p);
    text.replace(p + kopf.size(), e - p - kopf.size(), wert);
    return plattform::AusUtf8(text);
}

class BgJobZeilen : public ::testing::Test {
protected:
    // A pass file from the fixture bytes; the job file already holds its first line.
    int Schreibe(const std::string& bytes, const std::string& name = "BGS00042.01")
    {
        const fs::path p = m_tmp.Lege(name, bytes);
        m_job = plattform::CTextSchreiber();
        m_job.Zeile("Halle 2");
        m_bg = CBgDaten();
        return m_bg.SchreibeJobEintrag(p, m_job);
    }

    kervtest::CTempVerzeichnis m_tmp{"kerv_jobzeilen"};
    plattform::CTextSchreiber m_job;
    CBgDaten m_bg;
    const std::string m_fixture = Bytes(DATEN / "BGS00042.01");
};

TEST_F(BgJobZeilen, ZeilenGleichDenVonHandAbgeleiteten)
{
    ASSERT_EQ(Schreibe(m_fixture), 0);
    EXPECT_EQ(m_job.Bytes(), "Halle 2\r\n" + Bytes(DATEN / "BGS00042.01.job"));
    EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_nFehlerNr, 0);
}

TEST_F(BgJobZeilen, FelderDerSZeile)
{
    struct Fall {
        const char* name;
        const char* schluessel;
        const char* wert;
        std::size_t nSpalte;
        const char* erwartet;
    };
    const Fall faelle[] = {
        // The length field is the head's, and the head holds the length as "%6.1f" gives it:
        // 123.45 is " 123.5" by the time the line is written, so ten times it, truncated, is
        // 01235. The 01234 of 123.45 itself would need the file's unrounded text, which the
        // head no longer has.
        {"Laenge 123.45 gerundet gelesen", "Profill\u00e4nge", "123.45", 38, "L01235"},
        {"Laenge 123.44 in Zehnteln", "Profill\u00e4nge", "123.44", 38, "L01234"},
        {"Laenge 9999.94 passt noch", "Profill\u00e4nge", "9999.94", 38, "L99999"},
        {"Soll 999", "Soll-Anzahl", "999", 34, "W999"},
        {"kurze Auftragsnummer", "Auftragsnummer", "7", 0, "S7     P7"},
        {"Info mit 25 Zeichen", "Info-Daten", "abcdefghijklmnopqrstuvwxy", 49, "abcdefghijklmnopqrst\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(Schreibe(Ersetze(m_fixture, f.schluessel, f.wert)), 0);
        const std::string zeile = m_job.Bytes().substr(9);
        EXPECT_EQ(zeile.substr(f.nSpalte, std::string(f.erwartet).size()), f.erwartet);
        EXPECT_EQ(zeile.find("\r\n"), 69u);
    }
}

// Every failure leaves the job file as the caller had it: a pass is never half in a job.
TEST_F(BgJobZeilen, FehlerLassenDieJobdateiUnberuehrt)
{
    struct Fall {
        const char* name;
        std::string bytes;
        const char* dateiname;
        int nOrt;
        const char* info;
    };
    const std::string& f0 = m_fixture;
    const Fall faelle[] = {
        {"Laenge 10000.0", Ersetze(f0, "Profill\u00e4nge", "10000.0"), "BGS00042.01", 7023,
         "Profill\u00e4nge"},
        {"Soll 1000", Ersetze(f0, "Soll-Anzahl", "1000"), "BGS00042.01", 7023, "Soll-Anzahl"},
        {"Profiltyp mit 8 Zeichen", Ersetze(f0, "Profiltyp", "12345.01"), "BGS00042.01", 7023, "Profiltyp"},
        {"Endseiten mit 3 Zeichen", Ersetze(f0, "Schnittlage Endseiten", "/||"), "BGS00042.01", 7023,
         "Schnittlage Endseiten"},
        {"Name mit 12 Zeichen", f0, "BGS000042.01", 7023, "Bearbeitungsgang"},
        {"Drehung 90 im zweiten Aufruf", std::string(f0).replace(f0.find("unten:0"), 7, "unten:90"),
         "BGS00042.01", 7009, "90"},
        {"Spiegelung um Z", Ersetze(f0, "Spiegelachsen", "Z-Achse"), "BGS00042.01", 7010, "Z-Achse"},
        {"Wert 12345.6 im zweiten Aufruf",
         std::string(f0).replace(f0.find("U0=150.000"), 10, "U0=12345.6"), "BGS00042.01", 7024,
         "12345.600"},
        {"Wert -1000.0", std::string(f0).replace(f0.find("U0=-1.250"), 9, "U0=-1000"), "BGS00042.01",
         7024, "-1000.000"},
        {"zu wenige Parameter", std::string(f0).replace(f0.find("Macro-Parameter        :1"), 25,
                                                        "Macro-Parameter        :2"),
         "BGS00042.01", 7022, "2"},
        {"Kopf unlesbar", "", "BGS00042.01", 3003, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Schreibe(f.bytes, f.dateiname), 1);
        EXPECT_EQ(m_job.Bytes(), "Halle 2\r\n");
        EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_nFehlerort, f.nOrt);
        EXPECT_EQ(m_bg.m_Fehler.m_Daten.m_strInfo, f.info);
        EXPECT_NE(m_bg.m_Fehler.m_Daten.m_nFehlerNr, 0);
    }
}

TEST_F(BgJobZeilen, EckcodeNachSeiteUndSpiegelung)
{
    struct Fall {
        const char* seite;
        const char* achsen;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"oben:0", "", "OAR"},        {"oben:0", "Y-Achse", "OAL"},
        {"rechts:0", "X-Achse", "REU"}, {"links:0", "X-Achse,Y-Achse", "LEU"},
        {"anfang:0", "Y-Achse", "AUL"}, {"ende:2", "", "EUL"},
        // A half turn mirrored once more about X leaves the mirror about Y.
        {"oben:180", "X-Achse", "OAL"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.seite) + " " + f.achsen);
        std::string b = Ersetze(m_fixture, "Bearbeitungsseite", f.seite);
        b = Ersetze(b, "Spiegelachsen", f.achsen);
        ASSERT_EQ(Schreibe(b), 0);
        const std::string& j = m_job.Bytes();
        const std::size_t p = j.find("\r\nBS") + 2;
        EXPECT_EQ(j.substr(p + 12, 3), f.erwartet);
    }
}

} // namespace

} // namespace bgjobzeilentest
