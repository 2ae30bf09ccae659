#pragma once
// The reference-point run screen without its windows: keys, menu 273, the axis commands with
// their prerequisites, and the refresh every 250 ms that issues the requests in the fixed
// order Z, Y, X, C, tool changer, keeps the automatic run requested, colours the five buttons
// and writes the hints. It works only through the PLC data object.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/MaschinenBildschirm.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>
#include <string>

class CPlcDaten;

class CReferenzFahrtModell {
public:
    static constexpr const char* kRahmen = kRahmenReferenzFahrt;
    static constexpr const char* kDokument = kDokumentReferenzFahrt;
    static constexpr int kTitel = 33336;
    static constexpr int kTimerMs = 250;

    // Axes in the order of the PLC data's arrays.
    enum EAchse { X, Y, Z, C, WZW, ANZAHL_ACHSEN };
    static constexpr std::array<int, ANZAHL_ACHSEN> kKnoepfe = {1421, 1422, 1423, 1424, 1425};
    // What a refresh changed: bit a for the button of axis a, and these.
    static constexpr unsigned kHinweis = 1u << 8;          // the hint line (1427)
    static constexpr unsigned kReferenzHinweis = 1u << 9;  // the reference hint (1426)
    static constexpr unsigned kSpindel = 1u << 10;         // the spindle picture (1448)
    static constexpr std::uint32_t kRot = 0xFF0A0A;   // RGB(255, 10, 10): no reference point
    static constexpr std::uint32_t kGruen = 0x20CD20; // RGB(32, 205, 32): reference point reached

    static std::span<const SFunktionstaste> Tasten();
    // Menu 273 in its order; a popup is an item of command 0 followed by its items, ended by
    // an item of text 0.
    static const std::vector<SMenuePunkt>& Menue();
    // The command of an axis, and the axis of a command (-1 for none).
    static unsigned Befehl(EAchse a);
    static int Achse(unsigned nBefehl);

    CReferenzFahrtModell(CPlcDaten& plc, IMaschinenOberflaeche& ui);

    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);
    // WM_NCACTIVATE: an activation makes the next refresh clear the PLC's requests and colour
    // all buttons again.
    void Aktiviert(bool bAktiv) { m_bAktiviert = bAktiv; }
    // The timer's refresh; the mask of what changed (0 also while another refresh is running).
    unsigned Aktualisiere();

    std::uint32_t Farbe(EAchse a) const { return m_abGruen[a] ? kGruen : kRot; }
    int SpindelBild() const { return m_nSpindelBild; }
    const std::string& Hinweis() const { return m_strHinweis; }
    const std::string& ReferenzHinweis() const { return m_strReferenzHinweis; }
    bool Gewaehlt(EAchse a) const { return m_abAchseGewaehlt[a] != 0; }
    bool AutoGewaehlt() const { return m_bAutoGewaehlt; }

private:
    bool Erreicht(EAchse a) const;
    bool Voraussetzungen(EAchse a) const;
    void SetzeHinweis(int nText);
    void SetzeReferenzHinweis(int nText);
    unsigned Faerbe(EAchse a);
    void Waagerecht();

    CPlcDaten& m_plc;
    IMaschinenOberflaeche& m_ui;
    std::array<std::uint8_t, ANZAHL_ACHSEN> m_abAchseGewaehlt{};
    std::array<std::uint8_t, ANZAHL_ACHSEN> m_abAchseAngezeigt{};
    std::array<std::uint8_t, ANZAHL_ACHSEN> m_abGruen{}; // colour each button shows
    bool m_bAutoGewaehlt = false;
    bool m_bAktiviert = false;
    int m_nSpindelLage = 0; // 1 horizontal, 2 vertical
    int m_nSpindelBild = maschine::BILD_SPINDEL_SENKRECHT;
    int m_nHinweis = 0;
    int m_nReferenzHinweis = 0;
    std::string m_strHinweis;
    std::string m_strReferenzHinweis;
    bool m_bInAktualisierung = false;
};
