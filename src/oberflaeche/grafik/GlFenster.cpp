/*
 * Passes drawing commands on to fixed-function OpenGL and provides the widget in which they run.
 * CGlFenster asks for a compatibility context, sets the basic state once in initializeGL, and in
 * paintGL fits the view to the scene's bounds before handing a CFestGlSenke to the scene function.
 * The sink's methods act on the current context, so they may be called only while one is current,
 * as it is inside paintGL. State set through the sink stays in force until it is changed.
 */
#include "oberflaeche/grafik/GlFenster.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

void CFestGlSenke::Normale(const plattform::CGlPunkt& n)
{
    glNormal3d(n.x, n.y, n.z);
}

// Opens and closes its own primitive, so it must not stand between Beginne and Ende. The last
// normal set holds for all four corners.
void CFestGlSenke::Viereck(const plattform::CGlPunkt& a, const plattform::CGlPunkt& b,
                           const plattform::CGlPunkt& c, const plattform::CGlPunkt& d)
{
    glBegin(GL_QUADS);
    for (const auto* p : {&a, &b, &c, &d})
        glVertex3d(p->x, p->y, p->z);
    glEnd();
}

// Has to be closed with Ende. In between OpenGL accepts points, normals and materials, but no
// matrix or state changes.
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

// While FARBMATERIAL is on, as initializeGL leaves it, ambient and diffuse follow the current
// colour and values set here for them do not last; switch it off first. Specular is not affected.
void CFestGlSenke::Material(plattform::EGlMaterial art, const std::array<float, 4>& rgba)
{
    GLenum e = GL_AMBIENT;
    if (art == plattform::EGlMaterial::DIFFUSE)
        e = GL_DIFFUSE;
    else if (art == plattform::EGlMaterial::SPECULAR)
        e = GL_SPECULAR;
    glMaterialfv(GL_FRONT_AND_BACK, e, rgba.data());
}

// Multiplies onto the current matrix, so of several moves and turns the one called last acts on
// the points first.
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

// Each call needs its MatrixZurueck in the same matrix mode, as every mode has its own stack. The
// projection stack is only guaranteed to be two deep.
void CFestGlSenke::MatrixSichern()
{
    glPushMatrix();
}

void CFestGlSenke::MatrixZurueck()
{
    glPopMatrix();
}

namespace {

GLenum Vergleich(plattform::EGlVergleich f)
{
    using V = plattform::EGlVergleich;
    switch (f) {
    case V::NIE:
        return GL_NEVER;
    case V::KLEINER:
        return GL_LESS;
    case V::GLEICH:
        return GL_EQUAL;
    case V::KLEINER_GLEICH:
        return GL_LEQUAL;
    case V::GROESSER:
        return GL_GREATER;
    case V::UNGLEICH:
        return GL_NOTEQUAL;
    case V::GROESSER_GLEICH:
        return GL_GEQUAL;
    case V::IMMER:
        break;
    }
    // Reached by IMMER and by any value outside the enumeration.
    return GL_ALWAYS;
}

GLenum Stencil(plattform::EGlStencil a)
{
    using S = plattform::EGlStencil;
    switch (a) {
    case S::NULL_SETZEN:
        return GL_ZERO;
    case S::ERSETZEN:
        return GL_REPLACE;
    case S::ERHOEHEN:
        // Counts without wrapping: with 8 stencil bits it stops at 255, and GL_DECR stops at 0.
        return GL_INCR;
    case S::VERMINDERN:
        return GL_DECR;
    case S::INVERTIEREN:
        return GL_INVERT;
    case S::BEHALTEN:
        break;
    }
    return GL_KEEP;
}

} // namespace

