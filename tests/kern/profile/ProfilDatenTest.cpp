// The profile record: what assignment copies and keeps, and the limit check.
#include "kern/profile/ProfilDaten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks CProfilDaten in memory, without any file: the limits in Pruefen, assignment and copying,
// the state of a new record and the drawing of its two contours. The tests start mostly from one
// valid profile and change single fields, so a result can be traced to that change. Drawing goes
// to a recording context that keeps its calls as text, which makes their order part of what is
// checked.
enum { Y = CProfilDaten::Y, Z = CProfilDaten::Z };

// A profile inside every limit.
CProfilDaten GutesProfil()
{
    // The fields not set here keep the values of a new record, and the X values are all 0, so a
    // profile without a length still passes. The table of rules changes this record, so it must
    // stay inside the limits.
    CProfilDaten p;
    p.m_dHuellMin = {0.0, 0.0, 0.0};
    p.m_dHuellMax = {0.0, 100.0, 60.0};
    p.m_dKollMin = {0.0, -5.0, -2.0};
    p.m_dKollMax = {0.0, 110.0, 70.0};
    p.m_dMaxSpannbockabstand = 1800.0;
    return p;
}

TEST(ProfilPruefen, JedeRegelAllein)
{
    struct Fall {
        const char* name;
        std::function<void(CProfilDaten&)> aendere;
        // Expected both as the return value of Pruefen and as m_bGueltig afterwards.
        int nGueltig;
    };
    // Minimum values may go down to -20 and maximum values up to 250, with the limits included.
    // The collision contour also needs some extent: from 10.0 to 10.9 is only 0.9 and fails. The
    // clamp distance may lie from 1 to 7000, both included.
    const Fall faelle[] = {
        {"gut", [](CProfilDaten&) {}, 1},
        {"Huelle min. Breite -20.1", [](CProfilDaten& p) { p.m_dHuellMin[Y] = -20.1; }, 0},
        {"Huelle min. Breite -20", [](CProfilDaten& p) { p.m_dHuellMin[Y] = -20.0; }, 1},
        {"Kollision min. Breite -20.1", [](CProfilDaten& p) { p.m_dKollMin[Y] = -20.1; }, 0},
        {"Huelle max. Breite 250.1", [](CProfilDaten& p) { p.m_dHuellMax[Y] = 250.1; }, 0},
        {"Kollision max. Breite 250.1", [](CProfilDaten& p) { p.m_dKollMax[Y] = 250.1; }, 0},
        {"Kollision max. Breite 250", [](CProfilDaten& p) { p.m_dKollMax[Y] = 250.0; }, 1},
        {"Kollisionsbreite 0.9",
         [](CProfilDaten& p) { p.m_dKollMin[Y] = 10.0; p.m_dKollMax[Y] = 10.9; }, 0},
        {"Huelle min. Hoehe -20.1", [](CProfilDaten& p) { p.m_dHuellMin[Z] = -20.1; }, 0},
        {"Kollision min. Hoehe -20.1", [](CProfilDaten& p) { p.m_dKollMin[Z] = -20.1; }, 0},
        {"Huelle max. Hoehe 250.1", [](CProfilDaten& p) { p.m_dHuellMax[Z] = 250.1; }, 0},
        {"Kollision max. Hoehe 250.1", [](CProfilDaten& p) { p.m_dKollMax[Z] = 250.1; }, 0},
        {"Kollisionshoehe 10 bis 10.5",
         [](CProfilDaten& p) { p.m_dKollMin[Z] = 10.0; p.m_dKollMax[Z] = 10.5; }, 0},
        // The machining envelope may be flat.
        {"Huelle 10 bis 10",
         [](CProfilDaten& p) {
             p.m_dHuellMin[Z] = p.m_dHuellMax[Z] = 10.0;
             p.m_dHuellMin[Y] = p.m_dHuellMax[Y] = 10.0;
         },
         1},
        {"Spannbockabstand 0.9", [](CProfilDaten& p) { p.m_dMaxSpannbockabstand = 0.9; }, 0},
        {"Spannbockabstand 1", [](CProfilDaten& p) { p.m_dMaxSpannbockabstand = 1.0; }, 1},
        {"Spannbockabstand 7000", [](CProfilDaten& p) { p.m_dMaxSpannbockabstand = 7000.0; }, 1},
        {"Spannbockabstand 7000.1", [](CProfilDaten& p) { p.m_dMaxSpannbockabstand = 7000.1; }, 0},
        // Not checked: X values, zero points, offsets, fixture and display.
        {"ungepruefte Felder",
         [](CProfilDaten& p) {
             p.m_dHuellMax[0] = -999.0;
             p.m_dProfilNullY = 9999.0;
             p.m_dMesstasterOffsetZ = -500.0;
             // The limit check lets 45 pass, although the file reader refuses this angle with
             // 19006.
             p.m_nBearbDarstellung = 45;
             p.m_nAnlagenFarbe = 99;
         },
         1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CProfilDaten p = GutesProfil();
        f.aendere(p);
        // Starts with the opposite of the expected value, so a Pruefen that returned the right
        // result without storing it would fail here.
        p.m_bGueltig = 1 - f.nGueltig;
        EXPECT_EQ(p.Pruefen(), f.nGueltig);
        EXPECT_EQ(p.m_bGueltig, f.nGueltig);
    }
}

TEST(ProfilZuweisung, KopiertWerteBehaeltZielUndSeitentabelle)
{
    // The two tables have the same content but different addresses, and it is the address that
    // shows whose table the target holds after the assignment.
    const CSeitentabelle tabelleQ = SeitentabelleGrundstellung();
    const CSeitentabelle tabelleZ = SeitentabelleGrundstellung();
    // A field that the test is to prove as copied needs a value here that differs from a new
    // record, otherwise a forgotten copy would go unnoticed. A new member needs a line here and
    // one among the checks.
    CProfilDaten q = GutesProfil();
    q.m_bGueltig = 1;
    q.m_nZeile = 24;
    q.m_strProfiltyp = "Fensterprofil Ü";
    q.m_strDateiname = "123456.01";
    q.m_strZielVerzeichnis = "/q";
    q.m_bZielVerzeichnis = 1;
    q.m_nProfilNummer = 123456;
    q.m_nAufspannlage = 1;
    q.m_dProfillaenge = 2500.0;
    q.m_dProfilNullY = 1.5;
    q.m_dProfilNullZ = 2.5;
    q.m_dAnlageNullY = 3.5;
    q.m_dAnlageNullZ = 4.5;
    q.m_bBearbGespiegelt = 1;
    q.m_nBearbDarstellung = 90;
    q.m_szAnlage = "123456.01";
    q.m_nAnlagenFarbe = 5;
    q.m_bNiederhalterUnten = 1;
    q.m_dMesstasterOffsetY = 0.5;
    q.m_dMesstasterOffsetZ = -0.5;
    // Set by hand, without a read, to show that the error travels with the values and that
    // GetFehler of the target finds it.
    q.m_Fehler.m_Daten.m_nFehlerort = 19010;
    q.m_Fehler.m_Daten.m_nFehlerNr = 2;
    q.m_pSeitentabelle = &tabelleQ;

    CProfilDaten z;
    z.m_strZielVerzeichnis = "/z";
    z.m_bZielVerzeichnis = 0;
    z.m_pSeitentabelle = &tabelleZ;
    // The target has its own directory, flag and table before this line, each different from the
    // source, so an overwritten one would show.
    z = q;

    EXPECT_EQ(z.m_strZielVerzeichnis, "/z");
    EXPECT_EQ(z.m_bZielVerzeichnis, 0);
    EXPECT_EQ(z.m_pSeitentabelle, &tabelleZ);

    EXPECT_EQ(z.m_bGueltig, 1);
    EXPECT_EQ(z.m_nZeile, 24);
    EXPECT_EQ(z.m_strProfiltyp, "Fensterprofil Ü");
    EXPECT_EQ(z.m_strDateiname, "123456.01");
    EXPECT_EQ(z.m_nProfilNummer, 123456);
    EXPECT_EQ(z.m_nAufspannlage, 1);
    EXPECT_EQ(z.m_dProfillaenge, 2500.0);
    EXPECT_EQ(z.m_dMaxSpannbockabstand, 1800.0);
    EXPECT_EQ(z.m_dHuellMax, q.m_dHuellMax);
    EXPECT_EQ(z.m_dHuellMin, q.m_dHuellMin);
    EXPECT_EQ(z.m_dKollMax, q.m_dKollMax);
    EXPECT_EQ(z.m_dKollMin, q.m_dKollMin);
    EXPECT_EQ(z.m_dProfilNullY, 1.5);
    EXPECT_EQ(z.m_dProfilNullZ, 2.5);
    EXPECT_EQ(z.m_dAnlageNullY, 3.5);
    EXPECT_EQ(z.m_dAnlageNullZ, 4.5);
    EXPECT_EQ(z.m_bBearbGespiegelt, 1);
    EXPECT_EQ(z.m_nBearbDarstellung, 90);
    EXPECT_EQ(z.m_szAnlage, "123456.01");
    EXPECT_EQ(z.m_nAnlagenFarbe, 5);
    EXPECT_EQ(z.m_bNiederhalterUnten, 1);
    EXPECT_EQ(z.m_dMesstasterOffsetY, 0.5);
    EXPECT_EQ(z.m_dMesstasterOffsetZ, -0.5);
    ASSERT_NE(z.GetFehler(), nullptr);
    EXPECT_EQ(z.GetFehler()->m_Daten.m_nFehlerort, 19010);

    // A copy is a new record assigned from the source: no target directory, no side table.
    const CProfilDaten kopie(q);
    EXPECT_EQ(kopie.m_strZielVerzeichnis, "");
    EXPECT_EQ(kopie.m_bZielVerzeichnis, 0);
    EXPECT_EQ(kopie.m_pSeitentabelle, nullptr);
    EXPECT_EQ(kopie.m_strProfiltyp, "Fensterprofil Ü");
}

// A new record counts as not valid until it has been read or checked. Its clamp distance 0.0 lies
// below the smallest one allowed.
TEST(ProfilNeu, LeerUndOhneFehler)
{
    const CProfilDaten p;
    EXPECT_EQ(p.m_bGueltig, 0);
    EXPECT_EQ(p.m_strDateiname, "");
    EXPECT_EQ(p.m_dMaxSpannbockabstand, 0.0);
    EXPECT_EQ(p.m_szAnlage, "");
    EXPECT_EQ(p.m_pSeitentabelle, nullptr);
    EXPECT_EQ(p.GetFehler(), nullptr);
}

} // namespace

