/*
 * Runs the tool-management screen: it tells which commands a table row allows, carries them out
 * and prepares the table's texts, order and column widths. A command arrives with a row, which
 * Platz turns into the index p of the record in the document; the document decides what is allowed
 * and the interface shows the dialogs. For the table, Zeilen builds the rows from the document,
 * Sortiert orders them by their place text, and SpaltenBreiten measures the finished texts.
 */
#include "kern/bildschirme/verwaltung/WzVerwaltungModell.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

#include <algorithm>
#include <cmath>

namespace {


// Captions of the editing keys (the menu texts carry mnemonics instead of line breaks).

} // namespace

const std::array<SFunktionstaste, 11>& CWzVerwaltungModell::Tasten()
{
    static constexpr auto t = Tastenleiste({
        {1, ID_WZ_ANMELDEN, IDS_TASTE_ANMELDEN},
        {2, ID_WZ_AENDERN, IDS_TASTE_AENDERN},
        {3, ID_WZ_ABMELDEN, IDS_TASTE_ABMELDEN},
        {4, ID_WZ_SPERREN, IDS_TASTE_SPERREN},
        {5, ID_WZ_FREIGEBEN, IDS_TASTE_FREIGEBEN},
        {6, ID_WZ_KOPIEREN, IDS_TASTE_KOPIEREN},
        {7, ID_WZ_SORTIEREN, IDS_TASTE_SORTIEREN},
    });
    return t;
}

const std::vector<SMenuePunkt>& CWzVerwaltungModell::Menue()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_WZ_ANMELDEN, IDS_MENUE_WZ_ANMELDEN),
        MenuePunkt(ID_WZ_AENDERN),
        MenuePunkt(ID_WZ_ABMELDEN),
        MenuePunkt(ID_WZ_SPERREN),
        MenuePunkt(ID_WZ_FREIGEBEN),
        MenuePunkt(ID_WZ_KOPIEREN),
        MenuePunkt(ID_WZ_SORTIEREN),
        MenuePunkt(ID_MANUELL),
        FensterMenue(),
    };
    return m;
}

CWzVerwaltungModell::CWzVerwaltungModell(CWzVerwaltungDoc& doc, IWzVerwaltungOberflaeche& ui)
    : m_doc(doc), m_ui(ui)
{
}

// Answers whether a command is available for the row. OnBefehl asks the document again before
// acting, so the two must use matching conditions.
bool CWzVerwaltungModell::BehandeltBefehl(unsigned nBefehl, int nZeile) const
{
    const int p = Platz(nZeile);
    switch (nBefehl) {
    case ID_WZ_SORTIEREN:
        return true;
    case ID_WZ_ANMELDEN: return m_doc.KannAnmelden(p);
    case ID_WZ_AENDERN:
    case ID_WZ_ABMELDEN:
    case ID_WZ_KOPIEREN: return m_doc.KannAendern(p);
    case ID_WZ_SPERREN: return m_doc.KannSperren(p);
    case ID_WZ_FREIGEBEN: return m_doc.KannFreigeben(p);
    case ID_MANUELL: return m_ui.IstOffen(kRahmenManuell) || m_ui.HatVorlage(kDokumentManuell);
    // A command that StandardTasteAktiv gives no answer for counts as unavailable.
    default: return StandardTasteAktiv(nBefehl, m_ui, kRahmenStart).value_or(false);
    }
}

// Used after the tool dialog has been confirmed. The display is refreshed even when saving fails,
// because the record in memory may already differ; the result reports the saving alone.
bool CWzVerwaltungModell::Speichere()
{
    m_doc.SetModifiedFlag();
    const bool bOk = m_doc.OnSaveDocument(m_doc.GetPathName());
    m_ui.Aktualisiere();
    return bOk;
}

