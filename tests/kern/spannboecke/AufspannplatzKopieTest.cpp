// A clamping place owns its pass copies and its empty-area elements: a copy of the place must
// stand on its own once the source is destroyed (run under ASan, a stale pointer shows).
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

#include "kern/datenmodell/BgDaten.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A pass with two macro calls and six elements, each linked to its predecessor.
std::unique_ptr<CBgDaten> Pass()
{
    auto bg = std::make_unique<CBgDaten>();
    bg->m_Kopfdaten.m_strBgName = "BGE00012.01";
    for (int m = 0; m < 2; ++m) {
        bg->m_aMakroEintraege.push_back(std::make_unique<CMakroEintrag>());
        bg->m_aMakroEintraege.back()->m_pBesitzer = bg.get();
    }
    for (int i = 0; i < 6; ++i) {
        auto e = std::make_unique<CBasisEintrag>();
        e->m_pBgDaten = bg.get();
        *e->m_pstrElementname = "B" + std::to_string(i);
        if (i > 0)
            e->m_nVorgaenger = bg->m_aBasisEintraege.back()->GibKennung();
        bg->m_aBasisEintraege.push_back(std::move(e));
    }
    return bg;
}

// The pass set up on the place; groups 1 and 2 share elements, group 3 holds an empty area
// derived from element 4.
std::unique_ptr<CAufspannplatz> BelegterPlatz()
{
    auto platz = std::make_unique<CAufspannplatz>();
    platz->m_nStatus = PLATZ_GERUESTET;
    platz->m_nAnzahlBg = 1;
    platz->m_dBearbeitungVon = 10.0;
    platz->m_dBearbeitungBis = 20.0;
    platz->m_dVerfahrVon = 5.0;
    platz->m_dVerfahrBis = 25.0;
    platz->m_abGruppeOk = {1, 0, 1};
    platz->m_bElementArt1 = 1;
    platz->m_nNummerArt1 = 3;
    platz->m_bElementArt2 = 1;
    platz->m_nNummerArt2 = 4;
    platz->m_nSpannbockgruppe = 2;
    platz->m_nSpannbockMaske = 0x0A;
    platz->m_dPosition = 1500.0;
    platz->m_apBgDaten[0] = Pass();
    const auto& e = platz->m_apBgDaten[0]->m_aBasisEintraege;
    platz->m_aElementGruppe[0] = {e[0].get(), e[1].get(), e[2].get()};
    platz->m_aElementGruppe[1] = {e[2].get(), e[3].get()};
    auto* leer = new CBasisEintrag();
    leer->m_nElementart = CBasisEintrag::BASISEINTRAG_LEERBEREICH;
    leer->m_pBgDaten = platz->m_apBgDaten[0].get();
    leer->m_nQuellelement = e[4]->GibKennung();
    *leer->m_pstrElementname = "leer";
    platz->m_aElementGruppe[2] = {e[5].get(), leer};
    return platz;
}

