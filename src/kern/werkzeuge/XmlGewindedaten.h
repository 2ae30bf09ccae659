#pragma once
// The thread-data file "Gewindevorgaben.xml": reads the firm and customer defaults of every
// thread size and writes one customer record back into the loaded document.

#include "kern/werkzeuge/Gewindevorgabe.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

class CXmlGewindedaten {
public:
    // bLesen true: appends one record per size element of both sections to m_aVorgaben.
    // false: writes m_aVorgaben[0] into the matching customer size element. Returns 0.
    int Lese(pugi::xml_node dokumentElement, bool bLesen);
    void Schreibe(pugi::xml_node dokumentElement);

    // "<configuration directory>/Gewindevorgaben.xml"
    static std::filesystem::path DateiPfad(const std::filesystem::path& konfigurationVerzeichnis);

    // Loads the file into doc. A file that is not well-formed, or that carries a document type
    // declaration or entity references other than the predefined ones, is refused: false, with
    // the reason in fehler.
    static bool LadeDokument(const std::filesystem::path& pfad, pugi::xml_document& doc,
                             std::string* fehler = nullptr);
    // Saves doc atomically in the encoding it was read in, leaving its layout as it was.
    static bool SpeichereDokument(const pugi::xml_document& doc, const std::filesystem::path& pfad,
                                  std::string* fehler = nullptr);

    std::vector<CGewindevorgabe> m_aVorgaben;

private:
    void Durchlaufe(pugi::xml_node wurzel, bool bLesen);
    void BehandleAbschnitt(pugi::xml_node abschnitt, int nArt, bool bLesen);
    void LeseGroesse(pugi::xml_node groesse, int nArt, const std::string& strMaterial);
    void SchreibeGroesse(pugi::xml_node groesse, int nArt, const std::string& strMaterial);
};
