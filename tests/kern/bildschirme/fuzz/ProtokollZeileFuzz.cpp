// libFuzzer target of the protocol screen's reader: any bytes as a protocol file, each line cut
// into its columns and the help file of its number named.
#include "fuzz/FuzzHilfe.h"

#include "kern/bildschirme/verwaltung/DiagnoseModell.h"
#include "plattform/TextDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("protokoll_zeile");
    fuzz::SchreibeDatei(dir / "PT_01_02_03.prt", fuzz::Bytes(daten, groesse));
    plattform::CTextLeser leser;
    if (!leser.Oeffne(dir / "PT_01_02_03.prt"))
        return 0;
    for (const auto& z : leser.Zeilen()) {
        const auto zeile = CDiagnoseModell::ZerlegeProtokollZeile(z);
        CDiagnoseModell::HilfeDatei(dir, zeile.strNummer);
        CDiagnoseModell::ZerlegeEintrag(z);
    }
    return 0;
}
