/*
 * Keeps the state of six R-parameter rows and one write request, and renders the row values as
 * text. Changing a format or a number raises m_bAnfordern; NeueWerte answers that by storing the
 * values, rebuilding the row texts and clearing the flag. Uebernahme raises the separate
 * m_bSchreiben.
 */
#include "kern/bildschirme/verwaltung/RParameterModell.h"

#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <cmath>
#include <limits>

namespace {

std::int32_t Ganzzahl(double d)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d))
        return 0;
    const double t = std::trunc(d);
    // The limits are compared as doubles before the cast, since casting an out-of-range double is
    // undefined; 3e9 gives 2147483647.
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

// Writes the low nBits bits, highest first, after a space; higher bits are dropped, so 300 in 8
// bits gives 00101100.
std::string Bits(std::uint32_t n, int nBits)
{
    std::string s(" ");
    for (int b = nBits - 1; b >= 0; --b)
        s += (n >> b) & 1u ? '1' : '0';
    return s;
}

// The R-number edits read their text as atoi would; the bounds 0..999 are the exchange's.
int LeseNummer(std::string_view text) { return plattform::LeseInt(text); }

} // namespace

std::string FormatiereRWert(double dWert, int nFormat)
{
    // Formats 0 to 3 use this truncated integer, format 4 the untouched double: -1.7 gives
    // FFFFFFFF in format 3 and -1.700 in format 4.
    const std::int32_t n = Ganzzahl(dWert);
    switch (nFormat) {
    case 0: return plattform::Formatiere(" %7ld", static_cast<long>(n));
    case 1: return Bits(static_cast<std::uint32_t>(n), 8);
    case 2: return Bits(static_cast<std::uint32_t>(n), 16);
    case 3: return plattform::Formatiere(" %8X", static_cast<unsigned>(static_cast<std::uint32_t>(n)));
    case 4: return plattform::Formatiere(" %.3f", dWert);
    default: return {};
    }
}

CRParameterModell::CRParameterModell()
{
    for (int i = 0; i < kZeilen; ++i) {
        m_anRNummer[i] = i + 1;
        m_anAngefordert[i] = static_cast<std::int16_t>(i + 1);
    }
    Formatiere();
    m_bAnfordern = 1;
}

void CRParameterModell::WaehleFormat(int nZeile, int nFormat)
{
    if (nZeile < 0 || nZeile >= kZeilen || nFormat < 0 || nFormat >= int(kFormate.size()))
        return;
    // The row keeps its old text until NeueWerte formats it again.
    if (m_anFormat[nZeile] != nFormat) {
        m_anFormat[nZeile] = static_cast<std::int16_t>(nFormat);
        m_bAnfordern = 1;
    }
}

void CRParameterModell::SetzeRNummer(int nZeile, std::string_view text)
{
    if (nZeile < 0 || nZeile >= kZeilen)
        return;
    const int n = LeseNummer(text);
    if (n != m_anRNummer[nZeile]) {
        m_anRNummer[nZeile] = n;
        m_anAngefordert[nZeile] = static_cast<std::int16_t>(n);
        m_bAnfordern = 1;
    }
}

void CRParameterModell::SetzeSchreibNummer(std::string_view text)
{
    const int n = LeseNummer(text);
    if (n != m_nSchreibNummer) {
        m_nSchreibNummer = n;
        m_bAnfordern = 1;
    }
}

// Raises the flag even for unchanged text, so the same value can be written again.
void CRParameterModell::Uebernahme(std::string_view text)
{
    m_strSchreibText = std::string(text);
    m_dSchreibWert = plattform::LeseDouble(text);
    m_bSchreiben = 1;
}

void CRParameterModell::NeueWerte(const std::array<double, kZeilen>& adWerte)
{
    // Must precede Formatiere, which reads m_adWert.
    m_adWert = adWerte;
    Formatiere();
    m_bAnfordern = 0;
}

void CRParameterModell::Formatiere()
{
    for (int i = 0; i < kZeilen; ++i)
        m_astrWert[i] = FormatiereRWert(m_adWert[i], m_anFormat[i]);
}
