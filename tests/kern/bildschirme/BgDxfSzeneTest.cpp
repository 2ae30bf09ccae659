// The collision view's scene from a real machining pass: what an update builds and rebuilds,
// and the frame it renders into the GL recorder (the cut through the stencil buffer, the
// clamps each document kind draws, the guard against a nested call).
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfDokumente.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/Spannbock.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/GlSenke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using plattform::CGlRekorder;
using Befehl = plattform::CGlRekorder::CBefehl;

namespace {

class CDokument : public IBgDxfDokument {
public:
    EBgDxfDokument Art() const override { return eArt; }
    CBgDaten* Bearbeitung() const override { return pBg; }
    const CBasisEintrag* AusgewaehltesElement() const override { return pAuswahl; }
    const std::vector<CSpannbock>* SpannbockListe() const override { return pListe; }
    const std::vector<CAufspannplatz>* Aufspannplaetze() const override { return pPlaetze; }

    const std::vector<CAufspannplatz>* pPlaetze = nullptr;
    EBgDxfDokument eArt = EBgDxfDokument::Editor;
    CBgDaten* pBg = nullptr;
    const CBasisEintrag* pAuswahl = nullptr;
    const std::vector<CSpannbock>* pListe = nullptr;
};

// A box profile 100 wide, 50 high and 1000 long, set up on place 1 at X 500, with one bore of
// radius 10 and depth 20 on the top at y 50 (tool place 3: radius 5, length 150), four clamps
// of left offset 10 at clearance 20.
class BgDxfSzene : public ::testing::Test {
protected:
    BgDxfSzene()
    {
        m_Wz.SetSize(10);
        m_Wz[3].m_dRadius1 = 5.0;
        m_Wz[3].m_dSchneidenlaenge = 30.0;
        m_Wz[3].m_dLaenge1 = 150.0;
        m_Maschine.m_aBezugsvektoren = {CVektor()};
        m_Maschine.m_nAnzahlSpannboecke = 4;
        m_Maschine.m_dSpannbockAbstand = 20.0;
        m_SpannbockDaten.resize(4);
        for (CSpannbockDaten& d : m_SpannbockDaten)
            d.m_dOffsetLinks = 10.0;
        m_Plaetze.m_aAufspannplaetze.resize(2);
        m_Plaetze.m_aAufspannplaetze[1].m_dPosition = 500.0;
        m_Nc.pMaschinendaten = &m_Maschine;
        m_Nc.pSpannbockDaten = &m_SpannbockDaten;
        m_Nc.pAufspannplaetze = &m_Plaetze;
        m_Nc.pWzDaten = &m_Wz;
        m_pModell = std::make_unique<CBgDxfModell>(CBgDxfUmgebung{&m_Nc, {}});

        CBgDaten::ErzeugeErsatzKontur(m_Bg.m_Kontur, 50.0, 100.0);
        m_Bg.m_Kontur.m_bGeladen = 1;
        m_Bg.m_Kontur.BerechneAusdehnung();
        CProfilDaten& p = m_Bg.m_ProfilDaten;
        p.m_strDateiname = "000001.01";
        p.m_dKollMax[CProfilDaten::Y] = 100.0;
        p.m_dKollMax[CProfilDaten::Z] = 50.0;
        p.m_dProfillaenge = 1000.0;
        m_Bg.m_dLaenge = 1000.0;
        m_Bg.m_nAufspannplatz = 1;

        auto e = std::make_unique<CBasisEintrag>();
        e->m_nSeite = 1;
        e->m_nStatus = 0;
        e->m_WzAnforderung.m_nWzPlatz = 3;
        e->m_dRichtungX = 1.0;
        e->m_dXMin = 390.0;
        e->m_dXMax = 410.0;
        e->m_aPParameter.resize(13);
        e->m_aPParameter[10].m_dWert = 1000.0;
        e->m_aPParameter[11].m_dWert = 100.0;
        e->m_aPParameter[12].m_dWert = 50.0;
        CGraphikelementAufruf a;
        a.m_nTyp = 2;
        for (double w : {400.0, 50.0, 0.0, 10.0, 20.0}) {
            CParameterEintrag par;
            par.m_dWert = w;
            a.m_aParameter.push_back(par);
        }
        e->m_aGraphikelementAufrufe.push_back(a);
        m_pElement = e.get();
        m_Bg.m_aBasisEintraege.push_back(std::move(e));

        m_Dok.pBg = &m_Bg;
        m_Dok.pAuswahl = m_pElement;
    }

