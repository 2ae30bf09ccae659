/*
 * Builds the table that turns a class name into a screen. Each registration ties together a
 * number, the class names of document, frame and view, and two factories: the first makes the
 * document, the second receives a document and makes the frame over it. CKervAnwendung later looks
 * a template up by its document class and has the screen management open it, while windows already
 * open are found again by their frame class. Factories that need the program's environment fetch
 * it through the main frame when they run, not at registration.
 */
#include "oberflaeche/anwendung/BildschirmVorlagen.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "oberflaeche/bildschirme/verwaltung/DiagnoseFrame.h"
#include "oberflaeche/bildschirme/maschine/IBFrame.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/verwaltung/DateiVerwaltungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDokument.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationFrame.h"
#include "oberflaeche/bildschirme/maschine/KoppelFrame.h"
#include "oberflaeche/bildschirme/maschine/ManuellFrame.h"
#include "oberflaeche/bildschirme/maschine/ReferenzFahrtFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDebugFrame.h"
#include "oberflaeche/bildschirme/maschine/MaschComTestFrame.h"
#include "oberflaeche/bildschirme/jobs/JobAnzeigeFrame.h"
#include "oberflaeche/bildschirme/jobs/JobFrame.h"
#include "oberflaeche/bildschirme/jobs/JobWandlungFrame.h"
#include "oberflaeche/bildschirme/produktion/SpannbockPosFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ProfilVerwaltungFrame.h"
#include "oberflaeche/bildschirme/produktion/BgTestruestenFrame.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungSerienRuestenFrame.h"
#include "oberflaeche/bildschirme/verwaltung/WartungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/StartDoc.h"
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"
#include "oberflaeche/bildschirme/verwaltung/WzVerwaltungFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

