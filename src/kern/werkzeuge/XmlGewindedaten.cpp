/*
 * Reads thread defaults from an XML document into m_aVorgaben and writes one edited record back
 * into it. Lese and Schreibe share the walk in Durchlaufe, which hands each company or customer
 * section to BehandleAbschnitt and from there each size element to LeseGroesse or SchreibeGroesse.
 * Writing uses the first record of m_aVorgaben and touches customer sections alone. LadeDokument
 * and SpeichereDokument move the document between file and memory; they keep layout, encoding and
 * line endings, so that a load, a Schreibe and a save change little besides the values.
 */
#include "kern/werkzeuge/XmlGewindedaten.h"

#include "kern/eingaben/TextFunktionen.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

namespace {

constexpr const char* kFirmenAbschnitt = "Belvarvorgaben";
constexpr const char* kKundenAbschnitt = "Kundenvorgaben";
constexpr const char* kGroesse = "Gewindegroesse";
constexpr std::array<const char*, 2> kMaterialien = {"Aluminium", "Stahl"};
constexpr std::array<const char*, 6> kGroessen = {"M3", "M4", "M5", "M6", "M8", "M10"};
// Runs parallel to kGroessen: the same index means the same size, so extend both together.
constexpr std::array<double, 6> kDurchmesser = {3.0, 4.0, 5.0, 6.0, 8.0, 10.0};
// The order is a contract with the werte arrays in LeseGroesse and SchreibeGroesse, which are
// matched to these names by index.
constexpr std::array<const char*, 5> kAttribute = {"Korrekturfaktor", "Durchmesser", "Drehzahl",
                                                   "Steigung", "Kernbohrung"};

bool IstGroessenName(std::string_view text)
{
    for (const char* g : kGroessen)
        if (text == g)
            return true;
    return false;
}

bool IstMaterialName(std::string_view text)
{
    for (const char* m : kMaterialien)
        if (text == m)
            return true;
    return false;
}

// The size name of a nominal diameter; empty for any other diameter.
std::string GroesseAusDurchmesser(double d)
{
    // Exact comparison is fine for these whole numbers; 8.0 gives "M8", while 8.01 gives an empty
    // name and thus matches no element.
    for (std::size_t i = 0; i < kDurchmesser.size(); ++i)
        if (d == kDurchmesser[i])
            return kGroessen[i];
    return {};
}

// The element's text as the DOM gives it without preserved white space: all text below it,
// without leading and trailing blanks.
std::string ElementText(pugi::xml_node element)
{
    struct Sammler : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& n) override
        {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                text += n.value();
            return true;
        }
    } sammler;
    // Comments and other node kinds below the element add nothing. White space is kept when
    // loading, so a size on a line of its own arrives with line breaks around it and needs the
    // trimming below.
    element.traverse(sammler);
    const auto anfang = sammler.text.find_first_not_of(" \t\r\n");
    if (anfang == std::string::npos)
        return {};
    const auto ende = sammler.text.find_last_not_of(" \t\r\n");
    return sammler.text.substr(anfang, ende - anfang + 1);
}

// Shortest plain form, always with '.' ("0.956", "2000", "1.25").
std::string ZahlAlsText(double x)
{
    // Fifteen digits hide the binary remainder of a decimal value: 0.1 + 0.2 becomes "0.3".
    return plattform::Formatiere("%.15g", x);
}

bool GleichOhneFall(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char above 127 can be.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb))
            return false;
    }
    return true;
}

// A reference left in raw text must be one of the predefined entities or a character
// reference; anything else would need a declaration, which the file must not have.
bool NurBekannteReferenzen(std::string_view text)
{
    for (std::size_t pos = text.find('&'); pos != std::string_view::npos;
         pos = text.find('&', pos + 1)) {
        // An '&' without a closing ';' counts as unknown too.
        const auto ende = text.find(';', pos);
        if (ende == std::string_view::npos)
            return false;
        const std::string_view name = text.substr(pos + 1, ende - pos - 1);
        if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot")
            continue;
        // For "&#x41;" the name is "#x41": the x selects hexadecimal and "41" remains as digits.
        // "&#;" and "&#x;" have no digits and are refused.
        if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view ziffern = name.substr(hex ? 2 : 1);
            bool gut = !ziffern.empty();
            for (char c : ziffern)
                gut = gut && (hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                                  : (c >= '0' && c <= '9'));
            if (gut)
                continue;
        }
        return false;
    }
    return true;
}

