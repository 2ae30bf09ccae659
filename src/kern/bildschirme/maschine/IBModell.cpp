/*
 * Runs the commissioning screen by comparing the PLC data with what was last shown. Commands write
 * requests into the PLC data; Aktualisiere reads the feedback, renews the pictures and texts that
 * differ and returns a mask of what has to be redrawn. The shared commands, the key set and the
 * spindle handshake go through m_hand. Tasten builds its captions from the shown states that the
 * refresh maintains, so the keys must be fetched again when the kTasten bit comes back.
 */
#include "kern/bildschirme/maschine/IBModell.h"

#include "kern/bildschirme/maschine/ManuellModell.h"
#include "kern/plc/PlcDaten.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

namespace {

using namespace maschine;


constexpr int kFreigabe = 33337; // "Freigabe\nNC-Bed.": the panel is locked
constexpr int kSperren = 33338;
constexpr int kKlemmen = 33282;  // "      C\nKlemmen": the C axis is released
constexpr int kLoesen = 33292;

} // namespace

std::string maschine::Position(int nHundertstel)
{
    // Dividing by 100.0 keeps the fraction: 12345 gives "123.45" and -5 gives " -0.05". Six is a
    // minimum width, so 100000 becomes the longer "1000.00".
    return plattform::Formatiere("%6.2f", nHundertstel / 100.0);
}

const std::vector<SMenuePunkt>& CIBModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HELP),
        MenuePunkt(ID_ACHSE_X, IDS_MENUE_X_ACHSE),
        MenuePunkt(ID_ACHSE_C, IDS_MENUE_C_ACHSE),
        MenuePunkt(ID_ACHSE_Y, IDS_MENUE_Y_ACHSE),
        MenuePunkt(ID_ACHSE_Z, IDS_MENUE_Z_ACHSE),
        MenuePunkt(ID_ACHSE_WZW, IDS_MENUE_WZW_ACHSE),
        MenuePunkt(ID_VORSCHUB, IDS_MENUE_VORSCHUB),
        MenuePunkt(ID_EILGANG, IDS_MENUE_EILGANG),
        MenuePunkt(ID_NC_BEDIENFELD, IDS_MENUE_NC_BEDIENFELD),
        MenuePunkt(ID_KLEMMUNG_C, IDS_MENUE_KLEMMUNG_C),
        FensterMenue(),
    };
    return m;
}

std::array<SFunktionstaste, 12> CIBModell::Tasten() const
{
    std::array<SFunktionstaste, 12> t{};
    // Each position starts without a command, so a key that neither the standard keys nor the
    // current key set fills stays empty. The order matters, because a later assignment to the same
    // position wins.
    for (short i = 0; i < 12; ++i)
        t[static_cast<std::size_t>(i)] = {i, 0, 0};
    for (const auto& s : StandardTasten())
        t[static_cast<std::size_t>(s.nTaste)] = s;
    if (m_hand.TastenModus() == 0) {
        t[1] = {1, ID_ACHS_TASTEN, 33281};
        // The caption names what the key will do, not the present state: with the panel released
        // it offers kSperren.
        t[2] = {2, ID_NC_BEDIENFELD, m_bNcBedienfeldAngezeigt ? kSperren : kFreigabe};
        t[3] = {3, ID_SPINDEL_WAAGERECHT, 33335};
        t[4] = {4, ID_SPINDEL_SENKRECHT, 33358};
    } else {
        t[1] = {1, ID_ACHSE_X, 33329};
        t[2] = {2, ID_ACHSE_Y, 33330};
        t[3] = {3, ID_ACHSE_Z, 33331};
        t[4] = {4, ID_ACHSE_C, 33332};
        t[5] = {5, ID_ACHSE_WZW, 33333};
        t[6] = {6, ID_VORSCHUB, 33359};
        t[7] = {7, ID_EILGANG, 33360};
        t[8] = {8, ID_KLEMMUNG_C, m_bKlemmungCAngezeigt ? kLoesen : kKlemmen};
    }
    return t;
}

// The start pictures must stand in the order of EBildFeld, whose values index m_anBild. They are
// the unlit ones, matching m_nAchseAngezeigt = 0.
CIBModell::CIBModell(CPlcDaten& plc, IMaschinenOberflaeche& ui)
    : m_plc(plc), m_ui(ui), m_hand(plc, ui, {ID_ACHS_TASTEN, 5, kRahmenKonfiguration, kRahmenKonfiguration}),
      m_anBild{BILD_X, BILD_Y, BILD_Z, BILD_C, BILD_WZW, BILD_VORSCHUB, BILD_EILGANG, BILD_C_GELOEST, BILD_SPINDEL_SENKRECHT}
{
    // A placeholder until the first refresh, which formats all five positions.
    m_astrPosition.fill(" 9999.999 ");
}

bool CIBModell::BehandeltBefehl(unsigned nBefehl) const
{
    return nBefehl == ID_NC_BEDIENFELD || nBefehl == ID_KLEMMUNG_C || m_hand.BehandeltBefehl(nBefehl);
}

