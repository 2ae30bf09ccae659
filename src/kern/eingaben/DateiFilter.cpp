/*
 * Turns a "|"-separated type list into entries and works out names and indices from them.
 * LeseFilterEintraege builds the vector that FilterIndexFuerName and AnfangsName read, so its
 * order fixes the 1-based index. After a type change, NameNachTypwechsel works from the type box
 * text alone, through ErweiterungAusTyptext.
 */
#include "kern/eingaben/DateiFilter.h"

#include "kern/eingaben/TextFunktionen.h"

std::vector<CDateiFilterEintrag> LeseFilterEintraege(std::string_view liste)
{
    std::vector<CDateiFilterEintrag> eintraege;
    for (const std::string& teil : TeileText(liste, kMaxFilterEintraege, '|')) {
        CDateiFilterEintrag e;
        e.m_strBeschreibung = teil;
        // ".03 (*.03)" splits at "(" into ".03 " and "*.03)"; cutting the latter at ")" leaves the
        // pattern "*.03", and dropping its "*" gives ".03".
        const auto klammer = TeileText(teil, 2, '(');
        if (klammer.size() == 2) {
            const auto innen = TeileText(klammer[1], 2, ')');
            if (!innen.empty() && innen[0].rfind("*.", 0) == 0) {
                e.m_strMuster = innen[0];
                e.m_strErweiterung = innen[0].substr(1);
            }
        }
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

int FilterIndexFuerName(const std::vector<CDateiFilterEintrag>& eintraege,
                        std::string_view anfangsName)
{
    const auto punkt = anfangsName.find('.');
    if (punkt == std::string_view::npos)
        return 1;
    const std::string_view erweiterung = anfangsName.substr(punkt);
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        // The comparison is exact, case included: ".TXT" does not select ".txt" and ends at index
        // 1.
        if (!eintraege[i].m_strErweiterung.empty() && eintraege[i].m_strErweiterung == erweiterung)
            return int(i) + 1;
    }
    return 1;
}

std::string AnfangsName(const std::vector<CDateiFilterEintrag>& eintraege,
                        std::string_view anfangsName)
{
    if (!anfangsName.empty())
        return std::string(anfangsName);
    return "*" + (eintraege.empty() ? std::string() : eintraege.front().m_strErweiterung);
}

std::string ErweiterungAusTyptext(std::string_view typText)
{
    const auto stern = typText.find('*');
    if (stern == std::string_view::npos)
        return {};
    std::string_view rest = typText.substr(stern + 1);
    // Without a ")" find returns npos, and substr then takes the whole rest.
    return std::string(rest.substr(0, rest.find(')')));
}

std::string NameNachTypwechsel(std::string_view name, std::string_view typText)
{
    const std::string erweiterung = ErweiterungAusTyptext(typText);
    if (erweiterung.empty())
        return std::string(name);
    if (name.empty())
        return "*" + erweiterung;
    // "123.03" becomes "123.05" for ".05 (*.05)"; without a "." the whole name is kept.
    return std::string(name.substr(0, name.find('.'))) + erweiterung;
}
