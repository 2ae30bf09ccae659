#pragma once
// The fixed-function OpenGL backend of the GL sink: a QOpenGLWidget with a compatibility
// profile context (depth 24, stencil 8) that hands its scene a sink drawing immediate-mode
// quads with their normals, lit by one light.

#include "plattform/GlSenke.h"

#include <QOpenGLWidget>

#include <functional>

// Sends everything to the current OpenGL context.
class CFestGlSenke : public plattform::IGlSenke {
public:
    void Normale(const plattform::CGlPunkt& n) override;
    void Viereck(const plattform::CGlPunkt& a, const plattform::CGlPunkt& b, const plattform::CGlPunkt& c,
                 const plattform::CGlPunkt& d) override;

    void Beginne(plattform::EGlForm form) override;
    void Ende() override;
    void Punkt(const plattform::CGlPunktF& p) override;
    void Normale(const plattform::CGlPunktF& n) override;
    void Material(plattform::EGlMaterial art, const std::array<float, 4>& rgba) override;
    void Verschiebe(float x, float y, float z) override;
    void Drehe(float winkel, float x, float y, float z) override;
    void Einheitsmatrix() override;
    void MatrixSichern() override;
    void MatrixZurueck() override;

    void Schalte(plattform::EGlFaehigkeit f, bool bAn) override;
    void Loesche(unsigned nPuffer) override;
    void Loeschfarbe(float r, float g, float b, float a) override;
    void Loeschtiefe(double d) override;
    void Farbmaske(bool bSchreiben) override;
    void Tiefenmaske(bool bSchreiben) override;
    void Tiefenfunktion(plattform::EGlVergleich f) override;
    void Stencilfunktion(plattform::EGlVergleich f, int nReferenz, unsigned nMaske) override;
    void Stencilfunktion(plattform::EGlSeite seite, plattform::EGlVergleich f, int nReferenz,
                         unsigned nMaske) override;
    void Stencilaktion(plattform::EGlStencil fehler, plattform::EGlStencil tiefeFehler,
                       plattform::EGlStencil bestanden) override;
    void Aussondern(plattform::EGlSeite seite) override;
    void Licht0(plattform::EGlLicht art, const std::array<float, 4>& w) override;
    void ZweiseitigesLicht(bool bAn) override;
    void Flaechenfuellung() override;
    void Glanz(float f) override;
    void Matrixmodus(plattform::EGlMatrix m) override;
    void Frustum(double l, double r, double u, double o, double nah, double fern) override;
    void Fertig() override;
};

class CGlFenster : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit CGlFenster(QWidget* parent = nullptr);

    // The format every such window asks for.
    static QSurfaceFormat Format();

    // Draws the scene into the sink; called from paintGL with the context current.
    std::function<void(plattform::IGlSenke&)> m_Szene;
    // The box of the scene that the view shows (model units), and the view's turn about the
    // x and y axes through its middle (degrees).
    double m_dMinX = -1.0, m_dMaxX = 1.0, m_dMinY = -1.0, m_dMaxY = 1.0, m_dMinZ = -1.0, m_dMaxZ = 1.0;
    double m_dDrehungX = 0.0, m_dDrehungY = 0.0;
    float m_afFarbe[3] = {0.8f, 0.8f, 0.8f};

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
};
