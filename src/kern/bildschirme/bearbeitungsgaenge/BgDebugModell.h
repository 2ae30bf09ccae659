#pragma once
// The test display without its windows: the elements that the occupied clamping places hold in
// the chosen machining group, ordered so that a predecessor stands before its element, the
// current element and its pass, the frame's flags (the administration waits, test operation,
// single step) with their check marks, keys and enables, and the operator handshake that the
// set-up asks for through IRuestTestanzeige. The window waits through IBgDebugOberflaeche.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/WzTypNamen.h"
#include "kern/bildschirme/bearbeitungsgaenge/BasiselementInfoModell.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"
#include "kern/spannboecke/SpannbockUmgebung.h"
#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"

#include <span>
#include <vector>

class CAufspannplatzVerwaltung;
class CBasisEintrag;
class CBgDaten;
class CProgramm;
class CSpannbockVerwaltung;
class CWzDatenArray;
struct CKonfigurationZeiger;

class IBgDebugOberflaeche {
public:
    virtual ~IBgDebugOberflaeche() = default;
    // Brings the display up and returns once bWarten is false again (the operator gave
    // "Testanzeige") or the display goes; tests return at once.
    virtual void Warte(const bool& bWarten) = 0;
    // The views show the document again.
    virtual void Aktualisiere() = 0;
};

class CBgDebugModell : public IRuestTestanzeige, public ISpannbockTestanzeige, public IBasiselementDokument {
public:
    static constexpr const char* kRahmen = kRahmenBgDebug;
    static constexpr const char* kDokument = kDokumentBgDebug;
    static constexpr int kTitel = 33214; // "Simulation"
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#229-05ra";

    // ppPlaetze: where the program keeps the clamping places (null while none are loaded).
    CBgDebugModell(IBgDebugOberflaeche& ui, CAufspannplatzVerwaltung* const& ppPlaetze);

    // Menu 164; a popup is an item of command 0 followed by its items, ended by text 0.
    static const std::vector<SMenuePunkt>& Menue();

    // The function keys as the screen gets the focus: key 1 only while the administration waits.
    std::vector<SFunktionstaste> Tasten() const;
    bool IstAktiv(unsigned nBefehl) const;
    bool IstGeprueft(unsigned nBefehl) const;
    // The screen's own commands (groups, options, Testanzeige); false for any other.
    bool OnBefehl(unsigned nBefehl);
    // The screen got the focus: the list is rebuilt and its first element becomes current.
    void Fokus();

    // Rebuilds the list for the group and chooses the current element.
    void ElementeSammeln();
    void AktuellesElementSetzen();
    // Orders by predecessor links in place (see the .cpp); public for its benchmark.
    static void Ordne(std::vector<CBasisEintrag*>& elemente);

    // IRuestTestanzeige
    bool Testbetrieb() const override { return m_bTestbetrieb; }
    void WarteAufBediener() override;
    void Aktualisieren() override;
    // ISpannbockTestanzeige: in single step the clamp search waits at a used-up variant (7);
    // at an accepted set (8) it waits in single step and the views follow in test operation.
    void Zwischenstand(int nZustand, const CSpannbockVerwaltung& verwaltung) override;
    // IBasiselementDokument: the collected elements; a chosen one brings its pass along.
    const std::vector<CBasisEintrag*>& Elemente() const override { return m_aElemente; }
    CBasisEintrag* Aktuell() const override { return m_pAktuellesElement; }
    void SetzeAktuell(CBasisEintrag* p) override;
    // The display goes while the administration waits: the wait ends as "continue".
    void Beende();

    std::vector<CBasisEintrag*> m_aElemente;
    CBasisEintrag* m_pAktuellesElement = nullptr;
    CBgDaten* m_pAktuelleBgDaten = nullptr;
    int m_nGruppe = 0; // 0..2
    bool m_bWarten = false;
    bool m_bTestbetrieb = false;
    bool m_bEinzelschritt = false;

private:
    IBgDebugOberflaeche& m_ui;
    CAufspannplatzVerwaltung* const& m_ppPlaetze;
};

// The test display's view of the program's assembly. The references follow what the program
// loads later (a configuration or tool table opened after the screen); without a program they
// name empty records.
struct CBgDebugUmgebung {
    CAufspannplatzVerwaltung* const* ppPlaetze = nullptr;
    const CKonfigurationZeiger* pZeiger = nullptr;
    CWzDatenArray* const* ppWzDaten = nullptr;
    CWzTypNamen astrWzTypName = WzTypNamenVorgabe();
    double dLogEinheitenProPixel = 0.0;
    double dLogEinheitenProMm = 0.0;
    double dLogischerBereich = 0.0; // never 0: the drawing's own range without a program
    // The clamp administration as the program holds it at the moment of the question.
    std::function<const CSpannbockVerwaltung*()> spannboecke;
};
CBgDebugUmgebung BgDebugUmgebung(CProgramm* pProgramm);
