// The layers hold only while every folder includes nothing but what its library links: then the
// folder graph equals the link graph, and a cycle or an upward include cannot build. Qt stays out
// of the platform layer and the core so that the core is tested headless, and the core reaches
// the operating system only through the platform layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One library of the project: its source folder relative to the tree ("-" for a library that
// only gathers others and holds no file) and the libraries it links directly (other names, e.g.
// Qt or pugixml, are not ours and pass).
struct SBibliothek {
    std::string ordner;
    std::vector<std::string> links;
};
using Graph = std::map<std::string, SBibliothek>;

// Lines "<library> <folder> <link>...", written by CMake at configure time.
Graph LeseGraph(const fs::path& datei)
{
    Graph g;
    std::ifstream in(datei);
    std::string zeile;
    while (std::getline(in, zeile)) {
        std::istringstream z(zeile);
        std::string name;
        SBibliothek b;
        if (!(z >> name >> b.ordner))
            continue;
        for (std::string l; z >> l;)
            b.links.push_back(l);
        g[name] = std::move(b);
    }
    return g;
}

// The library whose folder holds the path (relative to the tree); the deepest folder wins, so
// src/oberflaeche/rahmen belongs to the library of src/oberflaeche.
std::string BibliothekVon(const Graph& g, const std::string& pfad)
{
    std::string fund;
    std::size_t laenge = 0;
    for (const auto& [name, b] : g) {
        if (b.ordner != "-" && pfad.rfind(b.ordner + "/", 0) == 0 && b.ordner.size() >= laenge) {
            fund = name;
            laenge = b.ordner.size();
        }
    }
    return fund;
}

std::set<std::string> Erreichbar(const Graph& g, const std::string& von)
{
    std::set<std::string> gesehen;
    std::function<void(const std::string&)> gehe = [&](const std::string& n) {
        const auto it = g.find(n);
        if (it == g.end())
            return;
        for (const auto& l : it->second.links) {
            if (g.count(l) && gesehen.insert(l).second)
                gehe(l);
        }
    };
    gehe(von);
    return gesehen;
}

bool Beginnt(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Headers of the operating system: the core reaches the system only through the platform
// layer, which a port replaces.
bool IstSystemKopf(const std::string& include)
{
    for (const char* k : {"<unistd.h>", "<fcntl.h>", "<pwd.h>", "<spawn.h>", "<dirent.h>",
                          "<signal.h>", "<termios.h>", "<poll.h>", "<dlfcn.h>", "<pthread.h>",
                          "<sys/", "<windows.h>"}) {
        if (include.find(k) != std::string::npos)
            return true;
    }
    return false;
}

// Every fault of the tree below wurzel against the graph, one line each.
std::vector<std::string> PruefeSchichten(const fs::path& wurzel, const Graph& g)
{
    std::vector<std::string> fehler;
    for (const auto& [name, b] : g) {
        if (Erreichbar(g, name).count(name))
            fehler.push_back(name + ": links itself through a cycle");
    }
    const fs::path src = wurzel / "src";
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string datei = fs::relative(e.path(), wurzel).generic_string();
        const std::string eigene = BibliothekVon(g, datei);
        if (eigene.empty()) {
            fehler.push_back(datei + ": in a folder without a library");
            continue;
        }
        const std::set<std::string> erlaubt = Erreichbar(g, eigene);
        const bool unten = Beginnt(datei, "src/kern/") || Beginnt(datei, "src/plattform/");
        std::ifstream in(e.path());
        std::string zeile;
        for (int nr = 1; std::getline(in, zeile); ++nr) {
            const auto pos = zeile.find("#include");
            if (pos == std::string::npos)
                continue;
            const std::string ort = datei + ":" + std::to_string(nr) + ": ";
            if (unten && (zeile.find("<Q", pos) != std::string::npos ||
                          zeile.find("<qt", pos) != std::string::npos))
                fehler.push_back(ort + "Qt below the user interface");
            if (Beginnt(datei, "src/kern/") && IstSystemKopf(zeile.substr(pos)))
                fehler.push_back(ort + "the core calls the system itself");
            const auto auf = zeile.find('"', pos);
            const auto zu = auf == std::string::npos ? auf : zeile.find('"', auf + 1);
            if (zu == std::string::npos)
                continue;
            const std::string ziel = zeile.substr(auf + 1, zu - auf - 1);
            if (unten && (Beginnt(ziel, "oberflaeche/") || Beginnt(ziel, "fendra/") ||
                          Beginnt(ziel, "kerv/")))
                fehler.push_back(ort + "includes the user interface: " + ziel);
            if (Beginnt(datei, "src/plattform/") && Beginnt(ziel, "kern/"))
                fehler.push_back(ort + "the platform includes the core: " + ziel);
            if (ziel.find('/') == std::string::npos)
                continue; // a header beside the file, or one generated into the build
            const std::string bibliothek = BibliothekVon(g, "src/" + ziel);
            if (bibliothek.empty())
                fehler.push_back(ort + "includes a folder without a library: " + ziel);
            else if (bibliothek != eigene && !erlaubt.count(bibliothek))
                fehler.push_back(ort + eigene + " does not link " + bibliothek + ": " + ziel);
        }
    }
    return fehler;
}

