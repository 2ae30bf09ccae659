/*
 * Resolves a help topic to a page file and an anchor, and lists the topics to try for a help
 * command. The topic "\a.chm::/b/c#d" becomes the path a/b/c below the help directory with anchor
 * "d"; a topic of another form gives nullopt.
 */
#include "kern/rahmen/HilfeThema.h"

#include "plattform/Namenspruefung.h"

namespace {

bool EndetMitChm(std::string_view s)
{
    // Five characters leave at least one for the name before ".chm".
    if (s.size() < 5)
        return false;
    auto e = s.substr(s.size() - 4);
    return e[0] == '.' && (e[1] | 0x20) == 'c' && (e[2] | 0x20) == 'h' && (e[3] | 0x20) == 'm';
}

} // namespace

std::optional<SHilfeSeite> HilfeSeite(const std::filesystem::path& hilfeVerzeichnis,
                                      std::string_view thema)
{
    if (thema.empty() || thema.front() != '\\')
        return std::nullopt;
    thema.remove_prefix(1);
    const auto trenner = thema.find("::/");
    if (trenner == std::string_view::npos)
        return std::nullopt;
    const auto datei = thema.substr(0, trenner);
    if (!EndetMitChm(datei) || !plattform::IstZulaessigerNamensteil(datei))
        return std::nullopt;
    auto seite = thema.substr(trenner + 3);
    SHilfeSeite s;
    // The anchor comes off before the path is split, so a '/' behind the '#' never becomes a
    // directory level.
    if (const auto raute = seite.find('#'); raute != std::string_view::npos) {
        s.strAnker = std::string(seite.substr(raute + 1));
        seite = seite.substr(0, raute);
    }
    std::filesystem::path pfad = hilfeVerzeichnis / std::string(datei.substr(0, datei.size() - 4));
    while (true) {
        const auto schraeg = seite.find('/');
        const auto teil = seite.substr(0, schraeg);
        // Each part is tested before it is appended, because an absolute part would replace the
        // path built so far instead of extending it.
        if (!plattform::IstZulaessigerNamensteil(teil))
            return std::nullopt;
        pfad /= std::string(teil);
        if (schraeg == std::string_view::npos)
            break;
        seite.remove_prefix(schraeg + 1);
    }
    for (const unsigned char c : s.strAnker) {
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    s.datei = std::move(pfad);
    return s;
}

// The order is the order of attempts: the topic first, then kHilfeTitel as fallback. Other
// commands give an empty list.
std::vector<std::string> HilfeVersuche(unsigned nCmd, std::string_view dwData)
{
    if (nCmd == HILFE_THEMA)
        return {std::string(dwData), std::string(kHilfeTitel)};
    if (nCmd == HILFE_INHALT)
        return {std::string(kHilfeTitel)};
    return {};
}
