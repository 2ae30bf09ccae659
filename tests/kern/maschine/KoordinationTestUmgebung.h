/*
 * Gives coordination tests an environment whose outside services are fakes. What the coordination
 * calls is kept in public members for the test to read, and the answers it gets come from public
 * members that the test sets beforehand. CKoordinationsTestUmgebung owns the fakes and the place
 * administration, adds them to the PLC environment it derives from and hands everything over
 * through Umgebung(). A test normally fills places with Platz(), runs the coordination and then
 * reads the records, so the environment has to outlive the coordination built from it.
 */
#pragma once
// A coordination over the PLC test environment, with recording fakes for everything it
// reaches outside the machine subsystem.

#include "testhilfe/FehlerSammler.h"
#include "PlcTestUmgebung.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/maschine/Koordination.h"
#include "kern/maschine/KoordinationsPorts.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CAnzeigeProtokoll : public IKoordinationsAnzeige {
public:
    // "#" and the number: tests see which string was meant.
    std::string Text(int nNr) const override { return "#" + std::to_string(nNr); }
    void StatusText(int nFeld, const std::string& text) override
    {
        m_aStatus.emplace_back(nFeld, text);
    }
    // The text is recorded before the callback runs, so code in m_beiMeldung already finds it, and
    // whatever it does happens while the caller is still inside Meldung().
    void Meldung(const std::string& text) override
    {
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
    void SetzeMaschineEingeschaltet(bool b) override { m_nEingeschaltet = b; }
    void SetzeMaschineInBetrieb(bool b) override { m_nInBetrieb = b; }
    // Reading the pulse also clears it, so one set by a test is delivered exactly once.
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
        // Recorded before the refusal is looked at, so refused attempts are in the list as well.
        m_anAbruesten.push_back(nPlatz);
        if (m_bAbruestenVerweigern)
            return 1;
        m_verwaltung.m_aAufspannplaetze[nPlatz].m_nStatus = 0;
        return 0;
    }
    std::vector<std::string> BgNamen(std::size_t nPlatz) const override
    {
        const auto it = m_bgNamen.find(nPlatz);
        return it == m_bgNamen.end() ? std::vector<std::string>{} : it->second;
    }
    int IstBgRuestenUnzulaessig(const std::string& strBgName) override
    {
        return m_astrUnzulaessig.count(strBgName) ? 1 : 0;
    }
    int ErzeugeHauptprogramm(int nProgramm, int nModus) override
    {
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
        ++m_nGespeichert;
        return m_bErfolg;
    }
    int m_nGespeichert = 0;
    bool m_bErfolg = true;
};

struct CKoordinationsTestUmgebung : CPlcTestUmgebung {
    // Takes the address of this object's own administration; a copy of the environment would still
    // point to the original's.
    CKoordinationsTestUmgebung() { zeiger.g_pAufspannplatzVerwaltung = &verwaltung; }

    CAufspannplatzVerwaltung verwaltung;
    std::uint8_t bSimulation = 0;
    CFehlerSammler fehler;
    CAnzeigeProtokoll anzeige;
    CBildschirmeFake bildschirme;
    // Keeps a reference to verwaltung, the same object the coordination reaches through zeiger, so
    // a place freed here is free for both.
    CProduktionFake produktion{verwaltung};
    CSpeicherZaehler speicher;

    CKoordinationsUmgebung Umgebung()
    {
        // The lambda reads bMaschinenPc at each call, so a test can change it after the
        // coordination has been built.
        return {plc,    zeiger,  bSimulation, [this] { return bMaschinenPc; },
                uhr,    meldungen, fehler,    anzeige,
                bildschirme, produktion, speicher};
    }

    // A place in use: status, clamp group and clamp mask.
    CAufspannplatz& Platz(std::size_t n, std::uint16_t nStatus, std::int16_t nGruppe,
                          std::int16_t nMaske)
    {
        // Grows the list up to place n, leaving the new places before it at their defaults.
        // Growing can move the elements, so a reference returned by an earlier call may no longer
        // be valid.
        if (verwaltung.m_aAufspannplaetze.size() <= n)
            verwaltung.m_aAufspannplaetze.resize(n + 1);
        CAufspannplatz& p = verwaltung.m_aAufspannplaetze[n];
        p.m_nStatus = nStatus;
        p.m_nSpannbockgruppe = nGruppe;
        p.m_nSpannbockMaske = nMaske;
        return p;
    }
};
