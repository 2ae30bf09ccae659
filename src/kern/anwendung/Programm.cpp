#include "kern/anwendung/Programm.h"

#include "kern/anwendung/BgKopfListeStart.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/jobs/BgKopfAnschluss.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/konfiguration/KonfigurationDoc.h"
#include "kern/verbindung/BarCode.h"
#include "kern/verbindung/PtpKommu.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "kern/werkzeuge/WzVerwaltungDoc.h"

#include <algorithm>
#include <chrono>

// ---------------------------------------------------------------------------- ports inside

// "Testausgabe" statements of a pass evaluated for production: shown to the operator.
class CProgramm::CTestausgabeMeldung final : public ITestausgabe {
public:
    explicit CTestausgabeMeldung(IMeldungen& m) : m_m(m) {}
    void ZeigeTestausgabe(const std::string& text) override { m_m.Meldung(text, IMeldungen::ESymbol::Keins); }

private:
    IMeldungen& m_m;
};

class CProgramm::CPlcZyklusAnschluss final : public IPlcZyklus {
public:
    explicit CPlcZyklusAnschluss(CPlcDaten& plc) : m_plc(plc) {}
    void Zyklus() override { m_plc.Zyklus(); }

private:
    CPlcDaten& m_plc;
};

// One coordination cycle, then the maintenance tick with what the cycle told it; apart from
// them (a box of either must not stop the other) the alarm engine's part. Its first run after the configuration is published starts the engine
// (the start-up has filled the directories and texts by then); only then do the diagnosis
// numbers waiting in the program's inbox enter the event table, so that the start, which
// empties the table, loses none reported during the start-up. From then on the engine takes a
// step every 250 ms of the program's clock, at most one per tick.
class CProgramm::CKoordinationsZyklusAnschluss final : public IKoordinationsZyklus {
public:
    static constexpr std::chrono::milliseconds kAlarmSchritt{250};

    CKoordinationsZyklusAnschluss(CKoordination& k, CWartung& w, CAlarmTabelle& a, CProgramm& programm)
        : m_k(k), m_w(w), m_a(a), m_programm(programm)
    {
    }
    void Zyklus() override
    {
        m_k.Zyklus();
        m_w.Takt();
    }
    void AlarmZyklus() override
    {
        const auto jetzt = m_programm.Uhr().Jetzt();
        if (!m_a.Gestartet()) {
            if (m_programm.Kontext().m_KonfigurationZeiger.g_pZedivorevDatenTyp == nullptr)
                return;
            m_a.OnCreate();
            m_tNaechsterSchritt = jetzt + kAlarmSchritt;
        }
        m_programm.UebertrageDiagnoseMeldungen();
        if (jetzt < m_tNaechsterSchritt)
            return;
        // Steps keep their period on average; after a long stall the period starts anew.
        m_tNaechsterSchritt += kAlarmSchritt;
        if (m_tNaechsterSchritt <= jetzt)
            m_tNaechsterSchritt = jetzt + kAlarmSchritt;
        m_a.DiagnoseTimerProc();
    }

private:
    CKoordination& m_k;
    CWartung& m_w;
    CAlarmTabelle& m_a;
    CProgramm& m_programm;
    plattform::IUhr::Zeitpunkt m_tNaechsterSchritt{};
};

// The coordination's view of the machine reaches the maintenance intervals as well as the
// screens; the rest stays with the screens.
class CProgramm::CMaschinenBildschirmeAnschluss final : public IMaschinenBildschirme {
public:
    CMaschinenBildschirmeAnschluss(IMaschinenBildschirme& b, CWartung& w) : m_b(b), m_w(w) {}
    void SetzeMaschineEingeschaltet(bool b) override
    {
        m_w.SetzeMaschineEingeschaltet(b);
        m_b.SetzeMaschineEingeschaltet(b);
    }
    void SetzeMaschineInBetrieb(bool b) override
    {
        m_w.SetzeMaschineInBetrieb(b);
        m_b.SetzeMaschineInBetrieb(b);
    }
    bool HoleSchmierimpuls() override { return m_b.HoleSchmierimpuls(); }
    bool KonfigurationOffen() const override { return m_b.KonfigurationOffen(); }

private:
    IMaschinenBildschirme& m_b;
    CWartung& m_w;
};

