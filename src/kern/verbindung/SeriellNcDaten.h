#pragma once
// The serial port of the NC link. The communication thread creates it, and only that thread
// reads and writes it. "COM<n>" of the machine type becomes a device through the port table of
// the configuration directory.

#include "kern/fehler/FehlerSenke.h"
#include "kern/verbindung/NcLeitung.h"
#include "plattform/SeriellerPort.h"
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
inline constexpr int IDS_SCHNITTSTELLE_FEHLGESCHLAGEN = 33159;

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

private:
    void Melde(const std::string& text, const std::string& info = {});

    const plattform::IUhr& m_uhr;
    IFehlerSenke& m_fehler;
    plattform::CSeriellerPort m_hPort;
    std::string m_strPortname;
    std::string m_strGeraet;
    bool m_bVerbindungOffen = false;
    bool m_bSchreibfehlerGemeldet = false;
    std::array<std::uint8_t, PUFFERGROESSE> m_pSendepuffer{};
    std::array<std::uint8_t, PUFFERGROESSE> m_pEmpfangspuffer{};
};
