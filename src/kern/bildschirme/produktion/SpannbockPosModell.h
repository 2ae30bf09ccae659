#pragma once
// The clamp positioning screen without its windows ("Spannböcke positionieren", template 232):
// the document's copies of the clamping places and the four clamp lists, the frame's state
// (active machining group, "Gruppenbildung", changed, clamping in empty areas), the clamp
// markers of the 2D view, the checks of the clamp positions, the carrying over into later
// groups and the re-run of the clamp search, the drag of one clamp and its drop, and the clamp
// presets stored in the pass. The machine's places and clamp lists are only read, except for the
// forced removal when a screen without a pass is left with faulty groups. The frame asks the
// operator through ISpannbockPosOberflaeche; tests give a fake. The view's geometry is
// CSpannbockPosAnsicht's (SpannbockPosAnsicht.h).

#include "kern/anwendung/WzTypNamen.h"
#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/bearbeitungsgaenge/BasiselementInfoModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"
#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"
#include "kern/spannboecke/Spannbock.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Geraetekontext.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAufspannplatzVerwaltung;
class CWzDatenArray;
class CBasisEintrag;

// One clamp as the 2D view draws it.
struct CSpannbockMarke {
    // Blue valid, green dragged at a valid position, red invalid.
    enum class EFarbe { Blau, Gruen, Rot };
    double m_dPosition = 0.0; // machine X, mm
    int m_nX = 0;             // logical X of that position
    plattform::CRect m_rcUmriss; // bounding rectangle of the drawn outline, logical, normalized
    EFarbe m_eFarbe = EFarbe::Blau;
};

class ISpannbockPosOberflaeche {
public:
    virtual ~ISpannbockPosOberflaeche() = default;
    // Message nText with %1 = strEinfuegung, exclamation icon.
    virtual void Meldung(int nText, const std::string& strEinfuegung) = 0;
    // Question nText; bNeinVorgabe makes No the default button.
    virtual EBgAntwort Frage(int nText, EBgKnoepfe knoepfe, bool bNeinVorgabe) = 0;
    // Pane 0 of the main frame's status bar shows text nText.
    virtual void Statuszeile(int nText) = 0;
    // All views show the document again: hint 0 redraw, 1 zoom or 3D display, 3 active group.
    virtual void Aktualisiere(int nHinweis) = 0;
};

// The screen's window as its commands reach it: the navigation and what a command changes in
// the views.
class ISpannbockPosFenster : public virtual IBildschirmNavigation {
public:
    // "Vollbild": the whole table in the 2D view again.
    virtual void Vollbild() = 0;
    // A command that leaves the screen open was carried out: the toolbar's state and the views
    // again.
    virtual void BefehlAusgefuehrt() = 0;
};

// What the screen reads of the program; everything named must outlive the model.
struct CSpannbockPosUmgebung {
    // Machine data, clamp data, tool table, NC side and error display; the clamp
    // administration whose lists a screen without a pass copies.
    const CAufspannplatzUmgebung* pRuest = nullptr;
    // The machine's clamping places.
    CAufspannplatzVerwaltung* pPlaetze = nullptr;
    // Where pass files are written.
    std::filesystem::path auftragVerzeichnis;
    // The pass the screen opens with; null: the machine's places.
    std::shared_ptr<const CBgDaten> pBg;
    // The tool table as the program keeps it and the tool type names, for the information
    // sheet's tool data; none and the defaults without a program.
    CWzDatenArray* const* ppWzDaten = nullptr;
    CWzTypNamen astrWzTypName = WzTypNamenVorgabe();
};

class CSpannbockPosModell {
public:
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#spannbockpos";
    static constexpr const char* kDokument = kDokumentSpannbockPos;
    static constexpr const char* kRahmen = kRahmenSpannbockPos;

    static const std::array<SFunktionstaste, 12>& Tasten();
    static const std::vector<SMenuePunkt>& Menue();
    // Toolbar 232 in mode 2; the empty-area button follows the flag.
    std::vector<KNOPFEINTRAG> ToolBar() const;

    CSpannbockPosModell(CSpannbockPosUmgebung umgebung, ISpannbockPosOberflaeche& ui);
    CSpannbockPosModell(const CSpannbockPosModell&) = delete;
    CSpannbockPosModell& operator=(const CSpannbockPosModell&) = delete;

    // Opens the screen: with a pass (a copy is kept) or with the places as set up on the
    // machine; then the frame's and the view's start (group 1, the markers, the checks). false
    // when the data could not be built.
    bool Oeffne(const CBgDaten* pBg);
    // With the pass of its environment.
    bool Oeffne() { return Oeffne(m_umgebung.pBg.get()); }

    // Rebuilds the screen's copies from the pass or the machine. 1 built, 0 when an element's
    // machining range could not be computed.
    int InitialisiereDaten();

    // Commands of keys, menu and toolbar, carried out on the screen's window; false for a
    // command not this screen's (see IstBefehl). A leave command closes the screen once the
    // screen its key leads to came up, unless the operator chose to stay.
    bool OnBefehl(unsigned nBefehl, ISpannbockPosFenster& fenster);
    static bool IstBefehl(unsigned nBefehl);