namespace {

// Envelope 100 x 60 mm: the scale is 30000 logical units per mm, so every value maps exactly.
CProfilDaten SkizzenProfil()
{
    CProfilDaten p = GutesProfil();
    p.m_dKollMin = {0.0, -5.0, -2.0};
    p.m_dKollMax = {0.0, 80.0, 50.0};
    return p;
}

} // namespace

TEST(ProfilHuellkurven, InsRechteckSkaliertBlauDannRot)
{
    plattform::CRekorderKontext dc;
    // 200 wide and 120 high, the same ratio as 100 to 60 mm, so the sketch fills the rectangle at
    // 2 device units per mm.
    const plattform::CRect rect{10, 20, 210, 140};
    SkizzenProfil().ZeichneHuellkurven(dc, &rect);
    // Window units are mm times 30000: the collision contour runs from -5 to 80 and -2 to 50 mm,
    // hence -150000, -60000, 2400000 and 1500000. Mapping mode 7 is MM_ISOTROPIC, and colours are
    // in the Windows order with blue in the high byte, so 0xFF0000 is blue. The last two calls put
    // the former pen and brush back.
    const std::vector<std::string> erwartet = {
        "SetWindowExt(3000000,1800000)",
        "SetMapMode(7)",
        "SetWindowOrg(0,0)",
        "SetWindowExt(3000000,1800000)",
        "SetViewportExt(200,120)",
        "SetViewportOrg(10,20)",
        "SelectObject(" + plattform::Text(plattform::CPinsel::Null()) + ")",
        "SelectObject(" + plattform::Text(plattform::CStift{plattform::PS_SOLID, 1, 0xFF0000}) + ")",
        "Rectangle(0,0,3000000,1800000)",
        "SelectObject(" + plattform::Text(plattform::CStift{plattform::PS_SOLID, 1, 0x0000FF}) + ")",
        "Rectangle(-150000,-60000,2400000,1500000)",
        "SelectObject(" + plattform::Text(plattform::CStift{}) + ")",
        "SelectObject(" + plattform::Text(plattform::CPinsel{}) + ")",
    };
    EXPECT_EQ(dc.m_aAufrufe, erwartet);
}

