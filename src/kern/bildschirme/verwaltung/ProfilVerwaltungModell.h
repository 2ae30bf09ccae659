#pragma once
// The profile management screen without its windows: keys and menu 200 (F7 and F9 follow the
// edit mode), the list of the profiles, the form's fields with their ranges, the commit of the
// fields into the screen's own copy with the comparison, the save question and the save, new,
// copy, delete, loading and saving through the copy-files dialog with its per-file routine,
// the rule that keeps a profile in use from being changed, turning the envelopes with the
// display orientation and the proposal of the clamping position under a new name.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/rahmen/KervToolBarModell.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAufspannplatzVerwaltung;
class CProgrammeinstellungen;
class IFehlerSenke;
struct CProgrammKontext;

// What the screen reads of the program when it asks: the profile array, the directories of
// profiles, DXF symbols and installation drawings, the clamping places (a profile on them is in
// use) and the program settings (the default directories of loading and saving). Without a
// program it is empty.
struct CProfilVerwaltungUmgebung {
    std::vector<CProfilDaten>* pProfile = nullptr;
    std::filesystem::path profilVerzeichnis;
    std::filesystem::path symbolVerzeichnis;
    std::filesystem::path anlagenVerzeichnis;
    const CAufspannplatzVerwaltung* pPlaetze = nullptr;
    const CProgrammeinstellungen* pEinstellungen = nullptr;
};
// The record as the program's context holds it now; null gives the empty record.
CProfilVerwaltungUmgebung ProfilVerwaltungUmgebung(const CProgrammKontext* pKontext);

// Answers of the questions, with the platform's codes.
enum class EProfilAntwort { Ja = 6, Nein = 7, Abbrechen = 2 };

// The form's values as the view exchanges them with its controls.
struct SProfilFelder {
    double dSpannabstand = 0.0;
    std::string strInfo;
    double dKollHoeheMin = 0.0, dKollHoeheMax = 0.0, dKollBreiteMin = 0.0, dKollBreiteMax = 0.0;
    double dHuellHoeheMin = 0.0, dHuellHoeheMax = 0.0, dHuellBreiteMin = 0.0, dHuellBreiteMax = 0.0;
    double dOffsetY = 0.0, dOffsetZ = 0.0;
    double dProfilY = 0.0, dProfilZ = 0.0, dAnlageY = 0.0, dAnlageZ = 0.0;
    std::string strDarstellung = "0";
    std::string strFarbe;
    std::string strAnlage = "0";
    std::string strAnlagenEndung = "   ";
    int bNiederhalter = 0;
    bool operator==(const SProfilFelder&) const = default;
};

// What the model asks of its window.
class IProfilVerwaltungOberflaeche : public virtual IBildschirmNavigation {
public:
    ~IProfilVerwaltungOberflaeche() override = default;
    virtual std::string Text(int nr) const = 0;
    // A message with the exclamation icon (bNurOk: the plain OK box without icon).
    virtual void Meldung(const std::string& strText) = 0;
    // Yes/No, or Yes/No/Cancel with bAbbrechen; bNeinVorgabe makes No the default button.
    virtual EProfilAntwort Frage(const std::string& strText, bool bAbbrechen, bool bNeinVorgabe) = 0;
    // 32956: OK/Cancel; true for OK.
    virtual bool OkAbbrechen(const std::string& strText) = 0;
    // The dialog library's name dialog "Profil-Name" with its profile-number check; false on
    // cancel.
    virtual bool NameDialog(std::string& strName) = 0;
    // The dialog library's copy-files dialog (filter, mode 0) with the model's routine.
    virtual void KopierDialog(const std::string& strQuelle, const std::string& strZiel, const std::string& strFilter,
                              std::function<int(std::string, std::string)> routine) = 0;
    // The program's save dialog: proposed name, initial directory, filter text, filter index
    // (from 1). False on cancel; else the full path chosen and the extension the dialog reports.
    virtual bool SpeichernDialog(const std::string& strName, const std::string& strVerzeichnis,
                                 const std::string& strFilter, int nFilterIndex, std::string& strPfad,
                                 std::string& strEndung) = 0;
    // Controls to fields with the exchange's own check (a number in the field); false after
    // the refusal was shown and the field took the focus.
    virtual bool HoleFelder(SProfilFelder& f) = 0;
    // A field out of its range: the message, the focus back to it.
    virtual void FeldFehler(int nId, const std::string& strText) = 0;
    // Fields to controls, with the enables of the edit mode.
    virtual void ZeigeFelder() = 0;
    // The list shows the model's entries and selection.
    virtual void ZeigeListe() = 0;
    // The sketch with that update hint (0..4).
    virtual void AktualisiereSkizze(int nHinweis) = 0;
    // Keys F7 and F9 follow the edit mode.
    virtual void ZeigeTasten() = 0;
    virtual void FokusAufListe() = 0;
    // The profile names of the passes open in the pass editor.
    virtual std::vector<std::string> ProfileImEditor() const = 0;
};

