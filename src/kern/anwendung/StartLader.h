#pragma once
// What the start-up loads into the data model: the definition files into their store and the
// macro heads into the macro list. The program context holds these loaders; whoever builds the
// context keeps the typed store for the screens that read it.

#include "kern/fehler/FehlerSenke.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BasisDateiListe.h"
#include "kern/datenmodell/MakroListenElement.h"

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

    CMakroListenElementArray& Liste() { return m_liste; }

private:
    IFehlerSenke& m_senke;
    CMakroListenElementArray m_liste;
};
