/*
 * Runs the configuration screen's commands by asking the surface for dialogs and passing it the
 * document's records to edit. BehandeltBefehl says whether a command can act now, and OnBefehl
 * carries it out; both try the standard keys first and the screen's own commands after them.
 * Changes confirmed in a dialog are then saved through the surface. The unlock flag for
 * commissioning is the only state the model keeps itself. SprachMenue is independent of all this
 * and builds its items from the files in a folder.
 */
#include "kern/bildschirme/verwaltung/KonfigurationModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Sprachen.h"
#include "kern/bildschirme/verwaltung/KonfigurationSeiten.h"
#include "plattform/Dateisuche.h"
#include "plattform/TextNummern.h"

namespace {


// Popups have no command number to key their text by; these keys are their own.

// The item texts of the languages and the word each language file carries.
struct SSprachText {
    std::string_view strWort;
    int nBefehl;
    int nText;
};
// German is absent because SprachMenue adds it without looking for a file. A language needs a row
// here to appear in the popup.
constexpr SSprachText kSprachTexte[] = {
    {"Englisch", ID_SPRACHE_ENGLISCH, 33118},     {"Daenisch", ID_SPRACHE_DAENISCH, 33124},
    {"Slowenisch", ID_SPRACHE_SLOWENISCH, 33120}, {"Finnisch", ID_SPRACHE_FINNISCH, 33787},
    {"Flame", ID_SPRACHE_FLAEMISCH, 33126},       {"France", ID_SPRACHE_FRANZOESISCH, 33122},
    {"Schwedisch", ID_SPRACHE_SCHWEDISCH, 33127},
};
// Limits the files looked at, not the items: files that match no language use up places too.
constexpr std::size_t kMaxSprachDateien = 10;

bool GleichOhneGross(std::string_view a, std::string_view b)
{
    // Folds only A to Z and does not depend on the locale; other bytes must be identical.
    auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (klein(a[i]) != klein(b[i]))
            return false;
    return true;
}

} // namespace

const std::array<SFunktionstaste, 6>& CKonfigurationModell::Tasten()
{
    static constexpr auto t = Tastenleiste({
        {1, ID_SPANNBOCK_POSITION, 33414},
        {2, ID_INBETRIEBNAHME, 33344, kRahmenInbetriebnahme},
    });
    return t;
}

const std::vector<SMenuePunkt>& CKonfigurationModell::Menue()
{
    // Built once, on the first call. The empty language popup must stay at index 1, the value of
    // kSprachPopup.
    static const std::vector<SMenuePunkt> m = [] {
        SMenuePunkt spannboecke = MenuePopup(IDS_MENUE_SPANNBOCKDATEN, {MenuePunkt(ID_SPANNBOCK_ALLGEMEIN)});
        for (int i = 0; i < 8; ++i)
            spannboecke.aUnter.push_back(MenuePunkt(ID_SPANNBOCK[i]));
        return std::vector<SMenuePunkt>{
            MenuePunkt(ID_MENUE_HILFE),
            MenuePopup(IDS_MENUE_SPRACHE, {}),
            MenuePunkt(ID_PROGRAMMEINSTELLUNGEN),
            MenuePunkt(ID_INBETRIEBNAHME),
            MenuePunkt(ID_ZEDIVOREVDATEN),
            spannboecke,
            MenuePunkt(ID_SPANNBOCK_POSITION),
            MenuePunkt(ID_AUFSPANNPOSITIONEN),
            FensterMenue(),
        };
    }();
    return m;
}

// Both references are kept, so the document and the surface must outlive the model.
CKonfigurationModell::CKonfigurationModell(CKonfigurationDoc& doc, IKonfigurationOberflaeche& ui)
    : m_doc(doc), m_ui(ui)
{
}

bool CKonfigurationModell::BehandeltBefehl(unsigned nBefehl) const
{
    // An answer for a standard key is final even when it is false; only an empty result goes on to
    // the screen's own commands.
    if (const auto b = StandardTasteAktiv(nBefehl, m_ui, kRahmenStart))
        return *b;
    switch (nBefehl) {
    case ID_INBETRIEBNAHME:
        // An open frame is enough, since it only has to be brought forward; otherwise the template
        // must exist to open one.
        return m_ui.IstOffen(kRahmenInbetriebnahme) ||
               m_ui.HatVorlage(kDokumentInbetriebnahme);
    case ID_SPANNBOCK_POSITION:
    case ID_ZEDIVOREVDATEN:
    case ID_SPANNBOCK_ALLGEMEIN:
    case ID_AUFSPANNPOSITIONEN:
    case ID_R_PARAMETER:
    case ID_PROGRAMMEINSTELLUNGEN:
        return true;
    default:
        // The clamp commands stay enabled even for a clamp without a record, because Spannbock
        // then shows a message.
        for (unsigned n : ID_SPANNBOCK)
            if (n == nBefehl)
                return true;
        return SucheSpracheNachBefehl(static_cast<int>(nBefehl)) != nullptr;
    }
}

