/*
 * Turns key commands, double clicks, scanned codes and timer ticks of the production screen into
 * set-ups, take-offs, requests to the coordination and messages. Each set-up ends up in Ruesten,
 * which loads the pass through LadeBg, places it, lets the operator confirm it and takes it off
 * again if he does not. The environment is fetched anew in each method and once more after the
 * place dialog, because an event loop can change what it points to. Scans can nest inside that
 * dialog, so the flags for a pending reply and an open dialog are saved and restored around it.
 * Hinweis builds and refills the row model, and until it has run once with a head list there are
 * no rows to set up.
 */
#include "kern/bildschirme/produktion/BearbeitungModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/koordination/Koordination.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "kern/verbindung/BarCode.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextNummern.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace {


// Leading digits as a number (none: 0).
long Zahl(std::string_view s)
{
    long n = 0;
    for (char c : s) {
        // Stops at the first character that is no digit, so "12a" gives 12 and a leading sign or
        // blank gives 0.
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string Gerahmt(const std::string& s) { return " " + s + " "; }

// A list text without its surrounding blanks.
std::string Getrimmt(const std::string& s)
{
    // A text of blanks only has no first character and becomes empty. Otherwise the length runs
    // from the first to the last non-blank: " AB " has them at 1 and 2, which gives two
    // characters.
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

// Gives 0 to 99, and 0 without a '.'. "812.5" gives 50, "812.05" gives 5 and "812.123" gives 12,
// since characters after the second are ignored.
long Aufspannlage(const std::string& strProfiltyp)
{
    const auto p = strProfiltyp.find('.');
    if (p == std::string::npos)
        return 0;
    // Two characters after the '.', a missing second one counting as 0 (".5" is 50).
    std::string zwei = strProfiltyp.substr(p + 1, 2);
    // A second character that is no digit counts as missing too: "812.5a" becomes "50". With
    // nothing after the '.' the text is just "0".
    if (zwei.size() < 2 || zwei[1] < '0' || zwei[1] > '9')
        zwei = zwei.substr(0, 1) + "0";
    return Zahl(zwei) % 100;
}

SAufspannplatzTexte AufspannplatzTexte(const CBgDaten& bg)
{
    const CBgKopfdaten& k = bg.m_Kopfdaten;
    SAufspannplatzTexte t;
    t.strBgName = Gerahmt(k.m_strBgName);
    t.strAuftrag = Gerahmt(k.m_strAuftragsnummer);
    t.strAufspannlage = plattform::Formatiere(" %2ld ", Aufspannlage(k.m_strProfiltyp));
    const std::string& e = k.m_strSchnittlageEndseiten;
    // The end-face text is read by index up to 3, so a shorter one shows four blanks, the same
    // width as a filled field.
    if (e.size() < 4) {
        t.strAnsicht = t.strDraufsicht = "    ";
    } else {
        // The four characters are dealt out alternately: "ABCD" gives " AC " for the front view
        // and " BD " for the top view.
        t.strAnsicht = std::string{' ', e[0], e[2], ' '};
        t.strDraufsicht = std::string{' ', e[1], e[3], ' '};
    }
    t.strInfo = Gerahmt(k.m_strInfoDaten);
    t.strIst = Gerahmt(k.m_strIstAnzahl);
    t.strLage = Gerahmt(k.m_strLageImElement);
    t.strPosition = Gerahmt(k.m_strPositionsnummer);
    t.strLaenge = plattform::Formatiere(" %7.1f ", plattform::LeseDouble(k.m_strProfillaenge));
    t.strProfiltyp = plattform::Formatiere(" %6ld ", plattform::LeseLong(k.m_strProfiltyp));
    t.strSoll = Gerahmt(k.m_strSollAnzahl);
    // Places are counted from 0 inside the program and from 1 for the operator, so index 0 is
    // shown as 1.
    t.strPlatz = plattform::Formatiere(" %d ", bg.m_nAufspannplatz + 1);
    t.strAnlage = bg.m_ProfilDaten.m_szAnlage;
    t.bFestanschlag = k.m_nFestanschlag != 0;
    return t;
}

std::array<SFunktionstaste, 12> CBearbeitungModell::Tasten(EAnsicht ansicht)
{
    // Key 1 leads to the pane not shown. Key 2 keeps its text on the occupancy pane but carries
    // ID_TASTE_INAKTIV, which BehandeltBefehl reports as inactive and OnBefehl swallows.
    const bool bListe = ansicht == EAnsicht::Teileliste;
    return Tastenleiste({
        {1, bListe ? ID_TASTE_BELEGUNG : ID_TASTE_TEILELISTE, bListe ? 33166 : 33385},
        {2, bListe ? ID_RUESTEN : ID_TASTE_INAKTIV, 33167},
        {3, ID_SPANNBOECKE_VERFAHREN, 33170},
        {4, ID_SERIENBEARBEITUNG, 33423, kRahmenSerie},
        {5, ID_NC_START, 33171},
        {6, ID_NC_RESET, 33173},
        {7, ID_ABRUESTEN, 33169},
        {8, ID_SPANNBOCKPOSITION, 33174, kRahmenSpannbockPos},
    });
}

const std::vector<SMenuePunkt>& CBearbeitungModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_RUESTEN),
        MenuePunkt(ID_SPANNBOECKE_VERFAHREN),
        MenuePunkt(ID_NC_START),
        MenuePunkt(ID_ABRUESTEN),
        MenuePunkt(ID_NC_RESET),
        MenuePunkt(ID_SPANNBOCKPOSITION),
        MenuePunkt(ID_SERIENBEARBEITUNG),
        MenuePunkt(ID_DIAGNOSE),
        MenuePunkt(ID_TESTRUESTEN),
    };
    return m;
}

