// The 100 ms machine tick. One PLC cycle with ten message words held by the PLC (ten
// diagnosis numbers per cycle) and every request member busy: goal well under 0.1 ms, since the
// coordination shares the tick. One whole tick (PLC and coordination) with ten set-up places
// and still ports: goal under 1 ms.
#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/koordination/Koordination.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/Uhr.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

namespace {

// Counts the numbers as a queued report would, without a user interface behind it.
class CZaehlendeMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    // Adds the number up, so the sum read after the loop depends on each diagnosis report the
    // cycle makes.
    void DiagnoseMeldung(int nDiagnoseNr) override { m_nSumme += nDiagnoseNr; }
    void AuftragMeldung(int, EZielFenster) override {}
    long m_nSumme = 0;
};

// Times plc.Zyklus() with little around it. The set-up runs once; the loop renews the inputs, runs
// the cycle and moves the clock, and all three steps count in the measured time.
void BM_PlcZyklus(benchmark::State& state)
{
    // Moves only when the loop advances it, so no pass waits for a real 100 ms.
    plattform::CStellbareUhr uhr;
    CZaehlendeMeldungen meldungen;
    CZedivorevDatenTyp typ;
    CKonfigurationZeiger zeiger{.g_pZedivorevDatenTyp = &typ};
    CPlcDaten plc({uhr, meldungen, zeiger, [] { return true; }});
    plc.m_bVerbindungOffen = true;

    std::array<std::uint8_t, CPlcAbbild::kEingaenge> ein{};
    // Fills the odd bytes from 41 to 59: i = 0 puts 100 into byte 41, i = 9 puts 109 into byte 59.
    // The even bytes between them stay zero.
    for (int i = 0; i < 10; ++i)
        ein[41 + 2 * i] = static_cast<std::uint8_t>(100 + i);
    ein[5] = 0x10;
    ein[6] = 0x10;
    // Element 0 stays clear and elements 1 to 5 are set before the first cycle.
    plc.m_abReferenzAnforderung = {0, 1, 1, 1, 1, 1};
    plc.m_nSpruehIntervall = 12;
    plc.m_bSpindelWaagerecht = 1;

    for (auto _ : state) {
        // Writing the inputs before each cycle makes every pass start from the same input bytes.
        plc.Abbild().UebernimmPlcDaten(0, ein); // the link's telegram between two ticks
        plc.Zyklus();
        uhr.Vorstellen(std::chrono::milliseconds(100));
    }
    benchmark::DoNotOptimize(meldungen.m_nSumme);
}
BENCHMARK(BM_PlcZyklus);

// Ports that answer at once: no screen open, every service refusing.
class CStilleUmgebung final : public IKoordinationsAnzeige,
                              public IMaschinenBildschirme,
                              public IProduktionsDienste,
                              public IProgrammlaufDienste,
                              public IKonfigurationSpeicher,
                              public IFehlerSenke {
public:
    std::string Text(int) const override { return {}; }
    void StatusText(int, const std::string&) override {}
    void Meldung(const std::string&) override {}
    void BelegungNeuZeichnen() override {}
    void SerienRuestenAktivieren() override {}
    void SetzeMaschineEingeschaltet(bool) override {}
    void SetzeMaschineInBetrieb(bool) override {}
    bool HoleSchmierimpuls() override { return false; }
    bool KonfigurationOffen() const override { return false; }
    int Abruesten(std::size_t) override { return 1; }
    // Builds a new vector at each call, so its allocation falls into the measured tick whenever
    // the coordination asks for the names.
    std::vector<std::string> BgNamen(std::size_t) const override { return {"BGS00001.01"}; }
    int IstBgRuestenUnzulaessig(const std::string&) override { return 0; }
    int ErzeugeHauptprogramm(int, int) override { return 0; }
    bool SpeichereKonfiguration() override { return true; }
    int ErzeugeSpannbockVerfahrprogramm() override { return 0; }
    int PositionenUebernehmen(CSpannbockVerwaltung&, int) override { return 0; }
    int ErhoeheIstAnzahl(CAufspannplatz&) override { return 0; }
    void ZeigeFehler(const CFehlerDaten&) override {}
};

// Runs the two cycles on shared objects: the coordination is given the same plc, clock and message
// counter that the PLC cycle works with.
void BM_Takt(benchmark::State& state)
{
    plattform::CStellbareUhr uhr;
    CZaehlendeMeldungen meldungen;
    CStilleUmgebung still;
    CZedivorevDatenTyp typ;
    CAufspannplatzVerwaltung verwaltung;
    verwaltung.m_aAufspannplaetze.resize(10);
    // Spreads the ten places over groups and mask bits: the groups run 1, 2, 3, 4 and start again,
    // the masks run from 1 to 128 for places 0 to 7, and places 8 and 9 repeat 1 and 2.
    for (std::size_t i = 0; i < 10; ++i) {
        CAufspannplatz& p = verwaltung.m_aAufspannplaetze[i];
        p.m_nStatus = PLATZ_GERUESTET | PLATZ_FUER_MPF0001;
        p.m_nSpannbockgruppe = static_cast<std::int16_t>(1 + i % 4);
        p.m_nSpannbockMaske = static_cast<std::int16_t>(1 << (i % 8));
    }
    CKonfigurationZeiger zeiger{.g_pAufspannplatzVerwaltung = &verwaltung,
                                .g_pZedivorevDatenTyp = &typ};
    std::uint8_t bSimulation = 0;
    auto istMaschinenPc = [] { return true; };
    CPlcDaten plc({uhr, meldungen, zeiger, istMaschinenPc});
    plc.m_bVerbindungOffen = true;
    const std::string strInstallation; // no set-up runs here
    // The one object still is passed six times, once for each interface it implements.
    CKoordination koordination({plc, zeiger, bSimulation, istMaschinenPc, uhr, meldungen, still,
                                still, still, still, still, still, strInstallation, {}});

    std::array<std::uint8_t, CPlcAbbild::kEingaenge> ein{};
    for (int i = 0; i < 10; ++i)
        ein[41 + 2 * i] = static_cast<std::uint8_t>(100 + i);
    ein[5] = 0xF0;
    ein[11] = 0x18;
    for (auto _ : state) {
        // The order is that of a tick: new inputs, then the PLC cycle, then the coordination,
        // which thus finds the PLC data of this tick and not of the one before. The clock moves
        // last, so both cycles see the same time.
        plc.Abbild().UebernimmPlcDaten(0, ein);
        plc.Zyklus();
        koordination.Zyklus();
        uhr.Vorstellen(std::chrono::milliseconds(100));
    }
    benchmark::DoNotOptimize(meldungen.m_nSumme);
}
BENCHMARK(BM_Takt);

} // namespace