    bool Update(int nHinweis = CBgDxfModell::HINWEIS_NORMAL)
    {
        return m_pModell->OnUpdate(m_Dok, nHinweis, 800, 600, m_3d);
    }

    // The state calls of a recording, without geometry and matrices.
    static std::vector<Befehl> Zustaende(const CGlRekorder& gl)
    {
        std::vector<Befehl> v;
        for (const Befehl& b : gl.m_aBefehle)
            if (b.art >= Befehl::SCHALTE && b.art != Befehl::MATRIXMODUS && b.art != Befehl::FRUSTUM)
                v.push_back(b);
        return v;
    }

    // The z of every translation, where the clamps show their place along the profile.
    static std::set<float> Verschiebungen(const CGlRekorder& gl)
    {
        std::set<float> s;
        for (const Befehl& b : gl.m_aBefehle)
            if (b.art == Befehl::VERSCHIEBE)
                s.insert(b.w[2]);
        return s;
    }

    CWzDatenArray m_Wz;
    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_SpannbockDaten;
    CAufspannplatzVerwaltung m_Plaetze;
    CNcUmgebung m_Nc;
    CBgDaten m_Bg;
    CBasisEintrag* m_pElement = nullptr;
    CDokument m_Dok;
    CBg3dZustand m_3d;
    std::unique_ptr<CBgDxfModell> m_pModell;
};

} // namespace

TEST_F(BgDxfSzene, UpdateIn2DBuildsSectionsToolOutlineAndDisplay)
{
    Update();
    CBgDxfModell& m = *m_pModell;
    EXPECT_EQ(m.Element(), m_pElement);
    EXPECT_NEAR(m.Winkel().x, 90.0, 1e-9);
    EXPECT_NEAR(m.Winkel().y, 270.0, 1e-9);
    EXPECT_NEAR(m.Winkel().z, 0.0, 1e-9);
    // The section as placed, the two side drawings of its edges.
    EXPECT_TRUE(m.Schnitt().IstGeladen());
    EXPECT_NEAR(m.Schnitt().m_dBreite, 100.0, 1e-9);
    ASSERT_EQ(m.Vorderseite().m_aLayer.size(), 1u);
    EXPECT_EQ(m.Vorderseite().m_aLayer[0].m_aElemente.size(), 3u);
    EXPECT_NEAR(m.Vorderseite().m_Grenzen.m_dMaxX, 400.0, 1e-9);
    EXPECT_NEAR(m.Rueckseite().m_Grenzen.m_dMinX, -400.0, 1e-9);
    // The bore is wider than the tool: four tool centres in the cross-section.
    EXPECT_EQ(m.KonturPunktAnzahl(), 4);
    EXPECT_EQ(m.Ansichtsseite(), 1);
    EXPECT_EQ(m.AktuellerSchritt(), 0);
    // The display drawing holds the section and the outline.
    const CDxfZeichnung& a = m.Anzeige();
    EXPECT_TRUE(a.IstGeladen());
    EXPECT_TRUE(std::any_of(a.m_aLayer.begin(), a.m_aLayer.end(),
                            [](const CDxfLayer& l) { return l.m_strName == "Elemente" && l.m_aElemente.size() == 4; }));
    // A new profile at its own scale: the current mapping is the own-scale one.
    EXPECT_EQ(m.AktuelleAbbildung().nAusdehnungX, m.EigeneAbbildung().nAusdehnungX);
    EXPECT_GT(m.EigeneAbbildung().nAusdehnungX, 0);
    // The fit leaves room for the tool: 150 on both sides, 150 above.
    EXPECT_EQ(m.EinpassAbbildung().nUrsprungX, static_cast<int>(-150.0 * m.EinpassAbbildung().dMassstab));
}

