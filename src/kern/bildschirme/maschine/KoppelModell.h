#pragma once
// The coupling-area screen without its windows: its four keys, menu 266, building the two
// lists from "Eb.txt" and "Ab.txt" with the two failures that stop it, and the refresh every
// second from a snapshot of the image copy of the user-interface thread.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "kern/service/Koppelbereich.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

class CPlcAbbild;
class IFehlerSenke;

class CKoppelModell {
public:
    static constexpr const char* kRahmen = kRahmenKoppel;
    static constexpr const char* kDokument = kDokumentKoppel;
    static constexpr int kTitel = 33319;
    static constexpr int kTimerMs = 1000;
    static constexpr int kFehlerort = 13001;
    static constexpr short kFehlerNr = 1;

    static std::span<const SFunktionstaste> Tasten();
    static const std::vector<SMenuePunkt>& Menue();

    CKoppelModell(const CPlcAbbild& abbild, IMaschinenOberflaeche& ui, IFehlerSenke& fehler);

    bool BehandeltBefehl(unsigned nBefehl) const;
    bool OnBefehl(unsigned nBefehl);

    // Reads "Eb.txt", then "Ab.txt", from the configuration directory. A missing file is
    // reported with "File %s is missing", one that cannot be read as error 13001/1 with its
    // path; either stops the building, and the refresh never runs. True when both were read.
    bool Baue(const std::filesystem::path& konfigurationVerzeichnis);
    bool Laeuft() const { return m_bLaeuft; }

    const CKoppelbereich& Bereich() const { return m_bereich; }
    // The timer's refresh: the rows of each list whose state changed; false when it did not
    // run (lists not built, or a refresh already running).
    bool Aktualisiere();
    const std::vector<std::size_t>& Geaendert(CKoppelbereich::EListe liste) const { return m_aGeaendert[liste]; }

private:
    bool LeseListe(CKoppelbereich::EListe liste, const std::filesystem::path& pfad);

    const CPlcAbbild& m_abbild;
    IMaschinenOberflaeche& m_ui;
    IFehlerSenke& m_fehler;
    CKoppelbereich m_bereich;
    bool m_bLaeuft = false;
    bool m_bInAktualisierung = false;
    std::array<std::uint8_t, 512> m_abSchnappschuss{};
    std::array<std::vector<std::size_t>, 2> m_aGeaendert;
};
