// libFuzzer target of what the PLC sends: any bytes as a sequence of PLC data blocks, each
// taken into the image at its offset, followed by one machine tick (PLC cycle and
// coordination) after a gap of 0-25.5 s. How to build and run the fuzz targets:
// cmake/KervOptionen.cmake.
// Block layout: offset (1 byte), length (1 byte), gap in tenths of a second (1 byte), data.
// The gap byte's upper three bits also raise the operator's requests (clamp move, NC start,
// NC reset), so the set-up and program-run state machines run on the PLC's data too.
#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/koordination/Koordination.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/PlcDaten.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace {

class CPorts final : public IThreadMeldungen,
                     public IFehlerSenke,
                     public IKoordinationsAnzeige,
                     public IMaschinenBildschirme,
                     public IProduktionsDienste,
                     public IProgrammlaufDienste,
                     public IProgrammUebertragung,
                     public IKonfigurationSpeicher {
public:
    explicit CPorts(CAufspannplatzVerwaltung& v) : m_v(v) {}
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
    void ZeigeFehler(const CFehlerDaten&) override {}
    std::string Text(int) const override { return {}; }
    void StatusText(int, const std::string&) override {}
    void Meldung(const std::string&) override {}
    void BelegungNeuZeichnen() override {}
    void SerienRuestenAktivieren() override {}
    void SetzeMaschineEingeschaltet(bool) override {}
    void SetzeMaschineInBetrieb(bool) override {}
    bool HoleSchmierimpuls() override { return false; }
    bool KonfigurationOffen() const override { return true; }
    int Abruesten(std::size_t n) override
    {
        m_v.m_aAufspannplaetze.at(n).m_nStatus = 0;
        return 0;
    }
    std::vector<std::string> BgNamen(std::size_t) const override { return {"BGS00001.01"}; }
    int IstBgRuestenUnzulaessig(const std::string&) override { return 1; }
    int ErzeugeHauptprogramm(int, int) override { return 0; }
    bool SpeichereKonfiguration() override { return true; }
    int ErzeugeSpannbockVerfahrprogramm() override { return 0; }
    int PositionenUebernehmen(CSpannbockVerwaltung&, int) override { return 0; }
    int ErhoeheIstAnzahl(CAufspannplatz&) override { return 0; }
    // Running, done and failed in turn, with progress now and then.
    int UebertrageProgramm(int, int* pLaeuft) override
    {
        ++m_nAnfragen;
        if (m_nAnfragen % 3 == 0)
            *pLaeuft = 1;
        return m_nAnfragen % 5 == 0 ? 1 : m_nAnfragen % 7 == 0 ? -1 : 0;
    }

private:
    CAufspannplatzVerwaltung& m_v;
    int m_nAnfragen = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    plattform::CStellbareUhr uhr;
    CZedivorevDatenTyp typ;
    typ.m_lSchmierimpulsAbstand = 1;
    CAufspannplatzVerwaltung verwaltung;
    verwaltung.m_aAufspannplaetze.resize(4);
    for (std::size_t i = 0; i < 4; ++i) {
        verwaltung.m_aAufspannplaetze[i].m_nStatus = PLATZ_FERTIG_MPF0001;
        verwaltung.m_aAufspannplaetze[i].m_nSpannbockgruppe = static_cast<std::int16_t>(i + 2);
        verwaltung.m_aAufspannplaetze[i].m_nSpannbockMaske = static_cast<std::int16_t>(1 << i);
    }
    CKonfigurationZeiger zeiger{.g_pAufspannplatzVerwaltung = &verwaltung,
                                .g_pZedivorevDatenTyp = &typ};
    CPorts ports(verwaltung);
    std::uint8_t bSimulation = 0;
    auto istMaschinenPc = [] { return true; };
    CPlcDaten plc({uhr, ports, zeiger, istMaschinenPc});
    plc.m_bVerbindungOffen = true;
    // The set-up writes its protocol there; one directory for the whole run.
    static const std::string strInstallation = [] {
        const auto p = std::filesystem::temp_directory_path() / "kerv_plc_eingang_fuzz";
        std::filesystem::create_directories(p);
        return p.string();
    }();
    CKoordination k({plc, zeiger, bSimulation, istMaschinenPc, uhr, ports, ports, ports, ports,
                     ports, ports, ports, strInstallation,
                     [&ports]() -> IProgrammUebertragung* { return &ports; }});
    k.m_bSerienbearbeitung = true;

    std::span<const std::uint8_t> rest(daten, groesse);
    while (rest.size() >= 3) {
        const std::size_t nAb = rest[0];
        const std::size_t nLaenge = std::min<std::size_t>(rest[1], rest.size() - 3);
        uhr.Vorstellen(std::chrono::milliseconds(100) * rest[2]);
        plc.Abbild().UebernimmPlcDaten(nAb, rest.subspan(3, nLaenge));
        // The upper bits of the time step stand for the operator's requests: clamp move, NC
        // start, NC reset, so the state machines run on what the PLC sends.
        k.m_nAnforderung |= static_cast<std::uint16_t>((rest[2] >> 5) & 0x07);
        plc.Zyklus();
        k.Zyklus();
        rest = rest.subspan(3 + nLaenge);
    }
    return 0;
}
