#include "plattform/GlSenke.h"

#include <cmath>

namespace plattform {

namespace {

constexpr double PI = 3.141592653589793;

// r = a * b, column-major as OpenGL keeps its matrices.
CGlMatrix Mal(const CGlMatrix& a, const CGlMatrix& b)
{
    CGlMatrix r{};
    for (int s = 0; s < 4; ++s)
        for (int z = 0; z < 4; ++z) {
            double d = 0.0;
            for (int k = 0; k < 4; ++k)
                d += a[static_cast<std::size_t>(k * 4 + z)] * b[static_cast<std::size_t>(s * 4 + k)];
            r[static_cast<std::size_t>(s * 4 + z)] = d;
        }
    return r;
}

CGlPunkt Punkt(const CGlMatrix& m, double x, double y, double z, double w)
{
    return {m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
            m[2] * x + m[6] * y + m[10] * z + m[14] * w};
}

} // namespace

void CGlRekorder::Beginne(EGlForm form)
{
    m_aBefehle.push_back({CBefehl::BEGINNE, form, {}, {}});
    if (m_bInGruppe)
        m_bFehler = true;
    m_bInGruppe = true;
    m_aGruppen.push_back({form, {}});
}

void CGlRekorder::Ende()
{
    m_aBefehle.push_back({CBefehl::ENDE, {}, {}, {}});
    if (!m_bInGruppe)
        m_bFehler = true;
    m_bInGruppe = false;
}

void CGlRekorder::Punkt(const CGlPunktF& p)
{
    m_aBefehle.push_back({CBefehl::PUNKT, {}, {}, {p.x, p.y, p.z, 0.0f}});
    if (!m_bInGruppe) {
        m_bFehler = true;
        return;
    }
    // Normals go through the model-view matrix too; every matrix here is a rotation and a
    // translation, so the matrix itself (without its translation) turns them.
    const CGlPunkt w = plattform::Punkt(m_Matrix, p.x, p.y, p.z, 1.0);
    const CGlPunkt n = plattform::Punkt(m_Matrix, m_NormaleF.x, m_NormaleF.y, m_NormaleF.z, 0.0);
    m_aGruppen.back().ecken.push_back({p, m_NormaleF, m_Farbe, w, n});
}

void CGlRekorder::Normale(const CGlPunktF& n)
{
    m_aBefehle.push_back({CBefehl::NORMALE, {}, {}, {n.x, n.y, n.z, 0.0f}});
    m_NormaleF = n;
}

void CGlRekorder::Material(EGlMaterial art, const std::array<float, 4>& rgba)
{
    m_aBefehle.push_back({CBefehl::MATERIAL, {}, art, rgba});
    if (art == EGlMaterial::DIFFUSE)
        m_Farbe = rgba;
}

void CGlRekorder::Verschiebe(float x, float y, float z)
{
    m_aBefehle.push_back({CBefehl::VERSCHIEBE, {}, {}, {x, y, z, 0.0f}});
    if (m_bInGruppe)
        m_bFehler = true;
    CGlMatrix t{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    m_Matrix = Mal(m_Matrix, t);
}

void CGlRekorder::Drehe(float winkel, float x, float y, float z)
{
    m_aBefehle.push_back({CBefehl::DREHE, {}, {}, {winkel, x, y, z}});
    if (m_bInGruppe)
        m_bFehler = true;
    // glRotate's matrix about the normalised axis.
    double ax = x, ay = y, az = z;
    const double l = std::sqrt(ax * ax + ay * ay + az * az);
    if (l == 0.0)
        return;
    ax /= l;
    ay /= l;
    az /= l;
    const double a = static_cast<double>(winkel) * PI / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    CGlMatrix r{t * ax * ax + c,      t * ax * ay + s * az, t * ax * az - s * ay, 0,
                t * ax * ay - s * az, t * ay * ay + c,      t * ay * az + s * ax, 0,
                t * ax * az + s * ay, t * ay * az - s * ax, t * az * az + c,      0,
                0,                    0,                    0,                    1};
    m_Matrix = Mal(m_Matrix, r);
}

void CGlRekorder::Einheitsmatrix()
{
    m_aBefehle.push_back({CBefehl::EINHEITSMATRIX, {}, {}, {}});
    if (m_bInGruppe)
        m_bFehler = true;
    m_Matrix = CGlMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void CGlRekorder::MatrixSichern()
{
    m_aBefehle.push_back({CBefehl::MATRIX_SICHERN, {}, {}, {}});
    if (m_bInGruppe)
        m_bFehler = true;
    m_aStapel.push_back(m_Matrix);
}

void CGlRekorder::MatrixZurueck()
{
    m_aBefehle.push_back({CBefehl::MATRIX_ZURUECK, {}, {}, {}});
    if (m_bInGruppe || m_aStapel.empty()) {
        m_bFehler = true;
        return;
    }
    m_Matrix = m_aStapel.back();
    m_aStapel.pop_back();
}

std::vector<CGlRekorder::CFlaeche> CGlRekorder::Flaechen() const
{
    std::vector<CFlaeche> a;
    for (const CGruppe& g : m_aGruppen) {
        const auto& e = g.ecken;
        switch (g.form) {
        case EGlForm::POLYGON:
            a.push_back({e});
            break;
        case EGlForm::QUADS:
            for (std::size_t i = 0; i + 4 <= e.size(); i += 4)
                a.push_back({{e[i], e[i + 1], e[i + 2], e[i + 3]}});
            break;
        case EGlForm::QUAD_STRIP:
            for (std::size_t i = 0; i + 4 <= e.size(); i += 2)
                a.push_back({{e[i], e[i + 1], e[i + 3], e[i + 2]}});
            break;
        }
    }
    return a;
}

void CGlRekorder::Leere()
{
    *this = CGlRekorder();
}

} // namespace plattform
