/*
 * Keeps the data and the rules of the clamp positioning screen: working copies of the set-up
 * places, three machining groups and a clamp list per group, from which the coloured markers are
 * formed. Opening fills the copies, builds the markers, then checks the groups and repositions
 * clamps where needed. A drag runs Aufnehmen, Ziehen and Ablegen; the drop may push machinings
 * into the next group and then carries the positions on to the later groups. The checks write the
 * per-group flags and the marker colours, and those flags decide whether the operator may take
 * over the positions. Markers have to be built before a check, since colouring skips a marker that
 * does not exist yet. The element pointers refer into the working copies and lapse when these are
 * replaced.
 */
#include "kern/bildschirme/produktion/SpannbockPosModell.h"

#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/produktion/BearbeitungModell.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockPositionierung.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Eintrag = CBasisEintrag;

bool IstLeerbereich(const CBasisEintrag* e) { return e->m_nElementart == CBasisEintrag::BASISEINTRAG_LEERBEREICH; }

// Sorts by the three-way X comparison of CSpannbockPositionierung. The sort is stable, so
// machinings that compare equal keep their order from one regrouping to the next.
void NachXSortieren(std::vector<CBasisEintrag*>& elemente)
{
    std::stable_sort(elemente.begin(), elemente.end(), [](const CBasisEintrag* a, const CBasisEintrag* b) {
        return CSpannbockPositionierung::VergleicheElementX(a, b) < 0;
    });
}

// Converts an index for the containers. A negative n would turn into a huge index, which is why
// the callers test for values below 0 before they use it.
std::size_t Z(int n) { return static_cast<std::size_t>(n); }

} // namespace

const std::array<SFunktionstaste, 12>& CSpannbockPosModell::Tasten()
{
    static constexpr auto a = Tastenleiste({
        {1, ID_BG_GRUPPE_1, IDS_GRUPPE_1},
        {2, ID_BG_GRUPPE_2, IDS_GRUPPE_2},
        {3, ID_BG_GRUPPE_3, IDS_GRUPPE_3},
        {4, ID_GRUPPENBILDUNG, 33205},
        {5, ID_UEBERNEHMEN, 33206},
        {6, ID_RUECKSETZEN, 33207},
        {7, 0, 0},
        {8, 0, 0},
    });
    return a;
}

const std::vector<SMenuePunkt>& CSpannbockPosModell::Menue()
{
    // Built at the first call and kept, so the returned reference stays valid. The two command
    // entries use their command number as the text number too, hence the casts.
    static const std::vector<SMenuePunkt> m{
        {IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false},
        {static_cast<int>(ID_UEBERNEHMEN), ID_UEBERNEHMEN, {}, false},
        {static_cast<int>(ID_RUECKSETZEN), ID_RUECKSETZEN, {}, false},
        {IDS_MENUE_FENSTER, 0, {{IDS_MENUE_UEBERLAPPEND, ID_FENSTER_UEBERLAPPEND, {}, false}}, true},
    };
    return m;
}

// Built anew at each call because the button states depend on the model. The empty-area button
// changes its command number with the state; OnBefehl treats both numbers as the same toggle.
std::vector<KNOPFEINTRAG> CSpannbockPosModell::ToolBar() const
{
    return {
        {0, TBBS_BUTTON, 0},
        {57601, TBBS_SEPARATOR, 4},
        {ID_VOLLBILD, TBBS_BUTTON, 1},
        {m_bLeerbereichErlaubt ? ID_LEERBEREICH_ERLAUBT : ID_LEERBEREICH_VERBOTEN,
         m_bLeerbereichErlaubt ? TBBS_CHECKED : TBBS_BUTTON, m_bLeerbereichErlaubt ? 6 : 7},
        {ID_GRUPPENBILDUNG, m_bGruppenbildung ? TBBS_CHECKED : TBBS_BUTTON, 3},
    };
}

CSpannbockPosModell::CSpannbockPosModell(CSpannbockPosUmgebung umgebung, ISpannbockPosOberflaeche& ui)
    : m_umgebung(std::move(umgebung)), m_ui(ui)
{
}

// Without a set-up environment the count is 0, which makes Doppelklick return at once and
// PruefeSpannboecke reject a list that has clamps.
int CSpannbockPosModell::AnzahlSpannboecke() const
{
    return m_umgebung.pRuest != nullptr ? m_umgebung.pRuest->spannbock.AnzahlSpannboecke() : 0;
}

// Precondition: pRuest is set. In contrast to AnzahlSpannboecke there is no fallback here, nor in
// the two distance getters below. c counts from 0.
const CSpannbockDaten& CSpannbockPosModell::Daten(int c) const { return m_umgebung.pRuest->spannbock.Daten(c); }

double CSpannbockPosModell::Abstand() const { return m_umgebung.pRuest->spannbock.Abstand(); }

double CSpannbockPosModell::Randabstand() const { return m_umgebung.pRuest->spannbock.Randabstand(); }

// With a pass the screen works on a copy of it on a single place; with null it takes over the
// occupied places of the machine. Returns false, before markers or selection are touched, when the
// data cannot be set up.
bool CSpannbockPosModell::Oeffne(const CBgDaten* pBg)
{
    m_bMitBg = pBg != nullptr;
    if (pBg != nullptr)
        m_BgDaten = *pBg;
    if (InitialisiereDaten() == 0)
        return false;
    // The frame's start: group 1, no group forming, clamping in empty areas forbidden whatever
    // the pass says.
    m_bGruppenbildung = false;
    m_nAktiveGruppe = 0;
    m_bLeerbereichErlaubt = false;
    m_bGeaendert = false;
    // The view's start.
    AktuellesElementWaehlen(m_nAktiveGruppe);
    // The markers must exist before the check in the next step, because Faerben ignores missing
    // ones. They start blue, and AktualisiereGruppen then colours them by validity.
    MarkenNeuBilden(true);
    AktualisiereGruppen(m_nAktiveGruppe);
    return true;
}

