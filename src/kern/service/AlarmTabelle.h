#pragma once
// The alarm engine: collects the diagnosis numbers of a tick and the PLC's own alarms, keeps the
// active alarms sorted by key, logs every coming and going in the daily error protocol, deletes
// old protocols, hands the operator's delete requests to the PLC and tells the alarm line and
// the open alarm list. Runs on the user-interface thread, ticked every 250 ms.
//
//   CAlarmTabelle t(umgebung);   // directories, texts, clock, PLC data, event table
//   t.OnCreate();                // start line, old protocols, help table
//   ... t.DiagnoseTimerProc() every 250 ms ...

#include "kern/fehler/AlarmSpeicher.h"
#include "kern/fehler/FehlerSenke.h"
#include "plattform/Wanduhr.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CPlcDaten;

// One active alarm: its key (class digit x 10000 + number) and the text the list and the alarm
// line show, the coming line without its marker: class (0-3), key (5-9), separator (10),
// description up to column 86, date and time.
class CFehlertextEintrag {
public:
    int m_nSchluessel = 0;
    std::string m_strText;
};

// The alarm line: the first active alarm's text and class (0 = no alarm).
class IAlarmZeilenAnzeige {
public:
    virtual ~IAlarmZeilenAnzeige() = default;
    virtual void SetzeAlarm(const std::string& strText, int nKlasse) = 0;
};

// The open list of active alarms, told after every processing step.
class IAlarmListenAnzeige {
public:
    virtual ~IAlarmListenAnzeige() = default;
    virtual void AktualisiereAlarme() = 0;
};

struct CAlarmTabelleUmgebung {
    const plattform::IWanduhr& wanduhr;
    // The program's directories; read when used, since the start-up fills them later.
    const std::string& fehlerprotokollVerzeichnis;
    const std::string& fehlertextVerzeichnis;
    std::function<std::string(int)> text; // string table
    IFehlerSenke& fehler;
    CAlarmSpeicher& ereignisse; // the event table the thread reports fill
    CPlcDaten& plc;             // its diagnosis exchange members
};

class CAlarmTabelle {
public:
    static constexpr int ALARMBASIS_SMA = 50000;
    static constexpr int ALARMBASIS_SFVA = 40000;
    static constexpr int ALARMBASIS_SVA = 30000;
    static constexpr int ALARMBASIS_SFA = 20000;
    static constexpr int ALARMBASIS_WA = 10000;
    static constexpr int DIAG_PLC_LEBENSZEICHEN = 1010;
    static constexpr int FEHLERORT = 8001;
    static constexpr int PROTOKOLL_TAGE = 30; // files more whole days old than this go
    static constexpr std::size_t KOMMEN_BREITE = 90;

    explicit CAlarmTabelle(CAlarmTabelleUmgebung umgebung);

    // Start-up: start line, old protocols deleted, help table loaded. A missing help file is
    // reported once; the engine then runs with the fallback text. Later calls do nothing.
    void OnCreate();
    bool Gestartet() const { return m_bGestartet; }
    // WM_DIAGNOSE_MELDUNG: a number above 1000 enters the event table as number + 10000.
    void OnDiagnoseMeldung(int nDiagnoseNr);
    // The operator's delete request for a listed key (0: none); carried out by the next tick.
    void OnLoeschen(int nSchluessel);
    // One 250-ms tick.
    void DiagnoseTimerProc();

    // The machine link's owner reports the link down (false) and back (true), on this thread.
    // While it is down the alarm line shows that first: every other pending alarm may be stale
    // while nothing reaches the machine. It is no alarm of the table: it neither comes nor goes
    // in the protocol and the list. When it is back the line shows the pending alarms again.
    void VerbindungGemeldet(bool bOffen);
    bool VerbindungUnterbrochen() const { return !m_strVerbindungWeg.empty(); }

    // The line is drawn at once with what is pending now.
    void SetzeAlarmZeile(IAlarmZeilenAnzeige* p);
    void SetzeListenAnzeige(IAlarmListenAnzeige* p) { m_pListe = p; }

    // Sorted by key, highest first.
    const std::vector<CFehlertextEintrag>& AktiveAlarme() const { return m_aAktiveAlarme; }
    bool IstAktiv(int nSchluessel) const;
    const std::array<int, CAlarmSpeicher::kAnzahl>& AlarmeAlt() const { return m_anAlarmeAlt; }
    int LoeschAlarm() const { return m_nLoeschAlarm; }
    // Element 0 the fallback text, then the help lines sorted by number.
    const std::vector<std::string>& Hilfetexte() const { return m_astrHilfetexte; }
    // The help line of a key (by its number part), or the fallback text.
    const std::string& Hilfetext(int nSchluessel) const;
    // Number of the help lines actually found for a key: -1 none.
    int HilfeIndex(int nSchluessel) const;

    // The pieces the readers and tests share.
    static std::string KlassenText(int nSchluessel);
    static int AlarmZeilenKlasse(int nSchluessel);
    // The lost link's class in the alarm line: red, as a fault that stops production.
    static constexpr int KLASSE_VERBINDUNG = 3;
    // The number of a help line: the five characters from its first digit (0 without digit).
    static int ZeilenNummer(std::string_view zeile);
    // Help table of the lines of "Fehlerhilfstexte.txt": comments dropped, stable sort.
    static std::vector<std::string> BaueHilfetexte(const std::vector<std::string>& zeilen,
                                                   std::string strFallback);
    // "PT_dd_mm_yy.prt" of that day.
    static std::string ProtokollName(const plattform::SOrtszeit& t);
    // "FT%04d.txt" of the number part of a key; empty for a number outside 1..9999.
    static std::string FehlertextName(int nNummer);
    static std::time_t AlsZeit(const plattform::SOrtszeit& t);

    // Deletes "*.prt" files of the protocol directory last written more than 30 whole days
    // before now.
    void LoescheAlteProtokolle();

private:
    void Verarbeite();
    void SchreibeZeile(const std::string& zeile);
    std::string DatumZeit() const;
    void TrageSchluesselEin(int nSchluessel);
    void PlcMeldungen();
    void Loeschung();
    void MeldeFalschenCode();
    void ZeigeAlarmZeile();

    CAlarmTabelleUmgebung m_u;
    bool m_bGestartet = false;
    std::vector<CFehlertextEintrag> m_aAktiveAlarme;
    int m_nLoeschAlarm = 0;
    std::array<int, CAlarmSpeicher::kAnzahl> m_anAlarmeAlt{};
    std::vector<std::string> m_astrHilfetexte{std::string()};
    IAlarmZeilenAnzeige* m_pAlarmZeile = nullptr;
    std::string m_strVerbindungWeg; // the line's text while the link is down, else empty
    IAlarmListenAnzeige* m_pListe = nullptr;
};