// Expects a document parsed without resolving escapes; otherwise "&amp;" would already be a bare
// '&' and be reported. CDATA is left out because '&' is ordinary text there.
bool HatFremdeReferenzen(pugi::xml_document& roh)
{
    struct Pruefer : pugi::xml_tree_walker {
        bool fremd = false;
        bool for_each(pugi::xml_node& n) override
        {
            if (n.type() == pugi::node_pcdata && !NurBekannteReferenzen(n.value()))
                fremd = true;
            for (pugi::xml_attribute a : n.attributes())
                if (!NurBekannteReferenzen(a.value()))
                    fremd = true;
            // Returning false ends the walk at the first hit.
            return !fremd;
        }
    } pruefer;
    roh.traverse(pruefer);
    return pruefer.fremd;
}

void SetzeFehler(std::string* fehler, std::string text)
{
    if (fehler)
        *fehler = std::move(text);
}

} // namespace

std::filesystem::path CXmlGewindedaten::DateiPfad(const std::filesystem::path& konfigurationVerzeichnis)
{
    return konfigurationVerzeichnis / "Gewindevorgaben.xml";
}

// Appends to m_aVorgaben without clearing it, so a second call on the same object adds the records
// again. With bLesen false it does the same as Schreibe. The result is 0 in every case.
int CXmlGewindedaten::Lese(pugi::xml_node dokumentElement, bool bLesen)
{
    Durchlaufe(dokumentElement, bLesen);
    return 0;
}

void CXmlGewindedaten::Schreibe(pugi::xml_node dokumentElement)
{
    Durchlaufe(dokumentElement, false);
}

// Every node in document order: a section is recognised at any depth. The walk is iterative,
// so a deeply nested file cannot exhaust the stack.
void CXmlGewindedaten::Durchlaufe(pugi::xml_node wurzel, bool bLesen)
{
    if (!wurzel)
        return;
    pugi::xml_node n = wurzel;
    while (n) {
        if (n.type() == pugi::node_element) {
            if (std::strcmp(n.name(), kFirmenAbschnitt) == 0)
                BehandleAbschnitt(n, CGewindevorgabe::kFirma, bLesen);
            else if (std::strcmp(n.name(), kKundenAbschnitt) == 0)
                BehandleAbschnitt(n, CGewindevorgabe::kKunde, bLesen);
        }
        // Goes down into a section already handled as well, so a section nested in another one is
        // found too.
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs until a node has a next sibling. Stopping at wurzel keeps the walk from running
        // into the siblings of the start node.
        while (n && n != wurzel && !n.next_sibling())
            n = n.parent();
        if (!n || n == wurzel)
            break;
        n = n.next_sibling();
    }
}

void CXmlGewindedaten::BehandleAbschnitt(pugi::xml_node abschnitt, int nArt, bool bLesen)
{
    // All "Aluminium" children first, then all "Stahl" children, whatever their order.
    for (const char* material : kMaterialien) {
        // Looks at direct children only, and repeated material or size elements are each handled.
        for (pugi::xml_node m = abschnitt.child(material); m; m = m.next_sibling(material)) {
            for (pugi::xml_node g = m.child(kGroesse); g; g = g.next_sibling(kGroesse)) {
                if (bLesen)
                    LeseGroesse(g, nArt, material);
                else
                    SchreibeGroesse(g, nArt, material);
            }
        }
    }
}

void CXmlGewindedaten::LeseGroesse(pugi::xml_node groesse, int nArt, const std::string& strMaterial)
{
    const std::string text = ElementText(groesse);
    // An element with an unknown size is skipped without an error.
    if (!IstGroessenName(text))
        return;
    CGewindevorgabe v;
    v.m_nArt = nArt;
    v.m_strMaterial = strMaterial;
    v.m_strGewindegroesse = text;
    double* werte[] = {&v.m_dKorrekturfaktor, &v.m_dDurchmesser, &v.m_dDrehzahl, &v.m_dSteigung,
                       &v.m_dKernbohrung};
    for (std::size_t i = 0; i < kAttribute.size(); ++i) {
        // A missing attribute leaves the member at the default of CGewindevorgabe.
        const pugi::xml_attribute a = groesse.attribute(kAttribute[i]);
        if (a)
            *werte[i] = plattform::LeseDouble(a.value()); // an empty value reads as 0
    }
    m_aVorgaben.push_back(v);
}

void CXmlGewindedaten::SchreibeGroesse(pugi::xml_node groesse, int nArt, const std::string& strMaterial)
{
    // Company defaults are never written. The test for an empty list also guards front(), which
    // needs at least one record.
    if (nArt != CGewindevorgabe::kKunde || m_aVorgaben.empty())
        return;
    const CGewindevorgabe& r = m_aVorgaben.front();
    if (!IstMaterialName(r.m_strMaterial) || r.m_strMaterial != strMaterial)
        return;
    const std::string text = ElementText(groesse);
    // The target is chosen by the record's diameter and not by its m_strGewindegroesse: a diameter
    // of 8 changes the "M8" element under the same material. Several such elements are all
    // changed.
    if (!IstGroessenName(text) || text != GroesseAusDurchmesser(r.m_dDurchmesser))
        return;
    const double werte[] = {r.m_dKorrekturfaktor, r.m_dDurchmesser, r.m_dDrehzahl, r.m_dSteigung,
                            r.m_dKernbohrung};
    // Only attributes that are there change; the file never grows.
    for (std::size_t i = 0; i < kAttribute.size(); ++i) {
        pugi::xml_attribute a = groesse.attribute(kAttribute[i]);
        if (a)
            a.set_value(ZahlAlsText(Runden(werte[i], 3, 5)).c_str());
    }
}

