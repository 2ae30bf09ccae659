/*
 * Lets the user mark passes from the program's head list and writes the marked ones into a new
 * .qex job. Fuelle copies the list into m_aZeilen, Klick and SetzeMarkierungen change the marks,
 * and JobErzeugen turns them into a job text. The rows are always left sorted by pass name in the
 * direction m_nRichtung, and JobErzeugen depends on that for the order in the job. The first
 * column serves as display text, sort key and, without leading blanks, as the pass's file name.
 */
#include "kern/bildschirme/jobs/JobWandlungModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/jobs/JobDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextDatei.h"
#include "plattform/TextNummern.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {


// Turns the pass name as displayed into a file name; a name of blanks only becomes empty.
std::string OhneFuehrendeLeerzeichen(const std::string& s)
{
    const auto n = s.find_first_not_of(' ');
    return n == std::string::npos ? std::string() : s.substr(n);
}

} // namespace

std::span<const SFunktionstaste> CJobWandlungModell::Tasten()
{
    // Static because the returned span does not own its entries. Keys 5 to 7 are not assigned.
    static constexpr auto t = Tastenleiste({
        {1, ID_ALLE_BG, 33392},
        {2, ID_ALLE_BGS, 33394},
        {3, ID_ALLE_BGE, 33191},
        {4, ID_MARKIERUNG_LOESCHEN, 33192},
        {8, ID_JOB_ERZEUGEN, 33199},
    });
    return t;
}

const std::vector<SMenuePunkt>& CJobWandlungModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT), MenuePunkt(ID_ALLE_BG),       MenuePunkt(ID_ALLE_BGS),
        MenuePunkt(ID_ALLE_BGE),                     MenuePunkt(ID_MARKIERUNG_LOESCHEN),
        MenuePunkt(ID_JOB_ERZEUGEN),                 MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
    };
    return m;
}

CPruefErgebnis CJobWandlungModell::PruefeJobName(const std::string& strName)
{
    // An empty name is answered here with the permitted length, before the general rule is asked.
    if (strName.empty())
        return CPruefErgebnis::Fehler(kMeldungJobnameLaenge, {"1 - 15"});
    const CPruefErgebnis e = PruefeJobname(strName);
    if (!e.m_bAkzeptiert)
        return e;
    // A name of dots only gives no job of its own (".qex", "..qex").
    if (strName.find_first_not_of('.') == std::string::npos ||
        !plattform::IstZulaessigerNamensteil(strName + ".qex"))
        return CPruefErgebnis::Fehler(kMeldungJobnameZeichen);
    return CPruefErgebnis::Ok();
}

CPruefErgebnis CJobWandlungModell::PruefeInfo(const std::string& strInfo)
{
    // Counted in characters, not bytes: 40 are accepted, 41 are not.
    if (plattform::Utf8Laenge(strInfo) > 40)
        return CPruefErgebnis::Fehler(kMeldungMaxZeichen, {"40"});
    return CPruefErgebnis::Ok();
}

// The surroundings are copied once and not fetched anew for each command. Directories and list are
// pointers in them, so changes to their contents are seen, but what they point to must outlive the
// model.
CJobWandlungModell::CJobWandlungModell(CJobWandlungUmgebung umgebung, IJobWandlungOberflaeche& ui)
    : m_u(umgebung), m_ui(ui)
{
}

bool CJobWandlungModell::BehandeltBefehl(unsigned nBefehl) const
{
    switch (nBefehl) {
    case ID_ALLE_BG:
    case ID_ALLE_BGS:
    case ID_ALLE_BGE:
    case ID_MARKIERUNG_LOESCHEN:
    // Enabled even with nothing marked; JobErzeugen answers that case with a message.
    case ID_JOB_ERZEUGEN: return true;
    default: return StandardTasteAktiv(nBefehl, m_ui).value_or(false);
    }
}

