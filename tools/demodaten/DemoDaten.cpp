// Writes the configuration of an invented machine into a configuration directory with the
// program's own writers: Konfiguration_5, MaschineData_1, ProgrammEinstellungen_1 and the
// tool table WzVerwaltung_10, and the password file with the first password. Existing files are left alone unless --neu is given.
//
//   kerv_demodaten <configuration directory> [--neu]
#include "kern/konfiguration/KonfigurationDoc.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "kern/service/WartungDaten.h"
#include "kern/werkzeuge/WzVerwaltungDoc.h"
#include "DemoDaten.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Stands in for the operator so that the configuration document can run unattended. Questions get
// a yes, hints are dropped, and reported errors go to standard error and set m_bFehler.
class CJa final : public IKonfigurationRueckfragen {
public:
    bool FrageJaNein(int) override { return true; }
    void ZeigeHinweis(int) override {}
    void BeendeAnwendung() override {}
    void GibStartSperreFrei() override {}
    void ZeigeArchivFehler(const fs::path& pfad, bool, const std::string& grund) override
    {
        std::fprintf(stderr, "%s: %s\n", pfad.c_str(), grund.c_str());
        m_bFehler = true;
    }
    void ZeigeUnzulaessigeAnzahl(const std::string& feld, unsigned nWert, unsigned) override
    {
        std::fprintf(stderr, "%s: %u\n", feld.c_str(), nWert);
        m_bFehler = true;
    }
    // Once set, the flag stays set. SchreibeDemoKonfiguration reads it last, so an error that
    // arrived only through a callback still gives the result 1.
    bool m_bFehler = false;
};

// The same role for the tool table document. Its flag is tested together with the return values of
// OnNewDocument and OnSaveDocument, so a reported error stops the run even if the call returned
// true.
class CWzJa final : public IWzVerwaltungMelder {
public:
    bool FrageLeerDateiAnlegen() override { return true; }
    void BeendeProgramm() override {}
    void MeldeLadefehler(const fs::path& p, const std::string& g) override { Fehler(p, g); }
    void MeldeSpeicherfehler(const fs::path& p, const std::string& g) override { Fehler(p, g); }
    void MeldePlaetzeBehalten(const std::vector<int>&) override {}
    void MeldeKopierenNichtErlaubt() override {}
    void Fehler(const fs::path& p, const std::string& g)
    {
        std::fprintf(stderr, "%s: %s\n", p.c_str(), g.c_str());
        m_bFehler = true;
    }
    bool m_bFehler = false;
};

// The tool table of the demo passes: drills, milling cutters, the disc cutter on its own place
// 11, taps, both form cutters, a locked drill and a cutter on the manual place 15. Places 10 and
// 12 beside the disc take no tool: the tool screen blocks them, and the disc's cutting part uses
// offset 12 in the NC programs.
constexpr int kMagazinplaetze = 14;
// The manual place follows directly after the magazine, 14 + 1 = 15, so this value also serves as
// the total number of tool places.
constexpr int kManuellerPlatz = kMagazinplaetze + 1;

