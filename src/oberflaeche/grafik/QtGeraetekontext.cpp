#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPolygon>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using plattform::COLORREF;
using plattform::CPoint;
using plattform::CRect;

namespace {

constexpr double PI = 3.141592653589793;

Qt::PenStyle Stil(int nStil)
{
    switch (nStil) {
    case plattform::PS_DASH: return Qt::DashLine;
    case plattform::PS_DOT: return Qt::DotLine;
    case plattform::PS_DASHDOT: return Qt::DashDotLine;
    case plattform::PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case plattform::PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// Angle of a device point about the centre in degrees, counter-clockwise as seen on the screen
// (device y grows downwards).
double Winkel(double cx, double cy, CPoint p)
{
    return std::atan2(cy - p.y, p.x - cx) * 180.0 / PI;
}

// The pixel value of a colour, as ZuQColor(cr).rgb() gives it, without a QColor per call.
QRgb ZuQRgb(COLORREF cr)
{
    return qRgb(static_cast<int>(plattform::GetRValue(cr)), static_cast<int>(plattform::GetGValue(cr)),
                static_cast<int>(plattform::GetBValue(cr)));
}

} // namespace

QColor ZuQColor(COLORREF cr)
{
    return QColor(static_cast<int>(plattform::GetRValue(cr)), static_cast<int>(plattform::GetGValue(cr)),
                  static_cast<int>(plattform::GetBValue(cr)));
}

QBrush ZuQBrush(const plattform::CPinsel& pinsel)
{
    if (pinsel.bNull)
        return QBrush(Qt::NoBrush);
    if (!pinsel.IstSchraffur())
        return QBrush(ZuQColor(pinsel.cr));
    // The pattern as a texture with transparent gaps; a texture is laid from the painter's
    // brush origin (the device origin), so its pixels are those of SchraffurPixel.
    QImage muster(8, 8, QImage::Format_ARGB32);
    muster.fill(Qt::transparent);
    const QRgb farbe = ZuQColor(pinsel.cr).rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (plattform::SchraffurPixel(pinsel.nSchraffur, x, y))
                muster.setPixel(x, y, farbe);
    return QBrush(muster);
}

CQtGeraetekontext::CQtGeraetekontext(QImage& bild) : m_Bild(bild)
{
    // The fill reads and writes whole 32-bit pixels.
    if (m_Bild.format() != QImage::Format_RGB32 && m_Bild.format() != QImage::Format_ARGB32)
        m_Bild = m_Bild.convertToFormat(QImage::Format_RGB32);
    BeginneMalen();
}

CQtGeraetekontext::~CQtGeraetekontext()
{
    m_pMaler->end();
}

void CQtGeraetekontext::BeginneMalen()
{
    // Detached before the painter takes the buffer, so that direct pixels and the painter's
    // pixels land in the same memory.
    m_pPixel = reinterpret_cast<QRgb*>(m_Bild.bits());
    m_nZeilenlaenge = m_Bild.bytesPerLine() / static_cast<int>(sizeof(QRgb));
    m_nBreite = static_cast<unsigned>(m_Bild.width());
    m_nHoehe = static_cast<unsigned>(m_Bild.height());
    m_bLetzteLinie = false;
    m_pMaler = std::make_unique<QPainter>(&m_Bild);
    m_pMaler->setRenderHint(QPainter::Antialiasing, false);
    m_bStiftGesetzt = false;
}

void CQtGeraetekontext::SetzeStift()
{
    const plattform::CStift& s = GetStift();
    if (m_bStiftGesetzt && s == m_GesetzterStift)
        return;
    // Width 0 is one pixel at any scale; a wider pen has its width in logical units.
    const int nBreite = s.nBreite <= 0 ? 0 : LPtoDP(plattform::CSize{s.nBreite, 0}).cx;
    QPen stift(ZuQColor(s.cr), nBreite, Stil(s.nStil));
    stift.setCosmetic(true);
    m_pMaler->setPen(stift);
    m_GesetzterStift = s;
    m_bStiftGesetzt = true;
}

bool CQtGeraetekontext::EinPixelStift() const
{
    const plattform::CStift& s = GetStift();
    return s.nStil == plattform::PS_SOLID && s.nBreite <= 0;
}

namespace {
// Half up, for coordinates well inside the range of int.
int RundeKlein(double d)
{
    d += 0.5;
    const int i = static_cast<int>(d);
    return d < i ? i - 1 : i;
}
} // namespace

void CQtGeraetekontext::GeraetLinie(CPoint von, CPoint bis)
{
    // Every segment comes twice, there and back (so that a line keeps both end pixels on any
    // device); here both ends are set anyway, and the way back would set the same pixels.
    if (m_bLetzteLinie && von == m_LetztesEnde && bis == m_LetzterAnfang && GetStift() == m_LetzterStift) {
        m_bLetzteLinie = false;
        return;
    }
    m_bLetzteLinie = true;
    m_LetzterAnfang = von;
    m_LetztesEnde = bis;
    m_LetzterStift = GetStift();
    if (!EinPixelStift()) {
        SetzeStift();
        m_pMaler->drawLine(QLineF(von.x, von.y, bis.x, bis.y));
        return;
    }
    // One-pixel solid lines are set directly: clipped to the image (Liang-Barsky), then
    // Bresenham. The painter's per-call cost would dominate a large drawing.
    int xa = von.x, ya = von.y, xb = bis.x, yb = bis.y;
    if (!ImBild(von) || !ImBild(bis)) {
        // A line with both ends in the image keeps them: the clipping would give them back.
        double x0 = von.x, y0 = von.y, x1 = bis.x, y1 = bis.y;
        const double dx = x1 - x0, dy = y1 - y0;
        double t0 = 0.0, t1 = 1.0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0, m_nBreite - 1.0 - x0, y0, m_nHoehe - 1.0 - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0)
                    return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                return;
        }
        xa = RundeKlein(x0 + t0 * dx);
        ya = RundeKlein(y0 + t0 * dy);
        xb = RundeKlein(x0 + t1 * dx);
        yb = RundeKlein(y0 + t1 * dy);
        // The clipped ends lie within a rounding of the image; should one not, nothing is set.
        if (!ImBild({xa, ya}) || !ImBild({xb, yb}))
            return;
    }
    // Every pixel of the line lies in the box of its ends, so in the image: no pixel is
    // checked, and the step decisions select increments instead of branching, which a line of
    // any slope would mispredict.
    const QRgb farbe = ZuQRgb(GetStift().cr);
    const std::ptrdiff_t sx = xa < xb ? 1 : -1;
    const std::ptrdiff_t sy = ya < yb ? m_nZeilenlaenge : -static_cast<std::ptrdiff_t>(m_nZeilenlaenge);
    const int ex = std::abs(xb - xa);
    const int ey = -std::abs(yb - ya);
    QRgb* pixel = m_pPixel + static_cast<std::ptrdiff_t>(ya) * m_nZeilenlaenge + xa;
    const QRgb* const ende = m_pPixel + static_cast<std::ptrdiff_t>(yb) * m_nZeilenlaenge + xb;
    int fehler = ex + ey;
    for (;;) {
        *pixel = farbe;
        if (pixel == ende)
            break;
        const int f2 = 2 * fehler;
        const bool bX = f2 >= ey;
        const bool bY = f2 <= ex;
        fehler += (bX ? ey : 0) + (bY ? ex : 0);
        pixel += (bX ? sx : 0) + (bY ? sy : 0);
    }
}

