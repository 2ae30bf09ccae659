/*
 * Moves the head data between the document and the form's texts and commits edits in stages.
 * Fuelle formats the head into m_f; Lese does the reverse into a working copy and stops at the
 * first invalid field. DatenUebernehmen writes that copy to the head only if something differs,
 * and may then ask whether to keep it. m_kopie holds the state to which a "No" returns, and
 * m_bGeaendert remembers, across commits made without questions, that an answer is still due.
 * ErsteAnzeige has to run first, because it takes that copy.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgKopfdatenModell.h"

#include "kern/bildschirme/Feld.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>

namespace {

// One commit of any head-data pane at a time: its questions must not start another.
bool g_bUebernimmt = false;

// Texts are limited to the characters the head's fields hold (UTF-8 counted as characters).
std::size_t Zeichen(const std::string& s)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so an umlaut of two bytes
    // counts as one character.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Pads with leading zeros: 7 becomes "  7" and then "007". The result has three characters only
// for 0 to 999, the range Lese enforces.
std::string DreiStellen(int n)
{
    std::string s = plattform::Formatiere("%3d", n);
    std::replace(s.begin(), s.end(), ' ', '0');
    return s;
}

} // namespace

const std::array<const char*, 9>& CBgKopfdatenModell::Ansichten()
{
    static const std::array<const char*, 9> a = {"||", "|/", "|\\", "/|", "\\|", "//", "/\\", "\\/", "\\\\"};
    return a;
}

CBgKopfdatenModell::CBgKopfdatenModell(CBgDatenDokument& dok, IBgScheibenFragen& ui) : m_dok(dok), m_ui(ui) {}

void CBgKopfdatenModell::ErsteAnzeige()
{
    Fuelle();
    m_kopie = m_dok.bg.m_Kopfdaten;
    m_bGeaendert = false;
}

void CBgKopfdatenModell::Fuelle()
{
    const CBgKopfdaten& k = m_dok.bg.m_Kopfdaten;
    m_f.strName = k.m_strBgName;
    m_f.strAuftrag = k.m_strAuftragsnummer;
    m_f.strPosition = k.m_strPositionsnummer;
    m_f.strLage = k.m_strLageImElement;
    m_f.strInfo = k.m_strInfoDaten;
    m_f.strLaenge = EntferneEndnullen(plattform::Formatiere("%.1f", plattform::LeseDouble(k.m_strProfillaenge)));
    // Going through a number drops the zero padding that DreiStellen stores: "007" is shown as
    // "7".
    m_f.strSoll = plattform::Formatiere("%d", plattform::LeseInt(k.m_strSollAnzahl));
    m_f.strIst = plattform::Formatiere("%d", plattform::LeseInt(k.m_strIstAnzahl));
    m_f.bVorgaben = k.m_nVorgabenBenutzen != 0;
    m_f.bFestanschlag = k.m_nFestanschlag != 0;
    m_f.bNullpunkt = k.m_nEinseitigerNullpunkt != 0;
    m_f.bLeerbereich = k.m_nSpannenImLeerbereich != 0;
    // Takes at most two characters after the first dot of the profile type; without a dot the
    // value is 0. Lese does not read this field back, so it is display only.
    const std::size_t punkt = k.m_strProfiltyp.find('.');
    const long nLage = punkt == std::string::npos ? 0 : plattform::LeseLong(k.m_strProfiltyp.substr(punkt + 1, 2));
    m_f.strAufspannlage = plattform::Formatiere("%2ld", nLage);
    const std::string& e = k.m_strSchnittlageEndseiten;
    std::string ansicht = "||", draufsicht = "||";
    if (e.size() >= 4) {
        ansicht = {e[0], e[2]};
        draufsicht = {e[1], e[3]};
    }
    // A code that is none of the nine shows the first.
    auto waehle = [](const std::string& c) {
        const auto& a = Ansichten();
        return std::find(a.begin(), a.end(), c) != a.end() ? c : std::string(a[0]);
    };
    m_f.strAnsicht = waehle(ansicht);
    m_f.strDraufsicht = waehle(draufsicht);
}

// Changes neu only after every check has passed. The length comes back separately in dLaenge, and
// the caller writes it into the head as text.
bool CBgKopfdatenModell::Lese(CBgKopfdaten& neu, double& dLaenge)
{
    // Records the field and shows the message, then yields false so that each check can return it
    // directly.
    auto fehler = [this](int nId, const CPruefErgebnis& e) {
        m_nFehlerFeld = nId;
        m_ui.Meldung(e.m_nMeldung, e.m_aArgumente);
        return false;
    };
    const SFeld laenge{IDC_LAENGE, {}, {}, EFeldArt::Zahl, true, 0.0, 10000.0};
    if (const CPruefErgebnis e = LeseFeld(laenge, m_f.strLaenge, dLaenge); !e.m_bAkzeptiert)
        return fehler(IDC_LAENGE, e);
    const CBgKopfdaten& k = m_dok.bg.m_Kopfdaten;
    const struct {
        int nId;
        const std::string& text;
        const std::string& alt;
        std::size_t nMax;
    } texte[] = {{IDC_AUFTRAG, m_f.strAuftrag, k.m_strAuftragsnummer, 6},
                 {IDC_POSITION, m_f.strPosition, k.m_strPositionsnummer, 5},
                 {IDC_LAGE, m_f.strLage, k.m_strLageImElement, 4},
                 {IDC_INFO, m_f.strInfo, k.m_strInfoDaten, 20}};
    // The limits are the input's: a pass file whose text is longer keeps it while it is not
    // edited, so that its other fields can still be committed.
    for (const auto& t : texte)
        if (t.text != t.alt && Zeichen(t.text) > t.nMax)
            return fehler(t.nId, CPruefErgebnis::Fehler(kMeldungMaxZeichen, {plattform::Formatiere("%zu", t.nMax)}));
    double dSoll = 0, dIst = 0;
    const SFeld soll{IDC_SOLL, {}, {}, EFeldArt::Ganzzahl, true, 0.0, 999.0};
    if (const CPruefErgebnis e = LeseFeld(soll, m_f.strSoll, dSoll); !e.m_bAkzeptiert)
        return fehler(IDC_SOLL, e);
    // The actual count shares the range 0 to 999 and the whole-number rule of the target count;
    // only the field number differs.
    SFeld ist = soll;
    ist.nId = IDC_IST;
    if (const CPruefErgebnis e = LeseFeld(ist, m_f.strIst, dIst); !e.m_bAkzeptiert)
        return fehler(IDC_IST, e);
    neu.m_strAuftragsnummer = m_f.strAuftrag;
    neu.m_strPositionsnummer = m_f.strPosition;
    neu.m_strLageImElement = m_f.strLage;
    neu.m_strInfoDaten = m_f.strInfo;
    neu.m_strSollAnzahl = DreiStellen(static_cast<int>(dSoll));
    neu.m_strIstAnzahl = DreiStellen(static_cast<int>(dIst));
    neu.m_nVorgabenBenutzen = m_f.bVorgaben ? 1 : 0;
    neu.m_nFestanschlag = m_f.bFestanschlag ? 1 : 0;
    neu.m_nEinseitigerNullpunkt = m_f.bNullpunkt ? 1 : 0;
    neu.m_nSpannenImLeerbereich = m_f.bLeerbereich ? 1 : 0;
    // The length test guards the indexing below, which weaves the two views back into the order
    // Fuelle takes apart.
    const std::string a = m_f.strAnsicht.size() == 2 ? m_f.strAnsicht : "||";
    const std::string d = m_f.strDraufsicht.size() == 2 ? m_f.strDraufsicht : "||";
    neu.m_strSchnittlageEndseiten = {a[0], d[0], a[1], d[1]};
    return true;
}

bool CBgKopfdatenModell::DatenUebernehmen(bool bFragen)
{
    if (m_bSchluss || g_bUebernimmt)
        return false;
    // Must follow the test above, since the guard works on the same flag. It lives until the
    // function returns and so spans the question below.
    CUebernahmeSperre sperre(g_bUebernimmt);
    // Without input there is nothing to check or write, and the caller may go on.
    if (!m_bEingabe)
        return true;
    CBgKopfdaten& k = m_dok.bg.m_Kopfdaten;
    // Starting from the full head keeps what Lese does not set, such as the name and the profile
    // type, when neu is assigned back as a whole.
    CBgKopfdaten neu = k;
    double dLaenge = 0.0;
    m_nFehlerFeld = 0;
    if (!Lese(neu, dLaenge))
        return false;
    const double dAlt = plattform::LeseDouble(k.m_strProfillaenge);
    const bool bLaenge = dAlt != dLaenge;
    // A head without four end-cut characters always counts as changed.
    const bool bAnders =
        bLaenge || neu.m_strAuftragsnummer != k.m_strAuftragsnummer ||
        neu.m_strPositionsnummer != k.m_strPositionsnummer || neu.m_strLageImElement != k.m_strLageImElement ||
        neu.m_strInfoDaten != k.m_strInfoDaten ||
        plattform::LeseInt(neu.m_strSollAnzahl) != plattform::LeseInt(k.m_strSollAnzahl) ||
        plattform::LeseInt(neu.m_strIstAnzahl) != plattform::LeseInt(k.m_strIstAnzahl) ||
        neu.m_nVorgabenBenutzen != k.m_nVorgabenBenutzen || neu.m_nFestanschlag != k.m_nFestanschlag ||
        neu.m_nEinseitigerNullpunkt != k.m_nEinseitigerNullpunkt ||
        neu.m_nSpannenImLeerbereich != k.m_nSpannenImLeerbereich || k.m_strSchnittlageEndseiten.size() < 4 ||
        neu.m_strSchnittlageEndseiten != k.m_strSchnittlageEndseiten.substr(0, 4);
    // The counts were compared as numbers, so a head holding "7" does not differ from the padded
    // "007".
    if (bAnders) {
        m_bGeaendert = true;
        neu.m_strProfillaenge = plattform::Formatiere("%.1f", dLaenge);
        k = neu;
        CProfilDaten& p = m_dok.bg.m_ProfilDaten;
        // Read back from the stored text, not from dLaenge, so profile and head agree on the
        // rounded value: 1234.56 is stored as "1234.6" and both maxima become 1234.6.
        p.m_dHuellMax[CProfilDaten::X] = p.m_dKollMax[CProfilDaten::X] = plattform::LeseDouble(k.m_strProfillaenge);
        if (bLaenge)
            m_dok.bg.AktualisiereProfil(8);
        // Cleared on every change, not just a new length, so users of pElement must expect null
        // after a commit.
        m_dok.pElement = nullptr;
    }
    // Also reached when no field differs, because SetzeGeaendert or an earlier commit without
    // questions may have set the flag.
    if (m_bGeaendert)
        m_dok.bGeaendert = true;
    if (m_bGeaendert && bFragen) {
        switch (m_ui.Frage(IDS_KOPFDATEN_UEBERNEHMEN, {}, EBgKnoepfe::JaNeinAbbrechen)) {
        // From now on a later "No" returns to this state.
        case EBgAntwort::Ja:
            m_kopie = k;
            m_bGeaendert = false;
            break;
        case EBgAntwort::Nein:
            // The new values are already in the head, so refusing them means copying the old head
            // back, evaluating the pass again and reloading the fields. The commit still counts as
            // successful.
            k = m_kopie;
            m_dok.bg.AktualisiereProfil(8);
            m_dok.pElement = nullptr;
            m_bGeaendert = false;
            Fuelle();
            m_ui.AktualisiereAnsichten(false);
            return true;
        // Cancel leaves the head as written and m_bGeaendert set, so the next commit with
        // questions asks again.
        default: return false;
        }
    }
    // Reloads the fields so that they show the stored form of what was typed.
    if (bAnders) {
        Fuelle();
        m_ui.AktualisiereAnsichten(false);
    }
    return true;
}
