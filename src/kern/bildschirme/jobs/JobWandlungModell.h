#pragma once
// The job creation screen ("Job-Wandlung", menu 220) without its windows: function keys and
// menu, the rows of the program's head list with their marks, the sort of the name column,
// single and group marking, and the writing of a new job file from the marked passes. Also the
// rule of the job-name dialog (template 221) that the job screen's rename shares. The frame
// shows what the model asks for through IJobWandlungOberflaeche; tests give a fake.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/eingaben/CustomDDX.h"
#include "kern/rahmen/KervToolBarModell.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <span>
#include <vector>

class CBgKopfListe;
class CProgramm;
class IFehlerSenke;

class IJobWandlungOberflaeche : public virtual IBildschirmNavigation {
public:
    // Message nText with %1, exclamation icon.
    virtual void Meldung(int nText, const std::string& strEinfuegung) = 0;
    // OK/Cancel with the exclamation icon; true for OK.
    virtual bool OkAbbrechen(int nText, const std::string& strEinfuegung) = 0;
    // Whether a pass editor holds exactly this pass file open for editing.
    virtual bool WirdEditiert(const std::filesystem::path& pfad) const = 0;
    // The job-name dialog (template 221) preset with name and first line; it accepts only
    // what CJobWandlungModell::PruefeJobName and PruefeInfo accept. false on Cancel.
    virtual bool JobNameDialog(std::string& strName, std::string& strInfo) = 0;
    // The job screen, when open, reads its directory again.
    virtual void JobListeGeaendert() = 0;
    // The list shows the model's rows and marks again.
    virtual void AktualisiereListe() = 0;
};

// What the screen works on; everything named must outlive the model.
struct CJobWandlungUmgebung {
    const std::string* pJobVerzeichnis = nullptr;
    const std::string* pAuftragVerzeichnis = nullptr;
    const CBgKopfListe* pListe = nullptr; // the program's head list
    IFehlerSenke* pFehler = nullptr;      // the error dialog
};

CJobWandlungUmgebung JobWandlungUmgebung(CProgramm& programm);

// One row: the pass overview's eight column texts, the head's index, the mark and the colour.
struct SJobWandlungZeile {
    std::array<std::string, 8> aSpalten;
    std::size_t nKopf = 0;
    bool bMarkiert = false;
    bool bBlau = false;
    bool operator==(const SJobWandlungZeile&) const = default;
};

class CJobWandlungModell {
public:
    // State images of bitmap 134.
    static constexpr int BILD_NICHT_MARKIERT = 3;
    static constexpr int BILD_MARKIERT = 6;
    static constexpr std::uint8_t SORTIERUNG_AUFSTEIGEND = 1;
    static constexpr std::uint8_t SORTIERUNG_ABSTEIGEND = 2;

    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Job-Wandlung";

    static std::span<const SFunktionstaste> Tasten();
    static const std::vector<SMenuePunkt>& Menue();
    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::AKTIVER_JOB;

    // The job-name dialog: a name of 1 to 15 characters that may name a file (not only dots),
    // and a first line of at most 40 characters.
    static CPruefErgebnis PruefeJobName(const std::string& strName);
    static CPruefErgebnis PruefeInfo(const std::string& strInfo);

    CJobWandlungModell(CJobWandlungUmgebung umgebung, IJobWandlungOberflaeche& ui);

    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);

    // Refills from the head list and sorts; every mark is lost.
    void Fuelle();
    // A click on a column's header: only the name column sorts, its direction toggles.
    void KlickeKopf(int nSpalte);
    // A click on a row: its mark toggles, unless it is marked and its pass is being edited.
    void Klick(int nZeile);
    // 0 clears every mark; 1 marks the "BGS" passes (third character 'S'), 2 the "BGE" ones,
    // 3 all.
    void SetzeMarkierungen(int nArt);
    // Writes the marked passes into a new job under a name from the dialog.
    void JobErzeugen();

    const std::vector<SJobWandlungZeile>& Zeilen() const { return m_aZeilen; }
    std::uint8_t Richtung() const { return m_nRichtung; }

private:
    void Sortiere();
    std::filesystem::path BgPfad(const SJobWandlungZeile& z) const;

    CJobWandlungUmgebung m_u;
    IJobWandlungOberflaeche& m_ui;
    std::vector<SJobWandlungZeile> m_aZeilen;
    std::uint8_t m_nRichtung = SORTIERUNG_ABSTEIGEND;
};
