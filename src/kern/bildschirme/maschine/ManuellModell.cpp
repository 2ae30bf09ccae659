/*
 * Runs the manual screen: commands become PLC requests, and each Aktualisiere compares the PLC
 * data with what was last shown. Its three steps, Spindel, Achsen and Werkzeugtext, each renew
 * their own pictures and texts and return mask bits, which are joined so that the caller redraws
 * just what changed. Axis, traverse and spindle commands and the key set are left to m_hand, while
 * the probe and the tool management are handled here. AchseAusRueckmeldung is a free function that
 * other machine screens can use as well.
 */
#include "kern/bildschirme/maschine/ManuellModell.h"

#include "kern/plc/PlcDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

namespace {

using namespace maschine;

constexpr auto kHaupttasten = Tastenleiste({
    {1, ID_SPINDEL_TASTEN, 33366}, {2, ID_ACHSE_X, 33329},        {3, ID_ACHSE_Y, 33330},
    {4, ID_ACHSE_Z, 33331},        {5, ID_VORSCHUB, 33359},       {6, ID_EILGANG, 33360},
    {7, ID_MESSTASTER_VOR, 33361}, {8, ID_MESSTASTER_ZURUECK, 33362},
});
constexpr auto kSpindeltasten = Tastenleiste({
    {1, ID_SPINDEL_WAAGERECHT, 33335},
    {2, ID_SPINDEL_SENKRECHT, 33358},
});

// Type names of the tool types 1-6; any other type has none.
constexpr int kTypText[] = {32962, 32963, 32964, 32965, 32966, 33867};

} // namespace

// Gives the highest entry from 0 to nLetzter that is set, or nAchse unchanged when none is. With
// entries 1 and 3 set and nLetzter = 4 the answer is 3; with entry 5 alone set it is the axis
// passed in. nLetzter may be at most 5.
int maschine::AchseAusRueckmeldung(const std::array<int, 6>& an, int nLetzter, int nAchse)
{
    for (int n = 0; n <= nLetzter; ++n)
        if (an[static_cast<std::size_t>(n)] != 0)
            nAchse = n;
    return nAchse;
}

std::span<const SFunktionstaste> CManuellModell::Tasten(int nModus)
{
    // Any mode other than 1 gives the main keys. Both key sets are constants with static storage,
    // so the returned span does not dangle.
    if (nModus == 1)
        return kSpindeltasten;
    return kHaupttasten;
}

const std::vector<SMenuePunkt>& CManuellModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        SMenuePunkt{IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false, false},
        MenuePopup(IDS_MENUE_SPINDEL, {MenuePunkt(ID_SPINDEL_WAAGERECHT, IDS_MENUE_SPINDEL_WAAGERECHT), MenuePunkt(ID_SPINDEL_SENKRECHT, IDS_MENUE_SPINDEL_SENKRECHT)}),
        MenuePunkt(ID_ACHSE_X, IDS_MENUE_X_ACHSE),
        MenuePunkt(ID_ACHSE_Y, IDS_MENUE_Y_ACHSE),
        MenuePunkt(ID_ACHSE_Z, IDS_MENUE_Z_ACHSE),
        MenuePunkt(ID_VORSCHUB, IDS_MENUE_VORSCHUB),
        MenuePunkt(ID_EILGANG, IDS_MENUE_EILGANG),
        MenuePunkt(ID_MESSTASTER_VOR, IDS_MENUE_MESSTASTER_VOR),
        MenuePunkt(ID_MESSTASTER_ZURUECK, IDS_MENUE_MESSTASTER_ZURUECK),
        MenuePunkt(ID_WZ_VERWALTUNG, IDS_MENUE_WZ_VERWALTUNG),
        FensterMenue(),
    };
    return m;
}