// Fills an array that already has its size: places beyond its end are skipped, never added. The
// blocked places are marked first, then each tool row is written to its place.
void Werkzeuge(CWzDatenArray& a)
{
    struct SWz {
        int nPlatz;
        int nTyp;
        double dDurchmesser;
        double dGewinde;
        bool bGesperrt;
        const char* pszName;
    };
    // The thread size is 0 except for the taps. Places 10 and 12 have no row here, so the blocked
    // state set below is not touched again by the second loop.
    const SWz kWz[] = {
        {1, WZ_TYP_BOHRER, 8.0, 0, false, "Bohrer 8"},
        {2, WZ_TYP_BOHRER, 5.0, 0, false, "Bohrer 5"},
        {3, WZ_TYP_BOHRER, 6.0, 0, false, "Bohrer 6"},
        {4, WZ_TYP_FRAESER, 10.0, 0, false, "Fraeser 10"},
        {5, WZ_TYP_FRAESER, 8.0, 0, false, "Fraeser 8"},
        {6, WZ_TYP_GEWINDEBOHRER, 6.0, 6.0, false, "M6"},
        {7, WZ_TYP_FORMFRAESER, 50.0, 0, false, "Formfraeser"},
        {8, WZ_TYP_FORMFRAESER_AK, 50.0, 0, false, "Formfraeser AK"},
        {9, WZ_TYP_GEWINDEBOHRER, 8.0, 8.0, false, "M8"},
        {11, WZ_TYP_SCHEIBENFRAESER, 250.0, 0, false, "Scheibe 250"},
        {13, WZ_TYP_BOHRER, 10.0, 0, true, "Bohrer 10"},
        {14, WZ_TYP_FRAESER, 12.0, 0, false, "Fraeser 12"},
        {kManuellerPlatz, WZ_TYP_FRAESER, 6.0, 0, false, "Fraeser 6 manuell"},
    };
    for (int p : {10, 12})
        if (p < a.GetSize())
            a[p].m_nStatus = WZ_STATUS_BLOCKIERT;
    for (const SWz& w : kWz) {
        // Place numbers are used directly as indexes, so place 15 needs an array of at least 16
        // elements.
        if (w.nPlatz >= a.GetSize())
            continue;
        CWzDaten& d = a[w.nPlatz]; // element i is place i; 0 is no place
        // The type's defaults come first so that the assignments below have the last word.
        d.SetzeTypVorgaben(w.nTyp, "freie Aufnahme");
        d.m_nTyp = static_cast<std::uint16_t>(w.nTyp);
        // The status bits are added with OR, so a locked tool such as the one on place 13 is both
        // occupied and locked.
        d.m_nStatus |= WZ_STATUS_BELEGT;
        if (w.bGesperrt)
            d.m_nStatus |= WZ_STATUS_GESPERRT;
        // The table gives diameters and the tool data holds radii: the 250 disc gets 125.
        d.m_dRadius1 = w.dDurchmesser / 2.0;
        d.m_strName = w.pszName;
        d.m_nMaterial = 1;
        // Only 6.0 is told apart here; any other thread size gets the M8 values. M6 gets pitch
        // 1.0, core hole 5.0, second radius 2.5 and speed 1700; M8 gets 1.25, 6.8, 3.4 and 1600. A
        // further size needs its own values in each of these choices.
        if (w.nTyp == WZ_TYP_GEWINDEBOHRER) {
            d.m_nGewindeart = 1;
            d.m_dGewindegroesse = w.dGewinde;
            // For a tap the second length takes the same value as the pitch.
            d.m_dSteigung = d.m_dLaenge2 = w.dGewinde == 6.0 ? 1.0 : 1.25;
            d.m_dKernbohrung = w.dGewinde == 6.0 ? 5.0 : 6.8;
            d.m_dRadius2 = d.m_dKernbohrung / 2.0;
            d.m_dDrehzahl = w.dGewinde == 6.0 ? 1700.0 : 1600.0;
        }
        if (w.nTyp == WZ_TYP_SCHEIBENFRAESER) {
            // A disc 10 thick on a shank of radius 20, 150 long, in a holder 60 long.
            d.m_dRadius2 = 20.0;
            d.m_dLaenge1 = 150.0;
            d.m_dLaenge2 = 10.0;
            d.m_dSchneidenlaenge = 10.0;
            d.m_dAufnahmeLaenge1 = 60.0;
            d.m_dAufnahmeRadius1 = 40.0;
        }
        if (w.nTyp == WZ_TYP_FORMFRAESER_AK)
            d.m_dWinkel = 90.0;
        // Stands after the type-specific blocks so that the speed for the manual place replaces
        // whatever was set before.
        if (w.nPlatz == kManuellerPlatz)
            d.m_dDrehzahl = CWzDaten::kMaxDrehzahlManuell;
    }
}

