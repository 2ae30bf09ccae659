/*
 * Cuts a planar quadrilateral with a line in its plane and with another quadrilateral. For two
 * quadrilaterals the base class first supplies the common line of both planes. Each outline is
 * then cut by that same line, which gives two chords, and their overlap along the line is the
 * shared segment. The tolerance on hits keeps a corner from being counted as two crossings.
 */
#include "kern/geometrie/Viereck.h"

#include "kern/geometrie/Gleichungssystem.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Parameters t (line) and u (edge) of t*d - u*e = S - P from two of the three coordinate rows.
// The first pair of rows that gives a checked solution wins.
bool LoeseSchnitt(const CVektor& d, const CVektor& e, const CVektor& w, double& t, double& u)
{
    const std::array<double, 3> ad{d.x, d.y, d.z};
    const std::array<double, 3> ae{e.x, e.y, e.z};
    const std::array<double, 3> aw{w.x, w.y, w.z};
    constexpr std::array<std::pair<int, int>, 3> paare{{{0, 1}, {0, 2}, {1, 2}}};
    for (const auto& [i, j] : paare) {
        // One pair of rows can be singular although the lines cross. For d = (1, 0, 0) and e = (0,
        // 0, 1) the y row is all zero, so the pair x, y fails and x, z gives the solution. The row
        // left out is not checked, which relies on the line lying in the plane.
        CZeilenMatrix mat{{ad[i], -ae[i], aw[i]}, {ad[j], -ae[j], aw[j]}};
        std::vector<double> x(2);
        if (LoeseGleichungssystem(2, mat, x)) {
            t = x[0];
            u = x[1];
            return true;
        }
    }
    return false;
}

template <typename F>
double Extrem(const CViereck& q, F komponente, bool bKleiner)
{
    double dWert = komponente(q.m_vEcke1);
    for (const CVektor* p : {&q.m_vEcke2, &q.m_vEcke3, &q.m_vEcke4}) {
        const double d = komponente(*p);
        if (bKleiner ? d < dWert : d > dWert)
            dWert = d;
    }
    return dWert;
}

} // namespace

CViereck::CViereck(const CVektor& v1, const CVektor& v2, const CVektor& v3, const CVektor& v4)
{
    Setze(v1, v2, v3, v4);
}

void CViereck::Setze(const CVektor& v1, const CVektor& v2, const CVektor& v3, const CVektor& v4)
{
    m_vEcke1 = v1;
    m_vEcke2 = v2;
    m_vEcke3 = v3;
    m_vEcke4 = v4;
    // The qualified name is needed because this class's Setze hides the base one. Corner 4 does
    // not influence the plane.
    CEbene::Setze(v1, v2, v3);
}

int CViereck::SchneideGerade(const CVektor& vPunkt, const CVektor& vRichtung, CVektor& vPunkt1,
                             CVektor& vPunkt2) const
{
    // Corner 1 is repeated at the end so that the fourth edge closes the outline from corner 4.
    const std::array<const CVektor*, 5> ecken{&m_vEcke1, &m_vEcke2, &m_vEcke3, &m_vEcke4,
                                              &m_vEcke1};
    int nTreffer = 0;
    CVektor vErster;
    for (std::size_t k = 0; k < 4 && nTreffer < 2; ++k) {
        const CVektor& S = *ecken[k];
        const CVektor e = *ecken[k + 1] - S;
        // Kreuzprodukt overwrites its object, so the direction is copied for each edge.
        CVektor kreuz = vRichtung;
        if (kreuz.Kreuzprodukt(e).Betrag() < GEO_TOLERANZ)
            continue; // parallel to the line (or a zero-length edge)
        double t = 0.0;
        double u = 0.0;
        if (!LoeseSchnitt(vRichtung, e, S - vPunkt, t, u))
            continue;
        // Both ends belong to the edge, so a line through a corner is found by either adjoining
        // edge.
        if (u < 0.0 || u > 1.0)
            continue;
        const CVektor vTreffer = vPunkt + vRichtung * t;
        if (nTreffer == 0) {
            vErster = vTreffer;
            nTreffer = 1;
        } else if ((vTreffer - vErster).Betrag() > GEO_TOLERANZ) {
            // Closer hits are the same corner met by its second edge and count once.
            vPunkt1 = vErster;
            vPunkt2 = vTreffer;
            nTreffer = 2;
        }
    }
    if (nTreffer == 0)
        return 0;
    // Touching a single corner yields a chord of length 0, which is still reported as 2.
    if (nTreffer == 1) {
        vPunkt1 = vErster;
        vPunkt2 = vErster;
    }
    return 2;
}

