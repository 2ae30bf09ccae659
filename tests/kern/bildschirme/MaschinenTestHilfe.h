#pragma once
// The machine screens' fixture: a real PLC data object on a settable clock whose cycle turns a
// scripted input half into members and the screen's requests into output bytes, and a window
// fake that records what the model asks of it.

#include "kern/anwendung/DeutscheTexte.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "kern/plc/PlcTestUmgebung.h"

#include <set>
#include <string>
#include <vector>

class CMaschinenOberflaecheFake : public IMaschinenOberflaeche {
public:
    bool IstOffen(std::string_view k) const override { return m_offen.count(std::string(k)) != 0; }
    bool HatVorlage(std::string_view) const override { return false; }
    bool NaechstesFenster() override { return false; }
    bool AktiviereFenster(const char* k) override
    {
        if (!IstOffen(k))
            return false;
        m_aAktiviert.emplace_back(k);
        return true;
    }
    void Schliesse() override { ++m_nGeschlossen; }
    void Meldung(const std::string& s) override { m_aMeldungen.push_back(s); }
    void Hilfe(const std::string& s) override { m_aHilfe.push_back(s); }
    std::string Text(int nr) const override { return m_texte.Text(nr); }

    plattform::CStringtabelle m_texte = DeutscheTexte();
    std::set<std::string> m_offen;
    std::vector<std::string> m_aAktiviert;
    std::vector<std::string> m_aMeldungen;
    std::vector<std::string> m_aHilfe;
    int m_nGeschlossen = 0;
};

// The PLC's side: input bits set in the scripted half, sent whole before each cycle.
struct CMaschinenSzene {
    CPlcTestUmgebung u;
    CPlcTestUmgebung::Eingaenge ein{};

    void Setze(SPlcBit b, bool bWert = true)
    {
        if (bWert)
            ein[b.nByte] = static_cast<std::uint8_t>(ein[b.nByte] | (1u << b.nBit));
        else
            ein[b.nByte] = static_cast<std::uint8_t>(ein[b.nByte] & ~(1u << b.nBit));
    }
    void Zyklus()
    {
        u.Sende(ein);
        u.plc.Zyklus();
    }
    std::uint8_t Gesendet(std::size_t n) const { return u.Gesendet(n); }
    bool GesendetBit(SPlcBit b) const { return (u.Gesendet(b.nByte) >> b.nBit) & 1; }
    CPlcDaten& plc() { return u.plc; }
};
