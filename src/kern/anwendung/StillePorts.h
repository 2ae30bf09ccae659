#pragma once
// The ports of a program without windows (tools/ncprogramm, headless tests): nothing is shown
// and nobody is asked. Every question is answered no, so nothing is created or changed behind
// the operator's back; messages are kept; the program's configuration and tool table are
// opened without windows, every other screen does not exist.
//
//   CProgramm programm;
//   CStillePorts ports(programm, fehlerSenke);
//   programm.Baue(ports.Ports());
//   if (!StarteKopflos(programm, ports, programmVerzeichnis)) ... ports.Grund()

#include "kern/anwendung/Programm.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CStillePorts final : public IMeldungen,
                           public IStartAnzeige,
                           public IBildschirmOeffner,
                           public IThreadMeldungen,
                           public IKoordinationsAnzeige,
                           public IMaschinenBildschirme,
                           public IKonfigurationSpeicher {
public:
    // fehler: where errors shown at once go (also those of the link's threads, one at a time);
    // testausgabe: where "Testausgabe" statements go, null: kept as messages.
    CStillePorts(CProgramm& programm, IFehlerSenke& fehler, ITestausgabe* testausgabe = nullptr);
    ~CStillePorts() override;
    CStillePorts(const CStillePorts&) = delete;
    CStillePorts& operator=(const CStillePorts&) = delete;

    CProgrammPorts Ports();
    // The sink every error goes to, one at a time.
    IFehlerSenke& Fehler() { return m_gesperrteFehler; }

    // Why the configuration or the tool table could not be opened (the archive's or the tool
    // table's own fault); empty when neither said.
    const std::string& Grund() const { return m_strGrund; }
    // Closes the program's configuration and tool table: they withdraw their pointers from
    // the context.
    void SchliesseDokumente();

    // Message boxes and the coordination's messages, in order.
    std::vector<std::string> m_aMeldungen;

    // IMeldungen
    void Meldung(const std::string& text, ESymbol symbol) override;
    // IStartAnzeige
    void Zeige() override {}
    void SetzeText(const std::string&) override {}
    void SetzeBereich(int, int) override {}
    void SetzePosition(int) override {}
    void Schliesse() override {}
    // IBildschirmOeffner
    bool ErzeugeHauptfenster() override { return true; }
    void ZeigeHauptfenster() override {}
    EKonfigurationGeladen OeffneKonfiguration() override;
    // The tool table; every other screen does not exist here.
    bool Oeffne(EBildschirm bildschirm) override;
    void BaueTexteNeu() override {}
    // IThreadMeldungen: diagnosis numbers go to the program's alarm engine; no screen waits
    // for the others.
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int nDiagnoseNr) override { m_programm.DiagnoseMeldung(nDiagnoseNr); }
    void AuftragMeldung(int, EZielFenster) override {}
    // IKoordinationsAnzeige
    std::string Text(int) const override { return {}; }
    void StatusText(int, const std::string&) override {}
    void Meldung(const std::string& text) override { m_aMeldungen.push_back(text); }
    void BelegungNeuZeichnen() override {}
    void SerienRuestenAktivieren() override {}
    // IMaschinenBildschirme
    void SetzeMaschineEingeschaltet(bool) override {}
    void SetzeMaschineInBetrieb(bool) override {}
    bool HoleSchmierimpuls() override { return false; }
    bool KonfigurationOffen() const override { return m_programm.Konfiguration() != nullptr; }
    // IKonfigurationSpeicher
    bool SpeichereKonfiguration() override;

private:
    class CRueckfragen;
    class CWzMeldungen;
    // The link's threads and the user-interface side report one at a time into the sink.
    class CGesperrteFehler final : public IFehlerSenke {
    public:
        explicit CGesperrteFehler(IFehlerSenke& senke) : m_senke(senke) {}
        void ZeigeFehler(const CFehlerDaten& d) override
        {
            std::lock_guard<std::mutex> sperre(m_mutex);
            m_senke.ZeigeFehler(d);
        }

    private:
        IFehlerSenke& m_senke;
        std::mutex m_mutex;
    };

    CProgramm& m_programm;
    IFehlerSenke& m_fehler;
    ITestausgabe* m_pTestausgabe;
    CGesperrteFehler m_gesperrteFehler{m_fehler};
    std::string m_strGrund;
    std::unique_ptr<CRueckfragen> m_pRueckfragen;
    std::unique_ptr<CWzMeldungen> m_pWzMeldungen;
};

// The start-up without windows on the installation that "DirectoryQex.txt" of
// programmVerzeichnis names: the directory file, "Konfiguration.txt" (read only: unlike the
// program's start, a tool leaves it as it is) and its language's error texts, the loading
// phases, the configuration and the tool table, the evaluation environment. false with
// strGrund when the installation cannot be used.
bool StarteKopflos(CProgramm& programm, CStillePorts& ports, const std::filesystem::path& programmVerzeichnis,
                   std::string& strGrund);
