/*
 * Fills the macro list from the heads of the macro files that a directory search finds.
 * FuelleMakroListe sizes the list to the hits and has LeseKopf fill each element in turn. LeseKopf
 * converts an older file in place before it reads the lines, so the scan for the three head lines
 * works on the current format.
 */
#include "kern/datenmodell/MakroListenElement.h"

#include "kern/datenmodell/MakroKonvertierung.h"
#include "plattform/Dateisuche.h"

#include <string_view>

namespace {

bool BeginntMit(std::string_view zeile, std::string_view wort)
{
    return zeile.substr(0, wort.size()) == wort;
}

} // namespace

int CMakroListenElement::LeseKopf(const std::filesystem::path& pfad, IFehlerSenke& senke)
{
    m_strDateiname = pfad.filename().string();
    const std::filesystem::path verzeichnis = pfad.parent_path();
    if (verzeichnis.empty())
        return 0;

    CMakroKonvertierung konvertierung(senke);
    konvertierung.m_strVerzeichnis = verzeichnis;
    konvertierung.m_strDateiname = m_strDateiname;
    // The right side runs only when a conversion is needed. If it fails, the element keeps just
    // the file name set above.
    if (konvertierung.MussKonvertieren() != 0 && konvertierung.Konvertiere() != 0)
        return 0;

    std::vector<std::string> zeilen;
    if (!CMakroKonvertierung::LeseZeilen(pfad, zeilen))
        return 0;
    for (const auto& z : zeilen) {
        const std::size_t p = z.find(':');
        if (BeginntMit(z, "Macro-Name")) {
            if (p == std::string::npos)
                return 0;
            const std::size_t ende = z.find(':', p + 1);
            // The name ends at a second ':' or at the end of the line: "Macro-Name:Nut:1" gives
            // "Nut". Blanks around it are kept.
            m_strMakroName = z.substr(p + 1, ende == std::string::npos ? std::string::npos : ende - p - 1);
        } else if (BeginntMit(z, "zulässige Bearbeitungsseiten")) {
            if (p == std::string::npos)
                return 0;
            m_strSeiten = z.substr(p + 1);
        } else if (BeginntMit(z, "zulässige Spiegelachsen")) {
            if (p == std::string::npos)
                return 0;
            m_strSpiegelachsen = z.substr(p + 1);
            // The mirror axes close the scan, so a name or sides line further down is not looked
            // at.
            break;
        }
    }
    return 1;
}

void FuelleMakroListe(CMakroListenElementArray& liste,
                      const std::filesystem::path& suchVerzeichnis,
                      const std::filesystem::path& makroVerzeichnis, IFehlerSenke& senke,
                      const std::function<void()>& schritt)
{
    // The search gives names of exactly seven characters without separators, so each is safe
    // as a file name in the macro directory.
    const auto namen = plattform::SucheDateien(suchVerzeichnis, "M??????");
    liste.clear();
    liste.resize(namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i) {
        liste[i].LeseKopf(makroVerzeichnis / namen[i], senke);
        if (schritt)
            schritt();
    }
}
