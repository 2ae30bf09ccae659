// libFuzzer target of the ASCII DXF reader: any bytes as a file, then every operation that walks
// what was read (bounds, point test, take-over, copy). How to build and run the fuzz targets:
// cmake/KervOptionen.cmake; the dictionary: -dict=tests/kern/grafik/fuzz/dxf.dict.
#include "fuzz/FuzzHilfe.h"

#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfZeichnung.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto pfad = fuzz::FrischesVerzeichnis("dxf") / "zeichnung.dxf";
    fuzz::SchreibeDatei(pfad, fuzz::Bytes(daten, groesse));
    CDxfZeichnung z;
    z.LeseDatei(pfad);
    z.BerechneAusdehnung();
    const CDxfPunkt p(1.0, 1.0, 0.0);
    z.PruefePunktFrei(&p);
    CDxfLayer ziel;
    for (const CDxfLayer& l : z.m_aLayer) {
        for (const CDxfElement& e : l.m_aElemente) {
            if (e.m_pLinie)
                e.m_pLinie->UebernehmeInLayer(ziel, z, CDxfPunkt(), 100.0, 0.0);
            else if (e.m_pEinfuegung)
                e.m_pEinfuegung->UebernehmeInLayer(ziel, z, CDxfPunkt(), 100.0, 0.0);
        }
    }
    CDxfZeichnung kopie(z);
    kopie.LoescheInhalt();
    return 0;
}
