// libFuzzer target of the maintenance archive: the input is a file "Wartung_1" (with class
// record) or, when its first byte is odd, an old "Wartung" (without); it is opened as the
// program opens it, counted once and stored.
#include "fuzz/FuzzHilfe.h"

#include "kern/fehler/ThreadMeldungen.h"
#include "kern/service/WartungDaten.h"

namespace {

struct CStill : IThreadMeldungen {
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("wartung");
    const bool bAlt = groesse > 0 && (daten[0] & 1);
    fuzz::SchreibeDatei(dir / (bAlt ? "Wartung" : "Wartung_1"), fuzz::Bytes(daten, groesse));
    plattform::CStellbareUhr uhr;
    CStill meldungen;
    CWartung w{{uhr, meldungen, {}}};
    const EWartungGeoeffnet e = w.Oeffne(dir, [] { return false; });
    if (e == EWartungGeoeffnet::Beenden || e == EWartungGeoeffnet::Angelegt)
        __builtin_trap(); // a file was there
    if (e != EWartungGeoeffnet::Geladen)
        return 0;
    w.SetzeMaschineInBetrieb(true);
    uhr.Vorstellen(std::chrono::minutes(61));
    w.Takt();
    w.Quittiere(static_cast<int>(groesse % 9));
    w.Takt();
    for (std::size_t i = 0; i < w.AnzahlZeilen(); ++i)
        (void)w.Zeile(i);
    return 0;
}
