// The machining-pass record: what a new pass holds, and that a copy stands on its own once the
// source is gone (calls, entries, links and the profile's side table all inside the copy).
#include "kern/datenmodell/BgDaten.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = CParameterTabelle;

TEST(BgDatenNeu, ArraysTabelleUndSeitentabelle)
{
    const CBgDaten bg;
    EXPECT_EQ(bg.m_nStatus, 2);
    EXPECT_EQ(bg.m_dDateiVersion, 6.0);
    EXPECT_EQ(bg.m_nZeilenzaehler, 0);
    EXPECT_EQ(bg.m_nAufspannplatz, -1);
    EXPECT_EQ(bg.m_adVersatz, (std::array<double, 3>{0.0, 0.0, 0.0}));

    struct Fall {
        T::Slot slot;
        const CParameterArray* pArray;
        std::size_t nGroesse;
    };
    const Fall faelle[] = {
        {T::W, &bg.m_aW, 20}, {T::E, &bg.m_aE, 9}, {T::V, &bg.m_aV, 0},
        {T::G, &bg.m_aG, 20}, {T::P, &bg.m_aP, 14}, {T::U, &bg.m_aU, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.slot);
        EXPECT_EQ(bg.m_ParameterTabelle.Array(f.slot), f.pArray);
        EXPECT_EQ(f.pArray->size(), f.nGroesse);
    }
    for (T::Slot leer : {T::O, T::S, T::T})
        EXPECT_EQ(bg.m_ParameterTabelle.Array(leer), nullptr);

    const CParameterEintrag& g18 = bg.m_aG[18];
    EXPECT_EQ(g18.m_dWert, 1.0);
    EXPECT_EQ(g18.m_nArt, 4);
    EXPECT_EQ(g18.m_nAchsCode, 30);
    EXPECT_EQ(bg.m_aG[17].m_dWert, 0.0);

    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(bg.m_anSeitentabelle[s], (std::array<int, 5>{s, 0, 1, 2, 3}));
    // The top side unturned leaves the profile's axes where they are.
    EXPECT_EQ(bg.ProfilAusrichtung().anAchsCode, (std::array<short, 3>{20, 22, 24}));
    EXPECT_EQ(bg.ProfilAusrichtung().pSeitentabelle, &bg.m_anSeitentabelle);
}

// A pass with two macro calls and six base entries, each after the first linked to its
// predecessor, as an evaluation with predecessor statements leaves them.
class BgDatenKopie : public ::testing::Test {
protected:
    void SetUp() override
    {
        q = std::make_unique<CBgDaten>();
        q->m_nStatus = 0;
        q->m_Kopfdaten.m_strBgName = "BGE00012.01";
        q->m_ProfilDaten.m_strDateiname = "123456.01";
        q->m_ProfilDaten.m_dKollMax[CProfilDaten::Z] = 80.0;
        q->m_ProfilDaten.m_pSeitentabelle = &q->m_anSeitentabelle;
        q->m_aG[3].m_dWert = 7.5;
        q->m_aU.resize(2);
        q->m_dLaenge = 1250.0;
        q->m_Fehler.m_Daten.m_nFehlerort = 7009;
        for (int m = 0; m < 2; ++m) {
            auto p = std::make_unique<CMakroEintrag>();
            p->m_pBesitzer = q.get();
            p->m_AufrufDaten.m_strMakroDateiId = m == 0 ? "M000001" : "M000002";
            // An evaluation points the call's table at the pass's arrays.
            p->m_Tabelle.SetzeArray(T::G, &q->m_aG);
            p->m_Tabelle.SetzeArray(T::P, &q->m_aP);
            p->m_Tabelle.SetzeArray(T::W, &q->m_aW);
            for (int i = 0; i < 3; ++i)
                p->m_aBasisIndizes.push_back(static_cast<std::uint16_t>(m * 3 + i));
            q->m_aMakroEintraege.push_back(std::move(p));
        }
        for (int i = 0; i < 6; ++i) {
            auto e = std::make_unique<CBasisEintrag>();
            e->m_pBgDaten = q.get();
            *e->m_pstrElementname = "B" + std::to_string(i);
            if (i > 0) {
                e->m_nVorgaenger = q->m_aBasisEintraege.back()->GibKennung();
                q->m_aBasisEintraege.back()->m_nNachfolger = e->GibKennung();
            }
            q->m_aBasisEintraege.push_back(std::move(e));
        }
    }