TEST(ProfilHuellkurven, OhneRechteckBleibtDieAbbildungDesAufrufers)
{
    plattform::CRekorderKontext dc;
    dc.SetMapMode(plattform::MM_ANISOTROPIC);
    // Setting the mode was recorded as well; the list is emptied so that it holds the drawing
    // calls alone.
    dc.m_aAufrufe.clear();
    CProfilDaten p = SkizzenProfil();
    // Minimum above maximum: the rectangle is normalised, not drawn inside out.
    p.m_dHuellMin[Y] = 100.0;
    p.m_dHuellMax[Y] = 50.0;
    // The larger of the two maxima sets the scale. With 100 here the width stays 100 mm although
    // the envelope's own maximum is now 50.
    p.m_dKollMax[Y] = 100.0;
    p.ZeichneHuellkurven(dc, nullptr);
    // Of the 13 calls with a rectangle, the five that set mapping mode, origins and extents are
    // gone. That leaves the first SetWindowExt, five SelectObject and two Rectangle.
    ASSERT_EQ(dc.m_aAufrufe.size(), 8u);
    EXPECT_EQ(dc.m_aAufrufe[0], "SetWindowExt(3000000,1800000)");
    EXPECT_EQ(dc.m_aAufrufe[3], "Rectangle(1500000,0,3000000,1800000)");
    EXPECT_EQ(dc.GetMapMode(), plattform::MM_ANISOTROPIC);
}

