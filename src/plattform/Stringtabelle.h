#pragma once
// The user texts keyed by their numbers. A table is UTF-8 text, one entry a line:
// the number, a tab, the text. "\n", "\r", "\t" and "\\" in a text stand for those
// characters; empty lines and lines beginning with ';' are comments.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plattform {

class CStringtabelle {
public:
    // nullopt when a line is malformed, a number repeats or the text is not UTF-8; fehler
    // then names the line.
    static std::optional<CStringtabelle> AusText(std::string_view text,
                                                 std::string* fehler = nullptr);
    static std::optional<CStringtabelle> LadeDatei(const std::filesystem::path& pfad,
                                                   std::string* fehler = nullptr);

    // The text of nr, empty when the table has none (as a missing resource string loads).
    const std::string& Text(int nr) const;
    bool Enthaelt(int nr) const { return m_texte.count(nr) != 0; }
    std::size_t Anzahl() const { return m_texte.size(); }
    const std::map<int, std::string>& Eintraege() const { return m_texte; }

    // Takes every entry of the other table, replacing texts of the same number.
    void Uebernimm(const CStringtabelle& andere);

private:
    std::map<int, std::string> m_texte;
};

} // namespace plattform
