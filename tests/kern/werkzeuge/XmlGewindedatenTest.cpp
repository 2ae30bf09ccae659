/*
 * Checks how thread defaults are read from XML into a flat list of records, written back into an
 * existing document, and refused when the document is not acceptable. Reading walks firm and
 * customer sections and yields records whose kind is 1 or 2. Writing goes the other way: each
 * record looks for its element and changes the attributes found there, after which the document is
 * saved as a separate step. The tests build expected records with one helper and compare them
 * whole, so a single differing field fails a case.
 */
#include "kern/werkzeuge/XmlGewindedaten.h"

#include "TestVerzeichnis.h"
#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kVollstaendig = fs::path(KERV_TESTDATEN) / "werkzeuge" / "Gewindevorgaben.xml";

} // namespace

// googletest finds this printer through the namespace of its argument, so it has to stand in the
// global namespace beside the type. Inside the unnamed namespace it would not be found, and
// failures would not show these fields.
void PrintTo(const CGewindevorgabe& v, std::ostream* os)
{
    *os << v.m_nArt << ' ' << v.m_strMaterial << ' ' << v.m_strGewindegroesse << " f="
        << v.m_dKorrekturfaktor << " d=" << v.m_dDurchmesser << " n=" << v.m_dDrehzahl
        << " p=" << v.m_dSteigung << " k=" << v.m_dKernbohrung;
}

