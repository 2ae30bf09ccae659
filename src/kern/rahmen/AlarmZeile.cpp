/*
 * Takes an alarm text apart from its right end: the last word is dropped, the word before it
 * becomes the date, and what precedes that goes left, measured with the caller's width function.
 */
#include "kern/rahmen/AlarmZeile.h"

namespace {

std::string_view OhneBlankRechts(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

SAlarmZeile AlarmZeile(std::string_view strText, int nBreite, const std::function<int(std::string_view)>& breite)
{
    SAlarmZeile z;
    const std::string_view t = OhneBlankRechts(strText);
    const std::size_t b1 = t.rfind(' ');
    if (b1 == std::string_view::npos)
        return z;
    const std::string_view rest = OhneBlankRechts(t.substr(0, b1));
    const std::size_t b2 = rest.rfind(' ');
    // Without a second blank the date starts at 0 and strLinks stays empty.
    z.strDatum = rest.substr(b2 == std::string_view::npos ? 0 : b2 + 1);
    auto kuerze = [&](std::string& s, int nPlatz) {
        while (!s.empty() && breite(s) > nPlatz) {
            s.pop_back();
            while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
                s.pop_back(); // the rest of a multi-byte character
        }
    };
    kuerze(z.strDatum, nBreite);
    // The date is cut before this, since its final width sets the room: 200 wide with a date of 60
    // leaves 130.
    z.nLinksBreite = nBreite - breite(z.strDatum) - 10;
    if (z.nLinksBreite > 0 && b2 != std::string_view::npos) {
        z.strLinks = strText.substr(0, b2 + 1);
        kuerze(z.strLinks, z.nLinksBreite);
    }
    return z;
}
