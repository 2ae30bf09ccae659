#pragma once
// The 2D mode of the 3D collision view without a window: the drawing area is the client less a
// 5-pixel margin on every side, mapped isotropically with y upwards from the view's current
// mapping (window origin at the area's upper left). Cross-hair and rubber-band zoom are the 2D
// base's, with the area's bottom edge where the editor's drawing has its scale strip; a point
// that leaves the area while dragging is kept on its nearest edge.

#include "kern/bildschirme/bearbeitungsgaenge/BgGraphikModell.h"

class CBgDxf2dModell final : public CBgGraphikModell {
public:
    static constexpr int RAND = 5;

    // The whole logical range R (origin 0, extent R x R).
    explicit CBgDxf2dModell(int nBereich);

    // The drawing area of a client rectangle.
    static plattform::CRect Flaeche(const plattform::CRect& client);
    // p kept inside the area: moved onto its nearest edge when outside (bVerschoben set then).
    static plattform::CPoint Innerhalb(plattform::CPoint p, const plattform::CRect& flaeche, bool& bVerschoben);

    // The mapping of the area (OnPrepareDC); client is the drawing area.
    void BereiteVor(plattform::CGeraetekontext& dc, const plattform::CRect& flaeche) const override;

    // The current mapping, as the scene's update sets it and the band zoom changes it.
    void SetzeAbbildung(plattform::CPoint ursprung, plattform::CSize ausdehnung);
    void Zuruecksetzen();
    int Bereich() const { return m_nBereich; }

private:
    int m_nBereich;
};