int CViereck::SchneideViereck(const CViereck& anderes, CVektor& vStart, CVektor& vEnde) const
{
    CVektor vPunkt;
    CVektor vRichtung;
    // The direction is the cross product of two unit normals and is generally not of length 1; the
    // chord code copes because t scales with it.
    if (!SchneideEbene(anderes, vPunkt, vRichtung))
        return 0;
    CVektor P1, P2, Q1, Q2;
    if (SchneideGerade(vPunkt, vRichtung, P1, P2) == 0)
        return 0;
    if (anderes.SchneideGerade(vPunkt, vRichtung, Q1, Q2) == 0)
        return 0;

    // Position of Q1, Q2 along this chord, measured from P1 towards P2.
    const CVektor c = P2 - P1;
    const double L = c.Betrag();
    auto abstand = [&](const CVektor& Q) {
        const CVektor w = Q - P1;
        // The length gives the distance and the dot product the side: points before P1 become
        // negative.
        return w.Skalarprodukt(c) < 0.0 ? -w.Betrag() : w.Betrag();
    };
    double d1 = abstand(Q1);
    double d2 = abstand(Q2);
    // After the swap d1 <= d2 holds, which the case tests below rely on.
    if (d1 > d2) {
        std::swap(Q1, Q2);
        std::swap(d1, d2);
    }

    // The other chord covers this one completely, so this chord is the result.
    if (d1 < 0.0 && d2 > L) {
        vStart = P1;
        vEnde = P2;
        return 1;
    }
    if (d1 < 0.0 && d2 < 0.0)
        return 0;
    if (d1 > L && d2 > L)
        return 0;
    // The other chord lies within this one: with L = 10, d1 = 2 and d2 = 6 the result runs from 2
    // to 6.
    if (d1 >= 0.0 && d2 <= L) {
        vStart = Q1;
        vEnde = Q2;
        return 1;
    }
    // Overlap at the P1 end: L = 10, d1 = -3 and d2 = 4 give 0 to 4. With d2 = 0 the segment
    // shrinks to a point and still counts.
    if (d1 < 0.0 && d2 >= 0.0 && d2 <= L) {
        vStart = P1;
        vEnde = Q2;
        return 1;
    }
    // Overlap at the P2 end: L = 10, d1 = 7 and d2 = 15 give 7 to 10.
    if (d1 >= 0.0 && d1 <= L && d2 > L) {
        vStart = Q1;
        vEnde = P2;
        return 1;
    }
    // The cases above cover all ordered numbers, so only NaN distances get here.
    return 0;
}

// The lambda picks the coordinate and the flag selects minimum (true) or maximum (false) over the
// four corners.
double CViereck::GibMinX() const { return Extrem(*this, [](const CVektor& v) { return v.x; }, true); }
double CViereck::GibMinY() const { return Extrem(*this, [](const CVektor& v) { return v.y; }, true); }
double CViereck::GibMinZ() const { return Extrem(*this, [](const CVektor& v) { return v.z; }, true); }
double CViereck::GibMaxX() const { return Extrem(*this, [](const CVektor& v) { return v.x; }, false); }
double CViereck::GibMaxY() const { return Extrem(*this, [](const CVektor& v) { return v.y; }, false); }
double CViereck::GibMaxZ() const { return Extrem(*this, [](const CVektor& v) { return v.z; }, false); }