void CQtGeraetekontext::GeraetStrecke(CPoint a, CPoint b)
{
    // Both ways (Bresenham's pixels differ with the direction), called directly rather than
    // through the table of virtual functions.
    CQtGeraetekontext::GeraetLinie(a, b);
    CQtGeraetekontext::GeraetLinie(b, a);
}

void CQtGeraetekontext::GeraetBogen(const CRect& rect, CPoint start, CPoint ende)
{
    // Qt flattens a curve by its size; an arc many times wider than any screen (a hostile or
    // broken file) would take unbounded time, and no screen shows it.
    constexpr long long kGroessterBogen = 1LL << 22;
    const long long breite = static_cast<long long>(rect.right) - rect.left;
    const long long hoehe = static_cast<long long>(rect.bottom) - rect.top;
    if (breite <= 0 || hoehe <= 0 || breite > kGroessterBogen || hoehe > kGroessterBogen)
        return;
    // An arc whose rectangle misses the image lights no pixel of it.
    if (rect.right < 0 || rect.bottom < 0 || static_cast<long long>(rect.left) >= m_nBreite ||
        static_cast<long long>(rect.top) >= m_nHoehe)
        return;
    m_bLetzteLinie = false;
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2.0;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2.0;
    const double a1 = Winkel(cx, cy, start);
    double spanne = std::fmod(Winkel(cx, cy, ende) - a1, 360.0);
    if (spanne <= 0.0)
        spanne += 360.0; // the same radial twice: the whole ellipse
    const double ra = breite / 2.0;
    const double rb = hoehe / 2.0;
    if (EinPixelStift() && std::max(ra, rb) <= 4096.0) {
        // Small arcs of one-pixel pens are sampled at steps of at most one pixel.
        const double t0 = a1 * PI / 180.0;
        const double laenge = spanne * PI / 180.0;
        const int n = static_cast<int>(std::ceil(laenge * std::max(ra, rb))) + 1;
        // The unit vector turns by one step per pixel: a rotation instead of cos and sin.
        const double dc = std::cos(laenge / n), ds = std::sin(laenge / n);
        const double c0 = std::cos(t0), s0 = std::sin(t0);
        const auto zeichne = [&](auto setze) {
            double c = c0, si = s0;
            for (int i = 0; i <= n; ++i) {
                setze(cx + ra * c, cy - rb * si);
                const double cn = c * dc - si * ds;
                si = si * dc + c * ds;
                c = cn;
            }
        };
        const SPixel pixel = Pixel(ZuQRgb(GetStift().cr));
        // The points stay within half a pixel of the rectangle (the rotation's error is far
        // below that): an arc whose rectangle is inside the image with a pixel to spare sets its
        // pixels unchecked, and as they are positive, the integer part is the floor.
        if (rect.left >= 1 && rect.top >= 1 && rect.right + 1LL < m_nBreite && rect.bottom + 1LL < m_nHoehe)
            zeichne([&](double x, double y) {
                pixel.pPixel[static_cast<std::ptrdiff_t>(static_cast<int>(y + 0.5)) * pixel.nZeilenlaenge +
                             static_cast<int>(x + 0.5)] = pixel.farbe;
            });
        else
            zeichne([&](double x, double y) { pixel.Setze(RundeKlein(x), RundeKlein(y)); });
        return;
    }
    SetzeStift();
    m_pMaler->setBrush(Qt::NoBrush);
    // The radials meet the ellipse where the points lie, so the arc ends on them.
    const QRectF r(rect.left, rect.top, static_cast<double>(breite), static_cast<double>(hoehe));
    m_pMaler->drawArc(r, static_cast<int>(std::lround(a1 * 16.0)), static_cast<int>(std::lround(spanne * 16.0)));
}

