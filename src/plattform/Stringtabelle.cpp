/*
 * Parses a text table into a map from number to text and looks texts up in it. LadeDatei passes
 * the file's bytes to AusText, which checks the encoding as a whole before it splits the lines.
 * The first fault discards the table, so a caller never gets a partly read one.
 */
#include "plattform/Stringtabelle.h"

#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

namespace plattform {

namespace {

bool IstUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        if (c < 0x80)
            n = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if ((c & 0xF0) == 0xE0)
            n = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3;
        else
            return false;
        // n counts the bytes after the lead byte, so more than n must remain. A sequence cut off
        // at the end fails here, before s[i + k] could read past it.
        if (s.size() - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n + 1;
    }
    return true;
}

std::string Entschluesselt(std::string_view roh)
{
    std::string text;
    text.reserve(roh.size());
    for (std::size_t i = 0; i < roh.size(); ++i) {
        // An unknown escape or a lone backslash at the end stays as written. The extra ++i skips
        // the escaped character, so two backslashes and an 'n' give a backslash and an 'n', not a
        // line feed.
        if (roh[i] == '\\' && i + 1 < roh.size()) {
            switch (roh[i + 1]) {
            case 'n': text += '\n'; ++i; continue;
            case 'r': text += '\r'; ++i; continue;
            case 't': text += '\t'; ++i; continue;
            case '\\': text += '\\'; ++i; continue;
            default: break;
            }
        }
        text += roh[i];
    }
    return text;
}

} // namespace

std::optional<CStringtabelle> CStringtabelle::AusText(std::string_view text, std::string* fehler)
{
    // A byte order mark left in place would count as part of the first line's number and fail it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    auto melde = [&](std::size_t nr, const char* was) {
        if (fehler)
            *fehler = "line " + std::to_string(nr) + ": " + was;
        return std::nullopt;
    };
    if (!IstUtf8(text))
        return melde(0, "not UTF-8");
    CStringtabelle tabelle;
    const auto zeilen = TeileZeilen(text);
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const std::string_view zeile = zeilen[z];
        if (zeile.empty() || zeile[0] == ';')
            continue;
        const auto tab = zeile.find('\t');
        // One to five digits are allowed, so nr is at most 99999 and cannot overflow.
        if (tab == std::string_view::npos || tab == 0 || tab > 5)
            return melde(z + 1, "expected number, tab, text");
        int nr = 0;
        for (std::size_t i = 0; i < tab; ++i) {
            if (zeile[i] < '0' || zeile[i] > '9')
                return melde(z + 1, "expected number, tab, text");
            nr = nr * 10 + (zeile[i] - '0');
        }
        // Escapes are decoded only after the lines are split, so a "\n" in a text cannot end its
        // entry.
        if (!tabelle.m_texte.emplace(nr, Entschluesselt(zeile.substr(tab + 1))).second)
            return melde(z + 1, "number repeated");
    }
    return tabelle;
}

std::optional<CStringtabelle> CStringtabelle::LadeDatei(const std::filesystem::path& pfad,
                                                        std::string* fehler)
{
    const auto bytes = LeseDateiBytes(pfad);
    if (!bytes) {
        if (fehler)
            *fehler = "cannot read " + pfad.string();
        return std::nullopt;
    }
    return AusText(*bytes, fehler);
}

void CStringtabelle::Uebernimm(const CStringtabelle& andere)
{
    for (const auto& [nr, text] : andere.m_texte)
        m_texte[nr] = text;
}

const std::string& CStringtabelle::Text(int nr) const
{
    // Static, so that the returned reference outlives the call when nr is missing.
    static const std::string leer;
    const auto it = m_texte.find(nr);
    return it == m_texte.end() ? leer : it->second;
}

} // namespace plattform
