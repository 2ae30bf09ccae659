#pragma once
// The NC link test screen without its windows: five commands hand the set-up thread its test
// jobs (select, send, clear and fetch an NC program, read the NC directory), and two lines show
// the job last started and the last job status the set-up thread reported, for its test jobs
// and for the coordination's transfers alike.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "plattform/Befehle.h"

#include <functional>
#include <span>
#include <vector>
#include <string>

class IPtpKommu;

// The set-up thread's test jobs as the screen sees them.
class IMaschComTestAuftraege {
public:
    virtual ~IMaschComTestAuftraege() = default;
    // Hands test job 1-5 to the set-up thread; false without machine communication or with the
    // thread ended. A thread busy with another job ignores it and still answers true.
    virtual bool StarteTestauftrag(int nTest) = 0;
};

// The program's side: the link owner as it stands when the command runs (null on an office PC).
class CRuestenTestauftraege final : public IMaschComTestAuftraege {
public:
    explicit CRuestenTestauftraege(std::function<IPtpKommu*()> kommu) : m_kommu(std::move(kommu)) {}
    bool StarteTestauftrag(int nTest) override;

private:
    std::function<IPtpKommu*()> m_kommu;
};

class CMaschComTestModell {
public:
    static constexpr const char* kRahmen = kRahmenMaschComTest;
    static constexpr const char* kDokument = kDokumentMaschComTest;
    static constexpr const char* kTitel = "Test Zedivorev - NC Kommunikation";
    static constexpr const char* kUeberschrift =
        "Testfunktionen für die serielle Kommunikation zur Siemens Nc-Steuerung";

    static std::span<const SFunktionstaste> Tasten();
    // Menu 261; a popup is an item of command 0 followed by its items, ended by text 0.
    static const std::vector<SMenuePunkt>& Menue();
    // The line shown for a job status; an unknown one is "Auftrag: Undefinierte Meldung".
    static std::string StatusText(int nStatus);

    CMaschComTestModell(IMaschinenOberflaeche& ui, IMaschComTestAuftraege& auftraege);

    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a command; false when it is none of this screen's.
    bool OnBefehl(unsigned nBefehl);
    // A job status of the set-up thread (any of its jobs).
    void AuftragMeldung(int nStatus);

    const std::string& Auftrag() const { return m_strAuftrag; }
    const std::string& AuftragStatus() const { return m_strAuftragStatus; }

private:
    IMaschinenOberflaeche& m_ui;
    IMaschComTestAuftraege& m_auftraege;
    std::string m_strAuftrag = "Auftrag: kein Auftrag";
    std::string m_strAuftragStatus = "Auftragstatus: kein Auftrag";
};
