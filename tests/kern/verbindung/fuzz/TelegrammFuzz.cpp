// libFuzzer target of the receiving side of the NC link: any bytes as what the line delivers,
// taken by the 3964R receiver and evaluated as telegrams, with the channels in the state the
// first input byte chooses. How to build and run the fuzz targets: cmake/KervOptionen.cmake.
#include "kern/verbindung/PtpTelegramme.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The line as the fuzzer's bytes: every read takes the next one, whatever the wait; what we
// send is dropped.
class CFuzzLeitung final : public INcLeitung {
public:
    CFuzzLeitung(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    int Lese(unsigned nAnzahl, unsigned) override
    {
        if (nAnzahl != 1 || m_i >= m_n)
            return 0;
        m_puffer[0] = m_p[m_i++];
        return 1;
    }
    int Schreibe(unsigned, const std::uint8_t*, bool) override { return 1; }
    const std::uint8_t* Empfangspuffer() const override { return m_puffer; }
    bool Ende() const { return m_i >= m_n; }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_i = 0;
    std::uint8_t m_puffer[1] = {};
};

class CStill final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
};

class CSpur final : public IPtpSpur {
public:
    bool Aktiv() const override { return true; }
    void ptp_test(const std::string& text) override { m_n += text.size(); }
    std::size_t m_n = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    CFuzzLeitung leitung(daten + 1, groesse - 1);
    CTraceRing3964R ring;
    CProzedur3964R prozedur(leitung, ring, [] { return std::int64_t{1}; });
    CPlcAbbild abbild;
    CStill meldungen;
    CSpur spur;
    plattform::CSystemUhr uhr;
    CPtpTelegramme t(prozedur, abbild, meldungen, spur, uhr);
    const std::uint8_t zustaende[] = {0, KANAL_WARTE_REAKTION, KANAL_WARTE_RUECKMELDUNG, KANAL_AUFTRAG_LIEGT_VOR};
    t.g_aAuftragsKanal[AUFTRAG_SENDEN_NC].m_nZustand = zustaende[daten[0] & 3];
    t.g_aAuftragsKanal[AUFTRAG_SENDEN_PLC].m_nZustand = zustaende[(daten[0] >> 2) & 1];
    // Each step takes at least one character, so this ends.
    while (!leitung.Ende()) {
        t.telegramm_auswertung_daten_von_plc_nc();
        t.daten_senden_plc();
        t.g_nPositionSendenPlc = 0;
    }
    return 0;
}
