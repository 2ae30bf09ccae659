// The tool screen without windows: rows, enables over place states, commands, copy and sort.
#include "WzTestHilfe.h"

#include "kern/bildschirme/verwaltung/WzDialogeModell.h"
#include "kern/bildschirme/verwaltung/WzVerwaltungModell.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using wztest::DeutscherText;

// Plays the user and the windows for the model. Calls that open something are noted in aufrufe as
// text with the place or text number, so one comparison checks which dialogs came and in which
// order.
class CUiAttrappe final : public IWzVerwaltungOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view k) const override { return vorlagen.count(std::string(k)) != 0; }
    bool NaechstesFenster() override { return false; }
    void Schliesse() override {}
    bool WzDialog(CWzDaten& d) override
    {
        aufrufe.push_back("WzDialog " + std::to_string(d.m_nPlatz));
        // The name changes only on OK, so a test can tell whether the edited record reached the
        // document.
        if (bOk)
            d.m_strName = "neu";
        return bOk;
    }
    bool AbmeldeDialog(const CWzDaten& d) override
    {
        aufrufe.push_back("Abmelden " + std::to_string(d.m_nPlatz));
        return bOk;
    }
    bool KopierDialog(int q, int& z) override
    {
        aufrufe.push_back("Kopieren " + std::to_string(q));
        // The target is handed back even when the dialog is cancelled; the return value alone says
        // whether it counts.
        z = nZiel;
        return bOk;
    }
    bool SortierDialog(int& n) override
    {
        aufrufe.push_back("Sortieren");
        // Zero is the descending direction, which DialogeUndTasten checks in the document and in
        // Sortiert.
        n = 0;
        return bOk;
    }
    void Aktualisiere() override { ++nAktualisiert; }
    bool AktiviereFenster(const char* k) override
    {
        aufrufe.push_back(std::string("Fenster ") + k);
        return true;
    }
    bool AktiviereOderOeffne(const char*, const char*) override { return false; }
    void Hinweis(int n) override { aufrufe.push_back("Hinweis " + std::to_string(n)); }
    void Hilfe(const std::string& t) override { aufrufe.push_back("Hilfe " + t); }

    // The start screen counts as open from the beginning, while no document template is known
    // until a test inserts one.
    std::set<std::string> offen{"CStartFrame"}, vorlagen;
    std::vector<std::string> aufrufe;
    bool bOk = true;
    int nZiel = 0;
    int nAktualisiert = 0;
};

// The model is built from the document and the interface, so both members have to stay declared
// before it.
class WzVerwaltungModellTest : public ::testing::Test {
protected:
    wztest::CWzUmgebung u;
    CUiAttrappe ui;
    CWzVerwaltungModell m{*u.doc, ui};
};

