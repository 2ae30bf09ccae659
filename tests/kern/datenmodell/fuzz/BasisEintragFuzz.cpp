// libFuzzer target of the base-element interpreter: any bytes as base-element file B000001,
// evaluated twice (the second run meets the labels the first one registered) by an entry
// whose surroundings are the test fakes; side and rotation vary with the input's length.
#include "fuzz/FuzzHilfe.h"

#include "../BasisEintragFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto dir = fuzz::FrischesVerzeichnis("basiseintrag");
    fuzz::SchreibeDatei(dir / "B000001", fuzz::Bytes(daten, groesse));

    CFehlerSammler senke;
    CBasisDateiListe dateien;
    auto datei = std::make_unique<CBasisFile>(dir / "B000001", senke);
    datei->SetzeName("B000001");
    dateien.HaengeAn(std::move(datei));

    CFakeMaschinenversatz versatz;
    CFakeWerkzeugSuche werkzeug;
    CFakeReichweite reichweite;
    CFakeVerfahrbereich verfahrbereich;
    CFakeRichtungspruefung richtung;
    CFakeTestausgabe testausgabe;
    werkzeug.m_Typen[3] = 1;
    CBasisUmgebung umgebung;
    umgebung.pBasisDateien = &dateien;
    umgebung.pMaschinenversatz = &versatz;
    umgebung.pWerkzeugSuche = &werkzeug;
    umgebung.pWerkzeugReichweite = &reichweite;
    umgebung.pVerfahrbereich = &verfahrbereich;
    umgebung.pRichtungspruefung = &richtung;
    umgebung.pTestausgabe = &testausgabe;
    umgebung.pFehlerSofort = &senke;

    CParameterArray u{Par(10, 2, 0), Par(20, 2, 2), Par(30, 3), Par(1, 4)};
    CParameterArray g(14), w(20), p{Par(0, 2), Par(0, 2), Par(0, 2)};
    CParameterTabelle aufrufer;
    aufrufer.SetzeArray(CParameterTabelle::U, &u);
    aufrufer.SetzeArray(CParameterTabelle::G, &g);
    aufrufer.SetzeArray(CParameterTabelle::W, &w);
    aufrufer.SetzeArray(CParameterTabelle::P, &p);

    // Any address serves as the owning pass: the interpreter never looks inside.
    static long besitzer;
    CBasisEintrag e(&umgebung);
    e.m_pBgDaten = reinterpret_cast<CBgDaten*>(&besitzer);
    *e.m_pstrBasisDatei = "B000001";
    e.m_nSeite = static_cast<short>(1 + groesse % 6);
    e.m_nDrehung = static_cast<short>(groesse / 6 % 4);
    e.m_nStatus = 0;
    e.m_WzAnforderung.m_nWzPlatz = 3;
    for (int lauf = 0; lauf < 2; ++lauf) {
        e.m_nStatus = 0;
        e.WerteBasiselementAus(aufrufer, 8);
    }
    CBasisEintrag kopie(e);
    return 0;
}
