#pragma once
// The program-wide objects and values that every screen shares. main builds one context
// before the start-up and destroys it after the shutdown; a test builds it empty.

#include "kern/fehler/AlarmSpeicher.h"
#include "kern/anwendung/KonfigurationTxt.h"
#include "kern/anwendung/Verzeichnisse.h"
#include "kern/anwendung/WzTypNamen.h"
#include "kern/datenmodell/StatusDateiSchnittstelle.h"
#include "kern/grafik/BgFarbParameter.h"
#include "kern/grafik/GrafikKontext.h"
#include "kern/koordination/Koordination.h"
#include "kern/plc/PlcDaten.h"
#include "kern/service/AlarmTabelle.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CBgKopfListe;
class CFortschritt;
class CMakroListenElement;
class CProfilDaten;
class CWzDatenArray;

// The loaded definition files (g_lstBasisDateien).
class IBasisDateiListe {
public:
    virtual ~IBasisDateiListe() = default;
    virtual void Leere() = 0;
    virtual void Fuege(const std::filesystem::path& pfad, const std::string& name) = 0;
};

// The profiles of the profile directory (g_aProfilDaten).
class IProfilListe {
public:
    virtual ~IProfilListe() = default;
    // Appends the profile read from the file of that bare name; false (nothing appended)
    // when the file cannot be read or is bad.
    virtual bool LeseProfil(const std::string& name) = 0;
    // Empties the array (the file management's rebuild); a spy that only watches the start-up
    // keeps nothing to empty.
    virtual void Leere() {}
    // The array itself for the screens that read it; null where a test only watches the calls.
    virtual std::vector<CProfilDaten>* Liste() { return nullptr; }
};

// One element per macro file (g_aMakroListenElemente).
class IMakroListe {
public:
    virtual ~IMakroListe() = default;
    virtual void SetzeAnzahl(std::size_t n) = 0;
    virtual void LeseKopf(std::size_t index, const std::filesystem::path& pfad) = 0;
    void Leere() { SetzeAnzahl(0); }
    // Appends the element read from the file's head; false (nothing appended) when it cannot
    // be read or the list keeps no elements (a spy).
    virtual bool HaengeAn(const std::filesystem::path& /*pfad*/) { return false; }
    // The list itself for the screens that read it; null where a test only watches the calls.
    virtual std::vector<CMakroListenElement>* Liste() { return nullptr; }
};

// The heads of all machining passes (g_aBgKopfdaten).
class IBgKopfListe {
public:
    virtual ~IBgKopfListe() = default;
    virtual void LadeAlle(CFortschritt& fortschritt) = 0;
    virtual void Leere() = 0;
    // The list itself for those that keep it current and read it; null where a test only
    // watches the start-up.
    virtual CBgKopfListe* Liste() { return nullptr; }
};

// Members in the order of construction; destroyed in reverse. An object whose subsystem is not
// part of the build stays null, and the start-up neither loads nor announces it.
struct CProgrammKontext {
    std::unique_ptr<IBasisDateiListe> g_lstBasisDateien;
    std::unique_ptr<IProfilListe> g_aProfilDaten;
    CWzTypNamen g_astrWzTypName = WzTypNamenVorgabe();
    std::unique_ptr<IBgKopfListe> g_aBgKopfdaten;
    // The PLC data object with its image and simulation, and the production coordination;
    // the program builds them once the ports they report through exist.
    std::unique_ptr<CPlcDaten> g_PlcDaten;
    std::unique_ptr<CKoordination> g_Koordination;
    // The alarm engine over the PLC data and the event table m_Alarme, ticked every 250 ms.
    std::unique_ptr<CAlarmTabelle> m_pAlarmTabelle;
    CVerzeichnisse m_Verzeichnisse;
    // Filled by the configuration document while it is loaded; read by every subsystem.
    CKonfigurationZeiger m_KonfigurationZeiger;
    CKonfigurationWerte m_Konfiguration; // g_strSoftwareTyp, g_strSprache, g_nSoftwareTyp
    // The open tool table; null while none is open, and its readers test it. Set and cleared
    // by the tool table document.
    CWzDatenArray* g_pWzDatenArray = nullptr;
    std::unique_ptr<IMakroListe> g_aMakroListenElemente;
    std::unique_ptr<IStatusDatei> g_StatusDatei;
    // The colours of the 2D drawings; no colour file is named, so the defaults hold. Every
    // drawing built while the context stands takes its colours and fixture directory from here.
    CBgFarbParameter g_FarbParameter;
    CGrafikKontextAnmeldung m_GrafikAnmeldung{&g_FarbParameter, &m_Verzeichnisse.g_strDxfAnlagenVerzeichnis};

    CAlarmSpeicher m_Alarme;
    bool g_bFehlerAnzeigen = false;
    bool g_bBarCodeAktiv = false;
    // Simulation mode: the coordination takes every PLC acknowledgement as given. Switched
    // only by the operator, never stored.
    std::uint8_t g_bSimulationsbetrieb = 0;
    double g_dLogischerBereich = 0.0;
    double g_dLogEinheitenProPixel = 0.0;
    double g_dLogEinheitenProMm = 0.0;
};