namespace {

// The numbers follow the order factor, diameter, speed, pitch, core hole. All are doubles, so the
// compiler does not notice two swapped arguments.
CGewindevorgabe Vorgabe(int art, const char* material, const char* groesse, double faktor,
                        double d, double n, double p, double k)
{
    CGewindevorgabe v;
    v.m_nArt = art;
    v.m_strMaterial = material;
    v.m_strGewindegroesse = groesse;
    v.m_dKorrekturfaktor = faktor;
    v.m_dDurchmesser = d;
    v.m_dDrehzahl = n;
    v.m_dSteigung = p;
    v.m_dKernbohrung = k;
    return v;
}

std::vector<CGewindevorgabe> LeseText(const std::string& xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    CXmlGewindedaten daten;
    // The result 0 is a status and not a count: it is expected for texts with two records as well
    // as for those with none.
    EXPECT_EQ(daten.Lese(doc.document_element(), true), 0);
    return daten.m_aVorgaben;
}

// Sets a locale with a decimal comma for the duration of a test, where the system has one.
class CDeutschesLocale {
public:
    // The old name is copied into a string before the locale is changed, because the buffer
    // returned by setlocale may be overwritten by the next call.
    CDeutschesLocale() : m_alt(std::setlocale(LC_ALL, nullptr))
    {
        // If the system lacks this locale, setlocale returns null and leaves the current one in
        // place, so the test can still run. The locale applies to the whole process, which is why
        // the destructor must put the old one back.
        m_bAktiv = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CDeutschesLocale() { std::setlocale(LC_ALL, m_alt.c_str()); }
    bool Aktiv() const { return m_bAktiv; }

private:
    std::string m_alt;
    bool m_bAktiv = false;
};

} // namespace

TEST(XmlGewindedaten, FullFileGivesFirmThenCustomerRecordsAluminiumBeforeSteel)
{
    pugi::xml_document doc;
    ASSERT_TRUE(CXmlGewindedaten::LadeDokument(kVollstaendig, doc));
    CXmlGewindedaten daten;
    daten.Lese(doc.document_element(), true);

    // Two sections, two materials and six sizes give 24 records. The check is fatal because the
    // loop and the two samples below index up to 23.
    ASSERT_EQ(daten.m_aVorgaben.size(), 24u);
    const char* groessen[] = {"M3", "M4", "M5", "M6", "M8", "M10"};
    for (std::size_t i = 0; i < 24; ++i) {
        const CGewindevorgabe& v = daten.m_aVorgaben[i];
        SCOPED_TRACE(i);
        // The index encodes the expected order. For i = 23 the kind is 2, 23 % 12 = 11 gives
        // steel, and 23 % 6 = 5 gives M10.
        EXPECT_EQ(v.m_nArt, i < 12 ? 1 : 2);
        EXPECT_EQ(v.m_strMaterial, (i % 12) < 6 ? "Aluminium" : "Stahl");
        EXPECT_EQ(v.m_strGewindegroesse, groessen[i % 6]);
    }
    EXPECT_EQ(daten.m_aVorgaben[4], Vorgabe(1, "Aluminium", "M8", 1.0, 8, 1600, 1.25, 6.8));
    EXPECT_EQ(daten.m_aVorgaben[23], Vorgabe(2, "Stahl", "M10", 0.95, 10, 300, 1.5, 8.5));
}

TEST(XmlGewindedaten, ElementsAreRecognisedOnlyWhereTheyBelong)
{
    struct Fall {
        const char* name;
        std::string xml;
        std::vector<CGewindevorgabe> erwartet;
    };
    // An empty expected list means the element is passed over without an error. The section may
    // lie at any depth, but from there on each level must be the direct child of the one above.
    const Fall faelle[] = {
        {"steel before aluminium in the file: aluminium still first",
         "<a><Kundenvorgaben><Stahl><Gewindegroesse Drehzahl='1'>M3</Gewindegroesse></Stahl>"
         "<Aluminium><Gewindegroesse Drehzahl='2'>M4</Gewindegroesse></Aluminium></Kundenvorgaben></a>",
         {Vorgabe(2, "Aluminium", "M4", 0, 0, 2, 0, 0), Vorgabe(2, "Stahl", "M3", 0, 0, 1, 0, 0)}},
        {"a section at any depth",
         "<a><b><c><Belvarvorgaben><Aluminium><Gewindegroesse>M5</Gewindegroesse></Aluminium>"
         "</Belvarvorgaben></c></b></a>",
         {Vorgabe(1, "Aluminium", "M5", 0, 0, 0, 0, 0)}},
        {"a material not directly below its section",
         "<a><Belvarvorgaben><x><Aluminium><Gewindegroesse>M5</Gewindegroesse></Aluminium></x>"
         "</Belvarvorgaben></a>",
         {}},
        {"a size not directly below its material",
         "<a><Belvarvorgaben><Aluminium><x><Gewindegroesse>M5</Gewindegroesse></x></Aluminium>"
         "</Belvarvorgaben></a>",
         {}},
        {"M12 and a lower-case size are no size names",
         "<a><Belvarvorgaben><Stahl><Gewindegroesse>M12</Gewindegroesse>"
         "<Gewindegroesse>m6</Gewindegroesse></Stahl></Belvarvorgaben></a>",
         {}},
        {"missing attribute stays 0, empty value reads 0, the others are read",
         "<a><Belvarvorgaben><Stahl><Gewindegroesse Korrekturfaktor='0.9' Durchmesser='8' "
         "Steigung='' Kernbohrung='6.8'>M8</Gewindegroesse></Stahl></Belvarvorgaben></a>",
         {Vorgabe(1, "Stahl", "M8", 0.9, 8, 0, 0, 6.8)}},
        {"the size text is taken without surrounding blanks",
         "<a><Belvarvorgaben><Stahl><Gewindegroesse>\n  M6 </Gewindegroesse></Stahl></Belvarvorgaben></a>",
         {Vorgabe(1, "Stahl", "M6", 0, 0, 0, 0, 0)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(LeseText(f.xml), f.erwartet);
    }
}

TEST(XmlGewindedaten, WritingCustomerSteelM6ChangesOnlyThoseAttributesEvenUnderADecimalComma)
{
    // Declared first, so the comma locale covers loading, writing and saving, and is restored only
    // after everything else in the test is gone.
    CDeutschesLocale locale;
    if (!locale.Aktiv())
        GTEST_LOG_(INFO) << "no German locale on this system; writing checked in the C locale";
    CTestVerzeichnis dir;
    const fs::path pfad = CXmlGewindedaten::DateiPfad(dir.Pfad());
    const std::string original = *plattform::LeseDateiBytes(kVollstaendig);
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(pfad, original));

    pugi::xml_document doc;
    ASSERT_TRUE(CXmlGewindedaten::LadeDokument(pfad, doc));
    CXmlGewindedaten daten;
    // The values exercise the number format: at most three decimals, rounded, without trailing
    // zeros. So 0.9555 becomes 0.956, 5.0004 becomes 5, 6.0 becomes 6, and 1234.5 must keep its
    // point although the locale would print a comma.
    daten.m_aVorgaben.push_back(Vorgabe(2, "Stahl", "M6", 0.9555, 6.0, 1234.5, 1.0, 5.0004));
    daten.Schreibe(doc.document_element());
    ASSERT_TRUE(CXmlGewindedaten::SpeichereDokument(doc, pfad));

    // The file as it was, except the one customer element.
    std::string erwartet = original;
    const std::string alt = "<Gewindegroesse Korrekturfaktor=\"0.95\" Durchmesser=\"6\" "
                            "Drehzahl=\"500\" Steigung=\"1\" Kernbohrung=\"5\">M6";
    const std::string neu = "<Gewindegroesse Korrekturfaktor=\"0.956\" Durchmesser=\"6\" "
                            "Drehzahl=\"1234.5\" Steigung=\"1\" Kernbohrung=\"5\">M6";
    // Each search starts where the last one ended, so the steel M6 entry is taken from the
    // customer section and not from an earlier place with the same text. If one search fails, its
    // npos makes the following ones fail too, and one check at the end is enough.
    const auto kunden = erwartet.find("<Kundenvorgaben>");
    const auto stahl = erwartet.find("<Stahl>", kunden);
    const auto stelle = erwartet.find(alt, stahl);
    ASSERT_NE(stelle, std::string::npos);
    erwartet.replace(stelle, alt.size(), neu);
    // Comparing bytes also covers indentation, attribute order and line ends outside the changed
    // element.
    EXPECT_EQ(*plattform::LeseDateiBytes(pfad), erwartet);
}

TEST(XmlGewindedaten, WritingNeverAddsAndIgnoresRecordsThatMatchNoElement)
{
    // Both sections hold the same steel M6 element, so a record written to the wrong section would
    // show up in the firm's value.
    const std::string xml =
        "<a><Belvarvorgaben><Stahl><Gewindegroesse Drehzahl='1'>M6</Gewindegroesse></Stahl>"
        "</Belvarvorgaben><Kundenvorgaben><Stahl><Gewindegroesse Drehzahl='1'>M6</Gewindegroesse>"
        "</Stahl></Kundenvorgaben></a>";
    struct Fall {
        const char* name;
        CGewindevorgabe r;
        const char* kundenDrehzahl;
    };
    // A record needs a fitting diameter to find its element: with 7 the size text M6 alone is not
    // enough, and the speed stays 1. A record without a match is dropped silently, and no element
    // is created for it.
    const Fall faelle[] = {
        {"matching record: only the existing attribute is set",
         Vorgabe(2, "Stahl", "M6", 1, 6, 700, 1, 5), "700"},
        {"diameter of no size name", Vorgabe(2, "Stahl", "M6", 1, 7, 700, 1, 5), "1"},
        {"other material", Vorgabe(2, "Aluminium", "M6", 1, 6, 700, 1, 5), "1"},
        {"unknown material", Vorgabe(2, "Messing", "M6", 1, 6, 700, 1, 5), "1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        CXmlGewindedaten daten;
        daten.m_aVorgaben.push_back(f.r);
        daten.Schreibe(doc.document_element());
        // In pugixml a missing child gives an empty node that can be queried further, so a broken
        // path ends in an empty string and a failed comparison, not in a crash.
        const pugi::xml_node kunde =
            doc.document_element().child("Kundenvorgaben").child("Stahl").child("Gewindegroesse");
        EXPECT_STREQ(kunde.attribute("Drehzahl").value(), f.kundenDrehzahl);
        // The record carries a factor of 1, but the element has no such attribute, and writing
        // must not add it.
        EXPECT_FALSE(kunde.attribute("Korrekturfaktor"));
        EXPECT_STREQ(doc.document_element().child("Belvarvorgaben").child("Stahl")
                         .child("Gewindegroesse").attribute("Drehzahl").value(), "1");
    }
}

TEST(XmlGewindedaten, DocumentsWithDeclarationsOrUnknownEntitiesAreRefused)
{
    struct Fall {
        const char* name;
        std::string inhalt;
        bool angenommen;
    };
    // pugixml by itself skips a document type and leaves an unknown entity as plain text, so these
    // refusals have to come from LadeDokument. The five predefined names and numeric references
    // must still pass.
    const Fall faelle[] = {
        {"plain", "<a><Belvarvorgaben/></a>", true},
        {"predefined and character references", "<a x='&amp;&lt;&#65;&#x42;'>&quot;</a>", true},
        {"document type", "<!DOCTYPE a><a/>", false},
        {"internal entity", "<!DOCTYPE a [<!ENTITY e 'M6'>]><a>&e;</a>", false},
        {"external entity",
         "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>", false},
        {"undeclared entity in text", "<a>&e;</a>", false},
        {"undeclared entity in an attribute", "<a x='&e;'/>", false},
        {"not well-formed", "<a><b></a>", false},
        {"empty", "", false},
    };
    CTestVerzeichnis dir;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path pfad = dir.Pfad() / "Gewindevorgaben.xml";
        ASSERT_TRUE(plattform::SchreibeDateiAtomar(pfad, f.inhalt));
        pugi::xml_document doc;
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the check
        // for a later one.
        std::string fehler;
        EXPECT_EQ(CXmlGewindedaten::LadeDokument(pfad, doc, &fehler), f.angenommen) << fehler;
        if (!f.angenommen) {
            EXPECT_FALSE(fehler.empty());
        }
    }
    pugi::xml_document doc;
    // A file that cannot be read is reported by the same false as a refused one, and the message
    // argument may be left out.
    EXPECT_FALSE(CXmlGewindedaten::LadeDokument(dir.Pfad() / "fehlt.xml", doc));
}