void CFestGlSenke::Schalte(plattform::EGlFaehigkeit f, bool bAn)
{
    using F = plattform::EGlFaehigkeit;
    GLenum e = GL_DEPTH_TEST;
    switch (f) {
    case F::TIEFENTEST:
        e = GL_DEPTH_TEST;
        break;
    case F::STENCILTEST:
        e = GL_STENCIL_TEST;
        break;
    case F::FLAECHEN_AUSSONDERN:
        e = GL_CULL_FACE;
        break;
    case F::BELEUCHTUNG:
        e = GL_LIGHTING;
        break;
    case F::LICHT0:
        e = GL_LIGHT0;
        break;
    case F::NORMALISIEREN:
        e = GL_NORMALIZE;
        break;
    case F::FARBMATERIAL:
        e = GL_COLOR_MATERIAL;
        break;
    }
    if (bAn)
        glEnable(e);
    else
        glDisable(e);
}

// The write masks apply to clearing too: with Tiefenmaske(false) in force the depth buffer keeps
// its contents.
void CFestGlSenke::Loesche(unsigned nPuffer)
{
    // A clear of depth or stencil alone comes between the steps of a frame. Mesa's software
    // renderer rasterizes only what was flushed: handed over here, the steps before are drawn
    // by its threads while the next ones are sent, instead of all after the last.
    if ((nPuffer & plattform::GL_PUFFER_FARBE) == 0)
        glFlush();
    GLbitfield m = 0;
    if (nPuffer & plattform::GL_PUFFER_FARBE)
        m |= GL_COLOR_BUFFER_BIT;
    if (nPuffer & plattform::GL_PUFFER_TIEFE)
        m |= GL_DEPTH_BUFFER_BIT;
    if (nPuffer & plattform::GL_PUFFER_STENCIL)
        m |= GL_STENCIL_BUFFER_BIT;
    glClear(m);
}

void CFestGlSenke::Loeschfarbe(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
}

void CFestGlSenke::Loeschtiefe(double d)
{
    glClearDepth(d);
}

// With colour off, drawing still changes depth and stencil, which allows passes that only prepare
// those buffers.
void CFestGlSenke::Farbmaske(bool bSchreiben)
{
    const GLboolean b = bSchreiben ? GL_TRUE : GL_FALSE;
    glColorMask(b, b, b, b);
}

void CFestGlSenke::Tiefenmaske(bool bSchreiben)
{
    glDepthMask(bSchreiben ? GL_TRUE : GL_FALSE);
}

void CFestGlSenke::Tiefenfunktion(plattform::EGlVergleich f)
{
    glDepthFunc(Vergleich(f));
}

// Sets both sides. The reference stands on the left of the comparison: KLEINER with reference 1
// passes where the masked stencil value is 2 or more.
void CFestGlSenke::Stencilfunktion(plattform::EGlVergleich f, int nReferenz, unsigned nMaske)
{
    glStencilFunc(Vergleich(f), nReferenz, nMaske);
}

// Sets one side and leaves the other as it was. Without a current context currentContext() is
// null.
void CFestGlSenke::Stencilfunktion(plattform::EGlSeite seite, plattform::EGlVergleich f, int nReferenz,
                                   unsigned nMaske)
{
    // An OpenGL 2.0 function: <GL/gl.h> declares only 1.x, Qt resolves it from the context.
    QOpenGLContext::currentContext()->functions()->glStencilFuncSeparate(
        seite == plattform::EGlSeite::VORNE ? GL_FRONT : GL_BACK, Vergleich(f), nReferenz, nMaske);
}

// The three actions are for a failed stencil test, a failed depth test after a passed stencil
// test, and both passed.
void CFestGlSenke::Stencilaktion(plattform::EGlStencil fehler, plattform::EGlStencil tiefeFehler,
                                 plattform::EGlStencil bestanden)
{
    glStencilOp(Stencil(fehler), Stencil(tiefeFehler), Stencil(bestanden));
}

// Names the side that is dropped, not the one kept; it takes effect while FLAECHEN_AUSSONDERN is
// on.
void CFestGlSenke::Aussondern(plattform::EGlSeite seite)
{
    glCullFace(seite == plattform::EGlSeite::VORNE ? GL_FRONT : GL_BACK);
}