// Row index and place number differ by one: zeilen[5] shows place 6. The tools are chosen so that
// each type leaves other columns blank, and places 11 and 12 lie behind the ten of the magazine.
TEST_F(WzVerwaltungModellTest, ZeilenFuerZwoelfPlaetze)
{
    u.Werkzeug(1, WZ_TYP_BOHRER, 1.6);
    u.Werkzeug(2, WZ_TYP_FRAESER, 4.0);
    u.Werkzeug(4, WZ_TYP_GEWINDEBOHRER, 4.0);
    u.Werkzeug(5, WZ_TYP_GEWINDEBOHRER, 5.0);
    u.Werkzeug(6, WZ_TYP_SCHEIBENFRAESER, 125.0);
    u.Platz(6).m_nStatus |= WZ_STATUS_GESPERRT;
    const auto zeilen = m.Zeilen(DeutscherText);
    ASSERT_EQ(zeilen.size(), 12u);
    // The number is padded to the seven characters of "manuell".
    EXPECT_EQ(zeilen[0].aSpalten[0], "   1   ");
    EXPECT_EQ(zeilen[10].aSpalten[0], "manuell");
    EXPECT_EQ(zeilen[11].aSpalten[0], "manuell");
    // A tap shows its thread instead of a width in mm: radius 4.0 doubled gives M8, radius 5.0
    // gives M10.
    EXPECT_EQ(zeilen[3].aSpalten[3], "M8");
    EXPECT_EQ(zeilen[4].aSpalten[3], "M10");
    // Places 10 and 12 are blocked by the fill itself.
    EXPECT_EQ(u.Platz(10).m_nStatus, WZ_STATUS_BLOCKIERT);
    // The picture follows the state: 2 for blocked, 5 for a locked tool, 3 for a tool that is
    // ready.
    EXPECT_EQ(zeilen[9].nStatusbild, 2);
    EXPECT_EQ(zeilen[11].nStatusbild, 2);
    EXPECT_EQ(zeilen[5].nStatusbild, 5);
    EXPECT_EQ(zeilen[0].nStatusbild, 3);

    // Blank columns by type: drill has no cutting length and no milling feed, the disc cutter
    // no drilling feed, an empty place nothing.
    const std::array<std::string, 9> bohrer = {"   1   ", "Bohrer", " 90.00 mm", "  3.20 mm", "", " 0.000 m/min", "",
                                               " 5000 U/min", "W1"};
    // The whole row is compared, so a value slipping into a neighbouring column shows up. The
    // radius of 1.6 appears as a diameter of 3.20 mm.
    EXPECT_EQ(zeilen[0].aSpalten, bohrer);
    EXPECT_EQ(zeilen[1].aSpalten[4], "  0.0 mm");
    EXPECT_EQ(zeilen[5].aSpalten[5], "");
    EXPECT_EQ(zeilen[5].aSpalten[6], " 0.000 m/min");
    // Starts at 1 because column 0 carries the place number even on an empty place.
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(zeilen[2].aSpalten[i], "") << i;
}

// Runs each of the six commands against each of the eight states, first asking whether it is
// enabled and then executing it. A disabled command must open no dialog and leave the record as it
// was.
TEST_F(WzVerwaltungModellTest, BefehleNachPlatzzustand)
{
    // Every command starts from the same states (locking acts at once).
    auto richteEin = [&] {
        for (int p = 1; p <= 6; ++p) {
            u.Platz(p) = CWzDaten{};
            // The fresh record does not know where it lies, so its number has to be set again.
            u.Platz(p).m_nPlatz = static_cast<std::uint16_t>(p);
        }
        u.Werkzeug(1, WZ_TYP_BOHRER);
        u.Werkzeug(2, WZ_TYP_BOHRER);
        u.Platz(2).m_nStatus |= WZ_STATUS_GESPERRT;
        u.Platz(3).m_nStatus = WZ_STATUS_BLOCKIERT;
        u.Werkzeug(5, WZ_TYP_BOHRER);
        u.Platz(5).m_nStatus |= WZ_STATUS_BLOCKIERT; // blocked plus other bits passes
        // No tool, but a second bit beside the blocked one. Registering is expected to work here,
        // while place 3 with the blocked bit alone allows nothing.
        u.Platz(6).m_nStatus = WZ_STATUS_BLOCKIERT | 0x02;
    };
    struct SFall {
        const char* name;
        int nZeile;
        // Anmelden, Aendern, Abmelden, Sperren, Freigeben, Kopieren
        std::array<bool, 6> frei;
    };
    // Rows count from 0, so "leer" with row 3 means place 4. Row 12 would be place 13, one past
    // the last.
    const SFall faelle[] = {
        {"leer", 3, {true, false, false, false, false, false}},
        {"Werkzeug", 0, {false, true, true, true, false, true}},
        {"gesperrt", 1, {false, true, true, false, true, true}},
        {"genau blockiert", 2, {false, false, false, false, false, false}},
        {"blockiert mit Werkzeug", 4, {false, true, true, true, false, true}},
        {"blockiert mit anderem Bit, leer", 5, {true, false, false, false, false, false}},
        {"jenseits der Platzzahl", 12, {false, false, false, false, false, false}},
        {"keine Zeile", -1, {false, false, false, false, false, false}},
    };
    // Must keep the order of frei, because both are read with the same index.
    const unsigned befehle[] = {ID_WZ_ANMELDEN, ID_WZ_AENDERN,   ID_WZ_ABMELDEN,
                                ID_WZ_SPERREN,  ID_WZ_FREIGEBEN, ID_WZ_KOPIEREN};
    for (const SFall& f : faelle) {
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(befehle[i]));
            // Without the reset, locking row 0 would leave place 1 locked, and the next command,
            // releasing, would be enabled although the table says false.
            richteEin();
            EXPECT_EQ(m.BehandeltBefehl(befehle[i], f.nZeile), f.frei[i]);
            ui.aufrufe.clear();
            // Dialogs are cancelled from here on, so enabled commands with a dialog run without an
            // entry being confirmed.
            ui.bOk = false;
            // The copy is taken only for a row inside the array; rows -1 and 12 get an empty
            // record that is not compared later.
            const CWzDaten vorher = f.nZeile >= 0 && f.nZeile + 1 < u.doc->m_arrWzDaten.GetSize()
                                        ? u.Platz(f.nZeile + 1)
                                        : CWzDaten{};
            // The command counts as handled even when it is disabled or the row does not exist.
            EXPECT_TRUE(m.OnBefehl(befehle[i], f.nZeile));
            if (!f.frei[i]) {
                EXPECT_TRUE(ui.aufrufe.empty());
                if (f.nZeile >= 0 && f.nZeile + 1 < u.doc->m_arrWzDaten.GetSize()) {
                    EXPECT_EQ(u.Platz(f.nZeile + 1), vorher);
                }
            }
        }
    }
    // Locking and releasing act at once and are saved.
    richteEin();
    EXPECT_TRUE(m.OnBefehl(ID_WZ_SPERREN, 0));
    EXPECT_TRUE(u.Platz(1).m_nStatus & WZ_STATUS_GESPERRT);
    EXPECT_TRUE(m.OnBefehl(ID_WZ_FREIGEBEN, 0));
    EXPECT_FALSE(u.Platz(1).m_nStatus & WZ_STATUS_GESPERRT);
}

