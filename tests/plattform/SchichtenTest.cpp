// The layers hold only while every folder includes nothing but what its library links and every
// library links only libraries written before it: then the folder graph equals the link graph
// and an upward include or link cannot build. Qt stays out of the platform layer and the core so
// that the core is tested headless, and the core reaches the operating system only through the
// platform layer. Includes are read as the preprocessor reads them: comments and line splices
// removed, blanks allowed around the '#', in every kind of source and header file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One library of the project: its source folder relative to the tree ("-" for a library that
// only gathers others and holds no file), the libraries it links directly (other names, e.g.
// Qt or pugixml, are not ours and pass) and its place in the written order.
struct SBibliothek {
    std::string ordner;
    std::vector<std::string> links;
    std::size_t rang = 0;
};
using Graph = std::map<std::string, SBibliothek>;

// Lines "<library> <folder> <link>...", lowest library first, written by CMake at configure
// time (or by hand for the fixture).
Graph LeseGraph(const fs::path& datei)
{
    Graph g;
    std::ifstream in(datei);
    std::string zeile;
    while (std::getline(in, zeile)) {
        std::istringstream z(zeile);
        std::string name;
        SBibliothek b;
        if (!(z >> name >> b.ordner) || name[0] == '#')
            continue;
        for (std::string l; z >> l;)
            b.links.push_back(l);
        b.rang = g.size();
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
bool IstSystemKopf(const std::string& ziel)
{
    for (const char* k : {"unistd.h", "fcntl.h", "pwd.h", "spawn.h", "dirent.h", "signal.h",
                          "termios.h", "poll.h", "dlfcn.h", "pthread.h", "windows.h"}) {
        if (ziel == k)
            return true;
    }
    return Beginnt(ziel, "sys/");
}

bool IstQuelle(const fs::path& datei)
{
    static const std::set<std::string> arten = {".h",   ".hh",  ".hpp", ".hxx", ".h++", ".inl",
                                                ".ipp", ".tpp", ".tcc", ".inc", ".c",   ".cc",
                                                ".cpp", ".cxx", ".c++"};
    return arten.count(datei.extension().string()) > 0;
}

struct SInclude {
    int zeile;      // where the directive begins
    bool spitz;     // <...> rather than "..."
    std::string ziel;
};

// A source text as the compiler sees it, with each character's line: backslash-newline joins
// lines, comments become a blank, literals stay whole (raw strings are blanked, they may span
// lines). With ohneLiterale the contents of string and character literals become blanks too, so
// that a name in a message is not taken for code.
struct SBereinigt {
    std::string text;
    std::vector<int> zeile;
};

SBereinigt Bereinige(const std::string& text, bool ohneLiterale = false)
{
    // Join spliced lines, remembering each character's line.
    std::string s;
    std::vector<int> zeileVon;
    int zeile = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            ++zeile;
            continue;
        }
        s += text[i];
        zeileVon.push_back(zeile);
        if (text[i] == '\n')
            ++zeile;
    }
    SBereinigt b;
    const auto nimm = [&](char z, std::size_t i) {
        b.text += z;
        b.zeile.push_back(zeileVon[i]);
    };
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t ende = s.find("*/", i + 2);
            nimm(' ', i);
            i = ende == std::string::npos ? s.size() : ende + 2;
        } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
            const std::size_t klammer = s.find('(', i + 2);
            const std::string schluss =
                ")" + s.substr(i + 2, klammer == std::string::npos ? 0 : klammer - i - 2) + "\"";
            const std::size_t ende = klammer == std::string::npos ? std::string::npos
                                                                   : s.find(schluss, klammer);
            const std::size_t bis = ende == std::string::npos ? s.size() : ende + schluss.size();
            for (; i < bis; ++i)
                nimm(s[i] == '\n' ? '\n' : 'x', i);
        } else if (s[i] == '"' ||
                   (s[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1]))))) {
            // A literal ends at its quote or, unterminated, at the line's end.
            const char q = s[i];
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != q && s[j] != '\n')
                j += s[j] == '\\' && j + 1 < s.size() ? 2 : 1;
            const std::size_t bis = j < s.size() && s[j] == q ? j + 1 : j;
            for (const std::size_t von = i; i < bis; ++i)
                nimm(ohneLiterale && i != von && i + 1 != bis ? ' ' : s[i], i);
        } else {
            nimm(s[i], i);
            ++i;
        }
    }
    return b;
}

