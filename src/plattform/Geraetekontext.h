#pragma once
// A device context with the semantics of the Windows GDI that the 2D drawings rely on, and
// nothing beyond: mapping modes (isotropic with the extent adjustment), window and viewport
// origins and extents, LPtoDP/DPtoLP, one pen and one brush selected at a time (selection
// hands back the previous one so that the caller restores it), MoveTo/LineTo, Arc drawn
// counter-clockwise as seen on the screen, Rectangle and FloodFill up to a border colour.
//
// The mapping and the selected objects live in this base class, so every backend maps alike.
// A backend draws in device pixels (it converts with LPtoDP); the recorder writes every call
// with its logical arguments as one line of text, which tests compare.
//
//   plattform::CGeraetekontext& dc = ...;
//   dc.SetMapMode(plattform::MM_ISOTROPIC);
//   dc.SetWindowExt(3000000, 3000000);
//   dc.SetViewportExt(800, -600);                       // y grows upwards
//   const auto alt = dc.SelectObject(plattform::CStift{plattform::PS_SOLID, 0, 0x0000FF});
//   dc.MoveTo(0, 0); dc.LineTo(1000, 1000);
//   dc.SelectObject(alt);                               // the caller's pen is back

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plattform {

using COLORREF = std::uint32_t; // red + 256 * green + 65536 * blue

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFFu; }

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Graphics modes (world transform only in the advanced mode).
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return {left, top}; }
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    friend bool operator==(const CRect&, const CRect&) = default;
};

// A pen by value; width 0 draws one pixel whatever the mapping.
struct CStift {
    int nStil = PS_SOLID;
    int nBreite = 0;
    COLORREF cr = 0;
    friend bool operator==(const CStift&, const CStift&) = default;
};

// Hatch styles of a brush (the GDI's numbers); a brush without one fills solid.
constexpr int HS_KEINE = -1;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2; // "\": down from left to right on the screen
constexpr int HS_BDIAGONAL = 3; // "/": up from left to right on the screen
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// A brush by value; the null brush fills nothing. A hatch brush sets only the lines of its
// 8 x 8 device-pixel pattern (anchored at the device origin) in its colour and leaves the
// gaps as they were.
struct CPinsel {
    bool bNull = false;
    COLORREF cr = RGB(255, 255, 255);
    int nSchraffur = HS_KEINE;
    static CPinsel Voll(COLORREF cr) { return CPinsel{false, cr}; }
    static CPinsel Null() { return CPinsel{true, 0}; }
    static CPinsel Schraffur(int nStil, COLORREF cr) { return CPinsel{false, cr, nStil}; }
    bool IstSchraffur() const { return !bNull && nSchraffur != HS_KEINE; }
    friend bool operator==(const CPinsel&, const CPinsel&) = default;
};

// Whether device pixel (x, y) lies on a line of the hatch pattern nStil.
bool SchraffurPixel(int nStil, int x, int y);

// A world transform: x' = x*eM11 + y*eM21 + eDx, y' = x*eM12 + y*eM22 + eDy, in single
// precision as the GDI keeps it.
struct XFORM {
    float eM11 = 1.0f, eM12 = 0.0f, eM21 = 0.0f, eM22 = 1.0f, eDx = 0.0f, eDy = 0.0f;
    bool IstIdentitaet() const
    {
        return eM11 == 1.0f && eM12 == 0.0f && eM21 == 0.0f && eM22 == 1.0f && eDx == 0.0f && eDy == 0.0f;
    }
};

