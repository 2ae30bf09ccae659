#pragma once
// The production screen without its windows: function keys by pane, menu 324, the requests to
// the coordination, the set-up of a pass from its four entries, the take-off of every place,
// the clamp positioning's decision, the operator prompts and the texts of the clamping-place
// dialog. The frame shows what the model asks for through IBearbeitungOberflaeche; tests give a
// fake. The model is also the screen's port for the core: the head list's refresh
// (IBgListenFenster) and the take-off report (IBearbeitungsAnzeige).

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/produktion/BearbeitungListeModell.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/fehler/FehlerDaten.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"

#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CAufspannplatzVerwaltung;
class CBarCode;
struct CBasisUmgebung;
class CBgDaten;
class CKoordination;

// The fourteen texts of the clamping-place dialog (template 188), by control.
struct SAufspannplatzTexte {
    std::string strBgName;        // 1009
    std::string strAuftrag;       // 1342
    std::string strAufspannlage;  // 1016
    std::string strAnsicht;       // 1019
    std::string strDraufsicht;    // 1020
    std::string strInfo;          // 1013
    std::string strIst;           // 1018
    std::string strLage;          // 1012
    std::string strPosition;      // 1343
    std::string strLaenge;        // 1014
    std::string strProfiltyp;     // 1015
    std::string strSoll;          // 1017
    std::string strPlatz;         // 1169
    std::string strAnlage;        // 1264
    bool bFestanschlag = false;   // the sketch's background is yellow
    bool operator==(const SAufspannplatzTexte&) const = default;
};

// The dialog's texts for the pass copy of a place.
SAufspannplatzTexte AufspannplatzTexte(const CBgDaten& bg);
// The clamping position: the two characters after the '.' of "Profiltyp" ("812.5" gives 50).
long Aufspannlage(const std::string& strProfiltyp);

class IBearbeitungOberflaeche : public virtual IBildschirmNavigation {
public:
    enum class ESymbol { Ausrufezeichen, NurOk };
    // Message nText of the string table, %1 replaced by strEinfuegung.
    virtual void Meldung(int nText, const std::string& strEinfuegung = {}, ESymbol s = ESymbol::Ausrufezeichen) = 0;
    // The error dialog.
    virtual void ZeigeFehler(const CFehlerDaten& daten) = 0;
    virtual void WarteCursor(bool bEin) = 0;
    // Shows the pane the model switched to, with its keys.
    virtual void ZeigeAnsicht() = 0;
    // Every view of the screen shows the model again (the list rows, the occupancy).
    virtual void Aktualisiere() = 0;
    // Closes an open pass editor of that file through its own close path; false while it stays.
    virtual bool SchliesseBgEditor(const std::filesystem::path& pfad) = 0;
    // The clamping-place dialog on place nPlatz, modal; true after OK.
    virtual bool AufspannplatzDialog(short nPlatz) = 0;
    // The clamp positioning screen afresh, with the pass handed over through the environment.
    virtual void OeffneSpannbockPositionierung() = 0;
    // The prompt dialog (CMeldung), modal until the operator closes it.
    virtual void Aufforderung(int nText) = 0;
    virtual bool AktiviereOderOeffne(const char* strRahmenKlasse, const char* strDokumentKlasse) = 0;
    // Closes every open document of that class first (the trial set-up starts afresh).
    virtual void SchliesseDokumente(const char* strDokumentKlasse) = 0;
    // Message nText with %1 and %2 replaced.
    virtual void Meldung2(int nText, const std::string& str1, const std::string& str2) = 0;
    // Ends the open clamping-place dialog as confirmed.
    virtual void SchliesseAufspannplatzDialog() = 0;
};

// What the screen reaches of the program, taken anew for every command (documents open and
// close in between). A member that is null makes the commands that need it do nothing.
struct CBearbeitungUmgebung {
    CKoordination* pKoordination = nullptr;
    CAufspannplatzVerwaltung* pPlaetze = nullptr;
    CBgKopfListe* pListe = nullptr; // must outlive the model
    std::filesystem::path auftragVerzeichnis;
    // The evaluation of passes as they are loaded for a set-up.
    const CBasisUmgebung* pBasis = nullptr;
    // The set-up environment of the production services; null while no configuration is loaded.
    std::function<const CAufspannplatzUmgebung*()> ruestUmgebung;
    // Hands the clamp positioning screen the pass it opens with next (null: none).
    std::function<void(const CBgDaten*)> spannbockPosBg;
};

