#pragma once
// The pass editor without its windows: the document's state (the pass, changed and editable
// flags, current macro call and base entry), the six modes and the switch between them with
// the commit of the top panes, the function keys after a switch and after a focus, the panes'
// messages as calls, saving and the save query, leaving and closing, and the state of the 3D
// view's toolbar. The frame gives its panes through IBgScheiben and its dialogs through
// IBgDatenOberflaeche; tests give fakes.

#include "kern/anwendung/WzTypNamen.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroListenElement.h"
#include "kern/grafik/DxfZeichnung.h"
#include "plattform/Befehle.h"
#include "plattform/Wanduhr.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class CFehlerDaten;
class CProfilDaten;
class CWzDatenArray;

enum class EBgModus { MakroListe = 1, MakroEinfuegen, Basiselement, Tabelle, Kopfdaten, Stoeransicht };

// The classes of the top panes.
enum class EBgScheibe { MakroListe, MakroEinfuegen, MakroElement, MakroBlatt, BasiselementInfo, Tabelle, Kopfdaten,
                        Profil, Stoeransicht };

// The two top panes (0 left, 1 right) as the editor's frame holds them.
class IBgScheiben {
public:
    virtual ~IBgScheiben() = default;
    virtual EBgScheibe Art(int nSeite) const = 0;
    // The pane's commit with questions allowed; false when it refuses. Panes without input
    // accept.
    virtual bool Uebernehmen(int nSeite) = 0;
    virtual void SetzeEingabe(int nSeite, bool bEingabe) = 0;
    // Creates a pane for each side that is not of its class yet and puts it in place of the
    // old one; when one cannot be created nothing is replaced and the result is false.
    virtual bool Ersetze(EBgScheibe links, EBgScheibe rechts) = 0;
    // All views of the document show it again (hint 0); bListeNeu: the pass's list refills.
    virtual void AktualisiereAnsichten(bool bListeNeu) = 0;
};

class IBgDatenOberflaeche : public virtual IBildschirmNavigation {
public:
    virtual void Meldung(int nText, const std::string& strEinfuegung) = 0;
    // Message nText with caption nTitel.
    virtual void MeldungMitTitel(int nText, int nTitel, const std::string& strEinfuegung) = 0;
    virtual EBgAntwort Frage(int nText, const std::string& strEinfuegung, EBgKnoepfe knoepfe, bool bNeinVorgabe) = 0;
    // Pane 0 of the status bar.
    virtual void Statuszeile(int nText, const std::string& strEinfuegung) = 0;
    virtual void ZeigeFehler(const CFehlerDaten& daten) = 0;
    // The cursor-position dialog: opened (kept when open), closed.
    virtual void OeffneCursorDialog() = 0;
    virtual void SchliesseCursorDialog() = 0;
    // The frame goes (posted: the editor never stays open behind another screen).
    virtual void ZerstoereRahmen() = 0;
    // The 2D drawing's whole (33041) or full (32771) picture.
    virtual void Zeichnung(unsigned nBefehl) = 0;
};

// What the editor's document holds.
struct CBgDatenDokument {
    CBgDaten bg;
    bool bGeaendert = false;
    bool bEditierbar = false;
    CMakroEintrag* pAufruf = nullptr;  // into bg's calls, or null
    CBasisEintrag* pElement = nullptr; // into bg's base entries, or null
    int nSeite = 1;                    // default side of a new call

    // Reads the pass (code 8); the first call and its first base entry become current.
    bool Oeffne(const std::filesystem::path& pfad);
    // A new pass with this head; nothing is written.
    void Neu(const CBgKopfdaten& kopf);
    const std::string& Name() const { return bg.m_Kopfdaten.m_strBgName; }
    int IndexVon(const CMakroEintrag* p) const;
};

struct CBgDatenUmgebung {
    std::string strAuftragVerzeichnis;
    std::filesystem::path makroVerzeichnis;
    const CMakroListenElementArray* pMakros = nullptr;
    IFehlerSenke* pFehler = nullptr; // where macro heads report while errors are shown at once
    bool bFehlerAnzeigen = false;
    // The panes' and drawings' share; the defaults are those of a frame test without program.
    std::vector<CProfilDaten>* pProfile = nullptr;
    const plattform::IWanduhr* pWanduhr = &plattform::SystemWanduhr(); // dates a value table
    CWzDatenArray* const* ppWzDaten = nullptr; // the tool table, replaced when it is reloaded
    CWzTypNamen astrWzTypName = WzTypNamenVorgabe();
    std::filesystem::path makroBlattVerzeichnis;
    double dLogEinheitenProPixel = 4000.0;
    double dLogEinheitenProMm = 400.0;
    double dLogischerBereich = CDxfZeichnung::LOGISCHER_BEREICH;
};

