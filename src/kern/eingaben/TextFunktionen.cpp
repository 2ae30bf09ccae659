#include "kern/eingaben/TextFunktionen.h"

#include <cmath>

std::vector<std::string> TeileText(std::string_view text, std::size_t nMax, char trenner)
{
    std::vector<std::string> teile;
    std::size_t pos = 0;
    while (true) {
        while (pos < text.size() && text[pos] == trenner)
            ++pos;
        if (pos >= text.size() || teile.size() >= nMax)
            return teile;
        const char erstes = text[pos];
        if (erstes == '"' || erstes == '\'') {
            const std::size_t anfang = pos + 1;
            std::size_t ende = text.find(erstes, anfang);
            if (ende == std::string_view::npos)
                ende = text.size();
            teile.emplace_back(text.substr(anfang, ende - anfang));
            pos = ende + 1; // past the closing quote
        } else {
            std::size_t ende = text.find(trenner, pos);
            if (ende == std::string_view::npos)
                ende = text.size();
            teile.emplace_back(text.substr(pos, ende - pos));
            pos = ende + 1;
        }
    }
}

double Runden(double x, int nStellen, int nSchwelle)
{
    const double faktor = std::pow(10.0, nStellen);
    const double y = x * faktor;
    double c = std::trunc(y);
    const double f = std::fabs((y - c) * 10.0);
    // A tie typed in decimal (1.15, 2.675) lies a hair below its binary neighbour; without the
    // tolerance such a value would round toward zero although the operator wrote a tie.
    const double toleranz = 1e-9 * std::fmax(1.0, std::fabs(y)) * 10.0;
    if (f + toleranz >= nSchwelle)
        c += (x < 0) ? -1.0 : 1.0;
    // + 0.0 turns -0 into 0, so a value rounded to zero is never shown as "-0.0".
    return c / faktor + 0.0;
}
