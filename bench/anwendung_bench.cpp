// Machining passes read from disk and evaluated in the program's own environment: the real
// tool search, tool reach, direction check and travel-range statement (two safe heights and
// two travel paths per element and variant). The trial set-up reads one pass per 50 ms tick,
// so a pass of ten calls with five elements each must take well under 5 ms.
#include "AuswertungsTestdaten.h"

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/Codepage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture SInstallation writes a small installation to disk, loads its definition files and
// links machine, clamps and tools into one program context. The benchmark lays the evaluation
// environment over that context once and brings it up to date before the timed loop. Each
// iteration then reads the same pass file into a fresh CBgDaten that points at this environment,
// and the run is broken off if the pass is not complete and free of errors. The fixture must
// outlive the environment, which is built from its members, and it takes its directory away at the
// end.
constexpr int AUFRUFE = 10;
constexpr int ELEMENTE_JE_AUFRUF = 5;

class CKeineFehler final : public IFehlerSenke {
public:
    // Reports are counted and not displayed, so reading a pass inside the timed loop never waits
    // for output.
    void ZeigeFehler(const CFehlerDaten&) override { ++m_nAnzahl; }
    int m_nAnzahl = 0;
};

class CKeineTestausgabe final : public ITestausgabe {
public:
    void ZeigeTestausgabe(const std::string&) override {}
};

