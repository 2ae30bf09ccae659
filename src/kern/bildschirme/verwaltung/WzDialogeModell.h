#pragma once
// The logic of the tool dialogs without their windows: the de-registration, copy, coolant,
// angle-head and thread-parameter dialogs and the tool dialog with its rows, defaults, working
// copy, preview and checks. The Qt dialogs show the members and hand every event here.

#include "kern/eingaben/CustomDDX.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/werkzeuge/Gewindevorgabe.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzVerwaltungDoc.h"
#include "kern/werkzeuge/WzZeichnung.h"

#include "plattform/Geraetekontext.h"
#include "plattform/TextNummern.h"

#include <pugixml.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Messages and questions of the dialogs; the Qt side shows boxes, tests record them.
class IWzDialogMelder : public IFehlerSenke {
public:
    // A message of the string table with an exclamation icon; %1, %2 take the arguments.
    virtual void Meldung(int nText, const std::vector<std::string>& aArgumente) = 0;
    // A Yes/No question, No preselected; true = Yes.
    virtual bool Frage(int nText, const std::vector<std::string>& aArgumente) = 0;
};

// Copy of a tool to another place.
class CWzKopierenModell {
public:
    struct SEintrag {
        std::string strText;
        int nPlatz;
    };

    CWzKopierenModell(const CWzVerwaltungDoc& doc, int nQuelle, std::string strManuell);

    const std::string& Quelltext() const { return m_strQuelle; }
    // The free places admissible for the source, each with its own place ("manuell" entries
    // too); the first is preselected.
    const std::vector<SEintrag>& Ziele() const { return m_aZiele; }
    // OK with the combo's text and the index of the chosen entry (-1 when the text was typed):
    // true ends the dialog with OK and Ziel() set (0 = none), false with Cancel.
    bool OnOK(const std::string& strText, int nAuswahl, IWzDialogMelder& melder);
    int Ziel() const { return m_nZiel; }

private:
    const CWzVerwaltungDoc& m_doc;
    int m_nQuelle;
    std::string m_strManuell;
    std::string m_strQuelle;
    std::vector<SEintrag> m_aZiele;
    int m_nZiel = 0;
};

// Coolant: spray interval 0..150 1/min and two nozzles.
struct CWzKuehlmittelWerte {
    static constexpr int kMaxIntervall = 150;
    int nIntervall = 0;
    int bDuese1 = 0;
    int bDuese2 = 0;
    static CPruefErgebnis PruefeIntervall(int n);
};

// The angle heads of the tool-DXF directory: "kein Winkelkopf" first, then the title of every
// "*.wk" file. A directory that cannot be read is reported as error 90001/114.
std::vector<std::string> WinkelkopfListe(const std::filesystem::path& dxfVerzeichnis, const std::string& strKein,
                                         IFehlerSenke& senke);
// The holder drawings: the titles of "A*.dxf" in name order, then the generic holder.
std::vector<std::string> AufnahmeListe(const std::filesystem::path& dxfVerzeichnis,
                                       const std::string& strFreieAufnahme, IFehlerSenke& senke);

// Thread parameters of a tap with the firm and customer defaults of "Gewindevorgaben.xml".
struct SGewindeWerte {
    std::string strGroesse;
    int nMaterial = 1; // 1 Aluminium, 2 Stahl
    double dDrehzahl = 0, dKernbohrung = 0, dKorrektur = 0 /* percent */, dSteigung = 0;
    bool operator==(const SGewindeWerte&) const = default;
};

class CWzBohrparameterModell {
public:
    static const std::array<const char*, 6>& Groessen();
    static const char* MaterialName(int nMaterial) { return nMaterial == 2 ? "Stahl" : "Aluminium"; }

    explicit CWzBohrparameterModell(SGewindeWerte werte) : m_w(std::move(werte)) {}
    // Loads the thread-data file of the configuration directory; a file that cannot be loaded
    // is reported (33861) and the dialog goes on without defaults.
    void Oeffne(const std::filesystem::path& konfigurationVerzeichnis, IWzDialogMelder& melder);
    bool HatVorgaben() const { return m_bDokument; }
    // A default button: kind 1 firm, 2 customer values, for the material of the button.
    bool SetzeVorgabe(int nArt, int nMaterial);
    // A size chosen in the combo: a different size clears the values and sets Aluminium.
    void WaehleGroesse(const std::string& strGroesse);
    // OK: the checks of the fields (the first failure names its control), then the values go
    // into the customer section of the file. false: the dialog stays.
    bool OnOK(IWzDialogMelder& melder, int* pFehlerFeld = nullptr);

    SGewindeWerte m_w;
    std::vector<CGewindevorgabe> m_aVorgaben;

private:
    pugi::xml_document m_dok;
    bool m_bDokument = false;
    std::filesystem::path m_pfad;
};

// The tool dialog's controls of one row: label, edit, unit (0 = none).
struct SWzDialogZeile {
    int nLabel, nEdit, nEinheit;
};

// What the tool dialog needs from its window: the thread dialog.
class IWzDialogOberflaeche : public IWzDialogMelder {
public:
    // The thread dialog on the values; true after OK.
    virtual bool Gewindeparameter(SGewindeWerte& werte) = 0;
};

