#include "plattform/Format.h"

#include "plattform/Codepage.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cwchar>
#include <type_traits>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace plattform {

namespace {

struct Angabe {
    bool links = false;
    bool plus = false;
    bool leer = false;
    bool alternativ = false;
    bool nullen = false;
    int breite = 0;
    int genauigkeit = -1;
};

// Pads a converted field to its width. vorzeichenLaenge is the length of a sign or "0x" prefix
// that zero padding must stay behind.
void Auffuellen(std::string& aus, const Angabe& a, std::string_view feld, std::size_t zeichen,
                bool nullenErlaubt, std::size_t vorzeichenLaenge = 0)
{
    const std::size_t breite = a.breite > 0 ? static_cast<std::size_t>(a.breite) : 0;
    const std::size_t fehlend = zeichen < breite ? breite - zeichen : 0;
    if (a.links) {
        aus.append(feld);
        aus.append(fehlend, ' ');
    } else if (a.nullen && nullenErlaubt) {
        aus.append(feld.substr(0, vorzeichenLaenge));
        aus.append(fehlend, '0');
        aus.append(feld.substr(vorzeichenLaenge));
    } else {
        aus.append(fehlend, ' ');
        aus.append(feld);
    }
}

void Ganzzahl(std::string& aus, const Angabe& a, char art, bool negativ, std::uint64_t betrag)
{
    int basis = 10;
    if (art == 'x' || art == 'X')
        basis = 16;
    else if (art == 'o')
        basis = 8;
    char puffer[72];
    auto [ende, ec] = std::to_chars(puffer, puffer + sizeof puffer, betrag, basis);
    // The plain form (no width, precision or flag: block numbers, places, codes) needs no
    // field to pad.
    if (a.breite == 0 && a.genauigkeit < 0 && !a.plus && !a.leer && !a.alternativ && art != 'X') {
        if (negativ)
            aus.push_back('-');
        aus.append(puffer, ende);
        return;
    }
    std::string ziffern(puffer, ende);
    if (art == 'X')
        for (char& c : ziffern)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
    // An explicit precision is the minimum number of digits; precision 0 prints no digit for 0.
    if (a.genauigkeit >= 0) {
        if (a.genauigkeit == 0 && betrag == 0)
            ziffern.clear();
        if (ziffern.size() < static_cast<std::size_t>(a.genauigkeit))
            ziffern.insert(0, a.genauigkeit - ziffern.size(), '0');
    }
    std::string praefix;
    if (art == 'd' || art == 'i') {
        if (negativ)
            praefix = "-";
        else if (a.plus)
            praefix = "+";
        else if (a.leer)
            praefix = " ";
    } else if (a.alternativ && betrag != 0) {
        if (art == 'x')
            praefix = "0x";
        else if (art == 'X')
            praefix = "0X";
        else if (art == 'o' && (ziffern.empty() || ziffern[0] != '0'))
            praefix = "0";
    }
    const std::string feld = praefix + ziffern;
    Auffuellen(aus, a, feld, feld.size(), a.genauigkeit < 0, praefix.size());
}

// The digits of betrag (not negative) as %.<p>f prints them, for a precision up to 9 and a value
// whose scaled form stays below 2^52; nullptr otherwise. An NC program formats tens of
// thousands of coordinates this way, several times faster than the general conversion. The
// rounding is exact: fma gives the error of the scaled product, so the decision between the
// two neighbouring integers sees the true decimal value, and a true tie goes to the even one,
// as printf and to_chars round.
char* FestKurz(char* puffer, double betrag, int p)
{
    static constexpr double kSkala[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    static constexpr std::uint64_t kTeiler[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
    if (p < 0 || p > 9)
        return nullptr;
    const double skala = kSkala[p];
    const double s = betrag * skala;
    if (!(s < 4503599627370496.0))
        return nullptr;
    const double fehler = std::fma(betrag, skala, -s);
    const double unten = std::floor(s);
    // s - unten is exact below 2^52; the sum's sign is that of the true remainder less 0.5.
    const double d = (s - unten - 0.5) + fehler;
    std::uint64_t ganz = static_cast<std::uint64_t>(unten);
    if (d > 0 || (d == 0 && (ganz & 1) != 0))
        ++ganz;
    const std::uint64_t teiler = kTeiler[p];
    char* e = std::to_chars(puffer, puffer + 24, ganz / teiler).ptr;
    if (p > 0) {
        *e++ = '.';
        std::uint64_t rest = ganz % teiler;
        for (int i = p - 1; i >= 0; --i) {
            e[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        e += p;
    }
    return e;
}

void Gleitkomma(std::string& aus, const Angabe& a, char art, double wert)
{
    const bool negativ = std::signbit(wert);
    const char vorzeichen = negativ ? '-' : (a.plus ? '+' : (a.leer ? ' ' : '\0'));
    const std::string praefix = vorzeichen != '\0' ? std::string(1, vorzeichen) : std::string();
    const bool gross = art == 'F' || art == 'E' || art == 'G';
    std::string ziffern;
    if (std::isnan(wert) || std::isinf(wert)) {
        ziffern = std::isnan(wert) ? "nan" : "inf";
        if (gross)
            ziffern = std::isnan(wert) ? "NAN" : "INF";
        const std::string feld = praefix + ziffern;
        Auffuellen(aus, a, feld, feld.size(), false);
        return;
    }
    const double betrag = std::fabs(wert);
    if (art == 'a' || art == 'A') {
        // Hexadecimal: "0x" behind the sign, exact digits unless a precision is given.
        char puffer[64];
        auto [ende, ec] = a.genauigkeit < 0
                              ? std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::hex)
                              : std::to_chars(puffer, puffer + sizeof puffer, betrag, std::chars_format::hex,
                                              a.genauigkeit);
        ziffern.assign(puffer, ende);
        if (a.alternativ && ziffern.find('.') == std::string::npos)
            ziffern.insert(ziffern.find('p'), 1, '.');
        std::string hexPraefix = praefix + "0x";
        if (art == 'A')
            for (char& c : ziffern)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (art == 'A')
            hexPraefix.back() = 'X';
        const std::string feld = hexPraefix + ziffern;
        Auffuellen(aus, a, feld, feld.size(), true, hexPraefix.size());
        return;
    }
    const int genauigkeit = a.genauigkeit < 0 ? 6 : a.genauigkeit;
    std::chars_format format = std::chars_format::fixed;
    if (art == 'e' || art == 'E')
        format = std::chars_format::scientific;
    else if (art == 'g' || art == 'G')
        format = std::chars_format::general;
    // %g with precision 0 behaves as precision 1; to_chars with general follows printf's %g.
    const int p = (format == std::chars_format::general && genauigkeit == 0) ? 1 : genauigkeit;
    // Room for the 309 integer digits of the largest double and the precision's, behind one
    // place for the sign and before one for a '.' that '#' adds. NC programs format tens of
    // thousands of numbers: the usual precisions convert on the stack, without a string.
    const std::size_t groesse = 400 + static_cast<std::size_t>(p);
    char lokal[512];
    std::string weit;
    char* puffer = lokal;
    if (groesse + 2 > sizeof lokal) {
        weit.resize(groesse + 2);
        puffer = weit.data();
    }
    char* const anfang = puffer + 1;
    char* ende = format == std::chars_format::fixed ? FestKurz(anfang, betrag, p) : nullptr;
    if (ende == nullptr)
        ende = std::to_chars(anfang, anfang + groesse, betrag, format, p).ptr;
    if (format == std::chars_format::general && a.alternativ) {
        // '#' keeps the trailing zeros that %g would drop: redo in the form %g chose.
        const bool exponent = std::find(anfang, ende, 'e') != ende;
        const int stellen = p;
        if (exponent) {
            ende = std::to_chars(anfang, anfang + groesse, betrag, std::chars_format::scientific, stellen - 1).ptr;
        } else {
            const int x = betrag == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(betrag)));
            ende = std::to_chars(anfang, anfang + groesse, betrag, std::chars_format::fixed,
                                 std::max(0, stellen - 1 - x))
                       .ptr;
        }
    }
    if (a.alternativ && std::find(anfang, ende, '.') == ende) {
        char* const e = std::find(anfang, ende, 'e');
        std::memmove(e + 1, e, static_cast<std::size_t>(ende - e));
        *e = '.';
        ++ende;
    }
    if (gross)
        std::replace(anfang, ende, 'e', 'E');
    char* feld = anfang;
    if (vorzeichen != '\0')
        *--feld = vorzeichen;
    const std::size_t laenge = static_cast<std::size_t>(ende - feld);
    Auffuellen(aus, a, std::string_view(feld, laenge), laenge, true, vorzeichen != '\0' ? 1 : 0);
}

void Text(std::string& aus, const Angabe& a, const char* s)
{
    std::string_view text = s ? std::string_view(s) : std::string_view("(null)");
    std::string gekuerzt;
    if (a.genauigkeit >= 0) {
        gekuerzt = Utf8Links(text, static_cast<std::size_t>(a.genauigkeit));
        text = gekuerzt;
    }
    Auffuellen(aus, a, text, Utf8Laenge(text), false);
}

// Every length modifier printf knows; the integer ones only choose the argument's type and how
// it is narrowed, L the long double of a floating conversion.
enum class Laenge { Keine, hh, h, l, ll, j, z, t, L };

// The flags, width and precision of a conversion, from p (behind its '%') on; returns the
// position behind them. A '*' takes its value from the arguments.
const char* LeseAngabe(const char* p, va_list* pArgs, Angabe& a)
{
    for (;; ++p) {
        if (*p == '-') a.links = true;
        else if (*p == '+') a.plus = true;
        else if (*p == ' ') a.leer = true;
        else if (*p == '#') a.alternativ = true;
        else if (*p == '0') a.nullen = true;
        else break;
    }
    if (*p == '*') {
        a.breite = va_arg(*pArgs, int);
        if (a.breite < 0) {
            a.links = true;
            a.breite = -a.breite;
        }
        ++p;
    } else {
        while (*p >= '0' && *p <= '9')
            a.breite = a.breite * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        a.genauigkeit = 0;
        if (*p == '*') {
            a.genauigkeit = va_arg(*pArgs, int);
            if (a.genauigkeit < 0)
                a.genauigkeit = -1;
            ++p;
        } else {
            while (*p >= '0' && *p <= '9')
                a.genauigkeit = a.genauigkeit * 10 + (*p++ - '0');
        }
    }
    return p;
}

const char* LeseLaenge(const char* p, Laenge& laenge)
{
    laenge = Laenge::Keine;
    switch (*p) {
    case 'h':
        laenge = Laenge::h;
        if (*++p == 'h') {
            laenge = Laenge::hh;
            ++p;
        }
        break;
    case 'l':
        laenge = Laenge::l;
        if (*++p == 'l') {
            laenge = Laenge::ll;
            ++p;
        }
        break;
    case 'q': // BSD's name for ll
        laenge = Laenge::ll;
        ++p;
        break;
    case 'j': laenge = Laenge::j; ++p; break;
    case 'z': laenge = Laenge::z; ++p; break;
    case 't': laenge = Laenge::t; ++p; break;
    case 'L': laenge = Laenge::L; ++p; break;
    default: break;
    }
    return p;
}

// One conversion of the kind art with its argument taken from the list.
void Umwandeln(std::string& aus, const Angabe& a, Laenge laenge, char art, va_list* pArgs)
{
    switch (art) {
    case 'd':
    case 'i': {
        long long v;
        switch (laenge) {
        case Laenge::ll:
        case Laenge::L: v = va_arg(*pArgs, long long); break;
        case Laenge::l: v = va_arg(*pArgs, long); break;
        case Laenge::j: v = static_cast<long long>(va_arg(*pArgs, std::intmax_t)); break;
        case Laenge::z: v = static_cast<long long>(va_arg(*pArgs, std::make_signed_t<std::size_t>)); break;
        case Laenge::t: v = static_cast<long long>(va_arg(*pArgs, std::ptrdiff_t)); break;
        default: v = va_arg(*pArgs, int); break;
        }
        if (laenge == Laenge::h) v = static_cast<short>(v);
        if (laenge == Laenge::hh) v = static_cast<signed char>(v);
        const std::uint64_t betrag = v < 0 ? 0 - static_cast<std::uint64_t>(v)
                                           : static_cast<std::uint64_t>(v);
        Ganzzahl(aus, a, art, v < 0, betrag);
        break;
    }
    case 'u':
    case 'o':
    case 'x':
    case 'X': {
        unsigned long long v;
        switch (laenge) {
        case Laenge::ll:
        case Laenge::L: v = va_arg(*pArgs, unsigned long long); break;
        case Laenge::l: v = va_arg(*pArgs, unsigned long); break;
        case Laenge::j: v = static_cast<unsigned long long>(va_arg(*pArgs, std::uintmax_t)); break;
        case Laenge::z: v = va_arg(*pArgs, std::size_t); break;
        case Laenge::t: v = static_cast<unsigned long long>(va_arg(*pArgs, std::ptrdiff_t)); break;
        default: v = va_arg(*pArgs, unsigned int); break;
        }
        if (laenge == Laenge::h) v = static_cast<unsigned short>(v);
        if (laenge == Laenge::hh) v = static_cast<unsigned char>(v);
        Ganzzahl(aus, a, art, false, v);
        break;
    }
    case 'c': {
        if (laenge == Laenge::l) {
            std::string t;
            Utf8Anhaengen(t, static_cast<char32_t>(va_arg(*pArgs, std::wint_t)));
            Auffuellen(aus, a, t, 1, false);
            break;
        }
        const char c = static_cast<char>(va_arg(*pArgs, int));
        Auffuellen(aus, a, std::string_view(&c, 1), 1, false);
        break;
    }
    case 's':
        if (laenge == Laenge::l) {
            const wchar_t* w = va_arg(*pArgs, const wchar_t*);
            std::string t;
            for (; w && *w; ++w)
                Utf8Anhaengen(t, static_cast<char32_t>(*w));
            Text(aus, a, w ? t.c_str() : nullptr);
            break;
        }
        Text(aus, a, va_arg(*pArgs, const char*));
        break;
    case 'p': {
        const void* z = va_arg(*pArgs, const void*);
        if (!z) {
            Auffuellen(aus, a, "(nil)", 5, false);
            break;
        }
        Angabe hex = a;
        hex.alternativ = true;
        Ganzzahl(aus, hex, 'x', false, reinterpret_cast<std::uintptr_t>(z));
        break;
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        // A long double is narrowed to double: our files carry no more digits than that.
        Gleitkomma(aus, a, art,
                   laenge == Laenge::L ? static_cast<double>(va_arg(*pArgs, long double)) : va_arg(*pArgs, double));
        break;
    case 'n':
        // Writing through an argument has no place in our texts: consume it, write nothing.
        (void)va_arg(*pArgs, void*);
        assert(!"%n in a format");
        break;
    default:
        // A conversion the compiler's format check lets through but this function does not
        // know must not end up silently in a file: loud in development builds, visible as
        // written in the output otherwise.
        assert(!"unknown conversion in a format");
        aus.push_back('%');
        aus.push_back(art);
        break;
    }
}

} // namespace

void FormatiereVAn(std::string& aus, const char* f, va_list args)
{
    if (!f)
        return;
    // A copy that the steps below can advance through a pointer.
    va_list argumente;
    va_copy(argumente, args);
    for (const char* p = f; *p;) {
        if (*p != '%') {
            const char* lauf = p;
            while (*p && *p != '%')
                ++p;
            aus.append(lauf, static_cast<std::size_t>(p - lauf));
            continue;
        }
        ++p;
        if (*p == '%') {
            aus.push_back('%');
            ++p;
            continue;
        }
        Angabe a;
        p = LeseAngabe(p, &argumente, a);
        Laenge laenge;
        p = LeseLaenge(p, laenge);
        const char art = *p;
        if (!art)
            break;
        ++p;
        Umwandeln(aus, a, laenge, art, &argumente);
    }
    va_end(argumente);
}

std::string FormatiereV(const char* f, va_list args)
{
    std::string aus;
    FormatiereVAn(aus, f, args);
    return aus;
}

void FormatiereAn(std::string& aus, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatiereVAn(aus, format, args);
    va_end(args);
}

std::string Formatiere(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string aus = FormatiereV(format, args);
    va_end(args);
    return aus;
}

} // namespace plattform
