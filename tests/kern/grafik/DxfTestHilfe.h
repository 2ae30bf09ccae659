/*
 * Builds DXF input from a compact one-line notation, writes it into a temporary directory and
 * flattens a whole drawing into one string. The text form works from the top down: the drawing
 * writes its head values, then its layers, then its blocks, and passes elements and boxes on to
 * the narrower overloads. Numbers keep 17 significant digits, so two finite values that differ
 * also differ in the text. Collected points, colour table, copy counter and the signs of the view
 * are not part of the text, and a test that cares about them has to compare them itself.
 */
#pragma once
// Helpers of the DXF tests: files from text, and a complete text form of a drawing so that two
// drawings compare field by field and a failure shows where they differ.

#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfZeichnung.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"
#include "testhilfe/TempVerzeichnis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace dxftest {

// The shared temporary directory, with a writer that goes through the atomic writer.
class CTempVerzeichnis : public kervtest::CTempVerzeichnis {
public:
    CTempVerzeichnis() : kervtest::CTempVerzeichnis("kerv_dxf") {}

    // The name may lead into a subdirectory, as the fixture tests use it. A failed write is
    // recorded as a test failure but does not stop the test, and the path is returned all the
    // same.
    std::filesystem::path Datei(const std::string& name, const std::string& bytes) const
    {
        const auto p = Pfad() / name;
        EXPECT_TRUE(plattform::SchreibeDateiAtomar(p, bytes));
        return p;
    }
};

// Turns "0|SECTION|2|ENTITIES" into lines ended by the given line end.
inline std::string Gruppen(const std::string& text, const std::string& ende = "\n")
{
    std::string s;
    std::size_t a = 0;
    // The last field gets a line end too: "0|EOF" becomes two complete lines. Two bars in a row
    // give an empty line, and an empty text gives a single one.
    for (;;) {
        const std::size_t b = text.find('|', a);
        s += text.substr(a, b == std::string::npos ? std::string::npos : b - a) + ende;
        if (b == std::string::npos)
            return s;
        a = b + 1;
    }
}

// 17 significant digits are enough to bring a double back exactly; 0.1 appears as
// 0.10000000000000001.
inline std::string Zahl(double d) { return plattform::Formatiere("%.17g", d); }

inline std::string Text(const CDxfGrenzen& g)
{
    return "[" + Zahl(g.m_dMinX) + " " + Zahl(g.m_dMinY) + " " + Zahl(g.m_dMinZ) + " .. " + Zahl(g.m_dMaxX) +
           " " + Zahl(g.m_dMaxY) + " " + Zahl(g.m_dMaxZ) + "]";
}

