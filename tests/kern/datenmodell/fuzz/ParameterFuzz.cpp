// libFuzzer target of the definition files and the parameter language: any bytes as a
// definition file, decoded as the store reads it; every assignment, definition and jump label
// line is executed on a table of all nine parameter arrays.
#include "fuzz/FuzzHilfe.h"
#include "testhilfe/FehlerSammler.h"

#include "kern/datenmodell/BasisFile.h"
#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/datenmodell/ParameterTabelle.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("parameter");
    fuzz::SchreibeDatei(dir / "B000001", fuzz::Bytes(daten, groesse));
    CFehlerSammler senke;
    CBasisFile datei(dir / "B000001", senke);

    std::array<CParameterArray, CParameterTabelle::ANZAHL_SLOTS> arrays;
    CParameterTabelle tabelle;
    for (std::size_t s = 0; s < arrays.size(); ++s) {
        arrays[s].resize(8);
        tabelle.SetzeArray(static_cast<CParameterTabelle::Slot>(s), &arrays[s]);
    }
    CParameterEintrag laufend;
    CQEXFehlerInfo fehler;
    const auto& zeilen = datei.Zeilen();
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (CBasisFile::IstAnweisung(z, "Parameter Zuweisung")) {
            laufend.LeseParameterZuweisung(z, tabelle, static_cast<int>(i % 4), fehler, true, i % 2 == 0,
                                           &senke);
            laufend.LeseParameterZuweisung(z, tabelle, 0, fehler, false, false, nullptr);
        } else if (CBasisFile::IstAnweisung(z, "Parameter Definition")) {
            CParameterEintrag definiert;
            definiert.LeseParameterDefinition(z, fehler, &senke);
            laufend.PruefeParameterDefinition(z, static_cast<int>(i % 7), fehler, &senke);
        } else if (CBasisFile::IstAnweisung(z, "Sprungziel")) {
            datei.Sprungziele().Registriere(z, i + 1, static_cast<int>(i + 1), i % 2 == 0,
                                            fehler.m_Daten);
        }
    }
    return 0;
}