// The include directives of a source text as the preprocessor sees them: what stands in a
// string literal, a raw string or a comment is no directive.
std::vector<SInclude> Includes(const std::string& text)
{
    const SBereinigt b = Bereinige(text);
    const std::string& c = b.text;
    const std::vector<int>& zeileVonC = b.zeile;
    std::vector<SInclude> includes;
    std::size_t anfang = 0;
    while (anfang < c.size()) {
        std::size_t ende = c.find('\n', anfang);
        if (ende == std::string::npos)
            ende = c.size();
        const std::string_view logisch(c.data() + anfang, ende - anfang);
        const auto leer = [&](std::size_t p) {
            while (p < logisch.size() && std::string_view(" \t\f\v").find(logisch[p]) != std::string_view::npos)
                ++p;
            return p;
        };
        std::size_t p = leer(0);
        if (p < logisch.size() && logisch[p] == '#') {
            p = leer(p + 1);
            if (logisch.substr(p, 7) == "include") {
                p = leer(p + 7);
                const char auf = p < logisch.size() ? logisch[p] : '\0';
                const std::size_t zu = logisch.find(auf == '<' ? '>' : '"', p + 1);
                if ((auf == '<' || auf == '"') && zu != std::string_view::npos)
                    includes.push_back(
                        {zeileVonC[anfang], auf == '<', std::string(logisch.substr(p + 1, zu - p - 1))});
            }
        }
        anfang = ende + 1;
    }
    return includes;
}

bool IstNamenszeichen(char z) { return std::isalnum(static_cast<unsigned char>(z)) || z == '_'; }

// The floating-point conversion of a scanf format ("%lf", "%5g", ...), empty when it has none.
std::string GleitkommaUmwandlung(std::string_view format)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789.*'hlLjzt").find(format[j]) != std::string_view::npos)
            ++j;
        if (j < format.size() && std::string_view("fFeEgGaA").find(format[j]) != std::string_view::npos)
            return std::string(format.substr(i, j + 1 - i));
        i = j; // "%%" and the integer and string conversions
    }
    return {};
}

