#pragma once
// The 2D view of the clamp positioning screen without its window: the strip along the machine
// table in logical units (u per pixel, the margin M, the bottom strip S, s per mm), the clamp
// outline, the three side views of each set-up pass, the machinings' rectangles by side with
// the hit rectangles a double click uses, the place arrows, the mouse's press, drag and release
// in device pixels, and the drawing through plattform::CGeraetekontext. The model
// (SpannbockPosModell.h) holds the data; this class only maps it.

#include "kern/bildschirme/SpannbockPosModell.h"
#include "plattform/Geraetekontext.h"

#include <array>
#include <optional>
#include <string>

class CAufspannplatz;
class CBasisEintrag;

class CSpannbockPosAnsicht {
public:
    static constexpr double LOGISCHER_BEREICH = 3000000.0;
    static constexpr int RAND_PIXEL = 35;  // left margin
    static constexpr int UNTEN_PIXEL = 55; // bottom strip for the scale and the place arrows

    // One side view of a pass: origin and the two closed outlines (the envelopes' sections).
    struct SSeitenansicht {
        plattform::CPoint ursprung;
        std::array<plattform::CPoint, 5> huelle{};
        std::array<plattform::CPoint, 5> kollision{};
    };
    // Indexed by machining side; 1 top, 2 front and 4 back are used.
    using SSeitenansichten = std::array<SSeitenansicht, 6>;

    explicit CSpannbockPosAnsicht(CSpannbockPosModell& modell);
    // The model keeps the markers' geometry rule it was given: whoever ends the view first
    // clears CSpannbockPosModell::m_markeGeometrie.
    ~CSpannbockPosAnsicht();
    CSpannbockPosAnsicht(const CSpannbockPosAnsicht&) = delete;
    CSpannbockPosAnsicht& operator=(const CSpannbockPosAnsicht&) = delete;

    // The window's client size (OnSize; nothing for a zero side): scale, margin and outline.
    void Groesse(int cx, int cy);
    // The start of the view: the strip heights from the set-up passes, the outline and the
    // markers' geometry (the model's markers are told how to form it).
    void Initialisiere(int cx, int cy);

    // Logical X of machine X: M + trunc(x s).
    int LogischX(double x) const;
    // The drawing area's mapping (isotropic, y upwards, y 0 at 56 pixels above the bottom).
    void Abbilden(plattform::CGeraetekontext& dc) const;

    // Side views of a set-up place.
    SSeitenansichten Seitenansichten(const CAufspannplatz& platz) const;
    // The rectangle of machining e in logical units (left, lower edge as top, right, upper
    // edge as bottom), or none for a side that is not drawn.
    std::optional<plattform::CRect> ElementRechteck(const CAufspannplatz& platz, const CBasisEintrag& e,
                                                   const SSeitenansichten& seiten,
                                                   const plattform::CGeraetekontext& dc) const;

    // Mouse in device pixels. Druecken: true when a clamp of the active group was picked up.
    bool Druecken(plattform::CPoint geraet);
    void Bewegen(plattform::CPoint geraet);
    void Loslassen();
    // Double click: the model selects the machining under the point.
    bool Doppelklick(plattform::CPoint geraet) { return m_modell.Doppelklick(geraet.x, geraet.y); }
    bool Zieht() const { return m_modell.m_nGezogen >= 0; }
    // The readout while dragging: the position plus the clamp's marking offset, "%8.1f".
    std::string Anzeige() const;
    // Device rectangle of the dragged clamp, for the readout above it.
    plattform::CRect GezogenGeraet() const;

    // The whole view (OnDraw).
    void Zeichne(plattform::CGeraetekontext& dc);

    // Scale and layout, as the Part names them.
    double m_dEinheitenProPixel = 0.0; // u
    double m_dEinheitenProMm = 0.0;    // s
    int m_nRand = 0;                   // M
    int m_nUnten = 0;                  // S
    int m_cx = 0, m_cy = 0;
    double m_dMaxHoehe = 0.0, m_dMaxBreite = 0.0, m_dMaxHoehe2 = 0.0;
    std::array<plattform::CPoint, 13> m_aUmriss{};
    int m_nGriffversatz = 0;

private:
    int U(double k) const; // trunc(k u)
    int Mm(double x) const; // trunc(x s)
    void UmrissNeu();
    void MarkeGeometrie(CSpannbockMarke& m) const;
    void ZeichneSpannbock(plattform::CGeraetekontext& dc, const CSpannbockMarke& m) const;
    plattform::CPoint ZuLogisch(plattform::CPoint geraet) const;

    CSpannbockPosModell& m_modell;
};