// Follows commands, keys and double clicks to the dialog they open, and then to the change in the
// document.
TEST_F(WzVerwaltungModellTest, DialogeUndTasten)
{
    using M = CWzVerwaltungModell;
    u.Werkzeug(1, WZ_TYP_BOHRER);
    ui.bOk = true;
    m.OnBefehl(ID_WZ_ANMELDEN, 2);
    EXPECT_EQ(ui.aufrufe.back(), "WzDialog 3");
    EXPECT_EQ(u.Platz(3).m_strName, "neu");
    // The file appears through the confirmed registration, without a separate save command.
    EXPECT_TRUE(std::filesystem::exists(u.doc->AktuellerDateiPfad()));
    // Del on an empty place does nothing, on a tool it asks and de-registers.
    ui.aufrufe.clear();
    // Row 3 is place 4, which is empty at this point; row 0 still holds the drill.
    m.Entfernen(3);
    EXPECT_TRUE(ui.aufrufe.empty());
    m.Entfernen(0);
    EXPECT_EQ(ui.aufrufe.back(), "Abmelden 1");
    EXPECT_FALSE(u.Platz(1).HatWerkzeug());
    // Double click: register on a free place, change a tool.
    u.Werkzeug(1, WZ_TYP_BOHRER);
    ui.aufrufe.clear();
    m.Doppelklick(0);
    m.Doppelklick(6);
    // Both ways lead to the same dialog, on the tool of place 1 and on the free place 7.
    EXPECT_EQ(ui.aufrufe, (std::vector<std::string>{"WzDialog 1", "WzDialog 7"}));
    // F10 and "&Manuell" only with their screens; F11/F12 with the start screen.
    EXPECT_FALSE(m.BehandeltBefehl(ID_DIAGNOSE, 0));
    EXPECT_FALSE(m.BehandeltBefehl(ID_MANUELL, 0));
    EXPECT_TRUE(m.BehandeltBefehl(ID_HAUPTMENUE, -1));
    // Knowing the template is enough to enable the command; the window itself need not be open.
    ui.vorlagen.insert("CManuellDoc");
    EXPECT_TRUE(m.BehandeltBefehl(ID_MANUELL, 0));
    ui.aufrufe.clear();
    m.OnBefehl(ID_MANUELL, 0);
    m.OnBefehl(ID_HILFE, 0);
    EXPECT_EQ(ui.aufrufe, (std::vector<std::string>{"Hinweis 32925", std::string("Hilfe ") + M::kHilfeThema}));
    // Sort: the dialog sets the direction; descending reverses the list.
    m.OnBefehl(ID_WZ_SORTIEREN, -1);
    EXPECT_EQ(u.doc->m_nSortierung, 0);
    // Sortiert works on the list passed to it, with the direction as an argument, so place 12
    // comes first and place 1 last.
    const auto sortiert = M::Sortiert(m.Zeilen(DeutscherText), 0);
    EXPECT_EQ(sortiert.front().nPlatz, 12);
    EXPECT_EQ(sortiert.back().nPlatz, 1);
}

