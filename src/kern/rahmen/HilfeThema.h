#pragma once
// Help topics of "Handbuch.chm" ("\Handbuch.chm::/software.html#Konfiguration") as pages of
// the installation's help folder: <help>/Handbuch/software.html, anchor "Konfiguration".

#include "plattform/TextNummern.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr unsigned HILFE_THEMA = 243; // the screens' help command: dwData is a topic
inline constexpr unsigned HILFE_INHALT = 1;  // the title page
inline constexpr std::string_view kHilfeTitel = "\\Handbuch.chm::/titel.html";

struct SHilfeSeite {
    std::filesystem::path datei;
    std::string strAnker;
};

// nullopt for a topic that is not of the form "\<name>.chm::/<page>[#anchor]" or whose page
// would leave the help folder (a "..", a backslash, a control character, an empty part).
std::optional<SHilfeSeite> HilfeSeite(const std::filesystem::path& hilfeVerzeichnis,
                                      std::string_view thema);

// The topics a help request tries in turn: the topic itself and then the title page for
// command 243, the title page for command 1, nothing for any other command.
std::vector<std::string> HilfeVersuche(unsigned nCmd, std::string_view dwData);