bool CWzVerwaltungModell::OnBefehl(unsigned nBefehl, int nZeile)
{
    const int p = Platz(nZeile);
    switch (nBefehl) {
    case ID_WZ_ANMELDEN:
    case ID_WZ_AENDERN:
        // Checked here as well because Doppelklick comes straight to OnBefehl, and before p is
        // used as an index. The dialog gets the record itself, not a copy.
        if (nBefehl == ID_WZ_ANMELDEN ? m_doc.KannAnmelden(p) : m_doc.KannAendern(p)) {
            if (m_ui.WzDialog(m_doc.m_arrWzDaten[p]))
                Speichere();
        }
        // True means that the command belongs to this screen, even if it was refused or cancelled.
        return true;
    case ID_WZ_ABMELDEN:
        if (m_doc.KannAendern(p) && m_ui.AbmeldeDialog(m_doc.m_arrWzDaten[p])) {
            m_doc.Abmelde(p);
            m_ui.Aktualisiere();
        }
        return true;
    case ID_WZ_SPERREN:
        if (m_doc.Sperre(p))
            m_ui.Aktualisiere();
        return true;
    case ID_WZ_FREIGEBEN:
        if (m_doc.Freigebe(p))
            m_ui.Aktualisiere();
        return true;
    case ID_WZ_KOPIEREN:
        if (m_doc.KannAendern(p)) {
            int nZiel = 0;
            // Target 0 means that no place was chosen, so nothing is copied.
            if (m_ui.KopierDialog(p, nZiel) && nZiel != 0 && m_doc.Kopiere(p, nZiel))
                m_ui.Aktualisiere();
        }
        return true;
    case ID_WZ_SORTIEREN: {
        // The dialog works on a copy of the setting, so Cancel leaves the document's sort order
        // alone.
        int n = m_doc.m_nSortierung;
        if (m_ui.SortierDialog(n)) {
            m_doc.m_nSortierung = n;
            m_ui.Aktualisiere();
        }
        return true;
    }
    case ID_MANUELL:
        if (!m_ui.AktiviereOderOeffne(kRahmenManuell, kDokumentManuell))
            m_ui.Hinweis(IDS_DATEI_NICHT_GELADEN);
        return true;
    default: return StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenStart);
    }
}

// Opens the change dialog for an occupied place and the registration dialog for an empty one.
// Clicks outside the configured places or the record array, and on places that are merely blocked,
// do nothing.
void CWzVerwaltungModell::Doppelklick(int nZeile)
{
    const int p = Platz(nZeile);
    if (p < 1 || p > m_doc.Einstellungen().nWzPlaetze || p >= m_doc.m_arrWzDaten.GetSize())
        return;
    const CWzDaten& d = m_doc.m_arrWzDaten[p];
    if (d.IstNurBlockiert())
        return;
    OnBefehl(d.HatWerkzeug() ? ID_WZ_AENDERN : ID_WZ_ANMELDEN, nZeile);
}

