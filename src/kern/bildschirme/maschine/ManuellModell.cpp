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

int Hell(int nBild) { return nBild + 1; }

} // namespace

int maschine::AchseAusRueckmeldung(const std::array<int, 6>& an, int nLetzter, int nAchse)
{
    for (int n = 0; n <= nLetzter; ++n)
        if (an[static_cast<std::size_t>(n)] != 0)
            nAchse = n;
    return nAchse;
}

std::span<const SFunktionstaste> CManuellModell::Tasten(int nModus)
{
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

CManuellModell::CManuellModell(CPlcDaten& plc, CWzDatenArray* const& ppWzDaten, IMaschinenOberflaeche& ui)
    : m_plc(plc), m_ppWzDaten(ppWzDaten), m_ui(ui),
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
    case ID_DIAGNOSE:
        return m_ui.IstOffen(kRahmenDiagnose);
    case ID_WZ_VERWALTUNG:
        return m_ui.IstOffen(kRahmenWzVerwaltung);
    case ID_HAUPTMENUE:
        return m_ui.IstOffen(kRahmenStart);
    case ID_MENUE_ZURUECK:
        return m_nTastenModus == 1 || m_ui.IstOffen(kRahmenService);
    case ID_HILFE:
    case ID_SPINDEL_TASTEN:
    case ID_SPINDEL_WAAGERECHT:
    case ID_SPINDEL_SENKRECHT:
    case ID_ACHSE_X:
    case ID_ACHSE_Y:
    case ID_ACHSE_Z:
    case ID_VORSCHUB:
    case ID_EILGANG:
    case ID_MESSTASTER_VOR:
    case ID_MESSTASTER_ZURUECK:
        return true;
    default:
        return false;
    }
}

void CManuellModell::WaehleAchse(int n)
{
    m_plc.m_anAchsAuswahl.fill(0);
    m_plc.m_anAchsAuswahl[static_cast<std::size_t>(n)] = 1;
}

