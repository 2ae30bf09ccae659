#pragma once
// The machining-pass overview ("BG-Programmierung", menu 199) without its windows: function
// keys and menu, the rows of the head list with their keys, state images and colours, the
// sorting by column, the refresh by hint, the naming rule of a new pass, the set-up test, and
// what opening, creating, copying, deleting and exchanging passes do. The frame shows the
// dialogs the model asks for through IBgCreateOberflaeche; tests give a fake.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "plattform/TextNummern.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CAufspannplatzVerwaltung;
class CBgKopfdaten;
class CBgKopfListe;
class CProgramm;
class IBgLoeschAnzeige;
class IFehlerSenke;

// Answers of a message box.
enum class EBgAntwort { Ja, Nein, Abbrechen, Ok };
// Buttons of a question; the first named is not the default unless said.
enum class EBgKnoepfe { JaNein, JaNeinAbbrechen, OkAbbrechen };

class IBgCreateOberflaeche : public virtual IBildschirmNavigation {
public:
    // Message nText with %1 = strEinfuegung, exclamation icon.
    virtual void Meldung(int nText, const std::string& strEinfuegung) = 0;
    // Question nText with %1; bNeinVorgabe makes No the default button.
    virtual EBgAntwort Frage(int nText, const std::string& strEinfuegung, EBgKnoepfe knoepfe,
                             bool bNeinVorgabe) = 0;
    // The name dialog (label "BG-Name") with strName as initial text; it refuses what
    // PruefeBgKennung refuses. true after OK with the name entered.
    virtual bool NameDialog(std::string& strName) = 0;
    // "Dateien kopieren": 32832 load, 32833 copy out, 0 cancel.
    virtual unsigned DateiDialog() = 0;
    // The copy-files dialog from quelle to ziel over files matching strFilter; it calls
    // kopiere for each chosen file and stops at its first 0.
    virtual void DateienKopieren(const std::string& quelle, const std::string& ziel, const std::string& strFilter,
                                 const std::function<int(const std::string&, const std::string&)>& kopiere) = 0;
    // Closes every open editor of that path without asking, then opens the pass in the editor
    // (pfad) or a new pass (pNeu: its head) and selects its first mode; false when it could
    // not be opened (the model then shows 32925).
    virtual bool OeffneEditor(const std::filesystem::path& pfad, bool bEditierbar, const CBgKopfdaten* pNeu) = 0;
    // Activates the screen's first document or opens one; bNeu closes the open ones first.
    virtual bool AktiviereOderOeffne(const char* strRahmenKlasse, const char* strDokumentKlasse, bool bNeu) = 0;
    // The whole list anew (view update with hint 0).
    virtual void Aktualisiere() = 0;
};

// What the overview works on; everything named must outlive the model.
struct CBgCreateUmgebung {
    const std::string* pAuftragVerzeichnis = nullptr;   // g_strAuftragVerzeichnis
    CBgKopfListe* pListe = nullptr;                     // g_aBgKopfdaten
    const CAufspannplatzVerwaltung* pPlaetze = nullptr; // null: nothing is set up
    IBgLoeschAnzeige* pLoeschAnzeige = nullptr;         // closes editors before a delete
    IFehlerSenke* pFehler = nullptr;
    std::string strStandardLesen;                       // "Standardverzeichnis lesen"
    std::string strStandardSchreiben;                   // "Standardverzeichnis schreiben"
};

// One row of the list: the eight column texts, the state image, the colour and the row key.
struct SBgZeile {
    long nSchluessel = 0;
    int nStatusbild = 3;
    bool bBlau = false;
    std::array<std::string, 8> aSpalten;
    bool operator==(const SBgZeile&) const = default;
};

// Sort column and each column's own direction: 0 not yet chosen, 1 ascending, 2 descending.
struct CBgSortierung {
    int nSpalte = 0;
    std::array<std::uint8_t, 8> aRichtung{};
    // A click on the column's heading.
    void Klick(int nSpalte);
};

class CBgCreateModell {
public:
    static constexpr std::array<int, 8> RAND = {36, 20, 20, 20, 20, 20, 20, 20};
    static constexpr std::array<int, 8> MINDESTBREITE = {80, 60, 60, 80, 80, 80, 80, 80};
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#227-10ra";

    static const std::array<SFunktionstaste, 12>& Tasten();
    static const std::vector<SMenuePunkt>& Menue();

    CBgCreateModell(CBgCreateUmgebung umgebung, IBgCreateOberflaeche& ui);

    // Whether the command acts now; aNamen are the selected rows' names.
    bool BehandeltBefehl(unsigned nBefehl, const std::vector<std::string>& aNamen) const;
    // Runs a command on the selected rows; false when it is not this screen's.
    bool OnBefehl(unsigned nBefehl, const std::vector<std::string>& aNamen);

    // --- the list
    static long Schluessel(const std::string& strName);
    static SBgZeile Zeile(const CBgKopfdaten& kopf);
    static std::vector<SBgZeile> Zeilen(const CBgKopfListe& liste);
    // Texts compared by byte; direction 1 ascending, else descending; equal texts keep order.
    static void Sortiere(std::vector<SBgZeile>& zeilen, const CBgSortierung& s);
    // The view's update: hint 0 refills; another hint with a name refreshes, adds or removes
    // that one row. Sorts again either way.
    static void Aktualisiere(std::vector<SBgZeile>& zeilen, const CBgKopfListe& liste, long nHinweis,
                             const std::string* pName, const CBgSortierung& s);
    // Column widths from the headings' widths; the last takes what the others leave.
    static std::array<int, 8> SpaltenBreiten(const std::function<int(int)>& kopfBreite, int nVerfuegbar);

    // --- rules
    // The proposal of "BG-Neu": the first free BGE number after the lowest run.
    static std::string NeuerName(const CBgKopfListe& liste);
    // A place that is not free holds this pass.
    bool IstGeruestet(const std::string& strName) const;
    // Copies one file of the exchange; 1 go on, 0 stop.
    int BgDateiKopieren(const std::string& strQuelle, const std::string& strZiel);

    const CBgCreateUmgebung& Umgebung() const { return m_u; }

private:
    std::filesystem::path Pfad(const std::string& strName) const;
    // Asks for a name that has no file yet; nullopt on Cancel.
    std::optional<std::string> FrageName(std::string strVorschlag);
    // Reads the head of the file and enters it into the list (kind 0).
    void TrageEin(const std::filesystem::path& pfad);
    void Oeffne(const std::string& strName);
    void Neu();
    void Kopiere(const std::string& strName);
    void Loesche(const std::vector<std::string>& aNamen);
    void DateienKopieren();

    CBgCreateUmgebung m_u;
    IBgCreateOberflaeche& m_ui;
};

// Copies a file through a temporary file in the target's directory renamed over the target,
// so that a failed copy leaves the old target as it was. False on any failure.
bool KopiereDateiAtomar(const std::filesystem::path& quelle, const std::filesystem::path& ziel);

// The overview's view of the program's assembly: order directory, clamping places and the
// program settings' standard directories (the frame adds its list, delete display and error
// sink); empty without a program.
CBgCreateUmgebung BgCreateUmgebung(CProgramm* pProgramm);
// The active job's name for the screen toolbar of the pass and job screens; none without a
// program or before its status file is read.
std::optional<std::string> AktiverJob(CProgramm* pProgramm);
