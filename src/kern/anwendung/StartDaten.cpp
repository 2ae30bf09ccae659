/*
 * Runs the loading phases one after another and passes what the directory searches find to the
 * loaders the context holds. The phases that load files each open a CFortschritt of their own over
 * the caller's display: it gets a title, then the number of files found, then a running number
 * while they are read. The last phase hands that object on to LadeAlle instead of looping here.
 * Only a missing system directory ends the run with false.
 */
#include "kern/anwendung/StartDaten.h"

#include "plattform/Dateisuche.h"
#include "plattform/System.h"
#include "plattform/TextNummern.h"

#include <filesystem>

namespace {

bool IstVerzeichnis(const std::string& pfad)
{
    // With the error_code overload a path that cannot be examined counts as no directory instead
    // of throwing.
    std::error_code ec;
    return !pfad.empty() && std::filesystem::is_directory(pfad, ec);
}

void LadeDefinitionsdateien(CProgrammKontext& kontext, IStartAnzeige& anzeige,
                            const std::string& text, const char* muster)
{
    const auto& system = kontext.m_Verzeichnisse.g_strSystemVerzeichnis;
    CFortschritt fortschritt(anzeige);
    fortschritt.Beginne(text);
    const auto namen = plattform::SucheDateien(system, muster);
    fortschritt.Vorbereiten(namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // Reports from the second file on: with three files Teste gets 2 and then 3.
        if (i > 0)
            fortschritt.Teste(i + 1);
        kontext.g_lstBasisDateien->Fuege(std::filesystem::path(system) / namen[i], namen[i]);
    }
}

} // namespace

bool LadeStartDaten(CProgrammKontext& kontext, IStartAnzeige& anzeige,
                    const plattform::CStringtabelle& texte)
{
    const auto& v = kontext.m_Verzeichnisse;
    // Set ahead of the directory check, so the flag is up to date even when false is returned.
    kontext.g_bBarCodeAktiv =
        plattform::IstLesbar(std::filesystem::path(v.g_strKonfigurationVerzeichnis) / "BarCodeAktiv.txt");

    if (!IstVerzeichnis(v.g_strSystemVerzeichnis))
        return false;

    if (kontext.g_lstBasisDateien) {
        // Both searches append to the same store, so it is emptied once, before the first.
        kontext.g_lstBasisDateien->Leere();
        LadeDefinitionsdateien(kontext, anzeige, texte.Text(IDS_GRAPHIKELEMENTE), "G000???");
        LadeDefinitionsdateien(kontext, anzeige, texte.Text(IDS_BASISELEMENTE), "B0000??");
    }

    if (auto* makros = kontext.g_aMakroListenElemente.get()) {
        CFortschritt fortschritt(anzeige);
        fortschritt.Beginne(texte.Text(IDS_MAKROS));
        // Found in the system directory, read from the macro directory (the same by default).
        const auto namen = plattform::SucheDateien(v.g_strSystemVerzeichnis, "M??????");
        fortschritt.Vorbereiten(namen.size());
        // The size must be set first, because LeseKopf ignores an index past the end; element i
        // belongs to namen[i].
        makros->SetzeAnzahl(namen.size());
        for (std::size_t i = 0; i < namen.size(); ++i) {
            if (i > 0)
                fortschritt.Teste(i + 1);
            makros->LeseKopf(i, std::filesystem::path(v.g_strMakroVerzeichnis) / namen[i]);
        }
    }

    if (auto* profile = kontext.g_aProfilDaten.get();
        profile && IstVerzeichnis(v.g_strProfilVerzeichnis)) {
        // CProfilListeLader looks at this flag on each call and gives the reader its sink only
        // while it is set.
        kontext.g_bFehlerAnzeigen = true;
        CFortschritt fortschritt(anzeige);
        fortschritt.Beginne(texte.Text(IDS_PROFILE));
        const auto namen = plattform::SucheDateien(v.g_strProfilVerzeichnis, "??????.??");
        fortschritt.Vorbereiten(namen.size());
        std::size_t nZaehler = 0;
        for (const auto& name : namen) {
            fortschritt.Teste(++nZaehler);
            profile->LeseProfil(name);
        }
        kontext.g_bFehlerAnzeigen = false;
    }

    if (kontext.g_aBgKopfdaten) {
        CFortschritt fortschritt(anzeige);
        fortschritt.Beginne(texte.Text(IDS_BEARBEITUNGSDATEN));
        kontext.g_aBgKopfdaten->LadeAlle(fortschritt);
    }
    return true;
}
