#pragma once
// The 2D view of the clamp positioning screen without its window: the strip along the machine
// table in logical units (u per pixel, the margin M, the bottom strip S, s per mm), the clamp
// outline, the three side views of each set-up pass, the machinings' rectangles by side with
// the hit rectangles a double click uses, their geometry drawn over them, the scale strip with
// the scale bar and an arrow and number per place, the mouse's press, drag and release in
// device pixels, and the drawing through plattform::CGeraetekontext. Zoom band, cross-hair
// and scale bar are CBgGraphikModell's. The model (SpannbockPosModell.h) holds the data; this
// class only maps it.

#include "kern/bildschirme/bearbeitungsgaenge/BgGraphikModell.h"
#include "kern/bildschirme/produktion/SpannbockPosModell.h"
#include "kern/datenmodell/BgSeitenansicht.h"
#include "plattform/Geraetekontext.h"

#include <array>
#include <optional>
#include <string>

class CAufspannplatz;
class CBasisEintrag;

class CSpannbockPosAnsicht : public CBgGraphikModell {
public:
    static constexpr double LOGISCHER_BEREICH = 3000000.0;
    static constexpr int RAND_PIXEL = 35;  // left margin
    static constexpr int UNTEN_PIXEL = 55; // bottom strip for the scale and the place arrows

    // Side views of a pass, indexed by machining side: 1 top, 2 front and 4 back are laid out.
    using SSeitenansichten = CBgSeitenansichten;

    explicit CSpannbockPosAnsicht(CSpannbockPosModell& modell);
    // The model keeps the markers' geometry rule it was given: whoever ends the view first
    // clears CSpannbockPosModell::m_markeGeometrie.
    ~CSpannbockPosAnsicht() override;
    CSpannbockPosAnsicht(const CSpannbockPosAnsicht&) = delete;
    CSpannbockPosAnsicht& operator=(const CSpannbockPosAnsicht&) = delete;

    // The window's client size (OnSize; nothing for a zero side): scale, margin, the whole
    // picture (the zoom goes) and the outline.
    void Groesse(int cx, int cy);
    // The start of the view: the strip heights from the set-up passes, the outline and the
    // markers' geometry (the model's markers are told how to form it).
    void Initialisiere(int cx, int cy);
    // "Vollbild": the whole table again.
    void Vollbild();

    // Logical X of machine X: M + trunc(x s).
    int LogischX(double x) const;
    // The drawing area's mapping for the current zoom (isotropic, y upwards, y 0 at 56 pixels
    // above the bottom).
    void BereiteVor(plattform::CGeraetekontext& dc, const plattform::CRect& client) const override;
    void Abbilden(plattform::CGeraetekontext& dc) const { BereiteVor(dc, Client()); }
    // The scale strip's mapping: 55 pixels at the bottom, x following the zoom.
    void BereiteLeisteVor(plattform::CGeraetekontext& dc) const;
    plattform::CRect Client() const { return {0, 0, m_cx, m_cy}; }

    // Side views of a set-up place.
    SSeitenansichten Seitenansichten(const CAufspannplatz& platz) const;
    // The rectangle of machining e in logical units (left, lower edge as top, right, upper
    // edge as bottom), or none for a side that is not drawn.
    std::optional<plattform::CRect> ElementRechteck(const CAufspannplatz& platz, const CBasisEintrag& e,
                                                   const SSeitenansichten& seiten,
                                                   const plattform::CGeraetekontext& dc) const;

    // Mouse in device pixels. Druecken: true when a clamp of the active group was picked up
    // (the cross-hair goes while it is dragged); otherwise the base's band or tracking goes on.
    bool Druecken(plattform::CPoint geraet);
    void Bewegen(plattform::CPoint geraet);
    // The drop; the cross-hair comes back at the release point, kept above the strip.
    void Loslassen(plattform::CPoint geraet, IBgGraphikOberflaeche& o);
    // Double click: the model selects the machining under the point.
    bool Doppelklick(plattform::CPoint geraet) { return m_modell.Doppelklick(geraet.x, geraet.y); }
    bool Zieht() const { return m_modell.m_nGezogen >= 0; }
    // The readout while dragging: the position plus the clamp's marking offset, "%8.1f".
    std::string Anzeige() const;
    // Device rectangle of the dragged clamp, for the readout above it.
    plattform::CRect GezogenGeraet() const;

    // The whole view (OnDraw) without the cross-hair and the band, which the window draws over
    // it.
    void Zeichne(plattform::CGeraetekontext& dc);

    // Scale and layout, as the Part names them (u and s are the base's units per pixel and per
    // mm).
    int m_nRand = 0;  // M
    int m_nUnten = 0; // S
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
    void ZeichneElemente(plattform::CGeraetekontext& dc, CAufspannplatz& platz, const SSeitenansichten& seiten,
                         int g) const;
    void ZeichneLeiste(plattform::CGeraetekontext& dc) const;
    plattform::CPoint ZuLogisch(plattform::CPoint geraet) const;

    CSpannbockPosModell& m_modell;
};