// The surface is kept by reference and must outlive the model. The environment is kept as a
// function, not as a value, so that each use sees the current pointers.
CBearbeitungModell::CBearbeitungModell(std::function<CBearbeitungUmgebung()> umgebung, IBearbeitungOberflaeche& ui)
    : m_umgebung(std::move(umgebung)), m_ui(ui)
{
}

// Without a coordination no series counts as running.
bool CBearbeitungModell::Serie() const
{
    const CBearbeitungUmgebung u = m_umgebung();
    return u.pKoordination && u.pKoordination->m_bSerienbearbeitung;
}

// Only says whether a command is offered. OnBefehl and the methods behind it check their
// conditions again, so a command reported as active here can still do nothing, for example an NC
// start without a coordination.
bool CBearbeitungModell::BehandeltBefehl(unsigned nBefehl, int nZeile) const
{
    const bool bListe = m_eAnsicht == EAnsicht::Teileliste;
    switch (nBefehl) {
    case ID_TASTE_BELEGUNG:
    case ID_TASTE_TEILELISTE:
    case ID_ANSICHT_BELEGUNG:
    case ID_ANSICHT_TEILELISTE:
    case ID_SPANNBOECKE_VERFAHREN:
    case ID_NC_START:
    case ID_NC_RESET:
    case ID_ABRUESTEN:
        return true;
    case ID_RUESTEN: return bListe;
    case ID_TASTE_INAKTIV: return false;
    case ID_SPANNBOCKPOSITION: return bListe && nZeile >= 0 && m_ui.HatVorlage(kDokumentSpannbockPos);
    case ID_SERIENBEARBEITUNG: return m_ui.HatVorlage(kDokumentSerie);
    case ID_TESTRUESTEN: return m_ui.HatVorlage(kDokumentTestruesten);
    default: return StandardTasteAktiv(nBefehl, m_ui, kRahmenStart).value_or(false);
    }
}

bool CBearbeitungModell::WechsleAnsicht(unsigned nBefehl)
{
    // Every command other than ID_ANSICHT_BELEGUNG means the parts list, so OnBefehl translates
    // the key commands into view commands before calling this.
    const EAnsicht neu = nBefehl == ID_ANSICHT_BELEGUNG ? EAnsicht::Belegung : EAnsicht::Teileliste;
    if (neu == m_eAnsicht)
        return false;
    // The pane is set before the surface is told, because ZeigeAnsicht shows what the model holds
    // by then.
    m_eAnsicht = neu;
    m_ui.ZeigeAnsicht();
    return true;
}

