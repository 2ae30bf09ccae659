// The ASCII reader: statuses, line ends and letter case, locale, entity records and bounds.
#include "DxfTestHilfe.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

using dxftest::CTempVerzeichnis;
using dxftest::Gruppen;

namespace {

// The fragments list group code and value in turn, separated by '|', and Gruppen makes the file
// content from them. Codes 30 and 31 carry 9 so that a reader taking z would be noticed.
const std::string kLinie = "0|LINE|8|KONTUR|10|1.5|20|-2|30|9|11|11.5|21|3|31|9";
// Ends with a separator, while kEnde begins with one, so whatever goes between them has none at
// either end.
const std::string kEntities = "0|SECTION|2|ENTITIES|";
const std::string kEnde = "|0|ENDSEC|0|EOF";

struct SStatusFall {
    const char* name;
    const char* gruppen; // nullptr: no file at all
    short status;
    // Layers expected in the drawing after the call, also when it fails: an aborted read can leave
    // what it had taken up so far.
    std::size_t layer;
};

// Lets GoogleTest print the case name; without it the parameter would be dumped as raw bytes.
std::ostream& operator<<(std::ostream& os, const SStatusFall& f) { return os << f.name; }

class DxfStatus : public ::testing::TestWithParam<SStatusFall> {};

TEST_P(DxfStatus, LeseDateiMeldetDenStatus)
{
    const SStatusFall& f = GetParam();
    CTempVerzeichnis dir;
    // Without groups the path points to a file that was never created in the fresh directory.
    const auto pfad = f.gruppen ? dir.Datei("t.dxf", Gruppen(f.gruppen)) : dir.Pfad() / "fehlt.dxf";
    CDxfZeichnung z;
    EXPECT_EQ(z.LeseDatei(pfad), f.status);
    EXPECT_EQ(z.m_aLayer.size(), f.layer);
    // Status 0 alone counts as loaded. The case without EOF keeps one layer and still reports 0
    // here.
    EXPECT_EQ(z.IstGeladen(), f.status == 0 ? 1 : 0);
}

// These strings are constants at namespace scope because SStatusFall stores just the pointer from
// c_str(), and they stand above the instantiation so that they are constructed before it.
const std::string kEineLinie = kEntities + kLinie + kEnde;
// The LINE is followed by a bare code 0 without a value, so nothing ends the entity and no layer
// appears. In kOhneEof the ENDSEC ends it, and the layer stays although the status is 4 as well.
const std::string kSchnittNachCode = kEntities + kLinie + "|0";
const std::string kOhneEof = kEntities + kLinie + "|0|ENDSEC";
const std::string kImBlock = "0|SECTION|2|BLOCKS|0|BLOCK|2|B|0|LINE|8|0|10|1|0|EOF";
// The layers X and Y occur in entities that are passed over, so just KONTUR may be created. The
// expected count of 1 would reveal a layer made too early.
const std::string kFremdeSektionen =
    "0|SECTION|2|OBJECTS|0|DICTIONARY|5|C|3|ACAD_GROUP|0|ENDSEC|" + kEntities +
    "0|TEXT|8|KONTUR|10|5|1|Hallo|0|SOLID|8|X|10|0|999|Kommentar|" + kLinie + "|0|HATCH|8|Y|10|99" + kEnde;
const std::string kKopfOhneLayer = "0|SECTION|2|HEADER|9|$ACADVER|1|AC1009|0|ENDSEC|0|EOF";
const std::string kEntityOhneLayer = kEntities + "0|LINE|10|1|20|1|11|2|21|2" + kEnde;

// Status 1 stands for a missing file, 2 for a section without a name, 4 for input that ends too
// early and 6 for a regular end without any layer. Outside sections the value "eof" ends the
// reading whatever its group code is; otherwise the two eof cases would run into the open ENTITIES
// section and give 4.
INSTANTIATE_TEST_SUITE_P(
    Dateien, DxfStatus,
    ::testing::Values(SStatusFall{"Datei fehlt", nullptr, 1, 0},
                      SStatusFall{"SECTION ohne Namen", "0|SECTION|0|ENTITIES|0|EOF", 2, 0},
                      SStatusFall{"nach einem Gruppencode abgeschnitten", kSchnittNachCode.c_str(), 4, 0},
                      SStatusFall{"ohne EOF", kOhneEof.c_str(), 4, 1},
                      SStatusFall{"leere Datei", "", 4, 0},
                      SStatusFall{"endet im Block", kImBlock.c_str(), 4, 0},
                      SStatusFall{"nur HEADER", kKopfOhneLayer.c_str(), 6, 0},
                      SStatusFall{"Element ohne Layer wird verworfen", kEntityOhneLayer.c_str(), 6, 0},
                      SStatusFall{"Kommentar EOF ausserhalb der Sektionen", "999|eof|0|SECTION|2|ENTITIES", 6, 0},
                      SStatusFall{"Zahlgruppe EOF ausserhalb der Sektionen", "10|eof|0|SECTION|2|ENTITIES", 6, 0},
                      SStatusFall{"eine LINE", kEineLinie.c_str(), 0, 1},
                      SStatusFall{"fremde Sektionen und Elemente", kFremdeSektionen.c_str(), 0, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must stay unique after the replacement.
        std::string n;
        // The cast is needed because std::isalnum is undefined for negative char values.
        for (const char* p = info.param.name; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(DxfLeser, VerzeichnisIstNichtLesbar)
{
    // On POSIX systems opening a directory for reading can succeed and the read fails afterwards,
    // so the open alone does not decide the status.
    CTempVerzeichnis dir;
    CDxfZeichnung z;
    EXPECT_EQ(z.LeseDatei(dir.Pfad()), CDxfZeichnung::NICHT_LESBAR);
}

// A drawing several times the reader's block, with CR LF and lower-case and code page 1252
// names: every group that straddles a block boundary arrives whole, in file order.
TEST(DxfLeser, GrosseZeichnungUeberVieleBloecke)
{
    // The literal is split because a hex escape takes up every hex digit that follows, and the 'e'
    // would become part of it.
    const char* const layer[] = {"kontur", ("Stra\xDF" "e"), "BOHRUNG"};
    constexpr int n = 12000;
    std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    // The layers take turns and each coordinate is derived from i, so a lost, repeated or torn
    // group shows up at the exact entity.
    for (int i = 0; i < n; ++i) {
        s += plattform::Formatiere("  0\r\nline\r\n  8\r\n%s\r\n 10\r\n%d\r\n 20\r\n%.2f\r\n 11\r\n"
                                   "%d.5\r\n 21\r\n-%d\r\n",
                                   layer[i % 3], i, i * 0.25, i, i);
    }
    s += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    // Guards the purpose of the test: in a smaller file hardly any group would cross a block
    // boundary.
    ASSERT_GT(s.size(), 2 * plattform::CZeilenQuelle::kBlock);

    CTempVerzeichnis dir;
    CDxfZeichnung z;
    ASSERT_EQ(z.LeseDatei(dir.Datei("gross.dxf", s)), 0);
    ASSERT_EQ(z.m_aLayer.size(), 3u);
    EXPECT_EQ(z.m_aLayer[0].m_strName, "KONTUR");
    // The name is converted to UTF-8 and upper-cased, but the sharp s has no single upper-case
    // letter here and stays.
    EXPECT_EQ(z.m_aLayer[1].m_strName, "STRA\xC3\x9F" "E");
    EXPECT_EQ(z.m_aLayer[2].m_strName, "BOHRUNG");
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& elemente = z.m_aLayer[k].m_aElemente;
        ASSERT_EQ(elemente.size(), std::size_t{n / 3}) << k;
        for (std::size_t j = 0; j < elemente.size(); ++j) {
            // Recovers the running number from layer and position: k = 1, j = 2 gives 7, so the
            // line goes from (7, 1.75) to (7.5, -7). Quarters and halves are exact in binary,
            // which allows comparing without a tolerance.
            const double i = static_cast<double>(3 * j + k);
            const CDxfLinie& l = *elemente[j].m_pLinie;
            ASSERT_EQ(l.m_strLayer, z.m_aLayer[k].m_strName);
            ASSERT_EQ(l.m_dStartX, i) << k << " " << j;
            ASSERT_EQ(l.m_dStartY, i * 0.25) << k << " " << j;
            ASSERT_EQ(l.m_dEndeX, i + 0.5) << k << " " << j;
            ASSERT_EQ(l.m_dEndeY, -i) << k << " " << j;
        }
    }
    EXPECT_EQ(z.m_Grenzen.m_dMinX, 0.0);
    // The last line has i = 11999 and therefore ends at x = 11999.5 and starts at y = 2999.75.
    EXPECT_EQ(z.m_Grenzen.m_dMaxX, n - 0.5);
    EXPECT_EQ(z.m_Grenzen.m_dMinY, -(n - 1.0));
    EXPECT_EQ(z.m_Grenzen.m_dMaxY, (n - 1) * 0.25);
}

TEST(DxfLeser, EineLinieGibtLayerGrenzenUndMassstab)
{
    CTempVerzeichnis dir;
    CDxfZeichnung z;
    ASSERT_EQ(z.LeseDatei(dir.Datei("l.dxf", Gruppen(kEineLinie))), 0);
    ASSERT_EQ(z.m_aLayer.size(), 1u);
    const CDxfLayer& l = z.m_aLayer[0];
    // No layer table is present; the layer comes from group 8 of the entity and is visible with
    // colour 0.
    EXPECT_EQ(l.m_strName, "KONTUR");
    EXPECT_EQ(l.m_bSichtbar, 1);
    EXPECT_EQ(l.m_nFarbe, 0);
    ASSERT_EQ(l.m_aElemente.size(), 1u);
    const CDxfLinie& li = *l.m_aElemente[0].m_pLinie;
    // z (30, 31) is never taken; the extra real and the colour keep their defaults.
    EXPECT_EQ(li.m_dStartZ, 0.0);
    EXPECT_EQ(li.m_dEndeZ, 0.0);
    EXPECT_EQ(li.m_dExtra, 1.0);
    EXPECT_EQ(li.m_nFarbe, -1);
    EXPECT_EQ(l.m_Grenzen.m_dMinX, 1.5);
    EXPECT_EQ(l.m_Grenzen.m_dMaxX, 11.5);
    EXPECT_EQ(l.m_Grenzen.m_dMinY, -2.0);
    EXPECT_EQ(l.m_Grenzen.m_dMaxY, 3.0);
    EXPECT_EQ(z.m_dBreite, 10.0);
    EXPECT_EQ(z.m_dHoehe, 5.0);
    // 1.0e7 - (-1.0e7): the reset box has its minimum above its maximum, and the depth is the
    // absolute distance.
    EXPECT_EQ(z.m_dTiefe, 2.0e7); // z keeps the reset values
    // The larger extent limits the scale: 3000000 / 10.
    EXPECT_DOUBLE_EQ(z.m_dMassstab, 300000.0);
}

TEST(DxfLeser, ProfilMitTabelleBloeckenUndAllenElementarten)
{
    CDxfZeichnung z;
    ASSERT_EQ(z.LeseDatei(std::filesystem::path(KERV_TESTDATEN) / "grafik" / "profil.dxf"), 0);
    ASSERT_EQ(z.m_aLayer.size(), 3u);
    EXPECT_EQ(z.m_aLayer[0].m_strName, "KONTUR");
    EXPECT_EQ(z.m_aLayer[1].m_strName, "BOHRUNG");
    EXPECT_EQ(z.m_aLayer[1].m_nFarbe, 3);
    EXPECT_EQ(z.m_aLayer[0].m_aElemente.size(), 4u); // the TEXT is passed over
    EXPECT_EQ(z.m_aLayer[1].m_aElemente.size(), 2u);
    // A table entry without entities keeps its reset box and does not disturb the union.
    EXPECT_TRUE(z.m_aLayer[2].m_Grenzen.IstLeer());
    EXPECT_EQ(z.m_aLayer[2].m_Grenzen.m_dMinX, 1.0e7);

    ASSERT_EQ(z.m_aBloecke.size(), 1u);
    const CDxfBlock& b = z.m_aBloecke[0];
    EXPECT_EQ(b.m_strName, "SCHRAUBE");
    EXPECT_EQ(b.m_aElemente.size(), 3u);
    EXPECT_EQ(b.m_Grenzen.m_dMinX, -1.5);
    EXPECT_EQ(b.m_Grenzen.m_dMaxY, 3.5);

    // The insertion places base point (1, 1) at (45, 10), scaled by 2.
    const CDxfGrenzen& bohrung = z.m_aLayer[1].m_Grenzen;
    // With that mapping the block's edges x = -1.5 and y = 3.5 land at 45 + 2 * (-2.5) = 40 and 10
    // + 2 * 2.5 = 15. The 15.8 and 24.2 thus come from the layer's other element.
    EXPECT_DOUBLE_EQ(bohrung.m_dMinX, 15.8);
    EXPECT_DOUBLE_EQ(bohrung.m_dMaxX, 50.0);
    EXPECT_DOUBLE_EQ(bohrung.m_dMinY, 5.0);
    EXPECT_DOUBLE_EQ(bohrung.m_dMaxY, 24.2);

    // The POLYLINE's first segment is a half circle below y = 5 down to y = 0.
    const CDxfPolylinie& p = *z.m_aLayer[0].m_aElemente[3].m_pPolylinie;
    ASSERT_EQ(p.m_aVertices.size(), 4u); // closed: the first vertex again at the end
    EXPECT_EQ(p.m_aVertices[3].m_dX, 5.0);
    // The closing vertex is a full copy, including the bulge of the first one.
    EXPECT_EQ(p.m_aVertices[3].m_dBulge, 1.0);
    EXPECT_EQ(p.m_aVertices[1].m_dStartbreite, 0.5); // preset from the polyline
    EXPECT_EQ(p.m_aVertices[1].m_dEndbreite, 0.25);
    EXPECT_EQ(p.m_aVertices[1].m_nFarbe, 5);
    // Widths and colour are preset from the polyline, but the bulge is not passed on from the
    // vertex before.
    EXPECT_EQ(p.m_aVertices[1].m_dBulge, 0.0);
    EXPECT_NEAR(p.m_Grenzen.m_dMinY, 0.0, 1e-12);

    EXPECT_EQ(z.m_Grenzen.m_dMinX, 0.0);
    EXPECT_EQ(z.m_Grenzen.m_dMaxX, 60.0);
    EXPECT_NEAR(z.m_Grenzen.m_dMinY, 0.0, 1e-12);
    EXPECT_EQ(z.m_Grenzen.m_dMaxY, 52.5);
    // 3000000 / 60, as the width of 60 exceeds the height of 52.5.
    EXPECT_DOUBLE_EQ(z.m_dMassstab, 50000.0);
}

// Changes ASCII letters only and asks no locale, so bytes above 127 in code page 1252 names stay
// as they are.
std::string KleinGeschrieben(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Expects plain LF input; text that already has CR LF would get a second CR.
std::string MitCrLf(const std::string& s)
{
    std::string t;
    for (char c : s) {
        if (c == '\n')
            t += '\r';
        t += c;
    }
    return t;
}

// The same drawing with LF, CR LF and lower-case keywords and names reads to one model, in the
// "C" locale and in a German one (where strtod would stop at the '.').
TEST(DxfLeser, ZeilenendenKleinschreibungUndLocaleAendernNichts)
{
    const auto bytes = plattform::LeseDateiBytes(std::filesystem::path(KERV_TESTDATEN) / "grafik" / "profil.dxf");
    ASSERT_TRUE(bytes);
    CTempVerzeichnis dir;
    const auto lf = dir.Datei("lf.dxf", *bytes);
    const auto crlf = dir.Datei("crlf.dxf", MitCrLf(*bytes));
    const auto klein = dir.Datei("klein.dxf", KleinGeschrieben(*bytes));
    // Makes sure that the lower-case file really differs, since the comparison below would
    // otherwise prove nothing.
    ASSERT_NE(*bytes, KleinGeschrieben(*bytes));

    CDxfZeichnung referenz;
    ASSERT_EQ(referenz.LeseDatei(lf), 0);
    // The whole model is rendered as text, so one string comparison covers every part that the
    // rendering includes.
    const std::string erwartet = dxftest::Text(referenz);

    auto lese = [](const std::filesystem::path& p) {
        CDxfZeichnung z;
        EXPECT_EQ(z.LeseDatei(p), 0) << p;
        return dxftest::Text(z);
    };
    EXPECT_EQ(lese(crlf), erwartet);
    EXPECT_EQ(lese(klein), erwartet);

    // Copied into a string because the buffer behind the returned pointer may be overwritten by
    // the next setlocale call.
    const std::string alt = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    // Reading and rendering both happen under the German locale, so neither may depend on it. The
    // old locale is restored before the results are compared.
    const std::string lfDe = lese(lf);
    const std::string crlfDe = lese(crlf);
    std::setlocale(LC_ALL, alt.c_str());
    EXPECT_EQ(lfDe, erwartet);
    EXPECT_EQ(crlfDe, erwartet);
}

CDxfZeichnung Lese(const CTempVerzeichnis& dir, const std::string& gruppen, short status = 0)
{
    CDxfZeichnung z;
    // EXPECT instead of ASSERT, because ASSERT returns without a value and is not allowed in a
    // function that returns one. The file name is fixed, so a second call with the same directory
    // overwrites the first file.
    EXPECT_EQ(z.LeseDatei(dir.Datei("t.dxf", Gruppen(gruppen))), status);
    return z;
}

struct SLwFall {
    const char* name;
    const char* gruppen; // groups of the LWPOLYLINE after its layer
    std::vector<std::pair<double, double>> punkte;
};

TEST(DxfLeser, LwPolyliniePunkte)
{
    // A repeated 10 or 20 starts a new point, and a coordinate that is not given stays 0. For the
    // closed flag just bit 1 matters: 129 is 128 + 1 and still appends the first point again.
    const SLwFall faelle[] = {
        {"drei Paare", "10|1|20|2|10|3|20|4|10|5|20|6", {{1, 2}, {3, 4}, {5, 6}}},
        {"zweites x ohne y", "10|1|10|3|20|4", {{1, 0}, {3, 4}}},
        {"zweites y ohne x", "10|1|20|2|20|5", {{1, 2}, {0, 5}}},
        {"Breiten je Punkt fallen weg", "10|1|20|2|40|7|41|8|42|0.5|10|3|20|4", {{1, 2}, {3, 4}}},
        {"geschlossen", "70|1|10|1|20|2|10|3|20|4", {{1, 2}, {3, 4}, {1, 2}}},
        {"geschlossen mit weiteren Bits", "70|129|10|1|20|2|10|3|20|4", {{1, 2}, {3, 4}, {1, 2}}},
        {"ohne Punkte", "70|1|90|0", {}},
    };
    for (const SLwFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTempVerzeichnis dir;
        const CDxfZeichnung z = Lese(dir, kEntities + "0|LWPOLYLINE|8|L|62|4|40|2|41|3|" + f.gruppen + kEnde);
        ASSERT_EQ(z.m_aLayer.size(), 1u);
        const CDxfLwPolylinie& p = *z.m_aLayer[0].m_aElemente.at(0).m_pLwPolylinie;
        ASSERT_EQ(p.m_aPunkte.size(), f.punkte.size());
        for (std::size_t i = 0; i < f.punkte.size(); ++i) {
            EXPECT_EQ(p.m_aPunkte[i].x, f.punkte[i].first) << i;
            EXPECT_EQ(p.m_aPunkte[i].y, f.punkte[i].second) << i;
        }
        EXPECT_EQ(p.m_nFarbe, 4);
        // The widths given before the first point must survive, also in the case whose points
        // carry 40|7 and 41|8.
        EXPECT_EQ(p.m_dStartbreite, 2.0);
        EXPECT_EQ(p.m_dEndbreite, 3.0);
        EXPECT_EQ(p.m_Grenzen.IstLeer(), f.punkte.empty());
    }
}

TEST(DxfLeser, PolylinieGeschlossenUndSeqend)
{
    CTempVerzeichnis dir;
    // SEQEND's own groups are passed over; the next entity ends the polyline.
    const CDxfZeichnung z =
        Lese(dir, kEntities +
                      "0|POLYLINE|8|P|66|1|70|1|0|VERTEX|10|0|20|0|30|2|0|VERTEX|10|4|20|0|0|VERTEX|10|4|20|3|"
                      "0|SEQEND|8|P|62|1|0|LINE|8|P|10|0|20|0|11|1|21|1" +
                      kEnde);
    ASSERT_EQ(z.m_aLayer.size(), 1u);
    ASSERT_EQ(z.m_aLayer[0].m_aElemente.size(), 2u);
    const CDxfPolylinie& p = *z.m_aLayer[0].m_aElemente[0].m_pPolylinie;
    EXPECT_EQ(p.m_bVertexFolgen, 1);
    // Three VERTEX records plus the copy that closes the polyline.
    ASSERT_EQ(p.m_aVertices.size(), 4u);
    EXPECT_EQ(p.m_aVertices[3].m_dX, p.m_aVertices[0].m_dX);
    EXPECT_EQ(p.m_aVertices[3].m_dY, p.m_aVertices[0].m_dY);
    EXPECT_EQ(p.m_aVertices[3].m_dZ, 2.0);
    EXPECT_EQ(p.m_aVertices[1].m_strLayer, "P"); // preset from the polyline
    EXPECT_EQ(p.m_aVertices[1].m_dStartbreite, 1.0);
    EXPECT_EQ(z.m_aLayer[0].m_aElemente[1].m_nArt, CDxfElement::LINIE);
}

// Neither polyline names a layer or colour, so both take BL and 6 from the block. The ARC does not
// and keeps the colour -1. An entity without a layer is kept inside a block, whereas in ENTITIES
// it is dropped.
TEST(DxfLeser, PolylinieImBlockErbtFarbeUndLayerDesBlocks)
{
    CTempVerzeichnis dir;
    const CDxfZeichnung z = Lese(dir,
                                 "0|SECTION|2|BLOCKS|0|BLOCK|2|B|8|BL|62|6|0|POLYLINE|0|VERTEX|10|1|20|1|0|SEQEND|"
                                 "0|LWPOLYLINE|10|1|20|2|0|ARC|10|0|20|0|40|1|50|0|51|90|0|ENDBLK|0|ENDSEC|" +
                                     kEntities + "0|INSERT|8|I|2|B|10|10|20|10" + kEnde);
    ASSERT_EQ(z.m_aBloecke.size(), 1u);
    const CDxfBlock& b = z.m_aBloecke[0];
    ASSERT_EQ(b.m_aElemente.size(), 3u);
    EXPECT_EQ(b.m_aElemente[0].m_pPolylinie->m_nFarbe, 6);
    EXPECT_EQ(b.m_aElemente[0].m_pPolylinie->m_strLayer, "BL");
    EXPECT_EQ(b.m_aElemente[1].m_pLwPolylinie->m_nFarbe, 6);
    EXPECT_EQ(b.m_aElemente[1].m_pLwPolylinie->m_strLayer, "BL");
    EXPECT_EQ(b.m_aElemente[2].m_pBogen->m_nFarbe, -1);
    // The quarter arc widens the block by its own box, not by its whole circle.
    EXPECT_EQ(b.m_Grenzen.m_dMinX, 0.0);
    // The 2 comes from the LWPOLYLINE's point (1, 2); the arc reaches only y = 1.
    EXPECT_EQ(b.m_Grenzen.m_dMaxY, 2.0);
}

// The ENTITIES section comes first here, so the block is still unknown when the INSERT is read.
TEST(DxfLeser, EinfuegungVorIhremBlockErweitertNichts)
{
    CTempVerzeichnis dir;
    const CDxfZeichnung z = Lese(dir, kEntities + "0|INSERT|8|I|2|B|10|100|20|100|0|LINE|8|I|10|0|20|0|11|1|21|1|0|ENDSEC|"
                                      "0|SECTION|2|BLOCKS|0|BLOCK|2|B|0|LINE|8|0|10|0|20|0|11|5|21|5|0|ENDBLK|0|ENDSEC|0|EOF");
    ASSERT_EQ(z.m_aLayer.size(), 1u);
    EXPECT_EQ(z.m_aLayer[0].m_aElemente.size(), 2u); // the INSERT is kept
    // Just the LINE counts; with the block resolved the box would reach 100 + 5 = 105.
    EXPECT_EQ(z.m_aLayer[0].m_Grenzen.m_dMaxX, 1.0);
}

TEST(DxfLeser, LesenInGefuellteZeichnungHaengtAn)
{
    CTempVerzeichnis dir;
    const auto pfad = dir.Datei("l.dxf", Gruppen(kEineLinie));
    CDxfZeichnung z;
    ASSERT_EQ(z.LeseDatei(pfad), 0);
    // A second read does not clear the drawing: the layer is found again by its name and receives
    // the line once more. Whoever wants a fresh model has to call LoescheInhalt first.
    ASSERT_EQ(z.LeseDatei(pfad), 0);
    ASSERT_EQ(z.m_aLayer.size(), 1u);
    EXPECT_EQ(z.m_aLayer[0].m_aElemente.size(), 2u);
    z.LoescheInhalt();
    ASSERT_EQ(z.LeseDatei(pfad), 0);
    EXPECT_EQ(z.m_aLayer[0].m_aElemente.size(), 1u);
}

TEST(DxfLeser, UnsinnigeZahlenBleibenDefiniert)
{
    CTempVerzeichnis dir;
    // Codes that are no numbers read as 0, values that are no numbers as 0.0; colours and flags
    // far outside int are held at its limits instead of overflowing.
    const CDxfZeichnung z = Lese(dir, kEntities + "0|CIRCLE|8|K|10|abc|20|1e999|40|2|62|1e300|xyz|egal|" +
                                          "0|LWPOLYLINE|8|K|70|-1e300|10|1|20|1" + kEnde);
    ASSERT_EQ(z.m_aLayer.size(), 1u);
    const CDxfKreis& k = *z.m_aLayer[0].m_aElemente.at(0).m_pKreis;
    EXPECT_EQ(k.m_dMitteX, 0.0);
    // Converting a double outside the range of int is undefined in C++, hence the clamping to its
    // limits.
    EXPECT_EQ(k.m_nFarbe, INT_MAX);
    EXPECT_EQ(z.m_aLayer[0].m_aElemente.at(1).m_pLwPolylinie->m_nFlags, INT_MIN);
    EXPECT_TRUE(std::isfinite(z.m_dMassstab));
}

TEST(DxfLeser, EinPunktHatMassstabEins)
{
    CTempVerzeichnis dir;
    const CDxfZeichnung z = Lese(dir, kEntities + "0|LINE|8|P|10|3|20|4|11|3|21|4" + kEnde);
    EXPECT_EQ(z.m_dBreite, 0.0);
    EXPECT_EQ(z.m_dHoehe, 0.0);
    // With both extents 0 the usual division would give infinity, so the scale falls back to 1.
    EXPECT_EQ(z.m_dMassstab, 1.0);
}

} // namespace
