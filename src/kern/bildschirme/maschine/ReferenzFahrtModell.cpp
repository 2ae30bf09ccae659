/*
 * Lets the operator select axes for the reference run and turns the selection into PLC requests.
 * The two halves are separate: a command mostly just marks axes in the model, and the timer's
 * refresh writes the requests once the prerequisites hold, so an axis can stay selected until the
 * ones before it are done. Whether an axis is referenced is read from the PLC data each time, and
 * reaching the point drops its selection. The refresh also compares the state with what was last
 * shown and returns the differences as a bit mask.
 */
#include "kern/bildschirme/maschine/ReferenzFahrtModell.h"

#include "kern/plc/PlcDaten.h"
#include "plattform/TextNummern.h"

namespace {

using namespace maschine;
using M = CReferenzFahrtModell;

constexpr auto kTasten = Tastenleiste({
    {1, ID_ACHSE_X, 33329},   {2, ID_ACHSE_Y, 33330},  {3, ID_ACHSE_Z, 33331},           {4, ID_ACHSE_C, 33332},
    {5, ID_ACHSE_WZW, 33333}, {6, ID_REF_AUTO, 33334}, {7, ID_SPINDEL_WAAGERECHT, 33335},
});

// This table and the next are indexed by EAchse, so their order must follow the enum: Z is 2 and
// finds ID_ACHSE_Z here and text 33348 below.
constexpr unsigned kBefehle[] = {ID_ACHSE_X, ID_ACHSE_Y, ID_ACHSE_Z, ID_ACHSE_C, ID_ACHSE_WZW};
// "... vorgewählt!" of each axis.
constexpr int kVorgewaehlt[] = {33350, 33349, 33348, 33351, 33352};
// The order in which the refresh walks the axes.
constexpr M::EAchse kReihenfolge[] = {M::Z, M::Y, M::X, M::C, M::WZW};

constexpr int kStartHinweis = 33355; // "Keine Achse vorgewählt!"

} // namespace

std::span<const SFunktionstaste> CReferenzFahrtModell::Tasten() { return kTasten; }
const std::vector<SMenuePunkt>& CReferenzFahrtModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        SMenuePunkt{IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false, false},
        MenuePunkt(ID_ACHSE_X, IDS_MENUE_X_FAHRT),
        MenuePunkt(ID_ACHSE_Y, IDS_MENUE_Y_FAHRT),
        MenuePunkt(ID_ACHSE_Z, IDS_MENUE_Z_FAHRT),
        MenuePunkt(ID_ACHSE_C, IDS_MENUE_C_FAHRT),
        MenuePunkt(ID_ACHSE_WZW, IDS_MENUE_WZW_REFPUNKT),
        MenuePunkt(ID_REF_AUTO, IDS_MENUE_REF_AUTO),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        MenuePunkt(ID_SPINDEL_WAAGERECHT, IDS_MENUE_SPINDEL_WAAGERECHT),
        FensterMenue(),
    };
    return m;
}
unsigned CReferenzFahrtModell::Befehl(EAchse a) { return kBefehle[a]; }

int CReferenzFahrtModell::Achse(unsigned nBefehl)
{
    for (int a = 0; a < ANZAHL_ACHSEN; ++a)
        if (kBefehle[a] == nBefehl)
            return a;
    return -1;
}

CReferenzFahrtModell::CReferenzFahrtModell(CPlcDaten& plc, IMaschinenOberflaeche& ui) : m_plc(plc), m_ui(ui)
{
    // Sets number and text together, whereas the reference hint below gets a text only. Its number
    // stays 0, so the first hint the refresh works out differs from it and replaces the text.
    SetzeHinweis(kStartHinweis);
    // The form's own text until the flags give a hint.
    m_strReferenzHinweis = "Zuerst Z-Achse Referenzpunkt anfahren";
}

bool CReferenzFahrtModell::Erreicht(EAchse a) const { return m_plc.m_abReferenzErreicht[a] != 0; }