// Refills the working copies, on opening and on reset. Returns 0 without machine data or when the
// range of a machining cannot be computed, otherwise 1. The clamp lists come from the machine data
// when a pass was handed in, and from the clamp administration otherwise.
int CSpannbockPosModell::InitialisiereDaten()
{
    // The current element points into the copies about to be replaced.
    m_pAktuellesElement = nullptr;
    m_pAktuellerBg = nullptr;
    m_aElemente.clear();
    const CAufspannplatzUmgebung* ru = m_umgebung.pRuest;
    if (ru == nullptr || ru->spannbock.pMaschinendaten == nullptr)
        return 0;
    const CSpannbockUmgebung& sb = ru->spannbock;

    if (m_bMitBg) {
        // Two ranges along X, relative to the pass: M for machining, starting with the allowance A
        // on both sides, and V for travel, starting with the bare length. The loop below can widen
        // them but not narrow them.
        const double L = m_BgDaten.m_dLaenge, A = ru->ZugabeX();
        double M0 = -A, M1 = L + A, V0 = 0.0, V1 = L;
        if (m_aAufspannplaetze.empty())
            m_aAufspannplaetze.emplace_back();
        m_aAufspannplaetze.resize(1);
        CAufspannplatz& platz = m_aAufspannplaetze[0];
        platz.LoescheLeerbereiche();
        platz.m_apBgDaten = {};
        // The copy is placed where the machine's first set-up place lies, or at 0 when there is
        // none, so that clamp positions and machinings share one coordinate system.
        platz.m_dPosition = m_umgebung.pPlaetze != nullptr && !m_umgebung.pPlaetze->m_aAufspannplaetze.empty()
                                ? m_umgebung.pPlaetze->m_aAufspannplaetze[0].m_dPosition
                                : 0.0;
        platz.m_nStatus = 1;
        platz.m_apBgDaten[0] = std::make_unique<CBgDaten>(m_BgDaten);
        CBgDaten& bg = *platz.m_apBgDaten[0];
        bg.m_nAufspannplatz = 0;
        platz.m_nAnzahlBg = 1;
        platz.m_bElementArt1 = platz.m_bElementArt2 = 0;
        platz.m_nNummerArt1 = platz.m_nNummerArt2 = 0;
        // The group list holds plain pointers; the entries stay owned by the copied pass. Empty
        // areas, in contrast, are allocated for the lists themselves.
        for (const auto& e : bg.m_aBasisEintraege)
            platz.m_aElementGruppe[0].push_back(e.get());
        for (const auto& pe : bg.m_aBasisEintraege) {
            CBasisEintrag& e = *pe;
            if (sb.pNc != nullptr && sb.pNc->BerechneBearbeitungsbereich(e) != 0)
                return 0;
            M0 = std::min(M0, e.m_Bearbeitungsbereich[0]);
            M1 = std::max(M1, e.m_Bearbeitungsbereich[3]);
            V0 = std::min(V0, e.m_Verfahrbereich[0]);
            V1 = std::max(V1, e.m_Verfahrbereich[3]);
            e.m_nAufspannplatz = 0;
        }
        // Shifts the ranges to machine coordinates. With a length of 2000, A = 10, one machining
        // reaching to 2040 and the place at 100, machining runs from -10 + 100 = 90 to 2040 + 100
        // = 2140. PruefeSpannboecke uses these limits to recognise clamps that are clear of the
        // work.
        platz.m_dBearbeitungVon = M0 + platz.m_dPosition;
        platz.m_dBearbeitungBis = M1 + platz.m_dPosition;
        platz.m_dVerfahrVon = V0 + platz.m_dPosition;
        platz.m_dVerfahrBis = V1 + platz.m_dPosition;
        const int n = sb.AnzahlSpannboecke();
        // The three groups start with identical positions, those of the machine data; they drift
        // apart once a clamp is dragged or a group is repositioned.
        for (auto& liste : m_aSpannbockListen) {
            liste.assign(Z(n), CSpannbock{});
            for (int c = 0; c < n; ++c) {
                CSpannbock& s = liste[Z(c)];
                s.m_dPosition = sb.Daten(c).m_dPosition;
                s.m_dMinPosition = sb.Daten(c).m_dMinPosition;
                s.m_dMaxPosition = sb.Daten(c).m_dMaxPosition;
            }
        }
    } else {
        if (m_umgebung.pPlaetze != nullptr)
            m_aAufspannplaetze = m_umgebung.pPlaetze->m_aAufspannplaetze;
        else
            m_aAufspannplaetze.clear();
        if (ru->pSpannbockVerwaltung != nullptr)
            m_aSpannbockListen = ru->pSpannbockVerwaltung->m_aSpannbockListen;
        else
            m_aSpannbockListen = {};
    }

    // A group starts as in order unless an occupied place reports it as faulty; one such place is
    // enough.
    for (std::size_t g = 0; g < 3; ++g) {
        m_abGruppeOk[g] = 1;
        for (const CAufspannplatz& platz : m_aAufspannplaetze)
            if (platz.m_nStatus != 0 && platz.m_abGruppeOk[g] == 0)
                m_abGruppeOk[g] = 0;
    }

    // Empty areas: each cut-out of group 1 leaves one in groups 2 and 3, each of group 2 one in
    // group 3.
    CSpannbockVerwaltung leer;
    for (CAufspannplatz& platz : m_aAufspannplaetze) {
        if (!platz.m_apBgDaten[0])
            continue;
        const CParameterArray& aP = platz.m_apBgDaten[0]->m_aP;
        for (std::size_t e = 0; e < 2; ++e) {
            const std::vector<CBasisEintrag*> liste = platz.m_aElementGruppe[e];
            for (const CBasisEintrag* pe : liste) {
                if (pe->m_nElementart != CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
                    continue;
                std::unique_ptr<CBasisEintrag> pNeu;
                leer.LeerbereichErmitteln(pNeu, *pe, aP, sb);
                if (!pNeu)
                    continue;
                // The third group gets an object of its own instead of a shared pointer, since
                // GruppeBilden deletes empty areas from one list at a time. The copy has to be
                // made before release() below empties pNeu.
                for (std::size_t l = e + 2; l < 3; ++l)
                    platz.m_aElementGruppe[l].push_back(new CBasisEintrag(*pNeu));
                platz.m_aElementGruppe[e + 1].push_back(pNeu.release());
            }
        }
        if (!platz.m_aElementGruppe[2].empty())
            NachXSortieren(platz.m_aElementGruppe[2]);
    }

    ElementeDerGruppe(0);
    return 1;
}

// Collects the cut-outs of group g over the places, leaving out empty areas and other kinds. A
// group number outside 0 to 2 leaves the list empty.
void CSpannbockPosModell::ElementeDerGruppe(int g)
{
    m_aElemente.clear();
    if (g < 0 || g > 2)
        return;
    for (CAufspannplatz& platz : m_aAufspannplaetze)
        for (CBasisEintrag* e : platz.m_aElementGruppe[Z(g)])
            if (e->m_nElementart == CBasisEintrag::BASISEINTRAG_AUSSCHNITT)
                m_aElemente.push_back(e);
}

// Has to name the same commands as the switch in OnBefehl; a command added to one belongs in the
// other as well.
bool CSpannbockPosModell::IstBefehl(unsigned n)
{
    switch (n) {
    case ID_HILFE:
    case ID_BG_GRUPPE_1:
    case ID_BG_GRUPPE_2:
    case ID_BG_GRUPPE_3:
    case ID_GRUPPENBILDUNG:
    case ID_UEBERNEHMEN:
    case ID_RUECKSETZEN:
    case ID_VOLLBILD:
    case ID_LEERBEREICH_ERLAUBT:
    case ID_LEERBEREICH_VERBOTEN:
    case ID_DIAGNOSE:
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        return true;
    default:
        return false;
    }
}

// Returns true for a command that belongs to this screen, even if it had no effect. When leaving
// is refused, the command still ends with BefehlAusgefuehrt. After a successful leave that call is
// skipped, because the window has already been told to close.
bool CSpannbockPosModell::OnBefehl(unsigned n, ISpannbockPosFenster& fenster)
{
    switch (n) {
    case ID_HILFE: fenster.Hilfe(kHilfeThema); break;
    case ID_BG_GRUPPE_1: Gruppe(0); break;
    case ID_BG_GRUPPE_2: Gruppe(1); break;
    case ID_BG_GRUPPE_3: Gruppe(2); break;
    case ID_GRUPPENBILDUNG: Gruppenbildung(); break;
    case ID_UEBERNEHMEN: Uebernehmen(); break;
    case ID_RUECKSETZEN: Ruecksetzen(); break;
    case ID_VOLLBILD: fenster.Vollbild(); break;
    case ID_LEERBEREICH_ERLAUBT:
    case ID_LEERBEREICH_VERBOTEN: Leerbereich(); break;
    case ID_DIAGNOSE:
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        if (!Verlassen())
            break;
        // The screen the key leads to comes up; this one goes once the command has returned.
        StandardTaste(n, fenster, kHilfeThema);
        fenster.Schliesse();
        return true;
    default: return false;
    }
    fenster.BefehlAusgefuehrt();
    return true;
}

// Picks the first cut-out of group t whose status is 0, in the order of places and list. Without a
// match the element becomes null while m_pAktuellerBg keeps its value; callers that replace the
// data clear it beforehand.
void CSpannbockPosModell::AktuellesElementWaehlen(int t)
{
    m_pAktuellesElement = nullptr;
    if (t < 0 || t > 2)
        return;
    for (CAufspannplatz& platz : m_aAufspannplaetze)
        for (CBasisEintrag* e : platz.m_aElementGruppe[Z(t)])
            if (e->m_nElementart == CBasisEintrag::BASISEINTRAG_AUSSCHNITT && e->m_nStatus == 0) {
                m_pAktuellesElement = e;
                m_pAktuellerBg = platz.m_apBgDaten[0].get();
                return;
            }
}

// Asking for the group already active does nothing, so the operator's selected machining survives
// a repeated key press. A real change selects anew, as the old element belongs to another group.
void CSpannbockPosModell::Gruppe(int t)
{
    if (m_nAktiveGruppe == t || t < 0 || t > 2)
        return;
    m_nAktiveGruppe = t;
    AktuellesElementWaehlen(t);
    m_ui.Aktualisiere(3);
}

void CSpannbockPosModell::Gruppenbildung() { m_bGruppenbildung = !m_bGruppenbildung; }

void CSpannbockPosModell::Leerbereich() { m_bLeerbereichErlaubt = !m_bLeerbereichErlaubt; }

// Stops at the first faulty group, so there is at most one message per call. The operator counts
// from 1: index 1 is reported as group 2.
bool CSpannbockPosModell::GruppenOk(bool bMelden)
{
    for (int g = 0; g < 3; ++g)
        if (m_abGruppeOk[Z(g)] == 0) {
            if (bMelden)
                m_ui.Meldung(IDS_GRUPPE_FEHLERHAFT, std::to_string(g + 1));
            return false;
        }
    return true;
}

// The groups are tested before the question, so that the operator is not asked about positions
// that would then be refused. PositionenSpeichern repeats the test because Verlassen calls it
// directly.
void CSpannbockPosModell::Uebernehmen()
{
    if (!GruppenOk(true))
        return;
    if (m_bGeaendert && m_ui.Frage(IDS_AENDERUNGEN_UEBERNEHMEN, EBgKnoepfe::JaNein, false) == EBgAntwort::Ja)
        PositionenSpeichern();
}

// Stores the clamp positions as presets in the header of the pass and writes its file. Returns 1
// on success and also when there is nothing to save; 0 means a message was shown and the changes
// are still pending.
int CSpannbockPosModell::PositionenSpeichern()
{
    if (!GruppenOk(true))
        return 0;
    if (!m_bGeaendert)
        return 1;
    if (!m_bMitBg || m_aAufspannplaetze.empty() || !m_aAufspannplaetze[0].m_apBgDaten[0]) {
        m_ui.Meldung(IDS_FUNKTION_UNZULAESSIG, {});
        return 0;
    }
    CAufspannplatz& platz = m_aAufspannplaetze[0];
    CBgDaten& B = *platz.m_apBgDaten[0];
    const double X = platz.m_dPosition, L = B.m_dLaenge;
    int nErster = -1, nLetzter = -1;
    const auto& marken0 = m_aMarken[0];
    for (int c = 0; c < static_cast<int>(marken0.size()); ++c) {
        const double p = marken0[Z(c)].m_dPosition;
        // A clamp counts by its marker position in group 1, strictly between the ends of the pass.
        // With X = 100, L = 800 and markers at 50, 300, 600 and 950, clamps 1 and 2 qualify, so
        // nErster = 1 and nLetzter = 2.
        if (X < p && p < X + L) {
            if (nErster < 0)
                nErster = c;
            nLetzter = c;
        }
    }
    // Presets need at least one clamp under the pass; with none nothing would be stored that
    // the next set-up could use.
    if (nErster < 0) {
        m_ui.Meldung(IDS_KEIN_SPANNBOCK_UNTER_BG, B.m_Kopfdaten.m_strBgName);
        return 0;
    }
    const int n = nLetzter - nErster + 1;
    // The three groups store the same clamps, those found in group 1, so the preset lists have
    // equal length and index j means the same clamp in each. Positions are stored relative to the
    // pass: 300 and 600 with X = 100 become 200 and 500.
    for (std::size_t g = 0; g < 3; ++g) {
        auto& vorgaben = B.m_Kopfdaten.m_adSpannbockvorgaben[g];
        vorgaben.assign(Z(n), 0.0);
        for (int j = 0; j < n; ++j) {
            const int c = nErster + j;
            const double p = Z(c) < m_aMarken[g].size() ? m_aMarken[g][Z(c)].m_dPosition : marken0[Z(c)].m_dPosition;
            vorgaben[Z(j)] = p - X;
        }
    }
    B.m_Kopfdaten.m_nVorgabenGelesen = 1;
    B.m_Kopfdaten.m_nVorgabenBenutzen = 1;
    B.m_Kopfdaten.m_nSpannenImLeerbereich = m_bLeerbereichErlaubt ? 1 : 0;
    // A file that cannot be written keeps the changes: the screen stays and the operator can
    // try again instead of losing the positions.
    if (B.SchreibeDatei(m_umgebung.auftragVerzeichnis / B.m_Kopfdaten.m_strBgName) != 0) {
        m_ui.Meldung(IDS_SPEICHERFEHLER, B.m_Kopfdaten.m_strBgName);
        return 0;
    }
    // Cleared once the file is written. Until then Verlassen goes on asking about the changes.
    m_bGeaendert = false;
    m_ui.Statuszeile(IDS_DATEN_UEBERNOMMEN);
    return 1;
}

// Returns to the positions from the start. In contrast to Oeffne the clamps are checked and
// coloured but no new positions are searched, so a fault in the initial data shows up in red.
void CSpannbockPosModell::Ruecksetzen()
{
    if (m_ui.Frage(IDS_DATEN_ZURUECKSETZEN, EBgKnoepfe::JaNein, true) != EBgAntwort::Ja)
        return;
    m_bGruppenbildung = false;
    m_nAktiveGruppe = 0;
    InitialisiereDaten();
    m_pAktuellerBg = nullptr;
    m_pAktuellesElement = nullptr;
    AktuellesElementWaehlen(0);
    MarkenNeuBilden(true);
    PruefeSpannboecke(-1, -1, true);
    m_ui.Aktualisiere(3);
}

// Returns false when the screen has to stay: the question was cancelled, or saving was wanted and
// failed. Answering no discards the changes and leaves.
bool CSpannbockPosModell::Verlassen()
{
    const bool bAlleOk = GruppenOk(false);
    if (m_bGeaendert) {
        switch (m_ui.Frage(IDS_AENDERUNGEN_UEBERNEHMEN, EBgKnoepfe::JaNeinAbbrechen, false)) {
        case EBgAntwort::Ja:
            if (PositionenSpeichern() == 0)
                return false;
            break;
        case EBgAntwort::Nein:
            break;
        default:
            return false;
        }
    }
    // Without a pass of its own the screen works for the occupied places of the machine. If a
    // group is still faulty on leaving, these places are cleared by force, so that no set-up
    // remains that the clamps cannot hold as checked.
    if (!bAlleOk && !m_bMitBg && m_umgebung.pPlaetze != nullptr && m_umgebung.pRuest != nullptr) {
        auto& plaetze = m_umgebung.pPlaetze->m_aAufspannplaetze;
        for (std::size_t i = 0; i < plaetze.size(); ++i)
            if (plaetze[i].m_nStatus != 0)
                m_umgebung.pPlaetze->Abruesten(static_cast<short>(i), ABRUESTEN_ERZWUNGEN, false, *m_umgebung.pRuest);
    }
    return true;
}

// --- Markers, drag and drop ---

CSpannbockMarke& CSpannbockPosModell::Marke(int g, int c) { return m_aMarken[Z(g)][Z(c)]; }

// Ignores a marker that does not exist, so that checks may run on clamp lists for which no markers
// have been built yet.
void CSpannbockPosModell::Faerben(int g, int c, CSpannbockMarke::EFarbe farbe)
{
    if (g >= 0 && g < SPANNBOCKLISTEN_ANZAHL && c >= 0 && Z(c) < m_aMarken[Z(g)].size())
        Marke(g, c).m_eFarbe = farbe;
}

// Brings the markers in line with the clamp lists. Without bFarbeNeu the colours of the last check
// survive, which AktualisiereGruppen relies on. The geometry rule comes from the view and may be
// unset; then positions alone are updated.
void CSpannbockPosModell::MarkenNeuBilden(bool bFarbeNeu)
{
    for (std::size_t l = 0; l < m_aMarken.size(); ++l) {
        auto& marken = m_aMarken[l];
        marken.resize(m_aSpannbockListen[l].size());
        for (std::size_t c = 0; c < marken.size(); ++c) {
            marken[c].m_dPosition = m_aSpannbockListen[l][c].m_dPosition;
            if (bFarbeNeu)
                marken[c].m_eFarbe = CSpannbockMarke::EFarbe::Blau;
            if (m_markeGeometrie)
                m_markeGeometrie(marken[c]);
        }
    }
}

// Starts a drag in the active group. An invalid index leaves nothing dragged. m_dZiehPosition
// starts at the present position, so a drop without a move, or after invalid moves alone, puts the
// clamp back there.
void CSpannbockPosModell::Aufnehmen(int k)
{
    m_nGezogen = -1;
    const int g = m_nAktiveGruppe;
    if (g < 0 || g > 2 || k < 0 || Z(k) >= m_aMarken[Z(g)].size())
        return;
    m_nGezogen = k;
    m_dZiehPosition = Marke(g, k).m_dPosition;
    Marke(g, k).m_eFarbe = CSpannbockMarke::EFarbe::Gruen;
}

// Moves the dragged clamp towards p and returns where it ended up. The limits of its travel are
// applied first, then the distance to the neighbours. The position is written to marker and list
// even when it is invalid; m_dZiehPosition keeps the last valid one for the drop.
double CSpannbockPosModell::Ziehen(double p)
{
    const int g = m_nAktiveGruppe, k = m_nGezogen;
    if (k < 0 || g < 0 || g > 2 || Z(k) >= m_aSpannbockListen[Z(g)].size())
        return p;
    auto& liste = m_aSpannbockListen[Z(g)];
    auto& marken = m_aMarken[Z(g)];
    const double cl = Abstand();
    p = std::max(p, liste[Z(k)].m_dMinPosition);
    p = std::min(p, liste[Z(k)].m_dMaxPosition);
    if (k > 0) {
        const double q = marken[Z(k - 1)].m_dPosition + Daten(k - 1).m_dBreiteX;
        // Each clamp claims the distance cl on its own side, so neighbours stay 2 cl apart. With
        // cl = 5 and a left neighbour ending at 95, a wish for 100 gives 100 >= 95 and moves p to
        // 105; at 106 the clamp would be left alone.
        if (q + cl >= p - cl)
            p = q + 2.0 * cl;
    }
    // The right neighbour last: it wins when both are too close.
    if (Z(k + 1) < marken.size()) {
        const double q = marken[Z(k + 1)].m_dPosition;
        if (q - cl < p + Daten(k).m_dBreiteX + cl)
            p = q - Daten(k).m_dBreiteX - 2.0 * cl;
    }
    marken[Z(k)].m_dPosition = p;
    liste[Z(k)].m_dPosition = p;
    // While groups are being formed, real machinings in groups 1 and 2 do not block the drag,
    // since the drop moves them to the next group. Group 3 has no successor and is checked in
    // full.
    const bool bGueltig = PruefeSpannboecke(g, k, !(m_bGruppenbildung && g < 2));
    if (bGueltig)
        m_dZiehPosition = p;
    // Has to follow the check, which has just coloured the marker blue or red; the dragged clamp
    // shows green instead of blue.
    marken[Z(k)].m_eFarbe = bGueltig ? CSpannbockMarke::EFarbe::Gruen : CSpannbockMarke::EFarbe::Rot;
    if (m_markeGeometrie)
        m_markeGeometrie(marken[Z(k)]);
    return p;
}

// Moves the machinings that clamp k at position p would hit from group g to the next group of this
// place. Does so when group forming is on and a next group exists; otherwise the lists stay as
// they are.
void CSpannbockPosModell::GruppeBilden(CAufspannplatz& platz, int g, int k, double p)
{
    const CSpannbockDaten& d = Daten(k);
    const double P = platz.m_dPosition, cl = Abstand();
    const double zTop = d.m_dZNull - d.m_dReduktionZ;
    auto& liste = platz.m_aElementGruppe[Z(g)];
    auto& naechste = platz.m_aElementGruppe[Z(g + 1)];
    // A machining that reaches down to the clamp's top or below meets the full width; one that
    // stays above it meets the usable width alone. With P = 0, p = 500, cl = 5, width 145, usable
    // width 100 and left offset 10, a machining from 640 to 660 is hit when low (640 < 650) but
    // not when high (640 < 615 fails). PruefeSpannboecke applies the same rule; the two must
    // agree.
    auto kollidiert = [&](const CBasisEintrag& e) {
        const double xs = e.m_Bearbeitungsbereich[0], xe = e.m_Bearbeitungsbereich[3], zs = e.m_Bearbeitungsbereich[2];
        if (zs <= zTop)
            return P + xe > p - cl && P + xs < p + d.m_dBreiteX + cl;
        return P + xe > p + d.m_dOffsetLinks - cl && P + xs < p + d.m_dNutzbreiteX + d.m_dOffsetLinks + cl;
    };
    const bool bBilden = m_bGruppenbildung && g < 2;
    // Each round moves at least one element out of list g, so the scan ends.
    for (std::size_t j = 0; j < liste.size(); ++j) {
        CBasisEintrag* e = liste[j];
        if (e->m_bKeineSpannbockpruefung || !kollidiert(*e) || !bBilden || IstLeerbereich(e))
            continue;
        m_bGeaendert = true;
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(j));
        naechste.push_back(e);
        // Its empty areas in the next group go: the machining is no longer done before it.
        const auto nQuelle = e->GibKennung();
        // The predicate both decides and deletes, as the list owns its empty areas. The entries
        // left behind the new end are dropped by erase without being read.
        naechste.erase(std::remove_if(naechste.begin(), naechste.end(),
                                      [&](CBasisEintrag* f) {
                                          if (!platz.IstEigenerLeerbereich(f) || f->m_nQuellelement != nQuelle)
                                              return false;
                                          delete f;
                                          return true;
                                      }),
                       naechste.end());
        // The linked chain is machined together and moves as a whole; a member already in a later
        // group stays there. A closed chain ends at its start.
        bool bNeuBeginnen = false;
        CBasisEintrag* pGlied = e;
        std::size_t nSchritte = 0;
        // Limits the walk along the chain. A ring that returns to e is recognised by f == e, but
        // one that closes further along without passing e would otherwise run for ever.
        const std::size_t nMax = liste.size() + naechste.size() + 1;
        while (pGlied->m_nVerkettung != CBasisEintrag::KEIN_EINTRAG && nSchritte++ < nMax) {
            CBasisEintrag* f = CBasisEintrag::Finde(liste, pGlied->m_nVerkettung);
            if (f != nullptr) {
                liste.erase(std::find(liste.begin(), liste.end(), f));
                naechste.push_back(f);
                bNeuBeginnen = true;
            } else {
                f = CBasisEintrag::Finde(naechste, pGlied->m_nVerkettung);
                if (f == nullptr && g + 2 < 3)
                    f = CBasisEintrag::Finde(platz.m_aElementGruppe[Z(g + 2)], pGlied->m_nVerkettung);
                if (f == nullptr || f == e)
                    break;
            }
            pGlied = f;
        }
        // Chain members may have been taken out in front of j, so the scan starts over: the
        // largest index plus the loop's ++j gives 0. Without a chain, --j makes the loop look
        // again at the slot where the next element has moved up.
        if (bNeuBeginnen)
            j = static_cast<std::size_t>(-1);
        else
            --j;
    }
    if (bBilden) {
        if (!liste.empty())
            NachXSortieren(liste);
        if (!naechste.empty())
            NachXSortieren(naechste);
    }
}