TEST_F(BgDxfSzene, SecondUpdateRebuildsOnlyTheMappingAndTheStepMovesTheTool)
{
    Update();
    CBgDxfModell& m = *m_pModell;
    const int nSchnitte = m.Schnitt().m_nKopienzaehler;
    const int nAnzeigen = m.Anzeige().m_nKopienzaehler;

    Update(CBgDxfModell::HINWEIS_EINPASSEN);
    EXPECT_EQ(m.Schnitt().m_nKopienzaehler, nSchnitte);
    EXPECT_EQ(m.Anzeige().m_nKopienzaehler, nAnzeigen);
    EXPECT_EQ(m.AktuelleAbbildung().nAusdehnungX, m.EinpassAbbildung().nAusdehnungX);
    EXPECT_EQ(m.AktuelleAbbildung().nUrsprungY, m.EinpassAbbildung().nUrsprungY);

    // A step rebuilds the display drawing with the tool at the next point; steps beyond the
    // points are clamped into them.
    m.Schritt(+1);
    Update();
    EXPECT_EQ(m.AktuellerSchritt(), 1);
    EXPECT_GT(m.Anzeige().m_nKopienzaehler, nAnzeigen);
    m.Schritt(+6);
    Update();
    EXPECT_EQ(m.AktuellerSchritt(), 3);
    m.Schritt(-9);
    Update();
    EXPECT_EQ(m.AktuellerSchritt(), 0);
}

TEST_F(BgDxfSzene, NoPassNoContourOrTheBottomSideLeaveTheViewEmpty)
{
    struct SFall {
        const char* szName;
        void (*pStoere)(CDokument&, CBgDaten&, CBasisEintrag&);
    };
    const SFall faelle[] = {
        {"no pass", [](CDokument& d, CBgDaten&, CBasisEintrag&) { d.pBg = nullptr; }},
        {"another profile without contour",
         [](CDokument&, CBgDaten& bg, CBasisEintrag&) {
             bg.m_Kontur.LoescheInhalt();
             bg.m_ProfilDaten.m_strDateiname = "000002.01";
         }},
        {"element on the bottom", [](CDokument&, CBgDaten&, CBasisEintrag& e) { e.m_nSeite = 3; }},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        Update();
        ASSERT_TRUE(m_pModell->Anzeige().IstGeladen());
        f.pStoere(m_Dok, m_Bg, *m_pElement);
        Update();
        EXPECT_FALSE(m_pModell->Anzeige().IstGeladen());
        EXPECT_EQ(m_pModell->KonturPunktAnzahl(), 0);
        EXPECT_EQ(m_pModell->AktuelleAbbildung().nAusdehnungX, static_cast<int>(CDxfZeichnung::LOGISCHER_BEREICH));
        EXPECT_EQ(m_pModell->AktuelleAbbildung().nUrsprungX, 0);
        // Restored, the next update shows the pass again.
        m_Dok.pBg = &m_Bg;
        m_pElement->m_nSeite = 1;
        m_Bg.m_ProfilDaten.m_strDateiname = "000001.01";
        if (!m_Bg.m_Kontur.IstGeladen()) {
            CBgDaten::ErzeugeErsatzKontur(m_Bg.m_Kontur, 50.0, 100.0);
            m_Bg.m_Kontur.m_bGeladen = 1;
            m_Bg.m_Kontur.BerechneAusdehnung();
        }
        Update();
        EXPECT_TRUE(m_pModell->Anzeige().IstGeladen());
    }
}

