// The scene rules of the 3D collision view.
//
// The element angles follow the tool direction of the element on its side: the tool drawing of
// the 2D view and the machining bodies are turned by them. The directions come from the
// definition files, unnormalised and sometimes zero, so every acos argument is clamped and a
// zero length across the turning plane gives angle 0: no angle is ever NaN.

#include "kern/bildschirme/BgDxfModell.h"

#include "kern/bildschirme/BgDatenModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/spannboecke/Spannbock.h"

#include <algorithm>
#include <cmath>

namespace {

double Grad(double dRad) { return dRad * 180.0 / CBgDxfModell::PI; }

// acos(z / n) in degrees; 0 when n is 0.
double AcosGrad(double z, double n)
{
    if (n == 0.0)
        return 0.0;
    return Grad(std::acos(std::clamp(z / n, -1.0, 1.0)));
}

// An exact comparison is right here: OHNE_POSITION is a marker, not a measured value.
bool Gesetzt(const CBgDxfSpannbock& s) { return s.dPosition != CBgDxfSpannbock::OHNE_POSITION; }

// The first clamp whose reference x reaches dBis, or the last clamp when none does.
int RechterNachbar(std::span<const CBgDxfSpannbock> a, double dAbstand, double dBis)
{
    // The index is noted before the test, so a list where no clamp reaches dBis ends on its last
    // entry, even one without a position. Only an empty list leaves -1.
    int nRechts = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        nRechts = static_cast<int>(i);
        if (Gesetzt(a[i]) && CBgDxfModell::BezugX(a[i], dAbstand) >= dBis - CBgDxfModell::TOLERANZ)
            break;
    }
    return nRechts;
}

} // namespace

const CBasisEintrag* CBgDxfModell::AktuellesElement(const std::vector<std::unique_ptr<CBasisEintrag>>& aEintraege,
                                                    const CBasisEintrag* pAuswahl,
                                                    const std::vector<std::uint16_t>* pMakroIndizes, int nWzPlaetze)
{
    for (std::size_t i = 0; i < aEintraege.size(); ++i) {
        const CBasisEintrag* e = aEintraege[i].get();
        if (e == nullptr || e->GibStatus() != 0)
            continue;
        bool bGewaehlt = e == pAuswahl;
        // The macro call's indices count only while no single element is selected; i is the
        // entry's position in the pass.
        if (pAuswahl == nullptr && pMakroIndizes != nullptr)
            bGewaehlt = std::find(pMakroIndizes->begin(), pMakroIndizes->end(), i) != pMakroIndizes->end();
        const int nPlatz = e->m_WzAnforderung.GetWzPlatz();
        // An entry whose tool place is out of range does not end the search; a later one can still
        // be shown.
        if (bGewaehlt && nPlatz > 0 && nPlatz < nWzPlaetze)
            return e;
    }
    return nullptr;
}

// Each side has its own turning planes, and the angle in a plane is the acos of one component over
// the length in that plane. Fixed quarter turns then bring the drawing's rest position to the
// side. Results are not reduced below 360: on side 1 the direction (0, 0, -1) gives x = 270 + 90
// and y = 90 + 270, two full turns and so no visible rotation.
bool CBgDxfModell::ElementWinkel(int nSeite, double dx, double dy, double dz, bool bWinkelkopf, CBgDxfWinkel& w)
{
    // Cleared first, so a side without rules returns false with all angles at 0.
    w = {};
    const double nYZ = std::sqrt(dz * dz + dy * dy);
    const double nXY = std::sqrt(dy * dy + dx * dx);
    const double nXZ = std::sqrt(dz * dz + dx * dx);
    switch (nSeite) {
    case 1:
        if (dy == 0.0 && dz == 0.0) {
            w.x = 0.0;
            w.y = AcosGrad(dx, 1.0);
        } else if (dz > 0.0) {
            // acos yields only 0 to 180 degrees, so the sign of dz decides which half of the
            // circle is meant: the angle itself or 360 less it.
            w.x = AcosGrad(dy, nYZ);
            w.y = 360.0 - AcosGrad(dx, 1.0);
        } else {
            w.x = 360.0 - AcosGrad(dy, nYZ);
            w.y = AcosGrad(dx, 1.0);
        }
        w.x += 90.0;
        w.y += 270.0;
        w.z = 0.0;
        return true;
    case 2:
    case 4:
        if (dy == 0.0 && dz == 0.0)
            w.x = 0.0;
        else if (dz > 0.0)
            w.x = AcosGrad(dy, nYZ);
        else
            w.x = 360.0 - AcosGrad(dy, nYZ);
        // Both branches keep z within -90 to 90: the direction (-1, 1, 0) gives 90 - 135 = -45,
        // and (-1, -1, 0) gives 135 - 90 = 45.
        if (dx == 0.0 && dy == 0.0)
            w.z = 0.0;
        else if (dy >= 0.0 || dx >= 0.0)
            w.z = 90.0 - AcosGrad(dx, nXY);
        else
            w.z = AcosGrad(dx, nXY) - 90.0;
        // With an angle head side 2 keeps its x angle as it is and side 4 is turned by half a
        // circle; without one both sides get a quarter turn.
        if (!bWinkelkopf)
            w.x += 90.0;
        else if (nSeite == 4)
            w.x += 180.0;
        w.y = 0.0;
        return true;
    case 5:
    case 6:
        if (dx == 0.0 && dz == 0.0)
            w.y = 0.0;
        else if (dz > 0.0)
            w.y = 360.0 - AcosGrad(dx, nXZ);
        else
            w.y = AcosGrad(dx, nXZ);
        if (dx == 0.0 && dy == 0.0) {
            w.z = 0.0;
        } else {
            // The direction (-1, 1, 0) gives 135 and, as dx is negative, another 180, in all 315.
            w.z = dy > 0.0 ? AcosGrad(dx, nXY) : 360.0 - AcosGrad(dx, nXY);
            if (dx < 0.0)
                w.z += 180.0;
        }
        w.x = 0.0;
        if (!bWinkelkopf)
            w.y += 270.0;
        return true;
    default:
        return false;
    }
}

