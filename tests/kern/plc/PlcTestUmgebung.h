#pragma once
// A PLC data object on a settable clock with a recording message port and a machine type
// record, and a scripted PLC that answers through the image's exchange operations.

#include "kern/fehler/AlarmSpeicher.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/plc/PlcDaten.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/Uhr.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

// Records every diagnosis number and files it in an alarm store, as the user interface does.
class CMeldungsProtokoll : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int nWert) override { m_anMaschComTest.push_back(nWert); }
    void DiagnoseMeldung(int nDiagnoseNr) override
    {
        m_anDiagnose.push_back(nDiagnoseNr);
        m_alarme.TrageEin(nDiagnoseNr);
    }
    void AuftragMeldung(int nZustand, EZielFenster) override { m_anAuftrag.push_back(nZustand); }

    std::vector<int> m_anMaschComTest;
    std::vector<int> m_anDiagnose;
    std::vector<int> m_anAuftrag;
    CAlarmSpeicher m_alarme;
};

struct CPlcTestUmgebung {
    using Eingaenge = std::array<std::uint8_t, CPlcAbbild::kEingaenge>;

    plattform::CStellbareUhr uhr;
    CMeldungsProtokoll meldungen;
    CZedivorevDatenTyp typ; // NC port switched on
    CKonfigurationZeiger zeiger{.g_pZedivorevDatenTyp = &typ};
    bool bMaschinenPc = true;
    CPlcDaten plc{{uhr, meldungen, zeiger, [this] { return bMaschinenPc; }}};

    // One PLC data telegram with the whole input half.
    void Sende(const Eingaenge& e) { plc.Abbild().UebernimmPlcDaten(0, e); }
    void Warte(std::chrono::milliseconds d) { uhr.Vorstellen(d); }
    // Output byte n (256-275) as the communication thread would send it.
    std::uint8_t Gesendet(std::size_t n) const
    {
        return plc.Abbild().Ausgaenge()[n - CPlcAbbild::kAusgangAnfang];
    }
};
