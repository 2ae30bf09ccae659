// The writer of what the NC sends: fragments of fetched programs and of the directory listing
// into real files of a scratch NC-program directory.
#include "LinkUmgebung.h"
#include "kern/verbindung/NcDateiEmpfang.h"
#include "testhilfe/VollePlatte.h"

#include <map>

using namespace linktest;
using E = CNcDateiEmpfang::EErgebnis;

namespace {

std::map<std::string, std::string> Dateien(const std::filesystem::path& d)
{
    std::map<std::string, std::string> m;
    for (const auto& e : std::filesystem::directory_iterator(d))
        m[e.path().filename().string()] = plattform::LeseDateiBytes(e.path()).value_or("?");
    return m;
}

class CVerzeichnis {
public:
    CVerzeichnis() : m_dir(NeuesVerzeichnis("kerv_empfang")) {}
    ~CVerzeichnis() { std::filesystem::remove_all(m_dir); }
    // Fragments in turn, the last with 'E'; the result of the last one taken.
    E Programm(CNcDateiEmpfang& e, const std::vector<std::string>& fragmente)
    {
        E r = E::Weiter;
        for (std::size_t i = 0; i < fragmente.size() && (r == E::Weiter); ++i)
            r = e.Programmfragment(reinterpret_cast<const std::uint8_t*>(fragmente[i].data()), fragmente[i].size(),
                                   i + 1 == fragmente.size());
        return r;
    }
    std::filesystem::path m_dir;
};

TEST(NcDateiEmpfang, GeholteProgramme)
{
    struct SFall {
        std::vector<std::string> fragmente;
        E ergebnis;
        std::map<std::string, std::string> dateien;
    };
    const SFall faelle[] = {
        {{"%MPF0002\nN10 G0 X0\n"}, E::Fertig, {{"MPF0002", "N10 G0 X0\x1E"}}},
        // Bytes before the first header go; a second header completes the first file.
        {{"x\n%MPF0001\nA\n%SPF0003\nB\r\n"}, E::Fertig, {{"MPF0001", "A\x1E"}, {"SPF0003", "B\r\x1E"}}},
        // A program over three fragments; a header whose last character falls into the next.
        {{"%MPF0004", "\nC\n", "D"}, E::Fertig, {{"MPF0004", "C\x1E" "D"}}},
        {{"%MPF0005\n", "", ""}, E::Fertig, {{"MPF0005", ""}}},
        {{"ohne Kopf\n"}, E::Fertig, {}},
        // Names that are no program names, and a header running past the data: nothing written.
        {{"%../../x\nN1\n"}, E::NameUngueltig, {}},
        {{"%MP/0002\nN1\n"}, E::NameUngueltig, {}},
        {{"%mpf0002\nN1\n"}, E::NameUngueltig, {}},
        {{"%MPF00", "02\nN1\n"}, E::NameUngueltig, {}},
        // The first program is complete before the refused header, so it stays.
        {{"%MPF0001\nA\n%SPF12X4\n"}, E::NameUngueltig, {{"MPF0001", "A\x1E"}}},
    };
    for (const auto& f : faelle) {
        CVerzeichnis v;
        CNcDateiEmpfang e(v.m_dir);
        EXPECT_EQ(v.Programm(e, f.fragmente), f.ergebnis) << f.fragmente[0];
        EXPECT_EQ(Dateien(v.m_dir), f.dateien) << f.fragmente[0];
        EXPECT_FALSE(e.Offen());
    }
}

TEST(NcDateiEmpfang, Inhaltsverzeichnis)
{
    CVerzeichnis v;
    CNcDateiEmpfang e(v.m_dir);
    const std::string teile[] = {"MPF0001        12\nMP", "F0002         7\n", "1234567"};
    EXPECT_EQ(e.Inhaltsfragment(reinterpret_cast<const std::uint8_t*>(teile[0].data()), teile[0].size(), false), E::Weiter);
    EXPECT_EQ(e.Inhaltsfragment(reinterpret_cast<const std::uint8_t*>(teile[1].data()), teile[1].size(), false), E::Weiter);
    EXPECT_EQ(e.Inhaltsfragment(reinterpret_cast<const std::uint8_t*>(teile[2].data()), teile[2].size(), true), E::Fertig);
    EXPECT_EQ(Dateien(v.m_dir), (std::map<std::string, std::string>{
                                    {"NC_INHALTDATEI", "MPF0001        12\x1E" "MPF0002         7\x1E" "1234567"}}));
}

// A failure or an abort leaves an older file of the name as it was and no temporary file.
TEST(NcDateiEmpfang, FehlerLassenAlteDateiStehen)
{
    const std::map<std::string, std::string> alt{{"MPF0002", "alt"}, {"NC_INHALTDATEI", "alt"}};
    auto Vorher = [&](CVerzeichnis& v) {
        for (const auto& [n, t] : alt)
            plattform::SchreibeDateiAtomar(v.m_dir / n, t);
    };
    const std::string teil = "%MPF0002\nN10 G0 X0\n";
    const auto* p = reinterpret_cast<const std::uint8_t*>(teil.data());
    {
        CVerzeichnis v;
        Vorher(v);
        CNcDateiEmpfang e(v.m_dir);
        EXPECT_EQ(e.Programmfragment(p, teil.size(), false), E::Weiter);
        EXPECT_EQ(e.Inhaltsfragment(p, teil.size(), false), E::Weiter);
        e.Verwerfe();
        EXPECT_EQ(Dateien(v.m_dir), alt);
    }
    {
        CVerzeichnis v;
        Vorher(v);
        CNcDateiEmpfang e(v.m_dir);
        e.m_bTestOeffnenScheitert = true;
        EXPECT_EQ(e.Programmfragment(p, teil.size(), true), E::Oeffnen);
        EXPECT_EQ(e.Inhaltsfragment(p, teil.size(), true), E::Oeffnen);
        EXPECT_EQ(Dateien(v.m_dir), alt);
    }
    {
        CVerzeichnis v;
        Vorher(v);
        CNcDateiEmpfang e(v.m_dir);
        kervtest::CVollePlatte platte(4);
        EXPECT_EQ(e.Programmfragment(p, teil.size(), true), E::Schreiben);
        EXPECT_TRUE(platte.WarVoll());
        EXPECT_EQ(Dateien(v.m_dir), alt);
    }
}

} // namespace