// Z is free, Y needs Z, and the rest need both. The axis's own state is not looked at here;
// callers test that separately.
bool CReferenzFahrtModell::Voraussetzungen(EAchse a) const
{
    switch (a) {
    case Z:
        return true;
    case Y:
        return Erreicht(Z);
    default: // X, C and the tool changer
        return Erreicht(Y) && Erreicht(Z);
    }
}

// The number is kept beside the text because the refresh compares numbers to decide whether the
// line changed.
void CReferenzFahrtModell::SetzeHinweis(int nText)
{
    m_nHinweis = nText;
    m_strHinweis = m_ui.Text(nText);
}

void CReferenzFahrtModell::SetzeReferenzHinweis(int nText)
{
    m_nReferenzHinweis = nText;
    m_strReferenzHinweis = m_ui.Text(nText);
}

bool CReferenzFahrtModell::BehandeltBefehl(unsigned nBefehl) const
{
    // Navigation commands depend on the target frame being open. Axis commands are reported as
    // handled even while their prerequisites are missing; OnBefehl sorts that out.
    switch (nBefehl) {
    case ID_DIAGNOSE:
        return m_ui.IstOffen(kRahmenDiagnose);
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        return m_ui.IstOffen(kRahmenStart);
    case ID_HILFE:
    case ID_REF_AUTO:
    case ID_SPINDEL_WAAGERECHT:
        return true;
    default:
        return Achse(nBefehl) >= 0;
    }
}

void CReferenzFahrtModell::Waagerecht()
{
    // The opposite request is cleared before the new one is set, so this method never leaves both
    // standing. With both axes referenced and the spindle already horizontal, nothing happens. If
    // Z and Y are both missing, only the message for Z appears.
    if (!m_plc.m_bSpindelWaagerechtIst && Erreicht(Y) && Erreicht(Z)) {
        m_plc.m_bSpindelSenkrecht = 0;
        m_plc.m_bSpindelWaagerecht = 1;
        SetzeHinweis(33353);
    } else if (!Erreicht(Z)) {
        m_ui.Meldung(m_ui.Text(33339));
    } else if (!Erreicht(Y)) {
        m_ui.Meldung(m_ui.Text(33340));
    }
}

bool CReferenzFahrtModell::OnBefehl(unsigned nBefehl)
{
    if (const int a = Achse(nBefehl); a >= 0) {
        const auto achse = static_cast<EAchse>(a);
        // A command whose prerequisites are missing does nothing and says nothing.
        if (!Erreicht(achse) && Voraussetzungen(achse)) {
            // Only a mark in the model; the request reaches the PLC data with the next refresh.
            m_abAchseGewaehlt[achse] = 1;
            SetzeHinweis(kVorgewaehlt[achse]);
        }
        return true;
    }
    switch (nBefehl) {
    case ID_HILFE:
        m_ui.Hilfe(kHilfeThema);
        return true;
    case ID_REF_AUTO:
        // Ignored while the PLC already reports the automatic run. Otherwise all five axes are
        // selected at once, and the prerequisites in the refresh release them step by step.
        if (!m_plc.m_bReferenzfahrtAuto) {
            m_bAutoGewaehlt = true;
            m_abAchseGewaehlt.fill(1);
        }
        return true;
    case ID_SPINDEL_WAAGERECHT:
        Waagerecht();
        return true;
    case ID_DIAGNOSE:
        m_ui.WechsleZu(kRahmenDiagnose);
        return true;
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        m_ui.Meldung(m_ui.Text(33419));
        m_ui.WechsleZu(kRahmenStart);
        return true;
    default:
        return false;
    }
}

// Takes over the current state as the shown colour and returns the button's bit, for example 1 <<
// 4 = 16 for WZW.
unsigned CReferenzFahrtModell::Faerbe(EAchse a)
{
    m_abGruen[a] = Erreicht(a) ? 1 : 0;
    return 1u << a;
}

