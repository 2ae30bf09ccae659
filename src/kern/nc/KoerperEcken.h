#pragma once
// Shared by the operation and clamp body builders: a body's corners from its centre and size.

#include "kern/geometrie/Quader.h"

// The corners of the box m_vMitte +- m_vAbmessung / 2, in the order the collision test walks
// the edges: 0..3 the -X face (---, -+-, -++, --+), 4..7 the same points on the +X face.
inline void SetzeEcken(CQuader& q)
{
    const CVektor s = q.m_vAbmessung / 2.0;
    const CVektor& c = q.m_vMitte;
    const double dY[4] = {-s.y, s.y, s.y, -s.y};
    const double dZ[4] = {-s.z, -s.z, s.z, s.z};
    for (int i = 0; i < 4; ++i) {
        q.m_aEcken[static_cast<std::size_t>(i)].Setze(c.x - s.x, c.y + dY[i], c.z + dZ[i]);
        q.m_aEcken[static_cast<std::size_t>(i + 4)].Setze(c.x + s.x, c.y + dY[i], c.z + dZ[i]);
    }
}