bool CBearbeitungModell::OnBefehl(unsigned nBefehl, int nZeile)
{
    CBearbeitungUmgebung u = m_umgebung();
    switch (nBefehl) {
    case ID_TASTE_TEILELISTE:
        WechsleAnsicht(ID_ANSICHT_TEILELISTE);
        return true;
    case ID_TASTE_BELEGUNG:
        WechsleAnsicht(ID_ANSICHT_BELEGUNG);
        return true;
    case ID_ANSICHT_BELEGUNG:
    case ID_ANSICHT_TEILELISTE:
        WechsleAnsicht(nBefehl);
        return true;
    case ID_RUESTEN:
        OnRuesten(EEinstieg::Taste, nZeile);
        return true;
    case ID_TASTE_INAKTIV:
        return true;
    case ID_SPANNBOECKE_VERFAHREN:
    case ID_NC_START:
        if (!u.pKoordination)
            return true;
        // While a series runs, neither the clamp movement nor an NC start may be requested by
        // hand. The reset below has no such check, since it is what ends the series.
        if (u.pKoordination->m_bSerienbearbeitung) {
            m_ui.Meldung(IDS_SERIENBEARBEITUNG_AKTIV, {}, IBearbeitungOberflaeche::ESymbol::NurOk);
            return true;
        }
        // The clamps are watched on the occupancy while they move.
        if (nBefehl == ID_SPANNBOECKE_VERFAHREN)
            WechsleAnsicht(ID_ANSICHT_BELEGUNG);
        // The request is added as a bit, so others that are still pending stay set.
        u.pKoordination->m_nAnforderung |=
            nBefehl == ID_SPANNBOECKE_VERFAHREN ? ANFORDERUNG_SPANNBOECKE_VERFAHREN : ANFORDERUNG_NC_START;
        return true;
    case ID_NC_RESET:
        if (u.pKoordination) {
            u.pKoordination->m_bSerienbearbeitung = false;
            u.pKoordination->m_nAnforderung |= ANFORDERUNG_NC_RESET;
        }
        return true;
    case ID_ABRUESTEN:
        OnAbruesten();
        return true;
    case ID_SPANNBOCKPOSITION:
        OnSpannbockPosition(nZeile);
        return true;
    case ID_SERIENBEARBEITUNG:
        if (!m_ui.AktiviereOderOeffne(kRahmenSerie, kDokumentSerie))
            m_ui.Meldung(IDS_DATEI_NICHT_GELADEN);
        return true;
    case ID_TESTRUESTEN:
        m_ui.SchliesseDokumente(kDokumentTestruesten);
        if (!m_ui.AktiviereOderOeffne(kRahmenTestruesten, kDokumentTestruesten))
            m_ui.Meldung(IDS_DATEI_NICHT_GELADEN);
        return true;
    default: return StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenStart);
    }
}

// Checks first, then closes the editor, then loads. On true the wait cursor is still on and the
// caller has to switch it off; on false it is off. bg is filled only as far as the loading got.
bool CBearbeitungModell::LadeBg(const std::string& strName, EEinstieg einstieg, bool bMarkieren, CBgDaten& bg)
{
    CBearbeitungUmgebung u = m_umgebung();
    if (!u.pListe)
        return false;
    if (IstBgRuestenUnzulaessig(*u.pListe, u.pPlaetze, strName) != 0) {
        ScanSchlecht();
        m_ui.Meldung(IDS_BG_RUESTEN_UNZULAESSIG, strName);
        return false;
    }
    const std::filesystem::path f = u.auftragVerzeichnis / strName;
    // An editor with unsaved changes of the file asks first; the set-up waits for nothing.
    if (!m_ui.SchliesseBgEditor(f))
        return false;
    m_ui.WarteCursor(true);
    // Has to be set before LeseDatei, as the pass is evaluated with this environment while it
    // loads.
    bg.m_pUmgebung = u.pBasis;
    bg.LeseDatei(f, 8);
    if (bg.ErmittleStatus() != 0) {
        m_ui.WarteCursor(false);
        const CQEXFehlerInfo* e = bg.GibErstenFehler();
        // The scanner gets its reply before the error dialog opens, so it does not have to wait
        // for the operator.
        ScanSchlecht();
        m_ui.ZeigeFehler(e ? e->m_Daten : CFehlerDaten{});
        // A failure started by the key leaves the head list unmarked; the other entries mark it.
        // The name from the file is preferred, but it can be empty after a failed load, and then
        // the requested name is used.
        if (bMarkieren && einstieg != EEinstieg::Taste)
            u.pListe->SetzeBgRuestFehler(1, bg.m_Kopfdaten.m_strBgName.empty() ? strName : bg.m_Kopfdaten.m_strBgName);
        return false;
    }
    return true;
}