// An installation in a temporary directory: definition files, one macro of five grooves on
// the end face cut with a disc cutter, the profile, and a pass of ten calls of that macro.
struct SInstallation {
    // The order matters: directories first, then the files, then loading the definitions from
    // them, and last the context with machine, clamps and tools.
    SInstallation()
    {
        std::string muster = (fs::temp_directory_path() / "kerv_bench_bg_XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the writable buffer of the string and
        // muster holds the real name only afterwards. Without a directory there is nothing to
        // measure, hence the abort.
        if (::mkdtemp(muster.data()) == nullptr)
            std::abort();
        m_Dir = muster;
        // Schreibe opens its files with ofstream, which creates no directories, so all five must
        // exist before the first call.
        for (const char* d : {"system", "makro", "profile", "bg", "dxf"})
            fs::create_directories(m_Dir / d);
        // The element takes a position as its three parameters. Its start and end position differ
        // only in y, from 0 to 10 at z -5, and the direction vector has just a z part of -1.
        Schreibe("system/B000020",
                 {"Basiselement Nut mit Scheibenfräser",
                  "zulässige Bearbeitungsseiten:oben,rechts,unten,links,anfang,ende",
                  "Anzahl Variablen-Parameter:1", "Anzahl Basiselement Parameter:3",
                  "Parameter Definition:X-Position:X-Relativ:2::::",
                  "Parameter Definition:Y-Position:Y-Relativ:2::::",
                  "Parameter Definition:Z-Position:Z-Relativ:2::::", "Werkzeugparameter",
                  "WZ-Typ:Scheibenfräser", Zuweisung("Radius 1 Max", "keine Achszuordnung", "V0=80"),
                  Zuweisung("Länge 1 Min", "keine Achszuordnung", "V0=100"),
                  Zuweisung("Länge 2 Max", "keine Achszuordnung", "V0=5"), "Richtungsvektor",
                  Zuweisung("x", "X-Relativ", "U0=0"), Zuweisung("y", "Y-Relativ", "U1=0"), Zuweisung("z", "Z-Relativ", "U2=-1"),
                  Zuweisung("w", "keine Achszuordnung", "U3=0"), "Verfahrbereich", Zuweisung("a", "X-Relativ", "U0=0"),
                  Zuweisung("b", "X-Relativ", "U1=0"), Zuweisung("c", "Y-Relativ", "U2=0"), Zuweisung("d", "Y-Relativ", "U3=10"),
                  Zuweisung("e", "Z-Relativ", "U4=0"), Zuweisung("f", "Z-Relativ", "U5=-5"), "", "Start-End-Position",
                  Zuweisung("a", "X-Relativ", "U0=0"), Zuweisung("b", "Y-Relativ", "U1=0"), Zuweisung("c", "Z-Relativ", "U2=-5"),
                  Zuweisung("d", "X-Relativ", "U3=0"), Zuweisung("e", "Y-Relativ", "U4=10"), Zuweisung("f", "Z-Relativ", "U5=-5"),
                  "NC-Unterprogramm:L9020"});
        Schreibe("system/G000020", {"Graphikelementaufruf:Strecke", "Anzahl Parameter:0"});
        std::vector<std::string> makro = {"/*   QEX-Version : 3.0", "Bearbeitungsseite:oben"};
        // Each element adds 12 * i to T1, so the five grooves lie at offsets 0, 12, 24, 36 and 48.
        // The step of 12 is larger than the 10 that one groove covers in y, so neighbours do not
        // overlap.
        for (int i = 0; i < ELEMENTE_JE_AUFRUF; ++i)
            makro.insert(makro.end(), {"Basiselementaufruf:Nut:B000020", "Bearbeitungsseite:oben:0",
                                       "Anzahl Basiselement Parameter:3", Zuweisung("x", "X-Relativ", "U0=T0"),
                                       Zuweisung("y", "Y-Relativ", "U1=T1+" + std::to_string(12 * i)),
                                       Zuweisung("z", "Z-Relativ", "U2=0")});
        Schreibe("makro/M000020", makro);
        Schreibe("makro/T000020.01", {"Kopf", "Anzahl Eintraege:1", "N1:50"});
        Schreibe("profile/200000.01",
                 {"Profil-Datei-Version     :3.0", "Profiltyp                :Nutprofil",
                  "Hüllkurve                :", "min. Höhe                :       0.0 mm",
                  "max. Höhe                :      60.0 mm", "min. Breite              :       0.0 mm",
                  "max. Breite              :      80.0 mm", "Kollisionskurve          :",
                  "min. Höhe                :       0.0 mm", "max. Höhe                :      60.0 mm",
                  "min. Breite              :       0.0 mm", "max. Breite              :      80.0 mm",
                  "max. Spannbockabstand    :    2400.0 mm"});
        std::vector<std::string> bg = {K("Bg-Datei-Version", "6.0"), K("Bearbeitungsgang", "BG000001.01"),
                                       "", K("Profill\u00e4nge", "2000.0"), K("Profiltyp", "200000.01"),
                                       K("Soll-Anzahl", "1"), K("Spannvorgaben benutzen", "0")};
        // The ten calls differ only in X, which runs from 10 in steps of 4 up to 46. Their number
        // must stay AUFRUFE, because the benchmark checks the element count against it.
        for (int i = 0; i < AUFRUFE; ++i)
            bg.insert(bg.end(), {"", K("Macro-Aufruf", "Nut:M00002001"), K("Bearbeitungsseite", "ende:0"),
                                 K("Spiegelachsen", ""), K("Anzahl Macro-Parameter", "2"),
                                 Zuweisung("X", "X-Relativ", "U0=" + std::to_string(10 + 4 * i)),
                                 Zuweisung("Y", "Y-Relativ", "U1=5")});
        Schreibe("bg/BG000001.01", bg);
        // The definition files are loaded once, after both have been written, so this work stays
        // outside the measured time.
        m_BasisDateien.Lade(m_Dir / "system", m_Fehler);

        // A reference, so that the three paths are set in the context itself and not in a copy.
        auto& v = m_Kontext.m_Verzeichnisse;
        v.g_strMakroVerzeichnis = (m_Dir / "makro").string();
        v.g_strProfilVerzeichnis = (m_Dir / "profile").string();
        v.g_strDxfSymbolVerzeichnis = (m_Dir / "dxf").string();
        NcTestmaschine(m_Maschine);
        // Both counts match the tool places 1 to 12 filled below. Whoever changes one of them must
        // change the array size and the loop too.
        m_Maschine.m_nAnzahlWerkzeugplaetze = 12;
        m_Maschine.m_nAnzahlMagazinplaetze = 12;
        m_Spannboecke.resize(1);
        m_Spannboecke[0].m_dYNull = 500.0;
        ZeigeKonfiguration(m_Kontext, m_Maschine, m_Spannboecke, m_Plaetze, m_Verwaltung);
        // Twelve places: drills everywhere but on place 9, the disc cutter.
        m_Werkzeuge.SetSize(13);
        // Places count from 1, so the array has 13 entries and index 0 keeps its default values.
        for (int p = 1; p <= 12; ++p) {
            CWzDaten& t = m_Werkzeuge[p];
            t.m_nPlatz = static_cast<std::uint16_t>(p);
            t.m_nStatus = WZ_STATUS_BELEGT;
            t.m_nTyp = WZ_TYP_BOHRER;
            // The radii grow from 2.5 on place 1 to 8.0 on place 12, so no two drills are alike.
            t.m_dRadius1 = 2.0 + p * 0.5;
            t.m_dLaenge1 = 150.0;
        }
        // Place 9 was filled as a drill by the loop and keeps its place number and occupied status
        // from there. Only type and dimensions are replaced.
        CWzDaten& s = m_Werkzeuge[9];
        s.m_nTyp = WZ_TYP_SCHEIBENFRAESER;
        s.m_dRadius1 = 125.0, s.m_dRadius2 = 20.0;
        s.m_dLaenge1 = 150.0, s.m_dLaenge2 = 10.0, s.m_dSchneidenlaenge = 10.0;
        s.m_dAufnahmeLaenge1 = 60.0, s.m_dAufnahmeRadius1 = 40.0;
        // The context keeps the bare address of a member. A copied fixture would still point at
        // the tools of the original, and its destructor would delete the shared directory, so an
        // instance should stay where it was built.
        m_Kontext.g_pWzDatenArray = &m_Werkzeuge;
    }
    ~SInstallation()
    {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor. If the removal fails, the directory simply stays behind.
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }

    void Schreibe(const std::string& name, const std::vector<std::string>& zeilen) const
    {
        // Binary mode keeps the written line ends exactly as CR LF on every platform. The stream
        // closes on return, so a file is complete before the next step reads it.
        std::ofstream f(m_Dir / name, std::ios::binary);
        for (const auto& z : zeilen)
            f << plattform::AusUtf8(z) << "\r\n";
    }

    fs::path m_Dir;
    CProgrammKontext m_Kontext;
    CBasisDateiListe m_BasisDateien;
    CKeineFehler m_Fehler;
    CKeineTestausgabe m_Ausgabe;
    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Spannboecke;
    CAufspannplatzVerwaltung m_Plaetze;
    CSpannbockVerwaltung m_Verwaltung;
    CWzDatenArray m_Werkzeuge;
};

} // namespace