unsigned CReferenzFahrtModell::Aktualisiere()
{
    if (m_bInAktualisierung)
        return 0;
    m_bInAktualisierung = true;
    unsigned nMaske = 0;

    // Must come before the axis loop: old requests are wiped first, and the loop then sets those
    // of axes still selected again in the same pass.
    if (m_bAktiviert) {
        m_plc.m_abReferenzAnforderung.fill(0);
        m_bAktiviert = false;
        for (EAchse a : kReihenfolge)
            nMaske |= Faerbe(a);
    }

    for (EAchse a : kReihenfolge) {
        if (!Erreicht(a) && Voraussetzungen(a) && m_abAchseGewaehlt[a]) {
            m_plc.m_anAchsAuswahl.fill(0);
            // The PLC arrays for selection and request are offset by one against EAchse: Z is 2
            // and uses entry 3. The selection is cleared beforehand so that one axis stands in it,
            // while requests already set remain.
            m_plc.m_anAchsAuswahl[static_cast<std::size_t>(a) + 1] = 1;
            m_plc.m_abReferenzAnforderung[static_cast<std::size_t>(a) + 1] = 1;
        }
        if (m_abAchseGewaehlt[a] != m_abAchseAngezeigt[a]) {
            m_abAchseAngezeigt[a] = m_abAchseGewaehlt[a];
            nMaske |= Faerbe(a);
        }
        // Also an axis the PLC referenced without a request from here turns green.
        if (Erreicht(a) != (m_abGruen[a] != 0))
            nMaske |= Faerbe(a);
        // Comes after the comparison with the shown selection, so the dropped selection is noticed
        // in the next refresh, which reports the button once more.
        if (Erreicht(a))
            m_abAchseGewaehlt[a] = 0;
    }

    // The start request is written in every refresh until the PLC reports the automatic run; only
    // then does the mark fall.
    if (m_bAutoGewaehlt) {
        m_plc.m_bReferenzfahrtStart = 1;
        if (m_plc.m_bReferenzfahrtAuto)
            m_bAutoGewaehlt = false;
    }

    // The picture changes only on a reported end position. While neither is reported, as during a
    // swivel, the last picture stays.
    if (m_plc.m_bSpindelWaagerechtIst && m_nSpindelLage != 1) {
        m_nSpindelLage = 1;
        m_nSpindelBild = BILD_SPINDEL_WAAGERECHT;
        nMaske |= kSpindel;
    }
    if (m_plc.m_bSpindelSenkrechtIst && m_nSpindelLage != 2) {
        m_nSpindelLage = 2;
        m_nSpindelBild = BILD_SPINDEL_SENKRECHT;
        nMaske |= kSpindel;
    }

    // A running reference run outranks a requested start, and both outrank the reference hint,
    // which is left as it is in the meantime.
    if (m_plc.m_bReferenzfahrtAktiv) {
        if (m_nHinweis != 33356) {
            SetzeHinweis(33356);
            nMaske |= kHinweis;
        }
    } else if (m_plc.m_bReferenzfahrtStart) {
        if (m_nHinweis != 33354) {
            SetzeHinweis(33354);
            nMaske |= kHinweis;
        }
    } else {
        const bool x = Erreicht(X), y = Erreicht(Y), z = Erreicht(Z), c = Erreicht(C), w = Erreicht(WZW);
        // 0 means that no hint fits and the old one stays, for example with Y, Z and C reached but
        // X and WZW open.
        int nText = 0;
        if ((x && y && z && c && w) || m_plc.m_bReferenzfahrtAuto)
            nText = 33343;
        else if (!x && !y && !z && !c && !w)
            nText = 33339;
        else if (z && !x && !y && !c && !w)
            nText = 33340;
        else if (y && z && !x && !c && !w)
            nText = 33341;
        else if (x && y && z && !c && !w)
            nText = 33342;
        if (nText != 0 && nText != m_nReferenzHinweis) {
            SetzeReferenzHinweis(nText);
            nMaske |= kReferenzHinweis;
        }
    }
    m_bInAktualisierung = false;
    return nMaske;
}