class CProgramm;
// The editor's view of the program's assembly: its directories, macros, profiles, clock, tool
// table and drawing units (the frame adds its error sink); the defaults without a program.
CBgDatenUmgebung BgDatenUmgebung(CProgramm* pProgramm);

// The 3D view's toolbar state (display, the three mouse modes, solids, drag, angles, shift).
struct CBg3dZustand {
    bool b3d = false, bDrehen = false, bVerschieben = false, bZoom = false, bVolumen = false, bZiehen = false;
    std::array<double, 3> adWinkel{};
    double dVerschiebung = 0.0;

    // Runs a toolbar command; the hint for the views' update, -1 when nothing happened.
    int Befehl(unsigned nBefehl);
    bool Freigegeben(unsigned nBefehl) const;
    bool Markiert(unsigned nBefehl) const;
};

class CBgDatenModell {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Makro-Editieren";

    static const std::vector<SMenuePunkt>& Menue();

    CBgDatenModell(CBgDatenDokument& dok, CBgDatenUmgebung umgebung, IBgDatenOberflaeche& ui, IBgScheiben& scheiben);

    static EBgScheibe LinkeScheibe(EBgModus m);
    static EBgScheibe RechteScheibe(EBgModus m);
    // The mode the opener selects first: the macro list when the head is valid or the
    // editor already shows the head data, else the head data.
    EBgModus ErsterModus() const;

    // Commits the top panes, creates the mode's panes and sets the keys; false (nothing
    // changed) when a pane refuses or cannot be created.
    bool SetzeModus(EBgModus m);
    // The frame got the focus: the whole key table.
    void OnSetFocus();

    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);

    // The panes' messages; nDaten is the item data of the row (a call's index in the pass in
    // mode 1, a macro's index in the macro list in mode 2, a base entry's index in mode 6).
    void ElementEditieren(int nDaten);
    void MakroGewaehlt(int nDaten);
    void MakroLoeschen(const std::vector<int>& aIndizes);
    void BasiselementGewaehlt(int nDaten);

    void OnSichern();
    // The save query; false keeps the editor open.
    bool AenderungenSichern(bool bAbbrechen);
    // Keys 9, 10, 11: the save query, then the other screen.
    void Verlassen(unsigned nBefehl);
    // WM_CLOSE and the deactivation that ends the editor.
    void Schliessen();
    void Deaktiviert();
    // Closed from outside without a query (the pass is deleted or opened anew).
    void SchliesseOhneFrage() { m_bGefragt = m_bSchliessen = true; }

    EBgModus Modus() const { return m_eModus; }
    const std::array<SFunktionstaste, 12>& Tasten() const { return m_aTasten; }
    bool Schliesst() const { return m_bSchliessen; }
    bool Gefragt() const { return m_bGefragt; }
    bool InfoMitListe() const { return m_bInfoMitListe; }
    // The macro the picture pane shows (mode 2).
    const std::string& MakroBlatt() const { return m_strMakroBlatt; }
    CBg3dZustand& Ansicht3d() { return m_3d; }
    CBgDatenDokument& Dokument() { return m_dok; }

private:
    void SetzeTastenNachModus();
    void SetzeTaste8();
    bool UebernehmeScheiben();
    // Steps 2 to 5 of saving; true when written.
    bool Schreibe();

    CBgDatenDokument& m_dok;
    CBgDatenUmgebung m_u;
    IBgDatenOberflaeche& m_ui;
    IBgScheiben& m_s;
    EBgModus m_eModus = EBgModus::MakroListe;
    bool m_bSchliessen = false;
    bool m_bGefragt = false;
    bool m_bInfoMitListe = true;
    std::array<SFunktionstaste, 12> m_aTasten{};
    std::string m_strMakroBlatt;
    CBg3dZustand m_3d;
};
