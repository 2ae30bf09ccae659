// The diagnosis screens without windows: their keys and menus, the rows cut from alarm texts and
// protocol lines, the help file a row opens, and the pages of the protocol popup.
#include "kern/bildschirme/verwaltung/DiagnoseModell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = CDiagnoseModell;
using B = M::EBildschirm;
using A = M::EAktion;

// Checks the diagnosis screens' logic as plain values: key tables, the action behind a command,
// texts cut into row fields, help file paths, the order of protocol files and the popup pages.
// Most checks call static functions with a table of inputs and expected results. The popup checks
// instead use one object that keeps the file list and the first shown index between calls, so the
// order of those calls matters. Two helpers support them: one makes numbered file names, the other
// turns a page into one line of text to compare.
std::vector<std::string> Dateien(int n)
{
    std::vector<std::string> a;
    for (int i = 0; i < n; ++i)
        a.push_back("d" + std::to_string(i));
    return a;
}

// A page as text: "<" vorherige, ">" nachfolgende, else the file's index, with its command.
std::string Seite(const std::vector<M::SPopupPunkt>& a)
{
    // The two paging commands are tested first because they stand for arrows, not files. For a
    // file, substr(1) drops the leading "d", so "d10" under command 32798 becomes "10@32798".
    std::string s;
    for (const auto& p : a) {
        if (!s.empty())
            s += ' ';
        if (p.nBefehl == ID_VORHERIGE)
            s += '<';
        else if (p.nBefehl == ID_NACHFOLGENDE)
            s += '>';
        else
            s += p.strDatei.substr(1) + '@' + std::to_string(p.nBefehl);
    }
    return s;
}