short CBearbeitungModell::OnRuesten(EEinstieg einstieg, int nZeile)
{
    // The series and pane checks apply to the key only. The row check below applies to every entry
    // that comes through here.
    if (einstieg == EEinstieg::Taste) {
        if (Serie()) {
            m_ui.Meldung(IDS_SERIENBEARBEITUNG_AKTIV, {}, IBearbeitungOberflaeche::ESymbol::NurOk);
            return RUESTEN_FEHLER;
        }
        if (m_eAnsicht != EAnsicht::Teileliste)
            return RUESTEN_FEHLER;
    }
    if (!m_pListe || nZeile < 0 || nZeile >= static_cast<int>(m_pListe->Zeilen().size()))
        return RUESTEN_FEHLER;
    const SBearbeitungZeile& zeile = m_pListe->Zeilen()[static_cast<std::size_t>(nZeile)];
    // A copy: the set-up refills the list.
    const std::string N = Getrimmt(zeile.aSpalten[0]);
    return Ruesten(einstieg, N, zeile.nBild == CBearbeitungListeModell::BILD_TESTRUESTEN);
}

// Returns the place index, or a negative value when the pass is not on a place in the end. From
// LadeBg on, each way out has to switch the wait cursor off before a dialog or the return.
short CBearbeitungModell::Ruesten(EEinstieg einstieg, const std::string& N, bool bTestAbgelehnt)
{
    CBgDaten bg;
    if (!LadeBg(N, einstieg, true, bg))
        return RUESTEN_FEHLER;
    // A row already refused by the trial is not tried on the places again but goes straight to the
    // clamp positioning. It is loaded all the same, because that screen needs the pass data.
    if (einstieg != EEinstieg::Scan && bTestAbgelehnt) {
        m_ui.WarteCursor(false);
        OeffneSpannbockPositionierung(&bg);
        return RUESTEN_FEHLER;
    }

    CBearbeitungUmgebung u = m_umgebung();
    // Both the function and its result can be null, so each is tested before the places are
    // touched.
    const CAufspannplatzUmgebung* ru = u.ruestUmgebung ? u.ruestUmgebung() : nullptr;
    if (!u.pPlaetze || !ru) {
        m_ui.WarteCursor(false);
        return RUESTEN_FEHLER;
    }
    // One entry per place, all set to 1, and never fewer than ten: 6 places give 10 entries, 14
    // places give 14.
    std::vector<char> abVersuchen(std::max<std::size_t>(10, u.pPlaetze->m_aAufspannplaetze.size()), 1);
    const short P = u.pPlaetze->Ruesten(bg, abVersuchen, true, true, *ru);
    // Every failure, -3 and -4 as well: the pass is not on the table.
    if (P < 0) {
        m_ui.WarteCursor(false);
        // A scan opens no positioning screen. It only returns the negative value, and
        // OnBarCodeGelesen then sends the bad reply.
        if (einstieg != EEinstieg::Scan)
            OeffneSpannbockPositionierung(&bg);
        return P;
    }
    // List and scanner are served before the dialog opens, so the good reply does not depend on
    // the operator's confirmation. Clearing the flag turns the later ScanSchlecht calls for this
    // scan into no-ops, even if the dialog is cancelled.
    if (einstieg == EEinstieg::Scan) {
        Hinweis(1, &N);
        if (m_bScanOhneAntwort && m_pBarCode)
            m_pBarCode->Antworte(BARCODE_GUT);
        m_bScanOhneAntwort = false;
    }
    if (bg.m_Kopfdaten.m_nSpannenImLeerbereich)
        m_ui.Meldung(IDS_SPANNEN_IM_LEERBEREICH);
    m_ui.WarteCursor(false);
    // The dialog's event loop keeps polling the scanner; a scan there confirms this dialog.
    const bool bVorher = m_bAufspannplatzDialog;
    m_bAufspannplatzDialog = true;
    const bool bOk = m_ui.AufspannplatzDialog(P);
    m_bAufspannplatzDialog = bVorher;
    if (bOk) {
        // The scan is absent here because its rows were refreshed before the dialog. Hint 2
        // reaches the list model as mode 2, hint 1 as mode 0.
        if (einstieg == EEinstieg::Taste || einstieg == EEinstieg::Doppelklick)
            Hinweis(2, &N);
        else if (einstieg == EEinstieg::Enter)
            Hinweis(1, &N);
        return P;
    }
    // Not confirmed: the pass comes off again, even while a program would run on it. The
    // environment is taken anew: the dialog's event loop may have changed the configuration.
    const CBearbeitungUmgebung v = m_umgebung();
    if (const CAufspannplatzUmgebung* ab = v.ruestUmgebung ? v.ruestUmgebung() : nullptr; ab && v.pPlaetze)
        v.pPlaetze->Abruesten(P, ABRUESTEN_ERZWUNGEN, true, *ab);
    return RUESTEN_FEHLER;
}