class CProfilVerwaltungModell {
public:
    static constexpr const char* kRahmen = kRahmenProfil;
    static constexpr const char* kDokument = kDokumentProfil;
    static constexpr int kTitel = 33296;
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/bedienung.html#Profilverwalt";

    // Controls of form 1540.
    enum : int {
        IDC_LISTE = 1236, IDC_NIEDERHALTER = 1246, IDC_SPANNABSTAND = 1240, IDC_INFO = 1238,
        IDC_KOLL_HOEHE_MIN = 1225, IDC_KOLL_HOEHE_MAX = 1303, IDC_KOLL_BREITE_MIN = 1307,
        IDC_KOLL_BREITE_MAX = 1228, IDC_HUELL_HOEHE_MIN = 1312, IDC_HUELL_HOEHE_MAX = 1371,
        IDC_HUELL_BREITE_MIN = 1313, IDC_HUELL_BREITE_MAX = 1233, IDC_OFFSET_Y = 1374, IDC_OFFSET_Z = 1315,
        IDC_PROFIL_Y = 1310, IDC_PROFIL_Z = 1229, IDC_ANLAGE_Y = 1369, IDC_ANLAGE_Z = 1230,
        IDC_DARSTELLUNG = 1299, IDC_FARBE = 1300, IDC_ANLAGE = 1264, IDC_ANLAGEN_ENDUNG = 1265, IDC_SKIZZE = 1673,
    };

    // Sketch update hints.
    static constexpr int HINWEIS_ZEIGEN = 0;
    static constexpr int HINWEIS_EINPASSEN = 1;
    static constexpr int HINWEIS_WERTE = 2;
    static constexpr int HINWEIS_VERKLEINERN = 3;
    static constexpr int HINWEIS_VERGROESSERN = 4;

    // F1..F12; F7 and F9 as in or outside edit mode.
    static std::array<SFunktionstaste, 12> Tasten(bool bEditieren);
    // Menu 200.
    static const std::vector<SMenuePunkt>& Menue();
    // Toolbar 150: zoom mode and snap mode shown pressed.
    std::vector<KNOPFEINTRAG> ToolBar() const;
    static constexpr int TOOLBAR_RESSOURCE = 150;

    // A double field of the form: its control, member and range.
    struct SFeld {
        int nId;
        double SProfilFelder::*pWert;
        double dMin, dMax;
    };
    static const std::vector<SFeld>& Felder();
    // The eight envelope fields, which tell the sketch where a picked coordinate goes.
    static bool IstHuellkurvenFeld(int nId);
    // "Bitte geben Sie eine Zahl zwischen %1 und %2 ein." of the platform's range check.
    static std::string BereichsText(double dMin, double dMax);

    // Combo box contents.
    static const std::array<const char*, 8>& Darstellungen();
    static const std::array<int, 16>& FarbTexte();
    static const std::array<const char*, 9>& AnlagenEndungen();
    // Index 0..7 of a display text, -1 for none.
    static int DarstellungsIndex(std::string_view strText);
    // Position index of a clamping position's extension ("04" and unknown: 0).
    static int PositionsIndex(std::string_view strEndung);
    static const std::array<const char*, 8>& PositionsEndungen();
    // The composition table of the turns and mirrored turns of the square.
    using CTabelle = std::array<std::array<int, 8>, 8>;
    static CTabelle Positionstabelle();

    // Both envelopes turned by a multiple of 90 degrees about C; a result that leaves the
    // positive range shifts both envelopes so that the collision envelope starts at 0, which
    // keeps their extents and their places relative to each other.
    static void DreheHuellkurven(SProfilFelder& f, int nWinkel, double dCy, double dCz);

    // umgebung: asked anew whenever the screen reads the program.
    CProfilVerwaltungModell(std::function<CProfilVerwaltungUmgebung()> umgebung, IProfilVerwaltungOberflaeche& ui,
                            IFehlerSenke& fehler);