// Ends the drag at the last valid position, not at the release point. The order matters: the
// position is settled, colliding machinings change group, and then the group is checked and its
// result carried on to the later groups.
void CSpannbockPosModell::Ablegen()
{
    const int g = m_nAktiveGruppe, k = m_nGezogen;
    if (k < 0 || g < 0 || g > 2 || Z(k) >= m_aSpannbockListen[Z(g)].size()) {
        m_nGezogen = -1;
        return;
    }
    CSpannbockMarke& marke = Marke(g, k);
    if (marke.m_dPosition != 0.0)
        m_bGeaendert = true;
    const double p = m_dZiehPosition;
    marke.m_dPosition = p;
    marke.m_eFarbe = CSpannbockMarke::EFarbe::Blau;
    CSpannbock& s = m_aSpannbockListen[Z(g)][Z(k)];
    if (m_umgebung.pPlaetze != nullptr) {
        const auto& plaetze = m_umgebung.pPlaetze->m_aAufspannplaetze;
        for (std::size_t i = 0; i < plaetze.size(); ++i) {
            const CAufspannplatz& platz = plaetze[i];
            if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
                continue;
            const double P = platz.m_dPosition, L = platz.m_apBgDaten[0]->m_dLaenge;
            const bool bAuf = P < p && p < P + L;
            const bool bWar = s.m_nPlatzPosition == static_cast<int>(i);
            // Acts where the state changes. Going from place 1 to place 0, round 0 enters 0, and
            // round 1 then finds nothing to clear because the clamp no longer names place 1. Going
            // from 0 to 1, round 0 clears and round 1 enters the new place.
            if (bAuf == bWar)
                continue;
            if (bAuf) {
                s.m_nPlatzPosition = static_cast<std::int16_t>(i);
                s.m_strBgPosition = platz.m_apBgDaten[0]->m_Kopfdaten.m_strBgName;
            } else {
                s.m_nPlatzPosition = -1;
                s.m_strBgPosition.clear();
            }
        }
    }
    // Ziehen may have left an invalid position in the list; this brings it back in line with the
    // marker.
    s.m_dPosition = p;
    for (CAufspannplatz& platz : m_aAufspannplaetze)
        if (platz.m_nStatus != 0)
            GruppeBilden(platz, g, k, p);
    // Runs after the regrouping, so that machinings just moved away no longer count against the
    // clamp.
    PruefeSpannboecke(g, -1, true);
    // For group 3 the argument is 3, which leaves the groups alone and just rebuilds the markers.
    AktualisiereGruppen(g + 1);
    m_nGezogen = -1;
    if (m_markeGeometrie)
        m_markeGeometrie(marke);
}

