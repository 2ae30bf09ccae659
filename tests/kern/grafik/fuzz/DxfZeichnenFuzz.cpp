// libFuzzer target of reading and drawing: any bytes as a DXF file, then every drawing pass
// (the four modes, several placements, a profile with envelopes) into the recording device
// context and GL sink. How to build and run the fuzz targets: cmake/KervOptionen.cmake; the
// dictionary: -dict=tests/kern/grafik/fuzz/dxf.dict.
#include "kern/grafik/DxfZeichnung.h"
#include "kern/profile/ProfilDaten.h"

#include "plattform/GlSenke.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const std::filesystem::path pfad = std::filesystem::temp_directory_path() /
                                              ("kerv_dxf_zeichnen_fuzz_" + std::to_string(::getpid()) + ".dxf");
    {
        std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
        datei.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
    }
    CDxfZeichnung z;
    if (z.LeseDatei(pfad) != CDxfZeichnung::GELESEN)
        return 0;
    z.BerechneAusdehnung();
    plattform::CGlRekorder gl;
    z.m_pGlSenke = &gl;
    CProfilDaten profil;
    profil.m_dProfilNullY = 3.0;
    profil.m_dProfilNullZ = -2.0;
    profil.m_dProfillaenge = 5.0;
    profil.m_dHuellMax[1] = 40.0;
    profil.m_dKollMax[2] = 60.0;
    const int winkel[] = {-1, 0, 90, 180, 270};
    for (int i = 0; i < 10; ++i) {
        for (int nModus = DXF_MODUS_ZEICHNEN; nModus <= DXF_MODUS_MITTELPUNKTE; ++nModus) {
            plattform::CRekorderKontext dc;
            CDxfZeichenParameter par;
            par.m_nWinkel = winkel[i % 5];
            par.m_bGespiegelt = i >= 5;
            par.m_bEinpassen = i % 2;
            par.m_nAusrichtung = 1 + i % 2;
            par.m_rectZiel = {0, 0, 640, 480};
            par.m_pProfil = (i % 3) ? &profil : nullptr;
            par.m_bHuellkurven = 1;
            z.Zeichne((i % 4) ? &dc : nullptr, par, i % 2, nModus);
            z.m_aPunkte.clear();
            gl.m_aVierecke.clear();
            // A recorded call list of a huge drawing is large; it lives only for this pass.
        }
    }
    return 0;
}
