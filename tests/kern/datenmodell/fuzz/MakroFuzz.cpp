// libFuzzer target of the macro files: any bytes as macro file M000001 and, after "\n@@\n",
// as its value tables 01 and 50. Runs what reads a macro file from outside: the list entry,
// the head reader with the converter in front, the value tables and the defaults writer.
#include "fuzz/FuzzHilfe.h"
#include "testhilfe/FehlerSammler.h"

#include "kern/datenmodell/MakroEintrag.h"
#include "kern/datenmodell/MakroKonvertierung.h"
#include "kern/datenmodell/MakroListenElement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("makro");
    const auto teile = fuzz::Teile(fuzz::Bytes(daten, groesse), 3);
    fuzz::SchreibeDatei(dir / "M000001", teile[0]);
    if (teile.size() > 1)
        fuzz::SchreibeDatei(dir / "T000001.01", teile[1]);
    if (teile.size() > 2)
        fuzz::SchreibeDatei(dir / "T000001.50", teile[2]);

    CFehlerSammler senke;
    CMakroListenElementArray liste;
    FuelleMakroListe(liste, dir, dir, senke);

    // The readers need only know that the call has an owner.
    static char besitzer;
    CMakroEintrag aufruf;
    aufruf.m_pBesitzer = reinterpret_cast<CBgDaten*>(&besitzer);
    aufruf.m_AufrufDaten.m_strMakroVerzeichnis = dir;
    aufruf.m_AufrufDaten.m_strMakroDateiId = "M000001";
    aufruf.m_nStatus = aufruf.m_nEigenerStatus = 0;
    CParameterArray parameter;
    if (aufruf.LeseKopf(parameter, senke, true) == 0) {
        aufruf.m_nAuswertungBegonnen = 1;
        aufruf.LeseTabelle(&senke);
        aufruf.m_nStatus = 0;
        aufruf.SchreibeParameterVorgaben(parameter, senke, true);
    }
    return 0;
}