// doc is replaced only after every check has passed; on failure it keeps its old content and
// fehler, if given, receives the reason.
bool CXmlGewindedaten::LadeDokument(const std::filesystem::path& pfad, pugi::xml_document& doc,
                                    std::string* fehler)
{
    int nErrno = 0;
    const auto bytes = plattform::LeseDateiBytes(pfad, &nErrno);
    if (!bytes) {
        SetzeFehler(fehler, std::strerror(nErrno));
        return false;
    }
    // Kept as written: declaration, comments and the white space between elements, so that a
    // save changes only the values written.
    constexpr unsigned kOptionen = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_ws_pcdata;
    pugi::xml_document neu;
    const pugi::xml_parse_result r = neu.load_buffer(bytes->data(), bytes->size(), kOptionen);
    if (!r) {
        SetzeFehler(fehler, r.description());
        return false;
    }
    for (pugi::xml_node n : neu.children()) {
        if (n.type() == pugi::node_doctype) {
            SetzeFehler(fehler, "document type declaration not allowed");
            return false;
        }
    }
    // Once more without resolving references, to see the ones the text holds.
    pugi::xml_document roh;
    // Uses the encoding found by the first parse, so both passes see the same characters.
    // load_buffer works on its own copy, so the bytes are still intact here.
    roh.load_buffer(bytes->data(), bytes->size(), kOptionen & ~pugi::parse_escapes, r.encoding);
    if (HatFremdeReferenzen(roh)) {
        SetzeFehler(fehler, "entity references not allowed");
        return false;
    }
    doc.reset(neu);
    return true;
}

bool CXmlGewindedaten::SpeichereDokument(const pugi::xml_document& doc,
                                         const std::filesystem::path& pfad, std::string* fehler)
{
    // UTF-8 unless a declaration as the very first node names one of the encodings below. The text
    // has to be written in the encoding its declaration states, or the next load would misread it.
    pugi::xml_encoding kodierung = pugi::encoding_utf8;
    const pugi::xml_node deklaration = doc.first_child();
    if (deklaration.type() == pugi::node_declaration) {
        const std::string_view name = deklaration.attribute("encoding").value();
        if (GleichOhneFall(name, "ISO-8859-1") || GleichOhneFall(name, "ISO8859-1") ||
            GleichOhneFall(name, "latin1"))
            kodierung = pugi::encoding_latin1;
        else if (GleichOhneFall(name, "UTF-16"))
            kodierung = pugi::encoding_utf16_le;
    }
    // The parser keeps no white space outside the document element; each node of that level
    // goes on a line of its own, with the line ending the file uses inside.
    std::string zeilenende = "\n";
    struct Suche : pugi::xml_tree_walker {
        bool crlf = false;
        bool for_each(pugi::xml_node& n) override
        {
            if (n.type() != pugi::node_pcdata)
                return true;
            // One "\r\n" anywhere in the text is enough, and the search ends there; a file with
            // mixed endings therefore counts as "\r\n".
            crlf = std::string_view(n.value()).find("\r\n") != std::string_view::npos;
            return !crlf;
        }
    } suche;
    // traverse is not const, so it is called on a node handle made from the const document.
    pugi::xml_node(doc).traverse(suche);
    if (suche.crlf)
        zeilenende = "\r\n";
    // The line ending goes straight into the stream, past the conversion print does, so it is
    // widened by hand: each character is followed by a zero byte, low byte first.
    if (kodierung == pugi::encoding_utf16_le) {
        std::string breit;
        for (char c : zeilenende)
            breit += {c, '\0'};
        zeilenende = breit;
    }
    std::ostringstream aus;
    // print on a single node writes no byte order mark, so it is put in front here.
    if (kodierung == pugi::encoding_utf16_le)
        aus << "\xFF\xFE";
    for (pugi::xml_node n : doc.children()) {
        // Raw format, because the white space between elements is already in the tree and
        // indentation would add to it.
        n.print(aus, "", pugi::format_raw, kodierung);
        aus << zeilenende;
    }
    return plattform::SchreibeDateiAtomar(pfad, aus.str(), fehler);
}
