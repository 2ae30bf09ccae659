#pragma once
// The base of the evaluation environment's tests: the program context, the definition files,
// German texts, the error and test-output collectors, and the configuration the context points
// at once a test has filled it.

#include "AuswertungsTestdaten.h"

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/anwendung/DeutscheTexte.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CTestausgabeSammler final : public ITestausgabe {
public:
    void ZeigeTestausgabe(const std::string& text) override { m_aTexte.push_back(text); }
    std::vector<std::string> m_aTexte;
};

class AuswertungsTest : public ::testing::Test {
protected:
    CProgrammKontext m_Kontext;
    CBasisDateiListe m_BasisDateien;
    plattform::CStringtabelle m_Texte = DeutscheTexte();
    CFehlerSammler m_Senke;
    CTestausgabeSammler m_Ausgabe;
    CZedivorevDaten m_Maschine;
    std::vector<CSpannbockDaten> m_Spannboecke;
    CAufspannplatzVerwaltung m_Plaetze;
    CSpannbockVerwaltung m_Verwaltung;
    CWzDatenArray m_Werkzeuge;
};