bool CKonfigurationModell::OnBefehl(unsigned nBefehl)
{
    // True means that the command belongs here, not that something changed: a refused password or
    // a cancelled dialog also ends in true.
    if (StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenStart))
        return true;
    switch (nBefehl) {
    case ID_SPANNBOCK_POSITION:
        // The order of the conditions matters: no dialog without the password, and no save unless
        // the dialog ended with OK.
        if (m_ui.Passwort() && m_ui.SpannbockPositionen(m_doc.m_aSpannbockDaten))
            SpeichereUndAktualisiere(false);
        return true;
    case ID_INBETRIEBNAHME:
        Inbetriebnahme();
        return true;
    case ID_ZEDIVOREVDATEN:
        // The protected pages ask for the password themselves.
        if (m_ui.Zedivorevdaten())
            SpeichereUndAktualisiere(true);
        return true;
    case ID_SPANNBOCK_ALLGEMEIN:
        SpannbockAllgemein();
        return true;
    case ID_AUFSPANNPOSITIONEN:
        if (m_ui.Passwort() &&
            m_ui.Aufspannpositionen(m_doc.m_AufspannplatzVerwaltung.m_aAufspannplaetze))
            SpeichereUndAktualisiere(false);
        return true;
    case ID_R_PARAMETER:
        if (m_ui.Passwort())
            m_ui.RParameter();
        return true;
    case ID_PROGRAMMEINSTELLUNGEN:
        if (m_ui.Programmeinstellungen())
            SpeichereUndAktualisiere(true);
        return true;
    default:
        break;
    }
    // The place in ID_SPANNBOCK gives the clamp number, counted from 1: the third entry opens
    // clamp 3.
    for (std::size_t i = 0; i < ID_SPANNBOCK.size(); ++i) {
        if (ID_SPANNBOCK[i] == nBefehl) {
            Spannbock(static_cast<int>(i) + 1);
            return true;
        }
    }
    if (SucheSpracheNachBefehl(static_cast<int>(nBefehl))) {
        m_ui.SpracheWechseln(static_cast<int>(nBefehl));
        return true;
    }
    return false;
}

// The flag asks for the machining screen to be refreshed as well; OnBefehl sets it for the machine
// data and the program settings.
void CKonfigurationModell::SpeichereUndAktualisiere(bool bBearbeitung)
{
    // A failed save was reported by the document's screen; the machining screen then
    // keeps showing what is on disk.
    if (m_ui.Speichere() && bBearbeitung)
        m_ui.AktualisiereBearbeitung();
}

void CKonfigurationModell::Spannbock(int n)
{
    auto& daten = m_doc.m_aSpannbockDaten;
    // A clamp the configuration does not have: said before any password is asked.
    if (static_cast<int>(daten.size()) < n) {
        m_ui.Hinweis(IDS_SPANNBOCK_FEHLT);
        return;
    }
    if (!m_ui.Passwort())
        return;
    const std::string titel = m_ui.Text(IDS_DATEN_SPANNBOCK) + " " + std::to_string(n);
    // The dialog gets the document's own record, not a copy; saving follows only after OK.
    if (m_ui.Spannbockdaten(daten[static_cast<std::size_t>(n - 1)], titel, false))
        m_ui.Speichere();
}

void CKonfigurationModell::SpannbockAllgemein()
{
    if (!m_ui.Passwort())
        return;
    auto& daten = m_doc.m_aSpannbockDaten;
    // Edits a copy, so cancelling leaves the records untouched. The first record supplies the
    // starting values, and default values are used when there is none.
    CSpannbockDaten allgemein = daten.empty() ? CSpannbockDaten() : daten.front();
    if (!m_ui.Spannbockdaten(allgemein, m_ui.Text(IDS_ALLGEMEINE_SPANNBOCKDATEN), true))
        return;
    // Must come before the save, as the confirmed values exist only in the copy until then.
    spannbockdaten::SchreibeAllgemein(allgemein, daten);
    m_ui.Speichere();
}

void CKonfigurationModell::Inbetriebnahme()
{
    // Asked before looking for an open frame, so even bringing it forward needs the password once.
    // A refusal leaves the flag unset and the next call asks again.
    if (!m_bInbetriebnahmeFrei) {
        if (!m_ui.Passwort())
            return;
        m_bInbetriebnahmeFrei = true;
    }
    // An existing frame is activated first; the message appears only when opening failed too.
    if (m_ui.AktiviereFenster(kRahmenInbetriebnahme))
        return;
    if (!m_ui.AktiviereOderOeffne(kRahmenInbetriebnahme, kDokumentInbetriebnahme))
        m_ui.Hinweis(IDS_DATEI_NICHT_GELADEN);
}

std::vector<SSprachPunkt> CKonfigurationModell::SprachMenue(const std::filesystem::path& verzeichnis,
                                                           int nAktuelleSprache,
                                                           std::vector<std::string>* aDateien)
{
    auto namen = plattform::SucheDateien(verzeichnis, "VAMO*.txt");
    std::vector<SSprachPunkt> punkte;
    auto neu = [&](int nBefehl, int nText) {
        // The current language gets the check mark and is disabled, so it cannot be chosen again.
        // If the current number matches no item, nothing is checked.
        const bool bAktuell = nBefehl == nAktuelleSprache;
        punkte.push_back({nBefehl, nText, bAktuell, !bAktuell});
    };
    neu(ID_SPRACHE_DEUTSCH, IDS_DEUTSCH);
    for (std::size_t i = 0; i < namen.size() && i < kMaxSprachDateien; ++i) {
        for (const auto& s : kSprachTexte) {
            // "vamofrance.txt" matches the word "France" and adds the French item. A file adds one
            // item at most, and one with an unknown word adds none.
            if (GleichOhneGross(namen[i], "VAMO" + std::string(s.strWort) + ".txt")) {
                neu(s.nBefehl, s.nText);
                break;
            }
        }
    }
    // Moved only after the loop, which still reads the names. The caller receives all names found,
    // including those past the tenth and those without an item.
    if (aDateien)
        *aDateien = std::move(namen);
    return punkte;
}
