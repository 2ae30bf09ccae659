#pragma once
// The Qt program around the core's assembly (CProgramm): it gives the program its ports (error
// dialog, message boxes, start-up window, windows, status panes, thread reports), runs the
// event loop and closes the windows before the program is torn down.

#include "kern/anwendung/Programm.h"
#include "kern/rahmen/Ausschalten.h"
#include "oberflaeche/anwendung/FehlerDialogSenke.h"
#include "oberflaeche/anwendung/KoordinationsAnschluss.h"
#include "oberflaeche/rahmen/ThreadMeldungsVerteiler.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <filesystem>
#include <memory>

class CKonfigurationsPasswort;
class CMainFrame;
class CSplashWnd;

class CKervAnwendung final : public IStartAnzeige,
                             public IMeldungen,
                             public IBildschirmOeffner,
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

    CKervApp& App() { return m_programm.App(); }
    CProgrammKontext& Kontext() { return m_programm.Kontext(); }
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
    // IRahmenUmgebung
    std::string Text(int nr) const override;
    int SoftwareTyp() const override;
    std::filesystem::path HilfeVerzeichnis() const override;
    IMeldungen& Meldungen() override { return *this; }
    IFehlerSenke& Fehler() override { return m_fehlerSenke; }
    IPlcZyklus& Plc() override { return m_programm.PlcZyklus(); }
    IKoordinationsZyklus& Koordination() override { return m_programm.KoordinationsZyklus(); }
    IPtpKommu* Kommunikation() override { return m_programm.Kommunikation(); }
    void AusschaltenNachEnde() override { m_bAusschalten = true; }
    CProgrammKontext* Programmkontext() override { return &m_programm.Kontext(); }
    CProgramm* Programm() override { return &m_programm; }
    IPasswortPruefer* Passwort() override;
    int AktuelleSprache() const override;
    void BeendeProgramm() override;

private:
    // First: the ports below refer to its context; torn down after the windows have closed.
    CProgramm m_programm;
    CThreadMeldungsVerteiler m_threadMeldungen;
    CKoordinationsAnschluss m_koordinationsAnschluss;
    CFehlerDialogSenke m_fehlerSenke;
    // The error dialog as the link's worker threads reach it: queued to this thread.
    std::unique_ptr<IFehlerSenke> m_pFehlerAusThreads;
    std::unique_ptr<IAusschalten> m_pSystemAusschalten;
    IAusschalten* m_pAusschalten;
    bool m_bAusschalten = false;
    bool m_bBeendenVerlangt = false;
    std::unique_ptr<CSplashWnd> m_pSplash;
    std::unique_ptr<CKonfigurationsPasswort> m_pPasswort;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