bool CManuellModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_HILFE:
        m_ui.Hilfe(kHilfeThema);
        return true;
    case ID_SPINDEL_TASTEN:
        m_nTastenModus = 1;
        return true;
    case ID_SPINDEL_WAAGERECHT:
        m_bWaagerechtGewaehlt = true;
        return true;
    case ID_SPINDEL_SENKRECHT:
        m_bSenkrechtGewaehlt = true;
        return true;
    case ID_ACHSE_X:
        WaehleAchse(1);
        return true;
    case ID_ACHSE_Y:
        WaehleAchse(2);
        return true;
    case ID_ACHSE_Z:
        WaehleAchse(3);
        return true;
    case ID_VORSCHUB:
        m_plc.m_nVerfahrart = 1;
        return true;
    case ID_EILGANG:
        m_plc.m_nVerfahrart = 2;
        return true;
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
        if (nBefehl == ID_MENUE_ZURUECK && m_nTastenModus == 1) {
            m_nTastenModus = 0;
            return true;
        }
        return VerlasseUeberTaste(nBefehl, m_ui, kRahmenService, kRahmenStart);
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
    // Horizontal wins.
    if (m_bSenkrechtGewaehlt && m_bWaagerechtGewaehlt)
        m_bSenkrechtGewaehlt = false;
    if (m_bSenkrechtGewaehlt && m_nVorwahl != 1) {
        m_nVorwahl = 1;
        m_strVorwahl.assign(m_strTextVorwahl).append(m_strTextSenkrecht);
        nMaske |= kTexte;
    }
    if (m_bWaagerechtGewaehlt && m_nVorwahl != 2) {
        m_nVorwahl = 2;
        m_strVorwahl.assign(m_strTextVorwahl).append(m_strTextWaagerecht);
        nMaske |= kTexte;
    }
    // A command goes out even when the spindle already reports that position.
    if (m_bWaagerechtGewaehlt && !m_bSenkrechtGewaehlt) {
        m_plc.m_bSpindelSenkrecht = 0;
        m_plc.m_bSpindelWaagerecht = 1;
        m_bWaagerechtGewaehlt = false;
    }
    if (m_bSenkrechtGewaehlt && !m_bWaagerechtGewaehlt) {
        m_plc.m_bSpindelSenkrecht = 1;
        m_plc.m_bSpindelWaagerecht = 0;
        m_bSenkrechtGewaehlt = false;
    }
    // Shown once per occurrence: a box at every refresh would lock the operator out.
    if (m_plc.m_bSpindelSenkrechtIst && m_plc.m_bSpindelWaagerechtIst) {
        if (!m_bSpindelWarnung) {
            m_bSpindelWarnung = true;
            m_ui.Meldung(kSpindelWarnung);
        }
    } else {
        m_bSpindelWarnung = false;
    }
    if (m_plc.m_bSpindelSenkrechtIst && m_nSpindelLage != 1) {
        m_bSenkrechtGewaehlt = false;
        m_nSpindelLage = 1;
        m_anBild[SPINDEL] = BILD_SPINDEL_SENKRECHT;
        m_strSpindelstatus = m_strTextSenkrecht;
        nMaske |= (1u << SPINDEL) | kTexte;
    }
    if (m_plc.m_bSpindelWaagerechtIst && m_nSpindelLage != 2) {
        m_bWaagerechtGewaehlt = false;
        m_nSpindelLage = 2;
        m_anBild[SPINDEL] = BILD_SPINDEL_WAAGERECHT;
        m_strSpindelstatus = m_strTextWaagerecht;
        nMaske |= (1u << SPINDEL) | kTexte;
    }
    if (!m_bSenkrechtGewaehlt && !m_bWaagerechtGewaehlt && m_nVorwahl != 0) {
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
        m_anBild[ACHSE_X] = m_nAchse == 1 ? Hell(BILD_X) : BILD_X;
        m_anBild[ACHSE_Y] = m_nAchse == 2 ? Hell(BILD_Y) : BILD_Y;
        m_anBild[ACHSE_Z] = m_nAchse == 3 ? Hell(BILD_Z) : BILD_Z;
        m_anBild[ACHSE_C] = m_nAchse == 4 ? Hell(BILD_C) : BILD_C;
        nMaske |= (1u << ACHSE_X) | (1u << ACHSE_Y) | (1u << ACHSE_Z) | (1u << ACHSE_C);
    }
    if (m_plc.m_bCGeklemmt != m_bKlemmungCAngezeigt || !m_bKlemmungCGezeichnet) {
        m_bKlemmungCGezeichnet = true;
        m_bKlemmungCAngezeigt = m_plc.m_bCGeklemmt;
        m_anBild[KLEMMUNG_C] = m_bKlemmungCAngezeigt ? BILD_C_GEKLEMMT : BILD_C_GELOEST;
        nMaske |= 1u << KLEMMUNG_C;
    }
    if (m_plc.m_nVerfahrartIst != m_nVerfahrartAngezeigt) {
        m_nVerfahrartAngezeigt = m_plc.m_nVerfahrartIst;
        m_anBild[VORSCHUB] = m_nVerfahrartAngezeigt == 1 ? Hell(BILD_VORSCHUB) : BILD_VORSCHUB;
        m_anBild[EILGANG] = m_nVerfahrartAngezeigt == 2 ? Hell(BILD_EILGANG) : BILD_EILGANG;
        nMaske |= (1u << VORSCHUB) | (1u << EILGANG);
    }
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
    if (nWz > 0 && pWz && nWz < pWz->GetSize())
        nTyp = (*pWz)[nWz].m_nTyp;
    if (nWz <= 0)
        nTyp = -2;
    if (nWz == m_nWerkzeugAngezeigt && nTyp == m_nWerkzeugTypAngezeigt)
        return 0;
    m_nWerkzeugAngezeigt = nWz;
    m_nWerkzeugTypAngezeigt = nTyp;
    if (nWz <= 0) {
        m_strWerkzeug = m_ui.Text(33415);
    } else {
        const std::string strTyp = nTyp >= 1 && nTyp <= 6 ? m_ui.Text(kTypText[nTyp - 1]) : std::string();
        m_strWerkzeug = plattform::Formatiere("%s: %d  %s", m_ui.Text(32968).c_str(), nWz, strTyp.c_str());
    }
    return kTexte;
}

unsigned CManuellModell::Aktualisiere()
{
    if (m_bInAktualisierung)
        return 0;
    m_bInAktualisierung = true;
    unsigned nMaske = Spindel();
    nMaske |= Achsen();
    nMaske |= Werkzeugtext();
    m_bInAktualisierung = false;
    return nMaske;
}
