#pragma once
// One base-element ("B0000??") or graphic-element ("G000???") definition file held in memory
// as its lines, with the table of the jump labels met in it.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/datenmodell/SprungzielTabelle.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CBasisFile {
public:
    // A file without a path and without lines.
    CBasisFile() = default;
    // Reads the file. A file that cannot be opened is reported at once through senke (location
    // 3001, number 1) and stays in memory without lines.
    CBasisFile(const std::filesystem::path& pfad, IFehlerSenke& senke);
    // A file whose lines are already in memory.
    CBasisFile(std::string strName, std::vector<std::string> zeilen);

    CBasisFile(const CBasisFile&) = delete;
    CBasisFile& operator=(const CBasisFile&) = delete;

    // The file name without directory; the key of the lookup.
    const std::string& Name() const { return m_strName; }
    void SetzeName(std::string strName) { m_strName = std::move(strName); }

    const std::vector<std::string>& Zeilen() const { return m_lstZeilen; }
    // The length in characters of line i; counted once, as every evaluation reads every line.
    int Laenge(std::size_t i) const { return m_anLaengen[i]; }
    // Line i split as an assignment, or nullptr: it is none, or faulty in itself (each
    // evaluation then reads it anew and reports the fault with its own line number).
    const SZuweisungsTeile* Zuweisung(std::size_t i) const
    {
        return m_abZuweisung[i] ? &m_aZuweisungen[i] : nullptr;
    }
    CSprungzielTabelle& Sprungziele() { return m_Sprungziele; }
    const CSprungzielTabelle& Sprungziele() const { return m_Sprungziele; }
    // File name field: the path read; line number field: the lines read while loading.
    const CQEXFehlerInfo& FehlerInfo() const { return m_FehlerInfo; }

    // Whether a definition line is the statement of this keyword: its first characters equal
    // the keyword, so a line with leading blanks is none and anything may follow.
    // Every line is tried against many keywords: the first character turns most away before
    // the comparison of the whole keyword.
    static bool IstAnweisung(std::string_view zeile, std::string_view schluesselwort)
    {
        if (zeile.size() < schluesselwort.size())
            return false;
        if (!schluesselwort.empty() && zeile.front() != schluesselwort.front())
            return false;
        return zeile.compare(0, schluesselwort.size(), schluesselwort) == 0;
    }
    // The value of a definition line: the text after its first ':', or false when it has none.
    static bool NachDoppelpunkt(const std::string& zeile, std::string& rest)
    {
        const std::size_t p = zeile.find(':');
        if (p == std::string::npos)
            return false;
        rest = zeile.substr(p + 1);
        return true;
    }

    // Decodes the bytes of a definition file into lines. The files are code page 1252; a file
    // that is valid UTF-8 (also with a byte-order mark) is taken as UTF-8, so that keywords
    // with umlauts match either way. Line ends CR LF, LF or a lone CR at the end are removed.
    static std::vector<std::string> DekodiereZeilen(std::string_view bytes);

private:
    CQEXFehlerInfo m_FehlerInfo;
    std::string m_strName;
    void ZerlegeZeilen();

    std::vector<std::string> m_lstZeilen;
    std::vector<int> m_anLaengen;
    std::vector<SZuweisungsTeile> m_aZuweisungen;
    std::vector<bool> m_abZuweisung;
    CSprungzielTabelle m_Sprungziele;
};
