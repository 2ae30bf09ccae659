#pragma once
// The clamp positioning search for one clamping place: a state machine over working copies of
// the administration's four clamp lists that finds a left clamp, a right clamp and enough clamps
// in between for each machining group. SpannbockPositionierung.cpp holds the start step and the
// rules the states share; the states live by group in SpannbockRandsuche.cpp (2, 3, 5),
// SpannbockZwischensuche.cpp (4), SpannbockSatz.cpp (7, 8) and SpannbockGespeichert.cpp (9 to 13).

#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/spannboecke/Spannbock.h"
#include "kern/spannboecke/SpannbockUmgebung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class CAufspannplatz;
class CBasisEintrag;
class CBgDaten;

class CSpannbockPositionierung {
public:
    enum : int {
        POS_ABBRUCH = 1,
        POS_LINKS = 2,
        POS_RECHTS = 3,
        POS_ZWISCHEN = 4,
        POS_EINZEL = 5,
        POS_FERTIG = 6,
        POS_VARIANTE = 7,
        POS_SATZ = 8,
        POS_GESP_LINKS = 9,
        POS_GESP_RECHTS = 10,
        POS_GESP_ZWISCHEN = 11,
        POS_GESP_EINZEL = 12,
        POS_GESP_SATZ = 13,
    };
    // A clamp position that holds no value.
    static constexpr double KEIN_WERT = -99999.0;
    // The side of the machined zone: left toward the lower clamp numbers, right toward the
    // higher ones.
    enum class ESeite { LINKS, RECHTS };

    // Both must outlive the search object.
    CSpannbockPositionierung(CSpannbockVerwaltung& verwaltung, const CSpannbockUmgebung& umgebung);

    using Listen = std::array<std::vector<CSpannbock>, SPANNBOCKLISTEN_ANZAHL>;
    // What the clamp positioning screen's re-run of a group may ask beyond a set-up's search.
    struct SGruppenOptionen {
        // Only the clamps whose list-0 position lies strictly on the pass may form the set,
        // from the lowest to the highest of them: on a single place the operator's choice of
        // clamps for group 1 is kept.
        bool bNurStehende = false;
    };
    enum class EGruppenErgebnis {
        POSITIONIERT,     // listen hold the found set
        KEINE_PLATZIERUNG, // the search found no set (reason in pFehler); listen unchanged
        NICHTS_ZU_SUCHEN, // no run of two usable clamps reaches the pass; listen unchanged
    };
    // Machining group g of place platz (index nPlatz) searched again on a copy of listen, with
    // the place's element groups as they stand (group 1 sorted by X): from the left-clamp state
    // with the start step's candidates, never forming groups, publishing nothing and leaving
    // stored positions aside. Clamps held by other places narrow the run as in a
    // set-up; the place's own are placed again. On success listen, the place's clamp mask and
    // its group flags are as after a set-up.
    static EGruppenErgebnis GruppePositionieren(Listen& listen, CAufspannplatz& platz, short nPlatz,
                                                short g, const SGruppenOptionen& optionen,
                                                const CSpannbockUmgebung& umgebung,
                                                CQEXFehlerInfo* pFehler = nullptr);

    // The start step: takes the administration's lists over, rebuilds the place's element
    // groups, finds the usable clamps and the required count and chooses the first state.
    // 0 started, 1 with m_FehlerInfo filled (not shown).
    short Initialisieren();

    // Element order of the group lists: ascending X minimum of the machining range.
    static int VergleicheElementX(const CBasisEintrag* a, const CBasisEintrag* b);
    // Clamp spacing d = 0.667 x min(Lmax, L) and the number of clamps a set needs: at least
    // 2, one per d of the pass, and the machine's clamp density over the machined zone.
    // -1 when d or the machine's X range is not positive.
    static int Mindestanzahl(double L, double Lmax, int n, double X0, double X1, double Xmin,
                             double Xmax, double& dAbstand);

    // --- Geometric rules shared by the steps; positions in machine X, c a clamp index ---

