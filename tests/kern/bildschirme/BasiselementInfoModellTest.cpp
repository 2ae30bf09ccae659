// The base-element information sheet without windows: the list's text order and item data,
// the data page's texts and parameter rows, and the selection rules of the editor's and the
// test display's documents.
#include "kern/bildschirme/bearbeitungsgaenge/BasiselementInfoModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/bildschirme/produktion/SpannbockPosModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CInfoDokument : public IBasiselementDokument {
public:
    const std::vector<CBasisEintrag*>& Elemente() const override { return m_a; }
    CBasisEintrag* Aktuell() const override { return m_p; }
    void SetzeAktuell(CBasisEintrag* p) override { m_p = p; }
    std::vector<CBasisEintrag*> m_a;
    CBasisEintrag* m_p = nullptr;
};

TEST(BasiselementInfoModell, ZeilenAlsTextSortiertUndWahl)
{
    std::vector<std::unique_ptr<CBasisEintrag>> besitz;
    CInfoDokument dok;
    for (int i = 0; i < 12; ++i) {
        besitz.push_back(std::make_unique<CBasisEintrag>());
        besitz.back()->m_nSeite = static_cast<short>(i % 7);
        besitz.back()->m_nStatus = i == 9 ? 1 : 0;
        *besitz.back()->m_pstrMakroId = "M00000" + std::to_string(i % 10);
        dok.m_a.push_back(besitz.back().get());
    }
    const auto text = [](int n) { return "T" + std::to_string(n); };
    const auto zeilen = CBasiselementInfoModell::Zeilen(dok.m_a, text);
    std::string folge;
    for (const auto& z : zeilen)
        folge += z.strNummer + " ";
    EXPECT_EQ(folge, "1 10 11 12 2 3 4 5 6 7 8 9 ");
    ASSERT_EQ(zeilen[1].strNummer, "10");
    EXPECT_EQ(zeilen[1].nIndex, 9);
    EXPECT_EQ(zeilen[1].nZustandsbild, 1) << "a faulty element";
    EXPECT_EQ(zeilen[0].nZustandsbild, 3);
    // Element i lies on side i % 7: 1 oben, 4 links; 0 and 3 have no name.
    EXPECT_EQ(zeilen[4].aZellen[2], "T32899"); // row "2": side 1
    EXPECT_EQ(zeilen[0].aZellen[2], "");       // row "1": side 0
    EXPECT_EQ(zeilen[6].aZellen[2], "");       // row "4": side 3
    EXPECT_EQ(zeilen[7].aZellen[2], "T32900"); // row "5": side 4
    EXPECT_EQ(zeilen[7].aZellen[3], "M000004");

    // Picking row "10" makes element 10 (index 9) current; a row outside the array does not.
    EXPECT_TRUE(CBasiselementInfoModell::Gewaehlt(dok, zeilen[1]));
    EXPECT_EQ(dok.m_p, dok.m_a[9]);
    SBasiselementZeile fremd;
    fremd.nIndex = 12;
    EXPECT_FALSE(CBasiselementInfoModell::Gewaehlt(dok, fremd));
    EXPECT_EQ(dok.m_p, dok.m_a[9]);
    // After a refill the current element's row is the selected one.
    EXPECT_EQ(CBasiselementInfoModell::Fuelle(dok, zeilen), 1);
    // Not listed: the first element becomes current, its row taken; empty: none.
    CBasisEintrag fremdesElement;
    dok.m_p = &fremdesElement;
    EXPECT_EQ(CBasiselementInfoModell::Fuelle(dok, zeilen), 0);
    EXPECT_EQ(dok.m_p, dok.m_a[0]);
    dok.m_a.clear();
    EXPECT_EQ(CBasiselementInfoModell::Fuelle(dok, {}), -1);
    EXPECT_EQ(dok.m_p, nullptr);
}

TEST(BasiselementInfoModell, DatenseiteMitParameternUndWerkzeug)
{
    CWzTypNamen namen;
    for (std::size_t i = 0; i < namen.size(); ++i)
        namen[i] = "Typ" + std::to_string(i);
    CWzDatenArray wz;
    wz.SetSize(3);
    wz[2].m_dLaenge1 = 120.5;
    wz[2].m_dRadius1 = 4.0;
    CBasisEintrag e;
    *e.m_pstrBasisDatei = "B000001";
    e.m_Verfahrbereich = {1, 2, 3, 4, 5, 6};
    e.m_WzAnforderung.m_nWzTyp = 3;
    e.m_WzAnforderung.m_nWzPlatz = 2;
    e.m_aAufrufU.resize(25);
    e.m_aAufrufU[0].m_dWert = 12.34;
    e.m_aAufrufU[0].m_strName = "X-Relativ";

    SBasiselementDaten d = CBasiselementInfoModell::Daten(&e, &wz, namen);
    EXPECT_EQ(d.strElement, " B000001 ");
    EXPECT_EQ(d.aBereich[5], "     6.0 ");
    EXPECT_EQ(d.strWzTyp, " Typ3 ");
    EXPECT_EQ(d.strWzLaenge, "  120.50 ");
    EXPECT_EQ(d.strWzDurchmesser, "    8.00 ");
    ASSERT_EQ(d.aParameter.size(), 20u) << "25 parameters show 20 rows";
    EXPECT_EQ(d.aParameter[0].strNummer, " 1 ");
    EXPECT_EQ(d.aParameter[0].strWert, "    12.3 ");
    EXPECT_EQ(d.aParameter[0].strEinheit, " mm ");
    EXPECT_EQ(d.aParameter[0].strName, "X-Relativ");
    EXPECT_EQ(d.aParameter[19].strNummer, " 20 ");

    // Three parameters, no tool place: tool type 0's name and eight blanks.
    e.m_aAufrufU.resize(3);
    e.m_WzAnforderung.m_nWzPlatz = 0;
    d = CBasiselementInfoModell::Daten(&e, &wz, namen);
    EXPECT_EQ(d.aParameter.size(), 3u);
    EXPECT_EQ(d.strWzTyp, " Typ0 ");
    EXPECT_EQ(d.strWzLaenge, "        ");
    EXPECT_EQ(d.strWzDurchmesser, "        ");
    // No element: everything empty, no rows.
    d = CBasiselementInfoModell::Daten(nullptr, &wz, namen);
    EXPECT_EQ(d.strElement + d.strWzTyp + d.aBereich[0], "");
    EXPECT_TRUE(d.aParameter.empty());
}

