// The tool dialog and the thread, angle-head and coolant dialogs without windows.
#include "WzTestHilfe.h"
#include "testhilfe/DxfText.h"

#include "kern/anwendung/WzTypNamen.h"
#include "kern/bildschirme/verwaltung/WzDialogeModell.h"

#include "plattform/AtomareDatei.h"

#include <gtest/gtest.h>

namespace wzdialogemodelltest {

namespace fs = std::filesystem;

namespace {

using wztest::DeutscherText;
using Modell = CWzDialogModell;

using kervtest::Dxf;
using kervtest::kSpindel;

// The KOLL_1 line runs from (-15, 0) to (15, -40), so it spans 30 across and 40 down.
// HalterzeichnungSetztHaltermasse expects exactly these as AD1 30 and AL1 40, so changing the
// coordinates means changing that test too.
const std::string kHalter =
    "0|SECTION|2|BLOCKS|0|BLOCK|2|WERKZEUG|0|LINE|8|0|10|-1|20|0|11|1|21|0|0|ENDBLK|0|ENDSEC|"
    "0|SECTION|2|ENTITIES|0|LINE|8|KOLL_1|10|-15|20|0|11|15|21|-40|"
    "0|INSERT|8|AUFN_1|2|WERKZEUG|10|0|20|0|0|ENDSEC|0|EOF";

// M8 stands in both blocks and differs only in Drehzahl, 2000 against 1800, so the speed alone
// tells which block was read. Gewindeparameter also relies on there being no steel entry and no
// M3.
const char* kGewinde = R"(<?xml version="1.0"?>
<Gewindevorgaben>
 <Belvarvorgaben><Aluminium><Gewindegroesse Korrekturfaktor="1" Durchmesser="8" Drehzahl="2000" Steigung="1.25" Kernbohrung="6.8">M8</Gewindegroesse></Aluminium></Belvarvorgaben>
 <Kundenvorgaben><Aluminium><Gewindegroesse Korrekturfaktor="1" Durchmesser="8" Drehzahl="1800" Steigung="1.25" Kernbohrung="6.8">M8</Gewindegroesse></Aluminium></Kundenvorgaben>
</Gewindevorgaben>
)";

class CUiAttrappe final : public IWzDialogOberflaeche {
public:
    void ZeigeFehler(const CFehlerDaten& f) override { fehler.push_back(f); }
    void Meldung(int n, const std::vector<std::string>& a) override
    {
        // Only the first argument is kept, after the number and a blank, as in "33861 <path>".
        // Tests that compare whole strings or prefixes depend on this form.
        meldungen.push_back(std::to_string(n) + (a.empty() ? "" : " " + a[0]));
    }
    bool Frage(int, const std::vector<std::string>&) override { return false; }
    // Stands in for the thread dialog: without an answer it acts as Cancel and leaves the values
    // alone, otherwise it overwrites them and reports OK. The incoming values are copied first, so
    // a test can check what the dialog was opened with.
    bool Gewindeparameter(SGewindeWerte& w) override
    {
        ++nGewinde;
        vorher = w;
        if (antwort)
            w = *antwort;
        return antwort.has_value();
    }
    std::vector<std::string> meldungen;
    std::vector<CFehlerDaten> fehler;
    std::optional<SGewindeWerte> antwort;
    SGewindeWerte vorher;
    int nGewinde = 0;
};

// Each test gets a fresh directory with one spindle and one holder drawing, and an empty record
// for place 3. The model writes into daten on OK, so the record must outlive the model that Oeffne
// returns.
class WzDialogTest : public ::testing::Test {
protected:
    WzDialogTest()
    {
        fs::create_directories(DxfDir());
        plattform::SchreibeDateiAtomar(DxfDir() / "Spindel.dxf", Dxf(kSpindel));
        plattform::SchreibeDateiAtomar(DxfDir() / "AHalter.dxf", Dxf(kHalter));
        daten.m_nPlatz = 3;
    }
    fs::path DxfDir() const { return u.dir.Pfad() / "dxf"; }
    // Place and type are read from daten at this moment for the limits, so a test has to fill the
    // record before calling this.
    std::unique_ptr<Modell> Oeffne()
    {
        CWzZeichnungsUmgebung umg{DxfDir(), "freie Aufnahme"};
        CWzDatenGrenzen g{daten.m_nPlatz, daten.m_nTyp, 10, 24000};
        auto m = std::make_unique<Modell>(daten, BaueWzTypNamen(wztest::DeutscheTexte()), umg, g, ui);
        m->Oeffne();
        return m;
    }
    // Uses the same name table that Oeffne hands to the model, so a type can be chosen and
    // compared by its shown text.
    std::string Typ(int t) const { return BaueWzTypNamen(wztest::DeutscheTexte())[t]; }

