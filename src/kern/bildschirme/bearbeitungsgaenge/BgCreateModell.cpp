/*
 * Turns commands and list hints of the pass overview into dialogs, file operations and list rows.
 * BehandeltBefehl tells whether a command can act, and OnBefehl sends it to a handler that asks
 * through m_ui and builds its paths with Pfad. Names are checked by IstBgDateiname before a
 * handler opens or copies a file, and a copied file enters the shared list through TrageEin. The
 * row functions are static: the caller keeps rows and sorting, and the one-row refresh relies on
 * rows already sorted that way.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/eingaben/CustomDDX.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextNummern.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {


// Works byte by byte; the cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string Gross(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// rfind with start 0 tests position 0 alone, so a prefix further inside the name does not count
// and the rest is not searched.
bool Beginnt(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// A name that may become a pass file of the order directory.
bool IstBgDateiname(const std::string& s)
{
    // Both tests are needed: the first judges the text as a part of a path, the second demands the
    // pattern of pass files.
    return plattform::IstZulaessigerNamensteil(s) && plattform::PasstMuster(s, CBgKopfListe::MUSTER_ALLE);
}

} // namespace

// Changes the direction of the clicked column and leaves the others as they were, so returning to
// a column continues from its own last direction.
void CBgSortierung::Klick(int n)
{
    if (n < 0 || n >= static_cast<int>(aRichtung.size()))
        return;
    nSpalte = n;
    auto& r = aRichtung[static_cast<std::size_t>(n)];
    // From 0 the clicks give 1, 2, 1, 2: a column clicked for the first time sorts ascending.
    r = r == 1 ? 2 : 1;
}

const std::array<SFunktionstaste, 12>& CBgCreateModell::Tasten()
{
    // A compile-time table handed out by reference, so callers may keep the reference. Keys 6 to 8
    // also name the frame class of the screen they lead to.
    static constexpr auto t = Tastenleiste({
        {1, ID_BG_EDIT, 33175},
        {2, ID_BG_NEU, 33176},
        {3, ID_BG_KOPIEREN, 33177},
        {4, ID_BG_LOESCHEN, 33178},
        {5, ID_DATEIEN_KOPIEREN, 33421},
        {6, ID_TESTRUESTEN, 33388, kRahmenTestruesten},
        {7, ID_JOB_WANDLUNG, 33181, kRahmenJobWandlung},
        {8, ID_PROFILVERWALTUNG, 33182, kRahmenProfil},
    });
    return t;
}

const std::vector<SMenuePunkt>& CBgCreateModell::Menue()
{
    // Built at the first call and kept for the life of the program; the returned reference stays
    // valid.
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_BG_EDIT),
        MenuePunkt(ID_BG_NEU),
        MenuePunkt(ID_BG_KOPIEREN),
        MenuePunkt(ID_BG_LOESCHEN),
        MenuePunkt(ID_DATEIEN_KOPIEREN, IDS_MENUE_DATEIEN_KOPIEREN),
        MenuePunkt(ID_TESTRUESTEN),
        MenuePunkt(ID_JOB_WANDLUNG),
        MenuePunkt(ID_PROFILVERWALTUNG),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        FensterMenue(),
    };
    return m;
}

// The environment is moved in, but its pointers still refer to foreign objects, and the surface is
// kept as a reference: both must outlive the model.
CBgCreateModell::CBgCreateModell(CBgCreateUmgebung umgebung, IBgCreateOberflaeche& ui)
    : m_u(std::move(umgebung)), m_ui(ui)
{
}

// Enables keys and menu points. The three commands that work on chosen passes need a selection,
// and the three that lead to other screens need a registered document template.
bool CBgCreateModell::BehandeltBefehl(unsigned nBefehl, const std::vector<std::string>& aNamen) const
{
    switch (nBefehl) {
    case ID_BG_NEU:
    case ID_DATEIEN_KOPIEREN:
        return true;
    case ID_BG_EDIT:
    case ID_BG_KOPIEREN:
    case ID_BG_LOESCHEN:
        return !aNamen.empty();
    case ID_TESTRUESTEN: return m_ui.HatVorlage(kDokumentTestruesten);
    case ID_JOB_WANDLUNG: return m_ui.HatVorlage(kDokumentJobWandlung);
    case ID_PROFILVERWALTUNG: return m_ui.HatVorlage(kDokumentProfil);
    // An empty answer means that the command is not a standard one either, and counts as inactive.
    default: return StandardTasteAktiv(nBefehl, m_ui, kRahmenStart).value_or(false);
    }
}

// Returns true for a command of this screen even if it had nothing to do, such as editing without
// a selection. Editing and copying take the first selected name, deleting takes the whole
// selection.
bool CBgCreateModell::OnBefehl(unsigned nBefehl, const std::vector<std::string>& aNamen)
{
    switch (nBefehl) {
    case ID_BG_EDIT:
        if (!aNamen.empty())
            Oeffne(aNamen.front());
        return true;
    case ID_BG_NEU: Neu(); return true;
    case ID_BG_KOPIEREN:
        if (!aNamen.empty())
            Kopiere(aNamen.front());
        return true;
    case ID_BG_LOESCHEN: Loesche(aNamen); return true;
    case ID_DATEIEN_KOPIEREN: DateienKopieren(); return true;
    case ID_TESTRUESTEN:
        // The trial set-up starts afresh.
        if (!m_ui.AktiviereOderOeffne(kRahmenTestruesten, kDokumentTestruesten, true))
            m_ui.Meldung(IDS_DATEI_NICHT_GELADEN, {});
        return true;
    case ID_JOB_WANDLUNG:
        // With false an open document of that screen is kept and activated, unlike the trial
        // set-up above.
        if (!m_ui.AktiviereOderOeffne(kRahmenJobWandlung, kDokumentJobWandlung, false))
            m_ui.Meldung(IDS_DATEI_NICHT_GELADEN, {});
        return true;
    case ID_PROFILVERWALTUNG:
        if (!m_ui.AktiviereOderOeffne(kRahmenProfil, kDokumentProfil, false))
            m_ui.Meldung(IDS_DATEI_NICHT_GELADEN, {});
        return true;
    default: return StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenStart);
    }
}

// ------------------------------------------------------------------------------ list

long CBgCreateModell::Schluessel(const std::string& strName)
{
    // Example: "BGE00012.03" gives kind 200000000, number 12 and variant 3, so the key is
    // 200001203. Five digits and two digits stay below 10000000 and cannot run into the kind.
    const std::string n = Gross(strName);
    long nArt = Beginnt(n, "BGS") ? 100000000L : Beginnt(n, "BGE") ? 200000000L : 0L;
    // The length tests keep substr from throwing on short names, and size() - 2 below from
    // wrapping around; a part that is missing counts as 0.
    const long nNummer = n.size() > 3 ? plattform::LeseLong(std::string_view(n).substr(3, 5)) : 0L;
    const long nVariante = n.size() >= 2 ? plattform::LeseLong(std::string_view(n).substr(n.size() - 2)) : 0L;
    return nArt + 100L * nNummer + nVariante;
}

SBgZeile CBgCreateModell::Zeile(const CBgKopfdaten& k)
{
    SBgZeile z;
    z.nSchluessel = Schluessel(k.m_strBgName);
    // The order is the priority: a pass with a set-up error and a trial marker shows 4, not 9.
    // Image 3 remains when none of the three marks is set.
    z.nStatusbild = k.m_nRuestFehler != 0 ? 4 : k.m_nTestruestMerker != 0 ? 9 : k.m_nVarianteFolgt != 0 ? 8 : 3;
    z.bBlau = Beginnt(Gross(k.m_strBgName), "BGS");
    // The name must stay in column 0, because Aktualisiere finds a row by that text.
    z.aSpalten = {k.m_strBgName,
                  k.m_strSollAnzahl,
                  k.m_strIstAnzahl,
                  k.m_strProfiltyp,
                  k.m_strProfillaenge + " mm",
                  k.m_strPositionsnummer,
                  k.m_strAuftragsnummer,
                  k.m_strInfoDaten};
    return z;
}

std::vector<SBgZeile> CBgCreateModell::Zeilen(const CBgKopfListe& liste)
{
    // The rows come in the order of the head list; sorting is a separate step of the caller.
    std::vector<SBgZeile> z;
    z.reserve(liste.Anzahl());
    for (std::size_t i = 0; i < liste.Anzahl(); ++i)
        z.push_back(Zeile(liste[i]));
    return z;
}

namespace {

// The order of the rows: by the column's text, ascending for direction 1, else descending.
struct CZeilenOrdnung {
    // The clamp keeps a column outside 0 to 7 from reading past the arrays; bAuf already uses the
    // clamped value.
    explicit CZeilenOrdnung(const CBgSortierung& s)
        : nSpalte(static_cast<std::size_t>(std::clamp(s.nSpalte, 0, 7))), bAuf(s.aRichtung[nSpalte] == 1)
    {
    }
    bool operator()(const SBgZeile& a, const SBgZeile& b) const
    {
        // Columns are compared as text, so "10" comes before "9". Descending swaps the operands
        // instead of negating the result: equal texts must give false both ways, or the sort
        // algorithms lose their strict ordering.
        return bAuf ? a.aSpalten[nSpalte] < b.aSpalten[nSpalte] : b.aSpalten[nSpalte] < a.aSpalten[nSpalte];
    }
    // Must stay declared before bAuf: members are initialised in the order of declaration, and
    // bAuf reads nSpalte.
    std::size_t nSpalte;
    bool bAuf;
};

bool GleichOhneGross(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

void CBgCreateModell::Sortiere(std::vector<SBgZeile>& zeilen, const CBgSortierung& s)
{
    // A stable sort leaves rows with equal texts in the order they had before.
    std::stable_sort(zeilen.begin(), zeilen.end(), CZeilenOrdnung(s));
}

void CBgCreateModell::Aktualisiere(std::vector<SBgZeile>& zeilen, const CBgKopfListe& liste, long nHinweis,
                                   const std::string* pName, const CBgSortierung& s)
{
    // Without a name no single row can be found, so a missing name also leads to the full refill.
    if (nHinweis == 0 || pName == nullptr) {
        zeilen = Zeilen(liste);
        Sortiere(zeilen, s);
        return;
    }
    // One row: taken out and put back at its place in the sorted rows, so that a refresh
    // costs a search, not a sort.
    auto it = std::find_if(zeilen.begin(), zeilen.end(),
                           [&](const SBgZeile& z) { return GleichOhneGross(z.aSpalten[0], *pName); });
    // The old row goes first in either case: a changed pass would otherwise stand in the list
    // twice, and one that is no longer in the head list simply stays out.
    if (it != zeilen.end())
        zeilen.erase(it);
    if (const CBgKopfdaten* k = liste.Suche(*pName)) {
        SBgZeile z = Zeile(*k);
        // The binary search needs rows already sorted by the same s. With rows 00001 and 00003
        // ascending by name, 00002 lands at index 1; a row with an equal text goes behind those
        // already there.
        const auto pos = std::upper_bound(zeilen.begin(), zeilen.end(), z, CZeilenOrdnung(s));
        zeilen.insert(pos, std::move(z));
    }
}

// Example: headings 50 wide and 800 available give 86, then 70 twice, then 80 four times. That is
// 546, so the last column gets 254.
std::array<int, 8> CBgCreateModell::SpaltenBreiten(const std::function<int(int)>& kopfBreite, int nVerfuegbar)
{
    std::array<int, 8> b{};
    int nBelegt = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        b[i] = std::max(kopfBreite(static_cast<int>(i)) + RAND[i], MINDESTBREITE[i]);
        if (i < 7)
            nBelegt += b[i];
    }
    // If the others leave too little, the last column keeps its own width and the sum exceeds the
    // available width.
    b[7] = std::max(b[7], nVerfuegbar - nBelegt);
    return b;
}

// ------------------------------------------------------------------------------ rules

std::string CBgCreateModell::NeuerName(const CBgKopfListe& liste)
{
    // Walks the block of BGE passes and stops at the first gap. Numbers 1, 2, 4 give 3, a block
    // starting at 5 gives 1, and a list without BGE passes gives 1. The walk expects the BGE
    // entries side by side with ascending numbers.
    long n = 1, nLetzte = 0;
    std::size_t i = 0;
    while (i < liste.Anzahl() && !Beginnt(liste[i].m_strBgName, "BGE"))
        ++i;
    for (; i < liste.Anzahl() && Beginnt(liste[i].m_strBgName, "BGE"); ++i) {
        const long v = plattform::LeseLong(std::string_view(liste[i].m_strBgName).substr(3));
        // Variants of one number have difference 0 and neighbours have 1, so neither counts as a
        // gap.
        if (v - nLetzte > 1) {
            n = nLetzte + 1;
            break;
        }
        nLetzte = v;
        n = v + 1;
    }
    // The number is padded to five digits and the variant starts at 01: 3 becomes "BGE00003.01".
    return "BGE" + plattform::Formatiere("%05ld.01", n);
}

// Looks at the first pass of each occupied place and compares the name exactly, including case.
// Without place data nothing counts as set up.
bool CBgCreateModell::IstGeruestet(const std::string& strName) const
{
    if (m_u.pPlaetze == nullptr)
        return false;
    for (const CAufspannplatz& p : m_u.pPlaetze->m_aAufspannplaetze)
        if (p.m_nStatus != 0 && p.m_apBgDaten[0] != nullptr && p.m_apBgDaten[0]->m_Kopfdaten.m_strBgName == strName)
            return true;
    return false;
}

fs::path CBgCreateModell::Pfad(const std::string& strName) const
{
    // Without an order directory the result is the bare name, a relative path.
    return fs::path(m_u.pAuftragVerzeichnis ? *m_u.pAuftragVerzeichnis : std::string()) / strName;
}

// Repeats the dialog until Cancel or an acceptable name without a file. strName is a copy that the
// dialog changes, so a refused entry comes back as the initial text.
std::optional<std::string> CBgCreateModell::FrageName(std::string strName)
{
    for (;;) {
        if (!m_ui.NameDialog(strName))
            return std::nullopt;
        // The dialog checks the form already; the name becomes a path, so it is checked here too.
        if (!PruefeBgKennung(strName).m_bAkzeptiert || !IstBgDateiname(strName))
            continue;
        // The error_code form keeps a file system error from being thrown out of the dialog loop.
        std::error_code ec;
        if (fs::exists(Pfad(strName), ec)) {
            m_ui.Meldung(IDS_DATEI_EXISTIERT, strName);
            continue;
        }
        return strName;
    }
}

void CBgCreateModell::TrageEin(const fs::path& pfad)
{
    // Without a list, or if the head cannot be read, nothing is entered and nothing is reported.
    if (m_u.pListe == nullptr)
        return;
    CBgDaten bg;
    if (auto kopf = bg.LeseKopfdaten(pfad, true))
        m_u.pListe->AktualisiereBgKopfListe(0, kopf.get());
}

void CBgCreateModell::Oeffne(const std::string& strAuswahl)
{
    // Upper case comes first because IstGeruestet compares exactly.
    const std::string strName = Gross(strAuswahl);
    if (!IstBgDateiname(strName))
        return;
    // A pass that is set up can still be opened, but after the message the editor gets bEditierbar
    // false.
    const bool bGeruestet = IstGeruestet(strName);
    if (bGeruestet)
        m_ui.Meldung(IDS_BG_NUR_ANZEIGEN, strName);
    if (!m_ui.OeffneEditor(Pfad(strName), !bGeruestet, nullptr))
        m_ui.Meldung(IDS_DATEI_NICHT_GELADEN, {});
}

void CBgCreateModell::Neu()
{
    // Without a head list there is nothing to number against, so the first BGE number is proposed.
    const auto name = FrageName(m_u.pListe ? NeuerName(*m_u.pListe) : std::string("BGE00001.01"));
    if (!name)
        return;
    // Only a head is prepared; no file is written here. It lives on the stack, so the pointer
    // given to the editor is valid during that call alone.
    CBgKopfdaten k;
    k.m_strBgName = *name;
    k.m_strSollAnzahl = Beginnt(*name, "BGE") ? "999" : "001";
    k.m_strIstAnzahl = "000";
    if (!m_ui.OeffneEditor(Pfad(*name), true, &k))
        m_ui.Meldung(IDS_DATEI_NICHT_GELADEN, {});
}

void CBgCreateModell::Kopiere(const std::string& strAuswahl)
{
    const std::string strName = Gross(strAuswahl);
    if (!IstBgDateiname(strName))
        return;
    const fs::path quelle = Pfad(strName);
    // The source name is the initial text; as long as its file exists, FrageName refuses it
    // unchanged, so a pass is not copied onto itself.
    const auto neu = FrageName(strName);
    if (!neu)
        return;
    // After a failed copy only Abbrechen ends here; with OK the attempt to enter the head still
    // follows.
    if (!KopiereDateiAtomar(quelle, Pfad(*neu)) &&
        m_ui.Frage(IDS_DATEI_NICHT_KOPIERT, quelle.string(), EBgKnoepfe::OkAbbrechen, false) == EBgAntwort::Abbrechen)
        return;
    TrageEin(Pfad(*neu));
}

void CBgCreateModell::Loesche(const std::vector<std::string>& aAuswahl)
{
    if (aAuswahl.empty())
        return;
    std::vector<std::string> aNamen;
    for (const auto& n : aAuswahl)
        aNamen.push_back(Gross(n));
    // A single pass is named in the question, several are given as a number. No is the default
    // button in both cases.
    const bool bJa = aNamen.size() == 1
                         ? m_ui.Frage(IDS_BG_LOESCHEN_FRAGE, aNamen.front(), EBgKnoepfe::JaNein, true) == EBgAntwort::Ja
                         : m_ui.Frage(IDS_DATEIEN_LOESCHEN_FRAGE, plattform::Formatiere("%d", static_cast<int>(aNamen.size())),
                                      EBgKnoepfe::JaNein, true) == EBgAntwort::Ja;
    if (!bJa)
        return;
    // Hands on the model's own pointers, so the deletion works with the same list and the same
    // places.
    CBgLoeschUmgebung u;
    u.pAuftragVerzeichnis = m_u.pAuftragVerzeichnis;
    u.pPlaetze = m_u.pPlaetze;
    u.pListe = m_u.pListe;
    u.pAnzeige = m_u.pLoeschAnzeige;
    u.pFehler = m_u.pFehler;
    for (const std::string& n : aNamen) {
        // A pass whose head cannot be read is named in the error dialog and stays.
        if (IstBgDateiname(n) && !IstGeruestet(n)) {
            // A fresh object for each pass, so that the error dialog shows this pass's errors and
            // not those of an earlier one.
            CBgDaten bg;
            if (!bg.LeseKopfdaten(Pfad(n), true)) {
                if (m_u.pFehler != nullptr)
                    bg.m_Fehler.ZeigeFehler(*m_u.pFehler);
                // Skips this pass and goes on with the rest of the selection.
                continue;
            }
        }
        LoescheBgDatei(n, u);
    }
}

// Both directions use the same dialog and callback with source and target exchanged: loading fills
// the order directory, copying out reads from it. Cancel leaves before the refresh.
void CBgCreateModell::DateienKopieren()
{
    const unsigned n = m_ui.DateiDialog();
    const std::string auftrag = m_u.pAuftragVerzeichnis ? *m_u.pAuftragVerzeichnis : std::string();
    auto kopiere = [this](const std::string& q, const std::string& z) { return BgDateiKopieren(q, z); };
    if (n == ID_DATEI_LADEN)
        m_ui.DateienKopieren(m_u.strStandardLesen, auftrag, CBgKopfListe::MUSTER_ALLE, kopiere);
    else if (n == ID_DATEIEN_KOPIEREN)
        m_ui.DateienKopieren(auftrag, m_u.strStandardSchreiben, CBgKopfListe::MUSTER_ALLE, kopiere);
    else
        return;
    m_ui.Aktualisiere();
}

int CBgCreateModell::BgDateiKopieren(const std::string& strQuelle, const std::string& strZiel)
{
    // Accepts both separators, since the target path may mix them; without one the whole text is
    // the name.
    const std::size_t p = strZiel.find_last_of("\\/");
    const std::string strName = p == std::string::npos ? strZiel : strZiel.substr(p + 1);
    if (!IstBgDateiname(strName)) {
        m_ui.Meldung(IDS_KOPIERFEHLER, strName);
        return 0;
    }
    std::error_code ec;
    if (fs::exists(strZiel, ec)) {
        // Nein skips this file and returns 1 so that the copying goes on; Abbrechen returns 0 and
        // ends the whole run.
        switch (m_ui.Frage(IDS_DATEI_UEBERSCHREIBEN, strName, EBgKnoepfe::JaNeinAbbrechen, false)) {
        case EBgAntwort::Nein: return 1;
        case EBgAntwort::Ja: break;
        default: return 0;
        }
        // A pass that is set up is not overwritten even after Ja; the 1 lets the remaining files
        // follow.
        if (IstGeruestet(strName)) {
            m_ui.Meldung(IDS_NICHT_UEBERSCHREIBEN_GERUESTET, strName);
            return 1;
        }
    }
    if (!KopiereDateiAtomar(strQuelle, strZiel)) {
        m_ui.Meldung(IDS_KOPIERFEHLER, strName);
        return 0;
    }
    TrageEin(strZiel);
    return 1;
}

bool KopiereDateiAtomar(const fs::path& quelle, const fs::path& ziel)
{
    // The source is read completely before the target is touched, so an unreadable source fails
    // without any trace at the target.
    const auto bytes = plattform::LeseDateiBytes(quelle);
    if (!bytes)
        return false;
    plattform::CAtomareDatei datei;
    // The chain stops at the first failure: Abschliessen runs only after a complete write.
    return datei.Oeffne(ziel) && datei.Schreibe(*bytes) && datei.Abschliessen();
}

CBgCreateUmgebung BgCreateUmgebung(CProgramm* pProgramm)
{
    CBgCreateUmgebung u;
    if (!pProgramm)
        return u;
    CProgrammKontext& k = pProgramm->Kontext();
    // The pointers lead into the program's context, so the program must outlive the environment.
    u.pAuftragVerzeichnis = &k.m_Verzeichnisse.g_strAuftragVerzeichnis;
    u.pPlaetze = k.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    if (const auto* e = k.m_KonfigurationZeiger.g_pProgrammeinstellungen) {
        // The two directories are copied: a later change of the settings does not reach an
        // environment already built.
        u.strStandardLesen = e->m_strStandardverzeichnisLesen;
        u.strStandardSchreiben = e->m_strStandardverzeichnisSchreiben;
    }
    return u;
}

std::optional<std::string> AktiverJob(CProgramm* pProgramm)
{
    // The pointer is tested before StatusDatei() is used; without it the answer is "none", which
    // differs from a job with an empty name.
    if (!pProgramm || !pProgramm->Kontext().g_StatusDatei)
        return std::nullopt;
    return pProgramm->StatusDatei().m_strAktuellerJob;
}
