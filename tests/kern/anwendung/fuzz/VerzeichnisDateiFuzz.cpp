// libFuzzer target of the directory file: any bytes as "DirectoryQex.txt" in the program's
// directory, or as the former "Directory.txt" that the start-up moves first; read as at
// start-up (which may rewrite it), then read once more.
#include "fuzz/FuzzHilfe.h"
#include "testhilfe/FehlerSammler.h"

#include "kern/anwendung/Verzeichnisse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("verzeichnisdatei");
    const auto pfad = groesse % 2 == 0 ? VerzeichnisDateiPfad(dir) : AlteVerzeichnisDateiPfad(dir);
    fuzz::SchreibeDatei(pfad, fuzz::Bytes(daten, groesse));

    CFehlerSammler senke;
    for (int lauf = 0; lauf < 2; ++lauf) {
        CVerzeichnisse v;
        LeseVerzeichnisDatei(dir, (dir / "BELVAR_VAMO").string(), v, senke);
    }
    return 0;
}
