#pragma once
// The test display's plan of the machine table without its window: the scale from the
// machine's X range, the clamps of the shown group's clamp list as hatched outlines across
// three rows, for every occupied clamping place its pass in three stacked views (right side,
// top, left side) with the envelopes, the group's elements as hatched rectangles with their
// hit rectangles and their geometry, the place markers under the scale bar and the status
// line; picking an element by double click. Zoom, cross-hair and scale bar are
// CBgGraphikModell's; what it draws comes from the configuration's pointers and the test
// display's document (CBgDebugModell).

#include "kern/bildschirme/bearbeitungsgaenge/BgGraphikModell.h"
#include "kern/datenmodell/BgSeitenansicht.h"
#include "plattform/TextNummern.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class CAufspannplatz;
class CBasisEintrag;
class CBgDebugModell;
class CProfilDaten;
class CWzDatenArray;
struct CKonfigurationZeiger;

class CBgDebugGraphikModell : public CBgGraphikModell {
public:
    static constexpr plattform::COLORREF GRAU = plattform::RGB(127, 127, 127);
    static constexpr plattform::COLORREF WEISS = plattform::RGB(255, 255, 255);
    static constexpr plattform::COLORREF ROT = plattform::RGB(250, 0, 0);
    static constexpr plattform::COLORREF GELB = plattform::RGB(250, 250, 75);
    static constexpr plattform::COLORREF BLAU = plattform::RGB(0, 0, 255);
    static constexpr plattform::COLORREF ROT_SCHRAFFUR = plattform::RGB(255, 0, 0);

    // zeiger: the configuration's pointers (places, clamp lists, clamp and machine data), read
    // at every drawing; ppWzDaten: where the program keeps the open tool table. u and s are the
    // program's logical units per pixel and per mm until the first size.
    CBgDebugGraphikModell(const CKonfigurationZeiger& zeiger, CWzDatenArray* const& ppWzDaten, CBgDebugModell& dok,
                          double dEinheitenProPixel, double dEinheitenProMm, double dLogischerBereich);

    // The texts of the string table for the status line.
    std::function<std::string(int)> m_Text;

    // The scale for a client cx pixels wide (initial update and every size).
    void Skaliere(int cx);
    // The whole drawing in a client of cx x cy pixels (every size).
    void ZoomZuruecksetzen(int cx, int cy);
    // Vollbild: the current windows become the whole ones.
    void ZeigeAlles();

    void BereiteVor(plattform::CGeraetekontext& dc, const plattform::CRect& client) const override;
    // The picture without cross-hair and band; writes the drawn elements' hit rectangles.
    void Zeichne(plattform::CGeraetekontext& dc, const plattform::CRect& client);
    // The status line's text.
    std::string Statustext() const;
    // Double click at a client point: the first element of status 0 in place and list order
    // whose hit rectangle holds it becomes current; false when none or it was current.
    bool Waehle(plattform::CPoint geraet);

    // Row heights of the last drawing: the largest collision height and width of the passes.
    double m_dZMax = 0.0;
    double m_dYMax = 0.0;

private:
    int U(double k) const;  // [k u]
    int Mm(double x) const; // [x s]
    int Rand() const { return U(m_dRandX); }
    int Gruppe() const;
    void ZeichneSpannboecke(plattform::CGeraetekontext& dc, int nGruppe) const;
    void ZeichnePlatz(plattform::CGeraetekontext& dc, const CAufspannplatz& platz, int nGruppe) const;
    // The element's rectangle on its row, or none for a side without one or an index outside
    // the machine data.
    std::optional<plattform::CRect> Rechteck(const CBasisEintrag& e, double dXVersatz, const CProfilDaten& prof,
                                            const CBgSeitenansichten& seiten,
                                            const plattform::CGeraetekontext& dc) const;
    void ZeichneLeiste(plattform::CGeraetekontext& dc, const plattform::CRect& client) const;

    const CKonfigurationZeiger& m_Zeiger;
    CWzDatenArray* const& m_ppWzDaten;
    CBgDebugModell& m_Dok;
    double m_dLogischerBereich;
};
