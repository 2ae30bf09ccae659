/*
 * Keeps the profile choice and the editable envelope values of a pass in step with the program's
 * profile list. Values travel from a list profile into the pass's own record, from there as text
 * into the fields, and back through a commit that checks them. A separate save step carries the
 * record into the list profile and its file. A copy of the last loaded or saved state lets the
 * user discard edits. ErsteAnzeige has to run first, because it sets the chosen name, the entries
 * and that copy.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgProfilListeModell.h"

#include "kern/bildschirme/Feld.h"
#include "kern/grafik/DxfZeichenParameter.h"
#include "plattform/Format.h"

#include <algorithm>

namespace {

// One flag for all instances: while a commit has a question open, a second commit returns false
// instead of running nested.
bool g_bUebernimmt = false;

constexpr int Y = CProfilDaten::Y, Z = CProfilDaten::Z;

// The eight envelope values in the order of the fields.
std::array<double*, 8> Huelle(CProfilDaten& p)
{
    // The order has to match IDC_HUELLE and SFelder::aHuelle, since index i joins value, control
    // and text. Z is the height and Y the width. The pointers lead into p and are valid only as
    // long as p lives.
    return {&p.m_dKollMin[Z],  &p.m_dKollMax[Z],  &p.m_dKollMin[Y],  &p.m_dKollMax[Y],
            &p.m_dHuellMin[Z], &p.m_dHuellMax[Z], &p.m_dHuellMin[Y], &p.m_dHuellMax[Y]};
}

// The values the pane edits; the rest of the program's record (its directory, the X extents
// of the pass) stays its own.
void UebertrageWerte(CProfilDaten& von, CProfilDaten& nach)
{
    const auto a = Huelle(von), b = Huelle(nach);
    for (std::size_t i = 0; i < a.size(); ++i)
        *b[i] = *a[i];
    nach.m_dMaxSpannbockabstand = von.m_dMaxSpannbockabstand;
    nach.m_strProfiltyp = von.m_strProfiltyp;
    nach.m_bNiederhalterUnten = von.m_bNiederhalterUnten;
}

std::string Zahl(double d) { return plattform::Formatiere("%.15g", d); }

std::string Kurz(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

} // namespace

CBgProfilListeModell::CBgProfilListeModell(CBgDatenDokument& dok, IBgScheibenFragen& ui,
                                           std::vector<CProfilDaten>* pProfile)
    : m_dok(dok), m_ui(ui), m_pProfile(pProfile)
{
}

// Returns a pointer into the program's list, so writing through it changes the program's profile.
// It becomes invalid when the vector grows or is rebuilt.
CProfilDaten* CBgProfilListeModell::Suche(const std::string& strName) const
{
    if (m_pProfile == nullptr)
        return nullptr;
    const auto it = std::find_if(m_pProfile->begin(), m_pProfile->end(),
                                 [&](const CProfilDaten& p) { return p.m_strDateiname == strName; });
    return it == m_pProfile->end() ? nullptr : &*it;
}

void CBgProfilListeModell::FuelleEintraege()
{
    m_aEintraege.clear();
    if (m_pProfile != nullptr)
        for (const CProfilDaten& p : *m_pProfile)
            if (m_bEingabe || p.m_strDateiname == m_strName)
                m_aEintraege.push_back(p.m_strDateiname + "   " + p.m_strProfiltyp);
    // SucheProfilEintrag stops at the first larger entry and therefore depends on this order.
    std::sort(m_aEintraege.begin(), m_aEintraege.end());
}

int CBgProfilListeModell::GewaehlterEintrag() const
{
    for (std::size_t i = 0; i < m_aEintraege.size(); ++i)
        if (Kurz(m_aEintraege[i], MAX_NAME) == m_strName)
            return static_cast<int>(i);
    return -1;
}

void CBgProfilListeModell::ErsteAnzeige()
{
    // The name has to be set before the entries are filled: without input the list holds only the
    // profile of that name.
    m_strName = Kurz(m_dok.bg.m_Kopfdaten.m_strProfiltyp, MAX_NAME);
    FuelleEintraege();
    // The state to which a No in the save query returns.
    m_kopie = m_dok.bg.m_ProfilDaten;
    Fuelle();
}

void CBgProfilListeModell::Fuelle()
{
    CProfilDaten& p = m_dok.bg.m_ProfilDaten;
    // A record that is not valid shows zeros, an empty text and no hold-down, whatever it
    // contains.
    const bool b = p.m_bGueltig != 0;
    const auto h = Huelle(p);
    for (std::size_t i = 0; i < h.size(); ++i)
        m_f.aHuelle[i] = Zahl(b ? *h[i] : 0.0);
    m_f.strSpannabstand = Zahl(b ? p.m_dMaxSpannbockabstand : 0.0);
    m_f.strInfo = b ? p.m_strProfiltyp : std::string();
    m_f.bNiederhalter = b && p.m_bNiederhalterUnten != 0;
}

// Compares only as many characters as were typed, nine at most. With the entries "110", "120" and
// "130", typing "12" passes "11" and returns 1; typing "115" passes "110", meets the larger "120"
// and ends with -1. An empty text matches the entry at nAb, and a negative nAb counts as 0.
int CBgProfilListeModell::SucheProfilEintrag(const std::vector<std::string>& a, int nAb, const std::string& t)
{
    const std::string getippt = Kurz(t, MAX_NAME);
    const std::size_t n = getippt.size();
    for (std::size_t i = static_cast<std::size_t>(std::max(nAb, 0)); i < a.size(); ++i) {
        const int c = Kurz(a[i], n).compare(getippt);
        if (c == 0)
            return static_cast<int>(i);
        if (c > 0)
            break;
    }
    return -1;
}

bool CBgProfilListeModell::WaehleEintrag(const std::string& strEintrag)
{
    const std::string alt = m_strName;
    // Set before the commit, which recognises a change of profile by this name differing from the
    // one in the pass's record.
    m_strName = Kurz(strEintrag, MAX_NAME);
    if (DatenUebernehmen(false))
        return true;
    // A profile that was not taken stays unchosen.
    if (m_dok.bg.m_ProfilDaten.m_strDateiname != m_strName)
        m_strName = alt;
    return false;
}

void CBgProfilListeModell::Editieren()
{
    m_bEditModus = true;
    m_ui.Meldung(IDS_ERST_NACH_SPEICHERN, {});
}

bool CBgProfilListeModell::Sichern()
{
    // The commit reads the fields only in edit mode, so the mode may end only afterwards. It ends
    // even after a refusal, and Fuelle then replaces refused texts with the record's values.
    const bool b = DatenUebernehmen(true);
    m_bEditModus = false;
    Fuelle();
    return b;
}

void CBgProfilListeModell::KopfGeaendert()
{
    // Callers write the pass's record first, so that the listener and AktualisiereProfil already
    // find the new values.
    m_dok.bGeaendert = true;
    // The listener is optional; calling an empty std::function would throw.
    if (beiKopfGeaendert)
        beiKopfGeaendert();
    m_dok.bg.AktualisiereProfil(8);
    m_dok.pElement = nullptr;
}

// Stops at the first refused field, stores its control id for FehlerFeld and shows the message. By
// then p may be partly overwritten, so callers pass a copy and not the pass's record.
bool CBgProfilListeModell::Lese(CProfilDaten& p)
{
    auto feld = [](int nId, double dMin, double dMax) {
        return SFeld{nId, {}, {}, EFeldArt::Zahl, true, dMin, dMax};
    };
    auto lese = [this](const SFeld& f, const std::string& text, double& d) {
        const CPruefErgebnis e = LeseFeld(f, text, d);
        if (!e.m_bAkzeptiert) {
            m_nFehlerFeld = f.nId;
            m_ui.Meldung(e.m_nMeldung, e.m_aArgumente);
        }
        return e.m_bAkzeptiert;
    };
    if (!lese(feld(IDC_SPANNABSTAND, 1.0, 7000.0), m_f.strSpannabstand, p.m_dMaxSpannbockabstand))
        return false;
    const auto h = Huelle(p);
    for (std::size_t i = 0; i < h.size(); ++i)
        if (!lese(feld(IDC_HUELLE[i], -20.0, 250.0), m_f.aHuelle[i], *h[i]))
            return false;
    p.m_strProfiltyp = m_f.strInfo;
    p.m_bNiederhalterUnten = m_f.bNiederhalter ? 1 : 0;
    return true;
}

// Runs in two branches: a changed name loads the other profile into the pass, while an unchanged
// name in edit mode takes over the field values. False means that the commit was refused,
// cancelled or blocked by one already running.
bool CBgProfilListeModell::DatenUebernehmen(bool bFragen)
{
    if (m_bSchluss || g_bUebernimmt)
        return false;
    CUebernahmeSperre sperre(g_bUebernimmt);
    if (!m_bEingabe)
        return true;
    CProfilDaten& bg = m_dok.bg.m_ProfilDaten;
    CProfilDaten neu = bg;
    m_nFehlerFeld = 0;
    if (m_bEditModus && !Lese(neu)) {
        // Refused input also counts as unsaved, so a later change of profile asks first.
        m_bSpeichernOffen = true;
        return false;
    }
    bool bAnders = false;
    if (m_strName != bg.m_strDateiname) {
        // Edits of the old profile are asked for first rather than lost; Cancel keeps it.
        if (m_bSpeichernOffen) {
            // The record still carries the old profile's name here, so the answer concerns that
            // one. Yes and No both let the change go on; Cancel or a failed write stops it before
            // the record is touched.
            const int a = ProfilSichern(true);
            if (a == ABGEBROCHEN || a == SCHREIBFEHLER)
                return false;
        }
        m_bEditModus = false;
        m_bSpeichernOffen = false;
        const CProfilDaten* p = Suche(m_strName);
        if (p == nullptr)
            return false;
        bg = *p;
        // Record and copy start equal, so a later No returns to the profile as loaded.
        m_kopie = *p;
        m_dok.bg.m_Kopfdaten.m_strProfiltyp = m_strName;
        KopfGeaendert();
        Fuelle();
        bAnders = true;
    } else if (m_bEditModus) {
        // The envelope is compared apart from the rest because only a change in it calls
        // KopfGeaendert. Clamp distance, info text and hold-down just update the views.
        const auto hAlt = Huelle(bg), hNeu = Huelle(neu);
        bool bGeometrie = false;
        for (std::size_t i = 0; i < hAlt.size(); ++i)
            bGeometrie = bGeometrie || *hAlt[i] != *hNeu[i];
        bAnders = bGeometrie || neu.m_bNiederhalterUnten != bg.m_bNiederhalterUnten ||
                  neu.m_dMaxSpannbockabstand != bg.m_dMaxSpannbockabstand || neu.m_strProfiltyp != bg.m_strProfiltyp;
        if (bAnders) {
            m_bSpeichernOffen = true;
            if (Suche(m_strName) == nullptr)
                return false;
            bg = neu;
            if (bGeometrie)
                KopfGeaendert();
        }
    }
    // Without questions the values stay in the pass's record and the save remains open until a
    // commit that asks.
    if (m_bSpeichernOffen && bFragen) {
        const int a = ProfilSichern(true);
        if (a == ABGEBROCHEN || a == SCHREIBFEHLER)
            return false;
    }
    if (bAnders)
        m_ui.AktualisiereAnsichten(false);
    return true;
}

int CBgProfilListeModell::ProfilSichern(bool bFragen)
{
    // Nothing open counts as saved, so callers need no case of their own for it.
    if (!m_bSpeichernOffen)
        return GESICHERT;
    const std::string& name = m_dok.bg.m_ProfilDaten.m_strDateiname;
    const EBgAntwort a =
        bFragen ? m_ui.Frage(IDS_AENDERUNGEN_SICHERN, name, EBgKnoepfe::JaNeinAbbrechen) : EBgAntwort::Ja;
    switch (a) {
    case EBgAntwort::Ja: {
        CProfilDaten* p = Suche(name);
        // A profile gone from the list cannot be saved: said so, nothing counts as saved.
        if (p == nullptr) {
            m_ui.Meldung(IDS_PROFIL_NICHT_GESPEICHERT, {name});
            return SCHREIBFEHLER;
        }
        // Kept for a failed write: the list profile then gets its old values back and the save
        // stays open.
        const CProfilDaten alt = *p;
        UebertrageWerte(m_dok.bg.m_ProfilDaten, *p);
        if (p->SchreibeDatei() != 0) {
            *p = alt;
            m_ui.Meldung(IDS_PROFIL_NICHT_GESPEICHERT, {name});
            return SCHREIBFEHLER;
        }
        m_bEditModus = false;
        m_bSpeichernOffen = false;
        // From now on a No returns to the saved values, not to those loaded earlier.
        m_kopie = m_dok.bg.m_ProfilDaten;
        return GESICHERT;
    }
    case EBgAntwort::Nein:
        m_bSpeichernOffen = false;
        m_bEditModus = false;
        // Earlier commits may already have put edits into the pass's record, so the whole record
        // goes back to the copy, and head and fields must follow.
        m_dok.bg.m_ProfilDaten = m_kopie;
        KopfGeaendert();
        Fuelle();
        return VERWORFEN;
    default: return ABGEBROCHEN;
    }
}

void CBgProfilListeModell::ZeichneSkizze(plattform::CGeraetekontext& dc, const CBgDaten& bg)
{
    using namespace plattform;
    dc.SetMapMode(MM_TEXT);
    const COLORREF crGrund = bg.m_Kopfdaten.m_nFestanschlag != 0 ? RGB(255, 255, 0) : RGB(255, 255, 255);
    // Only this first call returns the caller's pen; later ones return those selected here. The
    // pen has the ground's colour, so the rectangle shows no border.
    const CStift altStift = dc.SelectObject(CStift{PS_SOLID, 0, crGrund});
    const CPinsel altPinsel = dc.SelectObject(CPinsel::Voll(crGrund));
    dc.Rectangle(CRect{0, 0, SKIZZE_BREITE, SKIZZE_HOEHE});
    dc.SelectObject(CStift{PS_SOLID, 1, RGB(0, 0, 0)});
    dc.SelectObject(CPinsel::Voll(RGB(0, 0, 0)));
    dc.Rectangle(CRect{5, 5, 15, 155});
    dc.Rectangle(CRect{5, 145, 125, 155});
    // The area between the bars, the y axis pointing up.
    const CRect flaeche{15, 145, 125, 5};
    const CProfilDaten& p = bg.m_ProfilDaten;
    // The target area is 110 wide and 140 high, its top (145) greater than its bottom (5) to turn
    // the y axis upwards.
    if (bg.m_Kontur.IstGeladen() != 0) {
        CDxfZeichnung kontur = bg.m_Kontur;
        CDxfZeichenParameter par;
        par.m_bEinpassen = 1;
        par.m_rectZiel = flaeche;
        par.m_bGespiegelt = p.m_bBearbGespiegelt;
        par.m_nWinkel = p.m_nBearbDarstellung;
        par.m_pProfil = &p;
        par.m_bAnlage = 0;
        par.m_bAnlageEinpassen = 0;
        par.m_bEigenerStift = 1;
        par.m_crStift = RGB(0, 0, 0);
        par.m_crHintergrund = RGB(255, 255, 255);
        kontur.Zeichne(&dc, par, 1, DXF_MODUS_ZEICHNEN);
    } else {
        p.ZeichneHuellkurven(dc, &flaeche);
    }
    // Drawing may leave another map mode or origin behind, so both are reset before the caller's
    // pen and brush return.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SelectObject(altStift);
    dc.SelectObject(altPinsel);
}