// Names that must stand in one place only. A text id (IDS_...) is defined only in
// plattform/TextNummern.h and a command id (ID_...) only in plattform/Befehle.h, so that one
// number has one name and one name one number (the dialog library keeps its own). Numbers are read
// only through plattform/Zahlen.h: the C library's readers follow the locale that Qt sets from
// the environment, and a German one reads "4.5" as 4.
void PruefeNamen(const std::string& datei, const std::string& text, std::vector<std::string>& fehler)
{
    if (Beginnt(datei, "src/fendra/"))
        return;
    // A window paints what its model gives it: the program context's fields are read in the
    // core, by the screen's environment; only the program's windows (anwendung) hold the context.
    const bool fenster = Beginnt(datei, "src/oberflaeche/") && !Beginnt(datei, "src/oberflaeche/anwendung/");
    const SBereinigt roh = Bereinige(text);
    const SBereinigt code = Bereinige(text, true);
    const std::string& c = code.text;
    const auto weiter = [&](std::size_t p) {
        while (p < c.size() && std::isspace(static_cast<unsigned char>(c[p])))
            ++p;
        return p;
    };
    const auto zurueck = [&](std::size_t p) { // the last non-blank before p, npos when none
        while (p > 0 && std::isspace(static_cast<unsigned char>(c[p - 1])))
            --p;
        return p == 0 ? std::string::npos : p - 1;
    };
    for (std::size_t i = 0; i < c.size();) {
        if (!IstNamenszeichen(c[i]) || std::isdigit(static_cast<unsigned char>(c[i]))) {
            while (i < c.size() && IstNamenszeichen(c[i]))
                ++i; // a number's tail is no name
            if (i < c.size() && !IstNamenszeichen(c[i]))
                ++i;
            continue;
        }
        const std::size_t anfang = i;
        while (i < c.size() && IstNamenszeichen(c[i]))
            ++i;
        const std::string name = c.substr(anfang, i - anfang);
        const std::string ort = datei + ":" + std::to_string(code.zeile[anfang]) + ": ";
        const std::size_t nach = weiter(i);
        const char folgt = nach < c.size() ? c[nach] : '\0';
        if (fenster && (Beginnt(name, "g_") || name == "m_KonfigurationZeiger")) {
            fehler.push_back(ort + "a window reads the program context: " + name);
            continue;
        }
        const bool text = Beginnt(name, "IDS_");
        if (text || Beginnt(name, "ID_")) {
            // Defined: "NAME = ..." (not "=="), "NAME{...}", "NAME[n] = ...", or "#define NAME".
            std::size_t nach = weiter(i);
            if (nach < c.size() && c[nach] == '[')
                nach = weiter(c.find(']', nach) == std::string::npos ? c.size() : c.find(']', nach) + 1);
            const char folgt = nach < c.size() ? c[nach] : '\0';
            bool definiert = (folgt == '=' && (nach + 1 >= c.size() || c[nach + 1] != '=')) || folgt == '{';
            const std::size_t vor = zurueck(anfang);
            if (vor != std::string::npos && vor >= 5 && c.compare(vor - 5, 6, "define") == 0) {
                const std::size_t raute = zurueck(vor - 5);
                definiert = definiert || (raute != std::string::npos && c[raute] == '#');
            }
            const char* erlaubt = text ? "src/plattform/TextNummern.h" : "src/plattform/Befehle.h";
            if (definiert && datei != erlaubt)
                fehler.push_back(ort + (text ? "a text id defined outside plattform/TextNummern.h: "
                                             : "a command id defined outside plattform/Befehle.h: ") +
                                 name);
            continue;
        }
        if (folgt != '(' || datei == "src/plattform/Zahlen.cpp")
            continue;
        static const std::set<std::string> leser = {"atof", "strtod", "strtof", "strtold", "stod", "stof", "stold"};
        if (leser.count(name)) {
            fehler.push_back(ort + "reads a number through the locale, not plattform/Zahlen.h: " + name);
        } else if (name == "sscanf" || name == "fscanf" || name == "scanf") {
            // The format stands among the call's arguments, up to the closing parenthesis.
            std::size_t ende = nach + 1;
            for (int tiefe = 1; ende < c.size() && tiefe > 0; ++ende)
                tiefe += c[ende] == '(' ? 1 : c[ende] == ')' ? -1 : 0;
            const std::string u = GleitkommaUmwandlung(std::string_view(roh.text).substr(nach, ende - nach));
            if (!u.empty())
                fehler.push_back(ort + "reads a number through the locale, not plattform/Zahlen.h: " + name +
                                 " " + u);
        }
    }
}

// The screens find, activate and open each other by their frames' and documents' class names;
// each is written once, in kern/bildschirme/BildschirmKlassen.h, so that a renamed class cannot
// leave a stale name behind. A string literal that is exactly such a name ("C...Frame",
// "C...Doc") is refused anywhere else.
constexpr const char* kKlassenNamenOrt = "src/kern/bildschirme/BildschirmKlassen.h";

bool IstKlassenName(std::string_view s)
{
    const auto endet = [&](std::string_view e) {
        return s.size() > e.size() + 1 && s.substr(s.size() - e.size()) == e;
    };
    return s.size() > 1 && s[0] == 'C' && std::isupper(static_cast<unsigned char>(s[1])) &&
           (endet("Frame") || endet("Doc")) &&
           std::all_of(s.begin(), s.end(), [](char z) { return std::isalnum(static_cast<unsigned char>(z)) != 0; });
}

