#pragma once
// A parameter table as an owner builds it, for the tests of the parameter language.
//
// Every owner (machining pass, macro call, base entry) keeps its parameter arrays and points
// the nine slots of its table at them; a slot may stay empty. Tests fill the arrays with values
// and kinds, run a line against the table and look at the arrays and the error record.

#include "kern/datenmodell/ParameterTabelle.h"
#include "testhilfe/FehlerSammler.h"

#include <gtest/gtest.h>

inline CParameterEintrag Parameter(double dWert, short nArt, short nAchsCode = 30)
{
    CParameterEintrag p;
    p.m_dWert = dWert;
    p.m_nArt = nArt;
    p.m_nAchsCode = nAchsCode;
    return p;
}

inline bool operator==(const CParameterEintrag& a, const CParameterEintrag& b)
{
    return a.m_dWert == b.m_dWert && a.m_nArt == b.m_nArt && a.m_nAchsCode == b.m_nAchsCode &&
           a.m_nQuellIndex == b.m_nQuellIndex && a.m_strName == b.m_strName &&
           a.m_strText == b.m_strText;
}

class ParameterFixture : public ::testing::Test {
protected:
    ParameterFixture() { Fuelle(); }

    // Puts every array back to its starting values.
    void Fuelle()
    {
        // P1 = 3 and P2 = 1 (lengths), P3 an angle, P4 of a kind the language does not know.
        m_P = {Parameter(0, 2), Parameter(3, 2), Parameter(1, 2), Parameter(30, 3),
               Parameter(1, 7)};
        m_T = {Parameter(10, 2), Parameter(20, 2), Parameter(30, 2), Parameter(40, 2)};
        m_U = {Parameter(0, 4), Parameter(0, 4), Parameter(0, 3)};
        m_V = {Parameter(0, 4)};
        m_G = {Parameter(0, 4)};
        m_S = {Parameter(0, 4)};
        m_W = {Parameter(8, 2)};
        m_E = {Parameter(1, 2)};
        m_tabelle.SetzeArray(CParameterTabelle::W, &m_W);
        // O stays empty, as in most owners.
        m_tabelle.SetzeArray(CParameterTabelle::S, &m_S);
        m_tabelle.SetzeArray(CParameterTabelle::T, &m_T);
        m_tabelle.SetzeArray(CParameterTabelle::E, &m_E);
        m_tabelle.SetzeArray(CParameterTabelle::V, &m_V);
        m_tabelle.SetzeArray(CParameterTabelle::G, &m_G);
        m_tabelle.SetzeArray(CParameterTabelle::P, &m_P);
        m_tabelle.SetzeArray(CParameterTabelle::U, &m_U);
        m_tabelle.m_nBasisIndex = 1;
    }

    CParameterArray m_W, m_S, m_T, m_E, m_V, m_G, m_P, m_U;
    CParameterTabelle m_tabelle;
    CQEXFehlerInfo m_fehler;
};