// A seven-metre machine with eight clamps, ten clamping places, a magazine of 14 tool places
// and one manual place.
void Maschine(CKonfigurationDoc& doc)
{
    auto& m = doc.m_ZedivorevDaten;
    m.m_dXMin = -500.0;
    m.m_dXMax = 7700.0;
    m.m_dYMin = -300.0;
    m.m_dYMax = 900.0;
    m.m_dZMin = -310.0;
    m.m_dZMax = 450.0;
    m.m_dZSicherheitsebene = 400.0;
    m.m_dXMaxSpannbock = 7000.0;
    m.m_dKabinenoffsetRechtsX = 1250.0;
    m.m_dKabinenoffsetLinksX = 1150.0;
    m.m_dAufspannversatzX = 12.5;
    m.m_dSpannbockIdealabstand = 650.0;
    m.m_dSpannbockIdealueberstand = 85.0;
    m.m_dMinProfilueberstand = 30.0;
    m.m_dOffsetSicherheitsebene = 15.0;
    m.m_dOffsetStoerfreieEbene = 25.0;
    m.m_dDornversatzX = -2.5;
    m.m_dAntastAbstand = 40.0;
    m.m_dFreifahrenXMin = 120.0;
    m.m_dFreifahrenXMax = 6900.0;
    m.m_nAnzahlSpannboecke = 8;
    m.m_nAnzahlAufspannplaetze = 10;
    // This count includes the manual place, so it is 15 while the magazine count below is 14. Both
    // are passed on to the tool table document later.
    m.m_nAnzahlWerkzeugplaetze = kManuellerPlatz;
    m.m_nAnzahlMagazinplaetze = kMagazinplaetze;

    auto& typ = doc.m_ZedivorevDatenTyp;
    typ.m_lMaxDrehzahl = 24000;

    // The size must agree with m_nAnzahlSpannboecke above, as must that of the clamping places
    // below with m_nAnzahlAufspannplaetze.
    doc.m_aSpannbockDaten.resize(8);
    for (std::size_t i = 0; i < doc.m_aSpannbockDaten.size(); ++i) {
        auto& s = doc.m_aSpannbockDaten[i];
        s.m_dBreiteX = 90.0;
        s.m_dOffsetLinks = 5.0;
        s.m_dOffsetRechts = 5.0;
        s.m_dNutzbreiteX = 80.0;
        s.m_dYNull = 100.0;
        s.m_dYMax = 120.0;
        s.m_dYMin = 20.0;
        s.m_dZNull = 50.0;
        s.m_dZMax = 60.0;
        s.m_dZMin = -40.0;
        s.m_dReduktionZ = 5.0;
        s.m_dNiederhalterX = 60.0;
        s.m_bEinzelspannung = 1;
        s.m_bNiederhalterRechts = 1;
        s.m_bNiederhalterLinks = 1;
        s.m_dMarkierungXVersatz = 10.0;
        // Each clamp gets a 700 wide travel range, and the ranges start 820 apart, which leaves
        // 120 between neighbours. Clamp 0 runs from 200 to 900 and stands at 500; clamp 7 runs
        // from 5940 to 6640 and stands at 6240, below the limit of 7000 set above.
        s.m_dMinPosition = 200.0 + 820.0 * double(i);
        s.m_dMaxPosition = s.m_dMinPosition + 700.0;
        s.m_dPosition = s.m_dMinPosition + 300.0;
    }
    auto& plaetze = doc.m_AufspannplatzVerwaltung.m_aAufspannplaetze;
    plaetze.resize(10);
    // Ten places 650 apart, from 0 to 5850.
    for (std::size_t i = 0; i < plaetze.size(); ++i)
        plaetze[i].m_dPosition = 650.0 * double(i);
    doc.m_Programmeinstellungen.m_strStandardverzeichnisLesen = "/tmp";
    doc.m_Programmeinstellungen.m_strStandardverzeichnisSchreiben = "/tmp";
}

} // namespace

