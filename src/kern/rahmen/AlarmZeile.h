#pragma once
// The main frame's alarm line: how the newest alarm's text is laid out in the bar.

#include <functional>
#include <string>
#include <string_view>

// The alarm line in a bar nBreite pixels wide (inside its margins): the date of the text's
// coming on the right, shortened only when even it does not fit; class, number and
// description on the left in what remains less 10 pixels, cut at their end; the time
// never. A text without a blank shows nothing.
struct SAlarmZeile {
    std::string strLinks, strDatum;
    int nLinksBreite = 0; // room left of the date, <= 0: no left text
    bool operator==(const SAlarmZeile&) const = default;
};
SAlarmZeile AlarmZeile(std::string_view strText, int nBreite, const std::function<int(std::string_view)>& breite);
