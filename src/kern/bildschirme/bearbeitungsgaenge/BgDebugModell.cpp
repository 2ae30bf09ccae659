// The element list of the test display is ordered by predecessor links: an element whose
// predecessor stands later is preceded by it, the scan starting again from the front, so that a
// chain ends predecessor-first. A predecessor that is not in the list (another group) ends the
// ordering there, the rest staying as it stands. A cycle of predecessors would move its
// elements round for ever; it ends the ordering the same way.

#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using D = CBgDebugModell;


} // namespace

const std::vector<SMenuePunkt>& CBgDebugModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        SMenuePunkt{32838, ID_TESTANZEIGE, {}, false, false},
        MenuePopup(IDS_MENUE_GRUPPEN, {MenuePunkt(ID_BG_GRUPPE_1, 32843), MenuePunkt(ID_BG_GRUPPE_2, 32845), MenuePunkt(ID_BG_GRUPPE_3, 32847)}),
        MenuePopup(33287, {MenuePunkt(ID_TESTBETRIEB, IDS_MENUE_TESTBETRIEB), MenuePunkt(ID_EINZELSCHRITT, 32857)}),
        FensterMenue(),
    };
    return m;
}

CBgDebugModell::CBgDebugModell(IBgDebugOberflaeche& ui, CAufspannplatzVerwaltung* const& ppPlaetze)
    : m_ui(ui), m_ppPlaetze(ppPlaetze)
{
}

std::vector<SFunktionstaste> CBgDebugModell::Tasten() const
{
    const auto s = StandardTasten();
    std::vector<SFunktionstaste> t(s.begin(), s.end());
    if (m_bWarten)
        t.insert(t.begin() + 1, {1, ID_TESTANZEIGE, 33390});
    return t;
}

bool CBgDebugModell::IstAktiv(unsigned nBefehl) const
{
    return nBefehl != ID_TESTANZEIGE || m_bWarten;
}

bool CBgDebugModell::IstGeprueft(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_BG_GRUPPE_1: return m_nGruppe == 0;
    case ID_BG_GRUPPE_2: return m_nGruppe == 1;
    case ID_BG_GRUPPE_3: return m_nGruppe == 2;
    case ID_TESTBETRIEB: return m_bTestbetrieb;
    case ID_EINZELSCHRITT: return m_bEinzelschritt;
    default: return false;
    }
}

bool CBgDebugModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_TESTANZEIGE:
        if (!m_bWarten)
            return true;
        m_bWarten = false;
        m_pAktuellesElement = nullptr;
        m_pAktuelleBgDaten = nullptr;
        return true;
    case ID_BG_GRUPPE_1:
    case ID_BG_GRUPPE_2:
    case ID_BG_GRUPPE_3: {
        const int n = nBefehl == ID_BG_GRUPPE_1 ? 0 : (nBefehl == ID_BG_GRUPPE_2 ? 1 : 2);
        if (n != m_nGruppe) {
            m_nGruppe = n;
            ElementeSammeln();
        }
        return true;
    }
    case ID_TESTBETRIEB:
        m_bTestbetrieb = !m_bTestbetrieb;
        if (!m_bTestbetrieb)
            m_bEinzelschritt = false;
        return true;
    case ID_EINZELSCHRITT:
        m_bEinzelschritt = !m_bEinzelschritt;
        if (m_bEinzelschritt)
            m_bTestbetrieb = true;
        return true;
    default:
        return false;
    }
}

void CBgDebugModell::Fokus()
{
    m_pAktuellesElement = nullptr;
    m_pAktuelleBgDaten = nullptr;
    ElementeSammeln();
}

void CBgDebugModell::ElementeSammeln()
{
    m_aElemente.clear();
    if (m_ppPlaetze != nullptr && m_nGruppe >= 0 && m_nGruppe <= 2) {
        for (const CAufspannplatz& p : m_ppPlaetze->m_aAufspannplaetze) {
            if (p.m_nStatus == 0)
                continue;
            const auto& gruppe = p.m_aElementGruppe[static_cast<std::size_t>(m_nGruppe)];
            m_aElemente.insert(m_aElemente.end(), gruppe.begin(), gruppe.end());
        }
    }
    Ordne(m_aElemente);
    AktuellesElementSetzen();
}

