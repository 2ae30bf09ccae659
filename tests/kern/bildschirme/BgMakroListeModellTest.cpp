// The editor's two macro lists without windows: reference codes, the pass's rows sorted by file
// name with the pass's order as item data, the insertion list's compare routine, number and
// name search and heading clicks.
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroListeModell.h"
#include "kern/datenmodell/BgDaten.h"

#include <gtest/gtest.h>

namespace {

TEST(BgMakroListeModell, ReferenceCodesBySideRotationAndMirrorAxes)
{
    // Rotation code 2 wins over the mirror axes, X over Y.
    struct SFall {
        int nSeite;
        std::array<const char*, 4> codes; // rotation 2, mirror X, mirror Y, none
    };
    const SFall faelle[] = {
        {1, {"OLE", "ORE", "OLA", "ORA"}}, {2, {"ROE", "RUE", "ROA", "RUA"}}, {4, {"LUE", "LOE", "LUA", "LOA"}},
        {5, {"ALO", "ARO", "ALU", "ARU"}}, {6, {"ELU", "ERU", "ELO", "ERO"}}, {3, {"", "", "", ""}},
        {0, {"", "", "", ""}},             {7, {"", "", "", ""}},
    };
    for (const SFall& f : faelle) {
        EXPECT_EQ(CBgMakroListeModell::Bezugscode(f.nSeite, 2, 3), f.codes[0]) << f.nSeite;
        EXPECT_EQ(CBgMakroListeModell::Bezugscode(f.nSeite, 0, 3), f.codes[1]) << f.nSeite;
        EXPECT_EQ(CBgMakroListeModell::Bezugscode(f.nSeite, 1, 2), f.codes[2]) << f.nSeite;
        EXPECT_EQ(CBgMakroListeModell::Bezugscode(f.nSeite, 3, 4), f.codes[3]) << f.nSeite;
    }
    EXPECT_EQ(CBgMakroListeModell::SeitenText(3), 0);
    EXPECT_EQ(CBgMakroListeModell::SeitenText(4), 32900);
}

TEST(BgMakroListeModell, PassRowsSortByFileNameAndKeepThePassOrderAsItemData)
{
    CBgDaten bg;
    struct SAufruf {
        const char* id;
        int nSeite, nStatus;
    };
    for (const SAufruf& a : {SAufruf{"M000003", 1, 0}, SAufruf{"M000001", 3, 2}, SAufruf{"M000003", 6, 0},
                             SAufruf{"M000002", 2, 1}}) {
        auto m = std::make_unique<CMakroEintrag>();
        m->m_AufrufDaten.m_strMakroDateiId = a.id;
        m->m_AufrufDaten.m_strMakroName = std::string("Name ") + a.id;
        m->m_AufrufDaten.m_nSeite = a.nSeite;
        m->m_nStatus = a.nStatus;
        bg.m_aMakroEintraege.push_back(std::move(m));
    }
    const auto text = [](int n) { return "T" + std::to_string(n); };
    const auto z = CBgMakroListeModell::Zeilen(bg, text);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], (SBgMakroZeile{1, 1, {"M000001", "Name M000001", "", ""}})) << "side 3: no side, no code";
    EXPECT_EQ(z[1], (SBgMakroZeile{3, 1, {"M000002", "Name M000002", "T32901", "RUA"}}));
    EXPECT_EQ(z[2], (SBgMakroZeile{0, 3, {"M000003", "Name M000003", "T32899", "ORA"}}));
    EXPECT_EQ(z[3], (SBgMakroZeile{2, 3, {"M000003", "Name M000003", "T32903", "ERO"}}));
}

class MakroEinfuegen : public ::testing::Test {
protected:
    MakroEinfuegen()
    {
        for (auto [d, n] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"M000042", "Bohren"},
                 {"M040001", "Nut fraesen"},
                 {"M004200", "Langloch bohren"},
                 {"M041000", "Bohrbild"},
                 {"M000004", "Senken"}}) {
            CMakroListenElement e;
            e.m_strDateiname = d;
            e.m_strMakroName = n;
            m_liste.push_back(e);
        }
        m_pModell = std::make_unique<CMakroEinfuegenModell>(m_liste);
    }
    std::vector<std::string> Dateien() const
    {
        std::vector<std::string> v;
        for (const auto& z : m_pModell->Zeilen())
            v.push_back(z.strDatei);
        return v;
    }

    CMakroListenElementArray m_liste;
    std::unique_ptr<CMakroEinfuegenModell> m_pModell;
};

TEST_F(MakroEinfuegen, CompareRoutineByColumnDirectionAndSearchText)
{
    CMakroEinfuegenModell& m = *m_pModell;
    // Column 0 without a number: by file name in the direction.
    EXPECT_LT(m.VergleicheZeilen(4, 0, 0, 1), 0);
    EXPECT_GT(m.VergleicheZeilen(4, 0, 0, 2), 0);
    EXPECT_EQ(m.VergleicheZeilen(2, 2, 0, 1), 0);
    // Column 1 without a name: by name, then file name.
    EXPECT_LT(m.VergleicheZeilen(3, 0, 1, 1), 0); // "Bohrbild" < "Bohren"
    EXPECT_GT(m.VergleicheZeilen(3, 0, 1, 2), 0);

    // "04" starts with 0: not padded; rows starting with M04 first, by the rest of the text.
    const auto s = m.SucheNummer("04");
    EXPECT_EQ(s.nZeile, 0);
    EXPECT_EQ(s.nMeldung, 0);
    EXPECT_EQ(m.Nummer(), "04");
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M040001", "M041000", "M000004", "M000042", "M004200"}));

    // "42" is padded to 000042 and finds its row wherever it stands.
    const auto g = m.SucheNummer("42");
    EXPECT_EQ(m.Nummer(), "000042");
    ASSERT_GE(g.nZeile, 0);
    EXPECT_EQ(m.Zeilen()[static_cast<std::size_t>(g.nZeile)].strDatei, "M000042");
    EXPECT_TRUE(m.Name().empty());

    // An unknown number: 33024 with the number, the order kept.
    const auto vorher = Dateien();
    const auto u = m.SucheNummer("777");
    EXPECT_EQ(u.nZeile, -1);
    EXPECT_EQ(u.nMeldung, 33024);
    EXPECT_EQ(u.strEinfuegung, "000777");
    EXPECT_EQ(Dateien(), vorher);

    // Name search: rows containing the text first by where it stands, then by file name.
    const auto b = m.SucheBezeichnung("bohr");
    EXPECT_EQ(b.nZeile, 0);
    EXPECT_TRUE(m.Nummer().empty());
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M004200", "M000004", "M000042", "M040001", "M041000"}));

    // Heading clicks empty the texts: ascending, then descending names.
    EXPECT_EQ(m.KopfKlick(1), 0);
    EXPECT_TRUE(m.Name().empty());
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M041000", "M000042", "M004200", "M040001", "M000004"}));
    m.KopfKlick(1);
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"M000004", "M040001", "M004200", "M000042", "M041000"}));
    EXPECT_EQ(m.ZeileVon("M000004"), 0);
    EXPECT_EQ(m.ZeileVon("M999999"), -1);
}

} // namespace