// The texts are fetched once here and reused by the refresh. m_strMesstaster is copied from
// m_strTextZurueck, so that member must be declared before it: members are initialised in the
// order of declaration, not of this list. The 3 given to m_hand limits the axis commands to X, Y
// and Z.
CManuellModell::CManuellModell(CPlcDaten& plc, CWzDatenArray* const& ppWzDaten, IMaschinenOberflaeche& ui)
    : m_plc(plc), m_ppWzDaten(ppWzDaten), m_ui(ui),
      m_hand(plc, ui, {ID_SPINDEL_TASTEN, 3, kRahmenService, kRahmenStart}),
      m_anBild{BILD_SPINDEL_SENKRECHT, BILD_X, BILD_Y, BILD_Z, BILD_C, BILD_VORSCHUB, BILD_EILGANG, BILD_C_GELOEST},
      m_strTextSenkrecht(ui.Text(33363)), m_strTextWaagerecht(ui.Text(33364)), m_strTextVor(ui.Text(33368)),
      m_strTextZurueck(ui.Text(33369)), m_strTextVorwahl(ui.Text(33365)), m_strSpindelstatus(ui.Text(33367)), m_strVorwahl(ui.Text(33365)),
      m_strMesstaster(m_strTextZurueck)
{
    // Room for the longest texts, so that a refresh never allocates.
    m_strVorwahl.reserve(m_strVorwahl.size() + 32);
    m_strSpindelstatus.reserve(32);
    m_strMesstaster.reserve(32);
}

bool CManuellModell::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_WZ_VERWALTUNG:
        // Available only while the tool management frame is open, because OnBefehl just brings
        // that frame to the front.
        return m_ui.IstOffen(kRahmenWzVerwaltung);
    case ID_MESSTASTER_VOR:
    case ID_MESSTASTER_ZURUECK:
        return true;
    default:
        return m_hand.BehandeltBefehl(nBefehl);
    }
}

bool CManuellModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_MESSTASTER_VOR:
        m_plc.m_bMesstasterVor = 1;
        return true;
    case ID_MESSTASTER_ZURUECK:
        m_plc.m_bMesstasterVor = 0;
        return true;
    case ID_WZ_VERWALTUNG:
        // This screen stays open.
        m_ui.AktiviereFenster(kRahmenWzVerwaltung);
        return true;
    default:
        return m_hand.OnBefehl(nBefehl);
    }
}

void CManuellModell::Aktiviert(bool bAktiv)
{
    m_plc.m_bManuellViewOffen = bAktiv;
    // The probe is never left forward behind another screen.
    if (!bAktiv)
        m_plc.m_bMesstasterVor = 0;
}

unsigned CManuellModell::Spindel()
{
    unsigned nMaske = 0;
    // Has to be read before Spindelabgleich, which clears the pending choice.
    const int nWahl = m_hand.Spindelwahl();
    if (nWahl != 0 && m_nVorwahl != nWahl) {
        m_nVorwahl = nWahl;
        m_strVorwahl.assign(m_strTextVorwahl).append(nWahl == 1 ? m_strTextSenkrecht : m_strTextWaagerecht);
        nMaske |= kTexte;
    }
    // Picture and status text follow the position the spindle reports, not the one requested, so
    // they change only once the PLC's feedback arrives.
    if (const int nLage = m_hand.Spindelabgleich()) {
        m_anBild[SPINDEL] = nLage == 1 ? BILD_SPINDEL_SENKRECHT : BILD_SPINDEL_WAAGERECHT;
        m_strSpindelstatus = nLage == 1 ? m_strTextSenkrecht : m_strTextWaagerecht;
        nMaske |= (1u << SPINDEL) | kTexte;
    }
    // The preselection went out with this refresh: none is left to show.
    if (m_nVorwahl != 0) {
        m_nVorwahl = 0;
        m_strVorwahl.clear();
        nMaske |= kTexte;
    }
    return nMaske;
}

