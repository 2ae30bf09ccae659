/*
 * Converts text between 8-bit code pages and UTF-8 through tables of 128 characters for the bytes
 * from 0x80 up; bytes below that are ASCII and pass unchanged. The way to UTF-8 indexes a table
 * directly, the way back decodes one code point at a time and looks it up in a reversed map.
 * Counting and cutting text use the same decoder, which moves on by at least one byte per call, so
 * their loops end on malformed input too. The validity check works on its own and refuses a text
 * instead of replacing bytes.
 */
#include "plattform/Codepage.h"
#include "plattform/Utf8.h"

#include "plattform/CodepageTabellen.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace plattform {

namespace {

const char16_t* Tabelle(Codepage cp)
{
    switch (cp) {
    case Codepage::Cp1250: return detail::kCp1250;
    case Codepage::Cp850: return detail::kCp850;
    case Codepage::Cp1252: break;
    }
    return detail::kCp1252;
}

// Reverse lookup of the upper half, built once per code page.
const std::unordered_map<char32_t, unsigned char>& Rueckwaerts(Codepage cp)
{
    static const auto bauen = [](Codepage c) {
        std::unordered_map<char32_t, unsigned char> m;
        const char16_t* t = Tabelle(c);
        for (int i = 0; i < 128; ++i)
            m.emplace(t[i], static_cast<unsigned char>(0x80 + i));
        return m;
    };
    // All three maps are built on the first call and then shared. Their order must follow the
    // values of Codepage, because the cast below uses the enum value as the index.
    static const std::array<std::unordered_map<char32_t, unsigned char>, 3> maps = {
        bauen(Codepage::Cp1252), bauen(Codepage::Cp1250), bauen(Codepage::Cp850)};
    return maps[static_cast<int>(cp)];
}

} // namespace

// The value picks a length of one to four bytes: U+20AC takes the three-byte branch and becomes E2
// 82 AC. The value itself is not checked, so the caller passes a valid code point.
void Utf8Anhaengen(std::string& ziel, char32_t c)
{
    if (c < 0x80) {
        ziel.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        ziel.push_back(static_cast<char>(0xC0 | (c >> 6)));
        ziel.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        ziel.push_back(static_cast<char>(0xE0 | (c >> 12)));
        ziel.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        ziel.push_back(static_cast<char>(0xF0 | (c >> 18)));
        ziel.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Needs pos < s.size(). Every failure steps over one byte only, so the bytes after it are read
// afresh: a text ending in E2 82 gives U+FFFD twice.
char32_t Utf8Naechstes(std::string_view s, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int folge = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        folge = 1; c = b0 & 0x1F; minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        folge = 2; c = b0 & 0x0F; minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        folge = 3; c = b0 & 0x07; minimum = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // pos + folge is the index of the sequence's last byte, which must lie inside the text before
    // the loop reads it.
    if (pos + folge >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= folge; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // minimum refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80. Surrogates and
    // values above U+10FFFF are refused as well.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += folge + 1;
    return c;
}

void ZuUtf8Anhaengen(std::string& ziel, std::string_view bytes, Codepage cp)
{
    const char16_t* t = Tabelle(cp);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            ziel.push_back(ch);
        else
            Utf8Anhaengen(ziel, t[b - 0x80]);
    }
}

std::string ZuUtf8(std::string_view bytes, Codepage cp)
{
    std::string aus;
    aus.reserve(bytes.size() + bytes.size() / 8);
    ZuUtf8Anhaengen(aus, bytes, cp);
    return aus;
}

std::string AusUtf8(std::string_view utf8, Codepage cp)
{
    const auto& rueck = Rueckwaerts(cp);
    std::string aus;
    aus.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = Utf8Naechstes(utf8, pos);
        // The maps hold only the upper half, so ASCII has to be passed on before the lookup.
        if (c < 0x80) {
            aus.push_back(static_cast<char>(c));
            continue;
        }
        const auto it = rueck.find(c);
        aus.push_back(it != rueck.end() ? static_cast<char>(it->second) : '?');
    }
    return aus;
}

std::size_t Utf8Laenge(std::string_view utf8)
{
    // Every line a definition file's reader hands on is counted: ASCII, nearly all of it, is
    // one character a byte without the decoder, eight bytes at a time where none has the high
    // bit.
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A block with a high bit set falls through to a single step, and the next round tries
        // eight bytes again from the new position. memcpy allows the read at any alignment.
        if (pos + 8 <= utf8.size()) {
            std::uint64_t acht = 0;
            std::memcpy(&acht, utf8.data() + pos, 8);
            if ((acht & 0x8080808080808080u) == 0) {
                pos += 8;
                n += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(utf8[pos]) < 0x80)
            ++pos;
        else
            Utf8Naechstes(utf8, pos);
        ++n;
    }
    return n;
}

// Cuts only between characters: two characters of "für" are three bytes. When n exceeds the
// length, the whole text comes back.
std::string Utf8Links(std::string_view utf8, std::size_t n)
{
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < utf8.size(); ++i)
        Utf8Naechstes(utf8, pos);
    return std::string(utf8.substr(0, pos));
}

bool IstGueltigesUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        // Only the second byte has a narrower range for some lead bytes: E0 and F0 raise its lower
        // bound against overlong forms, ED lowers the upper one against surrogates, and F4 stops
        // at U+10FFFF.
        unsigned char min2 = 0x80, max2 = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            if (b == 0xE0)
                min2 = 0xA0;
            else if (b == 0xED)
                max2 = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            if (b == 0xF0)
                min2 = 0x90;
            else if (b == 0xF4)
                max2 = 0x8F;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            const unsigned char lo = k == 1 ? min2 : 0x80;
            const unsigned char hi = k == 1 ? max2 : 0xBF;
            if (f < lo || f > hi)
                return false;
        }
        i += n + 1;
    }
    return true;
}

} // namespace plattform
