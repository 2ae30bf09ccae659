#include "plattform/Zahlen.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace plattform {

namespace {

bool IstLeer(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space and an optional sign, as strtod and strtol do; true for '-'.
bool UeberspringeAnfang(std::string_view s, std::size_t& i)
{
    while (i < s.size() && IstLeer(s[i]))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

} // namespace

double LeseDouble(std::string_view s, std::size_t* verbraucht)
{
    if (verbraucht)
        *verbraucht = 0;
    std::size_t i = 0;
    const bool negativ = UeberspringeAnfang(s, i);
    const std::size_t anfang = i;
    std::size_t ziffern = 0;
    while (i < s.size() && IstZiffer(s[i])) {
        ++i;
        ++ziffern;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IstZiffer(s[i])) {
            ++i;
            ++ziffern;
        }
    }
    if (ziffern == 0)
        return 0.0;
    // An exponent counts only when at least one digit follows it ("1e" reads as 1).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IstZiffer(s[j])) {
            while (j < s.size() && IstZiffer(s[j]))
                ++j;
            i = j;
        }
    }
    // from_chars does not take a leading '.', so give it a '0' in front.
    std::string zahl;
    if (s[anfang] == '.')
        zahl = "0";
    zahl.append(s.substr(anfang, i - anfang));
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    (void)ende;
    if (fehler == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the exponent's sign and size of the mantissa.
        const auto e = zahl.find_first_of("eE");
        const bool kleinerExponent = e != std::string::npos && zahl[e + 1] == '-';
        wert = kleinerExponent ? 0.0 : std::numeric_limits<double>::max();
    }
    if (verbraucht)
        *verbraucht = i;
    return negativ ? -wert : wert;
}

long LeseLong(std::string_view s, std::size_t* verbraucht)
{
    if (verbraucht)
        *verbraucht = 0;
    std::size_t i = 0;
    const bool negativ = UeberspringeAnfang(s, i);
    if (i >= s.size() || !IstZiffer(s[i]))
        return 0;
    // Accumulate negatively so that the smallest long is reachable.
    constexpr long kMin = std::numeric_limits<long>::min();
    long wert = 0;
    bool ueberlauf = false;
    for (; i < s.size() && IstZiffer(s[i]); ++i) {
        const int d = s[i] - '0';
        if (!ueberlauf && (wert < (kMin + d) / 10))
            ueberlauf = true;
        if (!ueberlauf)
            wert = wert * 10 - d;
    }
    if (verbraucht)
        *verbraucht = i;
    if (ueberlauf)
        return negativ ? kMin : std::numeric_limits<long>::max();
    if (negativ)
        return wert;
    return wert == kMin ? std::numeric_limits<long>::max() : -wert;
}

int LeseInt(std::string_view s, std::size_t* verbraucht)
{
    const long l = LeseLong(s, verbraucht);
    if (l > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (l < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(l);
}

} // namespace plattform