// Selects the first machining of the active group, in list order, whose hit rectangle contains the
// point; left and top edges belong to it, right and bottom do not. Returns false for the one
// already selected, so the view is not refreshed for nothing.
bool CSpannbockPosModell::Doppelklick(int x, int y)
{
    const int g = m_nAktiveGruppe;
    if (AnzahlSpannboecke() == 0 || g < 0 || g > 2)
        return false;
    for (CAufspannplatz& platz : m_aAufspannplaetze) {
        if (platz.m_nStatus == 0)
            continue;
        for (CBasisEintrag* e : platz.m_aElementGruppe[Z(g)]) {
            const auto& r = e->m_rcTreffer;
            if (e->m_nStatus != 0 || !(x >= r.left && x < r.right && y >= r.top && y < r.bottom))
                continue;
            if (e == m_pAktuellesElement)
                return false;
            m_pAktuellerBg = platz.m_apBgDaten[0].get();
            m_pAktuellesElement = e;
            m_ui.Aktualisiere(0);
            return true;
        }
    }
    return false;
}

// --- Checks, carrying over and re-positioning ---

bool CSpannbockPosModell::PruefeSpannboecke(int nGruppe, int nSpannbock, bool bVoll)
{
    // -1 stands for the three groups or the whole list of clamps; another value picks one, and an
    // invalid one fails the check. A run over a single clamp, as during a drag, can clear the flag
    // of the checked group but not set it, because the other clamps were not looked at.
    int g0 = 0, g1 = 2;
    if (nGruppe != -1) {
        if (nGruppe < 0 || nGruppe > 2)
            return false;
        g0 = g1 = nGruppe;
    }
    const int n = static_cast<int>(m_aSpannbockListen[0].size());
    int c0 = 0, c1 = n - 1;
    if (nSpannbock != -1) {
        if (nSpannbock < 0 || nSpannbock >= n)
            return false;
        c0 = c1 = nSpannbock;
    }
    // Daten(c) is read for each clamp in the list, so a list longer than the machine's own fails
    // before the loops start.
    if (n > AnzahlSpannboecke())
        return false;
    const double cl = Abstand(), E = Randabstand();
    bool bErgebnis = true;
    for (const CAufspannplatz& platz : m_aAufspannplaetze) {
        if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
            continue;
        const double P = platz.m_dPosition, L = platz.m_apBgDaten[0]->m_dLaenge;
        const double X0 = platz.m_dBearbeitungVon, X1 = platz.m_dBearbeitungBis;
        // The clamps that stand on the pass in group 1.
        int nErster = -1, nLetzter = -1;
        for (int c = 0; c < n; ++c) {
            const double q = m_aSpannbockListen[0][Z(c)].m_dPosition;
            // A clamp counts as standing on the pass as soon as its usable width plus the distance
            // reaches over the start. With P = 100, usable width 100 and cl = 5, a clamp at 0
            // reaches 105 and counts.
            if (q + Daten(c).m_dNutzbreiteX + cl > P && q < P + L) {
                if (nErster < 0)
                    nErster = c;
                nLetzter = c;
            }
        }
        for (int j = g0; j <= g1; ++j) {
            if (nSpannbock == -1)
                m_abGruppeOk[Z(j)] = 1;
            const auto& elemente = platz.m_aElementGruppe[Z(j)];
            for (int c = c0; c <= c1; ++c) {
                const CSpannbockDaten& d = Daten(c);
                const double q = m_aSpannbockListen[Z(j)][Z(c)].m_dPosition;
                const double effW = d.m_dNutzbreiteX, w = d.m_dBreiteX;
                const bool bLinks = q + effW + cl <= P, bRechts = q - cl >= P + L;
                const bool bAuf = q + effW + cl > P && q < P + L;
                bool bGueltig = true;
                if (j >= 1) {
                    // In groups 2 and 3 the clamps keep their side of the pass. If clamps 1 and 2
                    // hold it in group 1, clamp 0 must not come under it later and clamp 2 must
                    // not stand wholly to its right. If no clamp holds the pass in group 1, the
                    // later groups are invalid.
                    if (nErster < 0 || nLetzter < 0 || (bLinks && c >= nErster) || (bRechts && c <= nLetzter) ||
                        (bAuf && (c < nErster || c > nLetzter)))
                        bGueltig = false;
                }
                // A clamp wholly outside the machining range of the place can hit nothing there,
                // so the edge and collision tests are skipped for it.
                const bool bFrei = q + effW + cl < X0 || q - cl > X1;
                if (bGueltig && !bFrei) {
                    if ((q + effW + cl > X0 && P + E > q - d.m_dOffsetLinks - cl) ||
                        (q - cl < X1 && P + L - E < q + w - d.m_dOffsetRechts + cl))
                        bGueltig = false;
                }
                if (bGueltig && !bFrei) {
                    const double zTop = d.m_dZNull - d.m_dReduktionZ;
                    bool bKollision = false, bEchtes = false;
                    for (const CBasisEintrag* e : elemente) {
                        const bool bLeer = IstLeerbereich(e);
                        bEchtes = bEchtes || !bLeer;
                        // The full check counts real machinings, and empty areas while clamping in
                        // them is forbidden. The reduced check, used while groups are formed,
                        // leaves real machinings out.
                        const bool bZaehlt = !e->m_bKeineSpannbockpruefung &&
                                             (bVoll ? (!bLeer || !m_bLeerbereichErlaubt) : (bLeer && !m_bLeerbereichErlaubt));
                        if (bZaehlt && !bKollision) {
                            const double xs = e->m_Bearbeitungsbereich[0], xe = e->m_Bearbeitungsbereich[3];
                            if (e->m_Bearbeitungsbereich[2] > zTop)
                                bKollision = q + d.m_dOffsetLinks - cl < P + xe && q + effW + d.m_dOffsetLinks + cl > P + xs;
                            else
                                bKollision = q - cl < P + xe && q + w + cl > P + xs;
                        }
                        // A hit alone does not end the scan: the verdict also needs to know
                        // whether the group has a real machining, which may come later in the
                        // list.
                        if (bKollision && bEchtes)
                            break;
                    }
                    // Empty areas alone never make a clamp invalid.
                    if (bKollision && bEchtes)
                        bGueltig = false;
                }
                if (!bGueltig) {
                    m_abGruppeOk[Z(j)] = 0;
                    bErgebnis = false;
                }
                Faerben(j, c, bGueltig ? CSpannbockMarke::EFarbe::Blau : CSpannbockMarke::EFarbe::Rot);
            }
        }
        for (int j = g1 + 1; j <= 2; ++j) {
            const auto& elemente = platz.m_aElementGruppe[Z(j)];
            if (elemente.empty() || std::all_of(elemente.begin(), elemente.end(), IstLeerbereich) ||
                !IstLeerbereich(elemente.front()))
                m_abGruppeOk[Z(j)] = 1;
        }
    }
    return bErgebnis;
}

