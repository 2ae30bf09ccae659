#include "oberflaeche/grafik/GlFenster.h"

#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

void CFestGlSenke::Normale(const plattform::CGlPunkt& n)
{
    glNormal3d(n.x, n.y, n.z);
}

void CFestGlSenke::Viereck(const plattform::CGlPunkt& a, const plattform::CGlPunkt& b,
                           const plattform::CGlPunkt& c, const plattform::CGlPunkt& d)
{
    glBegin(GL_QUADS);
    for (const auto* p : {&a, &b, &c, &d})
        glVertex3d(p->x, p->y, p->z);
    glEnd();
}

void CFestGlSenke::Beginne(plattform::EGlForm form)
{
    switch (form) {
    case plattform::EGlForm::QUAD_STRIP:
        glBegin(GL_QUAD_STRIP);
        break;
    case plattform::EGlForm::POLYGON:
        glBegin(GL_POLYGON);
        break;
    case plattform::EGlForm::QUADS:
        glBegin(GL_QUADS);
        break;
    }
}

void CFestGlSenke::Ende()
{
    glEnd();
}

void CFestGlSenke::Punkt(const plattform::CGlPunktF& p)
{
    glVertex3f(p.x, p.y, p.z);
}

void CFestGlSenke::Normale(const plattform::CGlPunktF& n)
{
    glNormal3f(n.x, n.y, n.z);
}

void CFestGlSenke::Material(plattform::EGlMaterial art, const std::array<float, 4>& rgba)
{
    GLenum e = GL_AMBIENT;
    if (art == plattform::EGlMaterial::DIFFUSE)
        e = GL_DIFFUSE;
    else if (art == plattform::EGlMaterial::SPECULAR)
        e = GL_SPECULAR;
    glMaterialfv(GL_FRONT_AND_BACK, e, rgba.data());
}

void CFestGlSenke::Verschiebe(float x, float y, float z)
{
    glTranslatef(x, y, z);
}

void CFestGlSenke::Drehe(float winkel, float x, float y, float z)
{
    glRotatef(winkel, x, y, z);
}

void CFestGlSenke::Einheitsmatrix()
{
    glLoadIdentity();
}

void CFestGlSenke::MatrixSichern()
{
    glPushMatrix();
}

void CFestGlSenke::MatrixZurueck()
{
    glPopMatrix();
}

QSurfaceFormat CGlFenster::Format()
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    // A profile exists from 3.2 on; the compatibility one keeps the fixed-function pipeline.
    f.setVersion(2, 1);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    return f;
}

CGlFenster::CGlFenster(QWidget* parent) : QOpenGLWidget(parent)
{
    setFormat(Format());
}

void CGlFenster::initializeGL()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glShadeModel(GL_FLAT);
}

void CGlFenster::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
}

void CGlFenster::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // An orthographic box around the scene that holds it in any turn, widened to the window's
    // aspect so that a unit is as long in x as in y.
    const double cx = (m_dMinX + m_dMaxX) / 2.0;
    const double cy = (m_dMinY + m_dMaxY) / 2.0;
    const double cz = (m_dMinZ + m_dMaxZ) / 2.0;
    const double r = 0.5 * std::sqrt(std::pow(m_dMaxX - m_dMinX, 2) + std::pow(m_dMaxY - m_dMinY, 2) +
                                     std::pow(m_dMaxZ - m_dMinZ, 2)) * 1.1 + 1e-9;
    const double seite = static_cast<double>(std::max(1, width())) / std::max(1, height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-r * std::max(1.0, seite), r * std::max(1.0, seite), -r / std::min(1.0, seite),
            r / std::min(1.0, seite), -2.0 * r, 2.0 * r);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat licht[4] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, licht);
    glRotated(m_dDrehungX, 1.0, 0.0, 0.0);
    glRotated(m_dDrehungY, 0.0, 1.0, 0.0);
    glTranslated(-cx, -cy, -cz);
    glColor3f(m_afFarbe[0], m_afFarbe[1], m_afFarbe[2]);
    if (m_Szene) {
        CFestGlSenke senke;
        m_Szene(senke);
    }
}