    // Everything the copy holds must be its own: checked after the source is destroyed.
    static void PruefeEigenstaendig(const CBgDaten& k)
    {
        EXPECT_EQ(k.m_nStatus, 0);
        EXPECT_EQ(k.m_Kopfdaten.m_strBgName, "BGE00012.01");
        EXPECT_EQ(k.m_ProfilDaten.m_strDateiname, "123456.01");
        EXPECT_EQ(k.m_ProfilDaten.m_dKollMax[CProfilDaten::Z], 80.0);
        EXPECT_EQ(k.m_ProfilDaten.m_pSeitentabelle, &k.m_anSeitentabelle);
        EXPECT_EQ(k.m_aG[3].m_dWert, 7.5);
        EXPECT_EQ(k.m_aG[18].m_dWert, 1.0);
        EXPECT_EQ(k.m_aU.size(), 2u);
        EXPECT_EQ(k.m_dLaenge, 1250.0);
        EXPECT_EQ(k.m_Fehler.m_Daten.m_nFehlerort, 7009);
        // The table points at the copy's own arrays, never into the source.
        EXPECT_EQ(k.m_ParameterTabelle.Array(T::W), &k.m_aW);
        EXPECT_EQ(k.m_ParameterTabelle.Array(T::E), &k.m_aE);
        EXPECT_EQ(k.m_ParameterTabelle.Array(T::V), &k.m_aV);
        EXPECT_EQ(k.m_ParameterTabelle.Array(T::G), &k.m_aG);
        EXPECT_EQ(k.m_ParameterTabelle.Array(T::P), &k.m_aP);
        EXPECT_EQ(k.m_ParameterTabelle.Array(T::U), &k.m_aU);

        ASSERT_EQ(k.m_aMakroEintraege.size(), 2u);
        for (const auto& m : k.m_aMakroEintraege) {
            EXPECT_EQ(m->m_pBesitzer, &k);
            // Filled again by the call's next evaluation, with the copy's arrays.
            EXPECT_EQ(m->m_Tabelle.Array(T::G), nullptr);
            EXPECT_EQ(m->m_Tabelle.Array(T::P), nullptr);
            EXPECT_EQ(m->m_Tabelle.Array(T::W), nullptr);
        }
        EXPECT_EQ(k.m_aMakroEintraege[1]->m_AufrufDaten.m_strMakroDateiId, "M000002");
        EXPECT_EQ(k.m_aMakroEintraege[1]->m_aBasisIndizes,
                  (std::vector<std::uint16_t>{3, 4, 5}));

        ASSERT_EQ(k.m_aBasisEintraege.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            const CBasisEintrag& e = *k.m_aBasisEintraege[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(e.m_pBgDaten, &k);
            EXPECT_EQ(*e.m_pstrElementname, "B" + std::to_string(i));
            EXPECT_EQ(k.FindeBasisEintrag(e.m_nVorgaenger),
                      i == 0 ? nullptr : k.m_aBasisEintraege[i - 1].get());
            EXPECT_EQ(k.FindeBasisEintrag(e.m_nNachfolger),
                      i == 5 ? nullptr : k.m_aBasisEintraege[i + 1].get());
        }
    }

    std::unique_ptr<CBgDaten> q;
};

TEST_F(BgDatenKopie, KopieLebtOhneQuelle)
{
    CBgDaten kopie(*q);
    q.reset();
    PruefeEigenstaendig(kopie);
}

TEST_F(BgDatenKopie, ZuweisungErsetztVorhandeneEintraege)
{
    CBgDaten ziel;
    ziel.m_aMakroEintraege.push_back(std::make_unique<CMakroEintrag>());
    ziel.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
    ziel.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
    ziel = *q;
    q.reset();
    PruefeEigenstaendig(ziel);

    const CBgDaten& selbst = ziel;
    ziel = selbst; // a self-assignment changes nothing
    PruefeEigenstaendig(ziel);
}

TEST_F(BgDatenKopie, FremdeSeitentabelleBleibtBeimZiel)
{
    // Only the pass's own side table is re-pointed; the target keeps its own pointer otherwise.
    const CSeitentabelle fremd = SeitentabelleGrundstellung();
    q->m_ProfilDaten.m_pSeitentabelle = &fremd;
    CBgDaten kopie(*q);
    EXPECT_EQ(kopie.m_ProfilDaten.m_pSeitentabelle, nullptr);
}

TEST(BgDatenIndex, EintragDesPasses)
{
    CBgDaten bg;
    for (int i = 0; i < 3; ++i)
        bg.m_aBasisEintraege.push_back(std::make_unique<CBasisEintrag>());
    const CBasisEintrag fremd;
    EXPECT_EQ(bg.IndexVon(bg.m_aBasisEintraege[2].get()), 2);
    EXPECT_EQ(bg.IndexVon(&fremd), -1);
    EXPECT_EQ(bg.IndexVon(nullptr), -1);
}

} // namespace
