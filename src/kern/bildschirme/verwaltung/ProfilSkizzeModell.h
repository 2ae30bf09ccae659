#pragma once
// The profile screen's sketch without its window: the profile's drawing on its fixture, or its
// envelopes, fitted into the control; the three zoom states with their view mappings; zoom
// rectangles from the mouse and the two zoom commands; the mouse position in millimetres; and
// snapping a right click to the nearest end point of the outline or to the middle of a line.

#include "kern/grafik/DxfZeichenParameter.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/profile/ProfilDaten.h"
#include "plattform/Geraetekontext.h"
#include "plattform/TextNummern.h"

#include <filesystem>
#include <string>
#include <vector>

class CProfilSkizzeModell {
public:
    // Zoom states: fitted with the stop bars, zoomed, full extent without the bars.
    static constexpr int EINGEPASST = 1;
    static constexpr int GEZOOMT = 2;
    static constexpr int VOLL = 3;
    // Snap commands of the frame.
    static constexpr unsigned FANG_ENDPUNKT = 33099;
    static constexpr unsigned FANG_LINIENMITTE = 33107;
    // String shown in status pane 0 when a zoom goes too deep.

    // dLogischerBereich: the logical range of the 2D views (g_dLogischerBereich).
    explicit CProfilSkizzeModell(double dLogischerBereich = CDxfZeichnung::LOGISCHER_BEREICH);

    // Where the drawings are: the profile's (symbol directory) and the fixtures'.
    void SetzeVerzeichnisse(std::filesystem::path symbole, std::filesystem::path anlagen);
    // The client size in pixels.
    void SetzeGroesse(int nBreite, int nHoehe);

    // The view's update: the record copied, then by hint 0/1 load and fit, 2 nothing more,
    // 3 zoom out, 4 zoom in. True when the control is to be repainted.
    bool ZeigeProfil(const std::string& strName, const CProfilDaten& profil, int nHinweis);

    // The painting after white background and bars: the drawing with fixture and envelopes,
    // or the envelopes alone.
    void Zeichne(plattform::CGeraetekontext& dc);
    // The stop bars in client pixels (state 1 only; else empty).
    std::vector<plattform::CRect> Balken() const;

    // The mapping of the current state on a device context (used for converting too).
    void SetzeAbbildung(plattform::CGeraetekontext& dc) const;
    // A client pixel in millimetres with the current mapping; without a drawing with the
    // envelope picture's scale, so that the values fit what is shown.
    void PixelZuMm(plattform::CPoint p, double& dY, double& dZ) const;
    // A mouse move: the position taken as the cursor's coordinates (moves with only the right
    // button held are ignored by the caller). The status text "Y:%s  Z:%s".
    void Bewege(plattform::CPoint p);
    std::string StatusText() const;

    // The zoom rectangle from the mouse or a command; false with the depth refused (string
    // IDS_MAX_ZOOM for status pane 0).
    bool ZoomeRechteck(plattform::CPoint anfang, plattform::CPoint ende);
    // Left button released: a point other than the press zooms (its result), the same does not.
    bool LinkeTasteLos(plattform::CPoint anfang, plattform::CPoint ende, bool* pGezoomt = nullptr);

    // A right click: with the snap mode, the point snapped to (end point or line midpoint; the
    // click itself for the other modes) into Y and Z; false when nothing snaps (no drawing,
    // mode 0, no point collected). The snapped point in client pixels, for the cursor.
    bool FangePunkt(plattform::CPoint klick, unsigned nFangModus, plattform::CPoint& treffer);

    // The nearest point (the first of equal distances); false for none.
    static bool NaechsterPunkt(const std::vector<CVektor>& punkte, double x, double y, double& px, double& py);
    // The midpoint of the nearest line (pairs of points) that spans the click in x or y; false
    // when none does.
    static bool LinienMitte(const std::vector<CVektor>& paare, double x, double y, double& px, double& py);

    // The last zoom went beyond the depth limit (status pane 0 shows IDS_MAX_ZOOM).
    bool ZuTief() const { return m_bZuTief; }
    int ZoomZustand() const { return m_nZoomZustand; }
    bool RechteckFest() const { return m_bRechteckFest; }
    bool HatZeichnung() const { return m_Zeichnung.IstGeladen() != 0; }
    double Y() const { return m_dY; }
    double Z() const { return m_dZ; }
    double Massstab() const { return m_dMassstab; }
    plattform::CPoint FensterUrsprung() const { return m_ptFensterUrsprung; }
    plattform::CSize Fenster() const { return m_sizeFenster; }
    plattform::CSize Voll() const { return m_sizeVoll; }
    const CDxfZeichnung& Zeichnung() const { return m_Zeichnung; }
    const CProfilDaten& Profil() const { return m_Profil; }
    int Breite() const { return m_nBreite; }
    int Hoehe() const { return m_nHoehe; }

private:
    void LadeUndPasseEin();
    CDxfZeichenParameter Parameter(bool bEinpassen) const;
    plattform::CRect Zielrechteck() const;
    // The envelope picture's mapping and its scale f (logical units per mm); false when it
    // draws nothing.
    bool HuellkurvenAbbildung(plattform::CGeraetekontext& dc, double& f) const;

    double m_dLogischerBereich;
    std::filesystem::path m_symbole;
    std::filesystem::path m_anlagen;
    int m_nBreite = 1;
    int m_nHoehe = 1;

    CProfilDaten m_Profil;
    int m_nZoomZustand = EINGEPASST;
    bool m_bRechteckFest = false;
    double m_dEinheitenProPixel = 0.0;
    double m_dMassstab = 1.0;
    plattform::CPoint m_ptFensterUrsprung;
    plattform::CPoint m_ptVollUrsprung;
    plattform::CSize m_sizeFenster{1, 1};
    plattform::CSize m_sizeVoll;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    std::string m_strProfilName;
    bool m_bZuTief = false;
    CDxfZeichnung m_Zeichnung;
};
