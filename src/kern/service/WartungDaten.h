#pragma once
// The maintenance intervals: the record of eight running-time counters with their limits, its
// archive "Wartung_1" in the configuration directory, and the counting while the machine runs.
// One object of the program counts, whether or not the maintenance screen shows; the screen
// shows its rows and acknowledges and edits through it.

#include "plattform/Archiv.h"
#include "plattform/Uhr.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class IThreadMeldungen;

struct CWartungDaten {
    static constexpr plattform::CArchivKlasse Klasse{"CWartungDaten", 1, true};
    static constexpr std::size_t kIntervalle = 8;

    std::array<std::int32_t, kIntervalle> m_anZaehler{};  // minutes since the last acknowledgement
    std::array<std::int32_t, kIntervalle> m_anGrenzwert{10, 50, 120, 200, 1000, 2000, 4000, 10000}; // hours
    std::array<std::int32_t, kIntervalle> m_abAktiv{1, 1, 1, 1, 1, 1, 1, 1};
    std::uint16_t m_nAnzahl = kIntervalle;
    std::int32_t m_nBetriebsminuten = 0;

    // Stores the class record and the fields; loads the class record only when the archive
    // carries class records (the schema read is not used), then the fields.
    void Serialize(plattform::CArchiv& ar);
    bool operator==(const CWartungDaten&) const = default;
};

// One row of the maintenance list.
struct SWartungZeile {
    int nText;          // the interval's name in the string table
    std::int32_t nGrenzwert; // hours
    std::int32_t nZaehler;   // minutes
    bool bAlarm;        // "A" shown and 1020 sent
};

// What the settings dialog edits: whole hours.
struct SWartungEinstellungen {
    std::array<std::int32_t, CWartungDaten::kIntervalle> anStunden{};
    std::array<std::int32_t, CWartungDaten::kIntervalle> anGrenzwert{};
    std::array<bool, CWartungDaten::kIntervalle> abAktiv{};
    std::int32_t nBetriebsstunden = 0;
};

enum class EWartungGeoeffnet {
    Geladen,
    Angelegt,     // no readable archive: a default one was written after the operator agreed
    Beenden,      // the operator refused the default archive: the program ends
    Fehlerhaft,   // the archive could not be read (a foreign class, cut short); not counting
};

class CWartung {
public:
    static constexpr int kDiagnoseFaellig = 1020;
    static constexpr int kErsterName = 33308; // "täglich" .. "5 Jahre"
    static constexpr const char* kName = "Wartung";
    static constexpr int kSchema = 1;

    struct SUmgebung {
        const plattform::IUhr& uhr;
        IThreadMeldungen& meldungen;
        // A save failed (path, reason); told once until a save succeeds again.
        std::function<void(const std::string&, const std::string&)> speicherFehler;
    };
    explicit CWartung(SUmgebung umgebung);

    // Finds the archive in the directory: among the names "Wartung..." without '.', the one
    // whose trailing number (read from the end) is highest but not above 1. An old file
    // without number is read without class record and written as "Wartung_1" beside it.
    // Without one, frageLeerAnlegen asks (33420); yes writes a default archive.
    EWartungGeoeffnet Oeffne(const std::filesystem::path& verzeichnis,
                             const std::function<bool()>& frageLeerAnlegen, std::string* fehler = nullptr);
    bool IstOffen() const { return m_bOffen; }
    const std::filesystem::path& Pfad() const { return m_pfad; }

    // The coordination's view of the machine.
    void SetzeMaschineEingeschaltet(bool b) { m_bMaschineEin = b; }
    void SetzeMaschineInBetrieb(bool b);

    // Counts the running time since the last call (whole minutes; the rest carries over),
    // stores after a counted minute or an acknowledgement and marks the rows, sending 1020
    // for each newly due interval. True when something was counted or marked anew.
    bool Takt();

    // Acknowledges interval i (its counter becomes 0); the next tick stores and marks all
    // rows anew, so that every other due interval reports 1020 again. Out of range: nothing.
    void Quittiere(int i);

    SWartungEinstellungen Einstellungen() const;
    // Writes back the values whose hour figure changed (a counter keeps its minutes when its
    // hours are unchanged) and stores.
    void UebernimmEinstellungen(const SWartungEinstellungen& e);

    const CWartungDaten& Daten() const { return m_daten; }
    std::size_t AnzahlZeilen() const;
    SWartungZeile Zeile(std::size_t i) const;

    // The file's number as its name carries it: the leading digits of the reversed name
    // ("Wartung_1" 1, "Wartung" 0).
    static int NummerAusName(const std::string& strName);

private:
    bool Lade(const std::filesystem::path& pfad, bool bMitKlasse, std::string* fehler);
    bool Speichere();
    void Markiere();

    SUmgebung m_u;
    CWartungDaten m_daten;
    std::array<bool, CWartungDaten::kIntervalle> m_abAlarm{};
    std::filesystem::path m_pfad;
    bool m_bOffen = false;
    bool m_bMaschineEin = false;
    bool m_bInBetrieb = false;
    bool m_bGeaendert = false;
    bool m_bSpeicherFehlerGemeldet = false;
    plattform::IUhr::Zeitpunkt m_tLetzter{};
    std::chrono::nanoseconds m_rest{0};
};
