#pragma once
// The manual-mode screen without its windows: the two key sets, menu 284, the commands (which
// only set members of the PLC data object or of the screen) and the refresh every 500 ms that
// runs the spindle handshake and says which pictures and texts changed. The frame shows what
// the model holds; the PLC cycle turns the requests into image bits.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "kern/bildschirme/maschine/Handbetrieb.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>
#include <string>

class CPlcDaten;
class CWzDatenArray;

class CManuellModell {
public:
    static constexpr const char* kRahmen = kRahmenManuell;
    static constexpr const char* kDokument = kDokumentManuell;
    static constexpr int kTitel = 33357;
    static constexpr int kTimerMs = 500;

    // The picture controls, in the order of their bit in the change mask.
    enum EBildFeld { SPINDEL, ACHSE_X, ACHSE_Y, ACHSE_Z, ACHSE_C, VORSCHUB, EILGANG, KLEMMUNG_C, ANZAHL_BILDER };
    static constexpr std::array<int, ANZAHL_BILDER> kSteuerelemente = {1431, 1435, 1436, 1437, 1438, 1439, 1441, 1450};
    // What a refresh changed, beside the mask of EBildFeld bits.
    static constexpr unsigned kTexte = 1u << 16;     // spindle status, preselection, tool
    static constexpr unsigned kMesstaster = 1u << 17; // the probe text

    static std::span<const SFunktionstaste> Tasten(int nModus);
    // Menu 284 in its order; a popup is an item of command 0 followed by its items, ended by
    // an item of text 0.
    static const std::vector<SMenuePunkt>& Menue();

    // ppWzDaten: where the program keeps the open tool table (null while none is open).
    CManuellModell(CPlcDaten& plc, CWzDatenArray* const& ppWzDaten, IMaschinenOberflaeche& ui);

    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a command; false when it is none of this screen's.
    bool OnBefehl(unsigned nBefehl);
    // The frame got the focus: the main key set.
    void FokusErhalten() { m_hand.ErsteTasten(); }
    // The frame became active or inactive: publish the screen, or withdraw it and send the
    // probe back.
    void Aktiviert(bool bAktiv);
    // The timer's refresh; the mask of what changed since the last one (0 also while another
    // refresh is running).
    unsigned Aktualisiere();

    int TastenModus() const { return m_hand.TastenModus(); }
    int Bild(EBildFeld f) const { return m_anBild[f]; }
    const std::string& Spindelstatus() const { return m_strSpindelstatus; }
    const std::string& Vorwahl() const { return m_strVorwahl; }
    const std::string& Werkzeug() const { return m_strWerkzeug; }
    const std::string& Messtaster() const { return m_strMesstaster; }

private:
    unsigned Spindel();
    unsigned Achsen();
    unsigned Werkzeugtext();

    CPlcDaten& m_plc;
    CWzDatenArray* const& m_ppWzDaten;
    IMaschinenOberflaeche& m_ui;
    CHandbetrieb m_hand;

    std::array<int, ANZAHL_BILDER> m_anBild;
    std::uint8_t m_bMesstasterAngezeigt = 0;
    std::uint8_t m_bKlemmungCAngezeigt = 0;
    bool m_bKlemmungCGezeichnet = false;
    int m_nAchse = 0;
    int m_nAchseAngezeigt = 0;
    int m_nVorwahl = 0;
    bool m_bInAktualisierung = false;
    // The tool text is built again only when the tool or its type changed.
    int m_nWerkzeugAngezeigt = -1;
    int m_nWerkzeugTypAngezeigt = -1;

    // Texts taken from the string table once.
    std::string m_strTextSenkrecht, m_strTextWaagerecht, m_strTextVor, m_strTextZurueck, m_strTextVorwahl;
    std::string m_strSpindelstatus, m_strVorwahl, m_strWerkzeug, m_strMesstaster;
};

namespace maschine {
// Axis highlight over entries 0..nLetzter of the feedback: the highest set entry counts; none
// set keeps nAchse.
int AchseAusRueckmeldung(const std::array<int, 6>& anAchsAuswahlIst, int nLetzter, int nAchse);
} // namespace maschine