// Saturating conversion of a coordinate toward zero; NaN gives 0. A drawing far outside the
// range of int would otherwise turn into undefined values.
inline int ZuKoordinate(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

// A coordinate rounded half up, as the mapping of the GDI does. Every point drawn goes through
// it (inline, with the mapping): the floor is done by hand in the range of int.
inline int RundeKoordinate(double d)
{
    d += 0.5;
    if (!(d > -2147483648.0 && d < 2147483647.0))
        return ZuKoordinate(d);
    const int i = static_cast<int>(d);
    return d < i ? i - 1 : i;
}

class CGeraetekontext {
public:
    CGeraetekontext() = default;
    virtual ~CGeraetekontext() = default;
    CGeraetekontext(const CGeraetekontext&) = delete;
    CGeraetekontext& operator=(const CGeraetekontext&) = delete;

    // Mapping. The setters return the previous value. An extent with a zero component is
    // refused (false) and the scale stays as it was; in MM_TEXT extents are ignored.
    int SetMapMode(int nModus);
    int GetMapMode() const { return m_nModus; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetViewportOrg(int x, int y);
    bool SetWindowExt(int cx, int cy);
    bool SetViewportExt(int cx, int cy);
    CPoint GetWindowOrg() const { return m_FensterUrsprung; }
    CPoint GetViewportOrg() const { return m_SichtUrsprung; }
    CSize GetWindowExt() const { return m_FensterAusdehnung; }
    CSize GetViewportExt() const { return m_SichtAusdehnung; }

    CPoint LPtoDP(CPoint p) const
    {
        return {RundeKoordinate((static_cast<double>(p.x) - m_FensterUrsprung.x) * m_dFaktorX + m_SichtUrsprung.x),
                RundeKoordinate((static_cast<double>(p.y) - m_FensterUrsprung.y) * m_dFaktorY + m_SichtUrsprung.y)};
    }
    CPoint DPtoLP(CPoint p) const;
    // Sizes convert by the magnitudes of the extents (a size stays positive).
    CSize DPtoLP(CSize s) const;
    CSize LPtoDP(CSize s) const;

    // Selection: the previous pen or brush comes back for the caller to restore.
    CStift SelectObject(const CStift& stift);
    CPinsel SelectObject(const CPinsel& pinsel);
    const CStift& GetStift() const { return m_Stift; }
    const CPinsel& GetPinsel() const { return m_Pinsel; }

    // Drawing, in logical units. A large drawing makes millions of these calls: they are
    // inline, the recorder's note aside.
    CPoint MoveTo(int x, int y)
    {
        if (m_bProtokolliert)
            NotiereZug("MoveTo", x, y);
        const CPoint alt = m_Position;
        m_Position = {x, y};
        return alt;
    }
    void LineTo(int x, int y)
    {
        if (m_bProtokolliert)
            NotiereZug("LineTo", x, y);
        if (m_Stift.nStil != PS_NULL)
            GeraetLinie(WeltZuGeraet(m_Position.x, m_Position.y), WeltZuGeraet(x, y));
        m_Position = {x, y};
    }
    // The segment there and back: MoveTo p1, LineTo p2, MoveTo p2, LineTo p1, so that each
    // end pixel, which a line leaves out, is set from the other end; the position ends at p1.
    // The ends are mapped once, and a device that sets the same pixels both ways draws once.
    void StreckeHinUndZurueck(CPoint p1, CPoint p2)
    {
        if (m_bProtokolliert) {
            MoveTo(p1.x, p1.y);
            LineTo(p2.x, p2.y);
            MoveTo(p2.x, p2.y);
            LineTo(p1.x, p1.y);
            return;
        }
        if (m_Stift.nStil != PS_NULL)
            GeraetStrecke(WeltZuGeraet(p1.x, p1.y), WeltZuGeraet(p2.x, p2.y));
        m_Position = p1;
    }
    // Arc of the ellipse in the bounding rectangle, from the radial through the start point to
    // the radial through the end point, counter-clockwise on the screen; the same radial
    // twice draws the whole ellipse.
    void Arc(const CRect& rect, CPoint start, CPoint ende);
    // Outline with the pen, inside with the brush; right and bottom edge excluded.
    void Rectangle(const CRect& rect);
    // Fills, with the brush, the area around the point bounded by pixels of exactly the border
    // colour; false when the point is outside the device or on the border colour.
    bool FloodFill(int x, int y, COLORREF crRand);

    // --- Shapes, text and world transform of the 2D drawings of machining passes ---
    // Ellipse in the bounding rectangle: outline with the pen, inside with the brush.
    void Ellipse(const CRect& rect);
    // Rectangle with corners rounded by an ellipse of nBreite x nHoehe (logical units).
    void RoundRect(const CRect& rect, int nBreite, int nHoehe);
    // Open line through the points; the closed polygon is filled with the brush.
    void Polyline(const std::vector<CPoint>& punkte);
    void Polygon(const std::vector<CPoint>& punkte);
    // Fills with the given brush, no outline; right and bottom edge excluded.
    void FillRect(const CRect& rect, const CPinsel& pinsel);
    // Text with its reference point at the upper left corner of its box.
    void TextOut(int x, int y, const std::string& text);
    COLORREF SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }
    // Size of the text's box in logical units (magnitudes).
    CSize GetTextExtent(const std::string& text) const;
    bool IsPrinting() const { return m_bDrucker; }
    // The world transform applies in GM_ADVANCED only; setting it in GM_COMPATIBLE is refused.
    int SetGraphicsMode(int nModus);
    int GetGraphicsMode() const { return m_nGrafikModus; }
    bool SetWorldTransform(const XFORM& xf);
    const XFORM& GetWorldTransform() const { return m_Welt; }

protected:
    // Backend operations in device pixels; the recorder leaves them empty.
    virtual void GeraetLinie(CPoint von, CPoint bis) { (void)von; (void)bis; }
    // A segment there and back, in device pixels.
    virtual void GeraetStrecke(CPoint a, CPoint b)
    {
        GeraetLinie(a, b);
        GeraetLinie(b, a);
    }
    virtual void GeraetBogen(const CRect& rect, CPoint start, CPoint ende) { (void)rect; (void)start; (void)ende; }
    virtual void GeraetRechteck(const CRect& rect) { (void)rect; }
    virtual bool GeraetFuellen(CPoint p, COLORREF crRand) { (void)p; (void)crRand; return true; }
    // A filled area (brush) and its outline (pen, when not null), as a closed device polygon.
    virtual void GeraetPolygon(const std::vector<CPoint>& punkte) { (void)punkte; }
    virtual void GeraetFlaeche(const CRect& rect, const CPinsel& pinsel) { (void)rect; (void)pinsel; }
    virtual void GeraetText(CPoint p, const std::string& text) { (void)p; (void)text; }
    // Device size of a text; the recorder's font is 8 x 16 pixels per character.
    virtual CSize GeraetTextGroesse(const std::string& text) const
    {
        return {static_cast<int>(text.size()) * 8, 16};
    }

    bool m_bDrucker = false;

    // The recorder sets this; then every call is handed to Notiere as one line.
    bool m_bProtokolliert = false;
    virtual void Notiere(std::string zeile) { (void)zeile; }

private:
    void PasseIsotropAn();
    void BerechneFaktoren();
    // "MoveTo(x,y)" or "LineTo(x,y)" to the recorder.
    void NotiereZug(const char* name, int x, int y);
    // Logical point through the world transform (advanced mode) to device pixels.
    CPoint WeltZuGeraet(double x, double y) const
    {
        if (MitWelt()) {
            // Single precision as the GDI computes it.
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            x = fx * m_Welt.eM11 + fy * m_Welt.eM21 + m_Welt.eDx;
            y = fx * m_Welt.eM12 + fy * m_Welt.eM22 + m_Welt.eDy;
        }
        return {RundeKoordinate((x - m_FensterUrsprung.x) * m_dFaktorX + m_SichtUrsprung.x),
                RundeKoordinate((y - m_FensterUrsprung.y) * m_dFaktorY + m_SichtUrsprung.y)};
    }
    bool MitWelt() const { return m_nGrafikModus == GM_ADVANCED && !m_Welt.IstIdentitaet(); }
    // The arc of an ellipse as device points (start angle and sweep in radians, counter-
    // clockwise in logical space), through the world transform.
    void Ellipsenpunkte(double cx, double cy, double rx, double ry, double a0, double spanne,
                        std::vector<CPoint>& punkte) const;

    int m_nModus = MM_TEXT;
    CPoint m_FensterUrsprung;
    CPoint m_SichtUrsprung;
    CSize m_FensterAusdehnung{1, 1};
    CSize m_SichtAusdehnung{1, 1};
    double m_dFaktorX = 1.0; // viewport over window extent
    double m_dFaktorY = 1.0;
    CPoint m_Position;
    CStift m_Stift;
    CPinsel m_Pinsel;
    COLORREF m_crText = 0;
    int m_nGrafikModus = GM_COMPATIBLE;
    XFORM m_Welt;
};

// Records every call; FloodFill answers true. Used by the core's tests in place of a screen.
class CRekorderKontext : public CGeraetekontext {
public:
    CRekorderKontext() { m_bProtokolliert = true; }
    std::vector<std::string> m_aAufrufe;

protected:
    void Notiere(std::string zeile) override { m_aAufrufe.push_back(std::move(zeile)); }
};

// "Stift(0,0,0000ff)"-style text of a pen or brush for the record: style, width, 0xBBGGRR;
// a hatch brush adds its style ("Pinsel(0000ff,HS3)").
std::string Text(const CStift& s);
std::string Text(const CPinsel& p);

} // namespace plattform