inline std::string Text(const CDxfElement& e)
{
    // Each record pointer is tested by itself instead of switching on the kind. A record that does
    // not fit the kind, or a second one left behind, therefore appears in the text and breaks the
    // comparison. An element without a record gives only its kind.
    std::string s = "  art " + std::to_string(e.m_nArt);
    if (e.m_pLinie) {
        const auto& l = *e.m_pLinie;
        s += " LINE " + Zahl(l.m_dStartX) + "," + Zahl(l.m_dStartY) + "," + Zahl(l.m_dStartZ) + " " +
             Zahl(l.m_dEndeX) + "," + Zahl(l.m_dEndeY) + "," + Zahl(l.m_dEndeZ) + " x" + Zahl(l.m_dExtra) +
             " f" + std::to_string(l.m_nFarbe) + " L" + l.m_strLayer;
    }
    if (e.m_pBogen) {
        const auto& b = *e.m_pBogen;
        s += " ARC " + Zahl(b.m_dMitteX) + "," + Zahl(b.m_dMitteY) + " r" + Zahl(b.m_dRadius) + " " +
             Zahl(b.m_dStartwinkel) + ".." + Zahl(b.m_dEndwinkel) + " f" + std::to_string(b.m_nFarbe) + " L" +
             b.m_strLayer + " " + Text(b.m_Grenzen);
    }
    if (e.m_pKreis) {
        const auto& k = *e.m_pKreis;
        s += " CIRCLE " + Zahl(k.m_dMitteX) + "," + Zahl(k.m_dMitteY) + " r" + Zahl(k.m_dRadius) + " f" +
             std::to_string(k.m_nFarbe) + " L" + k.m_strLayer;
    }
    if (e.m_pEinfuegung) {
        const auto& i = *e.m_pEinfuegung;
        s += " INSERT " + i.m_strBlock + " " + Zahl(i.m_dX) + "," + Zahl(i.m_dY) + " s" + Zahl(i.m_dSkalierungX) +
             "," + Zahl(i.m_dSkalierungY) + "," + Zahl(i.m_dSkalierungZ) + " f" + std::to_string(i.m_nFarbe) +
             " L" + i.m_strLayer;
    }
    if (e.m_pPolylinie) {
        const auto& p = *e.m_pPolylinie;
        s += " POLYLINE " + Zahl(p.m_dX) + "," + Zahl(p.m_dY) + "," + Zahl(p.m_dZ) + " w" + Zahl(p.m_dStartbreite) +
             "," + Zahl(p.m_dEndbreite) + " v" + std::to_string(p.m_bVertexFolgen) + " fl" +
             std::to_string(p.m_nFlags) + " f" + std::to_string(p.m_nFarbe) + " L" + p.m_strLayer + " " +
             Text(p.m_Grenzen);
        // Each vertex starts a line of its own, so the message of a failed comparison points to
        // the vertex that differs.
        for (const auto& v : p.m_aVertices)
            s += "\n    V " + Zahl(v.m_dX) + "," + Zahl(v.m_dY) + "," + Zahl(v.m_dZ) + " w" + Zahl(v.m_dStartbreite) +
                 "," + Zahl(v.m_dEndbreite) + " b" + Zahl(v.m_dBulge) + " f" + std::to_string(v.m_nFarbe) + " L" +
                 v.m_strLayer;
    }
    if (e.m_pLwPolylinie) {
        const auto& p = *e.m_pLwPolylinie;
        s += " LWPOLYLINE w" + Zahl(p.m_dStartbreite) + "," + Zahl(p.m_dEndbreite) + " fl" +
             std::to_string(p.m_nFlags) + " f" + std::to_string(p.m_nFarbe) + " L" + p.m_strLayer + " " +
             Text(p.m_Grenzen);
        for (const auto& v : p.m_aPunkte)
            s += " (" + Zahl(v.x) + "," + Zahl(v.y) + "," + Zahl(v.z) + ")";
    }
    return s + "\n";
}

inline std::string Text(const CDxfZeichnung& z)
{
    std::string s = "geladen " + std::to_string(z.m_bGeladen) + " massstab " + Zahl(z.m_dMassstab) + " b/h/t " +
                    Zahl(z.m_dBreite) + "/" + Zahl(z.m_dHoehe) + "/" + Zahl(z.m_dTiefe) + " " + Text(z.m_Grenzen) +
                    "\n";
    // Layers, blocks and their elements are written in stored order, so a changed order counts as
    // a difference even when the contents are equal.
    for (const auto& l : z.m_aLayer) {
        s += "LAYER " + l.m_strName + " sichtbar " + std::to_string(l.m_bSichtbar) + " fl" +
             std::to_string(l.m_nFlags) + " f" + std::to_string(l.m_nFarbe) + " " + Text(l.m_Grenzen) + "\n";
        for (const auto& e : l.m_aElemente)
            s += Text(e);
    }
    for (const auto& b : z.m_aBloecke) {
        s += "BLOCK " + b.m_strName + " fl" + std::to_string(b.m_nFlags) + " basis " + Zahl(b.m_dBasisX) + "," +
             Zahl(b.m_dBasisY) + " f" + std::to_string(b.m_nFarbe) + " L" + b.m_strLayer + " " +
             Text(b.m_Grenzen) + "\n";
        for (const auto& e : b.m_aElemente)
            s += Text(e);
    }
    return s;
}

} // namespace dxftest