// The coordination's displays are the windows', except the series set-up screen, which reaches
// the program as a screen port while it is open.
class CProgramm::CKoordinationsAnzeigeAnschluss final : public IKoordinationsAnzeige {
public:
    CKoordinationsAnzeigeAnschluss(IKoordinationsAnzeige& a, ISerienRuestenAnzeige* const& pSerie)
        : m_a(a), m_pSerie(pSerie)
    {
    }
    std::string Text(int nNr) const override { return m_a.Text(nNr); }
    void StatusText(int nFeld, const std::string& text) override { m_a.StatusText(nFeld, text); }
    void Meldung(const std::string& text) override { m_a.Meldung(text); }
    void BelegungNeuZeichnen() override { m_a.BelegungNeuZeichnen(); }
    void SerienRuestenAktivieren() override
    {
        if (m_pSerie)
            m_pSerie->Aktiviere();
        m_a.SerienRuestenAktivieren();
    }

private:
    IKoordinationsAnzeige& m_a;
    ISerienRuestenAnzeige* const& m_pSerie;
};

// The coordination's production services: the production's own, and the head list's answer
// whether a pass may be set up again.
class CProgramm::CProduktionsDiensteAnschluss final : public IProduktionsDienste {
public:
    CProduktionsDiensteAnschluss(CProduktionsAnschluss& p, CBgKopfListe& liste, const CKonfigurationZeiger& z)
        : m_p(p), m_liste(liste), m_z(z)
    {
    }
    int Abruesten(std::size_t nPlatz) override { return m_p.Abruesten(nPlatz); }
    std::vector<std::string> BgNamen(std::size_t nPlatz) const override { return m_p.BgNamen(nPlatz); }
    int IstBgRuestenUnzulaessig(const std::string& strBgName) override
    {
        return ::IstBgRuestenUnzulaessig(m_liste, m_z.g_pAufspannplatzVerwaltung, strBgName);
    }
    int ErzeugeHauptprogramm(int nProgramm, int nModus) override
    {
        return m_p.ErzeugeHauptprogramm(nProgramm, nModus);
    }

private:
    CProduktionsAnschluss& m_p;
    CBgKopfListe& m_liste;
    const CKonfigurationZeiger& m_z;
};

namespace {

// The link owner: its worker threads report through a sink that may be called from them.
class CKommunikation final : public IPtpKommu {
public:
    explicit CKommunikation(const SPtpKommuStart& start) : m_kommu(start) {}
    bool BeideBeendet() const override { return m_kommu.BeideBeendet(); }
    void StoppeThreads() override { m_kommu.StoppeThreads(); }
    CRuestenThread* RuestenThread() override { return &m_kommu.RuestenThread(); }
    bool RuestenThreadBeendet() const override { return m_kommu.g_bRuestenThreadBeendet; }

private:
    CPtp_Kommu m_kommu;
};

} // namespace

// ---------------------------------------------------------------------------- observers

void CBgListenBeobachter::MeldeAn(IBgListenFenster& fenster)
{
    if (std::find(m_aFenster.begin(), m_aFenster.end(), &fenster) == m_aFenster.end())
        m_aFenster.push_back(&fenster);
}

void CBgListenBeobachter::MeldeAb(IBgListenFenster& fenster) { std::erase(m_aFenster, &fenster); }

void CBgListenBeobachter::AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName)
{
    // A screen may withdraw while it is refreshed: the copy keeps the loop valid.
    const std::vector<IBgListenFenster*> a = m_aFenster;
    for (IBgListenFenster* f : a)
        f->AktualisiereFenster(fenster, nHinweis, pBgName);
}

// ---------------------------------------------------------------------------- the program

CProgramm::CProgramm() = default;

CProgramm::~CProgramm() { Abbau(); }

bool CProgramm::IstMaschinenPc() const { return m_kontext.m_Konfiguration.g_nSoftwareTyp == ID_TYP_MASCHINE; }

