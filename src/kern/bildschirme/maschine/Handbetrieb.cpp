/*
 * Turns operator commands into PLC requests and PLC feedback into pictures and a spindle position
 * for the screen that owns it. OnBefehl writes the traverse mode and the axis straight into the
 * PLC data, but only notes a spindle choice; Spindelabgleich sends that choice at the next refresh
 * and then drops it. Spindelwahl can look at the pending choice before that. The key set in
 * m_nTastenModus decides whether the back command changes the keys or leaves the screen.
 */
#include "kern/bildschirme/maschine/Handbetrieb.h"

#include "kern/plc/PlcDaten.h"

#include <array>

namespace {

// The axis commands in the order of the PLC's axis selection, entry 1 onwards.
constexpr std::array<unsigned, 5> kAchsen = {ID_ACHSE_X, ID_ACHSE_Y, ID_ACHSE_Z, ID_ACHSE_C, ID_ACHSE_WZW};

// The axis of a command among the first n, 1 onwards; 0 for none.
int Achse(unsigned nBefehl, int n)
{
    // n must not exceed the five entries of kAchsen. With n = 3, ID_ACHSE_Z gives 3 and ID_ACHSE_C
    // gives 0, so a screen with three axes turns the C command away.
    for (int i = 0; i < n; ++i)
        if (kAchsen[static_cast<std::size_t>(i)] == nBefehl)
            return i + 1;
    return 0;
}

} // namespace

bool CHandbetrieb::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_DIAGNOSE:
        return m_ui.IstOffen(kRahmenDiagnose);
    case ID_HAUPTMENUE:
        return m_ui.IstOffen(m_art.strHauptmenue);
    case ID_MENUE_ZURUECK:
        // From the second key set, back merely shows the first one, so no target frame has to be
        // open.
        return m_nTastenModus == 1 || m_ui.IstOffen(m_art.strZurueck);
    case ID_HILFE:
    case ID_VORSCHUB:
    case ID_EILGANG:
    case ID_SPINDEL_WAAGERECHT:
    case ID_SPINDEL_SENKRECHT:
        return true;
    default:
        return nBefehl == m_art.nZweiteTasten || Achse(nBefehl, m_art.nAchsen) != 0;
    }
}

bool CHandbetrieb::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_HILFE:
        m_ui.Hilfe(maschine::kHilfeThema);
        return true;
    case ID_VORSCHUB:
        m_plc.m_nVerfahrart = 1;
        return true;
    case ID_EILGANG:
        m_plc.m_nVerfahrart = 2;
        return true;
    case ID_SPINDEL_WAAGERECHT:
        m_bWaagerechtGewaehlt = true;
        return true;
    case ID_SPINDEL_SENKRECHT:
        m_bSenkrechtGewaehlt = true;
        return true;
    default:
        break;
    }
    if (nBefehl == m_art.nZweiteTasten) {
        m_nTastenModus = 1;
        return true;
    }
    if (const int n = Achse(nBefehl, m_art.nAchsen)) {
        // Clearing first keeps a single axis selected: after Y and then Z, entry 2 is 0 again and
        // entry 3 is 1.
        m_plc.m_anAchsAuswahl.fill(0);
        m_plc.m_anAchsAuswahl[static_cast<std::size_t>(n)] = 1;
        return true;
    }
    // Has to come before VerlasseUeberTaste, or back would be treated as leaving the screen.
    if (nBefehl == ID_MENUE_ZURUECK && m_nTastenModus == 1) {
        m_nTastenModus = 0;
        return true;
    }
    return VerlasseUeberTaste(nBefehl, m_ui, m_art.strZurueck, m_art.strHauptmenue);
}

std::optional<std::array<int, 2>> CHandbetrieb::Verfahrbilder()
{
    // The shown mode starts at 0, so a PLC that reports 0 at first yields nothing and the owner's
    // unlit start pictures stand.
    if (m_plc.m_nVerfahrartIst == m_nVerfahrartAngezeigt)
        return std::nullopt;
    m_nVerfahrartAngezeigt = m_plc.m_nVerfahrartIst;
    using namespace maschine;
    return std::array<int, 2>{m_nVerfahrartAngezeigt == 1 ? Hell(BILD_VORSCHUB) : BILD_VORSCHUB,
                              m_nVerfahrartAngezeigt == 2 ? Hell(BILD_EILGANG) : BILD_EILGANG};
}

int CHandbetrieb::Spindelwahl()
{
    if (m_bSenkrechtGewaehlt && m_bWaagerechtGewaehlt)
        m_bSenkrechtGewaehlt = false;
    return m_bWaagerechtGewaehlt ? 2 : m_bSenkrechtGewaehlt ? 1 : 0;
}

int CHandbetrieb::Spindelabgleich()
{
    switch (Spindelwahl()) {
    case 2:
        m_plc.m_bSpindelSenkrecht = 0;
        m_plc.m_bSpindelWaagerecht = 1;
        break;
    case 1:
        m_plc.m_bSpindelSenkrecht = 1;
        m_plc.m_bSpindelWaagerecht = 0;
        break;
    default:
        break;
    }
    // The choice is used up here; later refreshes leave the requested position alone until a new
    // one is made.
    m_bSenkrechtGewaehlt = m_bWaagerechtGewaehlt = false;
    // Shown once per occurrence: a box at every refresh would lock the operator out.
    if (m_plc.m_bSpindelSenkrechtIst && m_plc.m_bSpindelWaagerechtIst) {
        if (!m_bSpindelWarnung) {
            // Set before the box opens, so that a call made while it is up does not open a second
            // one.
            m_bSpindelWarnung = true;
            m_ui.Meldung(maschine::kSpindelWarnung);
        }
    } else {
        m_bSpindelWarnung = false;
    }
    // m_nSpindelLage survives a gap with neither bit set: vertical, none, vertical answers 1, 0,
    // 0.
    int nLage = 0;
    if (m_plc.m_bSpindelSenkrechtIst && m_nSpindelLage != 1)
        nLage = m_nSpindelLage = 1;
    if (m_plc.m_bSpindelWaagerechtIst && m_nSpindelLage != 2)
        nLage = m_nSpindelLage = 2;
    return nLage;
}