// Checks the groups from a on and repairs them in rising order, since each group takes its
// predecessor's positions as the first candidate. Returns 1 for a negative a, otherwise 0, even if
// a group remains faulty; the result lies in m_abGruppeOk.
int CSpannbockPosModell::AktualisiereGruppen(int a)
{
    if (a < 0)
        return 1;
    if (a < 3) {
        for (int j = a; j <= 2; ++j)
            PruefeSpannboecke(j, -1, true);
        for (int j = a; j <= 2; ++j) {
            if (j == 0) {
                if (m_abGruppeOk[0] == 0) {
                    // Group 1 has no predecessor to copy from, so it is repositioned when faulty.
                    // The check is repeated afterwards because PositioniereGruppe can return early
                    // without one.
                    PositioniereGruppe(0);
                    PruefeSpannboecke(0, -1, true);
                }
                continue;
            }
            // The previous group's positions are tried first.
            const auto kopie = m_aSpannbockListen[Z(j)];
            const unsigned char bOk = m_abGruppeOk[Z(j)];
            m_aSpannbockListen[Z(j)] = m_aSpannbockListen[Z(j - 1)];
            if (!PruefeSpannboecke(j, -1, true)) {
                m_aSpannbockListen[Z(j)] = kopie;
                m_abGruppeOk[Z(j)] = bOk;
                // Second choice are the group's own former positions, third a search. If that
                // fails too, as it does for group 3, which PositioniereGruppe turns down, the
                // predecessor's positions stay, and the last check sets flag and colours to match
                // them.
                if (!PruefeSpannboecke(j, -1, true) && PositioniereGruppe(j) != 0) {
                    m_aSpannbockListen[Z(j)] = m_aSpannbockListen[Z(j - 1)];
                    PruefeSpannboecke(j, -1, true);
                }
            }
        }
    }
    MarkenNeuBilden(false);
    return 0;
}