void CProgramm::Baue(const CProgrammPorts& ports)
{
    if (m_bGebaut)
        return;
    m_bGebaut = true;
    if (ports.uhr)
        m_pUhr = ports.uhr;
    if (ports.wanduhr)
        m_pWanduhr = ports.wanduhr;
    m_pFehlerAusThreads = &ports.fehlerAusThreads;
    m_pFehler = &ports.fehler;
    m_pThreadMeldungen = &ports.threadMeldungen;
    auto& v = m_kontext.m_Verzeichnisse;

    // 1. The stores the start-up fills; a file that cannot be read is shown in the error dialog.
    auto basis = std::make_unique<CBasisDateiListeLader>(ports.fehler);
    auto makros = std::make_unique<CMakroListeLader>(ports.fehler);
    auto profile = std::make_unique<CProfilListeLader>(m_kontext, ports.fehler);
    m_pBasisDateien = &basis->Liste();
    m_pMakros = makros->Liste();
    m_pProfile = profile->Liste();
    m_kontext.g_lstBasisDateien = std::move(basis);
    m_kontext.g_aMakroListenElemente = std::move(makros);
    m_kontext.g_aProfilDaten = std::move(profile);

    // 2. The application: start-up, texts, language, the link owner's slot.
    m_pApp = std::make_unique<CKervApp>(
        m_kontext, CStartPorts{ports.startAnzeige, ports.meldungen, ports.fehler, ports.bildschirme, *this});

    // 3. The head list, refreshing the screens that registered with it; the job ports over it
    // and over the clamping places.
    auto koepfe = std::make_unique<CBgKopfListeStart>(CBgKopfListeUmgebung{
        &v.g_strAuftragVerzeichnis, &m_bgListenBeobachter, nullptr, &ports.fehler, &m_kontext.g_bFehlerAnzeigen});
    m_pBgKopfListe = koepfe->Liste();
    m_kontext.g_aBgKopfdaten = std::move(koepfe);
    m_pBgKopfAnschluss = std::make_unique<CBgKopfAnschluss>(*m_pBgKopfListe);
    m_pRuestBelegung = std::make_unique<CRuestBelegungAnschluss>(m_kontext.m_KonfigurationZeiger);

    // 4. The status file reads the heads and its error texts from the application's table;
    // the head list tells it of every head it adds or replaces.
    auto status = std::make_unique<CStatusDatei>(CStatusDateiUmgebung{
        &v.g_strStatusVerzeichnis, &v.g_strAuftragVerzeichnis, &ports.fehler, m_pWanduhr,
        m_pBgKopfAnschluss.get(), &m_pApp->Texte()});
    m_pStatusDatei = status.get();
    m_kontext.g_StatusDatei = std::move(status);
    m_pBgKopfListe->Umgebung().pStatus = m_pStatusDatei;

    // 5. The evaluation environment of passes read outside production.
    ITestausgabe* testausgabe = ports.testausgabe;
    if (!testausgabe) {
        m_pTestausgabeMeldung = std::make_unique<CTestausgabeMeldung>(ports.meldungen);
        testausgabe = m_pTestausgabeMeldung.get();
    }
    m_pAuswertung = std::make_unique<CAuswertungsumgebung>(m_kontext, *m_pBasisDateien, m_pApp->Texte(),
                                                           ports.fehler, *testausgabe);

    // 6. The production's services over the same context.
    m_pProduktion = std::make_unique<CProduktionsAnschluss>(
        m_kontext, CProduktionsAnschlussUmgebung{m_pBasisDateien, &m_pApp->Texte(), &ports.fehler, testausgabe,
                                                 m_pStatusDatei, [this] { return WzSortierung(); }});
    m_pProduktionsDienste = std::make_unique<CProduktionsDiensteAnschluss>(*m_pProduktion, *m_pBgKopfListe,
                                                                          m_kontext.m_KonfigurationZeiger);

    // 7. The maintenance intervals, told by the coordination whether the machine runs; a
    // failed save is shown once until a save succeeds again.
    m_pWartung = std::make_unique<CWartung>(CWartung::SUmgebung{
        *m_pUhr, ports.threadMeldungen, [&m = ports.meldungen](const std::string& strPfad, const std::string& strGrund) {
            m.Meldung(strPfad + ": " + strGrund, IMeldungen::ESymbol::Fehler);
        }});
    m_pMaschinenBildschirme = std::make_unique<CMaschinenBildschirmeAnschluss>(ports.maschinenBildschirme, *m_pWartung);

    // The PLC data, the coordination over it, and the tick's ports.
    m_pKoordinationsAnzeige = std::make_unique<CKoordinationsAnzeigeAnschluss>(ports.koordinationsAnzeige, m_pSerienRuesten);
    m_kontext.g_PlcDaten = std::make_unique<CPlcDaten>(CPlcUmgebung{
        *m_pUhr, ports.threadMeldungen, m_kontext.m_KonfigurationZeiger, [this] { return IstMaschinenPc(); }});
    m_kontext.g_Koordination = std::make_unique<CKoordination>(CKoordinationsUmgebung{
        *m_kontext.g_PlcDaten, m_kontext.m_KonfigurationZeiger, m_kontext.g_bSimulationsbetrieb,
        [this] { return IstMaschinenPc(); }, *m_pUhr, ports.threadMeldungen, ports.fehler,
        *m_pKoordinationsAnzeige, *m_pMaschinenBildschirme, *m_pProduktionsDienste,
        ports.konfigurationSpeicher, *m_pProduktion, v.g_strInstallationsVerzeichnis,
        [this]() -> IProgrammUebertragung* {
            IPtpKommu* p = Kommunikation();
            return p ? p->RuestenThread() : nullptr;
        }});

    // 8. The alarm engine, then the tick's ports, which start and step it; screens only
    // register their displays with it.
    m_kontext.m_pAlarmTabelle = std::make_unique<CAlarmTabelle>(CAlarmTabelleUmgebung{
        *m_pWanduhr, v.g_strFehlerprotokollVerzeichnis, v.g_strFehlertextVerzeichnis,
        [this](int n) { return m_pApp ? m_pApp->Text(n) : std::string(); }, ports.fehler, m_kontext.m_Alarme,
        *m_kontext.g_PlcDaten});
    m_pPlcZyklus = std::make_unique<CPlcZyklusAnschluss>(*m_kontext.g_PlcDaten);
    m_pKoordinationsZyklus = std::make_unique<CKoordinationsZyklusAnschluss>(
        *m_kontext.g_Koordination, *m_pWartung, *m_kontext.m_pAlarmTabelle, *this);
}