TEST_F(WzVerwaltungModellTest, KopierenAufPlatzUndBlockiertenPlatz)
{
    u.Werkzeug(1, WZ_TYP_BOHRER);
    // Filling the rows is what blocks place 10, so it has to happen before the first copy for that
    // copy to be refused.
    m.Zeilen(DeutscherText);
    ui.nZiel = 10;
    m.OnBefehl(ID_WZ_KOPIEREN, 0);
    EXPECT_EQ(u.melder.nKopierenVerboten, 1);
    EXPECT_FALSE(u.Platz(10).HatWerkzeug());
    ui.nZiel = 7;
    m.OnBefehl(ID_WZ_KOPIEREN, 0);
    EXPECT_EQ(u.Platz(7).m_strName, "W1");
    // The copy takes over the tool data but keeps the number of its target: the name stays "W1",
    // the place is 7 and not 1.
    EXPECT_EQ(u.Platz(7).m_nPlatz, 7);
}

// Writes messages and questions into one list as number and arguments, such as "33045 4 11", so
// their common order can be checked. Questions are answered with bJa.
class CMelderAttrappe final : public IWzDialogMelder {
public:
    void ZeigeFehler(const CFehlerDaten& f) override { fehler.push_back(f); }
    void Meldung(int n, const std::vector<std::string>& a) override
    {
        std::string s = std::to_string(n);
        for (const auto& x : a)
            s += " " + x;
        meldungen.push_back(s);
    }
    bool Frage(int n, const std::vector<std::string>& a) override
    {
        Meldung(n, a);
        return bJa;
    }
    std::vector<std::string> meldungen;
    std::vector<CFehlerDaten> fehler;
    bool bJa = false;
};