// Searches new positions for group 1 or 2 and writes them into the clamp lists. Returns 0 when the
// places were gone through and the group checked again, and 1 when there is no machine data,
// another group was asked for or a place finds no solution.
int CSpannbockPosModell::PositioniereGruppe(int g)
{
    if (g > 1 || g < 0)
        return 1;
    const CAufspannplatzUmgebung* ru = m_umgebung.pRuest;
    if (ru == nullptr || ru->spannbock.pMaschinendaten == nullptr)
        return 1;
    int nGeruestet = 0;
    for (const CAufspannplatz& platz : m_aAufspannplaetze)
        nGeruestet += platz.m_nStatus != 0 ? 1 : 0;
    // Group 1 on a single place keeps the clamps the operator left on the pass.
    const CSpannbockPositionierung::SGruppenOptionen optionen{g == 0 && nGeruestet <= 1};
    for (std::size_t i = 0; i < m_aAufspannplaetze.size(); ++i) {
        CAufspannplatz& platz = m_aAufspannplaetze[i];
        if (platz.m_nStatus == 0)
            continue;
        using E = CSpannbockPositionierung::EGruppenErgebnis;
        const E e = CSpannbockPositionierung::GruppePositionieren(
            m_aSpannbockListen, platz, static_cast<short>(i), static_cast<short>(g), optionen, ru->spannbock);
        // Earlier places keep what they found.
        if (e == E::KEINE_PLATZIERUNG)
            return 1;
        // The search changed the lists directly, so the markers have to follow; the colours are
        // left to the check at the end.
        if (e == E::POSITIONIERT)
            MarkenNeuBilden(false);
    }
    PruefeSpannboecke(g, -1, true);
    return 0;
}

