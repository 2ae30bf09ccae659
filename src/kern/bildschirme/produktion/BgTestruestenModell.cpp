/*
 * Mirrors the head list as rows of text with a mark and tries out the marked passes one after
 * another. Commands and clicks change the marks in the rows; Starte copies the names of the marked
 * rows, and each call of Schritt takes the next name, lets Teste set the pass up and remove it
 * again, and puts the resulting mark into the row. Rows are found by name and not by position,
 * because a refill or a sort can move them between two steps. The surroundings are fetched through
 * a callback whenever they are needed, so no pointer into them is kept between calls.
 */
#include "kern/bildschirme/produktion/BgTestruestenModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/produktion/BearbeitungModell.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/plc/PlcAbbild.h"
#include "kern/plc/PlcBelegung.h"
#include "kern/plc/PlcDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <system_error>

namespace {


// Strips blanks at both ends, but no tabs: "  AB " starts at 2, ends at 3 and gives "AB". A text
// of blanks alone returns early as empty, since there is no first character to count from.
std::string Getrimmt(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The texts are taken over untrimmed. The mark comes from the head's list symbol, so a mark that
// was set in the row alone is lost when the row is built anew.
STestruestZeile ZeileVon(const CBgKopfdaten& kopf, std::size_t nIndex)
{
    STestruestZeile z;
    z.aSpalten = {kopf.m_strBgName,         kopf.m_strSollAnzahl,           kopf.m_strIstAnzahl,
                  kopf.m_strProfiltyp,      kopf.m_strProfillaenge + " mm", kopf.m_strPositionsnummer,
                  kopf.m_strAuftragsnummer, kopf.m_strInfoDaten};
    z.nMarke = CBgTestruestenModell::Marke(kopf);
    z.nIndex = static_cast<long>(nIndex);
    return z;
}

} // namespace

std::span<const SFunktionstaste> CBgTestruestenModell::Tasten()
{
    // Static storage, because the returned span merely points at these entries.
    static constexpr auto t = Tastenleiste({
        {1, ID_ALLE_BG, 33392},
        {2, ID_ALLE_BGS, 33394},
        {3, ID_ALLE_BGE, 33191},
        {4, ID_MARKIERUNG_LOESCHEN, 33192},
        {5, ID_NICHT_RUESTBARE, 33193},
        {6, ID_TESTRUESTEN, 33194},
    });
    return t;
}

const std::vector<SMenuePunkt>& CBgTestruestenModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_ALLE_BG, IDS_MENUE_ALLE_BG),
        MenuePunkt(ID_ALLE_BGS),
        MenuePunkt(ID_ALLE_BGE),
        MenuePunkt(ID_MARKIERUNG_LOESCHEN, IDS_MENUE_MARKIERUNG_LOESCHEN),
        MenuePunkt(ID_NICHT_RUESTBARE),
        MenuePunkt(ID_TESTRUESTEN, IDS_MENUE_TESTRUESTEN),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
    };
    return m;
}

CBgTestruestenModell::CBgTestruestenModell(std::function<CTestruestenUmgebung()> umgebung, ITestruestenOberflaeche& ui)
    : m_umgebung(std::move(umgebung)), m_ui(ui)
{
}

// Symbols that have an image pass through unchanged; 0, 3 and anything above 9 or below 0 end as
// MARKE_NICHT. So 7 stays 7 and 12 becomes 3.
int CBgTestruestenModell::Marke(const CBgKopfdaten& kopf)
{
    switch (kopf.m_nListenSymbol) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 9:
        return kopf.m_nListenSymbol;
    default:
        return MARKE_NICHT;
    }
}

void CBgTestruestenModell::FuelleListe()
{
    m_aZeilen.clear();
    const CTestruestenUmgebung u = m_umgebung();
    // Without a head list the table stays empty.
    if (u.pListe)
        for (std::size_t i = 0; i < u.pListe->Anzahl(); ++i)
            m_aZeilen.push_back(ZeileVon((*u.pListe)[i], i));
    Sortiere();
}

// Brings one row in line with the head list: replaced where it stands, appended when it is new,
// removed when no head has the name any longer. If several heads share the name they overwrite the
// same row, and the last one remains.
void CBgTestruestenModell::FuelleListe(const std::string& strBgName)
{
    const CTestruestenUmgebung u = m_umgebung();
    int r = SucheZeile(strBgName);
    bool bGefunden = false;
    if (u.pListe)
        for (std::size_t i = 0; i < u.pListe->Anzahl(); ++i) {
            if ((*u.pListe)[i].m_strBgName != strBgName)
                continue;
            bGefunden = true;
            if (r >= 0) {
                m_aZeilen[static_cast<std::size_t>(r)] = ZeileVon((*u.pListe)[i], i);
            } else {
                m_aZeilen.push_back(ZeileVon((*u.pListe)[i], i));
                // Remembers the new row, so that a further head of this name replaces it instead
                // of adding a second one.
                r = static_cast<int>(m_aZeilen.size()) - 1;
            }
        }
    if (!bGefunden && r >= 0)
        m_aZeilen.erase(m_aZeilen.begin() + r);
    // The replaced texts may belong elsewhere in the order, and an appended row stands at the end
    // until now.
    Sortiere();
}