TEST_F(BgDxfSzene, OwnScaleIn3DSetsAFreshFrustumAroundTheBodies)
{
    m_3d.b3d = m_3d.bDrehen = true;
    // A new profile at its own scale gets a fresh frustum; an ordinary update keeps it.
    EXPECT_TRUE(Update());
    EXPECT_FALSE(Update());
    EXPECT_TRUE(Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB));
    CBgDxfModell& m = *m_pModell;
    // The measuring pass wrote the bore's tool centres at its mouth and its bottom.
    EXPECT_EQ(m.KonturPunktAnzahl(), 8);
    const CBgDxfFrustum& f = m.Frustum();
    EXPECT_EQ(f.dNah, 50000.0);
    EXPECT_NEAR(f.dFern, 50000.0 + m.Szene().dTiefe, 1e-9);
    EXPECT_NEAR(f.dHalbeBreite / f.dHalbeHoehe, 800.0 / 600.0, 1e-9);
    EXPECT_NEAR(f.vDrehzentrum.x, m.SzenenMitte().x, 1e-9);

    // The projection: the near plane moved in by the section depth, the eye between the planes.
    m_3d.dVerschiebung = 30.0;
    CGlRekorder gl;
    m.SetzeProjektion(m_3d, gl);
    ASSERT_EQ(gl.m_aBefehle.size(), 5u);
    EXPECT_EQ(gl.m_aBefehle[0].art, Befehl::MATRIXMODUS);
    EXPECT_EQ(gl.m_aBefehle[0].n[0], static_cast<long long>(plattform::EGlMatrix::PROJEKTION));
    EXPECT_EQ(gl.m_aBefehle[2].art, Befehl::FRUSTUM);
    EXPECT_EQ(gl.m_aBefehle[2].d[4], 50030.0);
    EXPECT_EQ(gl.m_aBefehle[2].d[5], f.dFern);
    EXPECT_FLOAT_EQ(gl.m_aBefehle[3].w[2], static_cast<float>(-((f.dFern - f.dNah) / 2.0 + f.dNah)));
    EXPECT_EQ(gl.m_aBefehle[4].n[0], static_cast<long long>(plattform::EGlMatrix::MODELVIEW));
    EXPECT_FALSE(gl.m_bFehler);
}

// The profile alone is turned about its middle in the frame the bodies and the profile body
// are drawn in (x = -width, y = height, z = -length): the frame's placement then puts that point
// in the middle of the view.
TEST_F(BgDxfSzene, TheProfileSceneCentreIsTheBarsMiddle)
{
    m_3d.b3d = m_3d.bDrehen = true;
    m_Dok.pAuswahl = nullptr;
    EXPECT_TRUE(Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB));
    const CVektor& c = m_pModell->Frustum().vDrehzentrum;
    EXPECT_DOUBLE_EQ(c.x, -50.0);
    EXPECT_DOUBLE_EQ(c.y, 25.0);
    EXPECT_DOUBLE_EQ(c.z, -500.0);

    // The profile body, placed at its offset (-50, -25, 0) for a 100 x 50 section 1000 long,
    // spans x -50..50, y -25..25, z -1000..0; the centre is shifted like the bodies, by
    // (-x0, y0, 0) = (50, -25, 0): the last translation of every placement brings the bar's
    // middle (0, 0, -500) to the origin.
    CGlRekorder gl;
    ASSERT_TRUE(m_pModell->ZeichneSzene(m_Dok, m_3d, gl));
    std::vector<std::array<float, 3>> aVerschiebungen;
    for (const auto& b : gl.m_aBefehle)
        if (b.art == Befehl::VERSCHIEBE)
            aVerschiebungen.push_back({b.w[0], b.w[1], b.w[2]});
    ASSERT_EQ(aVerschiebungen.size(), 2u) << "the profile body, placed once";
    EXPECT_EQ(aVerschiebungen[0], (std::array<float, 3>{-50.0f, -25.0f, 0.0f}));
    EXPECT_EQ(aVerschiebungen[1], (std::array<float, 3>{0.0f, 0.0f, 500.0f}));
}

