// libFuzzer target of the password file: the input is "Passwort.hash", checked against an
// entry as at the password dialog. A hash that would verify with other costs than the program
// writes must be refused before libsodium runs, or one input takes hours or gigabytes.
#include "fuzz/FuzzHilfe.h"

#include "kern/konfiguration/KonfigurationsPasswort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("passwort");
    CKonfigurationsPasswort passwort(dir);
    fuzz::SchreibeDatei(passwort.Pfad(), fuzz::Bytes(daten, groesse));
    passwort.Pruefe("quorlandi");
    return 0;
}