void CQtGeraetekontext::GeraetRechteck(const CRect& rect)
{
    m_bLetzteLinie = false;
    const double breite = static_cast<double>(rect.right) - rect.left;
    const double hoehe = static_cast<double>(rect.bottom) - rect.top;
    if (breite <= 0.0 || hoehe <= 0.0)
        return;
    if (!GetPinsel().bNull)
        m_pMaler->fillRect(QRectF(rect.left, rect.top, breite, hoehe), ZuQBrush(GetPinsel()));
    SetzeStift();
    m_pMaler->setBrush(Qt::NoBrush);
    m_pMaler->drawRect(QRectF(rect.left, rect.top, breite - 1.0, hoehe - 1.0));
}

bool CQtGeraetekontext::GeraetFuellen(CPoint p, COLORREF crRand)
{
    const int w = m_Bild.width();
    const int h = m_Bild.height();
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
        return false;
    // The painter must not hold the image while its pixels change under it.
    m_pMaler->end();
    const QRgb rand = ZuQColor(crRand).rgb() & 0xFFFFFFu;
    auto pixel = [&](int x, int y) -> QRgb& { return reinterpret_cast<QRgb*>(m_Bild.scanLine(y))[x]; };
    bool bGefuellt = false;
    if ((pixel(p.x, p.y) & 0xFFFFFFu) != rand) {
        bGefuellt = true;
        const bool bMalen = !GetPinsel().bNull;
        const bool bSchraffur = GetPinsel().IstSchraffur();
        const int nSchraffur = GetPinsel().nSchraffur;
        const QRgb farbe = ZuQColor(GetPinsel().cr).rgb();
        std::vector<std::uint8_t> besucht(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        auto frei = [&](int x, int y) {
            return !besucht[static_cast<std::size_t>(y) * w + x] && (pixel(x, y) & 0xFFFFFFu) != rand;
        };
        std::vector<std::pair<int, int>> stapel{{p.x, p.y}};
        while (!stapel.empty()) {
            auto [x, y] = stapel.back();
            stapel.pop_back();
            if (!frei(x, y))
                continue;
            int l = x;
            while (l > 0 && frei(l - 1, y))
                --l;
            int r = x;
            while (r + 1 < w && frei(r + 1, y))
                ++r;
            for (int i = l; i <= r; ++i) {
                besucht[static_cast<std::size_t>(y) * w + i] = 1;
                if (bMalen && (!bSchraffur || plattform::SchraffurPixel(nSchraffur, i, y)))
                    pixel(i, y) = farbe;
            }
            for (const int ny : {y - 1, y + 1}) {
                if (ny < 0 || ny >= h)
                    continue;
                for (int i = l; i <= r; ++i) {
                    if (frei(i, ny) && (i == l || !frei(i - 1, ny)))
                        stapel.emplace_back(i, ny);
                }
            }
        }
    }
    BeginneMalen();
    return bGefuellt;
}

void CQtGeraetekontext::GeraetPolygon(const std::vector<CPoint>& punkte)
{
    if (punkte.size() < 2)
        return;
    m_bLetzteLinie = false;
    if (!GetPinsel().bNull && punkte.size() >= 3) {
        QPolygon polygon;
        polygon.reserve(static_cast<int>(punkte.size()));
        for (const CPoint& p : punkte)
            polygon << QPoint(p.x, p.y);
        m_pMaler->setPen(Qt::NoPen);
        m_bStiftGesetzt = false;
        m_pMaler->setBrush(ZuQBrush(GetPinsel()));
        m_pMaler->drawPolygon(polygon);
        m_pMaler->setBrush(Qt::NoBrush);
    }
    if (GetStift().nStil == plattform::PS_NULL)
        return;
    // The outline as lines, so that it lies on the same pixels as a drawn line would.
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        m_bLetzteLinie = false;
        GeraetLinie(punkte[i], punkte[(i + 1) % punkte.size()]);
    }
}

void CQtGeraetekontext::GeraetFlaeche(const CRect& rect, const plattform::CPinsel& pinsel)
{
    m_bLetzteLinie = false;
    const double breite = static_cast<double>(rect.right) - rect.left;
    const double hoehe = static_cast<double>(rect.bottom) - rect.top;
    if (breite > 0.0 && hoehe > 0.0)
        m_pMaler->fillRect(QRectF(rect.left, rect.top, breite, hoehe), ZuQBrush(pinsel));
}

void CQtGeraetekontext::GeraetText(CPoint p, const std::string& text)
{
    m_bLetzteLinie = false;
    m_pMaler->setPen(ZuQColor(GetTextColor()));
    m_bStiftGesetzt = false;
    const QFontMetrics fm(m_pMaler->font());
    m_pMaler->drawText(QPoint(p.x, p.y + fm.ascent()), QString::fromStdString(text));
}

plattform::CSize CQtGeraetekontext::GeraetTextGroesse(const std::string& text) const
{
    const QFontMetrics fm(m_pMaler->font());
    return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}
