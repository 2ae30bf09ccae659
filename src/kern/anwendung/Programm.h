#pragma once
// The program assembled: the program context and every real implementation of the core's
// interfaces, built in one place in a fixed order and torn down in reverse. `Kerv` builds it
// with the ports of its windows, `tools/ncprogramm` and the headless tests with quiet ports
// (StillePorts.h); nothing else builds core services.
//
//   CProgramm programm;                 // the empty context: ports may refer to it
//   programm.Baue(ports);               // everything below, in this order
//   programm.App().InitInstance(...);   // or StarteKopflos (KopfloserStart.h)
//   ... programm.PlcZyklus() / KoordinationsZyklus() every 100 ms ...
//   programm.Abbau();                   // also done by the destructor
//
// Order of Baue (Abbau runs it backwards):
//   1. the start-up's stores: definition files, macro heads, profiles (g_lstBasisDateien, ...)
//   2. the application (CKervApp: start-up, string table, language, link owner's slot)
//   3. the head list with its observer list; the job ports over it and the clamping places
//   4. the job status file, told by the head list of every head it adds or replaces
//   5. the evaluation environment of passes (screens, tools)
//   6. the production services (NC writer, set-up, take-over, part count)
//   7. the maintenance intervals, the PLC data and image, then the coordination over them and
//      the production services (the intervals' archive opens with the configuration)
//   8. the alarm engine over the PLC data and the event table of the thread reports; the
//      tick's two cycle ports: the coordination cycle is followed by the maintenance tick and
//      the alarm engine's part (its start on the first cycle with a configuration, then a step
//      every 250 ms)
// The link owner (CPtp_Kommu with its two threads) is built by the start-up on a machine
// installation through IKommunikationsFabrik and ended by the application's ExitInstance.
//
// Screen ports: a screen that the core must reach registers its interface here when its
// document opens and withdraws it (null) before it closes. Add a Setze/MeldeAn method below
// for a new concern; the screen reaches the program through IRahmenUmgebung::Programm().

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/anwendung/KervApp.h"
#include "kern/anwendung/KoordinationsTakt.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/anwendung/StartLader.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/datenmodell/Testausgabe.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/ThreadMeldungen.h"
#include "kern/jobs/JobDatei.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/service/WartungDaten.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "plattform/Uhr.h"
#include "plattform/Wanduhr.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

class CBarCode;
class CBgDaten;
class CBgKopfAnschluss;
class CKonfigurationDoc;
class CWzVerwaltungDoc;
class IKonfigurationRueckfragen;
class IWzVerwaltungMelder;
class CRuestBelegungAnschluss;
class IRuestBelegung;
class CProduktionsAnschluss;
class CStatusDatei;
class IBearbeitungsAnzeige;
class IRuestTestanzeige;
class ISpannbockTestanzeige;

// The open series set-up screen: the coordination brings it to the front when it ends a series.
class ISerienRuestenAnzeige {
public:
    virtual ~ISerienRuestenAnzeige() = default;
    virtual void Aktiviere() = 0;
};

// What the user interface gives the program, one interface per concern. Everything must
// outlive the program's Abbau.
struct CProgrammPorts {
    // Errors shown at once (the error dialog), called on the user-interface thread.
    IFehlerSenke& fehler;
    // The same for the link's worker threads: must not block and may be called from any
    // thread (the program queues the record to the user-interface thread).
    IFehlerSenke& fehlerAusThreads;
    // The worker threads' reports, carried to the user-interface thread.
    IThreadMeldungen& threadMeldungen;
    // Message boxes.
    IMeldungen& meldungen;
    // The start-up's progress window.
    IStartAnzeige& startAnzeige;
    // The windows the start-up opens.
    IBildschirmOeffner& bildschirme;
    // The coordination's texts, status panes, messages and production views.
    IKoordinationsAnzeige& koordinationsAnzeige;
    // The open maintenance, service and configuration screens as the coordination asks them.
    IMaschinenBildschirme& maschinenBildschirme;
    // The open configuration document's save.
    IKonfigurationSpeicher& konfigurationSpeicher;
    // "Testausgabe" statements of a pass; null: shown as a message box.
    ITestausgabe* testausgabe = nullptr;
    // The clocks; null: the system's.
    const plattform::IUhr* uhr = nullptr;
    const plattform::IWanduhr* wanduhr = nullptr;
};

// The screens that show the head list, as one observer of the list: each refresh goes to
// every registered screen in the order they registered.
class CBgListenBeobachter final : public IBgListenFenster {
public:
    void MeldeAn(IBgListenFenster& fenster);
    void MeldeAb(IBgListenFenster& fenster);
    void AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName) override;

private:
    std::vector<IBgListenFenster*> m_aFenster;
};

