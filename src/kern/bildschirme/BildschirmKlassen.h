/*
 * Holds two parallel lists of string constants, one for frames and one for documents, in the same
 * screen order. IstOffen and AktiviereFenster take a frame name, HatVorlage takes a document name,
 * so the two kinds are not interchangeable. Being inline constexpr, each constant is one object
 * shared by all sources that include the header and needs no definition elsewhere. They are plain
 * character pointers: == between two of them compares addresses, so compare the text instead, for
 * example through std::string_view.
 */
#pragma once
// The class names of the screens' frames and documents, each written here and nowhere else.
// The screens find, activate and open each other by these names, and the screen registry
// matches them against the frames' own class names, so a name written twice could drift from
// the class it stands for without anything failing but the key that uses it.

// Frames.
inline constexpr const char* kRahmenStart = "CStartFrame";
inline constexpr const char* kRahmenKonfiguration = "CKonfigurationFrame";
inline constexpr const char* kRahmenWzVerwaltung = "CWzVerwaltungFrame";
inline constexpr const char* kRahmenBearbeitung = "CBearbeitungFrame";
// The constant is shorter than the class name it holds. Only the string counts when a frame is
// looked up, so renaming the class means changing the string here.
inline constexpr const char* kRahmenSerie = "CBearbeitungSerienRuestenFrame";
inline constexpr const char* kRahmenTestruesten = "CBgTestruestenFrame";
inline constexpr const char* kRahmenBgCreate = "CBgCreateFrame";
// Constant and class differ altogether here: kRahmenEditor stands for CBgDatenFrame, as
// kDokumentEditor does for CBgDatenDoc.
inline constexpr const char* kRahmenEditor = "CBgDatenFrame";
inline constexpr const char* kRahmenBgDebug = "CBgDebugFrame";
// CMaschComTestModell goes back to this frame and enables ID_MENUE_ZURUECK only while it is open.
inline constexpr const char* kRahmenService = "CServiceFrame";
inline constexpr const char* kRahmenWartung = "CWartungFrame";
inline constexpr const char* kRahmenManuell = "CManuellFrame";
inline constexpr const char* kRahmenReferenzFahrt = "CReferenzFahrtFrame";
inline constexpr const char* kRahmenInbetriebnahme = "CIBFrame";
inline constexpr const char* kRahmenKoppel = "CKoppelFrame";
inline constexpr const char* kRahmenMaschComTest = "CMaschComTestFrame";
inline constexpr const char* kRahmenJob = "CJobFrame";
inline constexpr const char* kRahmenJobWandlung = "CJobWandlungFrame";
inline constexpr const char* kRahmenJobAnzeige = "CJobAnzeigeFrame";
inline constexpr const char* kRahmenProfil = "CProfilVerwaltungFrame";
inline constexpr const char* kRahmenDateiVerwaltung = "CDateiVerwaltungFrame";
inline constexpr const char* kRahmenSpannbockPos = "CSpannbockPosFrame";
// Target of ID_DIAGNOSE in the standard keys, in VerlasseUeberTaste and in CMaschComTestModell.
inline constexpr const char* kRahmenDiagnose = "CDiagnoseMainFrame";
inline constexpr const char* kRahmenDiagnoseProtokoll = "CDiagnoseProtokollFrame";
inline constexpr const char* kRahmenDiagnoseFehler = "CDiagnoseFehlerFrame";

// Documents.
inline constexpr const char* kDokumentStart = "CStartDoc";
// Each document string is its frame's string with Doc in place of Frame, as in CKonfigurationFrame
// and CKonfigurationDoc. A new screen needs an entry in both lists to keep the pairing.
inline constexpr const char* kDokumentKonfiguration = "CKonfigurationDoc";
inline constexpr const char* kDokumentWzVerwaltung = "CWzVerwaltungDoc";
inline constexpr const char* kDokumentBearbeitung = "CBearbeitungDoc";
inline constexpr const char* kDokumentSerie = "CBearbeitungSerienRuestenDoc";
inline constexpr const char* kDokumentTestruesten = "CBgTestruestenDoc";
inline constexpr const char* kDokumentBgCreate = "CBgCreateDoc";
inline constexpr const char* kDokumentEditor = "CBgDatenDoc";
inline constexpr const char* kDokumentBgDebug = "CBgDebugDoc";
inline constexpr const char* kDokumentService = "CServiceDoc";
inline constexpr const char* kDokumentWartung = "CWartungDoc";
inline constexpr const char* kDokumentManuell = "CManuellDoc";
inline constexpr const char* kDokumentReferenzFahrt = "CReferenzFahrtDoc";
inline constexpr const char* kDokumentInbetriebnahme = "CIBDoc";
inline constexpr const char* kDokumentKoppel = "CKoppelDoc";
inline constexpr const char* kDokumentMaschComTest = "CMaschComTestDoc";
inline constexpr const char* kDokumentJob = "CJobDoc";
inline constexpr const char* kDokumentJobWandlung = "CJobWandlungDoc";
inline constexpr const char* kDokumentJobAnzeige = "CJobAnzeigeDoc";
inline constexpr const char* kDokumentProfil = "CProfilVerwaltungDoc";
inline constexpr const char* kDokumentDateiVerwaltung = "CDateiVerwaltungDoc";
inline constexpr const char* kDokumentSpannbockPos = "CSpannbockPosDoc";
inline constexpr const char* kDokumentDiagnose = "CDiagnoseMainDoc";
inline constexpr const char* kDokumentDiagnoseProtokoll = "CDiagnoseProtokollDoc";
inline constexpr const char* kDokumentDiagnoseFehler = "CDiagnoseFehlerDoc";
