#include "plattform/Zahlen.h"

#include <charconv>
#include <limits>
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
    // A number starts with a digit or with '.' and a digit. Checked here, so that from_chars
    // sees neither a second sign nor its "inf", "nan" forms.
    if (i >= s.size())
        return 0.0;
    if (!IstZiffer(s[i]) && !(s[i] == '.' && i + 1 < s.size() && IstZiffer(s[i + 1])))
        return 0.0;
    // from_chars takes the same decimal form as strtod, straight from the text: digits, a
    // point, digits, and an exponent only when a digit follows the 'e' and its sign.
    const char* anfang = s.data() + i;
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(anfang, s.data() + s.size(), wert);
    if (fehler == std::errc::invalid_argument)
        return 0.0;
    if (fehler == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the exponent's sign.
        const std::string_view zahl(anfang, static_cast<std::size_t>(ende - anfang));
        const auto e = zahl.find_first_of("eE");
        const bool kleinerExponent = e != std::string_view::npos && zahl[e + 1] == '-';
        wert = kleinerExponent ? 0.0 : std::numeric_limits<double>::max();
    }
    if (verbraucht)
        *verbraucht = static_cast<std::size_t>(ende - s.data());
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
    // The digits alone: from_chars then sees no sign. The magnitude of the smallest long is
    // out of range as a positive number and clamps to it all the same.
    long wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data() + i, s.data() + s.size(), wert);
    if (verbraucht)
        *verbraucht = static_cast<std::size_t>(ende - s.data());
    if (fehler == std::errc::result_out_of_range)
        return negativ ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    return negativ ? -wert : wert;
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
