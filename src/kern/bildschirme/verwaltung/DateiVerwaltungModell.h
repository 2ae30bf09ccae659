#pragma once
// The file management screen without its windows: the file kinds, the function-key sets, the
// toolbar title, the rows of the list and their sort, and what each command does to the files
// and to the program's lists (profiles, macros, machining passes). The frame shows what the
// model asks for through IDateiVerwaltungOberflaeche; tests give a fake.

#include "kern/anwendung/Verzeichnisse.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "plattform/TextNummern.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

class CFortschritt;
class CProgrammeinstellungen;
class IBgKopfListe;
class IMakroListe;
class IProfilListe;
class IStartAnzeige;
class IStatusDatei;
struct CProgrammKontext;

// A screen that lists files of a directory the file management changes (the profile screen,
// the job screen) implements it in its document; the frame finds the open one.
class IDateiAenderungsAnzeige {
public:
    virtual ~IDateiAenderungsAnzeige() = default;
    // The files changed: the views are updated with that hint.
    virtual void DateienGeaendert(long nHinweis) = 0;
};

inline constexpr long PROFIL_HINWEIS_LISTE_NEU = 33460;

class IDateiVerwaltungOberflaeche : public virtual IBildschirmNavigation {
public:
    virtual ~IDateiVerwaltungOberflaeche() = default;
    // Yes/No with the question icon, No the default; true for Yes.
    virtual bool Frage(const std::string& strText) = 0;
    // A message with the exclamation icon.
    virtual void Meldung(const std::string& strText) = 0;
    virtual std::string Text(int nr) const = 0;
    // The list shows the model's rows again; the frame takes the focus (its keys change).
    virtual void AktualisiereListe() = 0;
    virtual void NimmFokus() = 0;
    // Every row selected (or none); the list is repainted.
    virtual void MarkiereAlle(bool bMarkiert) = 0;
    // The copy dialog of the dialog library, modal.
    virtual void KopierDialog(const std::string& strQuelle, const std::string& strZiel, const std::string& strFilter,
                              int nModus) = 0;
    // The splash window as progress window; null where none can be shown.
    virtual IStartAnzeige* Fortschrittsfenster() = 0;
    // The open screen of that frame class is told that its files changed.
    virtual void MeldeDateienGeaendert(const char* strRahmenKlasse, long nHinweis) = 0;
};

// One row of the list: file name, size, date and attribute texts.
struct CDateiZeile {
    std::string m_strName;
    std::string m_strGroesse;
    std::string m_strDatum;
    std::string m_strAttribute;
    bool operator==(const CDateiZeile&) const = default;
};

// What the screen reads of the program when it asks: the directories of the file kinds, the
// clamping places, the program settings (the default directories of loading and saving), the
// current job, the head list, the profiles and macros it rebuilds and the switch that shows
// their reading errors meanwhile. Without a program it is empty.
struct CDateiVerwaltungProgramm {
    const CVerzeichnisse* pVerzeichnisse = nullptr;
    CAufspannplatzVerwaltung* pPlaetze = nullptr;
    const CProgrammeinstellungen* pEinstellungen = nullptr;
    const IStatusDatei* pStatus = nullptr;
    IBgKopfListe* pBgKopfListe = nullptr;
    IProfilListe* pProfile = nullptr;
    IMakroListe* pMakros = nullptr;
    bool* pFehlerAnzeigen = nullptr;
};
// The record as the program's context holds it now; null gives the empty record.
CDateiVerwaltungProgramm DateiVerwaltungProgramm(CProgrammKontext* pKontext);

// What the screen works on: the program, asked anew for every command, and the surroundings of
// deleting a pass file, whose places and list, when null, are the program's at that time.
struct CDateiVerwaltungUmgebung {
    std::function<CDateiVerwaltungProgramm()> programm = [] { return CDateiVerwaltungProgramm{}; };
    CBgLoeschUmgebung bgLoeschen;
};

class CDateiVerwaltungModell {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/titel.html";
    static constexpr const char* kRahmenProfile = kRahmenProfil;

    // One file kind: its command, the key of the selection set and its caption, the pattern,
    // the directory of the context (CVerzeichnisse) and the toolbar title.
    struct SArtTabelle {
        unsigned nBefehl;
        short nTaste;     // in the selection set; -1 none
        int nTastenText;
        const char* strMuster;
        std::string CVerzeichnisse::*pVerzeichnis;
        int nTitel;
    };
    static const std::vector<SArtTabelle>& Arten();
    static const SArtTabelle* Art(unsigned nBefehl);

    // The keys of a key set (m_nTastenArt): the selection set, the file set, the table sets.
    static std::vector<SFunktionstaste> Tasten(unsigned nTastenArt);

    // Menu 327: one item per kind that has one, its text the command's number in the string
    // table; the status files are reached only here.
    static const std::vector<SMenuePunkt>& Menue();

    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::TITEL;
    // The title the toolbar shows for the kind shown; empty without one.
    std::string Titel() const;

    CDateiVerwaltungModell(CDateiVerwaltungUmgebung umgebung, IDateiVerwaltungOberflaeche& ui);

    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a command with the selected rows (indices into Zeilen(), in list order); false
    // when it is not this screen's.
    bool OnBefehl(unsigned nBefehl, const std::vector<int>& aAuswahl);
    // The Delete key: only its first key-down deletes, not the repeats while it is held.
    bool EntfTaste(bool bWiederholung, const std::vector<int>& aAuswahl);

    // The list of the kind (a hint that is no kind empties it), sorted by name.
    void Fuelle(unsigned nArt);
    // A click on a column's header: flips its direction and sorts by its text.
    void SortiereSpalte(int nSpalte);

    const std::vector<CDateiZeile>& Zeilen() const { return m_aZeilen; }
    unsigned DateiArt() const { return m_nDateiArt; }
    unsigned TastenArt() const { return m_nTastenArt; }
    const std::string& Verzeichnis() const { return m_strVerzeichnis; }
    const std::string& Muster() const { return m_strMuster; }
    int Sortierung(int nSpalte) const { return m_abSortierung[static_cast<std::size_t>(nSpalte)]; }

    // The row texts of one file (also for a test's expected values).
    static std::string GroessenText(std::uintmax_t nBytes);
    // Empty when the file's time is unknown.
    static std::string DatumText(const std::filesystem::path& pfad);
    static std::string AttributText(const std::filesystem::path& pfad);
    // "Eigene Tabellen": a name with a '.' only when the leading digits after it make 50 or more.
    static bool IstEigeneTabelle(std::string_view name);

private:
    void ZeigeArt(unsigned nArt);
    void Loesche(const std::vector<int>& aAuswahl);
    void HebeSchreibschutzAuf(const std::vector<int>& aAuswahl);
    void Kopiere(bool bLaden);
    void BaueListeNeu();
    // The program's head list: the surroundings' one, else the context's.
    CBgKopfListe* BgListe() const;
    void BaueProfileNeu();
    void BaueMakrosNeu();
    void BaueNeu(const std::function<std::vector<std::string>()>& vorher,
                 const std::function<void(const std::string&)>& lies, const std::function<void()>& nachher);

    CDateiVerwaltungUmgebung m_u;
    IDateiVerwaltungOberflaeche& m_ui;
    unsigned m_nDateiArt = 0;
    unsigned m_nTastenArt = 0;
    std::string m_strMuster;
    std::string m_strVerzeichnis;
    std::array<int, 4> m_abSortierung{};
    std::vector<CDateiZeile> m_aZeilen;
};
