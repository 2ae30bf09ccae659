// Drawings that nobody here wrote: ezdxf writes them and reports their extents
// (ezdxf_zeichnungen.py, run by ctest before this test), and dxflib, an independent reader,
// counts their entities. Our reader must agree with both.
#include "DxfTestHilfe.h"

#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Art order of the expectation file: LINE ARC CIRCLE INSERT POLYLINE LWPOLYLINE.
const int kArten[] = {CDxfElement::LINIE, CDxfElement::BOGEN, CDxfElement::KREIS,
                      CDxfElement::EINFUEGUNG, CDxfElement::POLYLINIE, CDxfElement::LWPOLYLINIE};

// ezdxf approximates arcs by Bézier curves for its extents (radial error below 3e-4 of the
// radius, radii here up to 80): a reader that gets a radius, base point or scale wrong is off
// by far more.
constexpr double kToleranz = 0.05;

struct SErwartung {
    std::map<std::string, std::vector<double>> layer; // 6 counts, points, min x, min y, max x, max y
    std::vector<double> gesamt;
};

std::vector<std::string> Woerter(const std::string& zeile)
{
    std::vector<std::string> w;
    std::size_t a = 0;
    while (a < zeile.size()) {
        const std::size_t b = zeile.find(' ', a);
        w.push_back(zeile.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos)
            break;
        a = b + 1;
    }
    return w;
}

SErwartung LeseErwartung(const fs::path& pfad)
{
    SErwartung e;
    plattform::CTextLeser leser;
    EXPECT_TRUE(leser.Oeffne(pfad)) << pfad;
    std::string zeile;
    while (leser.LeseZeile(zeile)) {
        const auto w = Woerter(zeile);
        std::vector<double> werte;
        const std::size_t erstes = w.at(0) == "LAYER" ? 2 : 1;
        for (std::size_t i = erstes; i < w.size(); ++i)
            werte.push_back(plattform::LeseDouble(w[i]));
        if (w[0] == "LAYER")
            e.layer[w.at(1)] = werte;
        else
            e.gesamt = werte;
    }
    return e;
}

// Counts what dxflib sees outside blocks, per upper-cased layer: LINE, ARC, CIRCLE, INSERT and
// polylines of both kinds together.
class CDxflibZaehler : public DL_CreationAdapter {
public:
    void addBlock(const DL_BlockData&) override { m_bImBlock = true; }
    void endBlock() override { m_bImBlock = false; }
    void addLine(const DL_LineData&) override { Zaehle(0); }
    void addArc(const DL_ArcData&) override { Zaehle(1); }
    void addCircle(const DL_CircleData&) override { Zaehle(2); }
    void addInsert(const DL_InsertData&) override { Zaehle(3); }
    void addPolyline(const DL_PolylineData&) override { Zaehle(4); }

    std::map<std::string, std::array<int, 5>> m_anzahl;

private:
    void Zaehle(int art)
    {
        if (m_bImBlock)
            return;
        std::string layer = getAttributes().getLayer();
        for (char& c : layer)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        m_anzahl[layer][art]++;
    }
    bool m_bImBlock = false;
};

std::vector<fs::path> Zeichnungen()
{
    std::vector<fs::path> dateien;
    const char* dir = std::getenv("KERV_EZDXF_VERZEICHNIS");
    if (!dir || !fs::is_directory(dir))
        return dateien;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".dxf")
            dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

TEST(DxfEzdxf, ZaehlungenUndAusdehnungWieEzdxfUndDxflib)
{
    const auto dateien = Zeichnungen();
    if (std::getenv("KERV_EZDXF_VERZEICHNIS") == nullptr)
        GTEST_SKIP() << "KERV_EZDXF_VERZEICHNIS is not set (ctest sets it after running ezdxf_zeichnungen.py)";
    ASSERT_GE(dateien.size(), 6u) << "R12, R2000 and R2013, each with LF and CR LF";

    for (const fs::path& dxf : dateien) {
        SCOPED_TRACE(dxf.filename().string());
        const SErwartung erwartet = LeseErwartung(fs::path(dxf).replace_extension(".erwartet"));
        ASSERT_FALSE(erwartet.layer.empty());

        CDxfZeichnung z;
        ASSERT_EQ(z.LeseDatei(dxf), 0);
        EXPECT_EQ(z.IstGeladen(), 1);
        EXPECT_NE(z.FindeLayer("0"), nullptr); // from the layer table
        EXPECT_NE(z.FindeLayer("LEER"), nullptr);
        EXPECT_NE(z.FindeBlock("SCHRAUBE"), nullptr);
        EXPECT_NE(z.FindeBlock("MUTTER"), nullptr);

        CDxflibZaehler dxflib;
        DL_Dxf leser;
        ASSERT_TRUE(leser.in(dxf.string(), &dxflib));

        for (const auto& [name, werte] : erwartet.layer) {
            SCOPED_TRACE(name);
            const CDxfLayer* l = z.FindeLayer(name);
            ASSERT_NE(l, nullptr);
            int punkte = 0;
            std::array<int, 5> unsere{};
            for (int i = 0; i < 6; ++i) {
                const int anzahl = static_cast<int>(std::count_if(
                    l->m_aElemente.begin(), l->m_aElemente.end(),
                    [&](const CDxfElement& e) { return e.m_nArt == kArten[i]; }));
                EXPECT_EQ(anzahl, static_cast<int>(werte[i])) << "kind " << kArten[i];
                unsere[std::min(i, 4)] += anzahl;
            }
            EXPECT_EQ(unsere, dxflib.m_anzahl[name]);
            for (const CDxfElement& e : l->m_aElemente) {
                if (e.m_pPolylinie)
                    punkte += static_cast<int>(e.m_pPolylinie->m_aVertices.size());
                if (e.m_pLwPolylinie)
                    punkte += static_cast<int>(e.m_pLwPolylinie->m_aPunkte.size());
            }
            EXPECT_EQ(punkte, static_cast<int>(werte[6]));
            EXPECT_NEAR(l->m_Grenzen.m_dMinX, werte[7], kToleranz);
            EXPECT_NEAR(l->m_Grenzen.m_dMinY, werte[8], kToleranz);
            EXPECT_NEAR(l->m_Grenzen.m_dMaxX, werte[9], kToleranz);
            EXPECT_NEAR(l->m_Grenzen.m_dMaxY, werte[10], kToleranz);
        }
        ASSERT_EQ(erwartet.gesamt.size(), 4u);
        EXPECT_NEAR(z.m_Grenzen.m_dMinX, erwartet.gesamt[0], kToleranz);
        EXPECT_NEAR(z.m_Grenzen.m_dMinY, erwartet.gesamt[1], kToleranz);
        EXPECT_NEAR(z.m_Grenzen.m_dMaxX, erwartet.gesamt[2], kToleranz);
        EXPECT_NEAR(z.m_Grenzen.m_dMaxY, erwartet.gesamt[3], kToleranz);

        // Recomputing the boxes of the read drawing gives the same extents.
        const CDxfGrenzen gelesen = z.m_Grenzen;
        z.BerechneAusdehnung();
        EXPECT_NEAR(z.m_Grenzen.m_dMinX, gelesen.m_dMinX, 1e-9);
        EXPECT_NEAR(z.m_Grenzen.m_dMaxY, gelesen.m_dMaxY, 1e-9);
    }
}

} // namespace