// The row's text is trimmed but the argument is not, so callers pass the name without surrounding
// blanks. The first match wins; -1 means no such row.
int CBgTestruestenModell::SucheZeile(const std::string& strBgName) const
{
    for (std::size_t r = 0; r < m_aZeilen.size(); ++r)
        if (Getrimmt(m_aZeilen[r].aSpalten[0]) == strBgName)
            return static_cast<int>(r);
    return -1;
}

void CBgTestruestenModell::Sortiere()
{
    const auto s = static_cast<std::size_t>(m_nSortSpalte);
    // Only 1 means ascending. The initial 0 sorts descending just like 2, which is the order
    // before the first click on a header.
    const bool bAuf = m_abRichtung[s] == 1;
    // Stable, so rows with equal text keep the order they had from the previous sort. Numbers are
    // compared as text: "10 mm" comes before "9 mm" when ascending.
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(), [s, bAuf](const STestruestZeile& a, const STestruestZeile& b) {
        // Byte-wise, case-sensitive, as the texts stand.
        const int c = a.aSpalten[s].compare(b.aSpalten[s]);
        return bAuf ? c < 0 : c > 0;
    });
}

void CBgTestruestenModell::KlickeSpalte(int nSpalte)
{
    if (nSpalte < 0 || nSpalte >= static_cast<int>(m_abRichtung.size()))
        return;
    m_nSortSpalte = nSpalte;
    auto& r = m_abRichtung[static_cast<std::size_t>(nSpalte)];
    // Each column keeps its own direction, going 0, 1, 2, 1 and so on. A column clicked once, left
    // for another and clicked again therefore turns descending.
    r = r == 1 ? 2 : 1;
    Sortiere();
}

// The commands listed here must match the cases of OnBefehl, or a key would look usable and do
// nothing, or the reverse.
bool CBgTestruestenModell::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_ALLE_BG:
    case ID_ALLE_BGS:
    case ID_ALLE_BGE:
    case ID_MARKIERUNG_LOESCHEN:
    case ID_NICHT_RUESTBARE:
    case ID_TESTRUESTEN:
        return true;
    default: return StandardTasteAktiv(nBefehl, m_ui).value_or(false);
    }
}

bool CBgTestruestenModell::OnBefehl(unsigned nBefehl, int /*nZeile*/)
{
    switch (nBefehl) {
    case ID_ALLE_BG: Markiere(EMarkieren::Alle); return true;
    case ID_ALLE_BGS: Markiere(EMarkieren::S); return true;
    case ID_ALLE_BGE: Markiere(EMarkieren::E); return true;
    case ID_MARKIERUNG_LOESCHEN: Markiere(EMarkieren::Loeschen); return true;
    case ID_NICHT_RUESTBARE: MarkiereNichtRuestbare(); return true;
    case ID_TESTRUESTEN: m_ui.Testdialog(); return true;
    default: return StandardTaste(nBefehl, m_ui, kHilfeThema);
    }
}

// Marks or unmarks all rows at once, whatever result they showed before. S and E add marks and
// leave the other rows as they are, so the two can be combined. Unlike KlickeZeile, no editor is
// asked about.
void CBgTestruestenModell::Markiere(EMarkieren art)
{
    for (STestruestZeile& z : m_aZeilen) {
        const std::string& n = z.aSpalten[0];
        switch (art) {
        case EMarkieren::Loeschen: z.nMarke = MARKE_NICHT; break;
        case EMarkieren::Alle: z.nMarke = MARKE_MARKIERT; break;
        case EMarkieren::S:
            // Index 2 needs at least three characters: "01S7" matches, "01" is skipped. The text
            // is the untrimmed one of the row.
            if (n.size() > 2 && n[2] == 'S')
                z.nMarke = MARKE_MARKIERT;
            break;
        case EMarkieren::E:
            if (n.size() > 2 && n[2] == 'E')
                z.nMarke = MARKE_MARKIERT;
            break;
        }
    }
}

void CBgTestruestenModell::MarkiereNichtRuestbare()
{
    // Both kinds of failure count, the faulty pass and the one the table refused, so that a new
    // run repeats them together.
    for (STestruestZeile& z : m_aZeilen)
        if (z.nMarke == MARKE_FEHLER || z.nMarke == MARKE_ABGELEHNT)
            z.nMarke = MARKE_MARKIERT;
}

