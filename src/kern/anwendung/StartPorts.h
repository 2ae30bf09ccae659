#pragma once
// What the start-up and the shutdown call of the user interface and of the machine link.

#include <array>
#include <memory>
#include <string>

// Message boxes.
class IMeldungen {
public:
    enum class ESymbol { Keins, Ausrufezeichen, Fehler };
    virtual ~IMeldungen() = default;
    virtual void Meldung(const std::string& text, ESymbol symbol) = 0;
};

// The main screens that the start-up opens.
enum class EBildschirm {
    Konfiguration,
    WzVerwaltung,
    Bearbeitung,
    BgCreate,
    Service,
    Wartung,
    BgDebug,
    Job,
    ProfilVerwaltung,
    DiagnoseMain,
    DateiVerwaltung,
    Start,
};

// After the configuration screen, in this order; the start screen last, so that it is on top.
inline constexpr std::array<EBildschirm, 11> kStartReihenfolge = {
    EBildschirm::WzVerwaltung, EBildschirm::Bearbeitung,      EBildschirm::BgCreate,
    EBildschirm::Service,      EBildschirm::Wartung,          EBildschirm::BgDebug,
    EBildschirm::Job,          EBildschirm::ProfilVerwaltung, EBildschirm::DiagnoseMain,
    EBildschirm::DateiVerwaltung, EBildschirm::Start,
};

enum class EKonfigurationGeladen {
    KeinBildschirm, // the configuration screen does not exist in this build
    Geladen,
    Fehlgeschlagen, // the document could not be loaded
    Abgebrochen,    // the operator chose to end the program; the screen said so itself
};

// Creates and opens the windows.
class IBildschirmOeffner {
public:
    virtual ~IBildschirmOeffner() = default;
    virtual bool ErzeugeHauptfenster() = 0;
    virtual void ZeigeHauptfenster() = 0;
    // Opens the configuration screen; its document has loaded, or failed, when this returns.
    virtual EKonfigurationGeladen OeffneKonfiguration() = 0;
    // Opens a screen when it exists in this build; false when it does not.
    virtual bool Oeffne(EBildschirm bildschirm) = 0;
    // After a language switch: windows and texts anew over the documents as they are.
    virtual void BaueTexteNeu() = 0;
};

class CRuestenThread;

// The machine communication: owns the two worker threads.
class IPtpKommu {
public:
    virtual ~IPtpKommu() = default;
    // The set-up thread, for program transfers and the test jobs; null without one.
    virtual CRuestenThread* RuestenThread() { return nullptr; }
    // The set-up thread has ended (or never ran): it takes no more jobs.
    virtual bool RuestenThreadBeendet() const { return true; }
    // Both threads have reported their end.
    virtual bool BeideBeendet() const = 0;
    virtual void StoppeThreads() = 0;
};

class IKommunikationsFabrik {
public:
    virtual ~IKommunikationsFabrik() = default;
    virtual std::unique_ptr<IPtpKommu> Erzeuge() = 0;
};
