/*
 * Answers the program's ports without a window and starts the program on them. Two nested helpers
 * decline the documents' questions and write a fault, as path and reason, into the m_strGrund they
 * share with CStillePorts. StarteKopflos goes from the directory file through language, loading
 * phases, configuration and tool table to the evaluation. The first step that fails fills strGrund
 * and ends the start, with Grund() preferred where a document gave its own reason.
 */
#include "kern/anwendung/StillePorts.h"

#include "kern/anwendung/KonfigurationTxt.h"
#include "kern/anwendung/Sprachen.h"
#include "kern/anwendung/StartDaten.h"
#include "kern/anwendung/Verzeichnisse.h"
#include "kern/konfiguration/KonfigurationDoc.h"
#include "kern/konfiguration/KonfigurationRueckfragen.h"
#include "kern/werkzeuge/WzVerwaltungMelder.h"

namespace fs = std::filesystem;

// Nothing is created or changed behind the operator's back: every question is answered no.
class CStillePorts::CRueckfragen final : public IKonfigurationRueckfragen {
public:
    explicit CRueckfragen(std::string& grund) : m_strGrund(grund) {}
    bool FrageJaNein(int) override { return false; }
    void ZeigeHinweis(int) override {}
    void BeendeAnwendung() override {}
    void GibStartSperreFrei() override {}
    void ZeigeArchivFehler(const fs::path& pfad, bool, const std::string& grund) override
    {
        // A later fault replaces an earlier one, so Grund() gives the latest.
        m_strGrund = pfad.string() + ": " + grund;
    }
    // The configuration stays usable with the records it holds; nothing to ask or stop for.
    void ZeigeUnzulaessigeAnzahl(const std::string&, unsigned, unsigned) override {}

private:
    std::string& m_strGrund;
};

class CStillePorts::CWzMeldungen final : public IWzVerwaltungMelder {
public:
    explicit CWzMeldungen(std::string& grund) : m_strGrund(grund) {}
    bool FrageLeerDateiAnlegen() override { return false; }
    void BeendeProgramm() override {}
    void MeldeLadefehler(const fs::path& p, const std::string& g) override { Merke(p, g); }
    void MeldeSpeicherfehler(const fs::path& p, const std::string& g) override { Merke(p, g); }
    void MeldePlaetzeBehalten(const std::vector<int>&) override {}
    void MeldeKopierenNichtErlaubt() override {}

private:
    void Merke(const fs::path& p, const std::string& g) { m_strGrund = p.string() + ": " + g; }
    std::string& m_strGrund;
};

// Both helpers keep a reference to m_strGrund. The class declares it ahead of them, so it is built
// before and destroyed after them.
CStillePorts::CStillePorts(CProgramm& programm, IFehlerSenke& fehler, ITestausgabe* testausgabe)
    : m_programm(programm), m_fehler(fehler), m_pTestausgabe(testausgabe),
      m_pRueckfragen(std::make_unique<CRueckfragen>(m_strGrund)),
      m_pWzMeldungen(std::make_unique<CWzMeldungen>(m_strGrund))
{
}

// Closes the documents while the helpers they were opened with still exist. It calls into the
// program, which therefore has to outlive this object.
CStillePorts::~CStillePorts() { SchliesseDokumente(); }

CProgrammPorts CStillePorts::Ports()
{
    // Both sinks are the locking wrapper and not m_fehler, so errors from different threads queue
    // at the same mutex.
    return CProgrammPorts{m_gesperrteFehler, m_gesperrteFehler, *this, *this, *this, *this, *this,
                          *this, *this, m_pTestausgabe};
}

void CStillePorts::SchliesseDokumente()
{
    // The reverse of the order in which StarteKopflos opens them.
    m_programm.SchliesseWzVerwaltung();
    m_programm.SchliesseKonfiguration();
}

void CStillePorts::Meldung(const std::string& text, ESymbol) { m_aMeldungen.push_back(text); }

EKonfigurationGeladen CStillePorts::OeffneKonfiguration()
{
    return m_programm.OeffneKonfiguration(*m_pRueckfragen) ? EKonfigurationGeladen::Geladen
                                                            : EKonfigurationGeladen::Fehlgeschlagen;
}

bool CStillePorts::Oeffne(EBildschirm bildschirm)
{
    // The comparison comes first, so any other screen yields false without a call into the
    // program.
    return bildschirm == EBildschirm::WzVerwaltung && m_programm.OeffneWzVerwaltung(*m_pWzMeldungen) != nullptr;
}

bool CStillePorts::SpeichereKonfiguration()
{
    // Without an open configuration this reports a failed save.
    CKonfigurationDoc* p = m_programm.Konfiguration();
    return p != nullptr && p->SpeichereKonfiguration();
}

bool StarteKopflos(CProgramm& programm, CStillePorts& ports, const fs::path& programmVerzeichnis,
                   std::string& strGrund)
{
    CProgrammKontext& k = programm.Kontext();
    auto& v = k.m_Verzeichnisse;
    IFehlerSenke& senke = ports.Fehler();
    // Has to come before LeseVerzeichnisDatei, which would fill in defaults for a missing file or
    // rename one that still has the old name. Here a directory without the file is an error.
    if (!fs::is_regular_file(VerzeichnisDateiPfad(programmVerzeichnis))) {
        strGrund = VerzeichnisDateiPfad(programmVerzeichnis).string() + ": not found";
        return false;
    }
    // The details have already gone to the sink; strGrund gets only the general statement.
    if (!LeseVerzeichnisDatei(programmVerzeichnis, StandardInstallationsVerzeichnis(), v, senke).bStartFortsetzen) {
        strGrund = "directory file cannot be used";
        return false;
    }
    LeseKonfigurationTxt(KonfigurationTxtPfad(v.g_strKonfigurationVerzeichnis), k.m_Konfiguration, senke);
    std::string sprache = k.m_Konfiguration.g_strSprache;
    // The prefix is nine characters long: "LANGUAGE:Finnisch" becomes "Finnisch", whose row gives
    // the suffix "_fin".
    if (sprache.rfind("LANGUAGE:", 0) == 0)
        sprache.erase(0, 9);
    const SSprache* pSprache = SucheSprache(sprache);
    // A name without a row falls back to the first one, "_d". The suffix is appended to the path
    // just read, so this may run only once per reading of the directory file.
    v.g_strFehlertextVerzeichnis += std::string((pSprache != nullptr ? pSprache : &kSprachen[0])->strSuffix);

    if (!LadeStartDaten(k, ports, programm.App().Texte())) {
        strGrund = v.g_strSystemVerzeichnis + ": system directory missing";
        return false;
    }
    if (ports.OeffneKonfiguration() != EKonfigurationGeladen::Geladen) {
        // Grund() is empty when the open failed without a reported fault; the general text then at
        // least names the directory.
        strGrund = !ports.Grund().empty() ? ports.Grund()
                                           : v.g_strKonfigurationVerzeichnis + ": configuration cannot be loaded";
        return false;
    }
    if (!ports.Oeffne(EBildschirm::WzVerwaltung)) {
        strGrund = !ports.Grund().empty() ? ports.Grund()
                                           : v.g_strKonfigurationVerzeichnis + ": tool table cannot be loaded";
        return false;
    }
    if (!programm.Auswertung().Aktualisiere()) {
        strGrund = "evaluation environment incomplete";
        return false;
    }
    return true;
}
