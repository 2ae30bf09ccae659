#pragma once
// The application: start-up, language, shutdown. Headless; the user interface gives it its
// windows and message boxes through the start ports and drives it.

#include "kern/anwendung/Fortschritt.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/anwendung/StartPorts.h"
#include "plattform/EinzelInstanz.h"
#include "plattform/Stringtabelle.h"
#include "plattform/TextNummern.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Where the program runs from.
struct CStartUmgebung {
    std::filesystem::path m_programmVerzeichnis; // holds the directory file
    std::filesystem::path m_sperrDatei;          // the single-instance lock
    std::string m_strInstallationsVorgabe;       // before the directory file is read
};

struct CStartPorts {
    IStartAnzeige& splash;
    IMeldungen& meldungen;
    IFehlerSenke& fehler;
    IBildschirmOeffner& bildschirme;
    IKommunikationsFabrik& kommunikation;
};

class CKervApp {
public:
    CKervApp(CProgrammKontext& kontext, CStartPorts ports);
    ~CKervApp();
    CKervApp(const CKervApp&) = delete;
    CKervApp& operator=(const CKervApp&) = delete;

    // The start-up; false ends the program, after ExitInstance as after a normal end.
    bool InitInstance(const CStartUmgebung& umgebung);
    int ExitInstance();

    // Switches the user-interface language: 0, or -1 (message 33094, nothing changed) when the
    // new language's texts cannot be loaded.
    int OnSpracheWechseln(int nBefehl);
    // ID_FILE_OPEN: runs the standard open command with the order directory as its start
    // directory; false, and nothing run, when the order directory is not a directory. The
    // process's working directory is never changed.
    bool OnFileOpen(const std::function<void(const std::filesystem::path&)>& standardOeffnen);

    const plattform::CStringtabelle& Texte() const { return m_texte; }
    const std::string& Text(int nr) const { return m_texte.Text(nr); }

    // "VAMO<name>.txt" in the installation's language folder.
    std::filesystem::path SprachDateiPfad(std::string_view strName) const;

    int m_nSprache = 0;
    bool m_bSprachDatei = false; // texts come from a language file, not the built-in table
    CQEXFehlerInfo m_Fehler;
    std::unique_ptr<IPtpKommu> m_pPtpKommu;

private:
    void LadeSpracheBeimStart();
    bool LadeDaten();
    void ZeigeFehler(int nOrt, short nNr, const std::string& zeilentext,
                     const std::string& info = {});

    CProgrammKontext& m_kontext;
    CStartPorts m_ports;
    plattform::CEinzelInstanz m_instanz;
    plattform::CStringtabelle m_texte;
    std::string m_strFehlertextSuffix; // as appended to the error-text directory
};

// The automation switches of the command line ("/Embedding", "-Automation", any case): there
// is no automation on this platform, so the program ends at once and quietly.
bool IstAutomationsAufruf(int argc, const char* const* argv);

// Where the program runs from: the directory file beside the program, the single-instance lock
// there too (or in the user's runtime directory when the program's directory is read-only).
CStartUmgebung StartUmgebung(const std::filesystem::path& programmVerzeichnis);