void PruefeKlassenNamen(const std::string& datei, const std::string& text, std::vector<std::string>& fehler)
{
    if (datei == kKlassenNamenOrt)
        return;
    const SBereinigt code = Bereinige(text);
    const std::string& c = code.text;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const bool zeichen = c[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(c[i - 1])));
        if (!zeichen && c[i] != '"')
            continue;
        const char q = c[i];
        const std::size_t anfang = i + 1;
        for (++i; i < c.size() && c[i] != q && c[i] != '\n'; i += c[i] == '\\' ? 2 : 1) {
        }
        const std::string_view inhalt = std::string_view(c).substr(anfang, std::min(i, c.size()) - anfang);
        if (!zeichen && IstKlassenName(inhalt))
            fehler.push_back(datei + ":" + std::to_string(code.zeile[anfang]) + ": a class name outside " +
                             kKlassenNamenOrt + ": " + std::string(inhalt));
    }
}

// The screens come in families, each a library of models in src/kern/bildschirme/<family> and
// one of windows in src/oberflaeche/bildschirme/<family>; the core's libraries give their order.
// A family includes only itself, the families before it and what every screen shares, models
// and windows alike, so that the families stay layers of their own within the screens.
constexpr const char* kFamilienKern = "src/kern/bildschirme/";
constexpr const char* kFamilienOberflaeche = "src/oberflaeche/bildschirme/";

struct SFamilien {
    std::map<std::string, std::size_t> rang; // family -> its core library's place

    explicit SFamilien(const Graph& g)
    {
        for (const auto& [name, b] : g) {
            const std::string rest = b.ordner.substr(std::min(b.ordner.size(), std::string(kFamilienKern).size()));
            if (Beginnt(b.ordner, kFamilienKern) && !rest.empty() && rest.find('/') == std::string::npos)
                rang[rest] = b.rang;
        }
    }
    // The family of a path, empty for one outside the families.
    std::string Von(const std::string& pfad) const
    {
        for (const char* wurzel : {kFamilienKern, kFamilienOberflaeche}) {
            if (!Beginnt(pfad, wurzel))
                continue;
            const std::string rest = pfad.substr(std::string(wurzel).size());
            const std::size_t schraeg = rest.find('/');
            if (schraeg != std::string::npos && rang.count(rest.substr(0, schraeg)))
                return rest.substr(0, schraeg);
        }
        return {};
    }
};