// Which targets are offered depends on the source tool, and what OnOK accepts depends on the text
// and the chosen list index. Zeilen is not called here, so places 10 and 12 have not been blocked
// by its fill and appear as targets.
TEST_F(WzVerwaltungModellTest, KopierDialogZiele)
{
    u.Werkzeug(3, WZ_TYP_SCHEIBENFRAESER, 100, 3000);
    u.Werkzeug(1, WZ_TYP_BOHRER, 2, 8000);
    u.Werkzeug(2, WZ_TYP_BOHRER, 2, 6000);
    u.Werkzeug(4, WZ_TYP_GEWINDEBOHRER, 4, 500);
    auto plaetze = [](const CWzKopierenModell& k) {
        std::vector<int> v;
        for (const auto& e : k.Ziele())
            v.push_back(e.nPlatz);
        return v;
    };
    // The disc cutter may only go to the manual places. The drills on 1 and 2 differ in speed
    // alone: at 8000 only magazine places remain, at 6000 the manual ones are added. Places 1 to 4
    // are occupied and not listed.
    EXPECT_EQ(plaetze(CWzKopierenModell(*u.doc, 3, "manuell")), (std::vector<int>{11, 12}));
    EXPECT_EQ(plaetze(CWzKopierenModell(*u.doc, 1, "manuell")), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(plaetze(CWzKopierenModell(*u.doc, 2, "manuell")), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));

    // The second "manuell" entry copies to its own place.
    CWzKopierenModell k(*u.doc, 2, "manuell");
    CMelderAttrappe melder;
    // The targets are 5 to 12, so index 6 is place 11 and index 7 is place 12, both with the same
    // text. Only the index tells them apart.
    ASSERT_EQ(k.Ziele()[7].strText, "manuell");
    EXPECT_TRUE(k.OnOK("manuell", 7, melder));
    EXPECT_EQ(k.Ziel(), 12);
    EXPECT_TRUE(k.OnOK("manuell", -1, melder)); // typed: the first manual place
    EXPECT_EQ(k.Ziel(), 11);
    // An empty text is accepted and means no target, reported as 0.
    EXPECT_TRUE(k.OnOK("", -1, melder));
    EXPECT_EQ(k.Ziel(), 0);
    EXPECT_EQ(k.Quelltext(), " 2");

    // A tap typed onto "manuell" is refused; an occupied target asks first.
    CWzKopierenModell gewinde(*u.doc, 4, "manuell");
    EXPECT_FALSE(gewinde.OnOK("manuell", -1, melder));
    // The blanks around the number are ignored. Place 1 holds a tool and bJa is still false, so
    // the question is answered with no.
    EXPECT_FALSE(k.OnOK("  1   ", -1, melder));
    melder.bJa = true;
    EXPECT_TRUE(k.OnOK("1", -1, melder));
    EXPECT_EQ(k.Ziel(), 1);
    EXPECT_FALSE(k.OnOK("99", -1, melder));
    // The accepted entries before left no message. What remains is the refused tap, the same
    // question asked twice, and place 99, which does not exist.
    EXPECT_EQ(melder.meldungen,
              (std::vector<std::string>{"33045 4 11", "32945 1", "32945 1", "33045 2 99"}));
}

TEST(WzVerwaltungSpalten, BreitenAusDerSchrift)
{
    // Counts bytes at 7 units each, so a letter such as "ä", two bytes in UTF-8, weighs double and
    // the expected widths stay simple products.
    auto breite = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
    const auto b = CWzVerwaltungModell::SpaltenBreiten(breite, DeutscherText, 1000);
    EXPECT_EQ(b[0], 99);                    // "Platz-Nr." 63 + 36
    EXPECT_EQ(b[1], 125);                   // "Scheibenfräser", 15 bytes, + 20
    EXPECT_EQ(b[5], 84);                    // "99.999 m/min"
    int summe = 0;
    for (int x : b)
        summe += x;
    EXPECT_EQ(summe, 1000) << "the name column takes what is left";
    // Eleven letters give 77, plus 12 makes 89.
    EXPECT_EQ(b[3], 89) << "\"Durchmesser\" with the drawing offset of 12";

    // A column is widened to the widest text it shows, offset included; an empty cell counts
    // not, nor does a value that fits the sample width.
    SWzZeile z;
    z.aSpalten = {"manuell", "Bohrer", " 90.00 mm", "", " 55.0 mm", " 1.800 m/min", "", "15000 U/min",
                  "Ein sehr langer Werkzeugname"};
    const auto w = CWzVerwaltungModell::SpaltenBreiten(breite, DeutscherText, 800, {z});
    // The cell needs 69, less than the 99 of the heading, so the column stays as it was.
    EXPECT_EQ(w[0], 99);              // "manuell" 49 + 20 fits
    // Nine characters give 63, plus 12 makes 75, while the eight of the sample give only 56.
    EXPECT_EQ(w[2], 9 * 7 + 12);      // " 90.00 mm" wider than "999.9 mm"
    EXPECT_EQ(w[3], 89);
    EXPECT_EQ(w[4], 8 * 7 + 12);      // " 55.0 mm" and the heading "Schneide" alike
    EXPECT_EQ(w[5], 12 * 7 + 12);     // " 1.800 m/min"
    EXPECT_EQ(w[7], 11 * 7 + 12);     // "15000 U/min"
    // A lower bound of 208, since this column may also receive space left by the others.
    EXPECT_GE(w[8], 28 * 7 + 12);     // the name in full, even past the window
}

} // namespace