void CProgramm::Abbau()
{
    if (!m_bGebaut)
        return;
    m_bGebaut = false;
    // The link's threads write the PLC image and read the machine type: they end before
    // anything else goes, the documents next (they withdraw what they published).
    StoppeVerbindung();
    SchliesseWzVerwaltung();
    SchliesseKonfiguration();
    // 8.
    m_pKoordinationsZyklus.reset();
    m_pPlcZyklus.reset();
    m_kontext.m_pAlarmTabelle.reset();
    // 7.
    m_kontext.g_Koordination.reset();
    m_kontext.g_PlcDaten.reset();
    m_pKoordinationsAnzeige.reset();
    m_pMaschinenBildschirme.reset();
    m_pWartung.reset();
    // 6.
    m_pProduktionsDienste.reset();
    m_pProduktion.reset();
    // 5.
    m_pAuswertung.reset();
    m_pTestausgabeMeldung.reset();
    // 4.
    if (m_pBgKopfListe)
        m_pBgKopfListe->Umgebung().pStatus = nullptr;
    m_kontext.g_StatusDatei.reset();
    m_pStatusDatei = nullptr;
    // 3.
    m_pRuestBelegung.reset();
    m_pBgKopfAnschluss.reset();
    m_kontext.g_aBgKopfdaten.reset();
    m_pBgKopfListe = nullptr;
    // 2.
    m_pApp.reset();
    // 1.
    m_kontext.g_aProfilDaten.reset();
    m_kontext.g_aMakroListenElemente.reset();
    m_kontext.g_lstBasisDateien.reset();
    m_pProfile = nullptr;
    m_pMakros = nullptr;
    m_pBasisDateien = nullptr;
}