    wztest::CWzUmgebung u;
    CUiAttrappe ui;
    CWzDaten daten;
};

TEST(WzDialogZeilen, ZeilenNachTypUndAufnahme)
{
    // Shown rows by type, from the table of the dialog (row indices).
    const std::vector<int> sichtbar[8] = {
        {},
        {1, 3, 6, 8, 13, 14, 15, 16, 18},
        {1, 2, 3, 4, 6, 7, 8, 9, 13, 14, 15, 16, 18},
        {1, 2, 3, 4, 6, 8, 13, 14, 15, 16, 18},
        {1, 2, 3, 4, 7, 8, 9, 13, 14, 15, 16, 18},
        {0, 1, 8, 11, 12, 13, 14, 15, 16, 17, 18},
        {1, 2, 3, 4, 5, 7, 8, 9, 10, 13, 14, 15, 16, 18},
        {1, 3, 4, 7, 8, 9, 13, 14, 15, 16, 18},
    };
    // Types count from 1, so entry 0 of the table is an empty filler and t indexes it directly.
    // All 19 rows are asked, so a row that wrongly appears fails as well as one that is missing.
    for (int t = 1; t <= 7; ++t) {
        std::vector<int> v;
        for (int z = 0; z < 19; ++z)
            if (Modell::Art(t, z) != Modell::EArt::Versteckt)
                v.push_back(z);
        EXPECT_EQ(v, sichtbar[t]) << t;
        EXPECT_EQ(Modell::Art(t, 15), t == 4 ? Modell::EArt::Editierbar : Modell::EArt::Frei);
        EXPECT_EQ(Modell::Art(t, 8), t == 5 ? Modell::EArt::NurLesen : Modell::EArt::Editierbar);
    }
}

TEST_F(WzDialogTest, NeuesWerkzeugMitVorgabenUndGewindefluss)
{
    auto m = Oeffne();
    EXPECT_EQ(m->Titel(), 32777);
    // Seven types exist but six are offered for a new tool: the step drill is left out.
    ASSERT_EQ(m->Typliste().size(), 6u);
    for (const auto& n : m->Typliste())
        EXPECT_NE(n, Typ(WZ_TYP_STUFENBOHRER));
    EXPECT_EQ(m->Text(Modell::IDC_TYP), Typ(1));
    EXPECT_EQ(m->Text(Modell::IDC_L1), "90.0");
    EXPECT_EQ(m->Text(Modell::IDC_D1), "3.2");
    EXPECT_EQ(m->Aufnahmeliste(), (std::vector<std::string>{"AHalter", "freie Aufnahme"}));
    EXPECT_EQ(m->AufnahmeIndex(), 1);
    // With the generic holder its rows are editable.
    EXPECT_TRUE(m->Zeilen()[13].bEditierbar);
    EXPECT_FALSE(m->VorschauHinweis().size());

    // The answer must be set before the type is chosen, because WaehleTyp itself opens the thread
    // dialog for a tap.
    ui.antwort = SGewindeWerte{"M8", 1, 2000, 6.8, 100, 1.25};
    m->WaehleTyp(Typ(WZ_TYP_GEWINDEBOHRER));
    EXPECT_EQ(ui.nGewinde, 1);
    EXPECT_EQ(ui.vorher, (SGewindeWerte{"M5", 1, 0, 0, 0, 0}));
    const auto z = m->Zeilen();
    EXPECT_FALSE(z[2].bSichtbar);
    EXPECT_FALSE(z[3].bSichtbar);
    EXPECT_FALSE(z[4].bSichtbar);
    for (int r : {0, 8, 11, 12, 17}) {
        EXPECT_TRUE(z[r].bSichtbar) << r;
        EXPECT_FALSE(z[r].bEditierbar) << r;
    }
    // Positions count only the visible rows: rows 2 to 7 are hidden for a tap, so rows 0, 1 and 8
    // move together to positions 0, 1 and 2.
    EXPECT_EQ(z[0].nPosition, 0);
    EXPECT_EQ(z[1].nPosition, 1);
    EXPECT_EQ(z[8].nPosition, 2);
    EXPECT_TRUE(m->GewindeKnopfSichtbar());
    EXPECT_EQ(m->Wert(Modell::IDC_D1), 8.0);
    EXPECT_EQ(m->Wert(Modell::IDC_L2), 1.25);
    // The feed follows from speed times pitch, in metres: 2000 * 1.25 / 1000 = 2.5.
    EXPECT_DOUBLE_EQ(m->Wert(Modell::IDC_VB), 2.5);
    EXPECT_EQ(m->Text(Modell::IDC_MATERIAL), "Aluminium");
    // The core hole diameter of 6.8 is kept as a radius, 6.8 / 2 = 3.4.
    EXPECT_DOUBLE_EQ(m->Arbeitskopie().m_dRadius2, 3.4);

    // The record changes only with OK.
    EXPECT_FALSE(daten.HatWerkzeug());
    ASSERT_TRUE(m->OnOK().bOk);
    EXPECT_EQ(daten.m_nTyp, WZ_TYP_GEWINDEBOHRER);
    EXPECT_TRUE(daten.m_nStatus & WZ_STATUS_BELEGT);
    EXPECT_EQ(daten.m_dGewindegroesse, 8.0);
    EXPECT_EQ(daten.m_nPlatz, 3);
}

TEST_F(WzDialogTest, Laenge3FolgtDurchmesser3)
{
    auto m = Oeffne();
    m->WaehleTyp(Typ(WZ_TYP_FORMFRAESER_AK)); // L1 50, SL 12, AL1 10
    struct SFall {
        const char* d3;
        double l1;
        double l3;
    };
    // Below D3 20 the expected L3 is L1 - SL - AL1, capped at 5: 50 - 12 - 10 = 28 gives 5, 24
    // gives 2, and 20 gives -2, so there is no floor at zero. At D3 20 it is 0, although L1 50
    // would leave room.
    const SFall faelle[] = {{"20", 50, 0.0}, {"16", 50, 5.0}, {"18", 24, 2.0}, {"14", 20, -2.0}};
    for (const SFall& f : faelle) {
        EXPECT_TRUE(m->VerlasseFeld(Modell::IDC_L1, std::to_string(int(f.l1))).m_bAkzeptiert);
        EXPECT_TRUE(m->VerlasseFeld(Modell::IDC_D3, f.d3).m_bAkzeptiert);
        EXPECT_DOUBLE_EQ(m->Arbeitskopie().m_dLaenge3, f.l3) << f.d3;
    }
    // A value above its bound is refused and leaves the field.
    const CPruefErgebnis e = m->VerlasseFeld(Modell::IDC_L1, "171");
    EXPECT_FALSE(e.m_bAkzeptiert);
    // 20 is the L1 of the last case above, so the refused 171 has not reached the working copy.
    EXPECT_EQ(m->Wert(Modell::IDC_L1), 20.0);
    EXPECT_FALSE(m->VerlasseFeld(Modell::IDC_NAME, std::string(41, 'x')).m_bAkzeptiert);
}

// nFeld is the field found wrong, nFokus the one that gets the focus. They differ where the wrong
// field is no place to type: a tap without size leads to the thread button, a drill with a hidden
// L2 to L1.
TEST_F(WzDialogTest, Paarpruefungen)
{
    struct SFall {
        const char* name;
        int nTyp;
        double l1, r1, l2, r2;
        const char* strName;
        bool bOk;
        int nFeld, nFokus;
    };
    const SFall faelle[] = {
        {"Formfräser mit L2 ohne D2", WZ_TYP_FORMFRAESER, 90, 5, 3, 0, "F", true, 0, 0},
        {"Formfräser ohne Namen", WZ_TYP_FORMFRAESER, 90, 5, 0, 0, "", false, Modell::IDC_NAME, Modell::IDC_NAME},
        {"D1 und L1 null", WZ_TYP_FRAESER, 0, 0, 0, 0, "", true, 0, 0},
        {"Durchmesser ohne Länge", WZ_TYP_FRAESER, 0, 2, 0, 0, "", false, Modell::IDC_L1, Modell::IDC_L1},
        {"Fräser L2 ohne D2", WZ_TYP_FRAESER, 90, 2, 5, 0, "", false, Modell::IDC_D2, Modell::IDC_D2},
        {"Gewinde ohne Größe", WZ_TYP_GEWINDEBOHRER, 70, 0, 0, 0, "", false, Modell::IDC_D1, Modell::IDC_GEWINDE_KNOPF},
        {"Bohrer mit verstecktem L2", WZ_TYP_BOHRER, 90, 2, 5, 0, "", false, Modell::IDC_D2, Modell::IDC_L1},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // An accepted OK writes into daten, so every case starts from a new record.
        daten = CWzDaten{};
        daten.m_nPlatz = 3;
        daten.m_nTyp = static_cast<std::uint16_t>(f.nTyp);
        daten.m_strAufnahme = "freie Aufnahme";
        daten.m_dLaenge1 = f.l1;
        daten.m_dRadius1 = f.r1;
        daten.m_dLaenge2 = f.l2;
        daten.m_dRadius2 = f.r2;
        daten.m_strName = f.strName;
        const CWzDaten vorher = daten;
        auto m = Oeffne();
        EXPECT_EQ(m->Titel(), 33274);
        EXPECT_EQ(m->Typliste().size(), 1u);
        const auto e = m->OnOK();
        EXPECT_EQ(e.bOk, f.bOk);
        EXPECT_EQ(e.nFeld, f.nFeld);
        EXPECT_EQ(e.nFokus, f.nFokus);
        if (!f.bOk) {
            // A refused OK must leave the whole record as it was, not just the field at fault.
            EXPECT_EQ(daten, vorher);
        }
    }
}

TEST_F(WzDialogTest, HalterzeichnungSetztHaltermasse)
{
    daten.m_nTyp = WZ_TYP_BOHRER;
    daten.m_nStatus = WZ_STATUS_BELEGT;
    daten.m_dLaenge1 = 90;
    daten.m_dRadius1 = 2;
    daten.m_strAufnahme = "AHalter";
    daten.m_dAufnahmeLaenge1 = 12; // other than the drawing's 40 x 30
    daten.m_dAufnahmeRadius1 = 3;
    auto m = Oeffne();
    // The stored 12 and radius 3 give way to the drawing's measures as soon as the dialog opens.
    // That is also why row 13 is locked here, while it is editable with the generic holder.
    EXPECT_EQ(m->Wert(Modell::IDC_AL1), 40.0);
    EXPECT_EQ(m->Wert(Modell::IDC_AD1), 30.0);
    EXPECT_FALSE(m->Zeilen()[13].bEditierbar);
    EXPECT_EQ(m->AufnahmeIndex(), 0);
    // The collision layer comes hidden; the check box shows it.
    const CDxfLayer* koll = const_cast<CDxfZeichnung&>(m->Vorschau()).FindeLayer("KOLL_1");
    ASSERT_NE(koll, nullptr);
    EXPECT_EQ(koll->m_bSichtbar, 0);
    m->Kollisionskurve(true);
    EXPECT_EQ(koll->m_bSichtbar, 1);
    ASSERT_TRUE(m->OnOK().bOk);
    EXPECT_EQ(daten.m_dAufnahmeLaenge1, 40.0);
    // The dialog shows the diameter 30, the record holds the radius 15.
    EXPECT_EQ(daten.m_dAufnahmeRadius1, 15.0);

    // A holder without drawing: the preview is emptied with a note, never the last tool.
    m->WaehleAufnahme("AFehlt");
    EXPECT_EQ(m->VorschauHinweis(), "AFehlt.dxf");
    EXPECT_TRUE(m->Vorschau().m_aLayer.empty());
}

// Records the device points of every line.
class CLinienKontext final : public plattform::CGeraetekontext {
public:
    void GeraetLinie(plattform::CPoint a, plattform::CPoint b) override
    {
        punkte.push_back(a);
        punkte.push_back(b);
    }
    std::vector<plattform::CPoint> punkte;
};

TEST_F(WzDialogTest, VorschauInnerhalbDesRands)
{
    auto m = Oeffne();
    CLinienKontext dc;
    m->ZeichneVorschau(dc);
    ASSERT_FALSE(dc.punkte.empty());
    // The start values lie outside the allowed 10 to 290, so the first point replaces both.
    int nMinY = 1000, nMaxY = -1000;
    for (const auto& p : dc.punkte) {
        EXPECT_GE(p.x, 10);
        EXPECT_LE(p.x, 290);
        EXPECT_GE(p.y, 10);
        EXPECT_LE(p.y, 290);
        nMinY = std::min(nMinY, p.y);
        nMaxY = std::max(nMaxY, p.y);
    }
    // The taller extent fills the 280 pixels; the spindle (y = 60) is on top.
    EXPECT_EQ(nMinY, 10);
    EXPECT_EQ(nMaxY, 290);
}

TEST_F(WzDialogTest, Gewindeparameter)
{
    const fs::path konfig = u.dir.Pfad() / "konfig";
    CUiAttrappe melder;
    {
        CWzBohrparameterModell b(SGewindeWerte{"M6", 2, 900, 5, 95, 1});
        b.Oeffne(konfig, melder);
        EXPECT_EQ(melder.meldungen, (std::vector<std::string>{"33861 " + (konfig / "Gewindevorgaben.xml").string()}));
        EXPECT_FALSE(b.HatVorgaben());
        EXPECT_EQ(b.m_w.dDrehzahl, 900.0) << "the dialog stays open with the values given";
    }
    ASSERT_TRUE(plattform::SchreibeDateiAtomar(konfig / "Gewindevorgaben.xml", kGewinde));
    melder.meldungen.clear();
    CWzBohrparameterModell b(SGewindeWerte{"M6", 2, 900, 5, 95, 1});
    b.Oeffne(konfig, melder);
    EXPECT_TRUE(melder.meldungen.empty());
    b.WaehleGroesse("M8");
    // Choosing a size keeps nothing of the former values: the numbers go to 0 and the material
    // from 2 back to 1.
    EXPECT_EQ(b.m_w, (SGewindeWerte{"M8", 1, 0, 0, 0, 0}));
    EXPECT_FALSE(b.SetzeVorgabe(1, 2)) << "no firm values for steel";
    EXPECT_TRUE(b.SetzeVorgabe(2, 1));
    // 1800 shows that the customer block was read, and the file's factor 1 appears as 100 percent.
    // The way back is checked below, where 95 is written as 0.95.
    EXPECT_EQ(b.m_w, (SGewindeWerte{"M8", 1, 1800, 6.8, 100, 1.25}));
    b.m_w.dKorrektur = 95;
    EXPECT_TRUE(b.OnOK(melder));
    EXPECT_TRUE(melder.meldungen.empty());
    const auto text = plattform::LeseDateiBytes(konfig / "Gewindevorgaben.xml");
    ASSERT_TRUE(text);
    EXPECT_NE(std::string(text->begin(), text->end()).find("Korrekturfaktor=\"0.95\""), std::string::npos);

    // Customer values of a size the file lacks are reported, not dropped silently.
    b.WaehleGroesse("M3");
    b.m_w = SGewindeWerte{"M3", 1, 3000, 2.5, 100, 0.5};
    EXPECT_TRUE(b.OnOK(melder));
    ASSERT_EQ(melder.meldungen.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the message
    // number and ignores the argument after it.
    EXPECT_EQ(melder.meldungen[0].rfind("34728", 0), 0u);
}

TEST_F(WzDialogTest, WinkelkopfListeUndKuehlmittel)
{
    CUiAttrappe melder;
    auto liste = WinkelkopfListe(u.dir.Pfad() / "fehlt", "kein Winkelkopf", melder);
    EXPECT_EQ(liste, std::vector<std::string>{"kein Winkelkopf"});
    ASSERT_EQ(melder.fehler.size(), 1u);
    EXPECT_EQ(melder.fehler[0].m_nFehlerort, 90001);
    EXPECT_EQ(melder.fehler[0].m_nFehlerNr, 114);
    EXPECT_EQ(melder.fehler[0].m_strZeilentext.rfind("Failure in Directory ", 0), 0u);
    // The content is arbitrary, since the list needs only the file name without its ending. The
    // drawings in the same directory must not show up in it.
    plattform::SchreibeDateiAtomar(DxfDir() / "Kopf90.wk", "x");
    liste = WinkelkopfListe(DxfDir(), "kein Winkelkopf", melder);
    EXPECT_EQ(liste, (std::vector<std::string>{"kein Winkelkopf", "Kopf90"}));
    EXPECT_TRUE(CWzKuehlmittelWerte::PruefeIntervall(150).m_bAkzeptiert);
    EXPECT_FALSE(CWzKuehlmittelWerte::PruefeIntervall(151).m_bAkzeptiert);
    EXPECT_FALSE(CWzKuehlmittelWerte::PruefeIntervall(-1).m_bAkzeptiert);

    // Chosen in the tool dialog: the flag and name go into the working copy.
    auto m = Oeffne();
    m->OnWinkelkopf("Kopf90", "kein Winkelkopf");
    EXPECT_EQ(m->Arbeitskopie().m_bWinkelkopf, 1);
    EXPECT_EQ(m->Arbeitskopie().m_strWinkelkopf, "Kopf90");
    // The second argument is the caption that means no head, so choosing that very text clears the
    // flag.
    m->OnWinkelkopf("kein Winkelkopf", "kein Winkelkopf");
    EXPECT_EQ(m->Arbeitskopie().m_bWinkelkopf, 0);
    m->OnKuehlmittel({20, 1, 1});
    EXPECT_EQ(m->Arbeitskopie().m_nSpruehintervall, 20);
}

} // namespace

} // namespace wzdialogemodelltest
