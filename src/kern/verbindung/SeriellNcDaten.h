#pragma once
// The serial port of the NC link. The communication thread creates it, and only that thread
// reads and writes it. "COM<n>" of the machine type becomes a device through the port table of
// the configuration directory.

#include "kern/fehler/FehlerSenke.h"
#include "kern/verbindung/NcLeitung.h"
#include "plattform/SeriellerPort.h"
#include "plattform/TextNummern.h"
#include "plattform/Uhr.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

class CZedivorevDatenTyp;
namespace plattform {
class CStringtabelle;
}

// Error location of the port's reports (that of the communication).
inline constexpr int FEHLERORT_NC_KOMMUNIKATION = 1000;
// Error numbers of "Fehlermeldungen KERV.txt": the port cannot be opened; the link was lost.
inline constexpr short FEHLERNR_OEFFNEN = 1;
inline constexpr short FEHLERNR_VERBINDUNG_UNTERBROCHEN = 115;
inline constexpr short FEHLERNR_EINTRAG = 35;                  // a line of the port table
inline constexpr short FEHLERNR_ANTWORT_UNVOLLSTAENDIG = 121;  // fewer bytes than asked for

struct SSeriellNcUmgebung {
    bool bBueroInstallation = false;
    const CZedivorevDatenTyp& typ;
    std::filesystem::path konfigurationsVerzeichnis; // holds the port table
    const plattform::CStringtabelle& texte;
    const plattform::IUhr& uhr;
    // Must not block: the communication thread reports through it.
    IFehlerSenke& fehler;
    // CPlcDaten::m_bVerbindungOffen: set once the port is open and set up.
    std::atomic<bool>* pVerbindungOffen = nullptr;
};

class CSeriellNcDaten final : public INcLeitung {
public:
    static constexpr unsigned PUFFERGROESSE = 255;

    // Opens the port of a machine installation and reports once when it cannot.
    explicit CSeriellNcDaten(const SSeriellNcUmgebung& umgebung);
    ~CSeriellNcDaten() override = default;
    CSeriellNcDaten(const CSeriellNcDaten&) = delete;
    CSeriellNcDaten& operator=(const CSeriellNcDaten&) = delete;

    int Lese(unsigned nAnzahl, unsigned nWarteMs) override;
    int Schreibe(unsigned nAnzahl, const std::uint8_t* pDaten, bool bEingabeVerwerfen = true) override;
    const std::uint8_t* Empfangspuffer() const override { return m_pEmpfangspuffer.data(); }

    // The port is open; its line settings may still have failed.
    bool Geoeffnet() const { return m_hPort.Offen(); }
    // Opened and set up: the link may be used (m_bVerbindungOffen of the PLC data).
    bool VerbindungOffen() const { return m_bVerbindungOffen; }
    // The port's descriptor, for a wait on its input; -1 while it is closed.
    int Fd() const { return m_hPort.Fd(); }
    const std::string& Portname() const { return m_strPortname; }
    const std::string& Geraet() const { return m_strGeraet; }

    // A machine installation with its NC port switched on: the link is to be kept open.
    bool Verwendet() const { return !m_strGeraet.empty(); }
    // A read or write failed for a reason of the port, not of the line procedure.
    bool Gestoert() const { return m_bGestoert; }
    // Opens and sets up the port once more; false when it is still missing. Silent: the
    // owner reports the change of the link once.
    bool Oeffne();
    // Closes the port and marks the link closed.
    void Schliesse();
    // The far end hung up (seen by the wait on the port): failed as a read would fail.
    void Aufgelegt();
    // The reports, each built from the last failure: the port cannot be opened, the link
    // was lost.
    void MeldeOeffnen();
    void MeldeVerloren();

private:
    void Melde(const std::string& text, const std::string& info = {});
    // The port's report under one error number, with the device and the last failure's reason.
    void MeldePort(short nNr, const std::string& text);
    void SetzeOffen(bool b);

    const plattform::IUhr& m_uhr;
    IFehlerSenke& m_fehler;
    std::atomic<bool>* m_pVerbindungOffen = nullptr;
    plattform::CSeriellerPort m_hPort;
    std::string m_strPortname;
    std::string m_strGeraet;
    // Report texts, taken from the string table on the constructing thread.
    std::string m_strOeffnenText;
    std::string m_strVerlorenText;
    std::string m_strGrund; // the last failure, in German with the system's error number
    bool m_bVerbindungOffen = false;
    bool m_bGestoert = false;
    std::array<std::uint8_t, PUFFERGROESSE> m_pSendepuffer{};
    std::array<std::uint8_t, PUFFERGROESSE> m_pEmpfangspuffer{};
};
