#pragma once
// The Qt program around the headless application: it builds the program context, gives the
// start-up its windows, message boxes and error dialog, runs the event loop and shuts down.

#include "kern/anwendung/KervApp.h"
#include "oberflaeche/anwendung/FehlerDialogSenke.h"
#include "oberflaeche/anwendung/ThreadMeldungsVerteiler.h"

#include <filesystem>
#include <memory>

class CMainFrame;
class CSplashWnd;

class CKervAnwendung final : public IStartAnzeige,
                             public IMeldungen,
                             public IBildschirmOeffner,
                             public IKommunikationsFabrik {
public:
    CKervAnwendung();
    ~CKervAnwendung() override;

    // Start-up, event loop, shutdown; the program's exit code (not 0 when the start-up ended).
    int Ausfuehren(const CStartUmgebung& umgebung);

    // The language menu's request: runs after the menu's handler has returned, since the
    // switch rebuilds the windows, the requesting screen's among them.
    void SpracheWechseln(int nBefehl);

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

private:
    CProgrammKontext m_kontext;
    CThreadMeldungsVerteiler m_threadMeldungen;
    CFehlerDialogSenke m_fehlerSenke;
    std::unique_ptr<CSplashWnd> m_pSplash;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    // The application last: built after everything it reaches, destroyed first.
    std::unique_ptr<CKervApp> m_pApp;
};

// The automation switches of the command line ("/Embedding", "-Automation", any case): there
// is no automation on this platform, so the program ends at once and quietly.
bool IstAutomationsAufruf(int argc, const char* const* argv);

// Where the program runs from: the directory file beside the program, the single-instance lock
// there too (or in the user's runtime directory when the program's directory is read-only).
CStartUmgebung StartUmgebung(const std::filesystem::path& programmVerzeichnis);
