#pragma once
// The OpenGL base of the 3D views: a window with its own double-buffered RGBA context in
// CGlFenster's format (compatibility profile, depth 24, stencil 8), set up once for depth
// testing, that draws its scene through the GL sink with that context current.
//
//   COpenGL_Basis ansicht;
//   ansicht.m_Szene = [&](plattform::IGlSenke& gl) { ZeichneZylinder(gl, ...); };
//   ansicht.show();
//
// Every view has its own context: Qt makes it current for the view's set-up, each of its
// paints and its tear-down, so two open views never draw into each other's, and closing one
// leaves the others drawing.

#include "plattform/GlSenke.h"

#include <QOpenGLWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class COpenGL_Basis : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit COpenGL_Basis(QWidget* parent = nullptr);
    ~COpenGL_Basis() override;

    // Asks for the views' format; only before the window is first shown (false afterwards,
    // when its context already exists).
    bool SetzePixelformat();
    // The logical palette of a palette-based format. The formats Qt offers are true-colour
    // (no palette needed), so it stays empty here.
    void ErzeugePalette();
    // The set-up of the view's context, done once per view when the context is made: depth
    // clear 1.0, depth test, model-view matrix. False when the window has no valid context.
    bool Initialisieren();

    const std::vector<std::array<std::uint8_t, 3>>& Palette() const { return m_aPalette; }
    int Initialisierungen() const { return m_nInitialisierungen; }

    // Draws the scene; called on every paint with this view's context current, after the
    // colour and depth buffers are cleared. The scene sets projection and lights.
    std::function<void(plattform::IGlSenke&)> m_Szene;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    std::vector<std::array<std::uint8_t, 3>> m_aPalette;
    int m_nInitialisierungen = 0;
};