bool CIBModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_NC_BEDIENFELD:
        m_plc.m_bNcBedienfeldFrei = m_plc.m_bNcBedienfeldFrei ? 0 : 1;
        // Taking over the shown state at once lets Tasten give the new caption straight away. The
        // next refresh then finds no difference and does not report kTasten for this change.
        m_bNcBedienfeldAngezeigt = m_plc.m_bNcBedienfeldFrei;
        return true;
    case ID_KLEMMUNG_C:
        // A request the PLC has not acknowledged yet is left alone.
        if (m_plc.m_bKlemmungC == 0)
            m_plc.m_bKlemmungC = 1;
        return true;
    default:
        // Back and main menu both lead to the configuration this screen is opened from.
        return m_hand.OnBefehl(nBefehl);
    }
}

void CIBModell::Aktiviert(bool bAktiv)
{
    m_plc.m_bIbViewOffen = bAktiv;
    if (bAktiv)
        return;
    // With the main key set restored, the refresh that notices a withdrawn panel release also
    // reports kTasten, because key 2 is the panel key again.
    m_hand.ErsteTasten();
    m_plc.m_bNcBedienfeldFrei = 0;
    m_plc.m_bKlemmungC = 0;
}

unsigned CIBModell::Aktualisiere()
{
    // A box opened by the spindle handshake may let the next timer tick in; that nested call must
    // not work on half-updated state.
    if (m_bInAktualisierung)
        return 0;
    m_bInAktualisierung = true;
    unsigned nMaske = 0;

    // The first pass reports the clamping and the keys whatever their state. The comparisons
    // further down would stay silent if the PLC values equalled the start values of 0.
    if (!m_bErsteAnzeige) {
        m_bErsteAnzeige = true;
        m_bKlemmungCAngezeigt = m_plc.m_bCGeklemmt;
        m_anBild[KLEMMUNG_C] = m_bKlemmungCAngezeigt ? BILD_C_GEKLEMMT : BILD_C_GELOEST;
        m_bNcBedienfeldAngezeigt = m_plc.m_bNcBedienfeldFrei;
        nMaske |= (1u << KLEMMUNG_C) | kTasten;
    }

    // The last axis is passed in as the fallback, so a moment without feedback does not put out
    // the lit letter.
    m_nAchse = AchseAusRueckmeldung(m_plc.m_anAchsAuswahlIst, 5, m_nAchse);
    if (m_nAchse != m_nAchseAngezeigt) {
        m_nAchseAngezeigt = m_nAchse;
        const int basis[] = {BILD_X, BILD_Y, BILD_Z, BILD_C, BILD_WZW};
        // The axis left and the axis reached both change, so all five pictures are renewed and
        // bits 0 to 4 set.
        for (int i = 0; i < 5; ++i) {
            m_anBild[static_cast<std::size_t>(i)] = m_nAchse == i + 1 ? Hell(basis[i]) : basis[i];
            nMaske |= 1u << i;
        }
    }

    // The key of the clamping and of the panel changes only within its own key set: in the
    // other set that position is another key.
    if (m_plc.m_bCGeklemmt != m_bKlemmungCAngezeigt) {
        m_bKlemmungCAngezeigt = m_plc.m_bCGeklemmt;
        m_anBild[KLEMMUNG_C] = m_bKlemmungCAngezeigt ? BILD_C_GEKLEMMT : BILD_C_GELOEST;
        nMaske |= 1u << KLEMMUNG_C;
        if (m_hand.TastenModus() == 1)
            nMaske |= kTasten;
    }

    if (const auto bilder = m_hand.Verfahrbilder()) {
        m_anBild[VORSCHUB] = (*bilder)[0];
        m_anBild[EILGANG] = (*bilder)[1];
        nMaske |= (1u << VORSCHUB) | (1u << EILGANG);
    }

    if (m_plc.m_bNcBedienfeldFrei != m_bNcBedienfeldAngezeigt) {
        m_bNcBedienfeldAngezeigt = m_plc.m_bNcBedienfeldFrei;
        if (m_hand.TastenModus() == 0)
            nMaske |= kTasten;
    }

    // Formatted only when the value changed: the text would be the same.
    for (std::size_t i = 0; i < 5; ++i) {
        const int n = m_plc.m_anAchsPosition[i + 1];
        // The flag forces the first formatting: a position of 0 equals the start value and would
        // otherwise leave the placeholder standing. For Z, i is 2, which reads PLC entry 3 and
        // sets bit 18.
        if (!m_bPositionenGezeigt || n != m_anPositionAngezeigt[i]) {
            m_anPositionAngezeigt[i] = n;
            m_astrPosition[i] = maschine::Position(n);
            nMaske |= 1u << (kPosition + static_cast<int>(i));
        }
    }
    m_bPositionenGezeigt = true;

    if (const int nLage = m_hand.Spindelabgleich()) {
        m_anBild[SPINDEL] = nLage == 1 ? BILD_SPINDEL_SENKRECHT : BILD_SPINDEL_WAAGERECHT;
        nMaske |= 1u << SPINDEL;
    }
    // Every path from setting the flag must reach this line; a return added in between would block
    // all later refreshes.
    m_bInAktualisierung = false;
    return nMaske;
}
