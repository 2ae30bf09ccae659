/*
 * Parses the XML label layout into a CEtikettenLayout and rejects it at the first violation,
 * giving the reason. The label size is checked first because each field is then tested against it.
 * Fields refer to the label variables by name and are stored with the index into EtikettVariablen,
 * in the order they have in the file.
 */
#include "kern/jobs/EtikettenLayout.h"

#include "kern/jobs/Etiketten.h"
#include "plattform/Zahlen.h"

#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <cstring>

namespace {

// A number that is the whole attribute; nullopt for anything else (no locale, no trailing text).
std::optional<double> Zahl(const pugi::xml_node& k, const char* name)
{
    // The parsed length must equal the attribute's length: "12.5" passes, "12.5mm" and an empty
    // value don't.
    const pugi::xml_attribute a = k.attribute(name);
    if (!a)
        return std::nullopt;
    const std::string_view s = a.value();
    std::size_t n = 0;
    const double d = plattform::LeseDouble(s, &n);
    if (n == 0 || n != s.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<CEtikettenLayout> CEtikettenLayout::AusText(std::string_view text, std::string* pGrund)
{
    // Every rejection goes through here; the reason is optional, so a null pGrund is allowed.
    auto fehler = [pGrund](std::string grund) -> std::optional<CEtikettenLayout> {
        if (pGrund)
            *pGrund = std::move(grund);
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r)
        return fehler(std::string("XML: ") + r.description());
    const pugi::xml_node wurzel = doc.child("Etikett");
    if (!wurzel)
        return fehler("no element Etikett");
    CEtikettenLayout l;
    const auto b = Zahl(wurzel, "breite");
    const auto h = Zahl(wurzel, "hoehe");
    if (!b || !h || *b < 10 || *b > 300 || *h < 10 || *h > 300)
        return fehler("label size not 10 to 300 mm");
    l.m_dBreite = *b;
    l.m_dHoehe = *h;
    const auto& variablen = EtikettVariablen();
    // One flag per variable catches duplicates; a variable without a field is accepted.
    std::array<bool, 8> abGesehen{};
    for (const pugi::xml_node& f : wurzel.children("Feld")) {
        const char* name = f.attribute("name").value();
        std::size_t i = 0;
        // The position found doubles as the ETIKETT_ constant, so the name table and the enum must
        // keep the same order.
        while (i < variablen.size() && std::strcmp(variablen[i], name) != 0)
            ++i;
        if (i == variablen.size())
            return fehler(std::string("unknown field '") + name + "'");
        if (abGesehen[i])
            return fehler(std::string("field '") + name + "' twice");
        abGesehen[i] = true;
        SEtikettFeld feld;
        feld.nVariable = static_cast<int>(i);
        const auto x = Zahl(f, "x"), y = Zahl(f, "y"), fb = Zahl(f, "breite"), fh = Zahl(f, "hoehe");
        // Touching the edge is allowed: on a label 100 wide, x 60 with width 40 fits, width 41 is
        // refused.
        if (!x || !y || !fb || !fh || *x < 0 || *y < 0 || *fb < 1 || *fh < 1 || *x + *fb > l.m_dBreite ||
            *y + *fh > l.m_dHoehe)
            return fehler(std::string("field '") + name + "' not inside the label");
        feld.dX = *x;
        feld.dY = *y;
        feld.dBreite = *fb;
        feld.dHoehe = *fh;
        // The bar code needs no font size, so its dSchrift keeps the default and a "schrift"
        // attribute there is not read.
        if (i != ETIKETT_BARCODE) {
            const auto s = Zahl(f, "schrift");
            if (!s || *s < 4 || *s > 72)
                return fehler(std::string("field '") + name + "' without a font size of 4 to 72 points");
            feld.dSchrift = *s;
        }
        l.m_aFelder.push_back(feld);
    }
    return l;
}