TEST_F(BgDxfSzene, CutRendersTheStencilStepsInOrder)
{
    m_3d.b3d = m_3d.bDrehen = true;
    Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
    CGlRekorder gl;
    ASSERT_TRUE(m_pModell->ZeichneSzene(m_Dok, m_3d, gl));
    EXPECT_FALSE(gl.m_bFehler);

    using F = plattform::EGlFaehigkeit;
    using V = plattform::EGlVergleich;
    using S = plattform::EGlStencil;
    auto schalte = [](F f, bool b) {
        Befehl x;
        x.art = Befehl::SCHALTE;
        x.n = {static_cast<long long>(f), b, 0};
        return x;
    };
    auto wert = [](Befehl::EArt art, long long n0, long long n1 = 0, long long n2 = 0) {
        Befehl x;
        x.art = art;
        x.n = {n0, n1, n2};
        return x;
    };
    auto tiefe = [](double d) {
        Befehl x;
        x.art = Befehl::LOESCHTIEFE;
        x.d[0] = d;
        return x;
    };
    auto v = [](V f) { return static_cast<long long>(f); };
    auto s = [](S a) { return static_cast<long long>(a); };
    const long long hinten = static_cast<long long>(plattform::EGlSeite::HINTEN);
    const long long vorne = static_cast<long long>(plattform::EGlSeite::VORNE);
    const std::vector<Befehl> soll = {
        schalte(F::FLAECHEN_AUSSONDERN, false), schalte(F::STENCILTEST, false), schalte(F::TIEFENTEST, true),
        wert(Befehl::FARBMASKE, 0),
        // 2: front faces count up (the stencil is clear from the start of the frame)
        schalte(F::FLAECHEN_AUSSONDERN, true),
        wert(Befehl::TIEFENMASKE, 0), schalte(F::STENCILTEST, true), wert(Befehl::STENCILFUNKTION, v(V::IMMER), 0, 0),
        wert(Befehl::STENCILAKTION, s(S::BEHALTEN), s(S::BEHALTEN), s(S::ERHOEHEN)), wert(Befehl::AUSSONDERN, hinten),
        // 3: back faces count down
        wert(Befehl::STENCILAKTION, s(S::BEHALTEN), s(S::BEHALTEN), s(S::VERMINDERN)), wert(Befehl::AUSSONDERN, vorne),
        // 4: the bodies' farthest faces where the count is not zero
        schalte(F::FLAECHEN_AUSSONDERN, false), wert(Befehl::TIEFENMASKE, 1), tiefe(0.0),
        wert(Befehl::LOESCHE, plattform::GL_PUFFER_TIEFE), wert(Befehl::TIEFENFUNKTION, v(V::GROESSER)),
        wert(Befehl::STENCILFUNKTION, v(V::UNGLEICH), 0x80, 0x7F),
        wert(Befehl::STENCILAKTION, s(S::BEHALTEN), s(S::BEHALTEN), s(S::BEHALTEN)),
        // 5: mark the profile
        wert(Befehl::STENCILAKTION, s(S::BEHALTEN), s(S::BEHALTEN), s(S::ERSETZEN)),
        // 6: the profile where nothing is cut, and the back faces of its inside where it was
        // marked: 0x80 passes the back faces' test, a count below it neither test
        tiefe(1.0), wert(Befehl::LOESCHE, plattform::GL_PUFFER_TIEFE), wert(Befehl::TIEFENFUNKTION, v(V::KLEINER)),
        wert(Befehl::FARBMASKE, 1), wert(Befehl::STENCILFUNKTION_VORNE, v(V::GLEICH), 0, 0xFF),
        wert(Befehl::STENCILFUNKTION_HINTEN, v(V::GLEICH), 0, 0x7F),
        wert(Befehl::STENCILAKTION, s(S::BEHALTEN), s(S::BEHALTEN), s(S::BEHALTEN)),
        // 7
        schalte(F::STENCILTEST, false),
    };
    const std::vector<Befehl> alle = Zustaende(gl);
    // The cut starts where the colour writes go off.
    auto start = std::find_if(alle.begin(), alle.end(),
                              [](const Befehl& b) { return b.art == Befehl::FARBMASKE && b.n[0] == 0; });
    ASSERT_NE(start, alle.end());
    start -= 3;
    std::vector<Befehl> ist;
    for (auto it = start; it != alle.end(); ++it)
        if (it->art != Befehl::MATERIAL && it->art != Befehl::FERTIG)
            ist.push_back(*it);
    ASSERT_GE(ist.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ist[i].art, soll[i].art);
        EXPECT_EQ(ist[i].n, soll[i].n);
        EXPECT_EQ(ist[i].d[0], soll[i].d[0]);
    }
    EXPECT_EQ(ist.size(), soll.size()) << "nothing after the cut but the end of the frame";
    EXPECT_FALSE(gl.Eingeschaltet(F::STENCILTEST));
    EXPECT_EQ(gl.m_aBefehle.back().art, Befehl::FERTIG);
}

