#pragma once
// An installation loaded without screens: the program's assembly (CProgramm) with quiet ports,
// started as StarteKopflos starts it. ncprogramm and the end-to-end tests of the demo
// installation run on it.
//
//   CKopfloseInstallation inst(senke);
//   if (!inst.Lade(programmVerzeichnis)) ... inst.Grund()
//   auto bg = inst.LeseBg("BG000001.01", nErgebnis);

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StillePorts.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/Testausgabe.h"
#include "kern/fehler/FehlerDaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "plattform/Stringtabelle.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CKopfloseInstallation {
public:
    // Every error the loaders and the evaluation show at once goes to senke.
    explicit CKopfloseInstallation(IFehlerSenke& senke);
    ~CKopfloseInstallation();
    CKopfloseInstallation(const CKopfloseInstallation&) = delete;
    CKopfloseInstallation& operator=(const CKopfloseInstallation&) = delete;

    // Reads "DirectoryQex.txt" of programmVerzeichnis and loads the installation it names. No
    // question is answered with yes: a missing configuration or tool table is not created.
    // false with Grund() when the installation cannot be used.
    bool Lade(const std::filesystem::path& programmVerzeichnis);
    const std::string& Grund() const { return m_strGrund; }

    CProgramm& Programm() { return m_Programm; }
    CProgrammKontext& Kontext() { return m_Programm.Kontext(); }
    CBasisDateiListe& BasisDateien() { return m_Programm.BasisDateien(); }
    CMakroListenElementArray& Makros() { return m_Programm.Makros(); }
    std::vector<CProfilDaten>& Profile() { return m_Programm.Profile(); }
    const CAuswertungsumgebung& Umgebung() { return m_Programm.Auswertung(); }
    const plattform::CStringtabelle& Texte() const { return m_Programm.App().Texte(); }
    // The error-text directory with its language suffix.
    std::filesystem::path FehlertextVerzeichnis() const;
    std::filesystem::path BgPfad(const std::string& name) const;

    // Reads the pass of that name from the pass directory and evaluates every macro call with
    // job code 8. nErgebnis is the reader's result (0 head and profile read); the pass state
    // tells whether a call failed.
    std::unique_ptr<CBgDaten> LeseBg(const std::string& name, int& nErgebnis);

    // "Fehlerort 7005, Fehler 2: <description>" with file, line and info where known, in the
    // installation's language.
    std::string Beschreibe(const CFehlerDaten& f) const;
    // Text nNr of the installation's language with %1, %2, ... replaced by werte.
    std::string Text(int nNr, std::initializer_list<std::string> werte = {}) const;

    // Texts the "Testausgabe" statements showed.
    std::vector<std::string> m_aTestausgaben;

    // How many errors the program has shown, and the last of them: a service that only
    // answers failed tells its reason here.
    std::size_t AnzahlFehler() const { return m_Senke.m_nAnzahl; }
    const CFehlerDaten& LetzterFehler() const { return m_Senke.m_Letzter; }

private:
    class CMerkendeSenke final : public IFehlerSenke {
    public:
        explicit CMerkendeSenke(IFehlerSenke& s) : m_s(s) {}
        void ZeigeFehler(const CFehlerDaten& f) override
        {
            ++m_nAnzahl;
            m_Letzter = f;
            m_s.ZeigeFehler(f);
        }
        std::size_t m_nAnzahl = 0;
        CFehlerDaten m_Letzter;

    private:
        IFehlerSenke& m_s;
    };
    class CTestausgabe final : public ITestausgabe {
    public:
        explicit CTestausgabe(std::vector<std::string>& a) : m_a(a) {}
        void ZeigeTestausgabe(const std::string& text) override { m_a.push_back(text); }

    private:
        std::vector<std::string>& m_a;
    };

    CTestausgabe m_Testausgabe{m_aTestausgaben};
    CMerkendeSenke m_Senke;
    CProgramm m_Programm;
    // After the program: its documents close before the program is torn down.
    CStillePorts m_Ports;
    // The installation's language for what ncprogramm prints.
    plattform::CStringtabelle m_Texte;
    std::string m_strGrund;
};
