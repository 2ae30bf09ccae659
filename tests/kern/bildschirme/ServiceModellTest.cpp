// The service screen's model: keys and menu, what each command opens, the lubrication request
// the coordination takes once, and the clamp status dialog's bit rows and its OK.
#include "MaschinenTestHilfe.h"

#include "kern/bildschirme/verwaltung/ServiceModell.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Stands in for both interfaces the model needs, so the fixture passes the same object twice. An
// opening is recorded as "frame/document", with "/zuerst" added when the flag is set, which lets a
// test compare the whole call as one string.
class CServiceOberflaecheFake : public CMaschinenOberflaecheFake, public IServiceOberflaeche {
public:
    bool HatVorlage(std::string_view d) const override { return m_vorlagen.count(std::string(d)) != 0; }
    void OeffneBildschirm(const char* r, const char* d, bool b) override
    {
        m_aGeoeffnet.push_back(std::string(r) + "/" + d + (b ? "/zuerst" : ""));
    }
    void ZeigeSpannbockstatus() override { ++m_nDialoge; }

    std::set<std::string> m_vorlagen;
    std::vector<std::string> m_aGeoeffnet;
    int m_nDialoge = 0;
};

// The model sees later changes to pPlaetze and bSimulation: tests set them after construction and
// expect an effect. All it is built from must therefore be declared before m.
class ServiceModell : public ::testing::Test {
protected:
    CServiceOberflaecheFake f;
    CAufspannplatzVerwaltung plaetze;
    CAufspannplatzVerwaltung* pPlaetze = &plaetze;
    std::uint8_t bSimulation = 0;
    CServiceModell m{f, f, pPlaetze, bSimulation};
};

TEST_F(ServiceModell, KeysCaptionsAndMenuTexts)
{
    // Each entry holds the key's position, its command and its text number. Positions 5 to 8 have
    // no entry, and the comparison covers the order as well.
    const std::vector<SFunktionstaste> erwartet = {
        {0, ID_HILFE, 33088},    {1, 33305, 33306},         {2, 33147, 33321},          {3, 33399, 33048},
        {4, 33407, 33409},       {9, ID_DIAGNOSE, 33090},   {10, ID_MENUE_ZURUECK, 33092}, {11, ID_HAUPTMENUE, 33112},
    };
    EXPECT_EQ(std::vector<SFunktionstaste>(CServiceModell::Tasten().begin(), CServiceModell::Tasten().end()), erwartet);
    EXPECT_EQ(f.Text(33409), "Zentral-\nschmier.");
    // Every menu text is in the table; help and "NC Status" are grayed.
    std::vector<std::string> grau;
    for (const SMenuePunkt& p : AllePunkte(CServiceModell::Menue())) {
        // An entry with text number 0 has no text to look up and would fail the check below.
        if (p.nText == 0)
            continue;
        EXPECT_FALSE(f.Text(p.nText).empty()) << p.nText;
        if (!p.bAktiv)
            grau.push_back(f.Text(p.nText));
    }
    EXPECT_EQ(grau, (std::vector<std::string>{"&Hilfe", "NC Status"}));
}

TEST_F(ServiceModell, ScreensOpenedOrBroughtUp)
{
    // Without templates and open frames only help, lubrication and the dialog are enabled.
    for (unsigned n : {33305u, 33147u, 33399u, 33389u, ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE})
        EXPECT_FALSE(m.BehandeltBefehl(n)) << n;
    for (unsigned n : {ID_HILFE, 33407u, 33066u})
        EXPECT_TRUE(m.BehandeltBefehl(n)) << n;
    EXPECT_FALSE(m.BehandeltBefehl(ID_BEENDEN));

    // Set after the model was built: whether a command is enabled is worked out at each call, from
    // the templates for the four opening commands and from the open frames for diagnosis, back and
    // main menu.
    f.m_vorlagen = {"CWartungDoc", "CKoppelDoc", "CManuellDoc", "CMaschComTestDoc"};
    f.m_offen = {"CStartFrame", "CDiagnoseMainFrame"};
    const struct {
        unsigned nBefehl;
        const char* strGeoeffnet;
    } faelle[] = {
        {33305, "CWartungFrame/CWartungDoc"},
        {33147, "CKoppelFrame/CKoppelDoc"},
        {33399, "CManuellFrame/CManuellDoc/zuerst"},
        {33389, "CMaschComTestFrame/CMaschComTestDoc"},
    };
    for (const auto& c : faelle) {
        // Cleared for each command so that the comparison also proves that exactly one screen was
        // opened.
        f.m_aGeoeffnet.clear();
        EXPECT_TRUE(m.BehandeltBefehl(c.nBefehl));
        EXPECT_TRUE(m.OnBefehl(c.nBefehl));
        EXPECT_EQ(f.m_aGeoeffnet, std::vector<std::string>{c.strGeoeffnet}) << c.nBefehl;
    }
    // Back and main menu bring up the start screen; this one stays open.
    for (unsigned n : {ID_DIAGNOSE, ID_MENUE_ZURUECK, ID_HAUPTMENUE})
        EXPECT_TRUE(m.OnBefehl(n));
    EXPECT_EQ(f.m_aAktiviert, (std::vector<std::string>{"CDiagnoseMainFrame", "CStartFrame", "CStartFrame"}));
    EXPECT_EQ(f.m_nGeschlossen, 0);
    m.OnBefehl(ID_HILFE);
    EXPECT_EQ(f.m_aHilfe, std::vector<std::string>{"\\Handbuch.chm::/software.html#Service"});
    m.OnBefehl(33066);
    EXPECT_EQ(f.m_nDialoge, 1);
    EXPECT_FALSE(m.OnBefehl(ID_BEENDEN));
}