    // The open view: the list from the program's profiles, the first one shown.
    void Starte();

    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);

    // The list, sorted; an entry is "%s   %s" of file name and info text.
    const std::vector<std::string>& Liste() const { return m_aListe; }
    int Auswahl() const { return m_nAuswahl; }
    // A new selection in the list: the commit with the save question first; the old profile
    // stays (and its entry selected) when the operator cancels it.
    bool WaehleEintrag(int nIndex);
    // Selects the entry of that file name and shows it; false when there is none.
    bool WaehleProfil(const std::string& strName);
    // The file management rebuilt the profiles: the list anew, the profile shown selected again.
    void ListeNeu();

    // Fixture designations of combo box 1264: "0" and the titles of the fixture drawings.
    const std::vector<std::string>& Anlagen() const { return m_aAnlagen; }
    void LeseAnlagen();

    const SProfilFelder& Werte() const { return m_felder; }
    const CProfilDaten& ProfilKopie() const { return m_ProfilKopie; }
    const std::string& ProfilName() const { return m_strProfilName; }
    bool Editieren() const { return m_bEditieren; }
    bool Geaendert() const { return m_bGeaendert; }

    // The view's operations.
    bool DatenUebernehmen(bool bFragen);
    EProfilAntwort AenderungenSpeichern(bool bFragen, bool* pGeschrieben = nullptr);
    void ZeigeAusgewaehltesProfil();
    void UmschaltenEditieren();
    void UebernehmenUndBeenden();
    void Sichern();
    void SpeichernUnter();
    // A new selection in combo box 1299 (edit mode).
    void OnDarstellungGewaehlt(const std::string& strNeu);
    // A new selection in combo boxes 1264, 1265, 1300: the member takes the text.
    void OnAuswahl(int nId, const std::string& strText);
    // The focus went to control nId: the sketch's target when it is an envelope field.
    void SetzeFokusFeld(int nId) { m_nFokusFeld = IstHuellkurvenFeld(nId) ? nId : 0; }
    int FokusFeld() const { return m_nFokusFeld; }
    // The sketch's right click: the coordinate into the envelope field that has the focus,
    // then the commit; false when no envelope field has it.
    bool UebernehmeKoordinate(double dY, double dZ);

    // The frame's commands and their state.
    void OnEditieren();
    void Neu();
    void Kopieren();
    void Loeschen();
    void Laden();
    void Speichern();
    bool ZoomModus() const { return m_bZoomModus; }
    unsigned FangModus() const { return m_nFangModus; }

    // A profile is in use while a pass set up on an occupied clamping place or a pass open in
    // the pass editor names it.
    bool ProfilWirdBenutzt(const std::string& strName) const;
    // The copy-files dialog's routine: 1 goes on with the next file, 0 stops.
    int ProfilDateiKopieren(const std::string& strQuelle, const std::string& strZiel);

    // The field values of a profile record.
    SProfilFelder FelderAus(const CProfilDaten& p) const;
    // The fields into the record (the values the form edits).
    void FelderNach(const SProfilFelder& f, CProfilDaten& p) const;
    // The colour name of an index; "schwarz" outside 0..15.
    std::string FarbName(int nIndex) const;

private:
    std::vector<CProfilDaten>* Profile() const;
    std::filesystem::path ProfilVerzeichnis() const;
    std::filesystem::path SymbolVerzeichnis() const;
    CProfilDaten* SucheProfil(const std::string& strName) const;
    std::string Eintrag(const CProfilDaten& p) const;
    void FuegeEintragEin(const std::string& strEintrag);
    void EntferneEintrag(const std::string& strName);
    std::string AusgewaehlterName() const;
    std::string MitName(int nText, const std::string& strName) const;
    bool NeuerName(std::string& strName, const std::string& strVorgabe);
    void TastenZurueck();
    void FelderNeuFuellen();
    bool Geschrieben(CProfilDaten& p, const std::string& strName);
    bool KopiereDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel) const;

    std::function<CProfilVerwaltungUmgebung()> m_umgebung;
    IProfilVerwaltungOberflaeche& m_ui;
    IFehlerSenke& m_fehler;

    std::vector<std::string> m_aListe;
    int m_nAuswahl = -1;
    std::vector<std::string> m_aAnlagen;
    SProfilFelder m_felder;
    CProfilDaten m_ProfilKopie;
    bool m_bEditieren = false;
    bool m_bGeaendert = false;
    std::string m_strProfilName;
    std::string m_strNeuerName;
    bool m_bAnderesVerzeichnis = false;
    std::string m_strVerzeichnis;
    int m_nFokusFeld = 0;
    int m_nDarstellungBeimLaden = 0;
    bool m_bUebernahmeLaeuft = false;
    bool m_bZoomModus = false;
    unsigned m_nFangModus = ID_ENDPUNKT;
};
