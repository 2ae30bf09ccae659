// One field change in the tool dialog: the value into the working copy, the side view rebuilt
// from the spindle and a holder drawing with an angle head, and the 300 x 300 preview drawn.
#include "testhilfe/DxfText.h"

#include "kern/bildschirme/verwaltung/WzDialogeModell.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "plattform/AtomareDatei.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using kervtest::Dxf;

// Gives the four sides as LINE entities in the '|'-separated form passed to Dxf(). y2 may lie
// below y1, as with 0 and -20 for the holder; only the direction of the outline changes.
std::string Rechteck(const char* layer, double x1, double y1, double x2, double y2)
{
    auto l = [&](double a, double b, double c, double d) {
        return "0|LINE|8|" + std::string(layer) + "|10|" + std::to_string(a) + "|20|" + std::to_string(b) + "|11|" +
               std::to_string(c) + "|21|" + std::to_string(d) + "|";
    };
    // Each side starts where the one before ends, so the outline closes at (x1, y1). Every entity
    // ends with '|', so that the next one can be appended directly.
    return l(x1, y1, x2, y1) + l(x2, y1, x2, y2) + l(x2, y2, x1, y2) + l(x1, y2, x1, y1);
}

// Answers the model without a window: messages vanish and both questions get false, so no
// iteration waits for an operator.
class CStill final : public IWzDialogOberflaeche {
public:
    void ZeigeFehler(const CFehlerDaten&) override {}
    void Meldung(int, const std::vector<std::string>&) override {}
    bool Frage(int, const std::vector<std::string>&) override { return false; }
    bool Gewindeparameter(SGewindeWerte&) override { return false; }
};

// Files, model and image are made before the loop, so the timing covers the field change, the
// paint context and the drawing only.
void BM_FeldAenderung(benchmark::State& state)
{
    // The process id keeps runs that overlap in time out of each other's directory, which is
    // removed at the end.
    const fs::path dir = fs::temp_directory_path() / ("kerv_wz_dialog_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    plattform::SchreibeDateiAtomar(dir / "Spindel.dxf",
                                   Dxf("0|SECTION|2|ENTITIES|" + Rechteck("SPINDEL", -35, 0, 35, 40) +
                                       Rechteck("SPINDEL", -60, 40, 60, 160) + "0|ENDSEC|0|EOF"));
    plattform::SchreibeDateiAtomar(
        dir / "AHalter.dxf",
        Dxf("0|SECTION|2|BLOCKS|0|BLOCK|2|WERKZEUG|0|LINE|8|0|10|-5|20|0|11|5|21|0|0|ENDBLK|0|ENDSEC|"
            "0|SECTION|2|ENTITIES|" +
            Rechteck("AUFN_1", -31.5, 0, 31.5, -20) + Rechteck("AUFN_1", -20, -20, 20, -65) +
            Rechteck("KOLL_1", -31.5, 0, 31.5, -65) + "0|LINE|8|BEM_ORIG|10|-50|20|-65|11|50|21|-65|" +
            "0|INSERT|8|AUFN_1|2|WERKZEUG|10|0|20|0|0|ENDSEC|0|EOF"));

    CWzDaten daten;
    daten.m_nPlatz = 3;
    daten.m_nTyp = WZ_TYP_FORMFRAESER_AK;
    daten.m_nStatus = WZ_STATUS_BELEGT;
    daten.SetzeTypVorgaben(WZ_TYP_FORMFRAESER_AK, "freie Aufnahme");
    // Names the drawing AHalter.dxf written above, without its extension; the two must be changed
    // together.
    daten.m_strAufnahme = "AHalter";
    daten.m_dLaenge1 = 120;
    daten.m_bWinkelkopf = 1;
    daten.m_nWinkelkopfRichtung = 2;
    daten.m_adWinkelkopf = {40, 0, 30, 120, 80, 100};
    std::array<std::string, 8> namen = {"", "Bohrer", "Fräser", "Stufenbohrer", "Scheibenfräser",
                                        "Gewindebohrer", "Formfräser AK", "Formfräser"};
    CStill ui;
    CWzDialogModell modell(daten, namen, CWzZeichnungsUmgebung{dir, "freie Aufnahme"},
                           CWzDatenGrenzen{3, WZ_TYP_FORMFRAESER_AK, 10, 24000}, ui);
    modell.Oeffne();
    QImage bild(300, 300, QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        // The values alternate 121, 120, 121 and so on. The length starts at 120, so the first
        // iteration changes it too; a constant text would repeat the same value.
        modell.VerlasseFeld(CWzDialogModell::IDC_L1, (n++ % 2) ? "120" : "121");
        CQtGeraetekontext dc(bild);
        modell.ZeichneVorschau(dc);
        // constBits() gives the pixels without detaching the image, so no copy of it enters the
        // timing.
        benchmark::DoNotOptimize(bild.constBits());
    }
    // Without this check, a run that draws an empty preview would report a good time.
    if (modell.Vorschau().m_aLayer.empty() || !modell.VorschauHinweis().empty())
        state.SkipWithError("the preview was not built");
    // Reached after an error as well, since SkipWithError only marks the state and does not leave
    // the function.
    fs::remove_all(dir);
}
BENCHMARK(BM_FeldAenderung)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