TEST(DiagnoseModell, KeysOfTheThreeScreensAndWhatTheyDo)
{
    // Flattens a key table to "key:command/text" items, so one string comparison covers the order,
    // the number of keys and their values.
    auto tasten = [](B b) {
        std::string s;
        for (const auto& t : M::Tasten(b))
            s += std::to_string(t.nTaste) + ':' + std::to_string(t.nBefehl) + '/' + std::to_string(t.nText) + ' ';
        return s;
    };
    EXPECT_EQ(tasten(B::Liste), "0:243/33088 1:32772/33152 2:32774/33164 3:32874/33154 9:32846/33090 "
                                "10:32888/33092 11:33127/33112 ");
    EXPECT_EQ(tasten(B::Protokoll), "0:243/33088 1:32774/33164 9:32846/33090 10:32888/33092 11:33127/33112 ");
    EXPECT_EQ(tasten(B::Hilfetext), "0:243/33088 9:32846/33090 10:32888/33092 11:33127/33112 ");

    // The same command can mean different things per screen: 32772 deletes in the list but does
    // nothing in the protocol. The entries 32783 and 32800 pin the gaps next to the file commands,
    // which run in steps of two up to 32798 and then end with 32799.
    const struct {
        unsigned nBefehl;
        B b;
        A a;
    } faelle[] = {
        {32772, B::Liste, A::Loeschen},       {32772, B::Protokoll, A::Keine},
        {32774, B::Protokoll, A::Einzeln},    {32774, B::Hilfetext, A::Keine},
        {32874, B::Liste, A::Protokolldateien}, {32782, B::Liste, A::Protokoll},
        {32798, B::Liste, A::Protokoll},      {32799, B::Liste, A::Protokoll},
        {32783, B::Liste, A::Keine},          {32800, B::Liste, A::Keine},
        {32801, B::Liste, A::Vorherige},      {32803, B::Liste, A::Nachfolgende},
        {32846, B::Hilfetext, A::Diagnose},   {33127, B::Protokoll, A::HauptMenue},
        {32888, B::Liste, A::MenueZurueck},   {57650, B::Hilfetext, A::Ueberlappend},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(M::Aktion(f.nBefehl, f.b), f.a) << f.nBefehl;
    EXPECT_TRUE(M::LoeschtTaste(false));
    EXPECT_FALSE(M::LoeschtTaste(true)); // held: one deletion only
    // ASSERT stops the test here if the size differs, so the index in the next line can't reach
    // past the end.
    ASSERT_EQ(M::Menue(B::Liste).size(), 4u);
    EXPECT_EQ(M::Menue(B::Liste)[M::POPUP_PROTOKOLLDATEIEN].nText, 33297);
}

TEST(DiagnoseModell, HelpFileOfARowFromItsNumberWithoutClassDigit)
{
    // Blanks around the number are dropped, then the first digit, and the rest is filled to four
    // digits: " 20007 " gives "0007". A null pointer in the second column means that no path is
    // expected.
    const std::pair<const char*, const char*> faelle[] = {
        {"11102", "FT1102.txt"}, {"50123", "FT0123.txt"}, {" 20007 ", "FT0007.txt"},
        {"00123", "FT0123.txt"}, // a going line's number from its help line
        {"     ", nullptr},      // the start line of a protocol
        {"1", "FT0001.txt"},     // one character keeps it
        {"", nullptr},           {"5abc", nullptr},
    };
    for (const auto& [spalte, datei] : faelle) {
        const auto p = M::HilfeDatei("/t", spalte);
        if (datei)
            EXPECT_EQ(p, std::filesystem::path("/t") / datei) << spalte;
        else
            EXPECT_EQ(p, std::nullopt) << spalte;
    }
}

TEST(DiagnoseModell, RowsCutFromAlarmTextsAndProtocolLines)
{
    // The text has 30 characters and 46 blanks follow, so the description is 76 wide. The checks
    // below expect those trailing blanks to stay in the field, while the single blanks between the
    // fields are dropped.
    const std::string eintrag = "WA   11102 kein Fehlerhilfstext vorhanden" + std::string(46, ' ') + " 01.02.03 04:05:06";
    const auto z = M::ZerlegeEintrag(eintrag);
    EXPECT_EQ(z.strKlasse, "WA  ");
    EXPECT_EQ(z.strNummer, "11102");
    EXPECT_EQ(z.strBeschreibung, "kein Fehlerhilfstext vorhanden" + std::string(46, ' '));
    EXPECT_EQ(z.strDatum, "01.02.03");
    EXPECT_EQ(z.strZeit, "04:05:06");

    // The last number comes from the line's start: 1 for "=>", 2 for "##", 3 for anything else.
    // Date and time are what follows the last two blanks, so "## a b" yields "a" and "b" and
    // leaves nothing for the other fields. With fewer than two blanks the whole line becomes the
    // description.
    const struct {
        const char* pszName;
        std::string zeile;
        M::SZeile erwartet;
    } faelle[] = {
        {"coming", "=> SMA  50123 Not-Aus betätigt     01.02.03 04:05:06",
         {"SMA ", "50123", "Not-Aus betätigt    ", "01.02.03", "04:05:06", 1}},
        {"going with help line", "## SMA  00123 Not-Aus betätigt 01.02.03 04:05:07",
         {"SMA ", "00123", "Not-Aus betätigt", "01.02.03", "04:05:07", 2}},
        {"start line", "              Maschine eingeschaltet 01.02.03 04:05:06",
         {"    ", "     ", "Maschine eingeschaltet", "01.02.03", "04:05:06", 3}},
        {"one blank", "=> kaputt", {"", "", "=> kaputt", "", "", 1}},
        {"no blank", "x", {"", "", "x", "", "", 3}},
        {"short", "## a b", {"", "", "", "a", "b", 2}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(M::ZerlegeProtokollZeile(f.zeile), f.erwartet) << f.pszName;

    // The arguments are the old row and the new row count. A row that still exists is kept, one
    // past the end or negative becomes the last row, and an empty list gives -1.
    EXPECT_EQ(M::Auswahl(3, 5), 3);
    EXPECT_EQ(M::Auswahl(3, 3), 2); // two alarms went: the last row
    EXPECT_EQ(M::Auswahl(-1, 2), 1);
    EXPECT_EQ(M::Auswahl(0, 0), -1);
}

TEST(DiagnoseModell, PopupPagesOf10And11And30Files)
{
    M m;
    // Ten files are the largest list that fits without arrows.
    EXPECT_EQ(Seite(m.OnMenueAktualisieren(Dateien(10))),
              "0@32782 1@32784 2@32786 3@32788 4@32790 5@32792 6@32794 7@32796 8@32798 9@32799");
    EXPECT_EQ(m.Datei(32799), "d9");

    // With eleven files the tenth place is needed for ">", which leaves nine files on the first
    // page.
    EXPECT_EQ(Seite(m.OnMenueAktualisieren(Dateien(11))),
              "0@32782 1@32784 2@32786 3@32788 4@32790 5@32792 6@32794 7@32796 8@32798 >");
    // A step forward adds nine to the first index but stops at the file count minus nine. Here 0 +
    // 9 is cut to 11 - 9 = 2, so the last page is full.
    EXPECT_EQ(Seite(m.OnNachfolgende()), "< 2@32782 3@32784 4@32786 5@32788 6@32790 7@32792 8@32794 9@32796 10@32798");
    EXPECT_EQ(m.Datei(32798), "d10");

    // Handing over a list starts again at index 0. The previous list had left the start at 2, yet
    // the next step lands on 9.
    m.OnMenueAktualisieren(Dateien(30));
    EXPECT_EQ(Seite(m.OnNachfolgende()), "< 9@32782 10@32784 11@32786 12@32788 13@32790 14@32792 15@32794 16@32796 >");
    EXPECT_EQ(m.Datei(32782), "d9");
    EXPECT_EQ(Seite(m.OnNachfolgende()), "< 18@32782 19@32784 20@32786 21@32788 22@32790 23@32792 24@32794 25@32796 >");
    // 18 + 9 = 27 is cut to 30 - 9 = 21. The last page needs no ">", so it has room for nine
    // files.
    EXPECT_EQ(Seite(m.OnNachfolgende()), "< 21@32782 22@32784 23@32786 24@32788 25@32790 26@32792 27@32794 28@32796 29@32798");
    EXPECT_EQ(m.ErsteDatei(), 21);
    // Going back subtracts nine from 21, giving 12, then 3, and then stops at 0 instead of -6.
    EXPECT_EQ(Seite(m.OnVorherige()), "< 12@32782 13@32784 14@32786 15@32788 16@32790 17@32792 18@32794 19@32796 >");
    EXPECT_EQ(Seite(m.OnVorherige()), "< 3@32782 4@32784 5@32786 6@32788 7@32790 8@32792 9@32794 10@32796 >");
    EXPECT_EQ(Seite(m.OnVorherige()), "0@32782 1@32784 2@32786 3@32788 4@32790 5@32792 6@32794 7@32796 8@32798 >");
    // The lookup adds the command's place to the first index and does not depend on what the page
    // shows: the tenth place holds ">" here, but still resolves to file 9.
    EXPECT_EQ(m.Datei(32799), "d9");
    EXPECT_EQ(m.Datei(32800), std::nullopt);

    // An empty list gives an empty page, and the first file command then finds no file.
    EXPECT_EQ(Seite(m.OnMenueAktualisieren({})), "");
    EXPECT_EQ(m.Datei(32782), std::nullopt);
}

TEST(DiagnoseModell, ProtocolFilesNewestDayFirst)
{
    // Sorting compares year, month and day, not the name as text: 31_12_02 comes after 01_01_03,
    // and 01_02_03 before 02_01_03. A name without a date goes last.
    EXPECT_EQ(M::Reihenfolge({"PT_31_12_02.prt", "alt.prt", "PT_01_02_03.prt", "PT_02_01_03.prt", "PT_01_01_03.prt"}),
              (std::vector<std::string>{"PT_01_02_03.prt", "PT_02_01_03.prt", "PT_01_01_03.prt", "PT_31_12_02.prt",
                                        "alt.prt"}));
}

} // namespace
