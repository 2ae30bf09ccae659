#pragma once
// A base entry as a macro call prepares it, with fakes at the seams of the interpreter.
//
// The entry belongs to a machining pass, has a side, a rotation and the call's parameter
// table; the definition files are real files or lines in memory in the entry's file store.
// The tool search, the travel range, the direction check and the test-output box answer
// from recorded values and record what they were asked.

#include "kern/datenmodell/BasisEintrag.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline CParameterEintrag Par(double dWert, short nArt, short nAchsCode = 30)
{
    CParameterEintrag p;
    p.m_dWert = dWert;
    p.m_nArt = nArt;
    p.m_nAchsCode = nAchsCode;
    return p;
}

// Reads a block as the tool requirement statement does and chooses the recorded place.
class CFakeWerkzeugSuche final : public IWerkzeugSuche {
public:
    int LeseWerkzeugparameter(CBasisEintrag& e, IZeilenquelle& quelle, int nAuftrag,
                              std::string& zeile) override
    {
        m_aAuftraege.push_back(nAuftrag);
        for (;;) {
            if (quelle.LeseZeile(zeile) < 0) {
                zeile.clear();
                break;
            }
            ++e.m_nZeilenzaehler;
            if (zeile.empty())
                continue;
            if (!CBasisFile::IstAnweisung(zeile, "WZ-Typ") &&
                !CBasisFile::IstAnweisung(zeile, "Parameter Zuweisung"))
                break;
        }
        if (m_bKeinWerkzeug) {
            // No tool fits: the search leaves status 1, not 2.
            e.m_nStatus = 1;
            e.m_Fehler.m_Daten.m_nFehlerort = 1070;
            e.m_Fehler.m_Daten.m_nFehlerNr = 44;
            return 1;
        }
        e.m_WzAnforderung.m_nWzPlatz = m_nPlatz;
        return 0;
    }
    int GibWzTyp(int nPlatz) const override
    {
        const auto it = m_Typen.find(nPlatz);
        return it == m_Typen.end() ? 0 : it->second;
    }
    std::size_t GibWzAnzahl() const override { return 13; }

    std::map<int, int> m_Typen; // place -> tool type
    int m_nPlatz = 3;
    bool m_bKeinWerkzeug = false;
    std::vector<int> m_aAuftraege;
};

// Reads the travel-range groups and records the line it was given.
class CFakeVerfahrbereich final : public IVerfahrbereichRechner {
public:
    int LeseVerfahrbereich(CBasisEintrag& e, CBasisFileLeser& leser, int nAuftrag,
                           std::string& zeile) override
    {
        m_aZeilen.push_back(zeile);
        for (;;) {
            if (leser.LeseZeile(zeile) < 0) {
                zeile.clear();
                break;
            }
            ++e.m_nZeilenzaehler;
            if (!CBasisFile::IstAnweisung(zeile, "Parameter Zuweisung") &&
                !CBasisFile::IstAnweisung(zeile, "Start-End-Position") && !zeile.empty())
                break;
        }
        return m_nErgebnis;
    }
    std::vector<std::string> m_aZeilen;
    int m_nErgebnis = 0;
};

class CFakeRichtungspruefung final : public IRichtungspruefung {
public:
    int PruefeRichtungsvektor(CBasisEintrag& e) override
    {
        m_aGeprueft.push_back({e.m_dRichtungX, e.m_dRichtungY, e.m_dRichtungZ});
        int nAntwort = 1;
        if (!m_aAntworten.empty()) {
            nAntwort = m_aAntworten.front();
            m_aAntworten.pop_front();
        }
        return nAntwort;
    }
    std::deque<int> m_aAntworten; // 1 (fits) when empty
    std::vector<std::array<double, 3>> m_aGeprueft;
};

class CFakeTestausgabe final : public ITestausgabe {
public:
    void ZeigeTestausgabe(const std::string& text) override { m_aTexte.push_back(text); }
    std::vector<std::string> m_aTexte;
};

class CFakeMaschinenversatz final : public IMaschinenversatz {
public:
    double GibSpannbockOffsetY() const override { return m_dSpannbock; }
    double GibVarianteOffsetY(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < static_cast<int>(m_aVarianten.size())
                   ? m_aVarianten[static_cast<std::size_t>(nIndex)]
                   : 0.0;
    }
    int GibAnzahlVarianten() const override { return static_cast<int>(m_aVarianten.size()); }
    int GibAnzahlWerkzeugplaetze() const override { return m_nPlaetze; }
    int GibAnzahlMagazinplaetze() const override { return m_nMagazin; }
    double GibZMaxPosition() const override { return m_dZMax; }
    double GibSpannbockZNullposition() const override { return m_dZNull; }
    double m_dSpannbock = 0.0;
    std::vector<double> m_aVarianten;
    int m_nPlaetze = 13;
    int m_nMagazin = 12;
    double m_dZMax = 1000.0;
    double m_dZNull = 0.0;
};

