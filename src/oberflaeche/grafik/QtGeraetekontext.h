#pragma once
// The device context on a QImage: pixels as the GDI sets them, without antialiasing, so that
// a closed outline holds a flood fill.

#include "plattform/Geraetekontext.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CQtGeraetekontext : public plattform::CGeraetekontext {
public:
    // Paints into the image (format RGB32 or ARGB32) for the lifetime of this object.
    explicit CQtGeraetekontext(QImage& bild);
    ~CQtGeraetekontext() override;

protected:
    void GeraetLinie(plattform::CPoint von, plattform::CPoint bis) override;
    void GeraetStrecke(plattform::CPoint a, plattform::CPoint b) override;
    void GeraetBogen(const plattform::CRect& rect, plattform::CPoint start, plattform::CPoint ende) override;
    void GeraetRechteck(const plattform::CRect& rect) override;
    bool GeraetFuellen(plattform::CPoint p, plattform::COLORREF crRand) override;
    void GeraetPolygon(const std::vector<plattform::CPoint>& punkte) override;
    void GeraetFlaeche(const plattform::CRect& rect, const plattform::CPinsel& pinsel) override;
    void GeraetText(plattform::CPoint p, const std::string& text) override;
    plattform::CSize GeraetTextGroesse(const std::string& text) const override;

private:
    void BeginneMalen();
    void SetzeStift();
    bool EinPixelStift() const;
    bool ImBild(plattform::CPoint p) const
    {
        return static_cast<unsigned>(p.x) < m_nBreite && static_cast<unsigned>(p.y) < m_nHoehe;
    }
    // The pixels of one pen colour as the line and arc loops set them: a copy of the image's
    // bounds in the loop's own object, which no pixel store can change, so that they stay in
    // registers and the store is inlined.
    struct SPixel {
        QRgb* pPixel;
        std::ptrdiff_t nZeilenlaenge;
        unsigned nBreite;
        unsigned nHoehe;
        QRgb farbe;
        void Setze(int x, int y) const
        {
            if (static_cast<unsigned>(x) < nBreite && static_cast<unsigned>(y) < nHoehe)
                pPixel[static_cast<std::ptrdiff_t>(y) * nZeilenlaenge + x] = farbe;
        }
    };
    SPixel Pixel(QRgb farbe) const { return {m_pPixel, m_nZeilenlaenge, m_nBreite, m_nHoehe, farbe}; }

    QImage& m_Bild;
    std::unique_ptr<QPainter> m_pMaler;
    plattform::CStift m_GesetzterStift;
    bool m_bStiftGesetzt = false;
    QRgb* m_pPixel = nullptr;
    int m_nZeilenlaenge = 0;
    unsigned m_nBreite = 0;
    unsigned m_nHoehe = 0;
    // The last line, to leave out its way back.
    bool m_bLetzteLinie = false;
    plattform::CPoint m_LetzterAnfang;
    plattform::CPoint m_LetztesEnde;
    plattform::CStift m_LetzterStift;
};

QColor ZuQColor(plattform::COLORREF cr);
// The brush as Qt paints it: solid, none, or the hatch pattern with transparent gaps.
QBrush ZuQBrush(const plattform::CPinsel& pinsel);