TEST_F(BgDxfSzene, WithoutToolCentresOnlyTheProfileBodyIsDrawn)
{
    m_3d.b3d = m_3d.bDrehen = true;
    Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
    CGlRekorder mitSchnitt;
    m_pModell->ZeichneSzene(m_Dok, m_3d, mitSchnitt);

    // A call type without 3D body leaves the element without tool centres.
    m_pElement->m_aGraphikelementAufrufe[0].m_nTyp = 99;
    m_pModell->Vergiss(false);
    Update();
    ASSERT_EQ(m_pModell->KonturPunktAnzahl(), 0);
    CGlRekorder gl;
    ASSERT_TRUE(m_pModell->ZeichneSzene(m_Dok, m_3d, gl));
    EXPECT_FALSE(gl.m_bFehler);
    // The body once, against three times with the cut; no stencil, no machining bodies.
    ASSERT_FALSE(gl.m_aVierecke.empty());
    EXPECT_EQ(mitSchnitt.m_aVierecke.size(), 3 * gl.m_aVierecke.size());
    EXPECT_TRUE(gl.Gruppen().empty());
    for (const Befehl& b : gl.m_aBefehle)
        EXPECT_FALSE(b.art == Befehl::SCHALTE && b.n[0] == static_cast<long long>(plattform::EGlFaehigkeit::STENCILTEST) &&
                     b.n[1] == 1);
}

TEST_F(BgDxfSzene, ClampsDrawnByDocumentKind)
{
    // Reference x = position + 10 - 20; the pass spans [500, 1500] on its place.
    std::vector<CSpannbock> liste(4);
    const double adPos[4] = {110.5, 310.5, 810.5, 1610.5};
    for (std::size_t i = 0; i < 4; ++i)
        liste[i].m_dPosition = adPos[i];
    m_Dok.pListe = &liste;
    m_3d.b3d = m_3d.bDrehen = true;
    auto gezeichnet = [&](EBgDxfDokument art) {
        m_Dok.eArt = art;
        m_pModell->Vergiss(true);
        Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
        CGlRekorder gl;
        m_pModell->ZeichneSzene(m_Dok, m_3d, gl);
        EXPECT_FALSE(gl.m_bFehler);
        // A clamp stands at z = -(position - place offset).
        const std::set<float> z = Verschiebungen(gl);
        std::vector<int> a;
        for (int i = 0; i < 4; ++i)
            if (z.count(static_cast<float>(-(adPos[i] - 500.0))))
                a.push_back(i);
        return a;
    };
    EXPECT_EQ(gezeichnet(EBgDxfDokument::Editor), std::vector<int>{});
    // From the last clamp left of the start to the last before the end.
    EXPECT_EQ(gezeichnet(EBgDxfDokument::Testanzeige), (std::vector<int>{1, 2}));
    // The first clamp already reaches the end: none.
    for (std::size_t i = 0; i < 4; ++i)
        liste[i].m_dPosition = 1600.5 + static_cast<double>(i);
    const std::vector<int> aKeine = gezeichnet(EBgDxfDokument::Testanzeige);
    EXPECT_TRUE(aKeine.empty());
    const std::set<float> z = [&] {
        CGlRekorder gl;
        m_pModell->ZeichneSzene(m_Dok, m_3d, gl);
        return Verschiebungen(gl);
    }();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(z.count(static_cast<float>(-(liste[i].m_dPosition - 500.0))), 0u) << i;
}