// One pass of ten calls with five elements each, read and evaluated; reported as passes and
// as base elements per second.
static void BM_BgLesenUndAuswerten(benchmark::State& state)
{
    // Writing the files and loading the definitions happen here, before the loop, and are not
    // timed.
    SInstallation inst;
    const plattform::CStringtabelle texte = DeutscheTexte();
    CAuswertungsumgebung umgebung(inst.m_Kontext, inst.m_BasisDateien, texte, inst.m_Fehler,
                                  inst.m_Ausgabe);
    // Returning before the loop is enough after SkipWithError; the run is then reported as failed
    // instead of giving a time.
    if (!umgebung.Aktualisiere()) {
        state.SkipWithError("environment incomplete");
        return;
    }
    const fs::path pfad = inst.m_Dir / "bg" / "BG000001.01";
    std::size_t nElemente = 0;
    for (auto _ : state) {
        // A new object for each iteration, so that no elements of the previous read remain. Its
        // construction and destruction are part of the measured time.
        CBgDaten bg;
        // Must be set before LeseDatei, since reading also evaluates the calls and needs the
        // environment for that.
        bg.m_pUmgebung = &umgebung.Basis();
        // Ten calls of five elements must give exactly 50. Without this check a pass that broke
        // off early would show up as a very fast one.
        if (bg.LeseDatei(pfad, 8) != 0 || bg.m_nStatus != 0 ||
            bg.m_aBasisEintraege.size() != AUFRUFE * ELEMENTE_JE_AUFRUF) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError("pass not evaluated without error");
            break;
        }
        nElemente += bg.m_aBasisEintraege.size();
        // back() is valid here because the check above has proved that there are 50 elements.
        benchmark::DoNotOptimize(bg.m_aBasisEintraege.back()->m_Positionsbereich);
    }
    // Items are passes here, one per iteration, while the separate counter holds elements. 100
    // iterations count as 100 items and 5000 elements, each divided by the time.
    state.SetItemsProcessed(state.iterations());
    state.counters["Elemente/s"] =
        benchmark::Counter(static_cast<double>(nElemente), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BgLesenUndAuswerten)->Unit(benchmark::kMillisecond);
