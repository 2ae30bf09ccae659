/*
 * Moves and turns a box body by its corners and reference point, and tests its edges against the
 * bounds of another box. The motion methods do not consult the body's follow flags. For a
 * collision the other box is reduced to its axis-parallel maximum corner, and each edge of this
 * box is then clipped against the space from the origin to that corner. Region codes decide most
 * of this by bit tests alone.
 */
#include "kern/geometrie/Quader.h"

#include <utility>

void CQuader::DreheUmX(double dWinkel)
{
    for (CVektor& v : m_aEcken)
        v.DreheUmX(dWinkel);
    m_vBezugspunkt.DreheUmX(dWinkel);
}

void CQuader::DreheUmY(double dWinkel)
{
    for (CVektor& v : m_aEcken)
        v.DreheUmY(dWinkel);
    m_vBezugspunkt.DreheUmY(dWinkel);
}

void CQuader::DreheUmZ(double dWinkel)
{
    for (CVektor& v : m_aEcken)
        v.DreheUmZ(dWinkel);
    m_vBezugspunkt.DreheUmZ(dWinkel);
}

void CQuader::Verschiebe(const CVektor& v)
{
    m_vBezugspunkt += v;
    for (CVektor& e : m_aEcken)
        e += v;
}

void CQuader::VerschiebeBezugspunkt(const CVektor& v)
{
    // The reference point must move first because its new value is added below. With reference x =
    // 1, v.x = 2 and corner x = 5, the reference becomes 3 and the corner 8; a second call would
    // add the reference again.
    m_vBezugspunkt += v;
    for (CVektor& e : m_aEcken)
        e += m_vBezugspunkt;
}

void CQuader::ErmittleGrenzen(CVektor& vMin, CVektor& vMax) const
{
    vMin.Setze(99999.0, 99999.0, 99999.0);
    vMax.Setze(-99999.0, -99999.0, -99999.0);
    ErweitereGrenzen(vMin, vMax);
}

void CQuader::ErweitereGrenzen(CVektor& vMin, CVektor& vMax) const
{
    for (const CVektor& e : m_aEcken) {
        if (e.x < vMin.x) vMin.x = e.x;
        if (e.y < vMin.y) vMin.y = e.y;
        if (e.z < vMin.z) vMin.z = e.z;
        if (e.x > vMax.x) vMax.x = e.x;
        if (e.y > vMax.y) vMax.y = e.y;
        if (e.z > vMax.z) vMax.z = e.z;
    }
}

int CQuader::PruefeKollision(const CQuader& anderer) const
{
    CVektor vMin;
    CVektor vMax;
    anderer.ErmittleGrenzen(vMin, vMax);
    // The ring of corners 4-7, the four links from k to k + 4, then the ring 0-3.
    static constexpr std::pair<int, int> kanten[12] = {
        {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5},
        {2, 6}, {3, 7}, {0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (const auto& [a, b] : kanten)
        if (SchneidetStrecke(vMax, m_aEcken[a], m_aEcken[b]))
            return 1;
    return 0;
}

int CQuader::Bereichscode(const CVektor& vMax, const CVektor& v)
{
    // Example: with vMax = (10, 10, 10) the point (12, -1, 5) gets 2 | 4 = 6.
    int nCode = 0;
    if (v.x < 0.0) nCode |= 1;
    if (v.x > vMax.x) nCode |= 2;
    if (v.y < 0.0) nCode |= 4;
    if (v.y > vMax.y) nCode |= 8;
    if (v.z < 0.0) nCode |= 16;
    if (v.z > vMax.z) nCode |= 32;
    return nCode;
}

// Outcode test with bisection: the half that lies wholly beyond one face is dropped, until a
// midpoint falls inside or both halves lie beyond one face. A segment that only grazes an
// edge of the box may stay undecided after 15 halvings and then counts as missing.
int CQuader::SchneidetStrecke(const CVektor& vMax, CVektor vStart, CVektor vEnde)
{
    int c1 = Bereichscode(vMax, vStart);
    int c2 = Bereichscode(vMax, vEnde);
    if (c1 == 0 || c2 == 0)
        return 1;
    // A shared bit means both ends lie beyond the same face, so no point between them can reach
    // the box.
    if (c1 & c2)
        return 0;
    for (int i = 0; i < 15; ++i) {
        const CVektor m = (vStart + vEnde) / 2.0;
        const int cm = Bereichscode(vMax, m);
        if (cm == 0)
            return 1;
        if ((cm & c1) && (cm & c2))
            return 0;
        // A midpoint beyond a face has at least one end beyond that face too, so one of these
        // branches shortens the segment. After 15 rounds 1/32768 of its length is left.
        if (cm & c2) {
            vEnde = m;
            c2 = cm;
        } else if (cm & c1) {
            vStart = m;
            c1 = cm;
        }
    }
    return 0;
}