TEST_F(BgDxfSzene, ANestedCallDrawsNothing)
{
    m_3d.b3d = m_3d.bDrehen = true;
    Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
    // A sink that runs the scene once more from inside, as a nested event loop would.
    struct CVerschachtelt : CGlRekorder {
        CBgDxfModell* pModell = nullptr;
        const IBgDxfDokument* pDok = nullptr;
        const CBg3dZustand* pZustand = nullptr;
        CGlRekorder innen;
        int nErgebnis = -1;
        void Glanz(float f) override
        {
            CGlRekorder::Glanz(f);
            if (nErgebnis < 0)
                nErgebnis = pModell->ZeichneSzene(*pDok, *pZustand, innen) ? 1 : 0;
        }
    } gl;
    gl.pModell = m_pModell.get();
    gl.pDok = &m_Dok;
    gl.pZustand = &m_3d;
    ASSERT_TRUE(m_pModell->ZeichneSzene(m_Dok, m_3d, gl));
    EXPECT_EQ(gl.nErgebnis, 0);
    EXPECT_TRUE(gl.innen.Leer());
    EXPECT_FALSE(gl.m_aVierecke.empty());
    // The guard is released afterwards.
    CGlRekorder danach;
    EXPECT_TRUE(m_pModell->ZeichneSzene(m_Dok, m_3d, danach));
    EXPECT_FALSE(danach.Leer());
}

TEST_F(BgDxfSzene, VolumesAreGreenOnlyWhenAskedAndAnEmptyPassOnlyClears)
{
    m_3d.b3d = m_3d.bDrehen = true;
    Update(CBgDxfModell::HINWEIS_EIGENER_MASSSTAB);
    auto gruen = [](const CGlRekorder& gl) {
        std::size_t n = 0;
        for (const auto& g : gl.Gruppen())
            for (const auto& e : g.ecken)
                n += e.farbe[0] == 0.0f && e.farbe[1] == 1.0f && e.farbe[2] == 0.0f;
        return n;
    };
    CGlRekorder ohne;
    m_pModell->ZeichneSzene(m_Dok, m_3d, ohne);
    EXPECT_EQ(gruen(ohne), 0u);
    m_3d.bVolumen = true;
    CGlRekorder mit;
    m_pModell->ZeichneSzene(m_Dok, m_3d, mit);
    EXPECT_GT(gruen(mit), 0u);

    // Without a pass the frame is cleared and finished, nothing else.
    m_Dok.pBg = nullptr;
    CGlRekorder leer;
    EXPECT_TRUE(m_pModell->ZeichneSzene(m_Dok, m_3d, leer));
    ASSERT_EQ(leer.m_aBefehle.size(), 2u);
    EXPECT_EQ(leer.m_aBefehle[0].art, Befehl::LOESCHE);
    EXPECT_EQ(leer.m_aBefehle[0].n[0],
              plattform::GL_PUFFER_FARBE | plattform::GL_PUFFER_TIEFE | plattform::GL_PUFFER_STENCIL);
    EXPECT_EQ(leer.m_aBefehle[1].art, Befehl::FERTIG);
}

