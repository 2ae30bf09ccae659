#pragma once
// A main frame's surroundings for the tests: German texts, counted machine cycles, a machine
// link that counts its stops, recorded message boxes and a recorded power-off request.

#include "kern/anwendung/DeutscheTexte.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/rahmen/KoordinationsTakt.h"
#include "kern/anwendung/KonfigurationTxt.h"
#include "kern/anwendung/StartPorts.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CMeldungsSammler : public IMeldungen {
public:
    void Meldung(const std::string& text, ESymbol symbol) override
    {
        m_aMeldungen.emplace_back(text, symbol);
    }
    std::vector<std::pair<std::string, ESymbol>> m_aMeldungen;
};

class CZyklusProtokoll : public IKoordinationsZyklus {
public:
    // Both cycles write into one protocol, so that their order shows.
    struct SPlc : IPlcZyklus {
        explicit SPlc(CZyklusProtokoll* q) : p(q) {}
        CZyklusProtokoll* p;
        void Zyklus() override
        {
            p->m_str += 'P';
            if (auto f = std::exchange(p->m_beiPlc, nullptr))
                f();
        }
    };
    void Zyklus() override { m_str += 'K'; }
    std::string m_str;
    std::function<void()> m_beiPlc; // once, inside the next PLC cycle
    SPlc m_plc{this};
};

class CFakeKommu : public IPtpKommu {
public:
    bool BeideBeendet() const override { return m_bBeendet; }
    void StoppeThreads() override
    {
        ++m_nStopps;
        m_bBeendet = true;
    }
    bool m_bBeendet = false;
    int m_nStopps = 0;
};

class CFakeRahmenUmgebung : public IRahmenUmgebung {
public:
    std::string Text(int nr) const override { return m_texte.Text(nr); }
    int SoftwareTyp() const override { return m_nSoftwareTyp; }
    std::filesystem::path HilfeVerzeichnis() const override { return m_hilfe; }
    IMeldungen& Meldungen() override { return m_meldungen; }
    IFehlerSenke& Fehler() override { return m_fehler; }
    IPlcZyklus& Plc() override { return m_zyklen.m_plc; }
    IKoordinationsZyklus& Koordination() override { return m_zyklen; }
    IPtpKommu* Kommunikation() override { return m_bMitKommu ? &m_kommu : nullptr; }
    void AusschaltenNachEnde() override { ++m_nAusschalten; }

    plattform::CStringtabelle m_texte = DeutscheTexte();
    int m_nSoftwareTyp = ID_TYP_BUERO;
    std::filesystem::path m_hilfe;
    CMeldungsSammler m_meldungen;
    CFehlerSammler m_fehler;
    CZyklusProtokoll m_zyklen;
    CFakeKommu m_kommu;
    bool m_bMitKommu = false;
    int m_nAusschalten = 0;
};