bool CBgDxfModell::ElementWinkel(const CBasisEintrag& e, bool bWinkelkopf, CBgDxfWinkel& w)
{
    return ElementWinkel(e.m_nSeite, e.m_dRichtungX, e.m_dRichtungY, e.m_dRichtungZ, bWinkelkopf, w);
}

std::vector<CBgDxfSpannbock> CBgDxfModell::Spannboecke(const std::vector<CSpannbock>& aListe,
                                                       const std::vector<CSpannbockDaten>& aDaten, int nAnzahl)
{
    std::vector<CBgDxfSpannbock> a;
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge number
    // and take the whole list.
    const std::size_t n = std::min(aListe.size(), static_cast<std::size_t>(std::max(nAnzahl, 0)));
    a.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        a.push_back({aListe[i].m_dPosition, i < aDaten.size() ? aDaten[i].m_dOffsetLinks : 0.0});
    return a;
}

// The two kinds differ in the left clamp. With reference x values of 100, 500 and 900 and a span
// of 300 to 600 both find index 2 on the right; the test display takes index 1 on the left, the
// positioning screen index 0, the last one before 300.
CBgDxfNachbarn CBgDxfModell::Nachbarn(EBgDxfDokument art, std::span<const CBgDxfSpannbock> aSpannboecke,
                                      double dAbstand, double dVon, double dBis)
{
    CBgDxfNachbarn n;
    switch (art) {
    case EBgDxfDokument::Editor:
        return n;
    case EBgDxfDokument::Testanzeige:
        // Left is the positioned clamp examined just before the right one.
        n.nRechts = RechterNachbar(aSpannboecke, dAbstand, dBis);
        for (int i = n.nRechts - 1; i >= 0; --i)
            if (Gesetzt(aSpannboecke[static_cast<std::size_t>(i)])) {
                n.nLinks = i;
                break;
            }
        break;
    case EBgDxfDokument::Spannbockpositionierung:
        // Left is the last clamp before the span's start, counted from the first clamp.
        n.nRechts = RechterNachbar(aSpannboecke, dAbstand, dBis);
        if (n.nRechts < 0)
            break;
        n.nLinks = 0;
        // No break here: the walk covers the whole list, and the last clamp that fits wins. Index
        // 0 stands when none fits.
        for (std::size_t i = 0; i < aSpannboecke.size(); ++i)
            if (Gesetzt(aSpannboecke[i]) && BezugX(aSpannboecke[i], dAbstand) < dVon - TOLERANZ)
                n.nLinks = static_cast<int>(i);
        break;
    }
    // One clamp cannot stand on both sides. A single clamp found as right and left stays the right
    // one.
    if (n.nLinks == n.nRechts)
        n.nLinks = -1;
    return n;
}