// Called by ErzeugeHauptfenster directly after the main frame is built, before a screen is looked
// up. Most factories hold v by reference, so v has to outlive them. A new screen needs its own
// number and class names; the numbers below are all different.
void RegistriereBildschirme(CBildschirmVerwaltung& v)
{
    // The start document needs nothing from the environment, so its factory captures nothing. The
    // frame accepts the base class CBildschirmDoc, which is why no cast follows.
    v.Registriere(
        272, kDokumentStart, kRahmenStart, "CStartView",
        [] { return std::make_unique<CStartDoc>(); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CStartFrame(r, d); });
    // OeffneKonfiguration finds this entry through kDokumentKonfiguration. With the entry missing,
    // SucheVorlage gives a negative index, the result is KeinBildschirm and the coordination cycle
    // is not started. With index 0 or above, OpenDocumentFile gets that index and no file name.
    v.Registriere(
        275, kDokumentKonfiguration, kRahmenKonfiguration, "CKonfigurationView",
        [&v] { return std::make_unique<CKonfigurationDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            // The cast is unchecked. It holds only because the document factory of the same
            // registration makes a CKonfigurationDokument, so the two types have to change
            // together; the casts in the registrations below rest on the same pairing.
            return new CKonfigurationFrame(r, static_cast<CKonfigurationDokument&>(d));
        });
    // Reached through Oeffne(EBildschirm::WzVerwaltung), which DokumentKlasse maps to
    // kDokumentWzVerwaltung. Registering under another document class without changing that switch
    // would make Oeffne return false.
    v.Registriere(
        318, kDokumentWzVerwaltung, kRahmenWzVerwaltung, "CWzVerwaltungListView",
        [&v] { return std::make_unique<CWzVerwaltungDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CWzVerwaltungFrame(r, static_cast<CWzVerwaltungDokument&>(d));
        });
    // CKoordinationsAnschluss searches for kRahmenBearbeitung and casts the window to
    // CBearbeitungFrame. Another frame type here would make BelegungNeuZeichnen do nothing,
    // without an error.
    v.Registriere(
        324, kDokumentBearbeitung, kRahmenBearbeitung, "CBearbeitungListView",
        [&v] { return std::make_unique<CBearbeitungDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CBearbeitungFrame(r, static_cast<CBearbeitungDokument&>(d));
        });
    // Machine screens, opened by their keys: manual mode, reference-point run, commissioning,
    // coupling area.
    v.Registriere(
        284, kDokumentManuell, kRahmenManuell, "CManuellView",
        [&v] { return std::make_unique<CManuellDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CManuellFrame(r, static_cast<CManuellDoc&>(d)); });
    // EBildschirm has no case in DokumentKlasse for this screen, so Oeffne cannot reach it; it has
    // to be opened by its class name.
    v.Registriere(
        273, kDokumentReferenzFahrt, kRahmenReferenzFahrt, "CReferenzFahrtView",
        [&v] { return std::make_unique<CReferenzFahrtDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CReferenzFahrtFrame(r, static_cast<CReferenzFahrtDoc&>(d)); });
    // The registered class constants say Inbetriebnahme while the C++ types say IB. This entry is
    // what joins the two, so a search for one name alone misses half of the uses.
    v.Registriere(
        281, kDokumentInbetriebnahme, kRahmenInbetriebnahme, "CIBView",
        [&v] { return std::make_unique<CIBDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CIBFrame(r, static_cast<CIBDoc&>(d)); });
    v.Registriere(
        266, kDokumentKoppel, kRahmenKoppel, "CKoppelView",
        [&v] { return std::make_unique<CKoppelDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CKoppelFrame(r, static_cast<CKoppelDoc&>(d)); });
    // Machining-pass overview and editor.
    v.Registriere(
        199, kDokumentBgCreate, kRahmenBgCreate, "CBgCreateListView",
        [&v] { return std::make_unique<CBgCreateDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CBgCreateFrame(r, static_cast<CBgCreateDokument&>(d)); });
    // The editor's document type is CBgDatenDokumentQt, registered under kDokumentEditor. Like the
    // machine screens it has no case in DokumentKlasse.
    v.Registriere(
        137, kDokumentEditor, kRahmenEditor, "CBgDatenGraphikView",
        [&v] { return std::make_unique<CBgDatenDokumentQt>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CBgDatenFrame(r, static_cast<CBgDatenDokumentQt&>(d)); });
    // File management.
    v.Registriere(
        327, kDokumentDateiVerwaltung, kRahmenDateiVerwaltung, "CDateiVerwaltungListView",
        [&v] { return std::make_unique<CDateiVerwaltungDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CDateiVerwaltungFrame(r, static_cast<CDateiVerwaltungDokument&>(d));
        });
    // The diagnosis screen and its two transient screens.
    v.Registriere(
        319, kDokumentDiagnose, kRahmenDiagnose, "CDiagnoseMainView",
        [] { return std::make_unique<CDiagnoseMainDoc>(); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CDiagnoseMainFrame(r, d); });
    // Unlike the main diagnosis document above, this one is built with the environment, hence the
    // captured v.
    v.Registriere(
        130, kDokumentDiagnoseFehler, kRahmenDiagnoseFehler, "CDiagnoseFehlerView",
        [&v] { return std::make_unique<CDiagnoseFehlerDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CDiagnoseFehlerFrame(r, static_cast<CDiagnoseFehlerDoc&>(d));
        });
    // No environment is passed, so nothing is captured and the document can be built without
    // asking the main frame.
    v.Registriere(
        131, kDokumentDiagnoseProtokoll, kRahmenDiagnoseProtokoll, "CDiagnoseProtokollView",
        [] { return std::make_unique<CDiagnoseProtokollDoc>(); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            // The cast is needed although the document takes no arguments: this frame asks for its
            // own document type, whereas CDiagnoseMainFrame is content with the base class.
            return new CDiagnoseProtokollFrame(r, static_cast<CDiagnoseProtokollDoc&>(d));
        });
    // Service screen, opened at start-up.
    v.Registriere(
        259, kDokumentService, kRahmenService, "CServiceViewQex",
        [&v] { return std::make_unique<CServiceDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CServiceFrame(r, static_cast<CServiceDoc&>(d)); });
    // Test display of the set-ups, opened at start-up.
    v.Registriere(
        164, kDokumentBgDebug, kRahmenBgDebug, "CBgDebugGraphikView",
        [&v] { return std::make_unique<CBgDebugDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CBgDebugFrame(r, static_cast<CBgDebugDoc&>(d)); });
    // NC link test screen, opened by the service screen's command.
    v.Registriere(
        261, kDokumentMaschComTest, kRahmenMaschComTest, "CMaschComTestView",
        [&v] { return std::make_unique<CMaschComTestDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            // ErzeugeHauptfenster connects the set-up thread's job statuses to this screen through
            // the main frame right after the registrations, at a time when no such window has been
            // opened yet.
            return new CMaschComTestFrame(r, static_cast<CMaschComTestDoc&>(d));
        });
    // Profile management, opened at start-up and by the pass overview's F9.
    v.Registriere(
        200, kDokumentProfil, kRahmenProfil, "CProfilVerwaltungView",
        [&v] { return std::make_unique<CProfilVerwaltungDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            // One template serves both ways of opening: DokumentKlasse maps
            // EBildschirm::ProfilVerwaltung to the same kDokumentProfil, so a change of the frame
            // or document here affects start-up and F9 alike.
            return new CProfilVerwaltungFrame(r, static_cast<CProfilVerwaltungDoc&>(d));
        });
    // The production screen's trial set-up and series set-up screens, opened by its keys.
    v.Registriere(
        242, kDokumentTestruesten, kRahmenTestruesten, "CBgTestruestenListView",
        [&v] { return std::make_unique<CBgTestruestenDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CBgTestruestenFrame(r, static_cast<CBgTestruestenDokument&>(d));
        });
    // Series set-up has a document type of its own and shares none with the trial set-up above, so
    // neither frame factory may be given the other's document.
    v.Registriere(
        323, kDokumentSerie, kRahmenSerie, "CBearbeitungSerienRuestenView",
        [&v] { return std::make_unique<CBearbeitungSerienRuestenDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CBearbeitungSerienRuestenFrame(r, static_cast<CBearbeitungSerienRuestenDokument&>(d));
        });
    // Maintenance screen, opened at start-up: it opens the program's maintenance archive.
    v.Registriere(
        307, kDokumentWartung, kRahmenWartung, "CWartungView",
        [&v] { return std::make_unique<CWartungDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CWartungFrame(r, static_cast<CWartungDoc&>(d)); });
    // Job screens: the job list (opened at start-up), job creation from the pass overview, and
    // the display of one job, opened by the job list.
    v.Registriere(
        184, kDokumentJob, kRahmenJob, "CJobView",
        [&v] { return std::make_unique<CJobDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) { return new CJobFrame(r, static_cast<CJobDokument&>(d)); });
    // Only the job list has a case in DokumentKlasse; this screen and the job display below are
    // found by class name alone.
    v.Registriere(
        220, kDokumentJobWandlung, kRahmenJobWandlung, "CJobWandlungView",
        [&v] { return std::make_unique<CJobWandlungDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CJobWandlungFrame(r, static_cast<CJobWandlungDokument&>(d));
        });
    // Document and frame differ from those of the job list, so the display of one job is a
    // separate window with a separate document, not a second view of the list's.
    v.Registriere(
        190, kDokumentJobAnzeige, kRahmenJobAnzeige, "CJobAnzeigeView",
        [&v] { return std::make_unique<CJobAnzeigeDokument>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            return new CJobAnzeigeFrame(r, static_cast<CJobAnzeigeDokument&>(d));
        });
    // Clamp positioning screen, opened by the production screen with a pass.
    v.Registriere(
        232, CSpannbockPosModell::kDokument, CSpannbockPosModell::kRahmen, "CSpannbockPosView",
        [&v] { return std::make_unique<CSpannbockPosDoc>(v.Hauptrahmen().Umgebung()); },
        [](CMainFrame& r, CBildschirmDoc& d) {
            // The class names of this entry come from CSpannbockPosModell instead of the shared
            // constants, so a rename has to be made in that model.
            return new CSpannbockPosFrame(r, static_cast<CSpannbockPosDoc&>(d));
        });
}
