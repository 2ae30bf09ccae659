// A frame's surroundings with the whole program behind it, on a copy of the demo installation:
// quiet ports (messages collected, not shown), the program built and started the way `main`
// does it, and taken down again in the order `main` uses.
#pragma once

#include "RahmenTestUmgebung.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StillePorts.h"
#include "testhilfe/DemoKopie.h"

#include <functional>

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

    CDemoKopie m_kopie;
    CFehlerSammler m_stilleFehler;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_stilleFehler};
    bool m_bGestartet = false;
};
