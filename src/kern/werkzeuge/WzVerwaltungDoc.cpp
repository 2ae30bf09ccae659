/*
 * Brings the tool table from file to program and back. Opening picks a path, loads it, upgrades an
 * older file, fits the table to the machine's places and only then publishes the pointer and
 * remembers the path. The editing methods follow one pattern: ask the matching rule, change the
 * record, set the modified flag, save to the remembered path. They therefore need a successful
 * open before them. A change stays in memory with the flag set when its save fails.
 */
#include "kern/werkzeuge/WzVerwaltungDoc.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The decimal number after the first '_' of a file name (atoi rules), 0 when there is none.
int NummerNachUnterstrich(const std::string& name)
{
    // "WzVerwaltung_9" gives 9, "WzVerwaltung" gives 0.
    const auto pos = name.find('_');
    return pos == std::string::npos ? 0 : plattform::LeseInt(std::string_view(name).substr(pos + 1));
}

bool Gesperrt(const CWzDaten& d)
{
    return (d.m_nStatus & WZ_STATUS_GESPERRT) != 0;
}

} // namespace

CWzVerwaltungDoc::CWzVerwaltungDoc(CWzVerwaltungEinstellungen einstellungen,
                                   IWzVerwaltungMelder& melder, CWzDatenArray** ppWzDatenArray)
    : m_einstellungen(std::move(einstellungen)), m_melder(melder), m_ppWzDatenArray(ppWzDatenArray)
{
}

CWzVerwaltungDoc::~CWzVerwaltungDoc()
{
    // The pointer is cleared only while it still refers to this table, so the table of another
    // document published since is left alone.
    if (m_ppWzDatenArray && *m_ppWzDatenArray == &m_arrWzDaten)
        *m_ppWzDatenArray = nullptr;
}

fs::path CWzVerwaltungDoc::AktuellerDateiPfad() const
{
    return m_einstellungen.konfigurationVerzeichnis /
           (std::string(kDateiName) + "_" + std::to_string(CWzDaten::kSchema));
}

fs::path CWzVerwaltungDoc::SicherungsPfad() const
{
    return m_einstellungen.sicherungVerzeichnis /
           (std::string(kDateiName) + "_" + std::to_string(CWzDaten::kSchema) + ".bak");
}

// "WzVerwaltung_10" reversed begins with "01" and yields 1, so class records are expected;
// "WzVerwaltung" begins with a letter and yields 0. The stem drops ".bak", so a backup is judged
// like its original.
bool CWzVerwaltungDoc::DateiMitKlassen(const fs::path& datei)
{
    // The title read backwards as a number: its trailing digits, reversed.
    std::string titel = datei.stem().string();
    std::reverse(titel.begin(), titel.end());
    return plattform::LeseLong(titel) != 0;
}

bool CWzVerwaltungDoc::Serialize(plattform::CArchiv& ar, const fs::path& datei)
{
    // Has to happen before the table is passed on, because each record asks the archive for this
    // setting while loading.
    ar.SetzeMitKlassen(DateiMitKlassen(datei));
    return m_arrWzDaten.Serialize(ar);
}

bool CWzVerwaltungDoc::OnNewDocument()
{
    const fs::path& verzeichnis = m_einstellungen.konfigurationVerzeichnis;
    std::error_code ec;
    if (verzeichnis.empty() || !fs::is_directory(verzeichnis, ec))
        return false;

    // The newest file of a schema this program knows; backups and other extensions never count.
    fs::path pfad = AktuellerDateiPfad();
    // Below every possible file number, so even a file numbered 0 is taken. If nothing matches,
    // the path stays the current one and opening it leads to the question about an empty table.
    int nBeste = -1;
    for (const std::string& name : plattform::SucheDateien(verzeichnis, std::string(kDateiName) + "*")) {
        if (name.find('.') != std::string::npos)
            continue;
        const auto pos = name.find('_');
        if (pos == std::string::npos || pos + 1 == name.size())
            continue;
        const int v = NummerNachUnterstrich(name);
        // With files 8, 10 and 11 present, 10 wins: 11 exceeds kSchema and its layout is unknown
        // here.
        if (v > nBeste && v <= CWzDaten::kSchema) {
            nBeste = v;
            pfad = verzeichnis / name;
        }
    }

    if (!Oeffne(pfad, nBeste))
        return false;
    Veroeffentliche();
    // Oeffne may have changed the path to the current file name, and later saves must go there.
    m_pfad = pfad;
    return true;
}

bool CWzVerwaltungDoc::OnOpenDocument(const fs::path& pfad)
{
    // The document keeps the name it was opened under, also when the table went to the
    // current file name.
    fs::path gespeichert = pfad;
    if (!Oeffne(gespeichert, NummerNachUnterstrich(pfad.filename().string())))
        return false;
    Veroeffentliche();
    m_pfad = pfad;
    return true;
}

