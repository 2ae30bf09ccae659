#pragma once
// Where the 3D drawing sends its solids, as the fixed-function OpenGL of the views takes them
// in immediate mode: primitive groups of vertices with their normals and material, and the
// model-view matrix. The recorder keeps everything for the core's tests; the views' backend
// (CFestGlSenke) draws it into the current context.
//
// Two vocabularies share the sink: the extrusion of a DXF section sends a normal, then a quad
// of four corners in doubles (Normale(CGlPunkt), Viereck); the solid primitives send float
// values, as glVertex3f, glNormal3f, glTranslatef and glRotatef take them. A third group sets
// the state of a frame: buffers, tests, masks, culling, the light and the projection, as the
// collision view's cut-out through the stencil buffer needs them.

#include <array>
#include <cstddef>
#include <vector>

namespace plattform {

struct CGlPunkt {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const CGlPunkt&, const CGlPunkt&) = default;
};

struct CGlPunktF {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const CGlPunktF&, const CGlPunktF&) = default;
};

// glBegin modes.
enum class EGlForm { QUAD_STRIP, POLYGON, QUADS };
// glMaterialfv parameters; a material always applies to both faces.
enum class EGlMaterial { AMBIENT, DIFFUSE, SPECULAR };
// glEnable / glDisable capabilities.
enum class EGlFaehigkeit { TIEFENTEST, STENCILTEST, FLAECHEN_AUSSONDERN, BELEUCHTUNG, LICHT0, NORMALISIEREN,
                           FARBMATERIAL };
// Comparison functions of the depth and stencil tests (GL_NEVER .. GL_ALWAYS).
enum class EGlVergleich { NIE, KLEINER, GLEICH, KLEINER_GLEICH, GROESSER, UNGLEICH, GROESSER_GLEICH, IMMER };
// Stencil operations (GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT).
enum class EGlStencil { BEHALTEN, NULL_SETZEN, ERSETZEN, ERHOEHEN, VERMINDERN, INVERTIEREN };
// Faces for glCullFace and for a stencil test of one face.
enum class EGlSeite { VORNE, HINTEN };
// Parameters of light 0: four values for the colours, three for the spot direction, one for
// cut-off and exponent.
enum class EGlLicht { AMBIENT, DIFFUSE, SPECULAR, SPOT_RICHTUNG, SPOT_KEGEL, SPOT_EXPONENT };
// glMatrixMode.
enum class EGlMatrix { MODELVIEW, PROJEKTION };
// glClear's buffer bits, combined.
constexpr unsigned GL_PUFFER_FARBE = 1, GL_PUFFER_TIEFE = 2, GL_PUFFER_STENCIL = 4;

class IGlSenke {
public:
    virtual ~IGlSenke() = default;

    // --- DXF extrusion ---
    virtual void Normale(const CGlPunkt& n) = 0;
    // Corners in the order given; counter-clockwise is the outer face.
    virtual void Viereck(const CGlPunkt& a, const CGlPunkt& b, const CGlPunkt& c, const CGlPunkt& d) = 0;

    // --- Solids ---
    virtual void Beginne(EGlForm form) = 0;
    virtual void Ende() = 0;
    virtual void Punkt(const CGlPunktF& p) = 0;
    virtual void Normale(const CGlPunktF& n) = 0;
    virtual void Material(EGlMaterial art, const std::array<float, 4>& rgba) = 0;
    virtual void Verschiebe(float x, float y, float z) = 0;
    // Degrees about the axis (x, y, z), as glRotatef.
    virtual void Drehe(float winkel, float x, float y, float z) = 0;
    virtual void Einheitsmatrix() = 0;
    virtual void MatrixSichern() = 0;
    virtual void MatrixZurueck() = 0;