class CWzDialogModell {
public:
    static constexpr int IDC_PLATZ = 1865, IDC_TYP = 1031, IDC_AUFNAHME = 1235, IDC_GEWINDE = 1237;
    static constexpr int IDC_L1 = 1010, IDC_L2 = 1024, IDC_D1 = 1025, IDC_D2 = 1026, IDC_D3 = 1029;
    static constexpr int IDC_VB = 1032, IDC_VF = 1033, IDC_N = 1034, IDC_SL = 1035, IDC_W = 1086;
    static constexpr int IDC_K = 1051, IDC_P = 1052, IDC_AL1 = 1044, IDC_AD1 = 1046, IDC_AL2 = 1867, IDC_AD2 = 1868;
    static constexpr int IDC_MATERIAL = 1084, IDC_NAME = 1956, IDC_KOLLISION = 1127, IDC_VORSCHAU = 1232;
    static constexpr int IDC_WINKELKOPF = 1291, IDC_GEWINDE_KNOPF = 1699, IDC_KUEHLMITTEL = 1288;
    static constexpr int kVorschauPixel = 300;

    enum class EArt { Versteckt, Editierbar, NurLesen, Frei };
    static const std::array<SWzDialogZeile, 19>& ZeilenIds();
    // The table of rows by tool type (1..7).
    static EArt Art(int nTyp, int nZeile);

    struct SZeile {
        bool bSichtbar = false;
        bool bEditierbar = false;
        int nPosition = -1; // place among the shown rows
    };

    // typNamen: the program's type names (entry 1..7); umgebung: tool-DXF directory and the
    // generic holder's text; grenzen: what the field limits depend on.
    CWzDialogModell(CWzDaten& daten, std::array<std::string, 8> typNamen, CWzZeichnungsUmgebung umgebung,
                    CWzDatenGrenzen grenzen, IWzDialogOberflaeche& ui);

    // Opening: members from the record, caption, type list, rows (with the first type's
    // defaults for a new tool), holder list, preview.
    void Oeffne();

    int Titel() const { return m_bNeu ? IDS_NEU : IDS_AENDERN; }
    const std::vector<std::string>& Typliste() const { return m_aTypliste; }
    const std::vector<std::string>& Aufnahmeliste() const { return m_aAufnahmen; }
    // The entry of the holder list that shows the holder text.
    int AufnahmeIndex() const;
    std::array<SZeile, 19> Zeilen() const;
    bool GewindeKnopfSichtbar() const { return Typ() == WZ_TYP_GEWINDEBOHRER; }

    // Text of a control as the dialog shows it (numbers with up to three decimals).
    std::string Text(int nId) const;
    double Wert(int nId) const;

    // Leaving a field with the text typed: checks it, writes it into the working copy and
    // rebuilds the preview when the copy changed. A failed check leaves the field as it was.
    CPruefErgebnis VerlasseFeld(int nId, const std::string& strText);
    // A type or holder chosen in the lists.
    void WaehleTyp(const std::string& strTyp);
    void WaehleAufnahme(const std::string& strAufnahme);
    // "&Gewinde": the thread dialog and its values.
    void OnGewinde();
    void OnKuehlmittel(const CWzKuehlmittelWerte& w);
    void OnWinkelkopf(const std::string& strWahl, const std::string& strKein);
    void Kollisionskurve(bool bAn);

    struct SOkErgebnis {
        bool bOk = false;
        int nFokus = 0;       // control that takes the focus after a failed check
        int nFeld = 0;        // the field whose check failed
    };
    // Type into the copy, pair checks, then the record takes the copy.
    SOkErgebnis OnOK();

    // Renders the preview into a 300 x 300 device context: white, 10 pixels of margin, y up,
    // black lines. Without a drawing only the white area (and the note stays in Hinweis()).
    void ZeichneVorschau(plattform::CGeraetekontext& dc);
    const CDxfZeichnung& Vorschau() const { return m_vorschau; }
    // A short note when the preview could not be drawn (a drawing is unreadable), else empty.
    const std::string& VorschauHinweis() const { return m_strHinweis; }
    const CWzDaten& Arbeitskopie() const { return m_kopie; }
    bool Kollision() const { return m_bKollision; }
    const SGewindeWerte& Gewinde() const { return m_gewinde; }

private:
    int Typ() const;
    bool IstFreieAufnahme() const { return m_umgebung.IstFreieAufnahme(m_strAufnahme); }
    void OrdneFelderAn(bool bVorgaben);
    void LadeAus(const CWzDaten& d);
    void ErzeugeZeichnung();
    void SetzeLaenge3();

    CWzDaten& m_daten;
    CWzDaten m_kopie;
    std::array<std::string, 8> m_typNamen;
    CWzZeichnungsUmgebung m_umgebung;
    CWzDatenGrenzen m_grenzen;
    IWzDialogOberflaeche& m_ui;

    bool m_bNeu = false;
    std::map<int, double> m_d; // edit fields by control; diameters as diameters
    std::string m_strTyp, m_strAufnahme, m_strName, m_strMaterial;
    SGewindeWerte m_gewinde;
    bool m_bKollision = false;
    // The dialog's copies of the record's coolant and angle-head values.
    CWzKuehlmittelWerte m_kuehlung;
    int m_bWinkelkopf = 0, m_nWinkelkopfRichtung = 0;
    std::array<double, 6> m_adWinkelkopf{};
    std::string m_strWinkelkopf;
    double m_dKorrekturfaktor = 1.0, m_dLaenge3 = 0.0;

    std::vector<std::string> m_aTypliste, m_aAufnahmen;
    CDxfZeichnung m_vorschau;
    bool m_bVorschau = false;
    std::string m_strHinweis;
};