unsigned CManuellModell::Achsen()
{
    unsigned nMaske = 0;
    // Entry 5 (tool changer) has no picture here: the letter shown stays.
    m_nAchse = AchseAusRueckmeldung(m_plc.m_anAchsAuswahlIst, 4, m_nAchse);
    if (m_nAchse != m_nAchseAngezeigt) {
        m_nAchseAngezeigt = m_nAchse;
        // All four letters are set again, which puts out the old axis and lights the new one in
        // one pass. Axis 0 leaves all of them unlit.
        m_anBild[ACHSE_X] = m_nAchse == 1 ? Hell(BILD_X) : BILD_X;
        m_anBild[ACHSE_Y] = m_nAchse == 2 ? Hell(BILD_Y) : BILD_Y;
        m_anBild[ACHSE_Z] = m_nAchse == 3 ? Hell(BILD_Z) : BILD_Z;
        m_anBild[ACHSE_C] = m_nAchse == 4 ? Hell(BILD_C) : BILD_C;
        nMaske |= (1u << ACHSE_X) | (1u << ACHSE_Y) | (1u << ACHSE_Z) | (1u << ACHSE_C);
    }
    if (m_plc.m_bCGeklemmt != m_bKlemmungCAngezeigt || !m_bKlemmungCGezeichnet) {
        // This flag makes the first call report the clamping picture even when the PLC state
        // equals the value assumed at the start.
        m_bKlemmungCGezeichnet = true;
        m_bKlemmungCAngezeigt = m_plc.m_bCGeklemmt;
        m_anBild[KLEMMUNG_C] = m_bKlemmungCAngezeigt ? BILD_C_GEKLEMMT : BILD_C_GELOEST;
        nMaske |= 1u << KLEMMUNG_C;
    }
    if (const auto bilder = m_hand.Verfahrbilder()) {
        m_anBild[VORSCHUB] = (*bilder)[0];
        m_anBild[EILGANG] = (*bilder)[1];
        nMaske |= (1u << VORSCHUB) | (1u << EILGANG);
    }
    // This compares the request itself, not a feedback. When Aktiviert withdraws the probe, the
    // next refresh therefore changes the text to the retracted one as well.
    if (m_plc.m_bMesstasterVor != m_bMesstasterAngezeigt) {
        m_bMesstasterAngezeigt = m_plc.m_bMesstasterVor;
        m_strMesstaster = m_bMesstasterAngezeigt ? m_strTextVor : m_strTextZurueck;
        nMaske |= kMesstaster;
    }
    return nMaske;
}

unsigned CManuellModell::Werkzeugtext()
{
    const int nWz = m_plc.m_nWerkzeugInSpindel;
    const CWzDatenArray* pWz = m_ppWzDaten;
    int nTyp = 0;
    // The tool number comes from the PLC and may lie outside the table, or there may be no table
    // at all; the type then stays 0 and the text shows the number without a type name.
    if (nWz > 0 && pWz && nWz < pWz->GetSize())
        nTyp = (*pWz)[nWz].m_nTyp;
    if (nWz <= 0)
        nTyp = -2;
    // The type is compared too, so changing the type of the tool in the spindle renews the text
    // although its number is the same.
    if (nWz == m_nWerkzeugAngezeigt && nTyp == m_nWerkzeugTypAngezeigt)
        return 0;
    m_nWerkzeugAngezeigt = nWz;
    m_nWerkzeugTypAngezeigt = nTyp;
    if (nWz <= 0) {
        m_strWerkzeug = m_ui.Text(33415);
    } else {
        // The range check protects the table access: type 1 reads entry 0 and type 6 entry 5. Tool
        // 12 of type 3 gives the caption, ": 12", two spaces and the name from entry 2.
        const std::string strTyp = nTyp >= 1 && nTyp <= 6 ? m_ui.Text(kTypText[nTyp - 1]) : std::string();
        m_strWerkzeug = plattform::Formatiere("%s: %d  %s", m_ui.Text(32968).c_str(), nWz, strTyp.c_str());
    }
    return kTexte;
}

unsigned CManuellModell::Aktualisiere()
{
    if (m_bInAktualisierung)
        return 0;
    // Blocks a nested refresh while the spindle warning may be on screen. It has to be cleared
    // again on every way out, or the screen would stop updating.
    m_bInAktualisierung = true;
    unsigned nMaske = Spindel();
    nMaske |= Achsen();
    nMaske |= Werkzeugtext();
    m_bInAktualisierung = false;
    return nMaske;
}
