#pragma once
// The demo copy as a machine installation whose scanner port COM3 is the scanner simulator on
// a pty; the NC port leads nowhere. A preparation step of CProgrammUmgebung.

#include "ProgrammUmgebung.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Befehle.h"

#include "ScannerSimulator.h"

#include <filesystem>

inline void MaschineMitScanner(CProgrammUmgebung& u, const scannersimulator::CScannerSimulator& sim)
{
    namespace fs = std::filesystem;
    u.m_nSoftwareTyp = ID_TYP_MASCHINE;
    const fs::path konf = u.m_kopie.m_Wurzel / "_konfiguration";
    fs::copy_file(fs::path(KERV_QUELLEN) / "daten/demo/maschine/Konfiguration.txt", konf / "Konfiguration.txt",
                  fs::copy_options::overwrite_existing);
    // The NC port leads nowhere: its link reports that once and keeps trying.
    plattform::SchreibeDateiAtomar(konf / "Schnittstellen.txt", "COM3=" + sim.Geraet() + "\r\nCOM4=" +
                                                                   (u.m_kopie.m_Temp / "keine-nc").string() + "\r\n");
}
