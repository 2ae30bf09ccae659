#pragma once
// What manual mode and commissioning share: the second key set, which "Menü zurück" leaves
// again, the commands that choose an axis, feed or rapid and a spindle position, the keys that
// leave the screen, and the spindle handshake of the refresh (the chosen position sent to the
// PLC, the warning while both feedback bits are set, the position the spindle reports).

#include "kern/bildschirme/MaschinenBildschirm.h"

#include <array>
#include <cstdint>
#include <optional>

class CPlcDaten;

namespace maschine {
// The text of the spindle warning, the same on every screen that shows it.
inline constexpr const char* kSpindelWarnung = "Spindle Signals 'Senkrecht' and 'Waagerecht' are not ok";
} // namespace maschine

class CHandbetrieb {
public:
    struct SArt {
        unsigned nZweiteTasten; // the command that shows the second key set
        int nAchsen;            // the axes the screen offers: 1 X, 2 Y, 3 Z, 4 C, 5 tool changer
        const char* strZurueck; // where "Menü zurück" leads from the first key set
        const char* strHauptmenue;
    };
    CHandbetrieb(CPlcDaten& plc, IMaschinenOberflaeche& ui, const SArt& art) : m_plc(plc), m_ui(ui), m_art(art) {}

    // The shared commands' enables; false for any other command.
    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a shared command; false for any other.
    bool OnBefehl(unsigned nBefehl);

    // 0 the first key set, 1 the second.
    int TastenModus() const { return m_nTastenModus; }
    void ErsteTasten() { m_nTastenModus = 0; }

    // The spindle position chosen since the last refresh, horizontal winning over vertical:
    // 1 vertical, 2 horizontal, 0 none.
    int Spindelwahl();
    // The refresh's handshake: sends the chosen position (also when the spindle reports it
    // already), warns once for each time both feedback bits are set, and answers the position
    // the spindle reports (1 vertical, 2 horizontal) when it changed, else 0.
    int Spindelabgleich();
    // The feed and rapid pictures, lit for the traverse mode the PLC reports, when that mode
    // changed since the last call.
    std::optional<std::array<int, 2>> Verfahrbilder();

private:
    CPlcDaten& m_plc;
    IMaschinenOberflaeche& m_ui;
    SArt m_art;
    int m_nTastenModus = 0;
    bool m_bSenkrechtGewaehlt = false;
    bool m_bWaagerechtGewaehlt = false;
    bool m_bSpindelWarnung = false; // the warning is shown for this occurrence
    int m_nSpindelLage = 0;
    std::uint8_t m_nVerfahrartAngezeigt = 0;
};
