// The evaluation environment the program builds over its context: complete only with a loaded
// configuration and an open tool table, machine offsets read from the configuration, and the
// NC writer's own checks behind the data model's ports.
#include "AuswertungsFixture.h"

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/anwendung/DeutscheTexte.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

namespace {

class Auswertungsumgebung : public AuswertungsTest {
protected:
    void LadeKonfiguration()
    {
        m_Maschine.m_aBezugsvektoren = {CVektor(0, 0, 0), CVektor(0, 250, 0)};
        m_Maschine.m_dZMax = 700.0;
        m_Maschine.m_nAnzahlWerkzeugplaetze = 20;
        m_Maschine.m_nAnzahlMagazinplaetze = 16;
        m_Spannboecke.resize(2);
        m_Spannboecke[0].m_dYNull = 40.0, m_Spannboecke[0].m_dZNull = 850.0;
        m_Spannboecke[1].m_dYNull = 99.0, m_Spannboecke[1].m_dZNull = 99.0;
        ZeigeKonfiguration(m_Kontext, m_Maschine, m_Spannboecke, m_Plaetze, m_Verwaltung);
    }
};

TEST_F(Auswertungsumgebung, VollstaendigNurMitKonfigurationUndWerkzeugtabelle)
{
    CAuswertungsumgebung u(m_Kontext, m_BasisDateien, m_Texte, m_Senke, m_Ausgabe);
    EXPECT_FALSE(u.Aktualisiere());
    LadeKonfiguration();
    EXPECT_FALSE(u.Aktualisiere()) << "no tool table open";
    m_Kontext.g_pWzDatenArray = &m_Werkzeuge;
    m_Kontext.m_Verzeichnisse.g_strMakroVerzeichnis = "/m";
    m_Kontext.g_bFehlerAnzeigen = true;
    ASSERT_TRUE(u.Aktualisiere());
    EXPECT_TRUE(u.Basis().IstVollstaendig());
    EXPECT_TRUE(u.Nc().IstVollstaendig());
    EXPECT_EQ(u.Nc().pWzDaten, &m_Werkzeuge);
    EXPECT_EQ(u.Basis().makroVerzeichnis, "/m");
    EXPECT_EQ(u.Basis().pFehlerSofort, &m_Senke);

    // Closing the tool table is seen at the next update; the addresses stay.
    const CBasisUmgebung* pBasis = &u.Basis();
    m_Kontext.g_pWzDatenArray = nullptr;
    m_Kontext.g_bFehlerAnzeigen = false;
    EXPECT_FALSE(u.Aktualisiere());
    EXPECT_EQ(&u.Basis(), pBasis);
    EXPECT_EQ(u.Nc().pWzDaten, nullptr);
    EXPECT_EQ(u.Basis().pFehlerSofort, nullptr);
}

TEST_F(Auswertungsumgebung, MaschinenversatzAusDerKonfiguration)
{
    CAuswertungsumgebung u(m_Kontext, m_BasisDateien, m_Texte, m_Senke, m_Ausgabe);
    const IMaschinenversatz& v = *u.Basis().pMaschinenversatz;
    // Nothing loaded: every answer 0, no variant to try.
    EXPECT_EQ(v.GibAnzahlVarianten(), 0);
    EXPECT_EQ(v.GibSpannbockOffsetY(), 0.0);
    EXPECT_EQ(v.GibVarianteOffsetY(0), 0.0);

    // The port reads the configuration at each call, so a later load counts without update.
    LadeKonfiguration();
    EXPECT_EQ(v.GibSpannbockOffsetY(), 40.0);
    EXPECT_EQ(v.GibSpannbockZNullposition(), 850.0);
    EXPECT_EQ(v.GibAnzahlVarianten(), 2);
    const struct {
        int nIndex;
        double dY;
    } faelle[] = {{0, 0.0}, {1, 250.0}, {2, 0.0}, {-1, 0.0}};
    for (const auto& f : faelle)
        EXPECT_EQ(v.GibVarianteOffsetY(f.nIndex), f.dY) << f.nIndex;
    EXPECT_EQ(v.GibAnzahlWerkzeugplaetze(), 20);
    EXPECT_EQ(v.GibAnzahlMagazinplaetze(), 16);
    EXPECT_EQ(v.GibZMaxPosition(), 700.0);
}

TEST_F(Auswertungsumgebung, DiePruefungenSindDieDesNcSchreibers)
{
    LadeKonfiguration();
    m_Kontext.g_pWzDatenArray = &m_Werkzeuge;
    CAuswertungsumgebung u(m_Kontext, m_BasisDateien, m_Texte, m_Senke, m_Ausgabe);
    ASSERT_TRUE(u.Aktualisiere());

    CBasisEintrag e(&u.Basis());
    e.m_nSeite = 1;
    e.m_dRichtungZ = -1.0;
    EXPECT_EQ(u.Basis().pRichtungspruefung->PruefeRichtungsvektor(e), 1);
    EXPECT_DOUBLE_EQ(e.m_dWinkel3, 90.0);

}

} // namespace
