#pragma once
// The base of the 2D drawings of machining passes without windows: the cross-hair that
// follows the mouse, the rubber band dragged with the left button that zooms into a rectangle
// of the drawing area's aspect, the strip at the bottom that the cursor may not enter, the
// mapping state (current and whole window of the drawing area and of the strip) and the scale
// bar. A derived model lays out its drawing and sets the drawing area's mapping (BereiteVor).
// The window gives the client size and carries out cursor, capture and status-line requests
// through IBgGraphikOberflaeche; it draws cross-hair and band from this state over its picture.

#include "plattform/Geraetekontext.h"
#include "plattform/TextNummern.h"

#include <string>
#include <vector>

class IBgGraphikOberflaeche {
public:
    virtual ~IBgGraphikOberflaeche() = default;
    // Client rectangle in pixels (left, top, right, bottom).
    virtual plattform::CRect Client() const = 0;
    // Moves the mouse cursor to a client point.
    virtual void SetzeCursorPosition(plattform::CPoint p) = 0;
    // The cursor shape: the arrow while dragging, the window's own while tracking.
    virtual void SetzePfeilcursor(bool bPfeil) = 0;
    // Pane 0 of the status bar: a string-table text.
    virtual void Statuszeile(int nText) = 0;
    // The picture is stale (the mapping changed): repaint all.
    virtual void Neuzeichnen() = 0;
};

// Where and over which model range the scale bar lies.
struct SMassband {
    int nStartX = 0;      // logical x of the first value
    int nBasisY = 0;      // logical y of the base line
    double dErster = 0.0; // mm
    double dLetzter = 0.0;
};

// One tick of the scale bar: logical x, length in logical units, label or empty.
struct SMassbandStrich {
    int x = 0;
    int nLaenge = 0;
    std::string strText;
};

class CBgGraphikModell {
public:
    // A bar that would need more ticks than this is not drawn.
    static constexpr int MAX_STRICHE = 10000;

    virtual ~CBgGraphikModell() = default;

    // The drawing area's mapping for the current zoom.
    virtual void BereiteVor(plattform::CGeraetekontext& dc, const plattform::CRect& client) const = 0;

    void LButtonDown(plattform::CPoint p, IBgGraphikOberflaeche& o);
    void MouseMove(plattform::CPoint p, IBgGraphikOberflaeche& o);
    void LButtonUp(plattform::CPoint p, IBgGraphikOberflaeche& o);
    // The mouse left the window while tracking: the cross-hair goes.
    void Verlassen();

    // Ticks and base line of the scale bar in the context's current mapping (the strip's);
    // empty when the scale gives no bar.
    std::vector<SMassbandStrich> MassbandStriche(const plattform::CGeraetekontext& dc, const SMassband& band,
                                                 int& nLinieVon, int& nLinieBis) const;
    void ZeichneMassband(plattform::CGeraetekontext& dc, const SMassband& band) const;

    // The band rectangle in client pixels, normalized; empty when no band is dragged.
    plattform::CRect Gummiband() const;

    // --- State ---
    bool m_bBandStart = false;
    bool m_bBandEnde = false;
    plattform::CPoint m_ptBandStart;
    plattform::CPoint m_ptBandEnde;
    double m_dRandX = 0.0; // margins in pixels, used by the derived layouts
    double m_dRandY = 0.0;
    bool m_bFadenkreuz = false; // cross-hair shown
    plattform::CPoint m_ptFadenkreuz;
    bool m_bVerfolgen = false; // the cross-hair follows the mouse (no drag)
    bool m_bGefangen = false;  // the view holds the mouse
    bool m_bKoordinatenAnzeige = true;
    plattform::COLORREF m_crMassband = plattform::RGB(255, 255, 255);
    plattform::COLORREF m_crMassbandText = plattform::RGB(255, 255, 255);
    plattform::COLORREF m_crFadenkreuz = plattform::RGB(255, 255, 255);
    double m_dEinheitenProPixel = 1.0;
    double m_dEinheitenProMm = 1.0;
    plattform::CPoint m_ptFensterUrsprung;
    plattform::CSize m_sizeFenster;
    plattform::CPoint m_ptVollUrsprung;
    plattform::CSize m_sizeVoll;
    plattform::CPoint m_ptLeisteUrsprung;
    plattform::CSize m_sizeLeiste;
    plattform::CPoint m_ptLeisteVollUrsprung;
    plattform::CSize m_sizeLeisteVoll;
    SMassband m_Massband;
    int m_nLeistenHoehe = 0;

private:
    // Keeps a point above the strip, moving the cursor there.
    plattform::CPoint UeberLeiste(plattform::CPoint p, IBgGraphikOberflaeche& o) const;
    void Zoome(plattform::CPoint p, IBgGraphikOberflaeche& o);
};