TEST_F(BgDxfSzene, TheScreensDocumentsFeedTheScene)
{
    // The editor: without a selected element the selected macro call's entries count.
    CBgDatenDokument editor;
    editor.bg = m_Bg;
    CMakroEintrag aufruf;
    aufruf.m_aBasisIndizes = {0};
    editor.pAufruf = &aufruf;
    CBgDxfEditorDokument e(editor);
    m_pModell->OnUpdate(e, 0, 800, 600, m_3d);
    EXPECT_EQ(m_pModell->Element(), editor.bg.m_aBasisEintraege[0].get());
    EXPECT_EQ(m_pModell->KonturPunktAnzahl(), 4);
    editor.pAufruf = nullptr;
    m_pModell->OnUpdate(e, 0, 800, 600, m_3d);
    EXPECT_EQ(m_pModell->Element(), nullptr);

    // The test display: its current pass and element, the clamp list of its group.
    struct : IBgDebugOberflaeche {
        void Warte(const bool&) override {}
        void Aktualisiere() override {}
    } ui;
    CAufspannplatzVerwaltung* pKeine = nullptr;
    CBgDebugModell anzeige(ui, pKeine);
    anzeige.m_pAktuelleBgDaten = &m_Bg;
    anzeige.m_pAktuellesElement = m_pElement;
    anzeige.m_nGruppe = 1;
    CSpannbockVerwaltung verwaltung;
    const CSpannbockVerwaltung* pVerwaltung = nullptr;
    CBgDxfTestanzeigeDokument t(anzeige, pVerwaltung);
    EXPECT_EQ(t.Bearbeitung(), &m_Bg);
    EXPECT_EQ(t.AusgewaehltesElement(), m_pElement);
    EXPECT_EQ(t.SpannbockListe(), nullptr) << "no clamp administration loaded";
    pVerwaltung = &verwaltung;
    EXPECT_EQ(t.SpannbockListe(), &verwaltung.m_aSpannbockListen[1]);

    // A document with places of its own measures the pass's span from them: the clamp at
    // 1310.5 (reference 1300.5) lies within [500, 1500] on the machine's place 1, beyond
    // [1500, 2500] on the document's.
    std::vector<CSpannbock> liste(4);
    const double adPos[4] = {110.5, 1310.5, 2810.5, 3610.5};
    for (std::size_t i = 0; i < 4; ++i)
        liste[i].m_dPosition = adPos[i];
    m_Dok.pListe = &liste;
    m_Dok.eArt = EBgDxfDokument::Testanzeige;
    std::vector<CAufspannplatz> eigene(2);
    eigene[1].m_dPosition = 1500.0;
    m_3d.b3d = m_3d.bDrehen = true;
    auto erster = [&](double dOffset) {
        m_pModell->Vergiss(true);
        m_pModell->OnUpdate(m_Dok, CBgDxfModell::HINWEIS_EIGENER_MASSSTAB, 800, 600, m_3d);
        CGlRekorder gl;
        m_pModell->ZeichneSzene(m_Dok, m_3d, gl);
        const std::set<float> z = Verschiebungen(gl);
        for (int i = 0; i < 4; ++i)
            if (z.count(static_cast<float>(-(adPos[i] - dOffset))))
                return i;
        return -1;
    };
    EXPECT_EQ(erster(500.0), 0);
    m_Dok.pPlaetze = &eigene;
    EXPECT_EQ(erster(1500.0), 1);
}

TEST_F(BgDxfSzene, AnElementOnAFaceIsShownOnTheSideDrawing)
{
    struct SFall {
        const char* szName;
        short nSeite;
        int nEbene;
        double dVon, dBis; // the display drawing's x extent
    };
    // The start face shows the edges running forward from x 0, the end face those ending at x 0.
    const SFall faelle[] = {{"start face", 5, 2, 0.0, 400.0}, {"end face", 6, 3, -400.0, 0.0}};
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.szName);
        m_pElement->m_nSeite = f.nSeite;
        m_pElement->m_dRichtungX = -1.0;
        CGraphikelementAufruf& a = m_pElement->m_aGraphikelementAufrufe[0];
        a.m_nTyp = 1; // a slot 10 wide and 5 deep at height 20
        for (std::size_t i = 0; i < a.m_aParameter.size(); ++i)
            a.m_aParameter[i].m_dWert = 0.0;
        a.m_aParameter[0].m_dWert = 20.0;
        a.m_aParameter[3].m_dWert = 10.0;
        CParameterEintrag tiefe;
        tiefe.m_dWert = 5.0;
        a.m_aParameter.push_back(tiefe);
        m_pModell->Vergiss(false);
        Update();
        EXPECT_EQ(m_pModell->Ansichtsseite(), f.nEbene);
        EXPECT_EQ(m_pModell->KonturPunktAnzahl(), 4);
        const CDxfZeichnung& d = m_pModell->Anzeige();
        ASSERT_TRUE(d.IstGeladen());
        // The side drawing's edges, not the 100 wide section.
        EXPECT_NEAR(d.m_Grenzen.m_dMinX, f.dVon, 1e-6);
        EXPECT_NEAR(d.m_Grenzen.m_dMaxX, f.dBis, 1e-6);
        a.m_aParameter.pop_back();
    }
}
