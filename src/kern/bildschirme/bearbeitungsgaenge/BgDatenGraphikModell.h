#pragma once
// The editor's 2D drawing of its machining pass without windows: the unfolded box (side 4 on
// top; sides 5, 1, 6 in the middle row; side 2 below), laid out from the client size, the
// profile's envelopes and the elements' extents into seven side records; the drawing of the
// panels, envelopes, profile sections, elements and the macro's reference symbol; the cursor
// readout; picking by double click; and the blink step of the selected elements. Mapping,
// zoom, cross-hair and scale bar come from CBgGraphikModell.

#include "kern/bildschirme/bearbeitungsgaenge/BgGraphikModell.h"
#include "kern/datenmodell/BgSeitenansicht.h"

#include <string>

class CBgDaten;
class CBasisEintrag;
class CMakroEintrag;
class CWzDatenArray;

// What the drawing shows of the editor's document.
struct SBgZeichenStand {
    CBgDaten* pBg = nullptr;
    const CMakroEintrag* pAufruf = nullptr; // current macro call or null
    const CBasisEintrag* pElement = nullptr; // current base entry or null
    const CWzDatenArray* pWzDaten = nullptr;
};

class CBgDatenGraphikModell : public CBgGraphikModell {
public:
    static constexpr plattform::COLORREF WEISS = plattform::RGB(255, 255, 255);
    static constexpr plattform::COLORREF ROT = plattform::RGB(250, 0, 0);
    static constexpr plattform::COLORREF GRUEN = plattform::RGB(0, 255, 0);
    static constexpr plattform::COLORREF BLAU = plattform::RGB(0, 0, 255);

    // The program's initial logical units per pixel and per mm and its logical range.
    CBgDatenGraphikModell(double dEinheitenProPixel, double dEinheitenProMm, double dLogischerBereich);

    // Lays the drawing out for the pass on a client of that size (OnUpdate). An invalid
    // profile clears the layout; degenerate ranges keep the previous one. The first layout
    // resets the zoom.
    void Aufteilen(CBgDaten& bg, const plattform::CRect& client);
    // The whole drawing in the window again (first layout, resize).
    void ZoomZuruecksetzen(const plattform::CRect& client);
    // Totalbild/Vollbild: the current windows become the whole ones.
    void ZeigeAlles();

    void BereiteVor(plattform::CGeraetekontext& dc, const plattform::CRect& client) const override;
    void BereiteLeisteVor(plattform::CGeraetekontext& dc, const plattform::CRect& client) const;

    // The picture without cross-hair and band (the window draws those over it).
    void Zeichne(plattform::CGeraetekontext& dc, const plattform::CRect& client, const SBgZeichenStand& s) const;
    // Whether the entry at index i is drawn as selected.
    bool IstAusgewaehlt(const SBgZeichenStand& s, std::size_t i) const;
    void ZeichneMakroBezug(plattform::CGeraetekontext& dc, const plattform::CRect& client, const CBgDaten& bg,
                           const CMakroEintrag& aufruf) const;
    // The blink step: the phase turns and the selected entries of status 0 are drawn again
    // in white (phase on) or green; false when nothing blinks.
    bool Blinke(plattform::CGeraetekontext& dc, const plattform::CRect& client, const SBgZeichenStand& s);

    // The readout at a client point: false (both texts empty) in no panel.
    bool Position(plattform::CPoint geraet, const plattform::CRect& client, std::string& strX,
                  std::string& strY) const;
    static std::string Statustext(const std::string& strX, const std::string& strY);

    // The entry picked at a client point: each entry of status 0 whose hit rectangle holds the
    // point and that is not current becomes current in turn; the last one is returned, or
    // null when none changed.
    CBasisEintrag* Waehle(plattform::CPoint geraet, CBgDaten& bg, const CBasisEintrag* pAktuell) const;

    bool m_bAufgeteilt = false;
    bool m_bBlinkPhase = false;
    CBgSeitenansichten m_aSeiten;
    double m_dLogischerBereich;

private:
    void ZeichneProfilschnitte(plattform::CGeraetekontext& dc, CBgDaten& bg) const;
};
