#pragma once
// The whole program without windows on a copy of the demo installation, started as Kerv starts
// it over quiet ports, with the pass evaluation ready: for the pass screens' models.

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StillePorts.h"
#include "testhilfe/DemoKopie.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

class CBgDemoProgramm {
public:
    CBgDemoProgramm()
    {
        m_programm.Baue(m_ports.Ports());
        m_bGestartet = m_programm.App().InitInstance(
            CStartUmgebung{m_kopie.m_Programm, m_kopie.m_Temp / "Kerv.sperre", m_kopie.m_Wurzel.string()});
        m_bGestartet = m_bGestartet && m_programm.Auswertung().Aktualisiere();
    }
    ~CBgDemoProgramm()
    {
        if (m_bGestartet)
            m_programm.App().ExitInstance();
        m_ports.SchliesseDokumente();
        m_programm.Abbau();
    }
    CBgDemoProgramm(const CBgDemoProgramm&) = delete;
    CBgDemoProgramm& operator=(const CBgDemoProgramm&) = delete;

    bool Gestartet() const { return m_bGestartet; }
    const CVerzeichnisse& Verzeichnisse() const { return m_programm.Kontext().m_Verzeichnisse; }
    std::filesystem::path Auftrag() const { return Verzeichnisse().g_strAuftragVerzeichnis; }

    CDemoKopie m_kopie;
    CFehlerSammler m_fehler;
    CProgramm m_programm;
    CStillePorts m_ports{m_programm, m_fehler};
    bool m_bGestartet = false;
};
