// libFuzzer target of the label layout "Etikett": any bytes as the layout file.
#include "fuzz/FuzzHilfe.h"

#include "kern/jobs/EtikettenLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    std::string grund;
    if (const auto l = CEtikettenLayout::AusText(fuzz::Bytes(daten, groesse), &grund)) {
        for (const SEtikettFeld& f : l->m_aFelder)
            if (f.nVariable < 0 || f.nVariable > 7 || f.dX + f.dBreite > l->m_dBreite)
                __builtin_trap();
    }
    return 0;
}
