// libFuzzer target of the help-text file: any bytes as "Fehlerhilfstexte.txt", loaded by the
// alarm engine, then alarms of every number class come and go through it into the protocol.
#include "fuzz/FuzzHilfe.h"

#include "kern/plc/PlcTestUmgebung.h"
#include "kern/service/AlarmTabelle.h"

namespace {
class CStilleSenke final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("hilfetexte");
    fuzz::SchreibeDatei(dir / "Fehlerhilfstexte.txt", fuzz::Bytes(daten, groesse));
    const std::string verzeichnis = dir.string();
    plattform::CFesteWanduhr uhr{{1, 2, 2003, 4, 5, 6}};
    CPlcTestUmgebung plc;
    CAlarmSpeicher ereignisse;
    CStilleSenke senke;
    CAlarmTabelle t{{uhr, verzeichnis, verzeichnis, [](int) { return std::string("x"); }, senke, ereignisse,
                     plc.plc}};
    t.OnCreate();
    for (const int n : {1001, 1020, 1102, 9999})
        t.OnDiagnoseMeldung(n);
    plc.plc.m_abNcAlarmCode = {5, 1, 0x23};
    plc.plc.m_bNcAlarmKommt = 1;
    t.DiagnoseTimerProc();
    for (const auto& e : t.AktiveAlarme())
        t.OnLoeschen(e.m_nSchluessel), t.DiagnoseTimerProc();
    return 0;
}
