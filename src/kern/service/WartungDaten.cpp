/*
 * Counts the machine's running time in minutes and reports maintenance intervals that have become
 * due. Oeffne loads or creates the archive and sets the path that later saves use; until it
 * succeeds, Takt does nothing. Takt turns elapsed clock time into whole minutes, adds them to the
 * counters, saves, and lets Markiere compare counters with limits. Quittiere only resets a counter
 * and raises m_bGeaendert, which the next Takt uses to save and Markiere consumes.
 */
#include "kern/service/WartungDaten.h"

#include "kern/fehler/ThreadMeldungen.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A counter read from a file may stand anywhere: it stops at the largest value.
void Addiere(std::int32_t& n, std::int32_t d)
{
    // The sum is formed in 64 bits, because a 32-bit sum could overflow before it is compared with
    // the limit.
    n = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{n} + d, INT32_MAX));
}

std::int32_t Minuten(std::int32_t nStunden)
{
    // 40,000,000 hours would be 2,400,000,000 minutes, more than 32 bits hold, so the result stops
    // at 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{nStunden} * 60, INT32_MIN, INT32_MAX));
}

} // namespace

void CWartungDaten::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd())
        ar.SchreibeKlasse(Klasse);
    else if (ar.MitKlassen() && !ar.LeseKlasse(Klasse))
        return;
    // The order of these exchanges is the file layout: eight counters, eight limits, eight active
    // flags, then the row count and the operating minutes. Saving and loading share it, so
    // reordering makes existing archives unreadable.
    for (auto* feld : {&m_anZaehler, &m_anGrenzwert, &m_abAktiv})
        for (std::int32_t& n : *feld)
            ar.Tausche(n);
    ar.Tausche(m_nAnzahl);
    ar.Tausche(m_nBetriebsminuten);
}

// m_tLetzter is read through m_u, not through the parameter, which has been moved from by then;
// this needs m_u to be declared first.
CWartung::CWartung(SUmgebung umgebung) : m_u(std::move(umgebung)), m_tLetzter(m_u.uhr.Jetzt()) {}

int CWartung::NummerAusName(const std::string& strName)
{
    int n = 0;
    for (auto it = strName.rbegin(); it != strName.rend() && *it >= '0' && *it <= '9'; ++it) {
        // Digits are taken from the last one backwards, so "Wartung_12" gives 21. The break below
        // keeps n from overflowing on a long run of digits.
        n = n * 10 + (*it - '0');
        if (n > 1000000)
            break; // far above any number taken
    }
    return n;
}