class CProgramm final : public IKommunikationsFabrik {
public:
    CProgramm();
    ~CProgramm() override;
    CProgramm(const CProgramm&) = delete;
    CProgramm& operator=(const CProgramm&) = delete;

    // Builds everything in the order above; once.
    void Baue(const CProgrammPorts& ports);
    // Tears down in reverse order; the context's own members go with the object. Stops the
    // link first when the start-up left it running.
    void Abbau();
    // Ends the link's threads (the first step of Abbau and of the shutdown). Whoever closes
    // documents the threads read (the configuration's machine type) calls it before.
    void StoppeVerbindung();

    CProgrammKontext& Kontext() { return m_kontext; }
    const CProgrammKontext& Kontext() const { return m_kontext; }
    // What the windows read of the installation, so that they need not know the context's fields.
    const std::string& FehlertextVerzeichnis() const { return m_kontext.m_Verzeichnisse.g_strFehlertextVerzeichnis; }
    const std::string& KonfigurationVerzeichnis() const { return m_kontext.m_Verzeichnisse.g_strKonfigurationVerzeichnis; }
    const std::string& HilfeVerzeichnis() const { return m_kontext.m_Verzeichnisse.g_strHilfeVerzeichnis; }
    int SoftwareTyp() const { return m_kontext.m_Konfiguration.g_nSoftwareTyp; }
    // Valid between Baue and Abbau.
    CKervApp& App() { return *m_pApp; }
    const CKervApp& App() const { return *m_pApp; }
    // Null before Baue and after Abbau (a port asked then answers without texts).
    const CKervApp* AppFallsGebaut() const { return m_pApp.get(); }
    CBasisDateiListe& BasisDateien() { return *m_pBasisDateien; }
    CMakroListenElementArray& Makros() { return *m_pMakros; }
    std::vector<CProfilDaten>& Profile() { return *m_pProfile; }
    // The wall clock the editor's value tables are dated by.
    const plattform::IWanduhr& Wanduhr() const { return *m_pWanduhr; }
    CBgKopfListe& BgKopfListe() { return *m_pBgKopfListe; }
    CStatusDatei& StatusDatei() { return *m_pStatusDatei; }
    // The job conversion's view of the clamping places.
    const IRuestBelegung& RuestBelegung() const;
    // What job files are converted and loaded with: the directories, the error dialog, the
    // status file, the head list and the clamping places; the screen adds its display.
    CJobDateiUmgebung JobDateiUmgebung();
    CAuswertungsumgebung& Auswertung() { return *m_pAuswertung; }
    CProduktionsAnschluss& Produktion() { return *m_pProduktion; }
    // The tick's ports (CKoordinationsTakt): one PLC cycle, one coordination cycle.
    IPlcZyklus& PlcZyklus() { return *m_pPlcZyklus; }
    IKoordinationsZyklus& KoordinationsZyklus() { return *m_pKoordinationsZyklus; }
    // The link owner; null on an office installation and before the start-up.
    IPtpKommu* Kommunikation() { return m_pApp ? m_pApp->m_pPtpKommu.get() : nullptr; }

    // IKommunikationsFabrik: the link owner with its two threads over the PLC image.
    std::unique_ptr<IPtpKommu> Erzeuge() override;