std::vector<SWzZeile> CWzVerwaltungModell::Zeilen(const std::function<std::string(int)>& text)
{
    // Must run before the records are read, so that the status pictures below show the fixed
    // places as blocked.
    m_doc.BlockiereFestePlaetze();
    std::vector<SWzZeile> zeilen;
    const int n = m_doc.m_arrWzDaten.GetSize();
    // Places start at 1; record 0 gets no row.
    for (int i = 1; i < n; ++i) {
        const CWzDaten& d = m_doc.m_arrWzDaten[i];
        SWzZeile z;
        z.nPlatz = i;
        z.aSpalten[0] = m_doc.IstManuellerPlatz(i) ? text(IDS_WZ_MANUELL) : plattform::Formatiere("  %2d   ", i);
        // Locked takes precedence: a place both locked and blocked shows picture 5, not 2.
        z.nStatusbild = (d.m_nStatus & WZ_STATUS_GESPERRT) ? 5 : (d.m_nStatus & WZ_STATUS_BLOCKIERT) ? 2 : 3;
        const int t = d.m_nTyp;
        // A record with a type outside 1 to 7 still gets its row, with place and status but empty
        // tool columns.
        if (t >= 1 && t <= 7) {
            const bool bSchneide = t == 2 || t == 4 || t == 6 || t == 7;
            const bool bBohren = t == 1 || t == 2 || t == 3 || t == 5;
            z.aSpalten[1] = text(IDS_WZ_TYPEN[t - 1]);
            z.aSpalten[2] = plattform::Formatiere("%6.2f mm", d.m_dLaenge1);
            if (t == WZ_TYP_GEWINDEBOHRER) {
                // Truncated toward zero; a hostile value saturates instead of overflowing.
                const double dD = std::trunc(2.0 * d.m_dRadius1);
                // NaN and infinity have no integer value and show as M0. A radius of 1.25 gives
                // 2.5, truncated to M2.
                const int nD = std::isfinite(dD) ? static_cast<int>(std::clamp(dD, -1e9, 1e9)) : 0;
                z.aSpalten[3] = nD <= 9 ? plattform::Formatiere("M%1d", nD) : plattform::Formatiere("M%2d", nD);
            } else {
                // The record holds the radius, the table shows the diameter: 5.0 appears as 10.00
                // mm.
                z.aSpalten[3] = plattform::Formatiere("%6.2f mm", 2.0 * d.m_dRadius1);
            }
            if (bSchneide)
                z.aSpalten[4] = plattform::Formatiere("%5.1f mm", d.m_dSchneidenlaenge);
            if (bBohren)
                z.aSpalten[5] = plattform::Formatiere("%6.3f m/min", d.m_dVorschubBohren);
            if (bSchneide)
                z.aSpalten[6] = plattform::Formatiere("%6.3f m/min", d.m_dVorschubFraesen);
            const double dN = std::trunc(d.m_dDrehzahl);
            // The limits are those of a 32-bit long, the size it has on Windows; a non-finite
            // speed shows as 0.
            const long nN = std::isfinite(dN) ? static_cast<long>(std::clamp(dN, -2147483648.0, 2147483647.0)) : 0;
            z.aSpalten[7] = plattform::Formatiere("%5ld U/min", nN);
            z.aSpalten[8] = d.m_strName;
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// Compares texts, not numbers. The padding to two digits keeps places up to 99 in numeric order,
// since a blank sorts before a digit: 9 comes before 10. Setting 0 reverses the result, which
// gives descending order and also turns round rows with equal text, such as several manual places.
std::vector<SWzZeile> CWzVerwaltungModell::Sortiert(std::vector<SWzZeile> zeilen, int nSortierung)
{
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const SWzZeile& a, const SWzZeile& b) { return a.aSpalten[0] < b.aSpalten[0]; });
    if (nSortierung == 0)
        std::reverse(zeilen.begin(), zeilen.end());
    return zeilen;
}

std::array<int, 9> CWzVerwaltungModell::SpaltenBreiten(const std::function<int(const std::string&)>& breite,
                                                       const std::function<std::string(int)>& text,
                                                       int nVerfuegbar, const std::vector<SWzZeile>& aZeilen)
{
    std::array<int, 9> b{};
    b[0] = std::max(breite(text(IDS_PLATZ_NR)) + 36, 80);
    int nTyp = breite(text(IDS_WZ_SPALTEN[0]));
    for (int n : IDS_WZ_TYPEN)
        nTyp = std::max(nTyp, breite(text(n)));
    b[1] = std::max(nTyp + 20, 80);
    // The place column has its own heading text, so column i takes its heading from entry i - 1.
    for (int i = 2; i <= 4; ++i)
        b[i] = std::max(breite(text(IDS_WZ_SPALTEN[i - 1])), breite("999.9 mm"));
    for (int i = 5; i <= 6; ++i)
        b[i] = std::max(breite(text(IDS_WZ_SPALTEN[i - 1])), breite("99.999 m/min"));
    b[7] = std::max(breite(text(IDS_WZ_SPALTEN[6])), breite("99999 U/min"));
    // The sample widths leave out the drawing offset, and the values carry a leading blank
    // ("%6.2f mm"): widened to what is shown, headings included.
    b[0] = std::max(b[0], breite(text(IDS_PLATZ_NR)) + kOffsetSpalte);
    for (int i = 1; i < 9; ++i)
        b[i] = std::max(b[i], breite(text(IDS_WZ_SPALTEN[i - 1])) + kOffsetSpalte);
    for (const SWzZeile& z : aZeilen) {
        b[0] = std::max(b[0], breite(z.aSpalten[0]) + kOffsetLabel);
        for (std::size_t i = 1; i < 9; ++i)
            if (!z.aSpalten[i].empty())
                b[i] = std::max(b[i], breite(z.aSpalten[i]) + kOffsetSpalte);
    }
    int nBelegt = 0;
    for (int i = 0; i < 8; ++i)
        nBelegt += b[i];
    // The last column takes the space left over, but never less than its heading and contents
    // need. With 900 available and 700 used it gets 200; if a name needs 260 it gets 260 and the
    // table becomes wider than the space. A negative remainder simply loses to the other values.
    b[8] = std::max({b[8], breite(text(IDS_WZ_SPALTEN[7])) + 40, 80, nVerfuegbar - nBelegt});
    return b;
}

std::array<EWzAusrichtung, 9> CWzVerwaltungModell::Ausrichtungen()
{
    using A = EWzAusrichtung;
    // In the order of aSpalten: place centred, type to cutting length right-aligned, feeds, speed
    // and name left-aligned.
    return {A::Mitte, A::Rechts, A::Rechts, A::Rechts, A::Rechts, A::Links, A::Links, A::Links, A::Links};
}