bool CJobWandlungModell::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_ALLE_BG: SetzeMarkierungen(3); return true;
    case ID_ALLE_BGS: SetzeMarkierungen(1); return true;
    case ID_ALLE_BGE: SetzeMarkierungen(2); return true;
    case ID_MARKIERUNG_LOESCHEN: SetzeMarkierungen(0); return true;
    case ID_JOB_ERZEUGEN: JobErzeugen(); return true;
    default: return StandardTaste(nBefehl, m_ui, kHilfeThema);
    }
}

void CJobWandlungModell::Fuelle()
{
    m_aZeilen.clear();
    if (m_u.pListe) {
        for (std::size_t i = 0; i < m_u.pListe->Anzahl(); ++i) {
            const SBgZeile b = CBgCreateModell::Zeile((*m_u.pListe)[i]);
            SJobWandlungZeile z;
            z.aSpalten = b.aSpalten;
            // Sorting moves the rows away from the list's order, so each one remembers its index
            // in the head list.
            z.nKopf = i;
            z.bBlau = b.bBlau;
            m_aZeilen.push_back(std::move(z));
        }
    }
    Sortiere();
}

void CJobWandlungModell::Sortiere()
{
    const bool bAuf = m_nRichtung == SORTIERUNG_AUFSTEIGEND;
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(), [bAuf](const SJobWandlungZeile& a, const SJobWandlungZeile& b) {
        // For descending order the operands are exchanged instead of negating the result: a
        // negated comparison would be true for equal names and break the strict order the sort
        // requires.
        return bAuf ? a.aSpalten[0] < b.aSpalten[0] : b.aSpalten[0] < a.aSpalten[0];
    });
}

void CJobWandlungModell::KlickeKopf(int nSpalte)
{
    // Only the first column can be sorted by; a click on another header leaves the list as it is.
    if (nSpalte != 0)
        return;
    // The marks are part of the rows and move with them, so changing the direction does not lose
    // any.
    m_nRichtung = m_nRichtung == SORTIERUNG_AUFSTEIGEND ? SORTIERUNG_ABSTEIGEND : SORTIERUNG_AUFSTEIGEND;
    Sortiere();
    m_ui.AktualisiereListe();
}

fs::path CJobWandlungModell::BgPfad(const SJobWandlungZeile& z) const
{
    return fs::path(m_u.pAuftragVerzeichnis ? *m_u.pAuftragVerzeichnis : std::string()) /
           OhneFuehrendeLeerzeichen(z.aSpalten[0]);
}

void CJobWandlungModell::Klick(int nZeile)
{
    if (nZeile < 0 || static_cast<std::size_t>(nZeile) >= m_aZeilen.size())
        return;
    SJobWandlungZeile& z = m_aZeilen[static_cast<std::size_t>(nZeile)];
    // Concerns only removing a mark: a pass being edited keeps it and the user is told. Setting a
    // mark is not held up.
    if (z.bMarkiert && m_ui.WirdEditiert(BgPfad(z))) {
        m_ui.Meldung(IDS_MARKIEREN_EDITIERT, z.aSpalten[0]);
        return;
    }
    z.bMarkiert = !z.bMarkiert;
    m_ui.AktualisiereListe();
}

// nArt 0 clears every mark without a question, 1 marks names with 'S' as third character, 2 those
// with 'E', and 3 all rows. Rows that do not match keep their marks, so 1 followed by 2 leaves
// both kinds marked.
void CJobWandlungModell::SetzeMarkierungen(int nArt)
{
    for (SJobWandlungZeile& z : m_aZeilen) {
        if (nArt == 0) {
            z.bMarkiert = false;
            continue;
        }
        const std::string& n = z.aSpalten[0];
        // The size test protects the access to the third character of short names.
        const bool bPasst = nArt == 3 || (nArt == 1 && n.size() > 2 && n[2] == 'S') ||
                            (nArt == 2 && n.size() > 2 && n[2] == 'E');
        if (!bPasst)
            continue;
        // The question changes nothing: the pass ends marked either way.
        if (z.bMarkiert && m_ui.WirdEditiert(BgPfad(z)))
            m_ui.OkAbbrechen(IDS_MARKIEREN_EDITIERT, n);
        z.bMarkiert = true;
    }
    m_ui.AktualisiereListe();
}

