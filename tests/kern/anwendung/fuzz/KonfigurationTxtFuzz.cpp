// libFuzzer target of "Konfiguration.txt": any bytes as the file, read as at start-up (an
// older file is rewritten), then read again and written back.
#include "fuzz/FuzzHilfe.h"
#include "testhilfe/FehlerSammler.h"

#include "kern/anwendung/KonfigurationTxt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("konfigurationtxt");
    const auto pfad = KonfigurationTxtPfad(dir);
    fuzz::SchreibeDatei(pfad, fuzz::Bytes(daten, groesse));

    CFehlerSammler senke;
    CKonfigurationWerte start;
    LeseKonfigurationBeimStart(pfad, start, senke);
    CKonfigurationWerte w;
    LeseKonfigurationTxt(pfad, w, senke);
    SchreibeKonfigurationTxt(pfad, w, senke);
    return 0;
}
