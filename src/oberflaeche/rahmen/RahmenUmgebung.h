#pragma once
// What the main frame and the screens need of the program around them: texts, installation
// type, help folder, message boxes, the error dialog, the machine cycles and the machine
// link. The application implements it; a test gives a fake.

#include <filesystem>
#include <string>

class CProgramm;
struct CProgrammKontext;
class IAusschalten;
class IPasswortPruefer;
class IFehlerSenke;
class IKoordinationsZyklus;
class IMeldungen;
class IPlcZyklus;
class IPtpKommu;

class IRahmenUmgebung {
public:
    virtual ~IRahmenUmgebung() = default;
    virtual std::string Text(int nr) const = 0;
    virtual int SoftwareTyp() const = 0; // ID_TYP_MASCHINE, ID_TYP_BUERO or 0
    virtual std::filesystem::path HilfeVerzeichnis() const = 0;
    virtual IMeldungen& Meldungen() = 0;
    virtual IFehlerSenke& Fehler() = 0;
    virtual IPlcZyklus& Plc() = 0;
    virtual IKoordinationsZyklus& Koordination() = 0;
    // The machine communication, null on an office installation.
    virtual IPtpKommu* Kommunikation() = 0;
    // Switch the PC off once the program has ended cleanly.
    virtual void AusschaltenNachEnde() = 0;
    // The program-wide data; null where a test runs a frame without them (screens that need
    // them then do not open).
    virtual CProgrammKontext* Programmkontext() { return nullptr; }
    // The program's assembly, where a screen registers the ports the core reaches it through
    // (CProgramm's screen ports); null where a test runs a frame without it.
    virtual CProgramm* Programm() { return nullptr; }
    // The one check of the configuration password; null when there is none (nothing unlocks).
    virtual IPasswortPruefer* Passwort() { return nullptr; }
    // The menu command of the current language (33115 German).
    virtual int AktuelleSprache() const { return 33115; }
    // WM_SPRACHE_WECHSELN: runs after the requesting command has returned.
    virtual void SpracheWechseln(int /*nBefehl*/) {}
    // A document refused to load and the operator chose to end the program.
    virtual void BeendeProgramm() {}
};
