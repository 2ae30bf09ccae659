#pragma once
// The commissioning screen without its windows: the main and the axis key set (key 2 the NC
// panel's release, key 8 the C-axis clamping, each with the caption of its state), menu 281,
// the commands, and the refresh every 250 ms: pictures on change, positions, the spindle
// handshake of the manual screen.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "kern/bildschirme/maschine/Handbetrieb.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>
#include <string>

class CPlcDaten;

class CIBModell {
public:
    static constexpr const char* kRahmen = kRahmenInbetriebnahme;
    static constexpr const char* kDokument = kDokumentInbetriebnahme;
    static constexpr int kTitel = 33346;
    static constexpr int kTimerMs = 250;

    enum EBildFeld { ACHSE_X, ACHSE_Y, ACHSE_Z, ACHSE_C, ACHSE_WZW, VORSCHUB, EILGANG, KLEMMUNG_C, SPINDEL, ANZAHL_BILDER };
    static constexpr std::array<int, ANZAHL_BILDER> kSteuerelemente = {1435, 1436, 1437, 1438, 1442, 1439, 1441, 1450, 1431};
    // Position texts of X, Y, Z, C and the tool changer.
    static constexpr std::array<int, 5> kPositionen = {1181, 1282, 1350, 1289, 1452};
    // What a refresh changed, beside the EBildFeld bits: position i at bit kPosition + i, and
    // the keys of the key set shown.
    static constexpr int kPosition = 16;
    static constexpr unsigned kTasten = 1u << 24;

    // The key set shown (0 main, 1 axes) with the captions of the current state.
    std::array<SFunktionstaste, 12> Tasten() const;
    static const std::vector<SMenuePunkt>& Menue();

    CIBModell(CPlcDaten& plc, IMaschinenOberflaeche& ui);

    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);
    void FokusErhalten() { m_hand.ErsteTasten(); }
    // Active: publish the screen; inactive: withdraw it with the panel's release and the
    // clamping request.
    void Aktiviert(bool bAktiv);
    unsigned Aktualisiere();

    int TastenModus() const { return m_hand.TastenModus(); }
    int Bild(EBildFeld f) const { return m_anBild[f]; }
    const std::string& Position(int i) const { return m_astrPosition[static_cast<std::size_t>(i)]; }

private:
    CPlcDaten& m_plc;
    IMaschinenOberflaeche& m_ui;
    CHandbetrieb m_hand;
    std::array<int, ANZAHL_BILDER> m_anBild;
    std::uint8_t m_bKlemmungCAngezeigt = 0;
    std::uint8_t m_bNcBedienfeldAngezeigt = 0;
    int m_nAchse = 0;
    int m_nAchseAngezeigt = 0;
    bool m_bErsteAnzeige = false;
    bool m_bInAktualisierung = false;
    std::array<std::string, 5> m_astrPosition;
    std::array<int, 5> m_anPositionAngezeigt{};
    bool m_bPositionenGezeigt = false;
};

namespace maschine {
// "%6.2f" of a position in hundredths of a millimetre, independent of the locale.
std::string Position(int nHundertstel);
} // namespace maschine
