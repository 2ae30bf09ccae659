#pragma once
// What the start-up loads into the data model: the definition files into their store, the
// macro heads into the macro list and the profiles into the profile array. The program context holds these loaders; whoever builds the
// context keeps the typed store for the screens that read it.

#include "kern/fehler/FehlerSenke.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BasisDateiListe.h"
#include "kern/datenmodell/MakroListenElement.h"
#include "kern/profile/ProfilDaten.h"

#include <vector>

class CBasisDateiListeLader final : public IBasisDateiListe {
public:
    explicit CBasisDateiListeLader(IFehlerSenke& senke) : m_senke(senke) {}

    void Leere() override { m_liste.Leere(); }
    // Reads the file; one that cannot be opened is shown at once and kept without lines.
    void Fuege(const std::filesystem::path& pfad, const std::string& name) override;

    CBasisDateiListe& Liste() { return m_liste; }

private:
    IFehlerSenke& m_senke;
    CBasisDateiListe m_liste;
};

class CMakroListeLader final : public IMakroListe {
public:
    explicit CMakroListeLader(IFehlerSenke& senke) : m_senke(senke) {}

    void SetzeAnzahl(std::size_t n) override { m_liste.assign(n, CMakroListenElement()); }
    // An element whose head cannot be read stays in the list with what it has.
    void LeseKopf(std::size_t index, const std::filesystem::path& pfad) override;
    bool HaengeAn(const std::filesystem::path& pfad) override;

    CMakroListenElementArray* Liste() override { return &m_liste; }

private:
    IFehlerSenke& m_senke;
    CMakroListenElementArray m_liste;
};

// g_aProfilDaten: one record per profile file of the profile directory, in the order added.
class CProfilListeLader final : public IProfilListe {
public:
    // The profile directory and the flag that shows errors at once are read from the context
    // at each call, so a later change of either counts.
    CProfilListeLader(const CProgrammKontext& kontext, IFehlerSenke& senke)
        : m_kontext(kontext), m_senke(senke)
    {
    }

    // Appends the record read from the file; a file that cannot be read leaves no element
    // (its error is shown by the reader while errors are shown at once).
    bool LeseProfil(const std::string& name) override;
    void Leere() override { m_aProfilDaten.clear(); }

    std::vector<CProfilDaten>* Liste() override { return &m_aProfilDaten; }

private:
    const CProgrammKontext& m_kontext;
    IFehlerSenke& m_senke;
    std::vector<CProfilDaten> m_aProfilDaten;
};