// Every fault of the tree below wurzel against the graph, one line each.
std::vector<std::string> PruefeSchichten(const fs::path& wurzel, const Graph& g)
{
    std::vector<std::string> fehler;
    const SFamilien familien(g);
    for (const auto& [name, b] : g) {
        if (!Beginnt(b.ordner, kFamilienOberflaeche))
            continue;
        const std::string familie = b.ordner.substr(std::string(kFamilienOberflaeche).size());
        if (!familien.rang.count(familie))
            fehler.push_back(name + ": a screen family without its models' library in " + kFamilienKern + familie);
    }
    for (const auto& [name, b] : g) {
        for (const auto& l : b.links) {
            const auto ziel = g.find(l);
            if (ziel != g.end() && ziel->second.rang >= b.rang)
                fehler.push_back(name + ": links " + l + ", written after it");
        }
    }
    const fs::path src = wurzel / "src";
    std::set<std::string> ordnerOben; // src/<name>: where <name/...> means our tree
    for (const auto& e : fs::directory_iterator(src)) {
        if (e.is_directory())
            ordnerOben.insert(e.path().filename().string());
    }
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || !IstQuelle(e.path()))
            continue;
        const std::string datei = fs::relative(e.path(), wurzel).generic_string();
        const std::string eigene = BibliothekVon(g, datei);
        if (eigene.empty()) {
            fehler.push_back(datei + ": in a folder without a library");
            continue;
        }
        const std::set<std::string> erlaubt = Erreichbar(g, eigene);
        const bool unten = Beginnt(datei, "src/kern/") || Beginnt(datei, "src/plattform/");
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        PruefeNamen(datei, text, fehler);
        PruefeKlassenNamen(datei, text, fehler);
        for (const SInclude& inc : Includes(text)) {
            const std::string ort = datei + ":" + std::to_string(inc.zeile) + ": ";
            const std::string& ziel = inc.ziel;
            if (inc.spitz && unten && (Beginnt(ziel, "Q") || Beginnt(ziel, "qt")))
                fehler.push_back(ort + "Qt below the user interface: " + ziel);
            if (inc.spitz && Beginnt(datei, "src/kern/") && IstSystemKopf(ziel))
                fehler.push_back(ort + "the core calls the system itself: " + ziel);
            const auto schraeg = ziel.find('/');
            if (schraeg == std::string::npos)
                continue; // a header beside the file, one generated into the build, a library's
            if (inc.spitz && !ordnerOben.count(ziel.substr(0, schraeg)))
                continue; // not of our tree
            if (unten && (Beginnt(ziel, "oberflaeche/") || Beginnt(ziel, "fendra/") ||
                          Beginnt(ziel, "kerv/")))
                fehler.push_back(ort + "includes the user interface: " + ziel);
            if (Beginnt(datei, "src/plattform/") && Beginnt(ziel, "kern/"))
                fehler.push_back(ort + "the platform includes the core: " + ziel);
            const std::string bibliothek = BibliothekVon(g, "src/" + ziel);
            if (bibliothek.empty())
                fehler.push_back(ort + "includes a folder without a library: " + ziel);
            else if (bibliothek != eigene && !erlaubt.count(bibliothek))
                fehler.push_back(ort + eigene + " does not link " + bibliothek + ": " + ziel);
            const std::string von = familien.Von(datei), nach = familien.Von("src/" + ziel);
            if (!von.empty() && !nach.empty() && familien.rang.at(nach) > familien.rang.at(von))
                fehler.push_back(ort + "the screen family " + von + " includes " + nach + ", written after it: " + ziel);
        }
    }
    std::sort(fehler.begin(), fehler.end());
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

TEST(Schichten, TreeIncludesAndLinksOnlyDownwards)
{
    const Graph g = LeseGraph(KERV_BIBLIOTHEKEN);
    ASSERT_TRUE(g.count("plattform") && g.count("kern_geometrie") && g.count("oberflaeche"))
        << "no link graph in " << KERV_BIBLIOTHEKEN;
    const auto fehler = PruefeSchichten(KERV_QUELLEN, g);
    EXPECT_TRUE(fehler.empty()) << Liste(fehler);
}

