/*
 * Gives coordination tests a full set of collaborators that log the calls they get and answer from
 * public fields: a test sets fields, runs cycles and then reads the logs.
 * CKoordinationsTestUmgebung owns the fakes and hands them out in one bundle through Umgebung().
 * The production fake works on the environment's own place administration, so a take-off it grants
 * is visible there at once. The environment must outlive a coordination built from it, because the
 * bundle carries callbacks that use its this pointer.
 */
#pragma once
// A coordination over the PLC test environment, with recording fakes for everything it
// reaches outside the machine subsystem.

#include "testhilfe/FehlerSammler.h"
#include "testhilfe/TempVerzeichnis.h"
#include "kern/plc/PlcTestUmgebung.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/koordination/Koordination.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The two lists keep the order of the calls, so back() is the latest text; redraws and series
// activations are only counted.
class CAnzeigeProtokoll : public IKoordinationsAnzeige {
public:
    // "#" and the number, unless a test gave the text: tests see which string was meant.
    std::string Text(int nNr) const override
    {
        const auto it = m_texte.find(nNr);
        return it != m_texte.end() ? it->second : "#" + std::to_string(nNr);
    }
    std::map<int, std::string> m_texte;
    void StatusText(int nFeld, const std::string& text) override
    {
        m_aStatus.emplace_back(nFeld, text);
    }
    void Meldung(const std::string& text) override
    {
        // Logged before the callback runs, so a message raised from inside the callback comes
        // after this one. Without a callback the box returns at once; calling an empty
        // std::function would throw.
        m_astrMeldungen.push_back(text);
        if (m_beiMeldung)
            m_beiMeldung();
    }
    void BelegungNeuZeichnen() override { ++m_nNeuZeichnen; }
    void SerienRuestenAktivieren() override { ++m_nSerienRuesten; }

    std::vector<std::pair<int, std::string>> m_aStatus;
    std::vector<std::string> m_astrMeldungen;
    std::function<void()> m_beiMeldung; // what the modal box's event loop runs meanwhile
    int m_nNeuZeichnen = 0;
    int m_nSerienRuesten = 0;
};

class CBildschirmeFake : public IMaschinenBildschirme {
public:
    // The bool is stored in an int as 0 or 1, which keeps it apart from the -1 of a setter never
    // called.
    void SetzeMaschineEingeschaltet(bool b) override { m_nEingeschaltet = b; }
    void SetzeMaschineInBetrieb(bool b) override { m_nInBetrieb = b; }
    // Reading the pulse clears it, so a pulse set once by a test is seen by one call only.
    bool HoleSchmierimpuls() override { return std::exchange(m_bSchmierimpuls, false); }
    bool KonfigurationOffen() const override { return m_bKonfigurationOffen; }

    int m_nEingeschaltet = -1; // -1: never written
    int m_nInBetrieb = -1;
    bool m_bSchmierimpuls = false;
    bool m_bKonfigurationOffen = false;
};

class CProduktionFake : public IProduktionsDienste {
public:
    explicit CProduktionFake(CAufspannplatzVerwaltung& v) : m_verwaltung(v) {}
    // Frees the place unless told to refuse.
    int Abruesten(std::size_t nPlatz) override
    {
        // Logged before the refusal is looked at, so refused attempts count as well.
        m_anAbruesten.push_back(nPlatz);
        if (m_bAbruestenVerweigern)
            return 1;
        // Only the status is cleared; group and mask stay as set. The index is not checked, so the
        // place must exist.
        m_verwaltung.m_aAufspannplaetze[nPlatz].m_nStatus = 0;
        return 0;
    }
    std::vector<std::string> BgNamen(std::size_t nPlatz) const override
    {
        // A place without an entry has no names. The lookup uses find because operator[] would
        // insert an entry and is not available in a const method.
        const auto it = m_bgNamen.find(nPlatz);
        return it == m_bgNamen.end() ? std::vector<std::string>{} : it->second;
    }
    int IstBgRuestenUnzulaessig(const std::string& strBgName) override
    {
        return m_astrUnzulaessig.count(strBgName) ? 1 : 0;
    }
    int ErzeugeHauptprogramm(int nProgramm, int nModus) override
    {
        // Recorded whatever the result, so a failed generation also appears in the list.
        m_aErzeugt.emplace_back(nProgramm, nModus);
        return m_nErzeugeErgebnis;
    }

    CAufspannplatzVerwaltung& m_verwaltung;
    bool m_bAbruestenVerweigern = false;
    std::vector<std::size_t> m_anAbruesten;
    std::map<std::size_t, std::vector<std::string>> m_bgNamen;
    std::set<std::string> m_astrUnzulaessig;
    std::vector<std::pair<int, int>> m_aErzeugt;
    int m_nErzeugeErgebnis = 0;
};

class CSpeicherZaehler : public IKonfigurationSpeicher {
public:
    bool SpeichereKonfiguration() override
    {
        // Counts attempts, including those that m_bErfolg makes fail.
        ++m_nGespeichert;
        return m_bErfolg;
    }
    int m_nGespeichert = 0;
    bool m_bErfolg = true;
};