    // Rule 1: e keeps clamps away. Under group forming only empty areas do, unless the
    // single-clamp step asks (bEinzel), for which every checked element does.
    bool IstHindernis(const CBasisEintrag& e, bool bEinzel = false) const;
    // Rule 2: clamp c at p meets e, with the clearance. An element reaching below the clamp's
    // top meets the whole clamp body, one above it only the gripping head.
    bool Kollision(int c, double p, const CBasisEintrag& e) const;
    // Rule 3: the smallest position of clamp c right of e and the largest left of it.
    double RechtsVon(int c, const CBasisEintrag& e) const;
    double LinksVon(int c, const CBasisEintrag& e) const;
    // Rule 6: lo raised so that clamp k keeps two clearances from every clamp left of it in
    // list g (a clamp without position counts at its right limit). bZwischenLinks: the right
    // step counts the clamps between the set's left clamp and k at their left limits.
    double NachLinkenNachbarn(int k, double lo, bool bZwischenLinks = false) const;

    // Rules 4 and 5: before clamp k becomes a set's left (right) clamp, the clamps on that side
    // of it are limited to outside the machined zone and pushed out, parked a clearance and a
    // parking width apart, into list g and the working positions. false when a clamp that must
    // move is held by another place or its parking position lies beyond its limit.
    bool Freiraeumen(int k, ESeite seite);
    bool LinksFreiraeumen(int k) { return Freiraeumen(k, ESeite::LINKS); }
    bool RechtsFreiraeumen(int k) { return Freiraeumen(k, ESeite::RECHTS); }

    // Rule 7: the target, or the clamp's position in list g when it has one within the keep
    // tolerance.
    double Halte(int k, double t) const;

    // State 2: places the set's left clamp. 3 placed, 2 try the next left clamp, 5 switch to a
    // single clamp, 7 no left clamp left.
    short LinkenSpannbockSuchen();

    // State 3: places the set's right clamp. 4 placed, 3 try the next right clamp, 2 no right
    // clamp left for this left clamp, 7 advance requested outside group 1.
    short RechtenSpannbockSuchen();

    // State 5: one clamp centred under a short pass. 6 placed (group finished), 5 try the next
    // single clamp, 7 none left. Each placement looks ahead on a copy of the whole search
    // object through the further candidates and takes the one nearest the centre.
    short EinzelspannbockSuchen();

    // State 4: the clamps between the set's outer clamps, spread evenly where the machinings
    // allow. 8 placed, 3 the right clamp advances, 7 no placement under group forming, 1 with
    // m_FehlerInfo filled.
    short ZwischenspannboeckeSuchen();

    // State 7: the candidates of the variant are used up. Switches group forming on (second
    // set-up pass only) or restarts group 1 with the next right clamp. 2, 3 or 1 with
    // m_FehlerInfo filled.
    short NaechsteVariante();
    // State 8: takes the set into list g; machinings under its clamps (group forming only)
    // move with their linked chain to the next group, which is searched next. 6 done, 2 next
    // group, 1 with m_FehlerInfo filled.
    short SatzUebernehmen();

    // States 9 to 13: the clamp positions stored with the pass (relative to its origin, left
    // clamp first, one list per group) tried on one run of exactly as many clamps, group after
    // group, within 0.02 mm. A later group that does not fit restarts group 1 with the next
    // left clamp.
    // State 9: the run's left clamp. 10 fits, 9 next left clamp or restart, 12 one stored
    // position and no left clamp left, 1 (11016/38) none left.
    short GespeichertenLinkenPruefen();
    // State 10: the right clamp, as many clamps right of the left one as positions follow.
    // 11 fits, 9 next left clamp.
    short GespeichertenRechtenPruefen();
    // State 11: the clamps between, against their limits and neighbours only. 13 or 9.
    short GespeicherteZwischenPruefen();
    // State 12: one stored position on a single clamp. 6 done, 12 next clamp, 7 the free
    // search takes over, 1 (11006/38 on a machining, 11068/53) failure.
    short GespeichertenEinzelPruefen();
    // State 13: takes the run into list g; machinings under its clamps move with their chain to
    // the next group, which is tried next. 9, 6, 1 (11068/53, 11083/53, 11012/56).
    short GespeichertenSatzUebernehmen();
    // Whether the pass's stored positions are to be tried: stored, marked for use, and at
    // least one for group 1.
    bool HatGespeichertePositionen() const;
    // The stored forms of rules 1 and 2: empty areas keep clamps away only when the pass does
    // not allow clamping in them; a collision needs an overlap of more than 0.02 mm.
    bool IstGespeichertesHindernis(const CBasisEintrag& e) const;
    bool KollisionStreng(int c, double p, const CBasisEintrag& e) const;