void CBearbeitungModell::OnSpannbockPosition(int nZeile)
{
    if (m_eAnsicht != EAnsicht::Teileliste || !m_pListe || nZeile < 0 ||
        nZeile >= static_cast<int>(m_pListe->Zeilen().size()))
        return;
    const std::string N = Getrimmt(m_pListe->Zeilen()[static_cast<std::size_t>(nZeile)].aSpalten[0]);
    CBearbeitungUmgebung u = m_umgebung();
    // A pass that still lies on a place must not be positioned anew. A place counts only if it is
    // occupied and its first pass entry is present, as that pointer can be null.
    if (u.pPlaetze)
        for (const CAufspannplatz& p : u.pPlaetze->m_aAufspannplaetze)
            if (p.m_nStatus != 0 && p.m_apBgDaten[0] && p.m_apBgDaten[0]->m_Kopfdaten.m_strBgName == N) {
                m_ui.Meldung(IDS_NOCH_GERUESTET, N);
                return;
            }
    CBgDaten bg;
    // Loaded as if by the key and without marking, so a failed load shows its error but leaves the
    // head list as it is.
    if (!LadeBg(N, EEinstieg::Taste, false, bg))
        return;
    m_ui.WarteCursor(false);
    OeffneSpannbockPositionierung(&bg);
}

void CBearbeitungModell::OnAbruesten()
{
    CBearbeitungUmgebung u = m_umgebung();
    if (!u.pPlaetze || !u.ruestUmgebung)
        return;
    const CAufspannplatzUmgebung* ru = u.ruestUmgebung();
    if (!ru)
        return;
    // Free places are skipped, and the result of one take-off does not stop the next. This uses
    // the normal mode, unlike the forced take-off after a dialog that was not confirmed.
    for (std::size_t i = 0; i < u.pPlaetze->m_aAufspannplaetze.size(); ++i)
        if (u.pPlaetze->m_aAufspannplaetze[i].m_nStatus != 0)
            u.pPlaetze->Abruesten(static_cast<short>(i), ABRUESTEN_NORMAL, true, *ru);
}

// The pass is only lent: callers hand in a local object, and the pointer is withdrawn before this
// returns. The screen has to take what it needs while it opens.
void CBearbeitungModell::OeffneSpannbockPositionierung(const CBgDaten* pBg)
{
    if (!pBg) {
        m_ui.Meldung(IDS_FUNKTION_UNZULAESSIG);
        return;
    }
    if (!m_ui.HatVorlage(kDokumentSpannbockPos))
        return;
    const CBearbeitungUmgebung u = m_umgebung();
    if (u.spannbockPosBg)
        u.spannbockPosBg(pBg);
    m_ui.OeffneSpannbockPositionierung();
    // A screen that did not open leaves nothing for a later opening.
    if (u.spannbockPosBg)
        u.spannbockPosBg(nullptr);
}

void CBearbeitungModell::MeldungTakt()
{
    // A prompt's dialog runs its own event loop, in which this timer keeps firing.
    if (m_bImTakt)
        return;
    const CBearbeitungUmgebung u = m_umgebung();
    if (!u.pKoordination)
        return;
    m_bImTakt = true;
    // The position in this table is also the index into m_abGezeigt, so both must keep the same
    // length and order.
    const std::array<std::pair<bool CKoordination::*, int>, 3> paare = {{
        {&CKoordination::m_bWerkzeugEntnehmen, IDS_WZ_ENTNEHMEN},
        {&CKoordination::m_bWerkzeugEinwechseln, IDS_WZ_EINWECHSELN},
        {&CKoordination::m_bAbfallPruefen, IDS_ABFALL_PRUEFEN},
    }};
    for (std::size_t i = 0; i < paare.size(); ++i) {
        const bool bFlag = u.pKoordination->*paare[i].first;
        // The mark is set before the prompt opens. A flag that stays true prompts once; when a
        // tick finds it false the mark is cleared, and the next true prompts again.
        if (bFlag && !m_abGezeigt[i]) {
            m_abGezeigt[i] = true;
            m_ui.Aufforderung(paare[i].second);
        } else if (!bFlag && m_abGezeigt[i]) {
            m_abGezeigt[i] = false;
        }
    }
    m_bImTakt = false;
}

