#pragma once
// The service screen without its windows: its keys and menu 259, which screens they open or
// bring up, the central-lubrication request that the coordination takes, and the clamp status
// dialog's values (bit rows of the first four places, the new status word of place 1 and the
// simulation switch).

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "plattform/Befehle.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>
#include <string>
#include <string_view>

class CAufspannplatzVerwaltung;

// What the service model asks of its window beyond the machine screens' operations.
class IServiceOberflaeche {
public:
    virtual ~IServiceOberflaeche() = default;
    // Brings up the screen of the document class, or opens it (message 32925 when that fails);
    // with bRahmenZuerst an open frame of strRahmenKlasse is looked for first.
    virtual void OeffneBildschirm(const char* strRahmenKlasse, const char* strDokumentKlasse,
                                  bool bRahmenZuerst) = 0;
    // The modal clamp status dialog over the model's values.
    virtual void ZeigeSpannbockstatus() = 0;
};

// The clamp status dialog's texts: eight characters each, '1' for a set bit, bit 0 first.
struct SSpannbockstatus {
    static constexpr std::size_t kGruppen = 4;
    std::array<std::string, kGruppen> astrGruppe; // places 1-4; empty without such a place
    std::string strStatus = "00000000";
    std::string strNeu = "00000000";
    bool bSimulation = false;
};

class CServiceModell {
public:
    static constexpr const char* kRahmen = kRahmenService;
    static constexpr const char* kDokument = kDokumentService;
    static constexpr int kTitel = 33213;
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Service";

    static std::span<const SFunktionstaste> Tasten();
    // Menu 259; a popup is an item of command 0 followed by its items, ended by text 0.
    static const std::vector<SMenuePunkt>& Menue();

    // ppPlaetze: where the program keeps the clamping places (null while none are loaded);
    // bSimulation: the coordination's simulation switch.
    CServiceModell(IMaschinenOberflaeche& ui, IServiceOberflaeche& service,
                   CAufspannplatzVerwaltung* const& ppPlaetze, std::uint8_t& bSimulation);

    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a command; false when it is none of this screen's.
    bool OnBefehl(unsigned nBefehl);

    // The coordination's lubrication check: true once per request, which it resets.
    bool HoleSchmierimpuls();
    bool Schmierimpuls() const { return m_bSchmierimpuls; }

    // The dialog's values as they stand now.
    SSpannbockstatus Spannbockstatus() const;
    // OK of the dialog: the simulation switch, and place 1's status word only when the new
    // value differs from what the dialog showed, so that switching simulation alone leaves a
    // place under a set-up pass as it is.
    void UebernimmSpannbockstatus(const SSpannbockstatus& s);

    // Position r ('1' = bit r set) of the low eight bits of the position's whole-number part.
    static std::string Bitfolge(double dPosition);
    // The sum of 2^r over the positions r (0..7) that hold '1'; any other character is 0.
    static std::uint16_t Wert(std::string_view strBits);

private:
    IMaschinenOberflaeche& m_ui;
    IServiceOberflaeche& m_service;
    CAufspannplatzVerwaltung* const& m_ppPlaetze;
    std::uint8_t& m_bSimulation;
    bool m_bSchmierimpuls = false;
};
