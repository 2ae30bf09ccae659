#pragma once
// Where the 3D drawing sends its solids: a normal, then a quad of four corners, as the
// fixed-function OpenGL of the views takes them (glNormal3d, then glBegin(GL_QUADS) with four
// glVertex3d). The recorder keeps them for the core's tests; the views' backend draws them.

#include <array>
#include <vector>

namespace plattform {

struct CGlPunkt {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const CGlPunkt&, const CGlPunkt&) = default;
};

class IGlSenke {
public:
    virtual ~IGlSenke() = default;
    virtual void Normale(const CGlPunkt& n) = 0;
    // Corners in the order given; counter-clockwise is the outer face.
    virtual void Viereck(const CGlPunkt& a, const CGlPunkt& b, const CGlPunkt& c, const CGlPunkt& d) = 0;
};

class CGlRekorder : public IGlSenke {
public:
    struct CViereck {
        CGlPunkt normale; // the last normal sent before the quad
        std::array<CGlPunkt, 4> ecken;
    };

    void Normale(const CGlPunkt& n) override { m_Normale = n; }
    void Viereck(const CGlPunkt& a, const CGlPunkt& b, const CGlPunkt& c, const CGlPunkt& d) override
    {
        m_aVierecke.push_back({m_Normale, {a, b, c, d}});
    }

    std::vector<CViereck> m_aVierecke;

private:
    CGlPunkt m_Normale{0.0, 0.0, 1.0}; // OpenGL's initial normal
};

} // namespace plattform
