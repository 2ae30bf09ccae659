// libFuzzer target of the profile file reader: any bytes as a profile file, read with and
// without a pass's orientation (an older version is rewritten in place), then checked, copied
// and written again. How to build and run the fuzz targets: cmake/KervOptionen.cmake; the
// dictionary: -dict=tests/kern/profile/fuzz/profil.dict.
#include "kern/profile/ProfilDaten.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const std::filesystem::path verzeichnis = [] {
        auto v = std::filesystem::temp_directory_path() /
                 ("kerv_profil_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(v);
        return v;
    }();
    const std::filesystem::path pfad = verzeichnis / "123456.01";
    auto schreibe = [&] {
        std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
        datei.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
    };

    schreibe();
    CProfilDaten p;
    p.m_strProfilVerzeichnis = verzeichnis;
    p.LeseDatei("123456.01");
    p.Pruefen();
    CProfilDaten kopie(p);
    kopie.SchreibeDatei();

    schreibe();
    const CSeitentabelle tabelle = SeitentabelleGrundstellung();
    SProfilAusrichtung a;
    a.pSeitentabelle = &tabelle;
    a.anAchsCode = {24, 20, 30};
    CProfilDaten gedreht;
    gedreht.m_strProfilVerzeichnis = verzeichnis;
    gedreht.LeseDatei(pfad.string(), &a);
    return 0;
}
