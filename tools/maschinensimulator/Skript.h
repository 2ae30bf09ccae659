#pragma once
// The operator's commands to the simulator, one per line, from a script file or the terminal:
//   ncstart | ende | halt | reset | plc | maschine ein|aus | spanner folgen|<byte>
//   eingang <byte> <value> | warte <ms> | fehler aus | fehler <kind> [values] [mal <n>|immer]
// Fault kinds: kein_dle, spaetes_dle <ms>, keine_quittung, spaete_quittung <ms>,
//   nak_im_block <chars>, auflegen <ms> <after chars>, falsche_bcc,
//   zeichenpause <ms> <after chars>, startkonflikt [ms], reaktion <b0> <b1> <b2> <b3>,
//   keine_reaktion, keine_antwort, nc_fehler <job> <number>, falsche_antwort <name>,
//   ueberlang <data bytes>, wortzahl <delta>, as512_laenge <value>, feindlicher_name <text>,
//   kein_lebenszeichen.

#include "Maschinensimulator.h"

#include <string>
#include <string_view>

namespace maschinensimulator {

struct SBefehlsergebnis {
    bool bOk = true;
    std::string strFehler; // why a line was refused
    int nWarteMs = 0;      // "warte": the caller waits this long before the next line
};

class CSkript {
public:
    // Empty lines and lines starting with '#' do nothing.
    static SBefehlsergebnis Fuehre(CMaschinensimulator& sim, std::string_view zeile);
    // Parses a fault command's words (after "fehler"); nullopt with a reason when they are wrong.
    static std::optional<SFehler> LeseFehler(const std::vector<std::string>& worte, std::string* pFehler);
};

} // namespace maschinensimulator
