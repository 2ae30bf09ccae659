/*
 * Keeps the state and decisions of the service screen apart from its windows. BehandeltBefehl
 * tells whether a command is available, and OnBefehl carries it out, handing screen changes to the
 * service window interface. Lubrication is a request instead: the command raises a flag here, and
 * the coordination collects it through HoleSchmierimpuls. For the clamp dialog, Spannbockstatus
 * turns place positions into bit texts, and UebernimmSpannbockstatus writes the confirmed values
 * back into the places and the simulation switch, both of which live outside this class.
 */
#include "kern/bildschirme/verwaltung/ServiceModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/TextNummern.h"

#include <cmath>
#include <utility>

namespace {

using namespace maschine;
using S = CServiceModell;


constexpr auto kTasten = Tastenleiste({
    {1, ID_WARTUNG, 33306},
    {2, ID_KOPPELBEREICH, 33321},
    {3, ID_MANUELL, 33048},
    {4, ID_ZENTRALSCHMIERUNG, 33409},
});

// "NC Status" stays grayed: its test jobs send, clear and select NC programs without any
// check of what the machine is doing.

constexpr std::size_t kBits = 8;

} // namespace

std::span<const SFunktionstaste> CServiceModell::Tasten() { return kTasten; }
const std::vector<SMenuePunkt>& CServiceModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        SMenuePunkt{IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false, false},
        MenuePunkt(ID_WARTUNG, 33305),
        MenuePunkt(ID_KOPPELBEREICH, 33147),
        SMenuePunkt{33389, ID_NC_STATUS, {}, false, false},
        MenuePunkt(ID_ZENTRALSCHMIERUNG, 33407),
        MenuePunkt(ID_MANUELL, 33399),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        MenuePunkt(ID_SPANNBOCKSTATUS, 33066),
        FensterMenue(),
    };
    return m;
}

// Both data arguments are held by reference: the pointer is read anew on each use, so places
// loaded or dropped later are noticed, and the simulation switch is written straight through. The
// caller's variables must outlive the model.
CServiceModell::CServiceModell(IMaschinenOberflaeche& ui, IServiceOberflaeche& service,
                               CAufspannplatzVerwaltung* const& ppPlaetze, std::uint8_t& bSimulation)
    : m_ui(ui), m_service(service), m_ppPlaetze(ppPlaetze), m_bSimulation(bSimulation)
{
}

bool CServiceModell::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_HILFE:
    case ID_ZENTRALSCHMIERUNG:
    case ID_SPANNBOCKSTATUS:
        return true;
    case ID_WARTUNG:
        // Available when the screen is already open or its document template could open it; the
        // three cases below follow the same rule.
        return m_ui.IstOffen(kRahmenWartung) || m_ui.HatVorlage(kDokumentWartung);
    case ID_KOPPELBEREICH:
        return m_ui.IstOffen(kRahmenKoppel) || m_ui.HatVorlage(kDokumentKoppel);
    case ID_MANUELL:
        return m_ui.IstOffen(kRahmenManuell) || m_ui.HatVorlage(kDokumentManuell);
    case ID_NC_STATUS:
        return m_ui.IstOffen(kRahmenMaschComTest) || m_ui.HatVorlage(kDokumentMaschComTest);
    default:
        return StandardTasteAktiv(nBefehl, m_ui, kRahmenStart).value_or(false);
    }
}

bool CServiceModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_WARTUNG:
        m_service.OeffneBildschirm(kRahmenWartung, kDokumentWartung, false);
        return true;
    case ID_KOPPELBEREICH:
        m_service.OeffneBildschirm(kRahmenKoppel, kDokumentKoppel, false);
        return true;
    case ID_MANUELL:
        m_service.OeffneBildschirm(kRahmenManuell, kDokumentManuell, true);
        return true;
    case ID_NC_STATUS:
        m_service.OeffneBildschirm(kRahmenMaschComTest, kDokumentMaschComTest, false);
        return true;
    case ID_ZENTRALSCHMIERUNG:
        // Several presses before the coordination asks merge into one request.
        m_bSchmierimpuls = true;
        return true;
    case ID_SPANNBOCKSTATUS:
        m_service.ZeigeSpannbockstatus();
        return true;
    default:
        // Back goes to the main menu too; the service screen stays open, as the coordination
        // looks for its lubrication request.
        return StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenStart);
    }
}

bool CServiceModell::HoleSchmierimpuls() { return std::exchange(m_bSchmierimpuls, false); }

std::string CServiceModell::Bitfolge(double dPosition)
{
    // The whole-number part as the place's 16-bit word; a value outside any word shows none.
    std::uint16_t n = 0;
    // The bound of 2^31 keeps the conversion to a 32-bit integer defined, and isfinite drops NaN
    // and infinities. Masking then keeps the low word: 300.9 becomes 300, bits 2, 3, 5 and 8, of
    // which the row shows the first three as "00110100"; -1 gives eight ones.
    if (std::isfinite(dPosition) && std::fabs(dPosition) < 2147483648.0)
        n = static_cast<std::uint16_t>(static_cast<std::int32_t>(std::trunc(dPosition)) & 0xFFFF);
    std::string s(kBits, '0');
    for (std::size_t r = 0; r < kBits; ++r)
        if (n & (1u << r))
            s[r] = '1';
    return s;
}

// Counterpart of Bitfolge: "10100000" gives 1 + 4 = 5. Shorter texts are accepted, and characters
// past the eighth are ignored.
std::uint16_t CServiceModell::Wert(std::string_view strBits)
{
    unsigned n = 0;
    for (std::size_t r = 0; r < strBits.size() && r < kBits; ++r)
        if (strBits[r] == '1')
            n |= 1u << r;
    return static_cast<std::uint16_t>(n);
}

SSpannbockstatus CServiceModell::Spannbockstatus() const
{
    SSpannbockstatus s;
    if (const CAufspannplatzVerwaltung* v = m_ppPlaetze)
        for (std::size_t i = 0; i < s.astrGruppe.size() && i < v->m_aAufspannplaetze.size(); ++i)
            s.astrGruppe[i] = Bitfolge(v->m_aAufspannplaetze[i].m_dPosition);
    s.bSimulation = m_bSimulation != 0;
    return s;
}

void CServiceModell::UebernimmSpannbockstatus(const SSpannbockstatus& s)
{
    if (s.strNeu != SSpannbockstatus{}.strNeu) {
        CAufspannplatzVerwaltung* v = m_ppPlaetze;
        // Without loaded places the new word is dropped, while the simulation switch below is
        // still taken over.
        if (v && !v->m_aAufspannplaetze.empty())
            v->m_aAufspannplaetze.front().m_nStatus = Wert(s.strNeu);
    }
    m_bSimulation = s.bSimulation ? 1 : 0;
}