    // --- Frame state ---
    virtual void Schalte(EGlFaehigkeit f, bool bAn) = 0;
    virtual void Loesche(unsigned nPuffer) = 0; // GL_PUFFER_ bits
    virtual void Loeschfarbe(float r, float g, float b, float a) = 0;
    virtual void Loeschtiefe(double d) = 0;
    virtual void Farbmaske(bool bSchreiben) = 0; // all four channels
    virtual void Tiefenmaske(bool bSchreiben) = 0;
    virtual void Tiefenfunktion(EGlVergleich f) = 0;
    virtual void Stencilfunktion(EGlVergleich f, int nReferenz, unsigned nMaske) = 0;
    // The stencil test of one face kind only (glStencilFuncSeparate), so that one pass can hold
    // front and back faces to different tests; Stencilfunktion sets both again.
    virtual void Stencilfunktion(EGlSeite seite, EGlVergleich f, int nReferenz, unsigned nMaske) = 0;
    // The actions when the stencil test fails, the depth test fails, both pass.
    virtual void Stencilaktion(EGlStencil fehler, EGlStencil tiefeFehler, EGlStencil bestanden) = 0;
    virtual void Aussondern(EGlSeite seite) = 0; // glCullFace
    virtual void Licht0(EGlLicht art, const std::array<float, 4>& w) = 0;
    virtual void ZweiseitigesLicht(bool bAn) = 0;
    // Both faces of every polygon filled (glPolygonMode).
    virtual void Flaechenfuellung() = 0;
    // Shininess of the material of both faces.
    virtual void Glanz(float f) = 0;
    virtual void Matrixmodus(EGlMatrix m) = 0;
    virtual void Frustum(double l, double r, double u, double o, double nah, double fern) = 0;
    virtual void Fertig() = 0; // glFinish
};

// A 4 x 4 matrix in OpenGL's column-major order, for the recorder's model-view matrix.
using CGlMatrix = std::array<double, 16>;

class CGlRekorder : public IGlSenke {
public:
    // One call of the solid vocabulary.
    struct CBefehl {
        enum EArt { BEGINNE, ENDE, PUNKT, NORMALE, MATERIAL, VERSCHIEBE, DREHE, EINHEITSMATRIX, MATRIX_SICHERN,
                    MATRIX_ZURUECK,
                    // frame state
                    SCHALTE, LOESCHE, LOESCHFARBE, LOESCHTIEFE, FARBMASKE, TIEFENMASKE, TIEFENFUNKTION,
                    STENCILFUNKTION, STENCILFUNKTION_VORNE, STENCILFUNKTION_HINTEN, STENCILAKTION, AUSSONDERN,
                    LICHT0, ZWEISEITIG, FUELLUNG, GLANZ, MATRIXMODUS, FRUSTUM, FERTIG };
        EArt art = ENDE;
        EGlForm form = EGlForm::POLYGON;          // BEGINNE
        EGlMaterial material = EGlMaterial::AMBIENT; // MATERIAL
        std::array<float, 4> w{};                 // PUNKT, NORMALE, VERSCHIEBE: x y z; DREHE: angle x y z;
                                                  // MATERIAL, LOESCHFARBE, LICHT0: values; GLANZ: w[0]
        // SCHALTE: capability, on; LOESCHE: bits; FARBMASKE, TIEFENMASKE, ZWEISEITIG: on;
        // TIEFENFUNKTION: function; STENCILFUNKTION (also _VORNE, _HINTEN: that face only):
        // function, reference, mask; STENCILAKTION: the three actions; AUSSONDERN: face; LICHT0:
        // parameter; MATRIXMODUS: matrix.
        std::array<long long, 3> n{};
        std::array<double, 6> d{}; // LOESCHTIEFE: d[0]; FRUSTUM: l r u o near far
    };
    struct CViereck {
        CGlPunkt normale; // the last normal sent before the quad
        std::array<CGlPunkt, 4> ecken;
    };
    // A vertex as drawn: the point as sent, its normal, the material's diffuse colour, and
    // both taken through the model-view matrix in force when it was sent.
    struct CEcke {
        CGlPunktF punkt;
        CGlPunktF normale;
        std::array<float, 4> farbe{};
        CGlPunkt welt;
        CGlPunkt weltNormale;
    };
    // One glBegin/glEnd group with its vertices.
    struct CGruppe {
        EGlForm form = EGlForm::POLYGON;
        std::vector<CEcke> ecken;
    };
    // One face of the surface: a polygon, a quad of a strip (in the order that keeps the
    // strip's winding: v0 v1 v3 v2 for the pair (v0, v1), (v2, v3)) or a quad of QUADS.
    struct CFlaeche {
        std::vector<CEcke> ecken;
    };