void CBgTestruestenModell::KlickeZeile(int nZeile)
{
    if (nZeile < 0 || nZeile >= static_cast<int>(m_aZeilen.size()))
        return;
    STestruestZeile& z = m_aZeilen[static_cast<std::size_t>(nZeile)];
    // Unmarking comes before the question to the editor, so a mark can be taken away even while
    // the pass is being edited.
    if (z.nMarke == MARKE_MARKIERT) {
        z.nMarke = MARKE_NICHT;
        return;
    }
    // Trimmed because the name serves as the file name in the order directory.
    const std::string N = Getrimmt(z.aSpalten[0]);
    if (m_ui.BgEditiert(m_umgebung().auftragVerzeichnis / N)) {
        m_ui.Meldung(IDS_MARKIEREN_EDITIERT, N);
        return;
    }
    z.nMarke = MARKE_MARKIERT;
}

// Toggles without asking for an open editor, in contrast to the click. Rows that show a result are
// marked as well.
void CBgTestruestenModell::Leertaste(int nZeile)
{
    if (nZeile < 0 || nZeile >= static_cast<int>(m_aZeilen.size()))
        return;
    STestruestZeile& z = m_aZeilen[static_cast<std::size_t>(nZeile)];
    z.nMarke = z.nMarke == MARKE_MARKIERT ? MARKE_NICHT : MARKE_MARKIERT;
}

// Prepares a run without trying anything yet. Results of the previous run are dropped first, so
// after a false return the counters are zero and the run is not active.
bool CBgTestruestenModell::Starte()
{
    m_lauf = SLauf{};
    m_aZuTesten.clear();
    // Names are copied in the order the rows are shown in, so sorting or refilling during the run
    // changes neither the selection nor its order.
    for (const STestruestZeile& z : m_aZeilen)
        if (z.nMarke == MARKE_MARKIERT)
            m_aZuTesten.push_back(Getrimmt(z.aSpalten[0]));
    if (m_aZuTesten.empty()) {
        m_ui.Meldung(IDS_KEIN_BG_MARKIERT);
        return false;
    }
    // A marked pass whose file has gone is counted by its own step; the run does not end here.
    m_lauf.nAnzahl = static_cast<int>(m_aZuTesten.size());
    m_lauf.bLaeuft = true;
    return true;
}

void CBgTestruestenModell::Abbrechen()
{
    m_lauf.bLaeuft = false;
}

void CBgTestruestenModell::Schritt()
{
    if (m_bSchrittAktiv || !m_lauf.bLaeuft || m_lauf.nPosition >= m_lauf.nAnzahl)
        return;
    {
        // A set-up holding at the test display restores its lists when it goes on: nothing
        // may run in between.
        const CTestruestenUmgebung u = m_umgebung();
        // An empty std::function would throw when called, so it is tested first.
        const CAufspannplatzUmgebung* ru = u.ruestUmgebung ? u.ruestUmgebung() : nullptr;
        if (ru && ru->pSpannbockVerwaltung &&
            (ru->pSpannbockVerwaltung->m_bRuestenWartet != 0 || ru->pSpannbockVerwaltung->m_bZwischenstand != 0))
            return;
    }
    m_bSchrittAktiv = true;
    const std::string N = m_aZuTesten[static_cast<std::size_t>(m_lauf.nPosition)];
    // Position and run flag move on before the trial. With three passes the third step raises 2 to
    // 3 and clears the flag, and the trial still takes place.
    if (++m_lauf.nPosition >= m_lauf.nAnzahl)
        m_lauf.bLaeuft = false;
    m_lauf.strAktuell = N;
    const int nMarke = Teste(N);
    if (nMarke == MARKE_RUESTBAR)
        ++m_lauf.nRuestbar;
    else
        ++m_lauf.nNichtRuestbar;
    // Looked up after the trial, because the head list's notices may have rebuilt or reordered the
    // rows meanwhile.
    if (const int r = SucheZeile(N); r >= 0)
        m_aZeilen[static_cast<std::size_t>(r)].nMarke = nMarke;
    // Read after the trial, so an Abbrechen that came during it ends the run here just as the last
    // pass does.
    if (!m_lauf.bLaeuft) {
        m_lauf.strAktuell.clear();
        m_lauf.bFertig = true;
    }
    m_bSchrittAktiv = false;
}