// The range runs from the last clamp before the span to the one in front of the first clamp at or
// beyond its end. Reference x values of 100, 500 and 900 with a span of 300 to 600 give 0..1. The
// search stops at that end clamp, so the list is expected in ascending order. If clamp 0 already
// lies beyond the end, nLetzter becomes -1 and the range is empty.
CBgDxfSpannbockBereich CBgDxfModell::ZuZeichnen(EBgDxfDokument art, std::span<const CBgDxfSpannbock> aSpannboecke,
                                                double dAbstand, double dVon, double dBis)
{
    CBgDxfSpannbockBereich b;
    if (art == EBgDxfDokument::Editor || aSpannboecke.empty())
        return b;
    const int n = static_cast<int>(aSpannboecke.size());
    b.nLetzter = n - 1;
    for (int i = 0; i < n; ++i) {
        const CBgDxfSpannbock& s = aSpannboecke[static_cast<std::size_t>(i)];
        if (!Gesetzt(s))
            continue;
        const double x = BezugX(s, dAbstand);
        if (x < dVon - TOLERANZ)
            b.nErster = i;
        if (x >= dBis - TOLERANZ) {
            b.nLetzter = i - 1;
            break;
        }
    }
    return b;
}

double CBgDxfModell::PlatzOffset(int nPlatz, std::span<const double> adPlatzOffsets)
{
    if (nPlatz < 0 || static_cast<std::size_t>(nPlatz) >= adPlatzOffsets.size())
        return 0.0;
    return adPlatzOffsets[static_cast<std::size_t>(nPlatz)];
}

int CBgDxfModell::BegrenzeSchritt(int nSchritt, int nAnzahl)
{
    // Without points the upper bound would be below 0, and std::clamp is undefined for reversed
    // bounds.
    if (nAnzahl <= 0)
        return nSchritt;
    return std::clamp(nSchritt, 0, nAnzahl - 1);
}

CBgDxfPlatzierung CBgDxfModell::Platzierung(double dW, double dH, int nAnsichtswinkel, double dKollBreiteMax,
                                            double dKollHoeheMin)
{
    CBgDxfPlatzierung p;
    // The remainder keeps the sign of the dividend, so -90 stays -90 until 360 is added; the
    // result is 270 and counts as a quarter turn.
    const int nWinkel = ((nAnsichtswinkel % 360) + 360) % 360;
    // A quarter turn exchanges the drawing's axes: both half sizes change places.
    const bool bGetauscht = nWinkel == 90 || nWinkel == 270;
    // The body is centred on the origin: a drawing of 200 x 100 has its corner at (-100, -50),
    // after a quarter turn at (-50, -100).
    p.x0 = bGetauscht ? -dH / 2.0 : -dW / 2.0;
    p.y0 = bGetauscht ? -dW / 2.0 : -dH / 2.0;
    p.z0 = 0.0;
    p.adProfilVersatz = {p.x0 + dW - dKollBreiteMax, p.y0 - dKollHoeheMin, 0.0};
    return p;
}

CBgDxfSzenenGroesse CBgDxfModell::SzenenGroesse(const std::array<double, 6>& adBox, const std::array<double, 3>& adZusatz,
                                                double dKollBreite, double dKollHoehe, double dKonturBreite,
                                                double dKonturHoehe, double dAspekt)
{
    CBgDxfSzenenGroesse g;
    g.dTiefe = std::max({std::fabs(adBox[3] - adBox[0]) + adZusatz[0], std::fabs(adBox[4] - adBox[1]) + adZusatz[1],
                         std::fabs(adBox[5] - adBox[2]) + adZusatz[2]});
    g.dBreite = std::max(dKollBreite, dKonturBreite);
    g.dHoehe = std::max(dKollHoehe, dKonturHoehe);
    const double dGroesste = std::max({g.dBreite, g.dHoehe, g.dTiefe});
    g.dBreite = g.dHoehe = g.dTiefe = dGroesste;
    // Leaves the cube as it is and keeps the division below from meeting a zero aspect.
    if (dAspekt <= 0.0)
        return g;
    // Only one side grows and none shrinks, so the scene stays fully visible: a cube of 400
    // becomes 800 wide at aspect 2 and 800 high at aspect 0.5.
    if (dAspekt <= g.dBreite / g.dHoehe)
        g.dHoehe = g.dBreite / dAspekt;
    else
        g.dBreite = g.dHoehe * dAspekt;
    return g;
}