    // Runs the states from m_nZustand until the search is finished (state 6); false when it
    // stopped, with m_FehlerInfo filled where a step or the step cap gives a reason. nElemente
    // (the place's element count) sizes the cap. veroeffentlichen, when set, is called before
    // state 7 and after state 8 with the state.
    bool Durchlaufen(std::size_t nElemente, const std::function<void(int)>& veroeffentlichen);
    // The finish of a found set: the set into list g, later lists take unheld clamps over, empty
    // element groups close up, and the must-move flags against the list before (list 0 against
    // the clamp data) with 1 mm.
    void Abschliessen();

    // All machinings of the place's passes back in group 1, by X, without empty areas.
    void ElementgruppenNeuBilden();
    // List L takes over list L-1's records of the set's clamps (bSatz) and of every clamp
    // that is neither assigned nor must move in list L.
    void Propagieren(int nListe, bool bSatz);
    // The set's clamps m_nLinks..m_nRechts take their working positions in list g, assigned to
    // this place and pass, and enter the place's clamp mask.
    void SatzZuordnen();

    // The free-interval scan from the right for the set's right clamp k below hi: walks the
    // obstacles from the last down, one free interval per round, until the target lies in one
    // or the best end can no longer improve. false when the clamp cannot be placed, or when
    // the rounds reach their cap.
    bool SucheFreiVonRechts(int k, double hi, double t, double& dBest) const;

    // The free-interval scan from the left for clamp k: walks the obstacles of group g by X and
    // weighs every free interval from lo on against the target t. bEinzel: the single-clamp
    // form (every checked element is an obstacle; the clamp must stay left of the pass end).
    // true with dBest, false when the clamp cannot be placed.
    bool SucheFreiVonLinks(int k, double lo, double t, bool bEinzel, double& dBest) const;