// The path is in and out: it ends as the name under which the table was last stored. On a load
// fault the previous table is still intact.
bool CWzVerwaltungDoc::Oeffne(fs::path& pfad, int nVersion)
{
    switch (Lade(pfad)) {
    case Ladeergebnis::fehlerhaft:
        return false;
    case Ladeergebnis::nichtLesbar:
        return LegeLeereTabelleAn(pfad);
    case Ladeergebnis::geladen:
        break;
    }
    // An older file is upgraded by saving the table under the current name; it stays itself.
    if (nVersion < CWzDaten::kSchema) {
        // Version 8 is below 10, so the table goes to "WzVerwaltung_10". The path is switched
        // first so that the size adjustment below also writes there and not into the old file.
        pfad = AktuellerDateiPfad();
        OnSaveDocument(pfad);
    }
    PasseGroesseAn(pfad);
    return true;
}

CWzVerwaltungDoc::Ladeergebnis CWzVerwaltungDoc::Lade(const fs::path& pfad)
{
    // No bytes means the file could not be read at all, which leads to the offer of an empty
    // table; unusable content is reported as a fault instead.
    auto bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return Ladeergebnis::nichtLesbar;
    plattform::CArchiv ar(std::move(*bytes));
    if (!Serialize(ar, pfad)) {
        // A count the data cannot hold is reported like a string that runs past the end.
        const plattform::ArchivFehler f =
            ar.IstFehlerfrei() ? plattform::ArchivFehler::falscheLaenge : ar.Fehler();
        m_melder.MeldeLadefehler(pfad, plattform::ArchivFehlerText(f));
        return Ladeergebnis::fehlerhaft;
    }
    return Ladeergebnis::geladen;
}

bool CWzVerwaltungDoc::LegeLeereTabelleAn(fs::path& pfad)
{
    if (!m_melder.FrageLeerDateiAnlegen()) {
        m_melder.BeendeProgramm();
        return false;
    }
    m_arrWzDaten = CWzDatenArray();
    // One more than the places, because element 0 is not a place: 24 places give 25 elements,
    // numbered 1 to 24.
    m_arrWzDaten.SetSize(m_einstellungen.nWzPlaetze + 1);
    for (int i = 1; i < m_arrWzDaten.GetSize(); ++i)
        m_arrWzDaten[i].m_nPlatz = static_cast<std::uint16_t>(i);
    // Set before saving, so that a failed save leaves the document marked as changed.
    SetModifiedFlag();
    pfad = AktuellerDateiPfad();
    OnSaveDocument(pfad);
    return true;
}

void CWzVerwaltungDoc::PasseGroesseAn(const fs::path& pfad)
{
    const int n = m_einstellungen.nWzPlaetze + 1;
    const int nAlt = m_arrWzDaten.GetSize();
    if (nAlt == n)
        return;
    if (nAlt > n) {
        // Shrinking must not lose a tool: keep table and file until the places are emptied.
        std::vector<int> aBelegt;
        // Looks only at the places that would be cut off. With 24 places and a table of 31
        // elements these are 25 to 30; a single tool there keeps the whole table.
        for (int p = n; p < nAlt; ++p)
            if (IstPlatzMitWerkzeug(p))
                aBelegt.push_back(p);
        if (!aBelegt.empty()) {
            m_melder.MeldePlaetzeBehalten(aBelegt);
            return;
        }
    }
    m_arrWzDaten.SetSize(n);
    // Runs only when the table grew; after shrinking, nAlt is already above n.
    for (int i = nAlt; i < n; ++i)
        m_arrWzDaten[i].m_nPlatz = static_cast<std::uint16_t>(i);
    SetModifiedFlag();
    OnSaveDocument(pfad);
}

// Either sign is enough: a tool type without registration counts as well as a registration without
// a type.
bool CWzVerwaltungDoc::IstPlatzMitWerkzeug(int p) const
{
    const CWzDaten& d = m_arrWzDaten[p];
    return d.HatWerkzeug() || (d.m_nStatus & WZ_STATUS_BELEGT) != 0;
}

void CWzVerwaltungDoc::Veroeffentliche()
{
    if (m_ppWzDatenArray)
        *m_ppWzDatenArray = &m_arrWzDaten;
}

