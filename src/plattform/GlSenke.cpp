/*
 * Records a stream of immediate-mode drawing calls in two ways: as a flat command log holding the
 * arguments as sent, and as groups of corners already taken through the model-view matrix. Normal,
 * diffuse colour and matrix are running state that a corner copies when it arrives, so they have
 * to be sent before it. The matrix calls change whichever of the two matrices the current mode
 * selects. A call out of place is still logged and sets an error flag that stays set until the
 * recorder is emptied. The faces are derived from the groups on request.
 */
#include "plattform/GlSenke.h"

#include <cmath>

namespace plattform {

namespace {

constexpr double PI = 3.141592653589793;

// r = a * b, column-major as OpenGL keeps its matrices.
CGlMatrix Mal(const CGlMatrix& a, const CGlMatrix& b)
{
    // Element (row z, column s) is stored at s * 4 + z. The callers pass the current matrix as a
    // and the new one as b, so the transform sent last acts first on a corner: after
    // Verschiebe(10,0,0) and Drehe(90,0,0,1), the point (1,0,0) turns to (0,1,0) and then moves to
    // (10,1,0).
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
    // The translation sits in m[12] to m[14] and is scaled by w, so w = 1 moves a point and w = 0
    // leaves a direction unmoved. The bottom row is not evaluated, which suits matrices without
    // perspective.
    return {m[0] * x + m[4] * y + m[8] * z + m[12] * w, m[1] * x + m[5] * y + m[9] * z + m[13] * w,
            m[2] * x + m[6] * y + m[10] * z + m[14] * w};
}

// Fields that do not belong to art carry no meaning and differ between callers: an explicit {} for
// form gives QUAD_STRIP, the omitted argument POLYGON. Compare only the fields that the kind of
// command uses.
CGlRekorder::CBefehl Befehl(CGlRekorder::CBefehl::EArt art, EGlForm form = EGlForm::POLYGON,
                            EGlMaterial material = EGlMaterial::AMBIENT, std::array<float, 4> w = {})
{
    CGlRekorder::CBefehl b;
    b.art = art;
    b.form = form;
    b.material = material;
    b.w = w;
    return b;
}

} // namespace

void CGlRekorder::Beginne(EGlForm form)
{
    m_aBefehle.push_back(Befehl(CBefehl::BEGINNE, form, {}, {}));
    if (m_bInGruppe)
        m_bFehler = true;
    m_bInGruppe = true;
    // A new group is opened even after the error, so the corners that follow go to the inner
    // group.
    m_aGruppen.push_back({form, {}});
}

void CGlRekorder::Ende()
{
    m_aBefehle.push_back(Befehl(CBefehl::ENDE, {}, {}, {}));
    if (!m_bInGruppe)
        m_bFehler = true;
    m_bInGruppe = false;
}

void CGlRekorder::Punkt(const CGlPunktF& p)
{
    m_aBefehle.push_back(Befehl(CBefehl::PUNKT, {}, {}, {p.x, p.y, p.z, 0.0f}));
    if (!m_bInGruppe) {
        m_bFehler = true;
        return;
    }
    // Normals go through the model-view matrix too; every matrix here is a rotation and a
    // translation, so the matrix itself (without its translation) turns them.
    const CGlPunkt w = plattform::Punkt(m_Matrix, p.x, p.y, p.z, 1.0);
    const CGlPunkt n = plattform::Punkt(m_Matrix, m_NormaleF.x, m_NormaleF.y, m_NormaleF.z, 0.0);
    // back() is valid here because m_bInGruppe becomes true only in Beginne, which also appends a
    // group.
    m_aGruppen.back().ecken.push_back({p, m_NormaleF, m_Farbe, w, n});
}

void CGlRekorder::Normale(const CGlPunktF& n)
{
    m_aBefehle.push_back(Befehl(CBefehl::NORMALE, {}, {}, {n.x, n.y, n.z, 0.0f}));
    // This normal is kept apart from the double one that Viereck uses; sending one does not change
    // the other.
    m_NormaleF = n;
}

void CGlRekorder::Material(EGlMaterial art, const std::array<float, 4>& rgba)
{
    m_aBefehle.push_back(Befehl(CBefehl::MATERIAL, {}, art, rgba));
    // Corners carry the diffuse colour only; the other materials appear in the command log alone.
    if (art == EGlMaterial::DIFFUSE)
        m_Farbe = rgba;
}

void CGlRekorder::Verschiebe(float x, float y, float z)
{
    m_aBefehle.push_back(Befehl(CBefehl::VERSCHIEBE, {}, {}, {x, y, z, 0.0f}));
    if (m_bInGruppe)
        m_bFehler = true;
    CGlMatrix t{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    Aktuell() = Mal(Aktuell(), t);
}

void CGlRekorder::Drehe(float winkel, float x, float y, float z)
{
    m_aBefehle.push_back(Befehl(CBefehl::DREHE, {}, {}, {winkel, x, y, z}));
    if (m_bInGruppe)
        m_bFehler = true;
    // glRotate's matrix about the normalised axis.
    double ax = x, ay = y, az = z;
    const double l = std::sqrt(ax * ax + ay * ay + az * az);
    // A zero axis has no direction; returning here avoids the division by zero and leaves the
    // matrix unchanged, though the command is already logged.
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
    Aktuell() = Mal(Aktuell(), r);
}

void CGlRekorder::Einheitsmatrix()
{
    m_aBefehle.push_back(Befehl(CBefehl::EINHEITSMATRIX, {}, {}, {}));
    if (m_bInGruppe)
        m_bFehler = true;
    Aktuell() = CGlMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void CGlRekorder::MatrixSichern()
{
    m_aBefehle.push_back(Befehl(CBefehl::MATRIX_SICHERN, {}, {}, {}));
    if (m_bInGruppe)
        m_bFehler = true;
    // The stack belongs to the selected matrix, so the matching MatrixZurueck must run in the same
    // matrix mode.
    Stapel().push_back(Aktuell());
}

void CGlRekorder::MatrixZurueck()
{
    m_aBefehle.push_back(Befehl(CBefehl::MATRIX_ZURUECK, {}, {}, {}));
    // Unlike the other matrix calls, this one stops after an error, since back() and pop_back() on
    // an empty vector are undefined.
    if (m_bInGruppe || Stapel().empty()) {
        m_bFehler = true;
        return;
    }
    Aktuell() = Stapel().back();
    Stapel().pop_back();
}

void CGlRekorder::Zustand(CBefehl b)
{
    // OpenGL refuses state calls between glBegin and glEnd.
    if (m_bInGruppe)
        m_bFehler = true;
    m_aBefehle.push_back(b);
}

void CGlRekorder::Schalte(EGlFaehigkeit f, bool bAn)
{
    CBefehl b = Befehl(CBefehl::SCHALTE);
    b.n = {static_cast<long long>(f), bAn ? 1 : 0, 0};
    Zustand(b);
    // The enum value is the index, so a further capability needs a larger m_aSchalter.
    m_aSchalter[static_cast<std::size_t>(f)] = bAn;
}

void CGlRekorder::Loesche(unsigned nPuffer)
{
    CBefehl b = Befehl(CBefehl::LOESCHE);
    b.n[0] = nPuffer;
    Zustand(b);
}

void CGlRekorder::Loeschfarbe(float r, float g, float bl, float a)
{
    CBefehl b = Befehl(CBefehl::LOESCHFARBE);
    b.w = {r, g, bl, a};
    Zustand(b);
}

void CGlRekorder::Loeschtiefe(double d)
{
    CBefehl b = Befehl(CBefehl::LOESCHTIEFE);
    b.d[0] = d;
    Zustand(b);
}

void CGlRekorder::Farbmaske(bool bSchreiben)
{
    CBefehl b = Befehl(CBefehl::FARBMASKE);
    b.n[0] = bSchreiben;
    Zustand(b);
}

void CGlRekorder::Tiefenmaske(bool bSchreiben)
{
    CBefehl b = Befehl(CBefehl::TIEFENMASKE);
    b.n[0] = bSchreiben;
    Zustand(b);
}

void CGlRekorder::Tiefenfunktion(EGlVergleich f)
{
    CBefehl b = Befehl(CBefehl::TIEFENFUNKTION);
    b.n[0] = static_cast<long long>(f);
    Zustand(b);
}

void CGlRekorder::Stencilfunktion(EGlVergleich f, int nReferenz, unsigned nMaske)
{
    CBefehl b = Befehl(CBefehl::STENCILFUNKTION);
    // The long long slot keeps a full 32-bit mask positive: 0xFFFFFFFF is logged as 4294967295,
    // not -1.
    b.n = {static_cast<long long>(f), nReferenz, nMaske};
    Zustand(b);
}

void CGlRekorder::Stencilfunktion(EGlSeite seite, EGlVergleich f, int nReferenz, unsigned nMaske)
{
    // The face is encoded in the kind of command because function, reference and mask already fill
    // the three slots of n.
    CBefehl b = Befehl(seite == EGlSeite::VORNE ? CBefehl::STENCILFUNKTION_VORNE : CBefehl::STENCILFUNKTION_HINTEN);
    b.n = {static_cast<long long>(f), nReferenz, nMaske};
    Zustand(b);
}

void CGlRekorder::Stencilaktion(EGlStencil fehler, EGlStencil tiefeFehler, EGlStencil bestanden)
{
    CBefehl b = Befehl(CBefehl::STENCILAKTION);
    b.n = {static_cast<long long>(fehler), static_cast<long long>(tiefeFehler), static_cast<long long>(bestanden)};
    Zustand(b);
}

void CGlRekorder::Aussondern(EGlSeite seite)
{
    CBefehl b = Befehl(CBefehl::AUSSONDERN);
    b.n[0] = static_cast<long long>(seite);
    Zustand(b);
}

void CGlRekorder::Licht0(EGlLicht art, const std::array<float, 4>& w)
{
    CBefehl b = Befehl(CBefehl::LICHT0);
    b.n[0] = static_cast<long long>(art);
    b.w = w;
    Zustand(b);
}

void CGlRekorder::ZweiseitigesLicht(bool bAn)
{
    CBefehl b = Befehl(CBefehl::ZWEISEITIG);
    b.n[0] = bAn;
    Zustand(b);
}

void CGlRekorder::Flaechenfuellung()
{
    Zustand(Befehl(CBefehl::FUELLUNG));
}

void CGlRekorder::Glanz(float f)
{
    CBefehl b = Befehl(CBefehl::GLANZ);
    b.w[0] = f;
    Zustand(b);
}

void CGlRekorder::Matrixmodus(EGlMatrix m)
{
    CBefehl b = Befehl(CBefehl::MATRIXMODUS);
    b.n[0] = static_cast<long long>(m);
    Zustand(b);
    // From here on the matrix calls and their stack refer to m; the other matrix keeps its value.
    m_eMatrixmodus = m;
}

void CGlRekorder::Frustum(double l, double r, double u, double o, double nah, double fern)
{
    CBefehl b = Befehl(CBefehl::FRUSTUM);
    b.d = {l, r, u, o, nah, fern};
    Zustand(b);
    // glFrustum's matrix; a degenerate box is an OpenGL error and changes nothing.
    if (l == r || u == o || nah <= 0.0 || fern <= 0.0 || nah == fern) {
        m_bFehler = true;
        return;
    }
    // With l = u = -1, r = o = 1, nah = 1 and fern = 3 the depth terms are -2 and -3: z = -1 gives
    // -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. The product goes to the selected matrix, so
    // PROJEKTION must be chosen first.
    const CGlMatrix f{2 * nah / (r - l), 0, 0, 0,
                      0, 2 * nah / (o - u), 0, 0,
                      (r + l) / (r - l), (o + u) / (o - u), -(fern + nah) / (fern - nah), -1,
                      0, 0, -2 * fern * nah / (fern - nah), 0};
    Aktuell() = Mal(Aktuell(), f);
}

void CGlRekorder::Fertig()
{
    Zustand(Befehl(CBefehl::FERTIG));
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
            // Adding to i instead of subtracting from size() avoids unsigned wrap-around for short
            // groups. Leftover corners are dropped: ten give two quads.
            for (std::size_t i = 0; i + 4 <= e.size(); i += 4)
                a.push_back({{e[i], e[i + 1], e[i + 2], e[i + 3]}});
            break;
        case EGlForm::QUAD_STRIP:
            // Neighbouring quads share a pair of corners, hence the step of two: six corners give
            // v0 v1 v3 v2 and v2 v3 v5 v4.
            for (std::size_t i = 0; i + 4 <= e.size(); i += 2)
                a.push_back({{e[i], e[i + 1], e[i + 3], e[i + 2]}});
            break;
        }
    }
    return a;
}

// Assigning a fresh recorder also resets the matrices, stacks, matrix mode, switches and error
// flag, and ends a group left open.
void CGlRekorder::Leere()
{
    *this = CGlRekorder();
}

} // namespace plattform
