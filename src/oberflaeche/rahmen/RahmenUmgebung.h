#pragma once
// What the main frame and the screens need of the program around them: texts, installation
// type, help folder, message boxes, the error dialog, the machine cycles and the machine
// link. The application implements it; a test gives a fake.

#include <filesystem>
#include <string>

class IAusschalten;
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
};