namespace {

// The predecessor of e in the list: the entry of the same pass with its identity.
std::ptrdiff_t Vorgaenger(const std::vector<CBasisEintrag*>& a, const CBasisEintrag& e, std::size_t nAusser)
{
    for (std::size_t j = 0; j < a.size(); ++j)
        if (j != nAusser && a[j]->GibKennung() == e.m_nVorgaenger && a[j]->m_pBgDaten == e.m_pBgDaten)
            return static_cast<std::ptrdiff_t>(j);
    return -1;
}

// The collected elements by pass and identity, to follow predecessor links.
using CNachKennung = std::map<std::pair<const CBgDaten*, CBasisEintrag::Kennung>, const CBasisEintrag*>;

// Whether following the predecessors from e (within the list) comes back to e.
bool ImKreis(const CNachKennung& liste, const CBasisEintrag* e)
{
    const CBasisEintrag* p = e;
    for (std::size_t n = 0; n <= liste.size(); ++n) {
        const auto it = liste.find({p->m_pBgDaten, p->m_nVorgaenger});
        if (p->m_nVorgaenger == CBasisEintrag::KEIN_EINTRAG || it == liste.end())
            return false;
        p = it->second;
        if (p == e)
            return true;
    }
    return true; // a cycle not through e: following it never ends either
}

} // namespace

void CBgDebugModell::Ordne(std::vector<CBasisEintrag*>& a)
{
    CNachKennung liste;
    for (const CBasisEintrag* e : a)
        liste.emplace(std::make_pair(static_cast<const CBgDaten*>(e->m_pBgDaten), e->GibKennung()), e);
    for (std::size_t i = 0; i < a.size();) {
        const CBasisEintrag& e = *a[i];
        if (e.m_nVorgaenger == CBasisEintrag::KEIN_EINTRAG) {
            ++i;
            continue;
        }
        const auto j = Vorgaenger(a, e, i);
        if (j < 0)
            return; // not collected: the rest stays as it stands
        const auto uj = static_cast<std::size_t>(j);
        if (uj < i) {
            ++i;
            continue;
        }
        if (ImKreis(liste, &e))
            return;
        CBasisEintrag* v = a[uj];
        a.erase(a.begin() + j);
        a.insert(a.begin() + static_cast<std::ptrdiff_t>(i), v);
        i = 0;
    }
}

void CBgDebugModell::AktuellesElementSetzen()
{
    if (std::find(m_aElemente.begin(), m_aElemente.end(), m_pAktuellesElement) == m_aElemente.end())
        m_pAktuellesElement = m_aElemente.empty() ? nullptr : m_aElemente.front();
    m_pAktuelleBgDaten = m_pAktuellesElement != nullptr ? m_pAktuellesElement->m_pBgDaten : nullptr;
    m_ui.Aktualisiere();
}

void CBgDebugModell::WarteAufBediener()
{
    m_bWarten = true;
    m_ui.Warte(m_bWarten);
}

void CBgDebugModell::Aktualisieren()
{
    // The set-up took a pass off: the collected pointers of its elements are gone with it, so
    // the list is collected again before any view reads it.
    ElementeSammeln();
}

void CBgDebugModell::Zwischenstand(int nZustand, const CSpannbockVerwaltung&)
{
    if (!m_bTestbetrieb)
        return;
    if (nZustand == 7 && !m_bEinzelschritt)
        return;
    if (m_bEinzelschritt)
        WarteAufBediener();
    m_ui.Aktualisiere();
}

void CBgDebugModell::SetzeAktuell(CBasisEintrag* p)
{
    m_pAktuellesElement = p;
    m_pAktuelleBgDaten = p != nullptr ? p->m_pBgDaten : nullptr;
}

void CBgDebugModell::Beende()
{
    m_bWarten = false;
}

CBgDebugUmgebung BgDebugUmgebung(CProgramm* pProgramm)
{
    static CAufspannplatzVerwaltung* const kKeinePlaetze = nullptr;
    static CWzDatenArray* const kKeineWzDaten = nullptr;
    static const CKonfigurationZeiger kKeineZeiger;
    CBgDebugUmgebung u;
    u.ppPlaetze = &kKeinePlaetze;
    u.pZeiger = &kKeineZeiger;
    u.ppWzDaten = &kKeineWzDaten;
    u.dLogischerBereich = CDxfZeichnung::LOGISCHER_BEREICH;
    u.spannboecke = [] { return static_cast<const CSpannbockVerwaltung*>(nullptr); };
    if (!pProgramm)
        return u;
    CProgrammKontext& k = pProgramm->Kontext();
    u.ppPlaetze = &k.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    u.pZeiger = &k.m_KonfigurationZeiger;
    u.ppWzDaten = &k.g_pWzDatenArray;
    u.astrWzTypName = k.g_astrWzTypName;
    u.dLogEinheitenProPixel = k.g_dLogEinheitenProPixel;
    u.dLogEinheitenProMm = k.g_dLogEinheitenProMm;
    if (k.g_dLogischerBereich > 0.0)
        u.dLogischerBereich = k.g_dLogischerBereich;
    u.spannboecke = [&k]() -> const CSpannbockVerwaltung* { return k.m_KonfigurationZeiger.pSpannbockVerwaltung; };
    return u;
}
