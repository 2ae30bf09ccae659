// Operator commands as the script file and the terminal give them.
#include "Maschinensimulator.h"
#include "Pty.h"
#include "Skript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace maschinensimulator;

// Each row holds one fault command and the fields the parsed fault must carry. The line goes
// straight to LeseFehler as separate words, without the leading "fehler" that the lines given to
// Fuehre in the next test have.
TEST(Skript, FaultCommandsBecomeFaults)
{
    struct SFall {
        const char* zeile;
        EFehler art;
        // When a line does not name them, the value and nach are 0 and the count is 1. "mal 3"
        // gives a count of 3, and "immer" is stored as -1.
        int wert, nach, anzahl;
        const char* text;
        Bytes bytes;
    };
    const SFall faelle[] = {
        {"kein_dle", EFehler::KeinDle, 0, 0, 1, "", {}},
        {"spaetes_dle 2500 mal 3", EFehler::SpaetesDle, 2500, 0, 3, "", {}},
        {"keine_quittung", EFehler::KeineQuittung, 0, 0, 1, "", {}},
        {"spaete_quittung 1800", EFehler::SpaeteQuittung, 1800, 0, 1, "", {}},
        {"nak_im_block 4", EFehler::NakImBlock, 4, 0, 1, "", {}},
        {"falsche_bcc immer", EFehler::FalscheBcc, 0, 0, -1, "", {}},
        {"zeichenpause 300 12", EFehler::Zeichenpause, 300, 12, 1, "", {}},
        {"auflegen 3000 40", EFehler::Auflegen, 3000, 40, 1, "", {}},
        {"startkonflikt", EFehler::Startkonflikt, 0, 0, 1, "", {}},
        {"startkonflikt 2500 mal 2", EFehler::Startkonflikt, 2500, 0, 2, "", {}},
        {"reaktion 0 0 0 0x32", EFehler::Reaktionsfehler, 0, 0, 1, "", {0, 0, 0, 0x32}},
        {"keine_reaktion", EFehler::KeineReaktion, 0, 0, 1, "", {}},
        {"keine_antwort", EFehler::KeineAntwort, 0, 0, 1, "", {}},
        {"nc_fehler CNANW 3104", EFehler::NcFehler, 3104, 0, 1, "CNANW", {}},
        {"falsche_antwort QNCLF", EFehler::FalscheAntwort, 0, 0, 1, "QNCLF ", {}},
        {"ueberlang 1025", EFehler::UeberlangerBlock, 1025, 0, 1, "", {}},
        {"wortzahl -1", EFehler::Rk512Wortzahl, -1, 0, 1, "", {}},
        {"as512_laenge 600", EFehler::As512Laenge, 600, 0, 1, "", {}},
        {"feindlicher_name ../../x", EFehler::FeindlicherName, 0, 0, 1, "../../x", {}},
        {"kein_lebenszeichen", EFehler::KeinLebenszeichen, 0, 0, 1, "", {}},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> worte;
        // Splitting at whitespace gives "zeichenpause 300 12" as three words, so the two numbers
        // land in nWert and nNach in that order.
        std::istringstream in(f.zeile);
        for (std::string w; in >> w;)
            worte.push_back(w);
        std::string grund;
        const auto e = CSkript::LeseFehler(worte, &grund);
        // The assertion leaves the test at the first refused row, because the checks below
        // dereference e and need a value in it.
        ASSERT_TRUE(e) << f.zeile << ": " << grund;
        EXPECT_EQ(e->eArt, f.art) << f.zeile;
        EXPECT_EQ(e->nWert, f.wert) << f.zeile;
        EXPECT_EQ(e->nNach, f.nach) << f.zeile;
        EXPECT_EQ(e->nAnzahl, f.anzahl) << f.zeile;
        // The expected text differs by command: "falsche_antwort QNCLF" is filled with a blank to
        // six characters, while "nc_fehler CNANW" keeps its five.
        EXPECT_EQ(e->strText, f.text) << f.zeile;
        EXPECT_EQ(e->abBytes, f.bytes) << f.zeile;
    }
}

TEST(Skript, WrongLinesAreRefusedAndDoNothing)
{
    std::random_device r;
    // The random number gives each run its own directory name, so runs side by side do not share
    // files.
    const fs::path dir = fs::temp_directory_path() / ("kerv_skript_" + std::to_string(r()));
    CPty pty;
    ASSERT_TRUE(pty.Oeffne());
    plattform::CStellbareUhr uhr;
    SOptionen o;
    o.ncVerzeichnis = dir;
    o.nPlcTaktMs = 0;
    CMaschinensimulator sim(pty.Master(), uhr, o, nullptr);
    // Several lines sit just past a limit: 256 and 0x100 are one more than a byte holds, and a
    // count of 0 is refused although "mal 2" is accepted.
    for (const char* zeile : {"fehler", "fehler gibtsnicht", "fehler spaetes_dle", "fehler spaetes_dle zwei",
                              "fehler reaktion 0 0 0 256", "fehler kein_dle mal 0", "fehler kein_dle extra",
                              "eingang 256 1", "eingang 3 0x100", "spanner auf", "maschine halb", "warte -1",
                              "ncstart jetzt", "loesche alles"}) {
        const auto e = CSkript::Fuehre(sim, zeile);
        EXPECT_FALSE(e.bOk) << zeile;
        EXPECT_FALSE(e.strFehler.empty()) << zeile;
    }
    // Empty lines, blanks and comments count as success, so a script may contain them. "ncstart"
    // passes alone, while "ncstart jetzt" above fails on its extra word.
    for (const char* zeile : {"", "   ", "# Kommentar", "ncstart", "ende", "halt", "reset", "plc", "maschine aus",
                              "spanner 0x0F", "spanner folgen", "eingang 41 5", "fehler aus"})
        EXPECT_TRUE(CSkript::Fuehre(sim, zeile).bOk) << zeile;
    // The wait is handed back as a number of milliseconds in the result.
    EXPECT_EQ(CSkript::Fuehre(sim, "warte 250").nWarteMs, 250);
    EXPECT_EQ(CSkript::Fuehre(sim, "eingang 0x2A 7").bOk, true);
    fs::remove_all(dir);
}