EWartungGeoeffnet CWartung::Oeffne(const fs::path& verzeichnis, const std::function<bool()>& frageLeerAnlegen,
                                   std::string* fehler)
{
    m_bOffen = false;
    const fs::path ziel = verzeichnis / plattform::Formatiere("%s_%d", kName, kSchema);
    fs::path gefunden;
    int nBeste = -1;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable directory from throwing; the loop just
    // ends and the operator is asked, unless a file was already found.
    for (fs::directory_iterator it(verzeichnis, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string strName = it->path().filename().string();
        if (strName.rfind(kName, 0) != 0 || strName.find('.') != std::string::npos)
            continue;
        const int n = NummerAusName(strName);
        // nBeste starts at -1 so that a name without a number, which counts as 0, can still be
        // chosen.
        if (n > nBeste && n <= kSchema) {
            nBeste = n;
            gefunden = it->path();
        }
    }

    if (!gefunden.empty() && fs::is_regular_file(gefunden, ec)) {
        // On failure m_bOffen stays false, so neither Takt nor UebernimmEinstellungen writes over
        // the archive that could not be read.
        if (!Lade(gefunden, nBeste != 0, fehler))
            return EWartungGeoeffnet::Fehlerhaft;
        m_pfad = ziel;
        m_bOffen = true;
        // An old file is written in the new form at once and stays as it is.
        if (nBeste < kSchema)
            Speichere();
        // Lade has cleared the alarm flags, so each interval already due is reported once on
        // opening.
        Markiere();
        return EWartungGeoeffnet::Geladen;
    }
    if (!frageLeerAnlegen || !frageLeerAnlegen())
        return EWartungGeoeffnet::Beenden;
    m_daten = CWartungDaten{};
    m_abAlarm = {};
    m_pfad = ziel;
    m_bOffen = true;
    Speichere();
    return EWartungGeoeffnet::Angelegt;
}

bool CWartung::Lade(const fs::path& pfad, bool bMitKlasse, std::string* fehler)
{
    int nErrno = 0;
    std::optional<plattform::CArchiv> ar = plattform::CArchiv::LadeDatei(pfad, &nErrno);
    if (!ar) {
        if (fehler)
            *fehler = pfad.string() + ": " + std::generic_category().message(nErrno);
        return false;
    }
    ar->SetzeMitKlassen(bMitKlasse);
    // Read into a local record first, so that an archive cut short leaves m_daten and the alarm
    // flags as they were.
    CWartungDaten d;
    d.Serialize(*ar);
    if (!ar->IstFehlerfrei()) {
        if (fehler)
            *fehler = pfad.string() + ": " + plattform::ArchivFehlerText(ar->Fehler());
        return false;
    }
    m_daten = d;
    m_abAlarm = {};
    return true;
}

bool CWartung::Speichere()
{
    plattform::CArchiv ar;
    m_daten.Serialize(ar);
    std::string strGrund;
    if (ar.SpeichereDatei(m_pfad, &strGrund)) {
        m_bSpeicherFehlerGemeldet = false;
        return true;
    }
    // Counting goes on in memory; the next counted minute tries again.
    if (!m_bSpeicherFehlerGemeldet && m_u.speicherFehler)
        m_u.speicherFehler(m_pfad.string(), strGrund);
    m_bSpeicherFehlerGemeldet = true;
    return false;
}

void CWartung::SetzeMaschineInBetrieb(bool b)
{
    if (b && !m_bInBetrieb) {
        // The standstill before does not count.
        m_tLetzter = m_u.uhr.Jetzt();
    }
    m_bInBetrieb = b;
}

std::size_t CWartung::AnzahlZeilen() const
{
    // The count comes from the file and may exceed the eight array elements; the cap keeps row
    // indices inside them.
    return std::min<std::size_t>(m_daten.m_nAnzahl, CWartungDaten::kIntervalle);
}

SWartungZeile CWartung::Zeile(std::size_t i) const
{
    return {kErsterName + static_cast<int>(i), m_daten.m_anGrenzwert[i], m_daten.m_anZaehler[i], m_abAlarm[i]};
}

bool CWartung::Takt()
{
    if (!m_bOffen)
        return false;
    const auto jetzt = m_u.uhr.Jetzt();
    std::int32_t nMinuten = 0;
    if (m_bInBetrieb) {
        m_rest += jetzt - m_tLetzter;
        // 150 seconds give 2 minutes and leave 30 seconds in m_rest. The cap keeps the cast in
        // range; minutes above it stay in m_rest for the next call.
        nMinuten = static_cast<std::int32_t>(std::min<std::int64_t>(m_rest / 1min, 1'000'000));
        m_rest -= nMinuten * std::chrono::nanoseconds(1min);
    }
    // Moved on even while the machine stands, so that idle time is not counted later.
    m_tLetzter = jetzt;
    // After an acknowledgement nMinuten may be 0; the additions then change nothing and the pass
    // serves to save the reset counter.
    const bool bZaehlen = nMinuten > 0 || m_bGeaendert;
    if (bZaehlen) {
        // Inactive intervals keep their counters.
        Addiere(m_daten.m_nBetriebsminuten, nMinuten);
        for (std::size_t i = 0; i < CWartungDaten::kIntervalle; ++i)
            if (m_daten.m_abAktiv[i])
                Addiere(m_daten.m_anZaehler[i], nMinuten);
        Speichere();
    }
    const auto vorher = m_abAlarm;
    Markiere();
    return bZaehlen || vorher != m_abAlarm;
}

// Whole hours are compared: with a limit of 10, 659 minutes is still 10 hours and not due, 660
// minutes is 11 and due. An interval that stays due is reported again only if m_bGeaendert was
// set, and the exchange clears that flag so this happens once.
void CWartung::Markiere()
{
    const bool bAlleNeu = std::exchange(m_bGeaendert, false);
    for (std::size_t i = 0; i < AnzahlZeilen(); ++i) {
        // Due once the counter passes the limit by a full hour.
        const bool bFaellig = m_daten.m_anGrenzwert[i] < m_daten.m_anZaehler[i] / 60;
        if (bFaellig && (!m_abAlarm[i] || bAlleNeu))
            m_u.meldungen.DiagnoseMeldung(kDiagnoseFaellig);
        m_abAlarm[i] = bFaellig;
    }
}

void CWartung::Quittiere(int i)
{
    if (!m_bOffen || i < 0 || static_cast<std::size_t>(i) >= AnzahlZeilen())
        return;
    // The row's alarm flag stays set until the next Takt runs Markiere.
    m_daten.m_anZaehler[static_cast<std::size_t>(i)] = 0;
    m_bGeaendert = true;
}

SWartungEinstellungen CWartung::Einstellungen() const
{
    SWartungEinstellungen e;
    for (std::size_t i = 0; i < CWartungDaten::kIntervalle; ++i) {
        e.anStunden[i] = m_daten.m_anZaehler[i] / 60;
        e.anGrenzwert[i] = m_daten.m_anGrenzwert[i];
        e.abAktiv[i] = m_daten.m_abAktiv[i] != 0;
    }
    e.nBetriebsstunden = m_daten.m_nBetriebsminuten / 60;
    return e;
}

void CWartung::UebernimmEinstellungen(const SWartungEinstellungen& e)
{
    const SWartungEinstellungen alt = Einstellungen();
    for (std::size_t i = 0; i < CWartungDaten::kIntervalle; ++i) {
        // Comparing hours protects the minutes the dialog cannot show: 125 minutes appear as 2
        // hours, 2 coming back leaves 125, and 3 stores 180.
        if (e.anStunden[i] != alt.anStunden[i])
            m_daten.m_anZaehler[i] = Minuten(e.anStunden[i]);
        m_daten.m_anGrenzwert[i] = e.anGrenzwert[i];
        m_daten.m_abAktiv[i] = e.abAktiv[i] ? 1 : 0;
    }
    if (e.nBetriebsstunden != alt.nBetriebsstunden)
        m_daten.m_nBetriebsminuten = Minuten(e.nBetriebsstunden);
    // m_bGeaendert is not raised here, so changed limits lead to a report only for rows that
    // become newly due at the next Takt.
    if (m_bOffen)
        Speichere();
}