void PruefeKopie(const CAufspannplatz& k)
{
    EXPECT_EQ(k.m_nStatus, PLATZ_GERUESTET);
    EXPECT_EQ(k.m_nAnzahlBg, 1);
    EXPECT_EQ(k.m_dBearbeitungVon, 10.0);
    EXPECT_EQ(k.m_dBearbeitungBis, 20.0);
    EXPECT_EQ(k.m_dVerfahrVon, 5.0);
    EXPECT_EQ(k.m_dVerfahrBis, 25.0);
    EXPECT_EQ(k.m_abGruppeOk, (std::array<std::uint8_t, 3>{1, 0, 1}));
    EXPECT_EQ(k.m_bElementArt1, 1);
    EXPECT_EQ(k.m_nNummerArt1, 3);
    EXPECT_EQ(k.m_bElementArt2, 1);
    EXPECT_EQ(k.m_nNummerArt2, 4);
    EXPECT_EQ(k.m_nSpannbockgruppe, 2);
    EXPECT_EQ(k.m_nSpannbockMaske, 0x0A);
    EXPECT_EQ(k.m_dPosition, 1500.0);

    ASSERT_NE(k.m_apBgDaten[0], nullptr);
    EXPECT_EQ(k.m_apBgDaten[1], nullptr);
    const CBgDaten& bg = *k.m_apBgDaten[0];
    EXPECT_EQ(bg.m_Kopfdaten.m_strBgName, "BGE00012.01");
    ASSERT_EQ(bg.m_aMakroEintraege.size(), 2u);
    for (const auto& m : bg.m_aMakroEintraege)
        EXPECT_EQ(m->m_pBesitzer, &bg);
    ASSERT_EQ(bg.m_aBasisEintraege.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bg.m_aBasisEintraege[i]->m_pBgDaten, &bg);
        EXPECT_EQ(bg.FindeBasisEintrag(bg.m_aBasisEintraege[i]->m_nVorgaenger),
                  i == 0 ? nullptr : bg.m_aBasisEintraege[i - 1].get());
    }

    const auto& e = bg.m_aBasisEintraege;
    EXPECT_EQ(k.m_aElementGruppe[0],
              (std::vector<CBasisEintrag*>{e[0].get(), e[1].get(), e[2].get()}));
    EXPECT_EQ(k.m_aElementGruppe[1], (std::vector<CBasisEintrag*>{e[2].get(), e[3].get()}));
    ASSERT_EQ(k.m_aElementGruppe[2].size(), 2u);
    EXPECT_EQ(k.m_aElementGruppe[2][0], e[5].get());
    const CBasisEintrag* leer = k.m_aElementGruppe[2][1];
    EXPECT_EQ(leer->m_nElementart, CBasisEintrag::BASISEINTRAG_LEERBEREICH);
    EXPECT_EQ(*leer->m_pstrElementname, "leer");
    EXPECT_EQ(leer->m_pBgDaten, &bg);
    EXPECT_EQ(bg.FindeBasisEintrag(leer->m_nQuellelement), e[4].get());
}

TEST(AufspannplatzKopie, KopieLebtOhneQuelle)
{
    auto quelle = BelegterPlatz();
    const CBasisEintrag* leerQuelle = quelle->m_aElementGruppe[2][1];
    CAufspannplatz kopie(*quelle);
    EXPECT_NE(kopie.m_aElementGruppe[2][1], leerQuelle);
    EXPECT_NE(kopie.m_apBgDaten[0].get(), quelle->m_apBgDaten[0].get());
    quelle.reset();
    PruefeKopie(kopie);
}

TEST(AufspannplatzKopie, ZuweisungGibtAlteLeerbereicheUndPaesseFrei)
{
    auto quelle = BelegterPlatz();
    // The target already holds a pass and empty areas of its own: they must not leak.
    CAufspannplatz ziel;
    {
        auto alt = BelegterPlatz();
        ziel = *alt;
    }
    ziel.m_apBgDaten[1] = Pass();
    ziel = *quelle;
    quelle.reset();
    PruefeKopie(ziel);
}

TEST(AufspannplatzKopie, FremderEintragWirdNichtUebernommen)
{
    // An entry that belongs to neither pass of the source would point into the source.
    CBasisEintrag fremd; // outlives the place that lists it
    auto quelle = BelegterPlatz();
    quelle->m_aElementGruppe[1].push_back(&fremd);
    const CAufspannplatz kopie(*quelle);
    EXPECT_EQ(kopie.m_aElementGruppe[1].size(), 2u);
}

TEST(AufspannplatzKopie, VerwaltungWaechstUndSchrumpftMitBelegtenPlaetzen)
{
    // Growing the place array moves the places; the moved places keep their passes.
    CAufspannplatzVerwaltung v;
    v.m_aAufspannplaetze.push_back(std::move(*BelegterPlatz()));
    v.m_aAufspannplaetze.resize(12);
    PruefeKopie(v.m_aAufspannplaetze[0]);
    EXPECT_EQ(v.m_aAufspannplaetze[11].m_apBgDaten[0], nullptr);

    // A copy of the whole array, as the clamp positioning screen takes one.
    std::vector<CAufspannplatz> kopie = v.m_aAufspannplaetze;
    v.m_aAufspannplaetze.clear();
    PruefeKopie(kopie[0]);
}

} // namespace
