#pragma once
// The Qt program around the headless application: it builds the program context, gives the
// start-up its windows, message boxes and error dialog, runs the event loop and shuts down.

#include "kern/rahmen/Ausschalten.h"
#include "kern/anwendung/KervApp.h"
#include "kern/rahmen/KoordinationsTakt.h"
#include "oberflaeche/anwendung/FehlerDialogSenke.h"
#include "oberflaeche/anwendung/KoordinationsAnschluss.h"
#include "oberflaeche/anwendung/ThreadMeldungsVerteiler.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/Uhr.h"
#include "plattform/Wanduhr.h"

#include <filesystem>
#include <memory>

class CBgKopfAnschluss;
class CProduktionsAnschluss;
class CKonfigurationsPasswort;
class CRuestBelegungAnschluss;
class CMainFrame;
class CSplashWnd;
class CWzVerwaltungDoc;
class ITestausgabe;
class IWzVerwaltungMelder;

class CKervAnwendung final : public IStartAnzeige,
                             public IMeldungen,
                             public IBildschirmOeffner,
                             public IKommunikationsFabrik,
                             public IRahmenUmgebung {
public:
    // ausschalten: how the PC is switched off after "&Shutdown"; the system's own when null.
    explicit CKervAnwendung(IAusschalten* ausschalten = nullptr);
    ~CKervAnwendung() override;

    // Start-up, event loop, shutdown; the program's exit code (not 0 when the start-up ended).
    int Ausfuehren(const CStartUmgebung& umgebung);

    // The language menu's request: runs after the menu's handler has returned, since the
    // switch rebuilds the windows, the requesting screen's among them.
    void SpracheWechseln(int nBefehl) override;

    CKervApp& App() { return *m_pApp; }
    CProgrammKontext& Kontext() { return m_kontext; }
    CThreadMeldungsVerteiler& ThreadMeldungen() { return m_threadMeldungen; }
    CMainFrame* Hauptfenster() const { return m_pMainFrame.get(); }
    IFehlerSenke& FehlerSenke() { return m_fehlerSenke; }

    // IStartAnzeige
    void Zeige() override;
    void SetzeText(const std::string& text) override;
    void SetzeBereich(int nVon, int nBis) override;
    void SetzePosition(int nPosition) override;
    void Schliesse() override;
    // IMeldungen
    void Meldung(const std::string& text, ESymbol symbol) override;
    // IBildschirmOeffner
    bool ErzeugeHauptfenster() override;
    void ZeigeHauptfenster() override;
    EKonfigurationGeladen OeffneKonfiguration() override;
    bool Oeffne(EBildschirm bildschirm) override;
    void BaueTexteNeu() override;
    // IKommunikationsFabrik
    std::unique_ptr<IPtpKommu> Erzeuge() override;
    // IRahmenUmgebung
    std::string Text(int nr) const override;
    int SoftwareTyp() const override;
    std::filesystem::path HilfeVerzeichnis() const override;
    IMeldungen& Meldungen() override { return *this; }
    IFehlerSenke& Fehler() override { return m_fehlerSenke; }
    IPlcZyklus& Plc() override { return *m_pPlc; }
    IKoordinationsZyklus& Koordination() override { return *m_pKoordination; }
    IPtpKommu* Kommunikation() override;
    void AusschaltenNachEnde() override { m_bAusschalten = true; }
    CProgrammKontext* Programmkontext() override { return &m_kontext; }
    IPasswortPruefer* Passwort() override;
    int AktuelleSprache() const override;
    void BeendeProgramm() override;

    // The production's services (NC writer, clamping places, take-over, part count) and the
    // set-up environment the screens use; null only while the application is being built.
    CProduktionsAnschluss* Produktion() const { return m_pProduktion.get(); }

    // The tool table, open without a window until the tool screen exists; null when not open.
    CWzVerwaltungDoc* WzVerwaltung() const { return m_pWzVerwaltung.get(); }

private:
    bool OeffneWzVerwaltung();

    plattform::CSystemUhr m_uhr;
    plattform::CSystemWanduhr m_wanduhr;
    CProgrammKontext m_kontext;
    CThreadMeldungsVerteiler m_threadMeldungen;
    CKoordinationsAnschluss m_koordinationsAnschluss;
    CFehlerDialogSenke m_fehlerSenke;
    // The tick's ports: the cycles of g_PlcDaten and g_Koordination.
    std::unique_ptr<IPlcZyklus> m_pPlc;
    std::unique_ptr<IKoordinationsZyklus> m_pKoordination;
    std::unique_ptr<IAusschalten> m_pSystemAusschalten;
    IAusschalten* m_pAusschalten;
    bool m_bAusschalten = false;
    bool m_bBeendenVerlangt = false;
    std::unique_ptr<CSplashWnd> m_pSplash;
    std::unique_ptr<CKonfigurationsPasswort> m_pPasswort;
    std::unique_ptr<IWzVerwaltungMelder> m_pWzMelder;
    std::unique_ptr<CWzVerwaltungDoc> m_pWzVerwaltung;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    // The jobs' ports over the head list and the clamping places.
    std::unique_ptr<CBgKopfAnschluss> m_pBgKopfAnschluss;
    std::unique_ptr<CRuestBelegungAnschluss> m_pRuestBelegung;
    std::unique_ptr<ITestausgabe> m_pTestausgabe;
    std::unique_ptr<CProduktionsAnschluss> m_pProduktion;
    // The application last: built after everything it reaches, destroyed first.
    std::unique_ptr<CKervApp> m_pApp;
};

// The automation switches of the command line ("/Embedding", "-Automation", any case): there
// is no automation on this platform, so the program ends at once and quietly.
bool IstAutomationsAufruf(int argc, const char* const* argv);

// Where the program runs from: the directory file beside the program, the single-instance lock
// there too (or in the user's runtime directory when the program's directory is read-only).
CStartUmgebung StartUmgebung(const std::filesystem::path& programmVerzeichnis);