// The fixture tree plants each kind of fault (a link against the written order, an include with
// blanks, spliced over lines, in angle brackets, in a .hpp or .inl file) beside what only looks
// like one: includes in comments, strings and raw strings, and a folder reached transitively. A
// cycle needs a link against the order, so it is found as one. Ids defined in a model (by "=",
// braces, as an array, by #define) and a command id in the text ids' file are found, not their
// uses, a control id, a longer name or a name in a comment or string; atof, std::stod and a "%lf"
// of sscanf are found, not the integer formats, strtol, a longer name or the one reader in
// plattform/Zahlen.cpp. A frame or document class name in a string literal is found; in a
// comment, a character literal, a raw string or inside a longer text it is not. Of two screen
// families, the first includes the second (refused in its models, and in its windows even where a
// link would allow it), the second the first and the shared folder (allowed); a family of
// windows without models is refused. A window's read of a context field is found, not the name
// in a string or a comment.
TEST(Schichten, EveryPlantedFaultIsFound)
{
    const fs::path wurzel = fs::path(KERV_TESTDATEN) / "schichten";
    const Graph g = LeseGraph(wurzel / "bibliotheken.txt");
    ASSERT_EQ(g.size(), 13u);
    const std::vector<std::string> erwartet = {
        "kern_profile: links kern_maschinendaten, written after it",
        "oberflaeche_c: a screen family without its models' library in src/kern/bildschirme/c",
        "src/kern/bildschirme/a/A.h:3: kern_bildschirme_a does not link kern_bildschirme_b: kern/bildschirme/b/B.h",
        "src/kern/bildschirme/a/A.h:3: the screen family a includes b, written after it: kern/bildschirme/b/B.h",
        "src/kern/mitte/Blanks.cpp:1: kern_mitte does not link kern_oben: kern/oben/O.h",
        "src/kern/mitte/Blanks.cpp:3: includes the user interface: oberflaeche/fenster/F.h",
        "src/kern/mitte/Blanks.cpp:3: kern_mitte does not link oberflaeche: oberflaeche/fenster/F.h",
        "src/kern/mitte/Blanks.cpp:5: Qt below the user interface: QString",
        "src/kern/mitte/Gespleisst.h:4: kern_mitte does not link kern_oben: kern/oben/O.h",
        "src/kern/mitte/Gespleisst.h:6: the core calls the system itself: sys/stat.h",
        "src/kern/mitte/Ids.h:3: a command id defined outside plattform/Befehle.h: ID_NEBENBEI",
        "src/kern/mitte/Ids.h:6: a text id defined outside plattform/TextNummern.h: IDS_TITEL",
        "src/kern/mitte/Ids.h:7: a command id defined outside plattform/Befehle.h: ID_LADEN",
        "src/kern/mitte/Ids.h:8: a text id defined outside plattform/TextNummern.h: IDS_SPALTEN",
        "src/kern/mitte/Spitz.hpp:2: kern_mitte does not link kern_oben: kern/oben/O.h",
        "src/kern/mitte/Vorlage.inl:1: includes the user interface: oberflaeche/fenster/F.h",
        "src/kern/mitte/Vorlage.inl:1: kern_mitte does not link oberflaeche: oberflaeche/fenster/F.h",
        "src/kern/neu/N.h: in a folder without a library",
        "src/kern/oben/O.h:2: includes a folder without a library: kern/neu/N.h",
        "src/kern/unten/U.cpp:9: the core calls the system itself: unistd.h",
        "src/kern/unten/Zahl.cpp:4: reads a number through the locale, not plattform/Zahlen.h: atof",
        "src/kern/unten/Zahl.cpp:5: reads a number through the locale, not plattform/Zahlen.h: stod",
        "src/kern/unten/Zahl.cpp:6: reads a number through the locale, not plattform/Zahlen.h: sscanf %5lf",
        "src/oberflaeche/bildschirme/a/FA.cpp:3: the screen family a includes b, written after it: kern/bildschirme/b/B.h",
        "src/oberflaeche/fenster/F.cpp:5: a class name outside src/kern/bildschirme/BildschirmKlassen.h: CStartFrame",
        "src/oberflaeche/fenster/F.cpp:6: a class name outside src/kern/bildschirme/BildschirmKlassen.h: CStartDoc",
        "src/oberflaeche/fenster/F.cpp:8: a class name outside src/kern/bildschirme/BildschirmKlassen.h: CJobFrame",
        "src/oberflaeche/fenster/F.cpp:9: a window reads the program context: g_aProfilDaten",
        "src/plattform/P.cpp:1: plattform does not link kern_unten: kern/unten/U.h",
        "src/plattform/P.cpp:1: the platform includes the core: kern/unten/U.h",
        "src/plattform/P.cpp:2: Qt below the user interface: QtCore/QString",
        "src/plattform/TextNummern.h:2: a command id defined outside plattform/Befehle.h: ID_IM_TEXT",
    };
    const auto fehler = PruefeSchichten(wurzel, g);
    EXPECT_EQ(fehler, erwartet) << Liste(fehler);
}