    int m_nZustand = POS_ABBRUCH;
    CQEXFehlerInfo m_FehlerInfo;
    int m_bLinksWeiter = 0;
    int m_bRechtsWeiter = 0;
    int m_bGruppenbildungBegonnen = 0;
    int m_bGruppenbildung = 0;
    int m_bZweiterDurchlauf = 0;
    std::vector<unsigned char> m_abLinksKandidat;
    std::vector<unsigned char> m_abRechtsKandidat;
    std::vector<unsigned char> m_abLinksOffen;
    std::vector<unsigned char> m_abRechtsOffen;
    short m_nGruppe = 0;
    short m_nAnzahl = 0;
    short m_nMindestanzahl = 0;
    short m_nErsterNutzbar = -1;
    short m_nLetzterNutzbar = -1;
    short m_nLetzterLinks = -1;
    short m_nErsterRechts = -1;
    short m_nLinks = -1;
    short m_nRechts = -1;
    short m_nPlatz = -1;
    double m_dAbstand = 0.0;
    double m_dRandabstand = 0.0;
    std::vector<double> m_adPosition;
    std::vector<double> m_adMinPosition;
    CAufspannplatz* m_pPlatz = nullptr;
    std::array<std::vector<CSpannbock>, SPANNBOCKLISTEN_ANZAHL> m_aListen;

private:
    short Fehler(int nOrt, short nNr);
    // The NC program's clamp check of clamp c against e, and against every element of group
    // g; true = a collision.
    bool NcKollision(int c, const CBasisEintrag& e) const;
    bool NcKollision(int c) const;
    // A scan or walk stopped at its cap: counted for the measurements.
    void GrenzeErreicht() const;
    // Moves e, found at index i of group g, to the end of group g + 1 together with its chain
    // of linked elements; i is where the walk over g goes on: the same index, or 0 when a
    // chain member came out of group g. false (11012/56 recorded) when a member is in neither
    // group.
    bool MitKetteVerschieben(std::size_t& i);
    void LeereGruppenSchliessen();
    // One intermediate clamp c below its right neighbour: walks the elements from the last
    // down and weighs each free interval against t (bOhneZiel: the fallback, which keeps the
    // upper end of the lowest interval it reaches). 0 with dBest (KEIN_WERT when none), 1 when
    // an interval closed after the adjustments.
    short ZwischenVonRechts(int c, double t, bool bOhneZiel, double& dBest) const;
    // The stored positions of group g.
    const std::vector<double>& Gespeichert() const;
    // Stored p of clamp k clear of the clamps left (right) of it in list g, 0.02 mm allowed;
    // a clamp without position counts at its right (left) limit.
    bool NachbarnFrei(int k, double p, ESeite seite) const;
    // p within clamp k's limits in list g, 0.02 mm allowed.
    bool InGrenzen(int k, double p) const;
    // Stored p of the run's left clamp k: within its limits, the end margin kept at the pass's
    // start, clear of the clamps left of it.
    bool LinksGespeichertPasst(int k, double p) const;
    // The first open left candidate from A to C, -1 when none. bEinzelspannung: the first
    // whose clamp data allow single clamping; the others are closed on the way.
    int ErsterOffenerLinker(bool bEinzelspannung = false);
    // Back to the administration's lists and positions for a new run in group 1, the
    // place's clamp mask cleared (ZurueckAufVerwaltung) or kept (ListenZuruecksetzen).
    void ZurueckAufVerwaltung();
    void ListenZuruecksetzen();
    // The stored run's next left clamp from the administration's state: m_nLinks, or -1 when
    // no left candidate is open.
    int NaechsterGespeicherterLinker(bool bEinzelspannung = false);
    // Candidate advances of states 2, 3 and 5 after a failed clamp: 0 with m_nLinks or
    // m_nRechts chosen and to be placed now, else the state to go on with.
    short NaechsterLinker();
    // States 2 and 3 begin alike: a closed candidate on that side asks for the next one.
    // 0 when m_nLinks (m_nRechts) is to be placed now, else the state to go on with.
    short Kandidat(ESeite seite);
    short NaechsterRechter();
    short NaechsterEinzelner();
    // No left clamp is left for a set: every usable clamp becomes a single-clamp candidate.
    void AufEinzelspannungUmstellen();
    static bool Offen(const std::vector<unsigned char>& abOffen, int c);
    // Clamp c limited to outside the machined zone on that side, marked as limited by this
    // place; false when its limit already kept it there.
    bool AusserhalbBegrenzen(int c, ESeite seite);
    // Clamp k at p in the working positions and list g.
    void Setze(int k, double p);
    // What a placement of clamp k works with: its data and record in list g, the place's
    // offset, clearance, end margin, pass length and largest clamp spacing.
    struct SSuchwerte {
        const CSpannbockDaten& d;
        const CSpannbock& s;
        double off, cl, E, L, Lmax;
    };
    SSuchwerte Suchwerte(int k) const;
    // Steps 4 to 7 of the start step (see the .cpp); 0, or 1 with m_FehlerInfo filled.
    // bEigeneFrei: clamps held by this place do not narrow the run.
    short NutzbareSpannboecke(int& A, int& B, int& C, int& D, bool bEigeneFrei = false);
    // Step 9's candidate range: C and D within A..B, the set's first clamps m_nLinks and
    // m_nRechts with at least the required count where the run allows.
    void SatzBereich(int A, int B, int& C, int& D);
    // Group g + 1 gets an empty area for each cut-out of group g; 0, or 1 (nOrt/53) when one
    // cannot be determined.
    short LeerbereicheFuerNaechsteGruppe(int nOrt);
    static void NachXSortieren(std::vector<CBasisEintrag*>& elemente);
    // Whether e meets clamp c's whole body (it reaches below the clamp's top) or its head.
    bool Koerpertest(int c, const CBasisEintrag& e) const;
    double Breite(int c) const { return m_pUmgebung->Daten(c).m_dBreiteX; }
    const CBgDaten& Bg() const;

    // Pointers, so that a copy (the single-clamp look-ahead) shares them.
    CSpannbockVerwaltung* m_pVerwaltung;
    const CSpannbockUmgebung* m_pUmgebung;
};
