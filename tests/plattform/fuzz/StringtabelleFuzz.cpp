// libFuzzer target of the string tables (the German table and the language files): any bytes
// as a language file, loaded and laid over a small table.
#include "fuzz/FuzzHilfe.h"

#include "plattform/Stringtabelle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("stringtabelle");
    fuzz::SchreibeDatei(dir / "VAMOEnglisch.txt", fuzz::Bytes(daten, groesse));
    std::string fehler;
    const auto sprache = plattform::CStringtabelle::LadeDatei(dir / "VAMOEnglisch.txt", &fehler);
    auto basis = plattform::CStringtabelle::AusText("32922\tKonfiguration\n33232\tA\\tB\\n\n");
    if (sprache && basis) {
        basis->Uebernimm(*sprache);
        for (const auto& [nr, text] : sprache->Eintraege())
            (void)basis->Text(nr);
    }
    return 0;
}
