// libFuzzer target of the pass-file reader: any bytes as a pass file, read whole (head, profile
// binding, every macro call evaluated), written back and read again. How to build and run the
// fuzz targets: cmake/KervOptionen.cmake; the dictionary: -dict=tests/kern/datenmodell/fuzz/bg.dict.
// What fuzzing finds joins tests/daten/fuzz/bg_datei_fuzz, which every build runs.
#include "kern/datenmodell/BgDaten.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The five stubs answer with constants and hold no data members, so a single static instance of
// them can serve all inputs without one run influencing the next.
struct SMaschine final : IMaschinenversatz {
    double GibSpannbockOffsetY() const override { return 0.0; }
    double GibVarianteOffsetY(int) const override { return 0.0; }
    int GibAnzahlVarianten() const override { return 1; }
    int GibAnzahlWerkzeugplaetze() const override { return 12; }
    int GibAnzahlMagazinplaetze() const override { return 12; }
    double GibZMaxPosition() const override { return 800.0; }
    double GibSpannbockZNullposition() const override { return 850.0; }
};
struct SWerkzeug final : IWerkzeugSuche {
    // Clearing the line hands the caller an empty one together with result 0; nothing is taken
    // from the line source.
    int LeseWerkzeugparameter(CBasisEintrag&, IZeilenquelle&, int, std::string& zeile) override
    {
        zeile.clear();
        return 0;
    }
    int GibWzTyp(int) const override { return 1; }
    // One more than the 12 tool places SMaschine reports, which makes 12 the highest valid index.
    std::size_t GibWzAnzahl() const override { return 13; }
};
struct SReichweite final : IWerkzeugReichweite {
    int PruefeWerkzeugReichweite(const CBasisEintrag&, double* pd, double, int) override
    {
        *pd = 40.0;
        return 0;
    }
};
struct SVerfahrbereich final : IVerfahrbereichRechner {
    int LeseVerfahrbereich(CBasisEintrag&, CBasisFileLeser&, int, std::string& zeile) override
    {
        zeile.clear();
        return 0;
    }
};
struct SRichtung final : IRichtungspruefung {
    int PruefeRichtungsvektor(CBasisEintrag&) override { return 1; }
};
struct STestausgabe final : ITestausgabe {
    void ZeigeTestausgabe(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    namespace fs = std::filesystem;
    // The lambda runs on the first input only. The process id in the directory name keeps fuzzer
    // processes running side by side from overwriting one another's files.
    static const fs::path verzeichnis = [] {
        auto v = fs::temp_directory_path() / ("kerv_bg_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(v);
        // Gives a call of macro M000001 one real assignment to evaluate; without this file and its
        // value table below, such a call would find nothing in this directory.
        const char* makro = "/*   QEX-Version : 3.0\r\n"
                            "Parameter Zuweisung:a:X-Relativ:2:V0=U0\r\n";
        std::ofstream(v / "M000001", std::ios::binary) << makro;
        std::ofstream(v / "T000001.01", std::ios::binary) << "Kopf\r\nAnzahl Eintraege:1\r\nN1:50\r\n";
        return v;
    }();
    static SMaschine maschine;
    static SWerkzeug werkzeug;
    static SReichweite reichweite;
    static SVerfahrbereich verfahrbereich;
    static SRichtung richtung;
    static STestausgabe testausgabe;
    // Unlike the pass, this list outlives the run: whatever an evaluation adds to it is still
    // there for the next input.
    static CBasisDateiListe dateien;

    const fs::path pfad = verzeichnis / "BG000001.01";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LeseDatei opens it. Truncation removes the tail of a longer previous input.
    std::ofstream(pfad, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));

    CBasisUmgebung umgebung;
    umgebung.pBasisDateien = &dateien;
    umgebung.pMaschinenversatz = &maschine;
    umgebung.pWerkzeugSuche = &werkzeug;
    umgebung.pWerkzeugReichweite = &reichweite;
    umgebung.pVerfahrbereich = &verfahrbereich;
    umgebung.pRichtungspruefung = &richtung;
    umgebung.pTestausgabe = &testausgabe;
    umgebung.makroVerzeichnis = verzeichnis;
    umgebung.profilVerzeichnis = fs::path(KERV_TESTDATEN) / "profile";
    umgebung.dxfSymbolVerzeichnis = verzeichnis;

    // Declared after umgebung and therefore destroyed before it, so the pointer set below stays
    // valid for the whole life of the pass.
    CBgDaten bg;
    bg.m_pUmgebung = &umgebung;
    if (bg.LeseDatei(pfad, 8) == 0) {
        // What was read must survive a write and a second read.
        const fs::path zurueck = verzeichnis / "BG000002.01";
        if (bg.SchreibeDatei(zurueck) == 0) {
            CBgDaten wieder;
            wieder.m_pUmgebung = &umgebung;
            // The result is deliberately not compared: the second read only has to end without a
            // crash or a sanitizer report.
            wieder.LeseDatei(zurueck, 8);
        }
    }
    // Copied outside the branch, so the copy constructor also meets a pass whose reading stopped
    // half way.
    CBgDaten kopie(bg);
    (void)kopie;
    return 0;
}
