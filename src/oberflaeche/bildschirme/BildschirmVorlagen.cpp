#include "oberflaeche/bildschirme/BildschirmVorlagen.h"

#include "oberflaeche/bildschirme/StartDoc.h"
#include "oberflaeche/bildschirme/StartFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"

void RegistriereBildschirme(CBildschirmVerwaltung& v)
{
    v.Registriere(
        272, "CStartDoc", "CStartFrame", "CStartView",
        [] { return std::make_unique<CStartDoc>(); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CStartFrame(r, d); });
}