// The NC writer's clamp-move program, the clamp take-over and the part counter, recorded.
class CProgrammlaufFake : public IProgrammlaufDienste {
public:
    int ErzeugeSpannbockVerfahrprogramm() override
    {
        ++m_nSpannbockProgramme;
        return m_nSpannbockErgebnis;
    }
    int PositionenUebernehmen(CSpannbockVerwaltung&, int nTyp) override
    {
        // Only the type is recorded; the clamp lists are not changed.
        m_anUebernahmen.push_back(nTyp);
        return m_nUebernahmeErgebnis;
    }
    int ErhoeheIstAnzahl(CAufspannplatz& platz) override
    {
        // The status is copied at the moment of the call, so a later change of the place does not
        // alter the record. The place's own count is not raised.
        m_anGezaehlt.push_back(platz.m_nStatus);
        return 0;
    }

    int m_nSpannbockProgramme = 0;
    int m_nSpannbockErgebnis = 0;
    std::vector<int> m_anUebernahmen;
    int m_nUebernahmeErgebnis = 0;
    std::vector<std::uint16_t> m_anGezaehlt; // status of each counted place
};

// The set-up thread: answers each request from a script per program (the last answer repeats),
// records the requests.
class CUebertragungFake : public IProgrammUebertragung {
public:
    struct SAntwort {
        int nErgebnis;
        bool bFortschritt;
    };
    int UebertrageProgramm(int nProgramm, int* pLaeuft) override
    {
        m_anAnfragen.push_back(nProgramm);
        // Creates an empty script for a program the test gave none; such a request returns 0 and
        // leaves *pLaeuft alone.
        auto& skript = m_skript[nProgramm];
        if (skript.empty())
            return 0;
        // A copy, because the erase below would leave a reference pointing at the wrong answer. A
        // script of A, B answers A, B, B and so on.
        const SAntwort antwort = skript.front();
        if (skript.size() > 1)
            skript.erase(skript.begin());
        // The flag is only set here, never reset, and the pointer must be valid for an answer with
        // progress.
        if (antwort.bFortschritt)
            *pLaeuft = 1;
        return antwort.nErgebnis;
    }
    std::map<int, std::vector<SAntwort>> m_skript;
    std::vector<int> m_anAnfragen;
};

struct CKoordinationsTestUmgebung : CPlcTestUmgebung {
    CKoordinationsTestUmgebung()
    {
        zeiger.g_pAufspannplatzVerwaltung = &verwaltung;
        zeiger.pSpannbockVerwaltung = &spannboecke;
        zeiger.g_pSpannbockDatenArray = &spannbockDaten;
        // A machine PC whose link to the machine is open.
        plc.m_bVerbindungOffen = true;
    }

    CAufspannplatzVerwaltung verwaltung;
    std::uint8_t bSimulation = 0;
    CFehlerSammler fehler;
    CAnzeigeProtokoll anzeige;
    CBildschirmeFake bildschirme;
    // Members are built in the order of declaration, so verwaltung exists by the time it is passed
    // here.
    CProduktionFake produktion{verwaltung};
    CSpeicherZaehler speicher;
    CSpannbockVerwaltung spannboecke;
    std::vector<CSpannbockDaten> spannbockDaten;
    CProgrammlaufFake programmlauf;
    CUebertragungFake uebertragung;
    bool bMitUebertragung = true; // a communication owner with its set-up thread
    kervtest::CTempVerzeichnis installation{"koordination"};
    // Has to stay below installation, whose path it reads while the members are being built.
    std::string strInstallation = installation.Pfad().string();

    // The two lambdas look at bMaschinenPc and bMitUebertragung when they are called, so a test
    // can change either after the coordination is built.
    CKoordinationsUmgebung Umgebung()
    {
        return {plc,    zeiger,  bSimulation, [this] { return bMaschinenPc; },
                uhr,    meldungen, fehler,    anzeige,
                bildschirme, produktion, speicher, programmlauf, strInstallation,
                [this]() -> IProgrammUebertragung* { return bMitUebertragung ? &uebertragung : nullptr; }};
    }

    // n clamps, each standing at its target in the machine list and in the end list.
    void Spannboecke(std::size_t n)
    {
        spannbockDaten.assign(n, CSpannbockDaten{});
        // Every list gets n clamps, but only the machine and end lists get positions below; the
        // others keep default clamps.
        for (auto& liste : spannboecke.m_aSpannbockListen)
            liste.assign(n, CSpannbock{});
        for (std::size_t i = 0; i < n; ++i) {
            // Clamps stand 1000 apart from 500 on: 500, 1500, 2500.
            const double d = 500.0 + 1000.0 * static_cast<double>(i);
            spannbockDaten[i].m_dPosition = d;
            spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE][i].m_dPosition = d;
            spannboecke.m_aSpannbockListen[SPANNBOCKLISTE_ENDE][i].m_dPosition = d;
        }
    }

    // A place in use: status, clamp group and clamp mask.
    CAufspannplatz& Platz(std::size_t n, std::uint16_t nStatus, std::int16_t nGruppe,
                          std::int16_t nMaske)
    {
        // The list only grows, so places entered earlier are kept; Platz(1, ...) on an empty list
        // also creates a default place 0. Growing may move the elements, so do not hold a returned
        // reference across a call with a higher n.
        if (verwaltung.m_aAufspannplaetze.size() <= n)
            verwaltung.m_aAufspannplaetze.resize(n + 1);
        CAufspannplatz& p = verwaltung.m_aAufspannplaetze[n];
        p.m_nStatus = nStatus;
        p.m_nSpannbockgruppe = nGruppe;
        p.m_nSpannbockMaske = nMaske;
        return p;
    }
};