// Gathers what the model needs from the program. If no function for the set-up environment is
// registered, pRuest stays null and Oeffne later returns false. The values are given by position,
// so their order must match the members of CSpannbockPosUmgebung.
CSpannbockPosUmgebung SpannbockPosUmgebung(CProgramm& programm)
{
    CBearbeitungUmgebung b = BearbeitungUmgebung(programm);
    return {b.ruestUmgebung ? b.ruestUmgebung() : nullptr, b.pPlaetze, b.auftragVerzeichnis,
            programm.NimmSpannbockPosBg(), &umgebung::WzDaten(&programm), umgebung::WzTypNamen(&programm)};
}

// Null after the data were set up until a machining has been selected. The pointer leads into the
// model's working copy and must not be kept across a reset.
CBgDaten* CBgDxfSpannbockPosDokument::Bearbeitung() const
{
    return m_Modell.m_pAktuellerBg;
}

const CBasisEintrag* CBgDxfSpannbockPosDokument::AusgewaehltesElement() const
{
    return m_Modell.m_pAktuellesElement;
}

// Hands out the live list of the active group, not a copy, so a caller sees positions change
// during a drag. Null when the group number has no list.
const std::vector<CSpannbock>* CBgDxfSpannbockPosDokument::SpannbockListe() const
{
    const int g = m_Modell.m_nAktiveGruppe;
    if (g < 0 || static_cast<std::size_t>(g) >= m_Modell.m_aSpannbockListen.size())
        return nullptr;
    return &m_Modell.m_aSpannbockListen[static_cast<std::size_t>(g)];
}

const std::vector<CAufspannplatz>* CBgDxfSpannbockPosDokument::Aufspannplaetze() const
{
    return &m_Modell.m_aAufspannplaetze;
}
