#pragma once
// The trial set-up screen without its windows: one row per head of the head list with its mark,
// the marking by key, click and Space, the sort by column text, keys and menu 242, and the run
// of its progress dialog as a step machine: each step loads one marked pass, sets it up on the
// live clamping places with every place allowed and takes it off again at once, and writes the
// outcome into the row and the head list. The frame and its dialog show what the model holds.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"
#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <span>
#include <vector>

class CAufspannplatzVerwaltung;
struct CBasisUmgebung;
class CPlcAbbild;

class ITestruestenOberflaeche : public virtual IBildschirmNavigation {
public:
    // Message nText of the string table (exclamation icon), %1 replaced by strEinfuegung.
    virtual void Meldung(int nText, const std::string& strEinfuegung = {}) = 0;
    // Whether an editable pass editor has this file open.
    virtual bool BgEditiert(const std::filesystem::path& pfad) const = 0;
    // The progress dialog, modal; the run goes on under its loop.
    virtual void Testdialog() = 0;
    // The list shows the model's rows again.
    virtual void Aktualisiere() = 0;
};

// What a trial reaches of the program, taken anew for every step. A member that is null makes
// the steps count the pass as not set-up-able.
struct CTestruestenUmgebung {
    CBgKopfListe* pListe = nullptr;
    CAufspannplatzVerwaltung* pPlaetze = nullptr;
    std::filesystem::path auftragVerzeichnis;
    const CBasisUmgebung* pBasis = nullptr;
    std::function<const CAufspannplatzUmgebung*()> ruestUmgebung;
    // The PLC image whose clamp-mask bytes a trial puts back; null: left as they are.
    CPlcAbbild* pAbbild = nullptr;
};

struct STestruestZeile {
    // BG name, Soll, Ist, Profiltyp, Profillänge "%s mm", Positions-, Auftragsnummer, Info-Daten.
    std::array<std::string, 8> aSpalten;
    int nMarke = 3;     // state image and image
    long nIndex = 0;    // index of the head in the head list when filled
    bool operator==(const STestruestZeile&) const = default;
};

// The model is the screen's port for the head list's refreshes (it registers as a head-list
// window while the screen is open).
class CBgTestruestenModell final : public IBgListenFenster {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#GV9vu252Stam";
    static constexpr const char* kDokument = kDokumentTestruesten;
    static constexpr const char* kRahmen = kRahmenTestruesten;

    enum : int {
        MARKE_NICHT = 3,
        MARKE_FEHLER = 4,       // not set-up-able
        MARKE_MARKIERT = 6,
        MARKE_RUESTBAR = 7,
        MARKE_ABGELEHNT = 9,    // the table refused the pass
    };
    // Marking by command: 0 clear, 1 third character 'S', 2 third character 'E', 3 all.
    enum class EMarkieren { Loeschen = 0, S = 1, E = 2, Alle = 3 };

    static constexpr std::array<int, 8> ZUSATZBREITE = {36, 20, 20, 20, 20, 20, 20, 20};
    static constexpr std::array<int, 8> MINDESTBREITE = {80, 60, 60, 80, 80, 80, 80, 80};
    static constexpr int SPALTE_RECHTSBUENDIG = 4;

    static std::span<const SFunktionstaste> Tasten();
    static const std::vector<SMenuePunkt>& Menue();

    // What the progress dialog shows.
    struct SLauf {
        bool bLaeuft = false;     // timer active
        bool bFertig = false;     // every marked pass tried: the button reads "Fertig"
        int nAnzahl = 0;          // progress range 0..nAnzahl
        int nPosition = 0;        // passes tried
        int nRuestbar = 0;        // field 1344
        int nNichtRuestbar = 0;   // field 1345
        std::string strAktuell;   // field 1276
    };

    CBgTestruestenModell(std::function<CTestruestenUmgebung()> umgebung, ITestruestenOberflaeche& ui);

    // Every head gets a row (hint 0), or the rows of that name are brought up to date.
    void FuelleListe();
    void FuelleListe(const std::string& strBgName);
    const std::vector<STestruestZeile>& Zeilen() const { return m_aZeilen; }
    int SucheZeile(const std::string& strBgName) const;
    // The mark a row shows for its head.
    static int Marke(const CBgKopfdaten& kopf);

    bool BehandeltBefehl(unsigned nBefehl) const;
    // nZeile: the selected row, or -1. False when the command is none of this screen's.
    bool OnBefehl(unsigned nBefehl, int nZeile);

    void Markiere(EMarkieren art);
    // F6: the passes that could not be set up are marked again.
    void MarkiereNichtRuestbare();
    // A click on a row: a marked row is unmarked; any other is marked unless an editor holds
    // the pass (message 33025).
    void KlickeZeile(int nZeile);
    // Space on the selected row: marked becomes unmarked, anything else marked.
    void Leertaste(int nZeile);
    // A click on a column header: that column ascending, again descending.
    void KlickeSpalte(int nSpalte);
    int SortSpalte() const { return m_nSortSpalte; }

    // The dialog's start: false (the dialog ends) when no row is marked, after message 33078.
    bool Starte();
    // One timer step: one marked pass tried. Does nothing inside another step, while not
    // running, or while a set-up holds at the test display.
    void Schritt();
    // Cancel or "Fertig": the run stops.
    void Abbrechen();
    const SLauf& Lauf() const { return m_lauf; }

    // IBgListenFenster: the head list changed. The screen follows the production screen's
    // notices (every change reaches them): hint 0 the whole list, otherwise the rows of the name.
    void AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName) override;

private:
    void Sortiere();
    // One trial of the pass; the row's mark after it.
    int Teste(const std::string& strName);

    std::function<CTestruestenUmgebung()> m_umgebung;
    ITestruestenOberflaeche& m_ui;
    std::vector<STestruestZeile> m_aZeilen;
    std::array<unsigned char, 8> m_abRichtung{};
    int m_nSortSpalte = 0;

    SLauf m_lauf;
    // The names of the marked rows in list order as the run started (rows may be refilled in
    // between).
    std::vector<std::string> m_aZuTesten;
    // Keeps a step from running inside another (the set-up may run an event loop while it
    // waits at the test display).
    bool m_bSchrittAktiv = false;
};

class CProgramm;
// The trial's view of the program's assembly.
CTestruestenUmgebung TestruestenUmgebung(CProgramm& programm);
