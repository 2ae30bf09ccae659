#include "plattform/Dateisuche.h"

#include "plattform/Codepage.h"

#include <algorithm>
#include <system_error>

namespace plattform {

namespace {

char32_t Klein(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    return c;
}

// The next character of a name; ASCII, nearly every name, without the decoder.
char32_t Naechstes(std::string_view s, std::size_t& pos)
{
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    return Utf8Naechstes(s, pos);
}

std::vector<char32_t> Zeichen(std::string_view s)
{
    std::vector<char32_t> z;
    for (std::size_t pos = 0; pos < s.size();)
        z.push_back(Klein(Utf8Naechstes(s, pos)));
    return z;
}

} // namespace

bool PasstMuster(std::string_view name, std::string_view muster)
{
    const auto n = Zeichen(name);
    const auto m = Zeichen(muster);
    // Iterative wildcard match with one backtrack point for the last '*'.
    std::size_t i = 0, j = 0, sternJ = std::string::npos, sternI = 0;
    while (i < n.size()) {
        if (j < m.size() && (m[j] == '?' || m[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < m.size() && m[j] == '*') {
            sternJ = j++;
            sternI = i;
        } else if (sternJ != std::string::npos) {
            j = sternJ + 1;
            i = ++sternI;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == '*')
        ++j;
    return j == m.size();
}

bool PasstDateifilter(std::string_view name, std::string_view filter)
{
    if (PasstMuster(name, filter))
        return true;
    return filter.size() >= 2 && filter.substr(filter.size() - 2) == ".*" &&
           name.find('.') == std::string_view::npos && PasstMuster(name, filter.substr(0, filter.size() - 2));
}

int VergleicheNamen(std::string_view a, std::string_view b)
{
    // The sort of a directory listing compares each name many times: characters are decoded
    // as they are compared, without copies.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = Klein(Naechstes(a, i));
        const char32_t cb = Klein(Naechstes(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::vector<std::string> SucheDateien(const std::filesystem::path& verzeichnis,
                                      std::string_view muster, Eintragsart art)
{
    std::vector<std::string> namen;
    // The directory comes from the directory file: the iterator advances in its error-code
    // form, so an entry that vanishes or a directory that fails midway ends the search quietly
    // instead of throwing.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(verzeichnis, ec), ende; !ec && it != ende;
         it.increment(ec)) {
        const auto& eintrag = *it;
        std::error_code ec2;
        const bool istVerzeichnis = eintrag.is_directory(ec2);
        if (art == Eintragsart::NurDateien && (istVerzeichnis || !eintrag.is_regular_file(ec2)))
            continue;
        if (art == Eintragsart::NurVerzeichnisse && !istVerzeichnis)
            continue;
        std::string name = eintrag.path().filename().string();
        if (PasstMuster(name, muster))
            namen.push_back(std::move(name));
    }
    std::sort(namen.begin(), namen.end(),
              [](const std::string& a, const std::string& b) { return VergleicheNamen(a, b) < 0; });
    return namen;
}

} // namespace plattform