bool CWzVerwaltungDoc::OnSaveDocument(const fs::path& pfad)
{
    plattform::CArchiv ar;
    Serialize(ar, pfad);
    // The backup takes the same bytes and goes first, so it can exist even when writing the file
    // itself fails.
    if (!m_einstellungen.sicherungVerzeichnis.empty())
        plattform::SchreibeDateiAtomar(SicherungsPfad(), ar.Daten());
    std::string fehler;
    if (!plattform::SchreibeDateiAtomar(pfad, ar.Daten(), &fehler)) {
        m_melder.MeldeSpeicherfehler(pfad, fehler);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CWzVerwaltungDoc::KannAnmelden(int p) const
{
    // Both upper limits are needed: the table may be larger than the machine when occupied places
    // were kept, and it is empty before the first open.
    if (p < 1 || p > m_einstellungen.nWzPlaetze || p >= m_arrWzDaten.GetSize())
        return false;
    const CWzDaten& d = m_arrWzDaten[p];
    return !d.HatWerkzeug() && !d.IstNurBlockiert();
}

bool CWzVerwaltungDoc::KannAendern(int p) const
{
    if (p < 1 || p > m_einstellungen.nWzPlaetze || p >= m_arrWzDaten.GetSize())
        return false;
    const CWzDaten& d = m_arrWzDaten[p];
    return d.HatWerkzeug() && !d.IstNurBlockiert();
}

bool CWzVerwaltungDoc::KannSperren(int p) const
{
    // Together with KannFreigeben this splits the changeable places in two: exactly one of them
    // holds for each.
    return KannAendern(p) && !Gesperrt(m_arrWzDaten[p]);
}

bool CWzVerwaltungDoc::KannFreigeben(int p) const
{
    return KannAendern(p) && Gesperrt(m_arrWzDaten[p]);
}

bool CWzVerwaltungDoc::Sperre(int p)
{
    if (!KannSperren(p))
        return false;
    m_arrWzDaten[p].m_nStatus |= WZ_STATUS_GESPERRT;
    SetModifiedFlag();
    return OnSaveDocument(m_pfad);
}

bool CWzVerwaltungDoc::Freigebe(int p)
{
    if (!KannFreigeben(p))
        return false;
    // Only the lock bit goes: 0x21 becomes 0x01 and the tool stays registered.
    m_arrWzDaten[p].m_nStatus &= static_cast<std::uint16_t>(~WZ_STATUS_GESPERRT);
    SetModifiedFlag();
    return OnSaveDocument(m_pfad);
}

bool CWzVerwaltungDoc::Abmelde(int p)
{
    if (!KannAendern(p))
        return false;
    m_arrWzDaten[p].Abmelden();
    SetModifiedFlag();
    return OnSaveDocument(m_pfad);
}

bool CWzVerwaltungDoc::Kopiere(int nQuelle, int nZiel)
{
    // The copy dialog names the first manual place when "manuell" is chosen; on a machine
    // without manual places that place is not in the table.
    if (!KannAendern(nQuelle) || nZiel < 1 || nZiel >= m_arrWzDaten.GetSize())
        return false;
    CWzDaten& ziel = m_arrWzDaten[nZiel];
    if (ziel.IstNurBlockiert()) {
        m_melder.MeldeKopierenNichtErlaubt();
        return false;
    }
    // Saved before the assignment, which overwrites the whole record including status and place
    // number. Copying place 3 to 7 would otherwise leave two records numbered 3.
    const std::uint16_t nPlatz = ziel.m_nPlatz;
    ziel = m_arrWzDaten[nQuelle];
    ziel.m_nPlatz = nPlatz;
    SetModifiedFlag();
    return OnSaveDocument(m_pfad);
}

std::vector<int> CWzVerwaltungDoc::KopierZiele(int nQuelle) const
{
    std::vector<int> aZiele;
    if (nQuelle < 1 || nQuelle >= m_arrWzDaten.GetSize())
        return aZiele;
    const CWzDaten& quelle = m_arrWzDaten[nQuelle];
    for (int i = 1; i < m_arrWzDaten.GetSize(); ++i) {
        // A registered source drops out of its own list here. The blocked bit is not looked at;
        // Kopiere refuses such a target itself.
        if ((m_arrWzDaten[i].m_nStatus & WZ_STATUS_BELEGT) == 0 &&
            quelle.IstFuerPlatzZulaessig(i, m_einstellungen.nMagazinPlaetze))
            aZiele.push_back(i);
    }
    return aZiele;
}

void CWzVerwaltungDoc::BlockiereFestePlaetze()
{
    // Changes the table in memory only, without flag or save. An empty place goes from 0x00 to
    // 0x40 and takes no command; one with a registered tool becomes 0x41, so the tool can still be
    // de-registered, which leaves 0x40. Smaller tables are skipped.
    for (int p : {10, 12})
        if (p < m_arrWzDaten.GetSize())
            m_arrWzDaten[p].m_nStatus |= WZ_STATUS_BLOCKIERT;
}
