// ncprogramm [--verzeichnisdatei FILE] [--programm 1|2] BG-NAME...
//
// Loads the installation that the directory file names (the one beside the program unless
// given), reads and evaluates the named machining passes, sets them up on clamping places 1,
// 2, ... and writes main program 1 (or 2) and the clamp-move program "MPF0003"; prints each
// pass's clamping place and the paths written, in the installation's language. On an error it prints where, the error number and its description and ends
// with 1; programs not written stay as they were.
#include "KopfloseInstallation.h"
#include "NcProgrammLauf.h"

#include "plattform/TextNummern.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CDruckSenke final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten& f) override { m_aFehler.push_back(f); }
    std::vector<CFehlerDaten> m_aFehler;
};

int Gebrauch(const char* programm)
{
    std::fprintf(stderr, "usage: %s [--verzeichnisdatei FILE] [--programm 1|2] BG-NAME...\n", programm);
    return 2;
}

fs::path ProgrammVerzeichnis(const char* argv0)
{
    std::error_code ec;
    const fs::path selbst = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0).parent_path() : selbst.parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    fs::path verzeichnis = ProgrammVerzeichnis(argv[0]);
    int nProgramm = 1;
    std::vector<std::string> aNamen;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verzeichnisdatei" && i + 1 < argc) {
            // The directory file keeps its name; the option names the directory it lies in.
            const fs::path datei = argv[++i];
            if (datei.filename() != "DirectoryQex.txt") {
                std::fprintf(stderr, "%s: the directory file must be named DirectoryQex.txt\n",
                             datei.c_str());
                return 2;
            }
            verzeichnis = fs::absolute(datei).parent_path();
        } else if (a == "--programm" && i + 1 < argc) {
            const std::string n = argv[++i];
            if (n != "1" && n != "2")
                return Gebrauch(argv[0]);
            nProgramm = n == "1" ? 1 : 2;
        } else if (!a.empty() && a[0] == '-') {
            return Gebrauch(argv[0]);
        } else {
            aNamen.push_back(a);
        }
    }
    if (aNamen.empty())
        return Gebrauch(argv[0]);

    CDruckSenke senke;
    CKopfloseInstallation inst(senke);
    if (!inst.Lade(verzeichnis)) {
        std::fprintf(stderr, "%s\n", inst.Text(IDS_KOPFLOS_INSTALLATION, {inst.Grund()}).c_str());
        for (const CFehlerDaten& f : senke.m_aFehler)
            std::fprintf(stderr, "%s\n", inst.Beschreibe(f).c_str());
        return 1;
    }
    const CNcLaufErgebnis r = SchreibeNcProgramme(inst, aNamen, nProgramm);
    if (!r.bOk) {
        std::fprintf(stderr, "%s: %s\n", r.strWo.c_str(), inst.Beschreibe(r.Fehler).c_str());
        return 1;
    }
    for (std::size_t i = 0; i < aNamen.size() && i < r.anPlatz.size(); ++i)
        std::printf("%s\n", inst.Text(IDS_KOPFLOS_AUFSPANNPLATZ,
                                       {aNamen[i], std::to_string(r.anPlatz[i])}).c_str());
    for (const fs::path& p : r.aProgramme)
        std::printf("%s\n", p.c_str());
    return 0;
}
