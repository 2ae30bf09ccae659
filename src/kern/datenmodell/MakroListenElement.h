#pragma once
// One macro of the program-wide macro list g_aMakroListenElemente: file name, macro name and
// the sides and mirror axes the macro allows, as its head gives them.

#include "kern/fehler/FehlerSenke.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CMakroListenElement {
public:
    // Fills the element from the head of the macro file at pfad (converting an older file
    // first; the converter shows its messages through senke). 1 when the file could be read,
    // also when some of the three lines are missing; 0 when the path has no directory, the
    // conversion fails, the file cannot be read, or a head line has no ':'. What was read
    // before a failure stays in the element.
    int LeseKopf(const std::filesystem::path& pfad, IFehlerSenke& senke);

    std::string m_strDateiname;
    std::string m_strMakroName;
    // The text after the ':' of "zulässige Bearbeitungsseiten" and "zulässige Spiegelachsen".
    std::string m_strSeiten;
    std::string m_strSpiegelachsen;
};

using CMakroListenElementArray = std::vector<CMakroListenElement>;

// Fills the list anew with one element per file "M??????" found in suchVerzeichnis, in the
// order of the search, each read from makroVerzeichnis under the same name. The readers' results
// are not evaluated: an element whose file fails to read stays in the list with what it has.
// schritt, when given, is called after each file (progress bar).
void FuelleMakroListe(CMakroListenElementArray& liste,
                      const std::filesystem::path& suchVerzeichnis,
                      const std::filesystem::path& makroVerzeichnis, IFehlerSenke& senke,
                      const std::function<void()>& schritt = {});