    void Gruppe(int t);
    void Gruppenbildung();
    void Leerbereich();
    void Uebernehmen();
    // 1 saved or nothing to save, 0 refused.
    int PositionenSpeichern();
    void Ruecksetzen();
    // The leave commands' steps 1 to 3; true when the screen closes.
    bool Verlassen();

    // The element array of the information sheet: the machinings (no empty areas) of group g's
    // list of every place, place by place.
    void ElementeDerGruppe(int g);

    // --- The view's operations on the markers ---
    // The current element from group list t: the first machining with status 0.
    void AktuellesElementWaehlen(int t);
    // The markers from the document's lists (positions; bFarbeNeu: blue again).
    void MarkenNeuBilden(bool bFarbeNeu);
    // Press on marker k of the active group: it is dragged.
    void Aufnehmen(int k);
    // A drag step to p (mm, before limits and neighbours); the position taken.
    double Ziehen(double p);
    // The release.
    void Ablegen();
    // Double click at a device point: the first machining of the active group (status 0) whose
    // drawn rectangle holds it becomes the current element; true when it changed.
    bool Doppelklick(int x, int y);

    bool PruefeSpannboecke(int nGruppe, int nSpannbock, bool bVoll);
    int AktualisiereGruppen(int a);
    int PositioniereGruppe(int g);

    // How the markers' logical X and rectangle are formed: set by the view on every size
    // change; without it (headless) the markers keep only their positions.
    std::function<void(CSpannbockMarke&)> m_markeGeometrie;

    // --- Document ---
    CBasisEintrag* m_pAktuellesElement = nullptr;
    CBgDaten* m_pAktuellerBg = nullptr;
    bool m_bMitBg = false;
    CBgDaten m_BgDaten;
    std::array<unsigned char, 3> m_abGruppeOk{};
    std::vector<CBasisEintrag*> m_aElemente;
    std::vector<CAufspannplatz> m_aAufspannplaetze;
    std::array<std::vector<CSpannbock>, SPANNBOCKLISTEN_ANZAHL> m_aSpannbockListen;

    // --- Frame ---
    bool m_bGruppenbildung = false;
    bool m_bGeaendert = false;
    bool m_bLeerbereichErlaubt = false;
    int m_nAktiveGruppe = 0;

    // --- View ---
    std::array<std::vector<CSpannbockMarke>, SPANNBOCKLISTEN_ANZAHL> m_aMarken;
    int m_nGezogen = -1;
    double m_dZiehPosition = 0.0;

    const CSpannbockPosUmgebung& Umgebung() const { return m_umgebung; }
    int AnzahlSpannboecke() const;
    const CSpannbockDaten& Daten(int c) const;

private:
    // The machine data's clearance and end margin.
    double Abstand() const;
    double Randabstand() const;
    bool GruppenOk(bool bMelden);
    CSpannbockMarke& Marke(int g, int c);
    void Faerben(int g, int c, CSpannbockMarke::EFarbe farbe);
    // Drop step 5 for one place: machinings under the dropped clamp k at p move to group g+1.
    void GruppeBilden(CAufspannplatz& platz, int g, int k, double p);

    CSpannbockPosUmgebung m_umgebung;
    ISpannbockPosOberflaeche& m_ui;
};

// The information sheet's side of the screen: the machinings of the active group and the current
// element; a choice there changes nothing else.
class CSpannbockPosInfoDokument : public IBasiselementDokument {
public:
    explicit CSpannbockPosInfoDokument(CSpannbockPosModell& modell) : m_modell(modell) {}
    const std::vector<CBasisEintrag*>& Elemente() const override { return m_modell.m_aElemente; }
    CBasisEintrag* Aktuell() const override { return m_modell.m_pAktuellesElement; }
    void SetzeAktuell(CBasisEintrag* p) override { m_modell.m_pAktuellesElement = p; }
    // Another group was chosen: the list holds that group's machinings.
    void ElementeNeu() { m_modell.ElementeDerGruppe(m_modell.m_nAktiveGruppe); }
    void ElementlisteNeu() override { ElementeNeu(); }

private:
    CSpannbockPosModell& m_modell;
};

// The collision view's document of this screen: its pass, its current element, its own clamp
// list of the active group and its own copies of the clamping places.
class CBgDxfSpannbockPosDokument : public IBgDxfDokument {
public:
    explicit CBgDxfSpannbockPosDokument(const CSpannbockPosModell& modell) : m_Modell(modell) {}
    EBgDxfDokument Art() const override { return EBgDxfDokument::Spannbockpositionierung; }
    CBgDaten* Bearbeitung() const override;
    const CBasisEintrag* AusgewaehltesElement() const override;
    const std::vector<CSpannbock>* SpannbockListe() const override;
    const std::vector<CAufspannplatz>* Aufspannplaetze() const override;

private:
    const CSpannbockPosModell& m_Modell;
};

class CProgramm;
// The screen's view of the program's assembly: the production services' set-up environment,
// the clamping places and the order directory.
CSpannbockPosUmgebung SpannbockPosUmgebung(CProgramm& programm);