TEST_F(ServiceModell, LubricationKeyTwiceIsOneImpulse)
{
    EXPECT_FALSE(m.HoleSchmierimpuls());
    m.OnBefehl(ID_ZENTRALSCHMIERUNG);
    m.OnBefehl(ID_ZENTRALSCHMIERUNG);
    // Fetching the request resets it. It is a flag and not a counter, so two presses before the
    // fetch yield one impulse and the next fetch finds nothing.
    EXPECT_TRUE(m.HoleSchmierimpuls());
    EXPECT_FALSE(m.HoleSchmierimpuls());
}

// Both directions write the lowest bit first, so the leftmost character is bit 0. The fraction is
// cut off, not rounded: 255.9 gives 255 and eight ones, whereas 256 would leave all eight
// characters zero.
TEST(ServiceBitfolge, RowsAndNewValue)
{
    const struct {
        double dPosition;
        const char* strBits;
    } zeilen[] = {
        {300.7, "00110100"},  // 300 = 0x12C: bits 2, 3 and 5; bit 8 lies beyond the row
        {0.0, "00000000"},
        {255.9, "11111111"},
        {-1.0, "11111111"},   // the word of -1
        {1e12, "00000000"},   // no 16-bit word
        {std::numeric_limits<double>::quiet_NaN(), "00000000"},
    };
    for (const auto& z : zeilen)
        EXPECT_EQ(CServiceModell::Bitfolge(z.dPosition), z.strBits) << z.dPosition;
    // The character at index i stands for the bit of value 1 << i: "1010" is 1 + 4 = 5. Characters
    // other than 1 count as zero, and a ninth one is ignored, since it would otherwise give 256.
    const struct {
        const char* strText;
        std::uint16_t nWert;
    } werte[] = {
        {"1010", 5}, {"00000001", 128}, {"11111111", 255}, {"1x1 ", 5}, {"", 0}, {"000000001", 0},
    };
    for (const auto& w : werte)
        EXPECT_EQ(CServiceModell::Wert(w.strText), w.nWert) << w.strText;
}

TEST_F(ServiceModell, StatusDialogRowsAndOk)
{
    // Three places for four rows: the untouched second place gives zeros from position 0, while
    // the fourth row has no place behind it and stays empty.
    plaetze.m_aAufspannplaetze.resize(3);
    plaetze.m_aAufspannplaetze[0].m_dPosition = 300.7;
    plaetze.m_aAufspannplaetze[0].m_nStatus = 0x21;
    plaetze.m_aAufspannplaetze[2].m_dPosition = 1.0;
    bSimulation = 1;
    SSpannbockstatus s = m.Spannbockstatus();
    EXPECT_EQ(s.astrGruppe, (std::array<std::string, 4>{"00110100", "00000000", "10000000", ""}));
    EXPECT_EQ(s.strStatus, "00000000");
    EXPECT_EQ(s.strNeu, "00000000");
    EXPECT_TRUE(s.bSimulation);

    // Simulation switched off, new value untouched: place 1 keeps its status.
    s.bSimulation = false;
    m.UebernimmSpannbockstatus(s);
    EXPECT_EQ(bSimulation, 0);
    EXPECT_EQ(plaetze.m_aAufspannplaetze[0].m_nStatus, 0x21);
    // Bits 0 and 2 make 5. The value replaces the old status and is not merged with it, which
    // would give 0x25.
    s.strNeu = "1010";
    m.UebernimmSpannbockstatus(s);
    EXPECT_EQ(plaetze.m_aAufspannplaetze[0].m_nStatus, 5);

    // Without places the rows stay empty and OK writes no status.
    pPlaetze = nullptr;
    EXPECT_EQ(m.Spannbockstatus().astrGruppe, (std::array<std::string, 4>{}));
    // The simulation switch is taken over even without places, as it does not depend on them.
    s.bSimulation = true;
    m.UebernimmSpannbockstatus(s);
    EXPECT_EQ(bSimulation, 1);
}

} // namespace
