#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QLineF>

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

} // namespace

QColor ZuQColor(COLORREF cr)
{
    return QColor(static_cast<int>(plattform::GetRValue(cr)), static_cast<int>(plattform::GetGValue(cr)),
                  static_cast<int>(plattform::GetBValue(cr)));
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

void CQtGeraetekontext::GeraetLinie(CPoint von, CPoint bis)
{
    SetzeStift();
    m_pMaler->drawLine(QLineF(von.x, von.y, bis.x, bis.y));
}

void CQtGeraetekontext::GeraetBogen(const CRect& rect, CPoint start, CPoint ende)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    SetzeStift();
    m_pMaler->setBrush(Qt::NoBrush);
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2.0;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2.0;
    const double a1 = Winkel(cx, cy, start);
    double spanne = std::fmod(Winkel(cx, cy, ende) - a1, 360.0);
    if (spanne <= 0.0)
        spanne += 360.0; // the same radial twice: the whole ellipse
    // The radials meet the ellipse where the points lie, so the arc ends on them.
    const QRectF r(rect.left, rect.top, rect.Width(), rect.Height());
    m_pMaler->drawArc(r, static_cast<int>(std::lround(a1 * 16.0)), static_cast<int>(std::lround(spanne * 16.0)));
}

void CQtGeraetekontext::GeraetRechteck(const CRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const QRect innen(rect.left, rect.top, rect.Width(), rect.Height());
    if (!GetPinsel().bNull)
        m_pMaler->fillRect(innen, ZuQColor(GetPinsel().cr));
    SetzeStift();
    m_pMaler->setBrush(Qt::NoBrush);
    m_pMaler->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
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
                if (bMalen)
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
