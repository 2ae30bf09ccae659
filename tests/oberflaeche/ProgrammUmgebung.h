// The set-up of every screen test: a frame's surroundings with a program behind it, and the main
// window as the start-up leaves it, the screens under test opened over the start screen.
#pragma once

#include "RahmenTestUmgebung.h"
#include "SteuerelementeTestApp.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/konfiguration/KonfigurationsPasswort.h"
#include "kern/plc/PlcDaten.h"
#include "kern/plc/PlcTestUmgebung.h"
#include "oberflaeche/anwendung/BildschirmVorlagen.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "testhilfe/DemoKopie.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

// The program not built: the test fills its context (directories, PLC image, places) and the
// screens open their configuration and tool table over it, as they would in the program.
class CKontextUmgebung : public CFakeRahmenUmgebung {
public:
    CProgrammKontext* Programmkontext() override { return &m_kontext; }
    CProgramm* Programm() override { return &m_programm; }

    CProgramm m_programm;
    CProgrammKontext& m_kontext = m_programm.Kontext();
};

// With a PLC image on the settable clock, recorded messages and machine type of CPlcTestUmgebung.
class CPlcKontextUmgebung : public CKontextUmgebung {
public:
    CPlcKontextUmgebung()
    {
        auto& t = m_plcTest;
        m_kontext.g_PlcDaten =
            std::make_unique<CPlcDaten>(CPlcUmgebung{t.uhr, t.meldungen, t.zeiger, [] { return true; }});
    }
    // The image refers to the clock and the messages, which go first.
    ~CPlcKontextUmgebung() override { m_kontext.g_PlcDaten.reset(); }

    CPlcTestUmgebung m_plcTest;
};

// Over a program the test holds itself, such as the pass screens' demo program with its
// evaluation ready.
class CUmgebungUeber : public CFakeRahmenUmgebung {
public:
    explicit CUmgebungUeber(CProgramm& programm) : m_programm(programm) {}
    CProgrammKontext* Programmkontext() override { return &m_programm.Kontext(); }
    CProgramm* Programm() override { return &m_programm; }

    CProgramm& m_programm;
};

// The whole program on a copy of the demo installation: quiet ports (messages collected, not
// shown), built and started the way `main` does it, and taken down again in the order `main` uses.
class CProgrammUmgebung : public CFakeRahmenUmgebung {
public:
    // `vorbereiten` changes the demo copy (files, installation type) before the program reads it.
    explicit CProgrammUmgebung(const std::function<void(CProgrammUmgebung&)>& vorbereiten = {})
    {
        if (vorbereiten)
            vorbereiten(*this);
        m_programm.Baue(m_ports.Ports());
        m_bGestartet = m_programm.App().InitInstance(
            CStartUmgebung{m_kopie.m_Programm, m_kopie.m_Temp / "Kerv.sperre", m_kopie.m_Wurzel.string()});
    }
    ~CProgrammUmgebung() override
    {
        m_programm.App().ExitInstance();
        m_ports.SchliesseDokumente();
        m_programm.Abbau();
    }
    CProgrammUmgebung(const CProgrammUmgebung&) = delete;
    CProgrammUmgebung& operator=(const CProgrammUmgebung&) = delete;

    CProgrammKontext* Programmkontext() override { return &m_programm.Kontext(); }
    CProgramm* Programm() override { return &m_programm; }
    // The installation's password, as the program checks it.
    IPasswortPruefer* Passwort() override
    {
        if (!m_pPasswort)
            m_pPasswort = std::make_unique<CKonfigurationsPasswort>(m_programm.KonfigurationVerzeichnis());
        return m_pPasswort.get();
    }

    CDemoKopie m_kopie;
    CFehlerSammler m_stilleFehler;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_stilleFehler};
    std::unique_ptr<CKonfigurationsPasswort> m_pPasswort;
    bool m_bGestartet = false;
};

// The main window at 800 x 600, shown and active, every screen registered, the documents named
// opened in their order and the start screen last, so that it is in front as after the start-up
// and the keys reach it. Call it under ASSERT_NO_FATAL_FAILURE.
inline void OeffneUeberStart(std::unique_ptr<CMainFrame>& frame, IRahmenUmgebung& u,
                             std::initializer_list<const char*> dokumente)
{
    frame = std::make_unique<CMainFrame>(u);
    frame->resize(800, 600);
    RegistriereBildschirme(frame->Bildschirme());
    ZeigeAktiv(*frame);
    auto& b = frame->Bildschirme();
    for (const char* d : dokumente)
        ASSERT_NE(b.OpenDocumentFile(b.Register().SucheVorlage(d), std::nullopt), nullptr) << d;
    ASSERT_NE(b.OpenDocumentFile(b.Register().SucheVorlage("CStartDoc"), std::nullopt), nullptr);
    QApplication::processEvents();
}