class CBearbeitungModell final : public IBgListenFenster, public IBearbeitungsAnzeige {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Bearbeitung";

    enum class EAnsicht { Belegung = 1, Teileliste = 2 };
    // Where a set-up comes from; their rules differ.
    enum class EEinstieg { Taste, Doppelklick, Enter, Scan };

    // The twelve keys for the pane shown.
    static std::array<SFunktionstaste, 12> Tasten(EAnsicht ansicht);
    // Toolbar 150: the parts-list button beside the active job (the series set-up shows the same).
    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}, {ID_TASTE_TEILELISTE, TBBS_BUTTON, 1}}; }
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::AKTIVER_JOB;
    static const std::vector<SMenuePunkt>& Menue();

    CBearbeitungModell(std::function<CBearbeitungUmgebung()> umgebung, IBearbeitungOberflaeche& ui);

    EAnsicht Ansicht() const { return m_eAnsicht; }
    CBearbeitungListeModell* Liste() { return m_pListe.get(); }

    // Whether the command acts now (nZeile: the selected row of the parts list, or -1).
    bool BehandeltBefehl(unsigned nBefehl, int nZeile) const;
    // Runs a command; false when it is none of this screen's.
    bool OnBefehl(unsigned nBefehl, int nZeile);

    // The set-up of the pass in row nZeile from that entry; the place index or a value < 0.
    short OnRuesten(EEinstieg einstieg, int nZeile);
    // F9: the clamp positioning of the pass in row nZeile.
    void OnSpannbockPosition(int nZeile);
    // Takes every occupied place off (F8).
    void OnAbruesten();
    // The clamp positioning screen with the pass; without one message 33129. Without that
    // screen in the program nothing happens (the failed set-up has marked the pass).
    void OeffneSpannbockPositionierung(const CBgDaten* pBg);

    // One tick of the prompt timer: each prompt once per rising edge of its coordination flag.
    void MeldungTakt();

    // The bar-code scanner the screen polls (not owned; null: none).
    void SetzeBarCode(CBarCode* pBarCode) { m_pBarCode = pBarCode; }
    // One poll of the scanner: a code read is checked and its pass set up.
    void BarCodeTakt();
    // A scanned code: checked against the pass files and the job, answered good or bad (each
    // refusal before its message), its pass set up; a clamping-place dialog still open for
    // the previous scan is confirmed first.
    void OnBarCodeGelesen(const std::string& strCode);

    // The views are brought up to date: hint 0 the whole list, hint 1 or 2 the rows of a pass.
    void Hinweis(long nHinweis, const std::string* pBgName);

    // IBgListenFenster: the head list changed.
    void AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName) override;
    // IBearbeitungsAnzeige: a pass left its place.
    void BgAbgeruestet(const std::string& strBgName) override;

private:
    // Steps 3 to 10 of a set-up of pass N.
    short Ruesten(EEinstieg einstieg, const std::string& N, bool bTestAbgelehnt);
    // A scan still unanswered gets the bad read (before the refusal's message).
    void ScanSchlecht();
    bool WechsleAnsicht(unsigned nBefehl);
    // Steps 3 to 5 of a set-up: refusal, editor, load and check; false when stopped.
    bool LadeBg(const std::string& strName, EEinstieg einstieg, bool bMarkieren, CBgDaten& bg);
    bool Serie() const;

    std::function<CBearbeitungUmgebung()> m_umgebung;
    IBearbeitungOberflaeche& m_ui;
    EAnsicht m_eAnsicht = EAnsicht::Teileliste;
    std::unique_ptr<CBearbeitungListeModell> m_pListe;
    CBgKopfListe* m_pListeVon = nullptr;
    // The places as the list is filled (the list model asks per head).
    const CAufspannplatzVerwaltung* m_pPlaetzeFuellen = nullptr;
    // The prompt of each coordination flag has been shown since the flag last rose.
    std::array<bool, 3> m_abGezeigt{};
    bool m_bImTakt = false;
    CBarCode* m_pBarCode = nullptr;
    // A scan is being checked and has had no reply yet.
    bool m_bScanOhneAntwort = false;
    // The clamping-place dialog is open (its event loop may deliver the next scan).
    bool m_bAufspannplatzDialog = false;
};

class CProgramm;
// The production screen's view of the program's assembly: its coordination, places, head list,
// order directory, evaluation and set-up environment.
CBearbeitungUmgebung BearbeitungUmgebung(CProgramm& programm);