// Loads the pass, sets it up, removes it and restores the state from before. The outcome goes into
// the head list and is returned as the row's mark; without a head list there is nowhere to record
// it.
int CBgTestruestenModell::Teste(const std::string& N)
{
    const CTestruestenUmgebung u = m_umgebung();
    if (!u.pListe)
        return MARKE_FEHLER;
    CBgKopfListe& liste = *u.pListe;
    auto nichtRuestbar = [&] {
        liste.SetzeBgListenSymbol(MARKE_FEHLER, N);
        liste.SetzeBgRuestFehler(1, N);
        return MARKE_FEHLER;
    };
    const std::filesystem::path f = u.auftragVerzeichnis / N;
    std::error_code ec;
    // A file that has gone since the list was filled counts as not set-up-able.
    if (!std::filesystem::is_regular_file(f, ec))
        return nichtRuestbar();
    CBgDaten bg;
    bg.m_pUmgebung = u.pBasis;
    // The status is determined only after a successful read.
    if (bg.LeseDatei(f, 8) != 0 || bg.ErmittleStatus() != 0)
        return nichtRuestbar();
    const CAufspannplatzUmgebung* ru = u.ruestUmgebung ? u.ruestUmgebung() : nullptr;
    if (!u.pPlaetze || !ru || !ru->pSpannbockVerwaltung)
        return nichtRuestbar();

    // A trial leaves the machine as it found it: the clamp lists, the clamp masks of the PLC
    // image and the places go back after the forced removal, which alone would leave the moved
    // clamps with their must-move flags and a free table's masks behind.
    CSpannbockVerwaltung& spannboecke = *ru->pSpannbockVerwaltung;
    // Real copies, taken before Ruesten changes the originals; references would show the changed
    // state.
    const auto aListenVorher = spannboecke.m_aSpannbockListen;
    const auto aPlaetzeVorher = u.pPlaetze->m_aAufspannplaetze;
    std::array<std::uint8_t, 4> abMaskenVorher{};
    if (u.pAbbild)
        for (std::size_t g = 0; g < abMaskenVorher.size(); ++g)
            abMaskenVorher[g] = (*u.pAbbild)[plc::kAusSpannbockMasken + g];

    // One entry per place, but at least 10: 4 places give 10 entries, 12 places give 12. The
    // template argument is needed because 10 is an int and size() is not.
    std::vector<char> abVersuchen(std::max<std::size_t>(10, u.pPlaetze->m_aAufspannplaetze.size()), 1);
    const short P = u.pPlaetze->Ruesten(bg, abVersuchen, false, false, *ru);
    // Tested before the general P < 0, so that a refusal gets its own mark and no set-up error.
    if (P == RUESTEN_KEIN_PLATZ || P == RUESTEN_KEINE_SPANNBOCKGRUPPE) {
        // The table refused it as it stands: not a fault of the pass.
        liste.SetzeBgListenSymbol(MARKE_ABGELEHNT, N);
        liste.SetzeBgRuestFehler(0, N);
        liste.SetzeBgTestruestMerker(1, N);
        return MARKE_ABGELEHNT;
    }
    if (P < 0)
        return nichtRuestbar();
    // From here on P is the index of the place used. The removal must precede the copies going
    // back, otherwise it would change the restored state again.
    u.pPlaetze->Abruesten(P, ABRUESTEN_ERZWUNGEN, false, *ru);
    spannboecke.m_aSpannbockListen = aListenVorher;
    // Just the place that was used is put back; the others are not written.
    u.pPlaetze->m_aAufspannplaetze[static_cast<std::size_t>(P)] =
        aPlaetzeVorher[static_cast<std::size_t>(P)];
    if (u.pAbbild)
        for (std::size_t g = 0; g < abMaskenVorher.size(); ++g)
            (*u.pAbbild)[plc::kAusSpannbockMasken + g] = abMaskenVorher[g];
    liste.SetzeBgListenSymbol(MARKE_RUESTBAR, N);
    liste.SetzeBgRuestFehler(0, N);
    liste.SetzeBgTestruestMerker(0, N);
    return MARKE_RUESTBAR;
}

void CBgTestruestenModell::AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName)
{
    if (fenster != EBgListenFenster::Bearbeitung)
        return;
    // A hint without a name cannot be narrowed down to one row, so the whole table is filled
    // again.
    if (nHinweis == 0 || !pBgName)
        FuelleListe();
    else
        FuelleListe(*pBgName);
    m_ui.Aktualisiere();
}

// Gathers plain pointers that own nothing, valid as long as the program's objects behind them.
// Without PLC data pAbbild stays null and a trial leaves the clamp masks alone.
CTestruestenUmgebung TestruestenUmgebung(CProgramm& programm)
{
    const CBearbeitungUmgebung b = BearbeitungUmgebung(programm);
    CTestruestenUmgebung u;
    u.pListe = b.pListe;
    u.pPlaetze = b.pPlaetze;
    u.auftragVerzeichnis = b.auftragVerzeichnis;
    u.pBasis = b.pBasis;
    u.ruestUmgebung = b.ruestUmgebung;
    if (CPlcDaten* plc = programm.Kontext().g_PlcDaten.get())
        u.pAbbild = &plc->Abbild();
    return u;
}
