/*
 * Registers three screens, each with a number, its class names and two factories: one makes the
 * document, the other the frame for it.
 */
#include "oberflaeche/bildschirme/BildschirmVorlagen.h"

#include "oberflaeche/bildschirme/KonfigurationDokument.h"
#include "oberflaeche/bildschirme/KonfigurationFrame.h"
#include "oberflaeche/bildschirme/StartDoc.h"
#include "oberflaeche/bildschirme/StartFrame.h"
#include "oberflaeche/bildschirme/WzVerwaltungFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

// Two of the document factories keep a reference to v and ask it for the environment when a
// document is made, so v must outlive the registrations.
void RegistriereBildschirme(CBildschirmVerwaltung& v)
{
    v.Registriere(
        272, "CStartDoc", "CStartFrame", "CStartView",
        [] { return std::make_unique<CStartDoc>(); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CStartFrame(r, d); });
    v.Registriere(
        275, "CKonfigurationDoc", "CKonfigurationFrame", "CKonfigurationView",
        [&v] { return std::make_unique<CKonfigurationDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            // The cast needs a document made by the factory registered beside it.
            return new CKonfigurationFrame(r, static_cast<CKonfigurationDokument&>(d));
        });
    v.Registriere(
        318, "CWzVerwaltungDoc", "CWzVerwaltungFrame", "CWzVerwaltungListView",
        [&v] { return std::make_unique<CWzVerwaltungDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CWzVerwaltungFrame(r, static_cast<CWzVerwaltungDokument&>(d));
        });
}