// Answers the reach check from recorded values per place: a place without an answer is out
// of reach. Records every place asked about.
class CFakeReichweite final : public IWerkzeugReichweite {
public:
    int PruefeWerkzeugReichweite(const CBasisEintrag&, double* pdErgebnis, double dSchneide,
                                 int nPlatz) override
    {
        m_aGefragt.push_back({nPlatz, dSchneide});
        const auto it = m_Antworten.find(nPlatz);
        if (it == m_Antworten.end())
            return 0;
        *pdErgebnis = it->second;
        return 1;
    }
    std::map<int, double> m_Antworten; // place -> reach
    std::vector<std::pair<int, double>> m_aGefragt;
};

// An error record as the entry leaves it.
inline CFehlerDaten Erwartet(int nOrt, short nNr, int nZeile, std::string zeile,
                             std::string info = {}, std::string wert = {},
                             std::string datei = {})
{
    CFehlerDaten d;
    d.m_nFehlerort = nOrt;
    d.m_nFehlerNr = nNr;
    d.m_nZeile = nZeile;
    d.m_strZeilentext = std::move(zeile);
    d.m_strInfo = std::move(info);
    d.m_strWert = std::move(wert);
    d.m_strDatei = std::move(datei);
    return d;
}

class BasisEintragFixture : public ::testing::Test {
protected:
    BasisEintragFixture()
    {
        m_umgebung.pBasisDateien = &m_dateien;
        m_umgebung.pMaschinenversatz = &m_versatz;
        m_umgebung.pWerkzeugSuche = &m_werkzeug;
        m_umgebung.pWerkzeugReichweite = &m_reichweite;
        m_umgebung.pVerfahrbereich = &m_verfahrbereich;
        m_umgebung.pRichtungspruefung = &m_richtung;
        m_umgebung.pTestausgabe = &m_testausgabe;
        m_werkzeug.m_Typen[3] = 1; // a drill on place 3
        m_G.resize(14);
        m_W.resize(20);
        m_P = {Par(0, 2), Par(0, 2), Par(0, 2)};
        m_aufrufer.SetzeArray(CParameterTabelle::U, &m_U);
        m_aufrufer.SetzeArray(CParameterTabelle::G, &m_G);
        m_aufrufer.SetzeArray(CParameterTabelle::W, &m_W);
        m_aufrufer.SetzeArray(CParameterTabelle::P, &m_P);
    }

    // A definition file in memory, added to the store.
    CBasisFile& Datei(const std::string& name, std::vector<std::string> zeilen)
    {
        auto p = std::make_unique<CBasisFile>(name, std::move(zeilen));
        CBasisFile& datei = *p;
        m_dateien.HaengeAn(std::move(p));
        return datei;
    }

    // An entry as the macro call leaves it before the evaluation: owner, file, side, rotation,
    // status 0; its tool requirement chose place 3.
    std::unique_ptr<CBasisEintrag> Eintrag(const std::string& datei, int nSeite = 1,
                                           int nDrehung = 0)
    {
        auto e = std::make_unique<CBasisEintrag>(&m_umgebung);
        e->m_pBgDaten = Besitzer();
        *e->m_pstrBasisDatei = datei;
        e->m_nSeite = static_cast<short>(nSeite);
        e->m_nDrehung = static_cast<short>(nDrehung);
        e->m_nStatus = 0;
        e->m_WzAnforderung.m_nWzPlatz = 3;
        return e;
    }

    int Werte(CBasisEintrag& e, int nAuftrag = 8) { return e.WerteBasiselementAus(m_aufrufer, nAuftrag); }

    // The interpreter only asks whether an entry has an owning pass; it never looks inside.
    CBgDaten* Besitzer() { return reinterpret_cast<CBgDaten*>(&m_nBesitzer); }

    // Holds the lines as a file of their own and reads its first line into zeile, as the
    // dispatcher does before it hands a statement on; the reader stands after that line.
    CBasisFileLeser& Anweisung(CBasisEintrag& e, std::vector<std::string> zeilen, std::string& zeile)
    {
        m_anweisungsDatei = std::make_unique<CBasisFile>("B000020", std::move(zeilen));
        m_anweisungsLeser = std::make_unique<CBasisFileLeser>(*m_anweisungsDatei);
        m_anweisungsLeser->LeseZeile(zeile);
        e.m_nZeilenzaehler = 1;
        return *m_anweisungsLeser;
    }

    CBasisDateiListe m_dateien;
    std::unique_ptr<CBasisFile> m_anweisungsDatei;
    std::unique_ptr<CBasisFileLeser> m_anweisungsLeser;
    CFakeMaschinenversatz m_versatz;
    CFakeWerkzeugSuche m_werkzeug;
    CFakeReichweite m_reichweite;
    CFakeVerfahrbereich m_verfahrbereich;
    CFakeRichtungspruefung m_richtung;
    CFakeTestausgabe m_testausgabe;
    CBasisUmgebung m_umgebung;
    CParameterArray m_U, m_G, m_W, m_P;
    CParameterTabelle m_aufrufer;
    long m_nBesitzer = 0;
};