TEST(ProfilHuellkurven, ZuKleinOderUngueltigZeichnetNichts)
{
    struct Fall {
        const char* name;
        std::function<void(CProfilDaten&)> aendere;
    };
    // The larger maximum of both contours decides, so a case has to make both small: 0.1 and 0.05
    // are still too little. Comparisons with NaN are false, so a test for "too small" alone would
    // let it through.
    const Fall faelle[] = {
        {"beide Breiten 0.1", [](CProfilDaten& p) { p.m_dHuellMax[Y] = 0.1; p.m_dKollMax[Y] = 0.05; }},
        {"beide Hoehen 0", [](CProfilDaten& p) { p.m_dHuellMax[Z] = 0.0; p.m_dKollMax[Z] = 0.0; }},
        {"Hoehe NaN", [](CProfilDaten& p) { p.m_dHuellMax[Z] = p.m_dKollMax[Z] = std::nan(""); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CProfilDaten p = SkizzenProfil();
        fall.aendere(p);
        plattform::CRekorderKontext dc;
        const plattform::CRect rect{0, 0, 100, 100};
        p.ZeichneHuellkurven(dc, &rect);
        // An empty list means that the check comes before the first call, so the caller's mapping,
        // pen and brush are not touched.
        EXPECT_TRUE(dc.m_aAufrufe.empty());
    }
}
