#include "oberflaeche/grafik/OpenGLBasis.h"

#include "kern/grafik/GlKoerper.h"
#include "oberflaeche/grafik/GlFenster.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <GL/gl.h>

COpenGL_Basis::COpenGL_Basis(QWidget* parent) : QOpenGLWidget(parent)
{
    SetzePixelformat();
}

COpenGL_Basis::~COpenGL_Basis()
{
    // The context goes with the widget; nothing of ours lives in it.
    m_Szene = nullptr;
}

bool COpenGL_Basis::SetzePixelformat()
{
    if (context() != nullptr)
        return false;
    setFormat(CGlFenster::Format());
    return true;
}

void COpenGL_Basis::ErzeugePalette()
{
    // A palette is needed only where a pixel's colour is an index (8 bits and less); every
    // format Qt hands a window is RGBA.
    const QSurfaceFormat f = format();
    const int nFarbbits = f.redBufferSize() + f.greenBufferSize() + f.blueBufferSize();
    const bool bIndex = f.redBufferSize() > 0 && nFarbbits <= 8;
    if (!bIndex)
        return;
    SPaletteFormat p;
    p.nFarbbits = nFarbbits;
    p.nRotBits = f.redBufferSize();
    p.nRotShift = 0;
    p.nGruenBits = f.greenBufferSize();
    p.nGruenShift = p.nRotBits;
    p.nBlauBits = f.blueBufferSize();
    p.nBlauShift = p.nRotBits + p.nGruenBits;
    m_aPalette = PaletteEintraege(p);
}

bool COpenGL_Basis::Initialisieren()
{
    if (context() == nullptr || !context()->isValid())
        return false;
    ErzeugePalette();
    ++m_nInitialisierungen;
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    return true;
}

void COpenGL_Basis::initializeGL()
{
    Initialisieren();
}

void COpenGL_Basis::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_Szene) {
        CFestGlSenke senke;
        m_Szene(senke);
    }
}
