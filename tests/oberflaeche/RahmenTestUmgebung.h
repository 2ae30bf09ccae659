/*
 * Implements the ports a main frame asks for with members that record the calls, so a test reads
 * afterwards what the frame did. The frame works on references to these members, so the
 * surroundings must outlive it. Nothing is cleared between calls: counts and lists grow until the
 * object goes.
 */
#pragma once
// A main frame's surroundings for the tests: German texts, counted machine cycles, a machine
// link that counts its stops, recorded message boxes and a recorded power-off request.

#include "kern/anwendung/DeutscheTexte.h"
#include "testhilfe/FehlerSammler.h"
#include "kern/anwendung/KonfigurationTxt.h"
#include "kern/anwendung/StartPorts.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "testhilfe/Zyklen.h"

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

class CFakeKommu : public IPtpKommu {
public:
    bool BeideBeendet() const override { return m_bBeendet; }
    // Counts each call, even after the threads have ended, so a second stop shows up in the count.
    // From the first call on, BeideBeendet() returns true.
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
    // Null stands for an installation without a machine link. The switch is read at each call, so
    // a test can set it after the frame was built.
    IPtpKommu* Kommunikation() override { return m_bMitKommu ? &m_kommu : nullptr; }
    void AusschaltenNachEnde() override { ++m_nAusschalten; }

    plattform::CStringtabelle m_texte = DeutscheTexte();
    int m_nSoftwareTyp = ID_TYP_BUERO;
    std::filesystem::path m_hilfe;
    CMeldungsSammler m_meldungen;
    CFehlerSammler m_fehler;
    kervtest::CZyklusProtokoll m_zyklen;
    CFakeKommu m_kommu;
    bool m_bMitKommu = false;
    int m_nAusschalten = 0;
};
