#pragma once
// The status bar's clock text: a blank, the hour without a leading zero, ':', the minute with
// two digits, a blank (" 7:05 ").

#include <string>

std::string UhrText(int nStunde, int nMinute);
