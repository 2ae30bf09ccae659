/*
 * Turns the commands of the series set-up screen into flags on the coordination and supervises one
 * of them. OnSpannbockverfahren sets the series flag and the clamp-move request and starts the
 * timer; Takt then watches the request bit until it is gone or the time limit has passed. The
 * series flag lives in the coordination and not in the model, so the keys, the command states and
 * NC start follow it even when another part of the program changes it.
 */
#include "kern/bildschirme/produktion/BearbeitungSerienRuestenModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/koordination/Koordination.h"

#include <chrono>

namespace {


} // namespace

std::vector<SFunktionstaste> CBearbeitungSerienRuestenModell::Tasten(bool bSerie)
{
    std::vector<SFunktionstaste> t = {
        {3, bSerie ? ID_TASTE_INAKTIV : ID_SPANNBOECKE_VERFAHREN, 33170},
        {5, ID_NC_START, 33171},
        {6, ID_NC_RESET, 33173},
    };
    // The bar has no help key.
    const auto s = StandardTasten();
    // Relies on the help key standing first in StandardTasten() and on that list holding at least
    // one entry.
    t.insert(t.end(), s.begin() + 1, s.end());
    return t;
}

const std::vector<SMenuePunkt>& CBearbeitungSerienRuestenModell::Menue()
{
    static const std::vector<SMenuePunkt> m = {
        MenuePunkt(ID_SPANNBOECKE_VERFAHREN),
        MenuePunkt(ID_NC_START),
        MenuePunkt(ID_NC_RESET),
    };
    return m;
}

std::pair<int, int> CBearbeitungSerienRuestenModell::Scheibenhoehen(int nHoehe)
{
    const int h0 = nHoehe / 2 + 20;
    // A height of 400 gives 220 and 170, with 10 left over; at 58 and less the lower height turns
    // negative.
    return {h0, nHoehe - h0 - 10};
}

CBearbeitungSerienRuestenModell::CBearbeitungSerienRuestenModell(std::function<CKoordination*()> koordination,
                                                                 const plattform::IUhr& uhr,
                                                                 ISerienRuestenOberflaeche& ui)
    : m_koordination(std::move(koordination)), m_uhr(uhr), m_ui(ui)
{
}

CBearbeitungSerienRuestenModell::~CBearbeitungSerienRuestenModell()
{
    // Requests already set in m_nAnforderung stay set; the series flag alone is withdrawn.
    if (CKoordination* k = m_koordination())
        k->m_bSerienbearbeitung = false;
}

bool CBearbeitungSerienRuestenModell::Serie() const
{
    const CKoordination* k = m_koordination();
    return k && k->m_bSerienbearbeitung;
}

bool CBearbeitungSerienRuestenModell::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_SPANNBOECKE_VERFAHREN: return !Serie();
    case ID_NC_START:
    case ID_NC_RESET:
        return true;
    // The bar has no help key; 33502 and the toolbar's 32862 have no handler here.
    case ID_HILFE: return false;
    default: return StandardTasteAktiv(nBefehl, m_ui, kRahmenBearbeitung).value_or(false);
    }
}

bool CBearbeitungSerienRuestenModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_SPANNBOECKE_VERFAHREN: OnSpannbockverfahren(); return true;
    case ID_NC_START: OnNcStart(); return true;
    case ID_NC_RESET: OnNcReset(); return true;
    case ID_HILFE: return false;
    default: return StandardTaste(nBefehl, m_ui, {}, kRahmenBearbeitung);
    }
}

void CBearbeitungSerienRuestenModell::OnSpannbockverfahren()
{
    CKoordination* k = m_koordination();
    // A second press during a series must neither renew the request nor restart its time limit.
    if (!k || k->m_bSerienbearbeitung)
        return;
    k->m_bSerienbearbeitung = true;
    // Comes after the flag, because Tasten() chooses the inactive key from it.
    m_ui.SetzeTasten();
    k->m_nAnforderung |= ANFORDERUNG_SPANNBOECKE_VERFAHREN;
    m_bTimer = true;
    // The first tick takes the start time, so the limit counts from that tick and not from the key
    // press.
    m_bZeitGestartet = false;
    m_ui.StarteTimer();
}

void CBearbeitungSerienRuestenModell::OnNcStart()
{
    CKoordination* k = m_koordination();
    if (!k)
        return;
    if (k->m_bSerienbearbeitung)
        k->m_nAnforderung |= ANFORDERUNG_NC_START;
    else
        m_ui.Meldung(IDS_SPANNBOECKE_VERFAHREN);
}

void CBearbeitungSerienRuestenModell::OnNcReset()
{
    CKoordination* k = m_koordination();
    if (!k)
        return;
    k->m_bSerienbearbeitung = false;
    k->m_nAnforderung |= ANFORDERUNG_NC_RESET;
    // The production screen once, then this one in front again with F4 back.
    m_ui.AktiviereFenster(kRahmenBearbeitung);
    m_ui.AktiviereSelbstSpaeter();
}

void CBearbeitungSerienRuestenModell::Takt()
{
    if (m_bImTakt || !m_bTimer)
        return;
    CKoordination* k = m_koordination();
    if (!k)
        return;
    // No return may stand between here and the reset at the end, or later ticks would be blocked
    // for good.
    m_bImTakt = true;
    const auto jetzt = m_uhr.Jetzt();
    if (!m_bZeitGestartet) {
        m_bZeitGestartet = true;
        m_tStart = jetzt;
    }
    if (k->m_nAnforderung & ANFORDERUNG_SPANNBOECKE_VERFAHREN) {
        // Strictly more than the limit: a tick at exactly 25 s still waits, the next one at 25.25
        // s times out.
        if (jetzt - m_tStart > std::chrono::seconds(ZEITLIMIT_S)) {
            // Flag and request are cleared before the dialog opens, so commands handled in its
            // event loop already find the series ended.
            k->m_bSerienbearbeitung = false;
            // The complement is an int, hence the cast back to 16 bits. With the bit gone, the
            // next tick takes the else branch and stops the timer.
            k->m_nAnforderung &= static_cast<std::uint16_t>(~ANFORDERUNG_SPANNBOECKE_VERFAHREN);
            CFehlerDaten d;
            d.Setze(FEHLERORT_ZEITUEBERSCHREITUNG, FEHLERNR_ZEITUEBERSCHREITUNG, m_ui.Text(IDS_UEBERTRAGUNG_START_FEHLER));
            m_ui.ZeigeFehler(d);
            m_ui.AktiviereFenster(kRahmenBearbeitung);
            m_ui.AktiviereSelbstSpaeter();
        }
    } else {
        // The coordination took the request (or a time-out cleared it): the supervision ends.
        m_ui.StoppeTimer();
        m_bTimer = false;
        m_bZeitGestartet = false;
    }
    m_bImTakt = false;
}

CKoordination* SerienKoordination(CProgramm* pProgramm)
{
    return pProgramm ? pProgramm->Kontext().g_Koordination.get() : nullptr;
}
