/*
 * Supplies the eight display names of the tool types, either as fixed text or measured and padded
 * from the string table.
 */
#include "kern/anwendung/WzTypNamen.h"

#include "plattform/Codepage.h"

#include <algorithm>

CWzTypNamen WzTypNamenVorgabe()
{
    return {"              ", "    Bohrer    ", "    Fräser    ", " Stufenbohrer ",
            "Scheibenfräser", "Gewindebohrer ", "Formfräser AK ", ""};
}

CWzTypNamen BaueWzTypNamen(const plattform::CStringtabelle& texte)
{
    // Types 1..7 in this order.
    constexpr int kNummern[7] = {32962, 32963, 32964, 32965, 32966, 33867, 33559};
    std::size_t nLaengste = 0;
    for (int nr : kNummern)
        nLaengste = std::max(nLaengste, plattform::Utf8Laenge(texte.Text(nr)));

    CWzTypNamen namen;
    namen[0] = std::string(nLaengste, ' ');
    for (int j = 1; j <= 7; ++j) {
        const std::string& name = texte.Text(kNummern[j - 1]);
        const std::size_t n = plattform::Utf8Laenge(name);
        if (n < nLaengste) {
            // Half of the missing characters go on each side: with a longest name of 14, a name of
            // 6 gets 4 blanks left and right.
            const std::string rand((nLaengste - n) / 2, ' ');
            namen[j] = rand + name + rand;
        } else {
            namen[j] = name;
        }
    }
    return namen;
}