// Sends at most one bad reply per scan, because the flag is cleared afterwards. It can therefore
// be called on any refusal path, also when no scan is pending.
void CBearbeitungModell::ScanSchlecht()
{
    if (m_bScanOhneAntwort && m_pBarCode)
        m_pBarCode->Antworte(BARCODE_SCHLECHT);
    m_bScanOhneAntwort = false;
}

void CBearbeitungModell::BarCodeTakt()
{
    if (!m_pBarCode)
        return;
    // Most of the checking is left to OnBarCodeGelesen; a tick on which the scanner delivers no
    // code does nothing.
    if (const std::optional<std::string> code = m_pBarCode->OnTimer())
        OnBarCodeGelesen(*code);
}

void CBearbeitungModell::OnBarCodeGelesen(const std::string& strCode)
{
    const CBearbeitungUmgebung u = m_umgebung();
    // Series processing sets passes up on its own; the scanner hears nothing.
    if (Serie()) {
        m_ui.Meldung(IDS_SERIENBEARBEITUNG_AKTIV, {}, IBearbeitungOberflaeche::ESymbol::NurOk);
        return;
    }
    // An answer of an outer scan still pending (a scan inside its place dialog) is not ours.
    const bool bAussen = m_bScanOhneAntwort;
    m_bScanOhneAntwort = true;
    const std::size_t n = strCode.size();
    // The last four characters, or the whole code if it is shorter. "12345678" gives "5678" and
    // thus the pass "BGS05678.01".
    const std::string vier = strCode.substr(n >= 4 ? n - 4 : 0);
    // The pass number becomes part of a file name: four ASCII digits, from a code of printable
    // characters; the message shows the code's characters as far as they are printable.
    std::string zeigbar;
    for (char c : vier)
        zeigbar += (c >= 0x20 && c < 0x7F) ? c : '?';
    const std::string N = "BGS0" + zeigbar + ".01";
    const bool bDruckbar = std::all_of(strCode.begin(), strCode.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    const bool bZiffern = vier.size() == 4 && std::all_of(vier.begin(), vier.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Replies first, then shows the message, and restores the outer scan's flag last. An empty
    // second text selects the message with one insertion.
    auto ablehnen = [&](int nText, const std::string& s1, const std::string& s2 = {}) {
        ScanSchlecht();
        if (s2.empty())
            m_ui.Meldung(nText, s1);
        else
            m_ui.Meldung2(nText, s1, s2);
        m_bScanOhneAntwort = bAussen;
    };
    // Accepts codes of 6, 8 or 15 characters. This test comes before the name is joined to the
    // directory, so a name holding '?' for an unprintable character gets no further than the
    // message.
    if ((n != 6 && n != 8 && n != 15) || !bDruckbar || !bZiffern || !plattform::IstZulaessigerNamensteil(N))
        return ablehnen(IDS_BG_NUMMER_UNGUELTIG, N);
    // With the error code the test does not throw; a path that cannot be read counts as no file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(u.auftragVerzeichnis / N, ec))
        return ablehnen(IDS_BG_NUMMER_UNGUELTIG, N);
    if (n == 15) {
        const CBgKopfdaten* k = u.pListe ? u.pListe->Suche(N) : nullptr;
        if (!k)
            return ablehnen(IDS_BG_NUMMER_UNGUELTIG, N);
        // A code of 15 is split 6 + 5 + 4: "123456007890012" is order "123456", position "00789"
        // and pass "0012". Both are compared as text, so leading zeros count. Shorter codes skip
        // this comparison.
        const std::string auftrag = strCode.substr(0, 6), position = strCode.substr(6, 5);
        if (auftrag != k->m_strAuftragsnummer)
            return ablehnen(IDS_AUFTRAGSNUMMER_ANDERS, N,
                            plattform::Formatiere("%s <=> %s", auftrag.c_str(), k->m_strAuftragsnummer.c_str()));
        if (position != k->m_strPositionsnummer)
            return ablehnen(IDS_POSITIONSNUMMER_ANDERS, N,
                            plattform::Formatiere("%s <=> %s", position.c_str(), k->m_strPositionsnummer.c_str()));
    }
    // LadeBg tests this again, but here it has to come before the open dialog is closed, so that a
    // refused scan leaves the previous one's dialog alone.
    if (u.pListe && IstBgRuestenUnzulaessig(*u.pListe, u.pPlaetze, N) != 0)
        return ablehnen(IDS_BG_RUESTEN_UNZULAESSIG, N);
    // The previous scan's pass stays on its place.
    if (m_bAufspannplatzDialog)
        m_ui.SchliesseAufspannplatzDialog();
    // The result is not needed: after a success the reply has already gone out and the next call
    // does nothing. The trial refusal is passed as false because it does not hold a scan back.
    Ruesten(EEinstieg::Scan, N, false);
    // Every way the set-up stops without a place is a refusal the scanner hears.
    ScanSchlecht();
    m_bScanOhneAntwort = bAussen;
}

void CBearbeitungModell::Hinweis(long nHinweis, const std::string* pBgName)
{
    CBearbeitungUmgebung u = m_umgebung();
    if (!u.pListe)
        return;
    // Set before each filling, because the function given to the list model reads this member when
    // it is called and not when it was created.
    m_pPlaetzeFuellen = u.pPlaetze;
    // A different head list needs a new row model, since the old one refers to the old list. Its
    // sort order is lost, and pointers obtained earlier from Liste() become invalid. The new model
    // is empty, so the hint is raised to a full filling.
    if (!m_pListe || m_pListeVon != u.pListe) {
        const CBgKopfListe& liste = *u.pListe;
        m_pListe = std::make_unique<CBearbeitungListeModell>(liste, [this, &liste](const std::string& n) {
            return IstBgRuestenUnzulaessig(liste, m_pPlaetzeFuellen, n);
        });
        m_pListeVon = u.pListe;
        nHinweis = 0;
    }
    // Without a pass name a hint for single rows cannot be carried out, so the whole list is
    // filled.
    if (nHinweis == 0 || !pBgName)
        m_pListe->FuelleListe();
    else
        m_pListe->FuelleListe(*pBgName, nHinweis == 2 ? 2 : 0);
    // Comes last, so that the views read the finished rows.
    m_ui.Aktualisiere();
}

void CBearbeitungModell::AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName)
{
    if (fenster == EBgListenFenster::Bearbeitung)
        Hinweis(nHinweis, pBgName);
}

// The pass may be set up again now, so its rows are worked out anew.
void CBearbeitungModell::BgAbgeruestet(const std::string& strBgName) { Hinweis(1, &strBgName); }

// Collects borrowed pointers only; the objects stay with the program. The two functions hold the
// program by reference, so the result must not outlive it.
CBearbeitungUmgebung BearbeitungUmgebung(CProgramm& programm)
{
    CProgrammKontext& k = programm.Kontext();
    CBearbeitungUmgebung u;
    u.pKoordination = k.g_Koordination.get();
    u.pPlaetze = k.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    u.pListe = k.g_aBgKopfdaten ? k.g_aBgKopfdaten->Liste() : nullptr;
    u.auftragVerzeichnis = k.m_Verzeichnisse.g_strAuftragVerzeichnis;
    // If the application is not built, the evaluation stays null and the set-up function empty,
    // and set-ups stop at their null checks.
    if (programm.AppFallsGebaut()) {
        // The evaluation follows the configuration and tool table as they are open now.
        programm.Auswertung().Aktualisiere();
        u.pBasis = &programm.Auswertung().Basis();
        // Asked for at the time of the call, so the caller gets the set-up environment as it is
        // then, which can be null.
        u.ruestUmgebung = [&programm] { return programm.Produktion().RuestUmgebung(); };
    }
    u.spannbockPosBg = [&programm](const CBgDaten* pBg) { programm.SetzeSpannbockPosBg(pBg); };
    return u;
}
