/*
 * Sets up a working tool document for the screen tests without any window. The constructor of
 * CWzUmgebung creates both directories, hands their paths to the document together with the
 * recording messenger and a pointer slot, and then calls OnNewDocument. Tests afterwards reach a
 * place by its number through Platz and equip it with Werkzeug. Every question about a missing
 * file is answered with yes, and the refused copies are counted.
 */
#pragma once
// A tool table document on a temporary configuration directory: 12 places, 10 in the magazine.

#include "kern/werkzeuge/WzVerwaltungDoc.h"

#include "kern/anwendung/DeutscheTexte.h"
#include "testhilfe/TempVerzeichnis.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace wztest {

class CMelder final : public IWzVerwaltungMelder {
public:
    bool FrageLeerDateiAnlegen() override { return true; }
    void BeendeProgramm() override {}
    void MeldeLadefehler(const std::filesystem::path&, const std::string&) override {}
    void MeldeSpeicherfehler(const std::filesystem::path&, const std::string&) override {}
    void MeldePlaetzeBehalten(const std::vector<int>&) override {}
    void MeldeKopierenNichtErlaubt() override { ++nKopierenVerboten; }
    int nKopierenVerboten = 0;
};

struct CWzUmgebung {
    CWzUmgebung() : dir("kerv_wzbild")
    {
        std::filesystem::create_directories(dir.Pfad() / "konfig");
        std::filesystem::create_directories(dir.Pfad() / "sicherung");
        CWzVerwaltungEinstellungen e{dir.Pfad() / "konfig", dir.Pfad() / "sicherung", 12, 10};
        doc = std::make_unique<CWzVerwaltungDoc>(e, melder, &pArray);
        doc->OnNewDocument();
    }
    CWzDaten& Platz(int p) { return doc->m_arrWzDaten[p]; }
    void Werkzeug(int p, int nTyp, double dRadius = 2.0, double dDrehzahl = 5000)
    {
        CWzDaten& d = Platz(p);
        d.m_nTyp = static_cast<std::uint16_t>(nTyp);
        // The bit is added, not assigned, so a blocked or locked state set before survives.
        d.m_nStatus |= WZ_STATUS_BELEGT;
        d.m_dLaenge1 = 90;
        d.m_dRadius1 = dRadius;
        d.m_dDrehzahl = dDrehzahl;
        d.m_strName = "W" + std::to_string(p);
    }

    kervtest::CTempVerzeichnis dir;
    CMelder melder;
    CWzDatenArray* pArray = nullptr;
    // Declared last and so destroyed first, while the directory, the messenger and pArray still
    // exist.
    std::unique_ptr<CWzVerwaltungDoc> doc;
};

// The program's own German texts.
inline const plattform::CStringtabelle& DeutscheTexte()
{
    static const plattform::CStringtabelle t = ::DeutscheTexte();
    return t;
}

inline std::string DeutscherText(int n)
{
    return DeutscheTexte().Text(n);
}

} // namespace wztest