void CFestGlSenke::Licht0(plattform::EGlLicht art, const std::array<float, 4>& w)
{
    using L = plattform::EGlLicht;
    switch (art) {
    case L::AMBIENT:
        glLightfv(GL_LIGHT0, GL_AMBIENT, w.data());
        break;
    case L::DIFFUSE:
        glLightfv(GL_LIGHT0, GL_DIFFUSE, w.data());
        break;
    case L::SPECULAR:
        glLightfv(GL_LIGHT0, GL_SPECULAR, w.data());
        break;
    case L::SPOT_RICHTUNG:
        // The direction is transformed by the modelview matrix of this moment, so that matrix has
        // to be set before.
        glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, w.data());
        break;
    case L::SPOT_KEGEL:
        // Cone and exponent are single numbers; the other three entries are ignored.
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, w[0]);
        break;
    case L::SPOT_EXPONENT:
        glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, w[0]);
        break;
    }
}

void CFestGlSenke::ZweiseitigesLicht(bool bAn)
{
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, bAn ? GL_TRUE : GL_FALSE);
}

void CFestGlSenke::Flaechenfuellung()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void CFestGlSenke::Glanz(float f)
{
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, f);
}

// The choice stays for all later matrix calls, so switch back after setting the projection.
void CFestGlSenke::Matrixmodus(plattform::EGlMatrix m)
{
    glMatrixMode(m == plattform::EGlMatrix::PROJEKTION ? GL_PROJECTION : GL_MODELVIEW);
}

// Multiplies onto the current matrix, so load the identity first; nah and fern both have to be
// positive.
void CFestGlSenke::Frustum(double l, double r, double u, double o, double nah, double fern)
{
    glFrustum(l, r, u, o, nah, fern);
}

void CFestGlSenke::Fertig()
{
    glFinish();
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
    // The format has to be set before the widget is first shown, as the context is created from
    // it.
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
    // Lets glColor set the ambient and diffuse material, which is how paintGL's colour reaches the
    // lit faces.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glShadeModel(GL_FLAT);
}

void CGlFenster::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
}

void CGlFenster::paintGL()
{
    // Stencil is not cleared here; a scene that uses it has to clear it itself.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // An orthographic box around the scene that holds it in any turn, widened to the window's
    // aspect so that a unit is as long in x as in y.
    const double cx = (m_dMinX + m_dMaxX) / 2.0;
    const double cy = (m_dMinY + m_dMaxY) / 2.0;
    const double cz = (m_dMinZ + m_dMaxZ) / 2.0;
    // Half the diagonal plus a tenth: extents of 30, 40 and 0 give 25 * 1.1 = 27.5. The tiny
    // addend keeps the box from being empty when the scene has no extent.
    const double r = 0.5 * std::sqrt(std::pow(m_dMaxX - m_dMinX, 2) + std::pow(m_dMaxY - m_dMinY, 2) +
                                     std::pow(m_dMaxZ - m_dMinZ, 2)) * 1.1 + 1e-9;
    const double seite = static_cast<double>(std::max(1, width())) / std::max(1, height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The shorter window side shows r each way: with r = 27.5, a window of 800 x 400 spans 55 each
    // way in x and 27.5 in y, and 400 x 800 the reverse.
    glOrtho(-r * std::max(1.0, seite), r * std::max(1.0, seite), -r / std::min(1.0, seite),
            r / std::min(1.0, seite), -2.0 * r, 2.0 * r);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The zero at the end makes this a direction, not a place. Set before the turns, the light
    // stays fixed to the viewer while the scene rotates.
    const GLfloat licht[4] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, licht);
    glRotated(m_dDrehungX, 1.0, 0.0, 0.0);
    glRotated(m_dDrehungY, 0.0, 1.0, 0.0);
    // Called last and so applied first: the centre moves to the origin, and the turns about y and
    // then x go round it.
    glTranslated(-cx, -cy, -cz);
    glColor3f(m_afFarbe[0], m_afFarbe[1], m_afFarbe[2]);
    if (m_Szene) {
        CFestGlSenke senke;
        m_Szene(senke);
    }
}