std::string Liste(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& f : v)
        s += f + "\n";
    return s;
}

} // namespace

TEST(Schichten, TreeIncludesOnlyWhatItsLibrariesLink)
{
    const Graph g = LeseGraph(KERV_BIBLIOTHEKEN);
    ASSERT_TRUE(g.count("plattform") && g.count("kern_geometrie") && g.count("oberflaeche"))
        << "no link graph in " << KERV_BIBLIOTHEKEN;
    const auto fehler = PruefeSchichten(KERV_QUELLEN, g);
    EXPECT_TRUE(fehler.empty()) << Liste(fehler);
}

TEST(Schichten, PlantedIncludesAndCyclesAreFound)
{
    const fs::path wurzel = fs::path(::testing::TempDir()) /
                            ("kerv_schichten_" + std::to_string(::getpid()));
    fs::remove_all(wurzel);
    const auto lege = [&](const std::string& datei, const std::string& inhalt) {
        fs::create_directories((wurzel / datei).parent_path());
        std::ofstream(wurzel / datei) << inhalt;
    };
    Graph g = {
        {"plattform", {"src/plattform", {}}},
        {"kern", {"-", {"kern_unten", "kern_oben"}}},
        {"kern_unten", {"src/kern/unten", {"plattform"}}},
        {"kern_mitte", {"src/kern/mitte", {"kern_unten"}}},
        {"kern_oben", {"src/kern/oben", {"kern_mitte", "Qt6::Widgets"}}},
        {"oberflaeche", {"src/oberflaeche", {"kern"}}},
    };
    lege("src/plattform/P.h", "#include <string>\n");
    lege("src/kern/unten/U.h", "#include \"plattform/P.h\"\n#include \"U2.h\"\n");
    lege("src/kern/oben/O.cpp", "#include \"kern/unten/U.h\"\n#include \"kern/oben/O.h\"\n");
    lege("src/oberflaeche/fenster/F.cpp", "#include \"kern/oben/O.h\"\n#include <QWidget>\n");
    EXPECT_EQ(PruefeSchichten(wurzel, g), std::vector<std::string>{}) << "transitive links pass";

    lege("src/kern/mitte/M.cpp", "#include \"kern/oben/O.h\"\n");
    lege("src/kern/unten/U.cpp",
         "#include \"oberflaeche/fenster/F.h\"\n#include <QString>\n#include <sys/stat.h>\n");
    lege("src/plattform/P.cpp", "#include \"kern/unten/U.h\"\n");
    lege("src/kern/neu/N.h", "");
    lege("src/kern/oben/O.h", "#include \"kern/neu/N.h\"\n");
    const std::vector<std::string> erwartet = {
        "src/kern/mitte/M.cpp:1: kern_mitte does not link kern_oben: kern/oben/O.h",
        "src/kern/neu/N.h: in a folder without a library",
        "src/kern/oben/O.h:1: includes a folder without a library: kern/neu/N.h",
        "src/kern/unten/U.cpp:1: includes the user interface: oberflaeche/fenster/F.h",
        "src/kern/unten/U.cpp:1: kern_unten does not link oberflaeche: oberflaeche/fenster/F.h",
        "src/kern/unten/U.cpp:2: Qt below the user interface",
        "src/kern/unten/U.cpp:3: the core calls the system itself",
        "src/plattform/P.cpp:1: plattform does not link kern_unten: kern/unten/U.h",
        "src/plattform/P.cpp:1: the platform includes the core: kern/unten/U.h",
    };
    auto fehler = PruefeSchichten(wurzel, g);
    std::sort(fehler.begin(), fehler.end());
    EXPECT_EQ(fehler, erwartet) << Liste(fehler);

    g["kern_unten"].links.push_back("kern_oben");
    fehler = PruefeSchichten(wurzel, g);
    for (const char* name : {"kern_unten", "kern_mitte", "kern_oben"})
        EXPECT_NE(std::find(fehler.begin(), fehler.end(),
                            std::string(name) + ": links itself through a cycle"),
                  fehler.end())
            << name;
    fs::remove_all(wurzel);
}