    // Screen ports (see above).
    // The screens showing the head list (pass creation, production, job conversion).
    void MeldeBgListenFensterAn(IBgListenFenster& f) { m_bgListenBeobachter.MeldeAn(f); }
    void MeldeBgListenFensterAb(IBgListenFenster& f) { m_bgListenBeobachter.MeldeAb(f); }
    // The production screen told when a pass leaves its place.
    void SetzeBearbeitungsAnzeige(IBearbeitungsAnzeige* p);
    // The pass test display that may hold a set-up, and its part in the clamp search.
    void SetzeRuestTestanzeige(IRuestTestanzeige* p, ISpannbockTestanzeige* pSpannbock = nullptr);
    // The configuration and the tool table, built here and nowhere else. The configuration
    // and tool screens (or the quiet ports) open them with their questions and messages and
    // close them when they go; while open they publish into the context. Null when the
    // document could not be loaded (the port was told why); opening again replaces it. The
    // tool table needs the configuration's machine data.
    CKonfigurationDoc* OeffneKonfiguration(IKonfigurationRueckfragen& rueckfragen,
                                           const std::filesystem::path* pPfad = nullptr);
    CWzVerwaltungDoc* OeffneWzVerwaltung(IWzVerwaltungMelder& melder);
    // Closes the document if it is the one given, so that a screen closing late cannot take
    // a newer one with it; null closes whichever is open.
    void SchliesseKonfiguration(const CKonfigurationDoc* p = nullptr);
    void SchliesseWzVerwaltung(const CWzVerwaltungDoc* p = nullptr);
    CKonfigurationDoc* Konfiguration() const { return m_pKonfiguration.get(); }
    CWzVerwaltungDoc* WzVerwaltung() const { return m_pWzVerwaltung.get(); }
    // The tool table's sort direction, which orders the NC writer's tool list: 1 places
    // ascending (also while no tool table is open), 0 descending.
    int WzSortierung() const;
    // A diagnosis number for the alarm engine, from any thread (the thread reports of the
    // windows and of the quiet ports); entered into the event table by the next coordination
    // cycle once the engine has started.
    void DiagnoseMeldung(int nDiagnoseNr);
    // The alarm engine (null before Baue), the alarm line it writes and the open alarm list
    // it tells after every step.
    CAlarmTabelle* AlarmTabelle() { return m_kontext.m_pAlarmTabelle.get(); }
    void SetzeAlarmZeile(IAlarmZeilenAnzeige* p);
    void SetzeAlarmListe(IAlarmListenAnzeige* p);
    // The maintenance intervals (null before Baue); their archive opens with the
    // configuration, the program counts them whether or not a screen shows them.
    CWartung* Wartung() { return m_pWartung.get(); }
    // The pass the clamp positioning screen opens with next (a copy; null clears it): the
    // production hands it over, the screen's environment takes it once.
    void SetzeSpannbockPosBg(const CBgDaten* pBg);
    std::unique_ptr<CBgDaten> NimmSpannbockPosBg();
    // The series set-up screen while it is open (the coordination's request to show it).
    void SetzeSerienRuestenAnzeige(ISerienRuestenAnzeige* p) { m_pSerienRuesten = p; }
    // The program's steady clock (the ports' or the system's).
    const plattform::IUhr& Uhr() const { return *m_pUhr; }
    // The production screen's bar-code scanner over the machine type and port table as they
    // are now; its port is open only on a machine PC with the scanner port active.
    std::unique_ptr<CBarCode> BaueBarCode() const;

private:
    class CTestausgabeMeldung;
    class CPlcZyklusAnschluss;
    class CKoordinationsZyklusAnschluss;
    class CProduktionsDiensteAnschluss;
    class CMaschinenBildschirmeAnschluss;
    class CKoordinationsAnzeigeAnschluss;

    bool IstMaschinenPc() const;
    void UebertrageDiagnoseMeldungen();

    plattform::CSystemUhr m_systemUhr;
    plattform::CSystemWanduhr m_systemWanduhr;
    CProgrammKontext m_kontext;
    CBgListenBeobachter m_bgListenBeobachter;
    // The link's machine type until the configuration document is loaded.
    const CZedivorevDatenTyp m_typVorgabe{};
    bool m_bGebaut = false;

    const plattform::IUhr* m_pUhr = &m_systemUhr;
    const plattform::IWanduhr* m_pWanduhr = &m_systemWanduhr;
    IFehlerSenke* m_pFehlerAusThreads = nullptr;
    IFehlerSenke* m_pFehler = nullptr;
    IThreadMeldungen* m_pThreadMeldungen = nullptr;
    // Typed views of the context's stores (owned by the context).
    CBasisDateiListe* m_pBasisDateien = nullptr;
    CMakroListenElementArray* m_pMakros = nullptr;
    std::vector<CProfilDaten>* m_pProfile = nullptr;
    CBgKopfListe* m_pBgKopfListe = nullptr;
    CStatusDatei* m_pStatusDatei = nullptr;

    std::unique_ptr<CKervApp> m_pApp;
    std::unique_ptr<CBgKopfAnschluss> m_pBgKopfAnschluss;
    std::unique_ptr<CRuestBelegungAnschluss> m_pRuestBelegung;
    std::unique_ptr<ITestausgabe> m_pTestausgabeMeldung;
    std::unique_ptr<CAuswertungsumgebung> m_pAuswertung;
    std::unique_ptr<CProduktionsAnschluss> m_pProduktion;
    std::unique_ptr<CProduktionsDiensteAnschluss> m_pProduktionsDienste;
    std::unique_ptr<IPlcZyklus> m_pPlcZyklus;
    std::unique_ptr<IKoordinationsZyklus> m_pKoordinationsZyklus;
    std::unique_ptr<CWartung> m_pWartung;
    std::unique_ptr<CMaschinenBildschirmeAnschluss> m_pMaschinenBildschirme;
    ISerienRuestenAnzeige* m_pSerienRuesten = nullptr;
    std::unique_ptr<CBgDaten> m_pSpannbockPosBg;
    std::unique_ptr<CKoordinationsAnzeigeAnschluss> m_pKoordinationsAnzeige;
    std::unique_ptr<CKonfigurationDoc> m_pKonfiguration;
    std::unique_ptr<CWzVerwaltungDoc> m_pWzVerwaltung;
    std::mutex m_diagnoseMutex;
    std::vector<int> m_anDiagnoseMeldungen;
};
