/*
 * Holds a loaded job and the number of its current row, and derives from them what the job display
 * shows: the pass lines, the macro calls, the matching profile and a sketch. Lade fills the job
 * and WaehleZeile moves the row; the other queries read both afresh at each call. The row may lie
 * beyond the entries, so whoever uses it checks the bounds first. Keys, menu and commands rely on
 * the shared standard functions.
 */
#include "kern/bildschirme/jobs/JobAnzeigeModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/grafik/DxfZeichenParameter.h"
#include "kern/grafik/DxfZeichnung.h"
#include "plattform/TextNummern.h"

#include <algorithm>

std::span<const SFunktionstaste> CJobAnzeigeModell::Tasten()
{
    // Static, because the returned span only refers to the array and would otherwise dangle.
    static constexpr auto t = StandardTasten();
    return t;
}

const std::vector<SMenuePunkt>& CJobAnzeigeModell::Menue()
{
    static const std::vector<SMenuePunkt> m = {
        SMenuePunkt{IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false},
        SMenuePunkt{IDS_MENUE_DIAGNOSE, ID_DIAGNOSE, {}, false},
        FensterMenue(),
    };
    return m;
}

bool CJobAnzeigeModell::BehandeltBefehl(unsigned nBefehl, const IBildschirmLage& lage)
{
    // A command the standard keys do not know yields no value and counts as not handled.
    return StandardTasteAktiv(nBefehl, lage).value_or(false);
}

bool CJobAnzeigeModell::OnBefehl(unsigned nBefehl, IBildschirmNavigation& navigation)
{
    return StandardTaste(nBefehl, navigation, kHilfeThema);
}

bool CJobAnzeigeModell::Lade(const std::filesystem::path& pfad)
{
    // Reset before reading, so a row of the previous job does not carry over, even when reading
    // fails.
    m_nAktuelleZeile = 0;
    return m_Job.LeseJob(pfad) == 0;
}

std::vector<std::string> CJobAnzeigeModell::JobZeilen() const
{
    std::vector<std::string> z;
    for (const auto& e : m_Job.m_aBgEintraege)
        z.push_back(e->m_strZeile);
    return z;
}

void CJobAnzeigeModell::WaehleZeile(int nZeile)
{
    // A negative number leaves the current row as it was. There is no upper limit here: with three
    // entries, row 3 is accepted, and the queries then return nothing.
    if (nZeile >= 0)
        m_nAktuelleZeile = nZeile;
}

std::optional<std::vector<std::string>> CJobAnzeigeModell::MakroZeilen() const
{
    // Also covers an empty job, where row 0 is already out of range. No value means no such row,
    // whereas an empty list means a pass without macro calls.
    if (static_cast<std::size_t>(m_nAktuelleZeile) >= m_Job.m_aBgEintraege.size())
        return std::nullopt;
    return m_Job.m_aBgEintraege[static_cast<std::size_t>(m_nAktuelleZeile)]->m_astrMakroAufrufe;
}

// Finds the first profile whose number equals that of the current entry. The job keeps ownership,
// so the pointer should not be held across another Lade.
const CJobProfil* CJobAnzeigeModell::Profil() const
{
    if (static_cast<std::size_t>(m_nAktuelleZeile) >= m_Job.m_aBgEintraege.size())
        return nullptr;
    const std::string& nummer = m_Job.m_aBgEintraege[static_cast<std::size_t>(m_nAktuelleZeile)]->m_strProfilNummer;
    for (const auto& p : m_Job.m_aProfile)
        if (p->m_strProfilNummer == nummer)
            return p.get();
    return nullptr;
}

void CJobAnzeigeModell::Zeichne(plattform::CGeraetekontext& dc, int w, int h) const
{
    using namespace plattform;
    if (static_cast<std::size_t>(m_nAktuelleZeile) >= m_Job.m_aBgEintraege.size())
        return;
    const CJobBgEintrag& e = *m_Job.m_aBgEintraege[static_cast<std::size_t>(m_nAktuelleZeile)];
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    const CPinsel altPinsel = dc.SelectObject(CPinsel::Voll(RGB(255, 255, 255)));
    const CStift altStift = dc.SelectObject(CStift{PS_SOLID, 1, RGB(0, 0, 0)});
    dc.SelectObject(CPinsel::Voll(RGB(0, 0, 0)));
    // With w = 130 and h = 160 the bars cover 5 to 15 by 5 to 155 and 5 to 125 by 145 to 155.
    dc.Rectangle(CRect{5, 5, 15, h - 5});      // the stop, at the left
    dc.Rectangle(CRect{5, h - 15, w - 5, h - 5}); // the table, at the bottom
    // Fitted between stop and table, the y axis pointing up.
    const CRect ziel{15, h - 15, w - 5, 5};
    const CJobProfil* p = Profil();
    // A profile whose layers are all empty counts as having no drawing, so the envelopes appear
    // instead of a blank area.
    const bool bZeichnung = p && std::any_of(p->m_Zeichnung.m_aLayer.begin(), p->m_Zeichnung.m_aLayer.end(),
                                             [](const auto& l) { return !l.m_aElemente.empty(); });
    if (bZeichnung) {
        // Drawing works on a copy, which leaves the job's contour untouched. Mirroring and angle
        // come from the pass entry, not from the job profile.
        CDxfZeichnung zeichnung = p->m_Zeichnung;
        CDxfZeichenParameter par;
        par.m_bEinpassen = 1;
        par.m_rectZiel = ziel;
        par.m_bGespiegelt = e.m_ProfilDaten.m_bBearbGespiegelt;
        par.m_nWinkel = e.m_ProfilDaten.m_nBearbDarstellung;
        par.m_pProfil = &e.m_ProfilDaten;
        par.m_bEigenerStift = 1;
        par.m_crStift = RGB(0, 0, 0);
        par.m_crHintergrund = RGB(255, 255, 255);
        zeichnung.Zeichne(&dc, par, 1, DXF_MODUS_ZEICHNEN);
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
    } else {
        // Uses the entry's own data, so it also works when no profile matches the number.
        e.m_ProfilDaten.ZeichneHuellkurven(dc, &ziel);
    }
    dc.SelectObject(altStift);
    dc.SelectObject(altPinsel);
}
