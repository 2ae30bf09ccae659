#pragma once
// The port table "Schnittstellen.txt" of the configuration directory: which device stands for
// each numbered port of the machine type ("COM4").
//
// Format: one line per port, "COM<n>=<device path>", n from 1 to 256, the path absolute and
// free of control characters, e.g. "COM4=/dev/ttyS3". Blanks around a line are ignored, so are
// empty lines and lines starting with ';'. Lines end with LF or CR LF. A line that breaks these
// rules, or names a port a second time, is reported with its number and ignored; the rest of
// the table stays usable. A port without a line is /dev/ttyS<n-1>.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plattform {

class CSchnittstellentabelle {
public:
    static constexpr const char* DATEINAME = "Schnittstellen.txt";

    struct SProblem {
        int nZeile = 0;         // 0: the file as a whole
        std::string strZeile;   // the line as it stands
        std::string strGrund;
    };

    static CSchnittstellentabelle AusText(std::string_view text, std::vector<SProblem>* pProbleme);
    // A missing file is an empty table and no problem.
    static CSchnittstellentabelle LadeDatei(const std::filesystem::path& pfad, std::vector<SProblem>* pProbleme);

    // Device of port n ("COM<n>"), from the table or the default.
    std::string Geraet(int n) const;
    const std::map<int, std::string>& Eintraege() const { return m_geraete; }

private:
    std::map<int, std::string> m_geraete;
};

} // namespace plattform