void CJobWandlungModell::JobErzeugen()
{
    if (std::none_of(m_aZeilen.begin(), m_aZeilen.end(), [](const SJobWandlungZeile& z) { return z.bMarkiert; })) {
        m_ui.Meldung(IDS_KEINE_BG_MARKIERT, {});
        return;
    }
    std::string strName;
    std::string strInfo;
    // The name is checked again after the dialog, because it becomes part of the target path; a
    // rejected one ends the command without a message.
    if (!m_ui.JobNameDialog(strName, strInfo) || !PruefeJobName(strName).m_bAkzeptiert)
        return;
    const std::string datei = strName + ".qex";
    const fs::path ziel = fs::path(m_u.pJobVerzeichnis ? *m_u.pJobVerzeichnis : std::string()) / datei;
    std::error_code ec;
    if (fs::exists(ziel, ec) &&
        (!m_ui.OkAbbrechen(IDS_DATEI_EXISTIERT, datei) || !m_ui.OkAbbrechen(IDS_DATEI_UEBERSCHREIBEN, datei)))
        return;

    // The whole job is collected first and replaces the target only when every pass was
    // written: a pass that fails leaves the old job as it was, and no half job behind.
    plattform::CTextSchreiber job;
    // The info text must come first: the job list shows a job file's first line as its info.
    job.Zeile(strInfo);
    // Ascending by pass name whatever the list's direction.
    std::vector<const SJobWandlungZeile*> folge;
    // These are pointers into m_aZeilen, so the rows must not be refilled or sorted until the loop
    // below is done.
    for (const SJobWandlungZeile& z : m_aZeilen)
        folge.push_back(&z);
    // Reversing is enough because the rows are already sorted: C, B, A becomes A, B, C.
    if (m_nRichtung != SORTIERUNG_AUFSTEIGEND)
        std::reverse(folge.begin(), folge.end());
    for (const SJobWandlungZeile* z : folge) {
        if (!z->bMarkiert)
            continue;
        const fs::path pfad = BgPfad(*z);
        CBgDaten bg;
        // The name is checked before the pass is read. SchreibeJobEintrag adds the pass to the
        // collected text and returns 0 on success; anything else ends the command before the
        // target is touched.
        if (!plattform::IstZulaessigerNamensteil(pfad.filename().string()) || bg.SchreibeJobEintrag(pfad, job) != 0) {
            CFehlerDaten d = bg.m_Fehler.m_Daten;
            // A name refused by the check never reached bg, so there is no error record yet and
            // one is made from the pass name.
            if (!d.IstGesetzt())
                d.Setze(JOB_FEHLERORT, 1, z->aSpalten[0]);
            // The record names the pass that stopped the job.
            d.m_strDatei = pfad.string();
            if (m_u.pFehler)
                m_u.pFehler->ZeigeFehler(d);
            return;
        }
    }
    // The first step that writes to the target.
    if (!job.Speichere(ziel)) {
        CFehlerDaten d;
        d.Setze(JOB_FEHLERORT, 1, datei, {}, std::nullopt, job.Fehlertext());
        d.m_strDatei = ziel.string();
        if (m_u.pFehler)
            m_u.pFehler->ZeigeFehler(d);
        return;
    }
    // The marks are cleared only after a successful save; after a failure they remain, and the
    // command can be repeated with the same choice.
    SetzeMarkierungen(0);
    m_ui.JobListeGeaendert();
}

CJobWandlungUmgebung JobWandlungUmgebung(CProgramm& programm)
{
    // Only pointers are taken over from this local copy; like the address of the head list they
    // stay tied to the program's lifetime.
    const CJobDateiUmgebung j = programm.JobDateiUmgebung();
    CJobWandlungUmgebung u;
    u.pJobVerzeichnis = j.pJobVerzeichnis;
    u.pAuftragVerzeichnis = j.pAuftragVerzeichnis;
    u.pListe = &programm.BgKopfListe();
    u.pFehler = j.pSenke;
    return u;
}
