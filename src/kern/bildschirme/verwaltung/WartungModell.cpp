/*
 * Drives the maintenance screen over a CWartung object that it refers to but does not own. Zeilen
 * and Betriebsstunden convert its minute counts to text on demand, while OnBefehl acknowledges the
 * chosen row or runs the settings dialog. That dialog exchanges its values as one flat list of
 * doubles: EinstellungsFelder gives the fields, Werte fills the list and Einstellungen reads it
 * back, so the three must keep one order.
 */
#include "kern/bildschirme/verwaltung/WartungModell.h"

#include "plattform/Format.h"
#include "plattform/TextNummern.h"

namespace {

using namespace maschine;
using W = CWartungModell;
constexpr std::size_t kN = CWartungDaten::kIntervalle;

// Back and main menu both bring up the service screen, the one this screen is reached from.
// Help is not offered on this bar: its key shows, without a command.
constexpr auto kTasten = [] {
    auto t = Tastenleiste({
        {1, ID_QUITTIEREN, 33317},
    });
    t[0] = {0, ID_TASTE_INAKTIV, IDS_KEINE_HILFE};
    return t;
}();

// No help topic exists for this screen: its help item stays grayed.

constexpr int kSpalten[] = {33316, 33303, 33304, 33307};

// Start offsets in the flat value list. With eight intervals the counters take 0 to 7, the limits
// 8 to 15, the switches 16 to 23 and the operating hours 24.
constexpr std::size_t kZaehler = 0;
constexpr std::size_t kGrenzwert = kN;
constexpr std::size_t kAktiv = 2 * kN;
constexpr std::size_t kBetrieb = 3 * kN;

} // namespace

std::span<const SFunktionstaste> CWartungModell::Tasten() { return kTasten; }
const std::vector<SMenuePunkt>& CWartungModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        SMenuePunkt{IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false, false},
        MenuePunkt(ID_QUITTIEREN, IDS_MENUE_WARTUNG_QUITTIEREN),
        MenuePunkt(ID_EINSTELLUNGEN, 33417),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        FensterMenue(),
    };
    return m;
}
std::span<const int> CWartungModell::Spalten() { return kSpalten; }

std::vector<SFeld> CWartungModell::EinstellungsFelder()
{
    std::vector<SFeld> f;
    for (std::size_t i = 0; i < kN; ++i)
        f.push_back({IDC_ERSTER_ZAEHLER + static_cast<int>(i), "aktuell", "", EFeldArt::Ganzzahl});
    for (std::size_t i = 0; i < kN; ++i)
        f.push_back({IDC_ERSTER_GRENZWERT + static_cast<int>(i), "Grenzwerte", "", EFeldArt::Ganzzahl});
    // The switch ids come from a table because their numbers have a gap: the sixth is 1649, not
    // 1648.
    for (std::size_t i = 0; i < kN; ++i)
        f.push_back({IDC_AKTIV[i], "aktiv", "", EFeldArt::Schalter});
    f.push_back({IDC_BETRIEBSSTUNDEN, "Betriebsstunden", "", EFeldArt::Ganzzahl});
    return f;
}

std::vector<double> CWartungModell::Werte(const SWartungEinstellungen& e)
{
    std::vector<double> w(kBetrieb + 1);
    for (std::size_t i = 0; i < kN; ++i) {
        w[kZaehler + i] = e.anStunden[i];
        w[kGrenzwert + i] = e.anGrenzwert[i];
        w[kAktiv + i] = e.abAktiv[i] ? 1.0 : 0.0;
    }
    w[kBetrieb] = e.nBetriebsstunden;
    return w;
}

// A list that is too short does not fail: entries past its end read as 0, which leaves the
// switches concerned off. Fractions are cut, so a switch value of 0.5 would also count as off.
SWartungEinstellungen CWartungModell::Einstellungen(const std::vector<double>& w)
{
    // The fields were read as whole numbers within int.
    auto n = [&w](std::size_t i) { return i < w.size() ? static_cast<std::int32_t>(w[i]) : 0; };
    SWartungEinstellungen e;
    for (std::size_t i = 0; i < kN; ++i) {
        e.anStunden[i] = n(kZaehler + i);
        e.anGrenzwert[i] = n(kGrenzwert + i);
        e.abAktiv[i] = n(kAktiv + i) != 0;
    }
    e.nBetriebsstunden = n(kBetrieb);
    return e;
}

CWartungModell::CWartungModell(IMaschinenOberflaeche& ui, IWartungOberflaeche& fenster, CWartung& wartung)
    : m_ui(ui), m_fenster(fenster), m_wartung(wartung)
{
}

bool CWartungModell::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_QUITTIEREN:
    case ID_EINSTELLUNGEN:
        return m_wartung.IstOffen();
    case ID_DIAGNOSE:
        return m_ui.IstOffen(kRahmenDiagnose);
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        return m_ui.IstOffen(kRahmenService);
    default:
        return false;
    }
}

// True means that the command belongs to this screen, not that it had an effect: a refused
// password also returns true.
bool CWartungModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_QUITTIEREN:
        // Without a selected row nothing happens; the next tick stores and marks anew.
        m_wartung.Quittiere(m_nAuswahl);
        return true;
    case ID_EINSTELLUNGEN: {
        // The open check comes first, so no password is asked for while the maintenance object is
        // closed.
        if (!m_wartung.IstOffen() || !m_fenster.Passwort())
            return true;
        // The dialog edits a copy; cancelling leaves the maintenance object as it was.
        SWartungEinstellungen e = m_wartung.Einstellungen();
        if (m_fenster.Einstellungen(e))
            m_wartung.UebernimmEinstellungen(e);
        return true;
    }
    case ID_DIAGNOSE:
        m_ui.AktiviereFenster(kRahmenDiagnose);
        return true;
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        m_ui.AktiviereFenster(kRahmenService);
        return true;
    default:
        return false;
    }
}

std::vector<SWartungListenZeile> CWartungModell::Zeilen() const
{
    std::vector<SWartungListenZeile> v;
    for (std::size_t i = 0; i < m_wartung.AnzahlZeilen(); ++i) {
        const SWartungZeile z = m_wartung.Zeile(i);
        // Counters run in minutes and are cut to whole hours: 125 shows as 2, and 59 as 0.
        v.push_back({z.bAlarm ? "A" : "", m_ui.Text(z.nText), plattform::Formatiere("%d", z.nGrenzwert),
                     plattform::Formatiere("%d", z.nZaehler / 60)});
    }
    return v;
}

std::string CWartungModell::Betriebsstunden() const
{
    // The precision of 8 pads with zeros: 7384 minutes are 123 hours and show as "00000123".
    return plattform::Formatiere("%.8d", m_wartung.Daten().m_nBetriebsminuten / 60);
}
