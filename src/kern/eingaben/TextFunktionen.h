#pragma once
// Small text and number helpers shared by the screens: splitting a text into parts and rounding
// to a number of decimals with a chosen threshold.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits text at the separator into at most nMax parts. Runs of separators count as one and
// leading ones are skipped. A part that begins with a double or single quote runs to the
// matching quote: the quotes are dropped and separators inside stay in the part (an unclosed
// quote runs to the end). Once nMax parts are found the rest is not looked at.
std::vector<std::string> TeileText(std::string_view text, std::size_t nMax, char trenner);

// Rounds x to nStellen decimals: the digit after the last kept one decides, and from nSchwelle
// on the value moves one unit away from zero (nSchwelle 5 = round half away from zero).
double Runden(double x, int nStellen, int nSchwelle);