    void Normale(const CGlPunkt& n) override { m_Normale = n; }
    void Viereck(const CGlPunkt& a, const CGlPunkt& b, const CGlPunkt& c, const CGlPunkt& d) override
    {
        m_aVierecke.push_back({m_Normale, {a, b, c, d}});
    }

    void Beginne(EGlForm form) override;
    void Ende() override;
    void Punkt(const CGlPunktF& p) override;
    void Normale(const CGlPunktF& n) override;
    void Material(EGlMaterial art, const std::array<float, 4>& rgba) override;
    void Verschiebe(float x, float y, float z) override;
    void Drehe(float winkel, float x, float y, float z) override;
    void Einheitsmatrix() override;
    void MatrixSichern() override;
    void MatrixZurueck() override;

    void Schalte(EGlFaehigkeit f, bool bAn) override;
    void Loesche(unsigned nPuffer) override;
    void Loeschfarbe(float r, float g, float b, float a) override;
    void Loeschtiefe(double d) override;
    void Farbmaske(bool bSchreiben) override;
    void Tiefenmaske(bool bSchreiben) override;
    void Tiefenfunktion(EGlVergleich f) override;
    void Stencilfunktion(EGlVergleich f, int nReferenz, unsigned nMaske) override;
    void Stencilfunktion(EGlSeite seite, EGlVergleich f, int nReferenz, unsigned nMaske) override;
    void Stencilaktion(EGlStencil fehler, EGlStencil tiefeFehler, EGlStencil bestanden) override;
    void Aussondern(EGlSeite seite) override;
    void Licht0(EGlLicht art, const std::array<float, 4>& w) override;
    void ZweiseitigesLicht(bool bAn) override;
    void Flaechenfuellung() override;
    void Glanz(float f) override;
    void Matrixmodus(EGlMatrix m) override;
    void Frustum(double l, double r, double u, double o, double nah, double fern) override;
    void Fertig() override;

    // The groups closed so far, and their faces.
    const std::vector<CGruppe>& Gruppen() const { return m_aGruppen; }
    std::vector<CFlaeche> Flaechen() const;
    const CGlMatrix& Modelview() const { return m_Matrix; }
    const CGlMatrix& Projektion() const { return m_Projektion; }
    // Whether a capability is enabled now (all start disabled, as in a fresh context).
    bool Eingeschaltet(EGlFaehigkeit f) const { return m_aSchalter[static_cast<std::size_t>(f)]; }
    // Nothing of either vocabulary was sent.
    bool Leer() const { return m_aBefehle.empty() && m_aVierecke.empty(); }
    void Leere();

    std::vector<CViereck> m_aVierecke;
    std::vector<CBefehl> m_aBefehle;
    // Set when a call came where OpenGL would raise an error (a vertex outside a group, a
    // group inside a group, a matrix call inside a group, a pop of an empty stack).
    bool m_bFehler = false;

private:
    CGlPunkt m_Normale{0.0, 0.0, 1.0};   // OpenGL's initial normal
    CGlPunktF m_NormaleF{0.0f, 0.0f, 1.0f};
    std::array<float, 4> m_Farbe{0.8f, 0.8f, 0.8f, 1.0f}; // OpenGL's initial diffuse
    CGlMatrix m_Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<CGlMatrix> m_aStapel;
    // The matrix calls go to the projection while it is selected.
    CGlMatrix m_Projektion{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<CGlMatrix> m_aProjektionsStapel;
    EGlMatrix m_eMatrixmodus = EGlMatrix::MODELVIEW;
    std::array<bool, 7> m_aSchalter{};

    CGlMatrix& Aktuell() { return m_eMatrixmodus == EGlMatrix::PROJEKTION ? m_Projektion : m_Matrix; }
    std::vector<CGlMatrix>& Stapel()
    {
        return m_eMatrixmodus == EGlMatrix::PROJEKTION ? m_aProjektionsStapel : m_aStapel;
    }
    void Zustand(CBefehl b);
    std::vector<CGruppe> m_aGruppen;
    bool m_bInGruppe = false;
};

} // namespace plattform
