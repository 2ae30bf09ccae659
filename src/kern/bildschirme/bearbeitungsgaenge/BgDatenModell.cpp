/*
 * Controls the machining pass editor through two interfaces, one for dialogs and windows and one
 * for the two panes. Commands enter through OnBefehl and messages from the panes through the
 * methods that take an index; both act on the shared document, whose current call and current
 * element are raw pointers into its entry lists. A change of mode first commits the open panes,
 * then swaps them and sets the function keys anew. Edits mark the document as changed, and saving
 * or leaving commits the panes before that mark is looked at. A small separate state holds the
 * tools of the 3D view.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroListeModell.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <utility>

namespace {


// Where a macro head reports when the editor is given no sink.
class CStilleSenke final : public IFehlerSenke {
public:
    // Drops the report. A failed insertion still shows, because ElementEditieren tests the
    // returned pointer for null.
    void ZeigeFehler(const CFehlerDaten&) override {}
};

} // namespace

// ------------------------------------------------------------------------------ document

bool CBgDatenDokument::Oeffne(const std::filesystem::path& pfad)
{
    // Any result other than 0 counts as failure and ends here, before the selection and the
    // changed mark are touched.
    if (bg.LeseDatei(pfad, 8) != 0)
        return false;
    pAufruf = nullptr;
    pElement = nullptr;
    if (!bg.m_aMakroEintraege.empty()) {
        pAufruf = bg.m_aMakroEintraege.front().get();
        // The first call becomes current, together with the first base entry it refers to. The
        // index comes from the data, so it is checked against the entry list: with 3 entries an
        // index of 3 leaves pElement null while the call stays current.
        if (!pAufruf->m_aBasisIndizes.empty() && pAufruf->m_aBasisIndizes.front() < bg.m_aBasisEintraege.size())
            pElement = bg.m_aBasisEintraege[pAufruf->m_aBasisIndizes.front()].get();
    }
    bGeaendert = false;
    return true;
}

// Starts from a header alone, with nothing selected. Setting the header does not count as a
// change, so leaving straight away raises no question about saving.
void CBgDatenDokument::Neu(const CBgKopfdaten& kopf)
{
    bg.m_Kopfdaten = kopf;
    bGeaendert = false;
    pAufruf = nullptr;
    pElement = nullptr;
}

// Finds the position by comparing addresses, without looking into the object p points to.
// MakroLoeschen relies on this, as it looks up pointers after earlier deletions have shifted the
// list; -1 means the call is not in it.
int CBgDatenDokument::IndexVon(const CMakroEintrag* p) const
{
    for (std::size_t i = 0; i < bg.m_aMakroEintraege.size(); ++i)
        if (bg.m_aMakroEintraege[i].get() == p)
            return static_cast<int>(i);
    return -1;
}

// ------------------------------------------------------------------------------ 3D toolbar

int CBg3dZustand::Befehl(unsigned n)
{
    // The result tells the caller what happened: 1 when the 3D view was switched, 0 when a tool or
    // the volume flag was handled, -1 when the command is refused or unknown. OnBefehl redraws for
    // 0 and 1.
    switch (n) {
    case ID_3D:
        if (b3d) {
            b3d = bDrehen = bVerschieben = bZoom = false;
        } else {
            // Switching on starts with the rotate tool, so while b3d is set exactly one of the
            // three tools is active. Angles, shift and the volume flag survive switching off and
            // on.
            b3d = bDrehen = true;
            bVerschieben = bZoom = false;
        }
        bZiehen = false;
        return 1;
    case ID_DREHEN:
        if (!b3d)
            return -1;
        // Choosing the tool that is already active resets its value. As ID_3D has made rotation
        // active, an ID_DREHEN right after it sets the angles back to zero; coming from the shift
        // tool, the first ID_DREHEN keeps them and a second one clears them.
        if (bDrehen) {
            adWinkel = {};
            bZiehen = false;
        }
        bDrehen = true;
        bVerschieben = bZoom = false;
        return 0;
    case ID_VERSCHIEBEN:
        if (!b3d)
            return -1;
        // Same pattern as for rotation: a second choice sets the shift back to 0.0 and ends a
        // running drag.
        if (bVerschieben) {
            dVerschiebung = 0.0;
            bZiehen = false;
        }
        bVerschieben = true;
        bDrehen = bZoom = false;
        return 0;
    case ID_3D_ZOOM:
        if (!b3d)
            return -1;
        // A repeated choice here ends the drag but resets no zoom value.
        if (bZoom)
            bZiehen = false;
        bZoom = true;
        bDrehen = bVerschieben = false;
        return 0;
    case ID_VOLUMEN:
        if (!b3d)
            return -1;
        bVolumen = !bVolumen;
        return 0;
    default:
        return -1;
    }
}

// ID_VOLUMEN counts as enabled even with the 3D view off, but Befehl then answers -1 and changes
// nothing.
bool CBg3dZustand::Freigegeben(unsigned n) const
{
    switch (n) {
    case ID_3D:
    case ID_VOLUMEN: return true;
    case ID_DREHEN:
    case ID_VERSCHIEBEN:
    case ID_3D_ZOOM: return b3d;
    default: return false;
    }
}

bool CBg3dZustand::Markiert(unsigned n) const
{
    switch (n) {
    case ID_3D: return b3d;
    case ID_DREHEN: return bDrehen;
    case ID_VERSCHIEBEN: return bVerschieben;
    case ID_3D_ZOOM: return bZoom;
    case ID_VOLUMEN: return bVolumen;
    default: return false;
    }
}

// ------------------------------------------------------------------------------ model

const std::vector<SMenuePunkt>& CBgDatenModell::Menue()
{
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT), MenuePunkt(ID_KOPFDATEN),   MenuePunkt(ID_MAKRO_EINFUEGEN),
        MenuePunkt(ID_MAKRO_EDITIEREN),        MenuePunkt(ID_STOERANSICHT), MenuePunkt(ID_CURSOR_POS),
        MenuePunkt(ID_BG_SICHERN),
        FensterMenue(),
    };
    return m;
}

CBgDatenModell::CBgDatenModell(CBgDatenDokument& dok, CBgDatenUmgebung umgebung, IBgDatenOberflaeche& ui,
                               IBgScheiben& scheiben)
    : m_dok(dok), m_u(std::move(umgebung)), m_ui(ui), m_s(scheiben)
{
}

EBgScheibe CBgDatenModell::LinkeScheibe(EBgModus m)
{
    switch (m) {
    case EBgModus::MakroListe: return EBgScheibe::MakroListe;
    case EBgModus::MakroEinfuegen: return EBgScheibe::MakroEinfuegen;
    case EBgModus::Basiselement: return EBgScheibe::BasiselementInfo;
    case EBgModus::Tabelle: return EBgScheibe::Tabelle;
    case EBgModus::Kopfdaten: return EBgScheibe::Kopfdaten;
    case EBgModus::Stoeransicht: return EBgScheibe::Stoeransicht;
    }
    // Reached only by a value outside the enumeration, since the cases above return.
    return EBgScheibe::MakroListe;
}

EBgScheibe CBgDatenModell::RechteScheibe(EBgModus m)
{
    switch (m) {
    case EBgModus::MakroEinfuegen: return EBgScheibe::MakroBlatt;
    case EBgModus::Kopfdaten: return EBgScheibe::Profil;
    case EBgModus::Stoeransicht: return EBgScheibe::BasiselementInfo;
    // The macro list, the base element and the table share this right pane, so moving between them
    // changes only the kind on the left.
    default: return EBgScheibe::MakroElement;
    }
}

EBgModus CBgDatenModell::ErsterModus() const
{
    // With a valid header the editor opens on the macro list. Without one it goes to the header
    // pane first, unless that mode is already set, in which case the list comes next.
    return m_dok.bg.m_Kopfdaten.m_nKopfGueltig != 0 || m_eModus == EBgModus::Kopfdaten ? EBgModus::MakroListe
                                                                                      : EBgModus::Kopfdaten;
}

bool CBgDatenModell::SetzeModus(EBgModus m)
{
    // Both panes must accept their input before they are replaced; a refusal ends the change with
    // the old mode still set. Callers that need the new mode must check the result.
    for (int s = 0; s < 2; ++s) {
        if (!m_s.Uebernehmen(s))
            return false;
        m_s.SetzeEingabe(s, false);
    }
    // The new panes are made before anything changes, so that a pane that cannot be made
    // leaves the editor as it was.
    const bool bInfoVorher = m_bInfoMitListe;
    // Only these two modes decide the flag, the others keep its last value. It is set before the
    // panes are made and put back if Ersetze fails.
    if (m == EBgModus::Basiselement)
        m_bInfoMitListe = false;
    else if (m == EBgModus::Stoeransicht)
        m_bInfoMitListe = true;
    if (!m_s.Ersetze(LinkeScheibe(m), RechteScheibe(m))) {
        m_bInfoMitListe = bInfoVorher;
        return false;
    }
    // The mode must be stored before the keys are set, because SetzeTastenNachModus reads m_eModus
    // and not the parameter m.
    m_eModus = m;
    SetzeTastenNachModus();
    const bool e = m_dok.bEditierbar;
    switch (m) {
    // Input was switched off for both sides above. From here the table and base element modes open
    // the right side and the header mode both, in each case only if the pass is editable.
    case EBgModus::MakroListe: m_s.SetzeEingabe(1, false); break;
    case EBgModus::Basiselement:
    case EBgModus::Tabelle: m_s.SetzeEingabe(1, e); break;
    case EBgModus::Kopfdaten:
        m_s.SetzeEingabe(0, e);
        m_s.SetzeEingabe(1, e);
        break;
    default: break;
    }
    SetzeTaste8();
    m_s.AktualisiereAnsichten(false);
    return true;
}

void CBgDatenModell::SetzeTastenNachModus()
{
    const bool e = m_dok.bEditierbar;
    const EBgModus m = m_eModus;
    // Gives the command when the condition holds and the inactive marker otherwise, so a key keeps
    // its label while it is disabled.
    auto wenn = [](bool b, unsigned n) { return b ? n : ID_TASTE_INAKTIV; };
    m_aTasten[1] = {1, wenn(m != EBgModus::Kopfdaten, ID_KOPFDATEN), 33183};
    unsigned n2 = ID_TASTE_INAKTIV, n3 = ID_TASTE_INAKTIV;
    switch (m) {
    case EBgModus::MakroListe:
        n2 = wenn(e, ID_MAKRO_EINFUEGEN);
        n3 = ID_TASTE_INAKTIV;
        break;
    case EBgModus::MakroEinfuegen:
        n2 = ID_TASTE_INAKTIV;
        n3 = ID_MAKRO_EDITIEREN;
        break;
    case EBgModus::Basiselement:
    case EBgModus::Tabelle:
        // These two keys are set here without looking at bEditierbar. OnBefehl checks it again, so
        // in a read-only pass they change no mode.
        n2 = ID_MAKRO_EINFUEGEN;
        n3 = ID_MAKRO_EDITIEREN;
        break;
    case EBgModus::Kopfdaten:
    case EBgModus::Stoeransicht:
        n2 = wenn(e, ID_MAKRO_EINFUEGEN);
        n3 = wenn(e, ID_MAKRO_EDITIEREN);
        break;
    }
    m_aTasten[2] = {2, n2, 33187};
    m_aTasten[3] = {3, n3, 33189};
    m_aTasten[4] = {4, wenn(m != EBgModus::Stoeransicht, ID_STOERANSICHT), 33190};
    // Key 8 is not touched here, since it depends on the selection and not on the mode;
    // SetzeTaste8 looks after it.
    m_aTasten[7] = {7, wenn(e, ID_BG_SICHERN), 33184};
}

void CBgDatenModell::OnSetFocus()
{
    const bool e = m_dok.bEditierbar;
    const EBgModus m = m_eModus;
    auto wenn = [](bool b, unsigned n) { return b ? n : ID_TASTE_INAKTIV; };
    // The order matters: first clear the whole row, then lay the standard keys over it, then the
    // editor's own, which win on keys 1 to 4 and 7. The key number of a standard key is used as an
    // index without a check and must lie within the array.
    for (std::size_t i = 0; i < m_aTasten.size(); ++i)
        m_aTasten[i] = {static_cast<short>(i), 0, 0};
    for (const auto& t : StandardTasten())
        m_aTasten[static_cast<std::size_t>(t.nTaste)] = t;
    m_aTasten[1] = {1, wenn(m != EBgModus::Kopfdaten, ID_KOPFDATEN), 33183};
    m_aTasten[2] = {2, wenn(e && m != EBgModus::MakroEinfuegen, ID_MAKRO_EINFUEGEN), 33187};
    m_aTasten[3] = {3, wenn(e && m != EBgModus::MakroListe && m != EBgModus::Basiselement && m != EBgModus::Tabelle,
                         ID_MAKRO_EDITIEREN),
                    33189};
    m_aTasten[4] = {4, wenn(m != EBgModus::Stoeransicht, ID_STOERANSICHT), 33190};
    m_aTasten[7] = {7, wenn(e, ID_BG_SICHERN), 33184};
}

void CBgDatenModell::SetzeTaste8()
{
    // A current call takes precedence over a current element. With a call of status 0 and an
    // element of status 2, nStatus is 0 and the key is empty; the element counts only when no call
    // is current.
    int nStatus = 0;
    if (m_dok.pAufruf != nullptr)
        nStatus = m_dok.pAufruf->m_nStatus;
    else if (m_dok.pElement != nullptr)
        nStatus = m_dok.pElement->GibStatus();
    m_aTasten[8] = nStatus != 0 ? SFunktionstaste{8, ID_FEHLER_INFO, IDS_FEHLER_INFO} : SFunktionstaste{8, 0, 0};
}

bool CBgDatenModell::BehandeltBefehl(unsigned n) const
{
    const bool e = m_dok.bEditierbar;
    switch (n) {
    case ID_HILFE:
    case ID_CURSOR_POS:
    case ID_BG_TOTALBILD:
    case ID_VOLLBILD:
    case ID_MENUE_ZURUECK:
    case ID_FENSTER_UEBERLAPPEND: return true;
    case ID_KOPFDATEN: return m_eModus != EBgModus::Kopfdaten;
    case ID_MAKRO_EINFUEGEN: return e && m_eModus != EBgModus::MakroEinfuegen;
    case ID_MAKRO_EDITIEREN: return e && m_eModus != EBgModus::MakroListe;
    case ID_STOERANSICHT: return m_eModus != EBgModus::Stoeransicht;
    case ID_BG_SICHERN: return e;
    // The command is enabled exactly when key 8 carries it. Code that changes the selection must
    // therefore set key 8 again, or the error command follows the old selection.
    case ID_FEHLER_INFO: return m_aTasten[8].nBefehl == ID_FEHLER_INFO;
    case ID_3D:
    case ID_DREHEN:
    case ID_VERSCHIEBEN:
    case ID_3D_ZOOM:
    case ID_VOLUMEN: return m_eModus == EBgModus::Stoeransicht && m_3d.Freigegeben(n);
    // Commands not known here are left to the standard keys; one without an answer there counts as
    // disabled.
    default: return StandardTasteAktiv(n, m_ui).value_or(false);
    }
}

bool CBgDatenModell::OnBefehl(unsigned n)
{
    // The result says whether the command belongs to the editor, not whether it had an effect. A
    // command that is not allowed now is still consumed with true, so the conditions of
    // BehandeltBefehl are tested again here.
    const bool e = m_dok.bEditierbar;
    switch (n) {
    case ID_HILFE: m_ui.Hilfe(kHilfeThema); return true;
    case ID_KOPFDATEN:
        if (m_eModus != EBgModus::Kopfdaten)
            SetzeModus(EBgModus::Kopfdaten);
        return true;
    case ID_MAKRO_EINFUEGEN:
        if (e && m_eModus != EBgModus::MakroEinfuegen)
            SetzeModus(EBgModus::MakroEinfuegen);
        return true;
    case ID_MAKRO_EDITIEREN:
        if (e && m_eModus != EBgModus::MakroListe)
            SetzeModus(EBgModus::MakroListe);
        return true;
    case ID_STOERANSICHT:
        if (m_eModus != EBgModus::Stoeransicht)
            SetzeModus(EBgModus::Stoeransicht);
        return true;
    case ID_CURSOR_POS: m_ui.OeffneCursorDialog(); return true;
    case ID_BG_SICHERN: OnSichern(); return true;
    case ID_FEHLER_INFO:
        // Same precedence as in SetzeTaste8. The dialog needs both a status other than 0 and error
        // data that exist; otherwise the command passes silently.
        if (m_dok.pAufruf != nullptr) {
            const CQEXFehlerInfo* f = m_dok.pAufruf->GibErstenFehler();
            if (m_dok.pAufruf->m_nStatus != 0 && f != nullptr)
                m_ui.ZeigeFehler(f->m_Daten);
        } else if (m_dok.pElement != nullptr) {
            const CQEXFehlerInfo* f = std::as_const(*m_dok.pElement).GibFehler();
            if (m_dok.pElement->GibStatus() != 0 && f != nullptr)
                m_ui.ZeigeFehler(f->m_Daten);
        }
        return true;
    case ID_DIAGNOSE:
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE: Verlassen(n); return true;
    case ID_BG_TOTALBILD:
    case ID_VOLLBILD: m_ui.Zeichnung(n); return true;
    case ID_3D:
    case ID_DREHEN:
    case ID_VERSCHIEBEN:
    case ID_3D_ZOOM:
    case ID_VOLUMEN:
        // The mode is tested first, so outside this view the 3D state does not change. A refused
        // command, such as ID_DREHEN with the 3D view off, gives -1 and causes no redraw.
        if (m_eModus == EBgModus::Stoeransicht && m_3d.Befehl(n) >= 0)
            m_s.AktualisiereAnsichten(false);
        return true;
    default: return false;
    }
}

// ------------------------------------------------------------------------------ messages

void CBgDatenModell::ElementEditieren(int nDaten)
{
    auto& calls = m_dok.bg.m_aMakroEintraege;
    // What nDaten means depends on the mode: an index into the calls, into the list of available
    // macros, or into the base entries. Each successful case leaves pAufruf set and goes on to the
    // table.
    switch (m_eModus) {
    case EBgModus::MakroListe:
        if (nDaten < 0 || static_cast<std::size_t>(nDaten) >= calls.size())
            return;
        m_dok.pAufruf = calls[static_cast<std::size_t>(nDaten)].get();
        break;
    case EBgModus::MakroEinfuegen: {
        if (!m_dok.bEditierbar || m_u.pMakros == nullptr || nDaten < 0 ||
            static_cast<std::size_t>(nDaten) >= m_u.pMakros->size())
            return;
        // The silent sink lives on the stack and serves only for this one insertion, when the
        // environment names no other.
        CStilleSenke still;
        IFehlerSenke& senke = m_u.pFehler ? *m_u.pFehler : static_cast<IFehlerSenke&>(still);
        CMakroEintrag* p = CMakroEinfuegenModell::FuegeMakroEin(
            m_dok.bg, (*m_u.pMakros)[static_cast<std::size_t>(nDaten)].m_strDateiname, m_u.makroVerzeichnis, senke,
            m_u.bFehlerAnzeigen, m_dok.nSeite);
        if (p == nullptr)
            return;
        m_dok.pAufruf = p;
        // The current element belonged to the earlier selection, so it is dropped along with it.
        m_dok.pElement = nullptr;
        m_dok.bGeaendert = true;
        break;
    }
    case EBgModus::Stoeransicht: {
        // Looks for the first call whose index list contains the picked base entry. If calls hold
        // {0, 1} and {2, 3}, a pick of 2 selects the second; an entry that belongs to no call
        // leaves everything as it was.
        const auto it = std::find_if(calls.begin(), calls.end(), [&](const auto& c) {
            return std::find(c->m_aBasisIndizes.begin(), c->m_aBasisIndizes.end(), nDaten) != c->m_aBasisIndizes.end();
        });
        if (it == calls.end())
            return;
        m_dok.pAufruf = it->get();
        break;
    }
    default: return;
    }
    SetzeModus(EBgModus::Tabelle);
    m_s.AktualisiereAnsichten(true);
    // SetzeModus sets key 8 only when the change succeeds. pAufruf has already changed by now, so
    // the key is brought up to date here even after a refused change.
    SetzeTaste8();
}

// Selects without leaving the mode. In the list the call becomes current; while inserting, only
// the file name for the macro sheet is noted and the document stays untouched.
void CBgDatenModell::MakroGewaehlt(int nDaten)
{
    if (m_eModus == EBgModus::MakroListe) {
        auto& calls = m_dok.bg.m_aMakroEintraege;
        if (nDaten < 0 || static_cast<std::size_t>(nDaten) >= calls.size())
            return;
        m_dok.pAufruf = calls[static_cast<std::size_t>(nDaten)].get();
        m_dok.pElement = nullptr;
        m_s.AktualisiereAnsichten(false);
        SetzeTaste8();
    } else if (m_eModus == EBgModus::MakroEinfuegen) {
        if (m_u.pMakros == nullptr || nDaten < 0 || static_cast<std::size_t>(nDaten) >= m_u.pMakros->size())
            return;
        m_strMakroBlatt = (*m_u.pMakros)[static_cast<std::size_t>(nDaten)].m_strDateiname;
        m_s.AktualisiereAnsichten(false);
    }
}

void CBgDatenModell::MakroLoeschen(const std::vector<int>& aIndizes)
{
    // A pass that may not be changed keeps its calls.
    if (!m_dok.bEditierbar || m_eModus != EBgModus::MakroListe)
        return;
    auto& calls = m_dok.bg.m_aMakroEintraege;
    // The indices are turned into pointers before anything is deleted, because each deletion
    // shifts the calls behind it. Indices outside the list are dropped.
    std::vector<const CMakroEintrag*> aWeg;
    for (int i : aIndizes)
        if (i >= 0 && static_cast<std::size_t>(i) < calls.size())
            aWeg.push_back(calls[static_cast<std::size_t>(i)].get());
    if (aWeg.empty())
        return;
    // A single call is named in the question by its macro file id, several by their number. Any
    // answer but yes leaves the pass unchanged.
    const EBgAntwort a =
        aWeg.size() == 1
            ? m_ui.Frage(IDS_MAKRO_LOESCHEN_FRAGE, aWeg.front()->m_AufrufDaten.m_strMakroDateiId, EBgKnoepfe::JaNein, true)
            : m_ui.Frage(IDS_MAKROS_LOESCHEN_FRAGE, plattform::Formatiere("%d", static_cast<int>(aWeg.size())),
                         EBgKnoepfe::JaNein, true);
    if (a != EBgAntwort::Ja)
        return;
    for (const CMakroEintrag* p : aWeg) {
        const int i = m_dok.IndexVon(p);
        if (i < 0)
            continue;
        const auto n = static_cast<std::size_t>(i);
        // The neighbour is taken before the deletion: the next call, else the previous one, else
        // null. Deleting B and C from A, B, C, D makes C current after the first step and D after
        // the second; deleting D alone selects C.
        CMakroEintrag* pNaechster = n + 1 < calls.size() ? calls[n + 1].get() : n > 0 ? calls[n - 1].get() : nullptr;
        // Cleared before the deletion, so that the pointer cannot outlive a base entry that goes
        // with its call.
        m_dok.pElement = nullptr;
        m_dok.bg.LoescheMakroAufruf(i);
        m_dok.pAufruf = pNaechster;
        m_dok.bGeaendert = true;
    }
    m_s.AktualisiereAnsichten(true);
    SetzeTaste8();
}

void CBgDatenModell::BasiselementGewaehlt(int nDaten)
{
    if (m_eModus != EBgModus::Basiselement)
        return;
    const auto& e = m_dok.bg.m_aBasisEintraege;
    // An index outside the list, -1 for instance, means no current element, which also empties key
    // 8 below.
    m_dok.pElement = nDaten >= 0 && static_cast<std::size_t>(nDaten) < e.size() ? e[static_cast<std::size_t>(nDaten)].get()
                                                                              : nullptr;
    m_s.AktualisiereAnsichten(false);
    const bool bFehler = m_dok.pElement != nullptr && m_dok.pElement->GibStatus() != 0;
    m_aTasten[8] = bFehler ? SFunktionstaste{8, ID_FEHLER_INFO, IDS_FEHLER_INFO} : SFunktionstaste{8, 0, 0};
}

// ------------------------------------------------------------------------------ saving

bool CBgDatenModell::UebernehmeScheiben()
{
    // The profile first, as the save commits it; then the left pane and the right one.
    const bool bProfilRechts = m_s.Art(1) == EBgScheibe::Profil;
    // The first refusal ends the commit, and a pane whose turn has not come is not asked.
    if (bProfilRechts && !m_s.Uebernehmen(1))
        return false;
    if (!m_s.Uebernehmen(0))
        return false;
    // With the profile on the right, that side was committed above and must not be committed
    // twice; otherwise its turn comes now.
    return bProfilRechts || m_s.Uebernehmen(1);
}

bool CBgDatenModell::Schreibe()
{
    CBgDaten& bg = m_dok.bg;
    const std::string& name = m_dok.Name();
    // Data at or above the error status are never written. Lower states are saved without a
    // question.
    if (bg.ErmittleStatus() >= CBgDaten::STATUS_FEHLER) {
        m_ui.MeldungMitTitel(IDS_FEHLERHAFTE_DATEN, IDS_SPEICHERN_NICHT_MOEGLICH, name);
        return false;
    }
    const std::filesystem::path pfad = std::filesystem::path(m_u.strAuftragVerzeichnis) / name;
    // The clamp presets are to be found again after the machining was edited.
    const int nVorgaben = bg.m_Kopfdaten.m_nVorgabenBenutzen;
    // Must be cleared before writing, so that the file carries 0. The old value is kept to restore
    // it on failure and to choose the status text: the first save after presets were in use
    // reports them, the next one gives the plain text.
    bg.m_Kopfdaten.m_nVorgabenBenutzen = 0;
    if (bg.SchreibeDatei(pfad) != 0) {
        // The file keeps the old flag, so memory does too.
        bg.m_Kopfdaten.m_nVorgabenBenutzen = nVorgaben;
        m_ui.Meldung(IDS_SPEICHERFEHLER, name);
        return false;
    }
    // Only a successful write removes the mark; after a failure the question about saving comes
    // again.
    m_dok.bGeaendert = false;
    m_ui.Statuszeile(nVorgaben != 0 ? IDS_GESPEICHERT_VORGABEN : IDS_GESPEICHERT, name);
    return true;
}

void CBgDatenModell::OnSichern()
{
    if (!m_dok.bEditierbar)
        return;
    if (!UebernehmeScheiben()) {
        m_ui.Meldung(IDS_SPEICHERFEHLER, m_dok.Name());
        return;
    }
    // The result is not needed, as Schreibe reports both success and failure itself.
    Schreibe();
}

// True means the caller may go on: nothing to save, saved, or declined. False means that a pane
// refused, the write failed, or the question got another answer, such as cancel. After a no,
// bGeaendert stays set.
bool CBgDatenModell::AenderungenSichern(bool bAbbrechen)
{
    if (!UebernehmeScheiben())
        return false;
    // Read only after the panes have committed, so that a change made by the commit counts as
    // well.
    if (m_dok.bGeaendert && m_dok.bEditierbar) {
        switch (m_ui.Frage(IDS_AENDERUNGEN_SICHERN, m_dok.Name(),
                           bAbbrechen ? EBgKnoepfe::JaNeinAbbrechen : EBgKnoepfe::JaNein, false)) {
        case EBgAntwort::Ja:
            if (!Schreibe())
                return false;
            break;
        case EBgAntwort::Nein: break;
        default: return false;
        }
    }
    m_ui.SchliesseCursorDialog();
    return true;
}

void CBgDatenModell::Verlassen(unsigned n)
{
    // If saving did not succeed but nothing is marked as changed, the editor leaves without
    // asking. With changes a second question follows, also after a cancel, and only a yes to it
    // goes on.
    if (!AenderungenSichern(true) && m_dok.bGeaendert &&
        m_ui.Frage(IDS_TROTZDEM_BEENDEN, m_dok.Name(), EBgKnoepfe::JaNein, false) != EBgAntwort::Ja)
        return;
    // Set before the other window is activated: if the switch closes this editor through
    // Schliessen, the user is not asked a second time.
    m_bGefragt = m_bSchliessen = true;
    bool bAktiviert = false;
    if (n == ID_DIAGNOSE)
        bAktiviert = m_ui.AktiviereFenster(kRahmenDiagnose);
    else if (n == ID_HAUPTMENUE)
        bAktiviert = m_ui.AktiviereFenster(kRahmenStart);
    else
        bAktiviert = m_ui.NaechstesFenster();
    // Nothing took over: the editor stays open and asks again when it closes.
    if (!bAktiviert)
        m_bGefragt = m_bSchliessen = false;
}

// Closing cannot be stopped here, so the question has no cancel button and its result is ignored.
// m_bGefragt keeps a second call, or one after Verlassen, from asking again.
void CBgDatenModell::Schliessen()
{
    m_ui.SchliesseCursorDialog();
    if (!m_bGefragt) {
        AenderungenSichern(false);
        m_bGefragt = true;
    }
    m_bSchliessen = true;
}

void CBgDatenModell::Deaktiviert()
{
    // The question about saving must come before the frame is destroyed.
    Schliessen();
    m_ui.ZerstoereRahmen();
}

// Gathers what the editor needs from the running program. Without a program the environment keeps
// its defaults. The pointers refer to objects of the program and its context, which must outlive
// the editor.
CBgDatenUmgebung BgDatenUmgebung(CProgramm* pProgramm)
{
    CBgDatenUmgebung u;
    if (!pProgramm)
        return u;
    CProgrammKontext& k = pProgramm->Kontext();
    u.strAuftragVerzeichnis = k.m_Verzeichnisse.g_strAuftragVerzeichnis;
    u.makroVerzeichnis = k.m_Verzeichnisse.g_strMakroVerzeichnis;
    u.makroBlattVerzeichnis = k.m_Verzeichnisse.g_strMakroBlattVerzeichnis;
    u.bFehlerAnzeigen = k.g_bFehlerAnzeigen;
    u.pMakros = &pProgramm->Makros();
    u.pProfile = &pProgramm->Profile();
    u.pWanduhr = &pProgramm->Wanduhr();
    // The address of the context's variable is passed, not its value, so a tool list assigned
    // later is seen as well.
    u.ppWzDaten = &k.g_pWzDatenArray;
    u.astrWzTypName = k.g_astrWzTypName;
    u.dLogEinheitenProPixel = k.g_dLogEinheitenProPixel;
    u.dLogEinheitenProMm = k.g_dLogEinheitenProMm;
    u.dLogischerBereich = k.g_dLogischerBereich;
    return u;
}