// Example with an element: 150 x 75 and a tool of 25 need 200 x 100. A range of 1000 allows scales
// of 5 and 10, and the smaller fits both ways. The origin becomes (-125, 500), the extent 1000 x
// 500.
CBgDxfAbbildung CBgDxfModell::Einpassung(double dW, double dH, double dL, bool bElement, int nR)
{
    const double dBreite = bElement ? dW + 2.0 * dL : dW;
    const double dHoehe = bElement ? dH + dL : dH;
    const double R = nR;
    // A zero size would give an infinite scale and no integer mapping.
    double s = 0.0;
    if (dBreite != 0.0 && dHoehe != 0.0)
        s = std::min(std::fabs(R / dBreite), std::fabs(R / dHoehe));
    else if (dBreite != 0.0)
        s = std::fabs(R / dBreite);
    else if (dHoehe != 0.0)
        s = std::fabs(R / dHoehe);
    CBgDxfAbbildung a;
    a.dMassstab = s;
    if (s == 0.0) {
        a.nAusdehnungX = a.nAusdehnungY = nR;
        return a;
    }
    a.nUrsprungX = bElement ? static_cast<int>(-dL * s) : 0;
    a.nUrsprungY = static_cast<int>(dHoehe * s);
    a.nAusdehnungX = static_cast<int>(dBreite * s);
    a.nAusdehnungY = static_cast<int>(dHoehe * s);
    return a;
}

// Compares first and then stores, so the caller must carry out the rebuild at once: the same call
// again reports nothing to do. Elements are compared by address, so one changed in place goes
// unnoticed until Vergiss is called.
CBgDxfNeubau CBgDxfModell::Aktualisiere(const std::string& strProfil, const CBasisEintrag* pElement)
{
    CBgDxfNeubau n;
    n.bSchnitte = strProfil != m_strLetztesProfil;
    n.bElement = n.bSchnitte || pElement != m_pLetztesElement;
    m_strLetztesProfil = strProfil;
    m_pLetztesElement = pElement;
    return n;
}

void CBgDxfModell::Vergiss(bool bProfilAuch)
{
    m_pLetztesElement = nullptr;
    if (bProfilAuch)
        m_strLetztesProfil.clear();
}

bool CBgDxfModell::Ziehe(CBg3dZustand& z, const CBgDxfFrustum& f, int dx, int dy)
{
    if (!z.b3d)
        return false;
    if (z.bDrehen) {
        // 36 pixels down add 10 degrees about X; the angles add up over drags without being
        // reduced to one turn.
        z.adWinkel[0] += dy / 3.6;
        z.adWinkel[1] += dx / 3.6;
        return true;
    }
    if (z.bVerschieben) {
        // Pixel rows count downwards, so an upward drag has a negative dy and raises the value.
        // With planes at 1000 and 1300 it stays within 0 to 300; the inner max keeps the upper
        // bound from falling below 0.
        z.dVerschiebung = std::clamp(z.dVerschiebung - dy, 0.0, std::max(0.0, f.dFern - f.dNah));
        return true;
    }
    return false;
}

// Example without rotation: a client of 800 x 400 with half sizes 400 and 200 has one unit per
// pixel. A band from (200, 100) to (400, 200) moves the centre by (-100, 50) and leaves half sizes
// of 100 and 50, a fourfold magnification.
bool CBgDxfModell::Zoome(CBg3dZustand& z, CBgDxfFrustum& f, int x1, int y1, int x2, int y2, int nBreite, int nHoehe)
{
    if (!z.b3d || !z.bZoom || nBreite <= 0 || nHoehe <= 0 || (x1 == x2 && y1 == y2))
        return false;
    const double a = static_cast<double>(nBreite) / nHoehe;
    const double s = 2.0 * f.dHalbeBreite / nBreite; // scene units per pixel
    double bw = std::abs(x2 - x1) * s;
    double bh = std::abs(y2 - y1) * s;
    // Distance of the band's centre from the client's centre; y is reversed because pixel rows
    // count downwards.
    CVektor d((x1 + x2) * 0.5 * s - f.dHalbeBreite, f.dHalbeHoehe - (y1 + y2) * 0.5 * s, 0.0);
    // The shift is measured in view axes and must be turned back into scene axes before it is
    // added. Rotations do not commute, so the order X, Y, Z belongs to the result.
    d.DreheUmX(-z.adWinkel[0]);
    d.DreheUmY(-z.adWinkel[1]);
    d.DreheUmZ(-z.adWinkel[2]);
    f.vDrehzentrum = f.vDrehzentrum + d;
    // A flat band has no ratio, so the zero height is tested before the division; its height then
    // follows from the width.
    if (bh == 0.0 || bw / bh >= a)
        bh = bw / a;
    else
        bw = bh * a;
    f.dHalbeBreite = bw / 2.0;
    f.dHalbeHoehe = bh / 2.0;
    z.bDrehen = true;
    z.bVerschieben = z.bZoom = false;
    return true;
}

bool CBgDxfModell::Taste(char cZiffer, bool bWiederholung)
{
    if (bWiederholung || cZiffer < '0' || cZiffer > '2')
        return false;
    m_nTastenmodus = cZiffer - '0';
    return true;
}