void CProgramm::StoppeVerbindung()
{
    if (m_pApp && m_pApp->m_pPtpKommu) {
        if (!m_pApp->m_pPtpKommu->BeideBeendet())
            m_pApp->m_pPtpKommu->StoppeThreads();
        m_pApp->m_pPtpKommu.reset();
    }
}

CKonfigurationDoc* CProgramm::OeffneKonfiguration(IKonfigurationRueckfragen& rueckfragen,
                                                  const std::filesystem::path* pPfad)
{
    // The old document withdraws its pointers before the new one publishes.
    m_pKonfiguration.reset();
    const auto& v = m_kontext.m_Verzeichnisse;
    m_pKonfiguration = std::make_unique<CKonfigurationDoc>(
        v.g_strKonfigurationVerzeichnis, v.g_strKonfigurationSicherungVerzeichnis, m_kontext.m_KonfigurationZeiger,
        rueckfragen);
    const bool bOk = pPfad ? m_pKonfiguration->OnOpenDocument(*pPfad) : m_pKonfiguration->OnNewDocument();
    if (!bOk || m_kontext.m_KonfigurationZeiger.g_pZedivorevDaten == nullptr) {
        m_pKonfiguration.reset();
        return nullptr;
    }
    // The maintenance archive lives beside the configuration: opened with it, the intervals
    // count from the start whether or not their screen is ever opened. A missing or faulty
    // archive is left to the maintenance screen, which asks or reports when it opens.
    if (m_pWartung && !m_pWartung->IstOffen() && !v.g_strKonfigurationVerzeichnis.empty())
        m_pWartung->Oeffne(v.g_strKonfigurationVerzeichnis, [] { return false; });
    return m_pKonfiguration.get();
}

CWzVerwaltungDoc* CProgramm::OeffneWzVerwaltung(IWzVerwaltungMelder& melder)
{
    m_pWzVerwaltung.reset();
    const CZedivorevDaten* z = m_kontext.m_KonfigurationZeiger.g_pZedivorevDaten;
    if (z == nullptr)
        return nullptr;
    const auto& v = m_kontext.m_Verzeichnisse;
    CWzVerwaltungEinstellungen e{v.g_strKonfigurationVerzeichnis, v.g_strKonfigurationSicherungVerzeichnis,
                                 z->m_nAnzahlWerkzeugplaetze, z->m_nAnzahlMagazinplaetze};
    m_pWzVerwaltung = std::make_unique<CWzVerwaltungDoc>(e, melder, &m_kontext.g_pWzDatenArray);
    if (!m_pWzVerwaltung->OnNewDocument() || m_kontext.g_pWzDatenArray == nullptr)
        m_pWzVerwaltung.reset();
    return m_pWzVerwaltung.get();
}

void CProgramm::SchliesseKonfiguration(const CKonfigurationDoc* p)
{
    if (p == nullptr || p == m_pKonfiguration.get())
        m_pKonfiguration.reset();
}

void CProgramm::SchliesseWzVerwaltung(const CWzVerwaltungDoc* p)
{
    if (p == nullptr || p == m_pWzVerwaltung.get())
        m_pWzVerwaltung.reset();
}

void CProgramm::DiagnoseMeldung(int nDiagnoseNr)
{
    std::lock_guard<std::mutex> sperre(m_diagnoseMutex);
    m_anDiagnoseMeldungen.push_back(nDiagnoseNr);
}

void CProgramm::UebertrageDiagnoseMeldungen()
{
    std::vector<int> a;
    {
        std::lock_guard<std::mutex> sperre(m_diagnoseMutex);
        a.swap(m_anDiagnoseMeldungen);
    }
    for (int n : a)
        m_kontext.m_Alarme.TrageEin(n);
}

int CProgramm::WzSortierung() const { return m_pWzVerwaltung ? m_pWzVerwaltung->m_nSortierung : 1; }

