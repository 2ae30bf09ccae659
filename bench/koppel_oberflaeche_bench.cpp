// The coupling-area screen's refresh as the operator sees it: the frame over two full signal-
// name files, every bit of the image flipped between two refreshes, so all 4,096 rows change,
// with the paint that follows; and a refresh with nothing changed. Offscreen platform.
#include "oberflaeche/RahmenTestUmgebung.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/bildschirme/maschine/KoppelFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "testhilfe/TempVerzeichnis.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>

namespace {

class CUmgebung : public CFakeRahmenUmgebung {
public:
    CProgrammKontext* Programmkontext() override { return &m_kontext; }
    CPlcTestUmgebung m_plc;
    CProgrammKontext m_kontext;
};

std::string VolleDatei(char c)
{
    std::string s;
    for (int i = 0; i < 2048; ++i)
        s += c + std::to_string(i / 8) + "." + std::to_string(i % 8) + "    Signal " + std::to_string(i) + "\r\n";
    return s;
}

void KoppelBildschirm(benchmark::State& state, bool bAendern)
{
    kervtest::CTempVerzeichnis dir;
    dir.Lege("Eb.txt", VolleDatei('E'));
    dir.Lege("Ab.txt", VolleDatei('A'));
    CUmgebung u;
    u.m_kontext.m_Verzeichnisse.g_strKonfigurationVerzeichnis = dir.Pfad().string();
    auto& t = u.m_plc;
    u.m_kontext.g_PlcDaten = std::make_unique<CPlcDaten>(CPlcUmgebung{t.uhr, t.meldungen, t.zeiger, [] { return true; }});
    CMainFrame rahmen(u);
    rahmen.resize(800, 600);
    RegistriereBildschirme(rahmen.Bildschirme());
    rahmen.show();
    auto& b = rahmen.Bildschirme();
    b.OpenDocumentFile(b.Register().SucheVorlage("CKoppelDoc"), std::nullopt);
    auto* k = qobject_cast<CKoppelFrame*>(b.SucheFenster("CKoppelFrame"));
    if (!k || !k->Modell().Laeuft()) {
        state.SkipWithError("coupling area not built");
        return;
    }
    k->Timer().stop(); // the benchmark refreshes itself
    QApplication::processEvents();
    std::uint8_t n = 0;
    for (auto _ : state) {
        if (bAendern) {
            n = static_cast<std::uint8_t>(~n);
            std::fill_n(u.m_kontext.g_PlcDaten->Abbild().Bytes(), 512, n);
        }
        k->Aktualisiere();
        QApplication::processEvents(); // the repaint of the rows in view
    }
}
BENCHMARK_CAPTURE(KoppelBildschirm, alle_Zeilen_geaendert, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KoppelBildschirm, nichts_geaendert, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
