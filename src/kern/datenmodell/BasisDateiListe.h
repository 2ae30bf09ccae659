#pragma once
// The store of all definition files of a program run (the program-wide g_lstBasisDateien):
// first every graphic-element file, then every base-element file, loaded once at start-up and
// found by name. The program context owns one; tests build their own.

#include "kern/fehler/FehlerSenke.h"
#include "kern/datenmodell/BasisFile.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

class CBasisDateiListe {
public:
    // Reads the files "G000???" and then "B0000??" of the system directory, each group in the
    // order of the directory search, and appends them. A file that cannot be read is reported
    // through senke and kept without lines.
    void Lade(const std::filesystem::path& systemVerzeichnis, IFehlerSenke& senke);

    // Files keep their address for the life of the store.
    void HaengeAn(std::unique_ptr<CBasisFile> pDatei);

    // The first file whose name equals the name exactly (case-sensitive), or nullptr.
    CBasisFile* Suche(std::string_view name) const;

    bool IstLeer() const { return m_lstDateien.empty(); }
    std::size_t Anzahl() const { return m_lstDateien.size(); }
    const CBasisFile& Datei(std::size_t i) const { return *m_lstDateien[i]; }
    void Leere() { m_lstDateien.clear(); }

private:
    std::vector<std::unique_ptr<CBasisFile>> m_lstDateien;
};