const IRuestBelegung& CProgramm::RuestBelegung() const { return *m_pRuestBelegung; }

CJobDateiUmgebung CProgramm::JobDateiUmgebung()
{
    const auto& v = m_kontext.m_Verzeichnisse;
    CJobDateiUmgebung u;
    u.pJobVerzeichnis = &v.g_strJobVerzeichnis;
    u.pAuftragVerzeichnis = &v.g_strAuftragVerzeichnis;
    u.pMakroVerzeichnis = &v.g_strMakroVerzeichnis;
    u.pProfilVerzeichnis = &v.g_strProfilVerzeichnis;
    u.pDxfSymbolVerzeichnis = &v.g_strDxfSymbolVerzeichnis;
    u.pSenke = m_pFehler;
    u.pStatus = m_pStatusDatei;
    u.pKoepfe = m_pBgKopfAnschluss.get();
    u.pBelegung = m_pRuestBelegung.get();
    return u;
}

void CProgramm::SetzeBearbeitungsAnzeige(IBearbeitungsAnzeige* p)
{
    if (m_pProduktion)
        m_pProduktion->SetzeBearbeitungsAnzeige(p);
}

void CProgramm::SetzeSpannbockPosBg(const CBgDaten* pBg)
{
    m_pSpannbockPosBg = pBg != nullptr ? std::make_unique<CBgDaten>(*pBg) : nullptr;
}

std::unique_ptr<CBgDaten> CProgramm::NimmSpannbockPosBg() { return std::move(m_pSpannbockPosBg); }

void CProgramm::SetzeRuestTestanzeige(IRuestTestanzeige* p, ISpannbockTestanzeige* pSpannbock)
{
    if (m_pProduktion)
        m_pProduktion->SetzeRuestTestanzeige(p, pSpannbock);
}

void CProgramm::SetzeAlarmZeile(IAlarmZeilenAnzeige* p)
{
    if (m_kontext.m_pAlarmTabelle)
        m_kontext.m_pAlarmTabelle->SetzeAlarmZeile(p);
}

void CProgramm::SetzeAlarmListe(IAlarmListenAnzeige* p)
{
    if (m_kontext.m_pAlarmTabelle)
        m_kontext.m_pAlarmTabelle->SetzeListenAnzeige(p);
}

std::unique_ptr<CBarCode> CProgramm::BaueBarCode() const
{
    const CZedivorevDatenTyp* pTyp = m_kontext.m_KonfigurationZeiger.g_pZedivorevDatenTyp;
    return std::make_unique<CBarCode>(SBarCodeUmgebung{m_kontext.m_Konfiguration.g_nSoftwareTyp,
                                                       pTyp ? *pTyp : m_typVorgabe,
                                                       m_kontext.m_Verzeichnisse.g_strKonfigurationVerzeichnis, *m_pUhr});
}

std::unique_ptr<IPtpKommu> CProgramm::Erzeuge()
{
    const CZedivorevDatenTyp* pTyp = m_kontext.m_KonfigurationZeiger.g_pZedivorevDatenTyp;
    CPlcDaten& plc = *m_kontext.g_PlcDaten;
    const auto& v = m_kontext.m_Verzeichnisse;
    return std::make_unique<CKommunikation>(SPtpKommuStart{
        SSeriellNcUmgebung{false, pTyp ? *pTyp : m_typVorgabe, v.g_strKonfigurationVerzeichnis, m_pApp->Texte(), *m_pUhr,
                           *m_pFehlerAusThreads, nullptr},
        plc.Abbild(), *m_pThreadMeldungen, plc.m_bVerbindungOffen, plc.m_bPollGesetzt, plc.m_nNcSendeFortschritt,
        v.g_strNcPfad, v.g_strInstallationsVerzeichnis,
        // The switch of the machine type as the configuration holds it.
        [this] {
            const CZedivorevDatenTyp* p = m_kontext.m_KonfigurationZeiger.g_pZedivorevDatenTyp;
            return p && p->m_bNcProtokoll != 0;
        }});
}
