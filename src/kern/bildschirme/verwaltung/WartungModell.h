#pragma once
// The maintenance screen without its windows: keys and menu 307, the list of the intervals as
// the program's maintenance object counts them (the "A" mark, name, limit and whole hours), the
// operating hours, acknowledging the selected interval and the settings behind the
// configuration password in whole hours.

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/bildschirme/Feld.h"
#include "kern/bildschirme/MaschinenBildschirm.h"
#include "kern/service/WartungDaten.h"
#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// What the maintenance model asks of its window beyond the machine screens' operations.
class IWartungOberflaeche {
public:
    virtual ~IWartungOberflaeche() = default;
    // The configuration password; true when the operator confirmed it.
    virtual bool Passwort() = 0;
    // The modal settings dialog over the values; true (values changed in place) on OK.
    virtual bool Einstellungen(SWartungEinstellungen& e) = 0;
};

// One row of the list as it shows.
struct SWartungListenZeile {
    std::string strAlarm;     // "A" while the interval is due
    std::string strName;
    std::string strGrenzwert; // hours
    std::string strStunden;   // the counter in whole hours
    bool operator==(const SWartungListenZeile&) const = default;
};

class CWartungModell {
public:
    static constexpr const char* kRahmen = kRahmenWartung;
    static constexpr const char* kDokument = kDokumentWartung;
    static constexpr int kTitel = 33306;

    // Form 306 and dialog 1555.
    static constexpr int IDC_LISTE = 1476;
    static constexpr int IDC_BETRIEBSSTUNDEN = 1477;
    static constexpr int IDC_BETRIEBSSTUNDEN_TEXT = 1478;
    static constexpr int IDC_ERSTER_ZAEHLER = 1627; // .. 1634
    static constexpr int IDC_ERSTER_GRENZWERT = 1635; // .. 1642
    static constexpr std::array<int, CWartungDaten::kIntervalle> IDC_AKTIV = {1643, 1644, 1645, 1646,
                                                                            1647, 1649, 1650, 1651};

    static std::span<const SFunktionstaste> Tasten();
    // Menu 307; a popup is an item of command 0 followed by its items, ended by text 0.
    static const std::vector<SMenuePunkt>& Menue();
    // Column titles: "Alarm", the interval, "Grenzwert", "aktueller Wert".
    static std::span<const int> Spalten();

    // The settings dialog's fields in exchange order: eight counters in hours, eight limits,
    // eight switches, the operating hours; and the values to and from them.
    static std::vector<SFeld> EinstellungsFelder();
    static std::vector<double> Werte(const SWartungEinstellungen& e);
    static SWartungEinstellungen Einstellungen(const std::vector<double>& aWerte);

    // wartung: the program's maintenance object (its archive opened by the document).
    CWartungModell(IMaschinenOberflaeche& ui, IWartungOberflaeche& fenster, CWartung& wartung);

    bool BehandeltBefehl(unsigned nBefehl) const;
    // Runs a command; false when it is none of this screen's.
    bool OnBefehl(unsigned nBefehl);

    // The rows as the maintenance object holds them now.
    std::vector<SWartungListenZeile> Zeilen() const;
    // The operating hours, eight digits with leading zeros.
    std::string Betriebsstunden() const;

    // The selected row; -1 none. Row 0 is selected when the screen opens.
    int Auswahl() const { return m_nAuswahl; }
    void SetzeAuswahl(int n) { m_nAuswahl = n; }

private:
    IMaschinenOberflaeche& m_ui;
    IWartungOberflaeche& m_fenster;
    CWartung& m_wartung;
    int m_nAuswahl = 0;
};
