// libFuzzer target of the coupling area's signal-name files: the input is a file "Eb.txt",
// read as the screen reads it, then refreshed from an image of the input's first bytes.
#include "fuzz/FuzzHilfe.h"

#include "kern/service/Koppelbereich.h"

#include <algorithm>
#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("koppelbereich");
    const auto pfad = dir / CKoppelbereich::kEingangsDatei;
    fuzz::SchreibeDatei(pfad, fuzz::Bytes(daten, groesse));
    CKoppelbereich k;
    if (k.Lese(CKoppelbereich::EINGAENGE, pfad) != EKoppelDatei::Gelesen)
        __builtin_trap();
    std::array<std::uint8_t, 512> abbild{};
    std::copy_n(daten, std::min(groesse, abbild.size()), abbild.begin());
    std::vector<std::size_t> geaendert;
    k.Aktualisiere(abbild, CKoppelbereich::EINGAENGE, geaendert);
    for (const SKoppelZeile& z : k.Zeilen(CKoppelbereich::EINGAENGE))
        if (z.strAdresse.empty() || z.strName.empty())
            __builtin_trap();
    return 0;
}