// The machine configuration comes before the tool table, because the table's place counts are read
// from the configuration document. Each part checks for its own file, so a directory that is only
// partly filled gets what it lacks.
int SchreibeDemoKonfiguration(const fs::path& dir, bool bNeu)
{
    // With an error_code the directory and remove calls report failure through ec instead of
    // throwing.
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path sicherung = dir / "_sicherung";
    fs::create_directories(sicherung, ec);
    // Removing the archives is all that bNeu does: the checks further down then find no file and
    // write it again. The password is not in this list.
    if (bNeu)
        for (const char* n : {"Konfiguration_5", "MaschineData_1", "ProgrammEinstellungen_1",
                              "WzVerwaltung_10", "Wartung_1"})
            fs::remove(dir / n, ec);

    CKonfigurationZeiger zeiger;
    CJa ja;
    {
        CKonfigurationDoc doc(dir, sicherung, zeiger, ja);
        // Asked before OnNewDocument, so the answer describes the directory as it was found,
        // whatever that call does to it.
        const bool bGabEs = fs::exists(dir / "Konfiguration_5");
        if (!doc.OnNewDocument())
            return 1;
        // Konfiguration_5 alone decides here. If it was there, the demo values are neither filled
        // in nor saved.
        if (!bGabEs) {
            Maschine(doc);
            if (!doc.OnSaveDocument(doc.GetPathName()))
                return 1;
        }
        CWzJa wzJa;
        // The counts come from the document, not from the constants above, so a tool table added
        // to an existing configuration follows that machine's number of places.
        CWzVerwaltungEinstellungen e{dir, sicherung, doc.m_ZedivorevDaten.m_nAnzahlWerkzeugplaetze,
                                     doc.m_ZedivorevDaten.m_nAnzahlMagazinplaetze};
        CWzDatenArray* pWz = nullptr;
        // As with the configuration, the check must come before the document is set up, or a file
        // created on the way could pass for an old one.
        const bool bWzGabEs = fs::exists(dir / "WzVerwaltung_10");
        CWzVerwaltungDoc wz(e, wzJa, &pWz);
        if (!wz.OnNewDocument() || wzJa.m_bFehler)
            return 1;
        if (!bWzGabEs) {
            Werkzeuge(wz.m_arrWzDaten);
            if (!wz.OnSaveDocument(wz.AktuellerDateiPfad()) || wzJa.m_bFehler)
                return 1;
        }
    }
    // The maintenance intervals after 11 running hours: the 10-hour interval is due.
    if (!fs::exists(dir / "Wartung_1")) {
        CWartungDaten w;
        // The counters hold minutes: 11 * 60 = 660, which is 60 past an interval of 10 hours.
        w.m_anZaehler.fill(11 * 60);
        w.m_nBetriebsminuten = 11 * 60;
        plattform::CArchiv ar;
        // The data is first serialized into the archive object and only then written to its file
        // by SpeichereDatei.
        w.Serialize(ar);
        std::string strGrund;
        if (!ar.SpeichereDatei(dir / "Wartung_1", &strGrund)) {
            std::fprintf(stderr, "%s\n", strGrund.c_str());
            return 1;
        }
    }
    CKonfigurationsPasswort passwort(dir);
    // Called on every run that gets this far, with or without bNeu; a failure ends with 1 and its
    // reason on standard error.
    if (!passwort.LegeAn()) {
        std::fprintf(stderr, "%s\n", passwort.Fehler().c_str());
        return 1;
    }
    // The backups belong to the running installation, not to the shipped demo.
    fs::remove_all(sicherung, ec);
    // Catches errors that CJa was told about while the document calls themselves returned true.
    return ja.m_bFehler ? 1 : 0;
}
