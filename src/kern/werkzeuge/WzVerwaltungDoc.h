#pragma once
// The tool table document: finds, loads and upgrades the tool table file, keeps the table as
// large as the machine has places, saves it with its backup and publishes it to the program.
// The editing rules of the tool screen live here too, so that they run without a window.

#include "kern/werkzeuge/WzDatenArray.h"
#include "kern/werkzeuge/WzVerwaltungMelder.h"

#include <filesystem>
#include <string_view>
#include <vector>

// What the document takes from the directory file and the machine data.
struct CWzVerwaltungEinstellungen {
    std::filesystem::path konfigurationVerzeichnis; // g_strKonfigurationVerzeichnis
    std::filesystem::path sicherungVerzeichnis;     // g_strKonfigurationSicherungVerzeichnis
    int nWzPlaetze = 0;      // tool places of the machine data
    int nMagazinPlaetze = 0; // magazine places; the places above are manual places
};

class CWzVerwaltungDoc {
public:
    static constexpr std::string_view kDateiName = "WzVerwaltung";

    // ppWzDatenArray is the program's g_pWzDatenArray: set after a successful open, cleared
    // when the document goes.
    CWzVerwaltungDoc(CWzVerwaltungEinstellungen einstellungen, IWzVerwaltungMelder& melder,
                     CWzDatenArray** ppWzDatenArray);
    ~CWzVerwaltungDoc();
    CWzVerwaltungDoc(const CWzVerwaltungDoc&) = delete;
    CWzVerwaltungDoc& operator=(const CWzVerwaltungDoc&) = delete;

    // Opens the newest tool table file of the configuration directory, or an empty table
    // after question 32924.
    bool OnNewDocument();
    // Opens the named tool table file.
    bool OnOpenDocument(const std::filesystem::path& pfad);
    // Writes the backup (its failure does not count), then the file.
    bool OnSaveDocument(const std::filesystem::path& pfad);
    // Chooses from the file name whether the archive carries class records, then exchanges
    // the table. Loading returns false when the data are faulty.
    bool Serialize(plattform::CArchiv& ar, const std::filesystem::path& datei);

    // A file whose title ends in digits that are not all zeros was written with class records.
    static bool DateiMitKlassen(const std::filesystem::path& datei);
    // "<configuration directory>/WzVerwaltung_10" and "<backup directory>/WzVerwaltung_10.bak".
    std::filesystem::path AktuellerDateiPfad() const;
    std::filesystem::path SicherungsPfad() const;

    const std::filesystem::path& GetPathName() const { return m_pfad; }
    bool IsModified() const { return m_bGeaendert; }
    void SetModifiedFlag(bool b = true) { m_bGeaendert = b; }
    const CWzVerwaltungEinstellungen& Einstellungen() const { return m_einstellungen; }

    // --- rules of the tool screen; p is a place number ---
    bool IstManuellerPlatz(int p) const { return p > m_einstellungen.nMagazinPlaetze; }
    bool KannAnmelden(int p) const;
    bool KannAendern(int p) const; // also de-register and copy
    bool KannSperren(int p) const;
    bool KannFreigeben(int p) const;
    // Lock or release the tool on p and save; false when the rule does not allow it or the
    // save failed.
    bool Sperre(int p);
    bool Freigebe(int p);
    // De-registers the tool on p (after the operator confirmed it) and saves.
    bool Abmelde(int p);
    // Copies the tool of place nQuelle to nZiel, keeping nZiel's place number, and saves. A
    // target whose status is exactly "blocked" is refused with message 33411.
    bool Kopiere(int nQuelle, int nZiel);
    // Places a tool of nQuelle may be copied to: free of a tool registration and admissible.
    std::vector<int> KopierZiele(int nQuelle) const;
    // Places 10 and 12 of this machine never take a tool; marked whenever the list is filled.
    void BlockiereFestePlaetze();

    CWzDatenArray m_arrWzDaten;
    // Sort direction of the tool screen: 1 places ascending, 0 descending. The NC program
    // writer orders its elements by it while the screen is open.
    int m_nSortierung = 1;

private:
    enum class Ladeergebnis { geladen, nichtLesbar, fehlerhaft };

    bool Oeffne(std::filesystem::path& pfad, int nVersion);
    Ladeergebnis Lade(const std::filesystem::path& pfad);
    bool LegeLeereTabelleAn(std::filesystem::path& pfad);
    void PasseGroesseAn(const std::filesystem::path& pfad);
    bool IstPlatzMitWerkzeug(int p) const;
    void Veroeffentliche();

    CWzVerwaltungEinstellungen m_einstellungen;
    IWzVerwaltungMelder& m_melder;
    CWzDatenArray** m_ppWzDatenArray;
    std::filesystem::path m_pfad;
    bool m_bGeaendert = false;
};
