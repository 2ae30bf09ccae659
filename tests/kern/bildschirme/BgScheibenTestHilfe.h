/*
 * Gives the pane tests an editable pass and a scripted partner for its dialogs. The fixture starts
 * the demo program, opens one pass against that program's evaluation data and hands out the
 * document. A pane model gets the document and the recorder; whatever it reports lands as text in
 * one log, in order, so a test can compare whole sequences.
 */
#pragma once
// The input panes of the pass editor on a copy of the demo installation: the pass opened as the
// editor opens it, and a recorder of the panes' messages and questions that answers from a
// queue.
#include "BgDemoProgramm.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgScheibenFragen.h"
#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CScheibenFragen final : public IBgScheibenFragen {
public:
    void Meldung(int n, const std::vector<std::string>& a) override
    {
        std::string s = "Meldung " + std::to_string(n);
        for (const auto& x : a)
            s += " " + x;
        log.push_back(s);
    }
    EBgAntwort Frage(int n, const std::string& e, EBgKnoepfe) override
    {
        log.push_back("Frage " + std::to_string(n) + (e.empty() ? "" : " " + e));
        // An empty queue means Yes, so a test queues answers only where it needs another one; each
        // answer is used once.
        const EBgAntwort a = antworten.empty() ? EBgAntwort::Ja : antworten.front();
        if (!antworten.empty())
            antworten.pop_front();
        return a;
    }
    void ZeigeFehler(const CFehlerDaten& d) override { log.push_back("Fehler " + std::to_string(d.m_nFehlerort)); }
    void AktualisiereAnsichten(bool bListe) override { log.push_back(bListe ? "Ansichten+Liste" : "Ansichten"); }

    std::deque<EBgAntwort> antworten;
    std::vector<std::string> log;
};

class BgScheibenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_p.Gestartet()) << ::testing::PrintToString(m_p.m_ports.m_aMeldungen);
        Oeffne("BG000001.01");
    }
    void Oeffne(const std::string& name)
    {
        m_pfad = m_p.Auftrag() / name;
        m_pDok = std::make_unique<CBgDatenDokument>();
        // Set before opening, and pointing into m_p, which is declared before the document and
        // therefore outlives it.
        m_pDok->bg.m_pUmgebung = &m_p.m_programm.Auswertung().Basis();
        ASSERT_TRUE(m_pDok->Oeffne(m_pfad));
        m_pDok->bEditierbar = true;
    }
    std::filesystem::path Makros() const { return m_p.Verzeichnisse().g_strMakroVerzeichnis; }
    // An unreadable file gives the same result as an empty one.
    static std::string Bytes(const std::filesystem::path& p) { return plattform::LeseDateiBytes(p).value_or(""); }
    CBgDaten& Bg() { return m_pDok->bg; }

    CBgDemoProgramm m_p;
    std::filesystem::path m_pfad;
    std::unique_ptr<CBgDatenDokument> m_pDok;
    CScheibenFragen m_ui;
};
