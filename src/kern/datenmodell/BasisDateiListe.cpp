/*
 * Fills the store from two name patterns in turn and finds a file by scanning from the front, so
 * of two files with the same name the one appended earlier wins.
 */
#include "kern/datenmodell/BasisDateiListe.h"

#include "plattform/Dateisuche.h"

void CBasisDateiListe::Lade(const std::filesystem::path& systemVerzeichnis, IFehlerSenke& senke)
{
    for (const char* muster : {"G000???", "B0000??"}) {
        for (const auto& name : plattform::SucheDateien(systemVerzeichnis, muster)) {
            auto pDatei = std::make_unique<CBasisFile>(systemVerzeichnis / name, senke);
            // Suche compares this bare name, without the directory.
            pDatei->SetzeName(name);
            HaengeAn(std::move(pDatei));
        }
    }
}

void CBasisDateiListe::HaengeAn(std::unique_ptr<CBasisFile> pDatei)
{
    m_lstDateien.push_back(std::move(pDatei));
}

CBasisFile* CBasisDateiListe::Suche(std::string_view name) const
{
    for (const auto& pDatei : m_lstDateien)
        if (pDatei->Name() == name)
            return pDatei.get();
    return nullptr;
}