TEST(BasiselementInfoModell, DokumenteDesEditorsUndDerTestanzeige)
{
    // The editor: the current call becomes the last call that lists the element.
    CBgDatenDokument dok;
    for (int i = 0; i < 3; ++i)
        dok.bg.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
    for (std::vector<std::uint16_t> ind : {std::vector<std::uint16_t>{0, 1}, {2}, {1}}) {
        dok.bg.m_aMakroEintraege.push_back(std::make_unique<CMakroEintrag>());
        dok.bg.m_aMakroEintraege.back()->m_aBasisIndizes = ind;
    }
    CBgDatenInfoDokument info(dok);
    ASSERT_EQ(info.Elemente().size(), 3u);
    info.SetzeAktuell(info.Elemente()[1]);
    EXPECT_EQ(dok.pElement, dok.bg.m_aBasisEintraege[1].get());
    EXPECT_EQ(dok.pAufruf, dok.bg.m_aMakroEintraege[2].get());
    info.SetzeAktuell(info.Elemente()[0]);
    EXPECT_EQ(dok.pAufruf, dok.bg.m_aMakroEintraege[0].get());
    info.SetzeAktuell(nullptr);
    EXPECT_EQ(dok.pAufruf, nullptr);

    // The test display: the chosen element brings its pass.
    struct : IBgDebugOberflaeche {
        void Warte(const bool&) override {}
        void Aktualisiere() override {}
    } ui;
    CAufspannplatzVerwaltung* pKeine = nullptr;
    CBgDebugModell debug(ui, pKeine);
    dok.bg.m_aBasisEintraege[2]->m_pBgDaten = &dok.bg;
    debug.m_aElemente = {dok.bg.m_aBasisEintraege[2].get()};
    const auto zeilen = CBasiselementInfoModell::Zeilen(debug.Elemente(), {});
    ASSERT_TRUE(CBasiselementInfoModell::Gewaehlt(debug, zeilen[0]));
    EXPECT_EQ(debug.m_pAktuellesElement, dok.bg.m_aBasisEintraege[2].get());
    EXPECT_EQ(debug.m_pAktuelleBgDaten, &dok.bg);
}

TEST(BasiselementInfoModell, SpannbockPositionierungListetNurBearbeitungenDerGruppe)
{
    // The clamp positioning screen with two places: in group 2 only the machining elements
    // (kind 1) of group 2 are listed, place by place; empty areas and other kinds are not.
    struct : ISpannbockPosOberflaeche {
        void Meldung(int, const std::string&) override {}
        EBgAntwort Frage(int, EBgKnoepfe, bool) override { return EBgAntwort::Abbrechen; }
        void Statuszeile(int) override {}
        void Aktualisiere(int) override {}
    } ui;
    std::vector<std::unique_ptr<CBasisEintrag>> besitz; // outlives the places that list them
    CSpannbockPosModell modell(CSpannbockPosUmgebung{}, ui);
    modell.m_aAufspannplaetze.resize(2);
    const auto element = [&](std::size_t nPlatz, std::size_t nGruppe, unsigned char nArt) {
        besitz.push_back(std::make_unique<CBasisEintrag>());
        besitz.back()->m_nElementart = nArt;
        modell.m_aAufspannplaetze[nPlatz].m_aElementGruppe[nGruppe].push_back(besitz.back().get());
        return besitz.back().get();
    };
    CBasisEintrag* a = element(1, 1, CBasisEintrag::BASISEINTRAG_AUSSCHNITT);
    // An empty area the clamp search made belongs to its place.
    auto* leer = new CBasisEintrag;
    leer->m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    modell.m_aAufspannplaetze[0].m_aElementGruppe[1].push_back(leer);
    CBasisEintrag* b = element(0, 1, CBasisEintrag::BASISEINTRAG_AUSSCHNITT);
    element(0, 1, 0);
    element(0, 0, CBasisEintrag::BASISEINTRAG_AUSSCHNITT);
    CBasisEintrag* c = element(1, 1, CBasisEintrag::BASISEINTRAG_AUSSCHNITT);
    modell.m_nAktiveGruppe = 1;
    CSpannbockPosInfoDokument info(modell);
    info.ElementlisteNeu();
    EXPECT_EQ(info.Elemente(), (std::vector<CBasisEintrag*>{b, a, c}));
    // Choosing sets the current element and nothing besides.
    CBgDaten* vorher = modell.m_pAktuellerBg;
    const auto zeilen = CBasiselementInfoModell::Zeilen(info.Elemente(), {});
    ASSERT_TRUE(CBasiselementInfoModell::Gewaehlt(info, zeilen[2]));
    EXPECT_EQ(modell.m_pAktuellesElement, c);
    EXPECT_EQ(modell.m_pAktuellerBg, vorher);
    // Another group rebuilds from scratch.
    modell.m_nAktiveGruppe = 2;
    info.ElementlisteNeu();
    EXPECT_TRUE(info.Elemente().empty());
}

} // namespace
