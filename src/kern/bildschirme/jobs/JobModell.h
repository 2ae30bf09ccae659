#pragma once
// The job screen ("Job-Dateien", menu 184) without its windows: function keys and menu, the
// list of job files with their first line, date and time sorted by job number, and what
// loading, copying, deleting, converting, showing and renaming a job do to the job directory,
// the job's companion files and its status file. The frame shows what the model asks for
// through IJobOberflaeche; tests give a fake.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/jobs/JobDatei.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "plattform/TextNummern.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CProgramm;

// The bar-code labels of a job, printed and laid out by the window side. A screen without them
// keeps F8 ("BarCode drucken") and menu item 33058 ("EtikettenLayout") disabled.
class IJobEtiketten {
public:
    virtual ~IJobEtiketten() = default;
    // F8: the labels of the job (its full path); true when every label was printed, false
    // after the failure was shown (or the print options were cancelled).
    virtual bool DruckeEtiketten(const std::filesystem::path& job) = 0;
    // Menu item 33058: the label layout.
    virtual void EtikettenLayout() = 0;
};

class IJobOberflaeche : public virtual IBildschirmNavigation {
public:
    // Message nText with %1, %2, ... from the insertions, exclamation icon.
    virtual void Meldung(int nText, const std::vector<std::string>& aEinfuegungen = {}) = 0;
    // Yes/No with the question icon, No the default; true for Yes.
    virtual bool Frage(int nText, const std::string& strEinfuegung) = 0;
    // OK/Cancel with the exclamation icon; true for OK.
    virtual bool OkAbbrechen(int nText, const std::string& strEinfuegung) = 0;
    // The job-name dialog (template 221) preset with name and first line; it accepts only
    // what CJobNamenRegel accepts. false on Cancel.
    virtual bool JobNameDialog(std::string& strName, std::string& strInfo) = 0;
    // The dialog library's copy-files dialog in mode 0 without a copy routine, modal.
    virtual void KopierDialog(const std::string& strQuelle, const std::string& strZiel,
                              const std::string& strFilter) = 0;
    // Pane 0 of the main window's status bar.
    virtual void Statuszeile(int nText) = 0;
    // The conversion's status dialog, shown until WandlungEndet; null when it cannot be shown.
    virtual IJobWandlungAnzeige* WandlungBeginnt(const std::string& strJob) = 0;
    virtual void WandlungEndet() = 0;
    // Whether a job display screen shows exactly this path.
    virtual bool IstJobAngezeigt(const std::string& strPfad) const = 0;
    // Opens a job display screen on the path; false when the job cannot be loaded.
    virtual bool ZeigeJob(const std::string& strPfad) = 0;
    // The list shows the model's rows again.
    virtual void AktualisiereListe() = 0;
};

// What the screen works on, taken anew for every command (the settings may change meanwhile).
struct CJobUmgebung {
    // The job, order, macro, profile and DXF directories, the error dialog, the status file
    // (its current job) and the conversion's ports; pAnzeige is set for each conversion.
    CJobDateiUmgebung datei;
    const std::string* pStatusVerzeichnis = nullptr;
    std::string strStandardLesen;     // "Standardverzeichnis lesen"
    std::string strStandardSchreiben; // "Standardverzeichnis schreiben"
    bool bBuero = false;              // office PC: a conversion continues in the pass overview
    IJobEtiketten* pEtiketten = nullptr;
    bool bBarCodeAktiv = false;       // the feature switch "BarCodeAktiv.txt"; off: both label
                                      // commands only answer 33031
};

// The program's job surroundings: the conversion's ports of CProgramm, its directories and
// settings and the installation type.
CJobUmgebung JobUmgebung(CProgramm& programm);

// One row of the job list.
struct SJobZeile {
    std::string strName;    // file name with extension
    std::string strInfo;    // first line (UTF-8), empty when unreadable
    std::string strDatum;   // "dd.mm.yy"
    std::string strUhrzeit; // "hh:mm:ss"
    long nNummer = 0;       // the leading digits' value, the sort key
    bool operator==(const SJobZeile&) const = default;
};

class CJobModell {
public:
    // Error locations of the first-line replacement of a renamed job.
    static constexpr int FEHLERORT_TEMP = 33550;
    static constexpr int FEHLERORT_SCHREIBEN = 33551;
    static constexpr int FEHLERORT_LESEN = 33552;

    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#job-dateien";
    static constexpr const char* kDokumentAnzeige = kDokumentJobAnzeige;
    static constexpr const char* kFilter = "*.qex";
    // A job name without its extension has at most this many characters.
    static constexpr std::size_t MAX_NAME = 15;

    static constexpr std::array<int, 4> MINDESTBREITE = {120, 80, 80, 80};

    static const std::array<SFunktionstaste, 12>& Tasten();
    static const std::vector<SMenuePunkt>& Menue();
    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::AKTIVER_JOB;
    // Each column its header's width + 20, at least its minimum; column 1 takes what the
    // others leave of nVerfuegbar.
    static std::array<int, 4> SpaltenBreiten(const std::function<int(int)>& kopfBreite, int nVerfuegbar);

    CJobModell(std::function<CJobUmgebung()> umgebung, IJobOberflaeche& ui);

    // Whether the command acts now; aAuswahl are the selected rows.
    bool BehandeltBefehl(unsigned nBefehl, const std::vector<int>& aAuswahl) const;
    // Runs a command on the selected rows (indices into Zeilen(), in list order); nFokus is the
    // row both selected and focused, -1 when there is none. false when not this screen's.
    bool OnBefehl(unsigned nBefehl, const std::vector<int>& aAuswahl, int nFokus);
    // The Delete key: only its first key-down deletes, not the repeats while it is held.
    bool EntfTaste(bool bWiederholung, const std::vector<int>& aAuswahl);

    // Reads the job directory anew.
    void Fuelle();
    const std::vector<SJobZeile>& Zeilen() const { return m_aZeilen; }
    // The current job's file name, empty when none is current.
    std::string AktuellerJob() const;

    // --- rules
    // A job file of the list: at most 15 characters and ".qex" (any case), a usable name.
    static bool IstJobdatei(std::string_view strName);
    // The name's leading digits as a number (0 without), saturated.
    static long JobNummer(std::string_view strName);
    // The job's base: its name without ".qex".
    static std::string Basis(std::string_view strName);
    // A companion of the job base: base, two characters, ".dat".
    static bool IstBegleitdatei(std::string_view strDatei, std::string_view strBasis);
    // The first line of a file in code page 1252; nullopt when it cannot be opened,
    // bHatZeile false for a file without any line.
    static std::optional<std::string> ErsteZeile(const std::filesystem::path& pfad, bool& bHatZeile);

private:
    std::vector<std::string> Namen(const std::vector<int>& aAuswahl) const;
    void Kopiere(bool bLaden);
    void Loesche(const std::vector<int>& aAuswahl);
    void Wandle(int nFokus);
    void Zeige(const std::vector<int>& aAuswahl);
    void BenenneUm(const std::vector<int>& aAuswahl);
    void DruckeEtiketten(int nFokus);
    void EtikettenLayout();
    // Replaces the first line of the renamed job atomically; false after the error was shown.
    bool ErsetzeErsteZeile(const CJobUmgebung& u, const std::filesystem::path& pfad, const std::string& strInfo,
                           const std::string& strAlterName);
    void NeuZeigen();

    std::function<CJobUmgebung()> m_umgebung;
    IJobOberflaeche& m_ui;
    std::vector<SJobZeile> m_aZeilen;
};
