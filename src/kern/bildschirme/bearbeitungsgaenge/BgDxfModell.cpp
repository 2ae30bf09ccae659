// The scene rules of the 3D collision view.
//
// The element angles follow the tool direction of the element on its side: the tool drawing of
// the 2D view and the machining bodies are turned by them. The directions come from the
// definition files, unnormalised and sometimes zero, so every acos argument is clamped and a
// zero length across the turning plane gives angle 0: no angle is ever NaN.

#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/grafik/GlKoerper.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/nc/BearbeitungsGeometrie.h"
#include "kern/nc/KoerperSzene.h"
#include "kern/nc/NcUmgebung.h"
#include "kern/nc/SpannbockGeometrie.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/Spannbock.h"
#include "kern/werkzeuge/WzDaten.h"
#include "kern/werkzeuge/WzDatenArray.h"
#include "plattform/GlSenke.h"

#include <algorithm>
#include <cmath>

namespace {

double Grad(double dRad) { return dRad * 180.0 / CBgDxfModell::PI; }

// acos(z / n) in degrees; 0 when n is 0.
double AcosGrad(double z, double n)
{
    if (n == 0.0)
        return 0.0;
    // The clamp takes in unnormalised components: AcosGrad(2, 1) gives acos(1) = 0 degrees. It
    // would let the NaN of 0/0 through, which is why a zero length returns earlier.
    return Grad(std::acos(std::clamp(z / n, -1.0, 1.0)));
}

// An exact comparison with the marker for a clamp that has no position yet; such clamps take part
// in no comparison of reference positions.
bool Gesetzt(const CBgDxfSpannbock& s) { return s.dPosition != CBgDxfSpannbock::OHNE_POSITION; }

// The first clamp whose reference x reaches dBis, or the last clamp when none does.
int RechterNachbar(std::span<const CBgDxfSpannbock> a, double dAbstand, double dBis)
{
    // Stays -1 for an empty list alone. The index is taken over before the test, so with reference
    // positions 100, 400 and 900 both dBis = 500 and dBis = 1000 give index 2: once as a hit, once
    // as the last clamp.
    int nRechts = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        nRechts = static_cast<int>(i);
        if (Gesetzt(a[i]) && CBgDxfModell::BezugX(a[i], dAbstand) >= dBis - CBgDxfModell::TOLERANZ)
            break;
    }
    return nRechts;
}

} // namespace

// Picks the first entry in list order that has status 0, is chosen and asks for a usable tool
// place. The result points into aEintraege and lives as long as that entry. pAuswahl is compared
// but not dereferenced, so a selection that is not in this list simply gives null.
const CBasisEintrag* CBgDxfModell::AktuellesElement(const std::vector<std::unique_ptr<CBasisEintrag>>& aEintraege,
                                                    const CBasisEintrag* pAuswahl,
                                                    const std::vector<std::uint16_t>* pMakroIndizes, int nWzPlaetze)
{
    for (std::size_t i = 0; i < aEintraege.size(); ++i) {
        const CBasisEintrag* e = aEintraege[i].get();
        if (e == nullptr || e->GibStatus() != 0)
            continue;
        bool bGewaehlt = e == pAuswahl;
        // The macro indices count when nothing is selected. A selected element that fails the
        // status or tool test therefore does not fall back to the macro call.
        if (pAuswahl == nullptr && pMakroIndizes != nullptr)
            bGewaehlt = std::find(pMakroIndizes->begin(), pMakroIndizes->end(), i) != pMakroIndizes->end();
        // Places run from 1 to nWzPlaetze - 1. With no tool table nWzPlaetze is 0 and no element
        // can be found, so the view shows the profile alone.
        const int nPlatz = e->m_WzAnforderung.GetWzPlatz();
        if (bGewaehlt && nPlatz > 0 && nPlatz < nWzPlaetze)
            return e;
    }
    return nullptr;
}

bool CBgDxfModell::ElementWinkel(int nSeite, double dx, double dy, double dz, bool bWinkelkopf, CBgDxfWinkel& w)
{
    // Reset first, so that an unknown side leaves three zero angles behind together with the
    // result false.
    w = {};
    const double nYZ = std::sqrt(dz * dz + dy * dy);
    const double nXY = std::sqrt(dy * dy + dx * dx);
    const double nXZ = std::sqrt(dz * dz + dx * dx);
    switch (nSeite) {
    case 1:
        // A direction along x has no angle in the y-z plane, so x is set to 0 and dx alone decides
        // y. Direction (1, 0, 0) ends at x = 90 and y = 270.
        if (dy == 0.0 && dz == 0.0) {
            w.x = 0.0;
            w.y = AcosGrad(dx, 1.0);
        } else if (dz > 0.0) {
            w.x = AcosGrad(dy, nYZ);
            w.y = 360.0 - AcosGrad(dx, 1.0);
        } else {
            w.x = 360.0 - AcosGrad(dy, nYZ);
            w.y = AcosGrad(dx, 1.0);
        }
        // The sums are not brought back below 360, which a rotation does not mind. Direction (0,
        // 0, 1) gives x = 90 and y = 270 above and leaves as x = 180 and y = 540; code that
        // compares angles has to reduce them first.
        w.x += 90.0;
        w.y += 270.0;
        w.z = 0.0;
        return true;
    case 2:
    case 4:
        // acos covers half a turn, so the sign of dz chooses the half. On side 2 without an angle
        // head, direction (0, 1, 0) takes the last branch with 360 - 0 and ends at x = 450, which
        // is a quarter turn.
        if (dy == 0.0 && dz == 0.0)
            w.x = 0.0;
        else if (dz > 0.0)
            w.x = AcosGrad(dy, nYZ);
        else
            w.x = 360.0 - AcosGrad(dy, nYZ);
        // Where dx and dy are both negative the difference changes its sign: (-1, -1) has acos =
        // 135 and gives 45, while (-1, 1) gives 90 - 135 = -45.
        if (dx == 0.0 && dy == 0.0)
            w.z = 0.0;
        else if (dy >= 0.0 || dx >= 0.0)
            w.z = 90.0 - AcosGrad(dx, nXY);
        else
            w.z = AcosGrad(dx, nXY) - 90.0;
        // With an angle head the quarter turn is left out, and side 4 gets a half turn instead.
        // For direction (0, 1, 0) this gives x = 360 on side 2 and x = 540 on side 4.
        if (!bWinkelkopf)
            w.x += 90.0;
        else if (nSeite == 4)
            w.x += 180.0;
        w.y = 0.0;
        return true;
    case 5:
    case 6:
        // Here y comes from the x-z plane and z from the x-y plane, while x stays 0. Direction (1,
        // 0, 0) without an angle head gives y = 0 + 270 and z = 360.
        if (dx == 0.0 && dz == 0.0)
            w.y = 0.0;
        else if (dz > 0.0)
            w.y = 360.0 - AcosGrad(dx, nXZ);
        else
            w.y = AcosGrad(dx, nXZ);
        if (dx == 0.0 && dy == 0.0) {
            w.z = 0.0;
        } else {
            w.z = dy > 0.0 ? AcosGrad(dx, nXY) : 360.0 - AcosGrad(dx, nXY);
            // For a negative dx the y angle already holds the half turn, so z gets another to
            // cancel it: (-1, 0, 0) gives y = 180 and z = 180 + 180 = 360, no turn about z.
            if (dx < 0.0)
                w.z += 180.0;
        }
        w.x = 0.0;
        if (!bWinkelkopf)
            w.y += 270.0;
        return true;
    default:
        // Sides other than 1, 2, 4, 5 and 6 have no rule here. OnUpdate answers this result by
        // emptying the view.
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
    // The machine's count limits the list, and a negative count becomes 0 before the cast: 8
    // entries with nAnzahl = 6 give 6, with nAnzahl = -1 none. Indices stay those of the list,
    // which later calls use as clamp numbers; a clamp without machine data gets offset 0.
    const std::size_t n = std::min(aListe.size(), static_cast<std::size_t>(std::max(nAnzahl, 0)));
    a.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        a.push_back({aListe[i].m_dPosition, i < aDaten.size() ? aDaten[i].m_dOffsetLinks : 0.0});
    return a;
}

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
        // The walk goes back from the right clamp and passes over unpositioned ones; dVon plays no
        // part for the test display. Reference positions 100, 400 and 900 with dBis = 500 give
        // right 2 and left 1.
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
        // Runs through without a break, so the last match in list order wins. Reference positions
        // 100, 400 and 900 with dVon = 450 and dBis = 800 give left 1 and right 2; if none lies
        // before dVon, left stays at clamp 0.
        for (std::size_t i = 0; i < aSpannboecke.size(); ++i)
            if (Gesetzt(aSpannboecke[i]) && BezugX(aSpannboecke[i], dAbstand) < dVon - TOLERANZ)
                n.nLinks = static_cast<int>(i);
        break;
    }
    // One clamp can be found from both sides, as in a list of a single clamp. The left one is
    // dropped then, so Nachbarklammern does not measure the same clamp twice.
    if (n.nLinks == n.nRechts)
        n.nLinks = -1;
    return n;
}

CBgDxfSpannbockBereich CBgDxfModell::ZuZeichnen(EBgDxfDokument art, std::span<const CBgDxfSpannbock> aSpannboecke,
                                                double dAbstand, double dVon, double dBis)
{
    CBgDxfSpannbockBereich b;
    if (art == EBgDxfDokument::Editor || aSpannboecke.empty())
        return b;
    const int n = static_cast<int>(aSpannboecke.size());
    b.nLetzter = n - 1;
    // The range runs from the last clamp before dVon to the one in front of the first that reaches
    // dBis. Reference positions 100, 400, 900 and 1300 with the span 450 to 1000 give clamps 1 to
    // 2; the break relies on positions rising along the list.
    for (int i = 0; i < n; ++i) {
        const CBgDxfSpannbock& s = aSpannboecke[static_cast<std::size_t>(i)];
        if (!Gesetzt(s))
            continue;
        const double x = BezugX(s, dAbstand);
        if (x < dVon - TOLERANZ)
            b.nErster = i;
        // The tolerance counts a clamp standing just short of the end as having reached it, so it
        // is left out. If clamp 0 already reaches dBis, nLetzter becomes -1.
        if (x >= dBis - TOLERANZ) {
            b.nLetzter = i - 1;
            break;
        }
    }
    return b;
}

double CBgDxfModell::PlatzOffset(int nPlatz, std::span<const double> adPlatzOffsets)
{
    // A pass without a valid clamping place is treated as standing at machine coordinate 0.
    if (nPlatz < 0 || static_cast<std::size_t>(nPlatz) >= adPlatzOffsets.size())
        return 0.0;
    return adPlatzOffsets[static_cast<std::size_t>(nPlatz)];
}

int CBgDxfModell::BegrenzeSchritt(int nSchritt, int nAnzahl)
{
    // std::clamp needs ordered bounds, and with no points the upper one would be -1. The step then
    // comes back unchanged, so a caller that uses it as an index must check the count first. With
    // 10 points, step 12 becomes 9.
    if (nAnzahl <= 0)
        return nSchritt;
    return std::clamp(nSchritt, 0, nAnzahl - 1);
}

CBgDxfPlatzierung CBgDxfModell::Platzierung(double dW, double dH, int nAnsichtswinkel, double dKollBreiteMax,
                                            double dKollHoeheMin)
{
    CBgDxfPlatzierung p;
    // The remainder of a negative angle is negative in C++, hence the added turn: -90 becomes 270.
    // Angles between the quarter turns are handled like 0, with the axes not exchanged.
    const int nWinkel = ((nAnsichtswinkel % 360) + 360) % 360;
    // A quarter turn exchanges the drawing's axes: both half sizes change places.
    const bool bGetauscht = nWinkel == 90 || nWinkel == 270;
    p.x0 = bGetauscht ? -dH / 2.0 : -dW / 2.0;
    p.y0 = bGetauscht ? -dW / 2.0 : -dH / 2.0;
    p.z0 = 0.0;
    // The collision curve describes the profile as it lies on the machine: its width is the
    // turned drawing's.
    const double dBreiteGedreht = bGetauscht ? dH : dW;
    // Example: a drawing of 100 x 60 at 90 degrees has x0 = -30, y0 = -50 and a turned width of
    // 60. With dKollBreiteMax = 60 and dKollHoeheMin = 0 the offset is (-30, -50, 0); a collision
    // curve reaching to 65 would move the body 5 further to negative x.
    p.adProfilVersatz = {p.x0 + dBreiteGedreht - dKollBreiteMax, p.y0 - dKollHoeheMin, 0.0};
    return p;
}

CBgDxfSzenenGroesse CBgDxfModell::SzenenGroesse(const std::array<double, 6>& adBox, const std::array<double, 3>& adZusatz,
                                                double dKollBreite, double dKollHoehe, double dKonturBreite,
                                                double dKonturHoehe, double dAspekt)
{
    CBgDxfSzenenGroesse g;
    // The depth takes the longest side of the box, not its z side, since dragging can turn another
    // side towards the viewer.
    g.dTiefe = std::max({std::fabs(adBox[3] - adBox[0]) + adZusatz[0], std::fabs(adBox[4] - adBox[1]) + adZusatz[1],
                         std::fabs(adBox[5] - adBox[2]) + adZusatz[2]});
    g.dBreite = std::max(dKollBreite, dKonturBreite);
    g.dHoehe = std::max(dKollHoehe, dKonturHoehe);
    const double dGroesste = std::max({g.dBreite, g.dHoehe, g.dTiefe});
    // The scene becomes a cube first and is then widened in one direction to match the window. A
    // cube of 200 becomes 400 x 200 at aspect 2 and 200 x 400 at aspect 0.5, so neither side ever
    // falls below the cube.
    g.dBreite = g.dHoehe = g.dTiefe = dGroesste;
    if (dAspekt <= 0.0)
        return g;
    // With every size 0 the quotient is NaN and the comparison false, so the width becomes 0 *
    // dAspekt and no division by the aspect takes place.
    if (dAspekt <= g.dBreite / g.dHoehe)
        g.dHoehe = g.dBreite / dAspekt;
    else
        g.dBreite = g.dHoehe * dAspekt;
    return g;
}

CBgDxfAbbildung CBgDxfModell::Einpassung(double dW, double dH, double dL, bool bElement, int nR)
{
    // The tool length is kept free on both sides but once in height. Example: dW = 100, dH = 50,
    // dL = 50 and nR = 1000 need 200 x 100, so s = min(5, 10) = 5, the origin is (-250, 500) and
    // the extent 1000 x 500.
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
    // Without a usable size the whole range is mapped, which keeps the window extent from becoming
    // 0.
    if (s == 0.0) {
        a.nAusdehnungX = a.nAusdehnungY = nR;
        return a;
    }
    a.nUrsprungX = bElement ? static_cast<int>(-dL * s) : 0;
    // The origin is the upper left corner with y pointing upwards, so its y is the full height;
    // the x origin is negative to leave the tool length free on the left.
    a.nUrsprungY = static_cast<int>(dHoehe * s);
    a.nAusdehnungX = static_cast<int>(dBreite * s);
    a.nAusdehnungY = static_cast<int>(dHoehe * s);
    return a;
}

CBgDxfNeubau CBgDxfModell::Aktualisiere(const std::string& strProfil, const CBasisEintrag* pElement)
{
    CBgDxfNeubau n;
    n.bSchnitte = strProfil != m_strLetztesProfil;
    // A new profile counts as a new element too, even if the pointer is the same, because the
    // element's scene depends on the profile. Both values are stored at once, so a second call
    // with the same arguments reports nothing new.
    n.bElement = n.bSchnitte || pElement != m_pLetztesElement;
    m_strLetztesProfil = strProfil;
    m_pLetztesElement = pElement;
    return n;
}

void CBgDxfModell::Vergiss(bool bProfilAuch)
{
    // With the remembered element gone, the next OnUpdate that finds an element builds its drawing
    // or bodies again. Clearing the profile name as well makes it rebuild the section drawings.
    m_pLetztesElement = nullptr;
    if (bProfilAuch)
        m_strLetztesProfil.clear();
}

bool CBgDxfModell::Ziehe(CBg3dZustand& z, const CBgDxfFrustum& f, int dx, int dy)
{
    if (!z.b3d)
        return false;
    // Turning goes before shifting when both are set. 36 pixels turn the scene by 10 degrees;
    // vertical movement turns about x and horizontal movement about y.
    if (z.bDrehen) {
        z.adWinkel[0] += dy / 3.6;
        z.adWinkel[1] += dx / 3.6;
        return true;
    }
    if (z.bVerschieben) {
        // SetzeProjektion adds the shift to the near plane, so the limit keeps that plane from
        // passing the far one. With a depth of 400 and a shift of 390, dragging up by 20 pixels
        // stops at 400 instead of 410.
        z.dVerschiebung = std::clamp(z.dVerschiebung - dy, 0.0, std::max(0.0, f.dFern - f.dNah));
        return true;
    }
    return false;
}

bool CBgDxfModell::Zoome(CBg3dZustand& z, CBgDxfFrustum& f, int x1, int y1, int x2, int y2, int nBreite, int nHoehe)
{
    // A band without width or without height is still accepted, as the aspect correction below
    // completes it; a band of a single point is refused. The size test also guards the two
    // divisions by the window size.
    if (!z.b3d || !z.bZoom || nBreite <= 0 || nHoehe <= 0 || (x1 == x2 && y1 == y2))
        return false;
    const double a = static_cast<double>(nBreite) / nHoehe;
    const double s = 2.0 * f.dHalbeBreite / nBreite; // scene units per pixel
    double bw = std::abs(x2 - x1) * s;
    double bh = std::abs(y2 - y1) * s;
    // Offset of the band's middle from the view's middle, with y turned upwards. Half sizes 200 x
    // 150 in 800 x 600 pixels give s = 0.5; a band from (200, 150) to (400, 250) has its middle at
    // (300, 200), so d = (-50, 50).
    CVektor d((x1 + x2) * 0.5 * s - f.dHalbeBreite, f.dHalbeHoehe - (y1 + y2) * 0.5 * s, 0.0);
    // The scene is drawn turned by x * y * z, so the way back undoes x first and z last. In
    // another order the new centre would miss the band as soon as two angles differ from 0.
    d.DreheUmX(-z.adWinkel[0]);
    d.DreheUmY(-z.adWinkel[1]);
    d.DreheUmZ(-z.adWinkel[2]);
    f.vDrehzentrum = f.vDrehzentrum + d;
    // The band grows to the window's aspect and is not cut. 100 x 50 units at aspect 4/3 have the
    // ratio 2, so the height becomes 75 and the half sizes 50 x 37.5. Testing bh first avoids
    // dividing by a band height of 0.
    if (bh == 0.0 || bw / bh >= a)
        bh = bw / a;
    else
        bw = bh * a;
    f.dHalbeBreite = bw / 2.0;
    f.dHalbeHoehe = bh / 2.0;
    // A finished zoom falls back to turning, so the next drag does not start another band.
    z.bDrehen = true;
    z.bVerschieben = z.bZoom = false;
    return true;
}

bool CBgDxfModell::Taste(char cZiffer, bool bWiederholung)
{
    // Repeats of a held key are refused, as is any character other than the digits 0 to 2; the
    // mode keeps its value then.
    if (bWiederholung || cZiffer < '0' || cZiffer > '2')
        return false;
    m_nTastenmodus = cZiffer - '0';
    return true;
}

// ---------------------------------------------------------------------------------------------
// Scene building.
//
// The section drawings live as long as the profile, the tool drawing and the outline as long as
// the element, the display drawing as long as the step; each update rebuilds only what changed
// and then hands the view the mapping it asked for.

namespace {

using plattform::EGlFaehigkeit;
using plattform::EGlStencil;
using plattform::EGlVergleich;

// The program's logical range of the 2D views, as a whole number.
int LogischerBereich()
{
    return static_cast<int>(CDxfZeichnung::LOGISCHER_BEREICH);
}

CBgDxfAbbildung VolleAbbildung(double dMassstab)
{
    CBgDxfAbbildung a;
    a.nAusdehnungX = a.nAusdehnungY = LogischerBereich();
    a.dMassstab = dMassstab;
    return a;
}

// Guards the scene against a nested event loop of the one user-interface thread.
bool g_bSzeneLaeuft = false;

} // namespace

CBgDxfModell::CBgDxfModell(CBgDxfUmgebung umgebung)
    : m_Umgebung(std::move(umgebung)), m_Aktuell(VolleAbbildung(0.0)), m_Eigen(VolleAbbildung(0.0)),
      m_Einpass(VolleAbbildung(0.0))
{
}

CBgDxfModell::~CBgDxfModell() = default;

int CBgDxfModell::WzPlaetze() const
{
    const CNcUmgebung* u = m_Umgebung.pNc;
    // 0 stands for no tool table, which makes the range tests in AktuellesElement and WerkzeugVon
    // fail.
    return u != nullptr && u->pWzDaten != nullptr ? u->pWzDaten->GetSize() : 0;
}

const CWzDaten* CBgDxfModell::WerkzeugVon(const CBasisEintrag& e) const
{
    const int nPlatz = e.m_WzAnforderung.GetWzPlatz();
    // These bounds also guard the dereference below: WzPlaetze is above 0 only when both the
    // environment and its tool table exist.
    if (nPlatz <= 0 || nPlatz >= WzPlaetze())
        return nullptr;
    return &(*m_Umgebung.pNc->pWzDaten)[nPlatz];
}

std::vector<CBgDxfSpannbock> CBgDxfModell::SpannboeckeVon(const IBgDxfDokument& dok) const
{
    const std::vector<CSpannbock>* pListe = dok.SpannbockListe();
    const CNcUmgebung* u = m_Umgebung.pNc;
    // A list that is not empty therefore proves that the environment and the machine data exist.
    // Nachbarklammern reads the clamp distance on the strength of this.
    if (pListe == nullptr || u == nullptr || u->pMaschinendaten == nullptr || dok.Art() == EBgDxfDokument::Editor)
        return {};
    static const std::vector<CSpannbockDaten> keine;
    return Spannboecke(*pListe, u->pSpannbockDaten ? *u->pSpannbockDaten : keine,
                       u->pMaschinendaten->m_nAnzahlSpannboecke);
}

double CBgDxfModell::PlatzOffsetVon(const IBgDxfDokument& dok, const CBgDaten& bg) const
{
    const std::vector<CAufspannplatz>* pPlaetze = dok.Aufspannplaetze();
    const CNcUmgebung* u = m_Umgebung.pNc;
    // The places a document brings along take precedence; the program's own are the fallback, and
    // without either the offset is 0.
    if (pPlaetze == nullptr && u != nullptr && u->pAufspannplaetze != nullptr)
        pPlaetze = &u->pAufspannplaetze->m_aAufspannplaetze;
    if (pPlaetze == nullptr)
        return 0.0;
    std::vector<double> ad;
    ad.reserve(pPlaetze->size());
    for (const CAufspannplatz& p : *pPlaetze)
        ad.push_back(p.m_dPosition);
    return PlatzOffset(bg.m_nAufspannplatz, ad);
}

void CBgDxfModell::LeereAnsicht()
{
    m_Anzeige.LoescheInhalt();
    // Without contour points OnUpdate skips the display drawing and ZeichneSzene draws the profile
    // uncut. The mappings go back to the full range, but their scales are kept.
    m_nKonturPunkte = 0;
    m_pLetztesElement = nullptr;
    m_Aktuell = VolleAbbildung(m_Aktuell.dMassstab);
    m_Eigen = VolleAbbildung(m_Eigen.dMassstab);
    m_Einpass = VolleAbbildung(m_Einpass.dMassstab);
}

void CBgDxfModell::Nachbarklammern(const IBgDxfDokument& dok, const CBgDaten& bg, double dVon, double dBis,
                                   std::array<double, 3>& ad, std::vector<double>& adZ) const
{
    const CNcUmgebung* u = m_Umgebung.pNc;
    const std::vector<CBgDxfSpannbock> a = SpannboeckeVon(dok);
    if (a.empty() || u == nullptr)
        return;
    const CBgDxfNachbarn n = Nachbarn(dok.Art(), a, u->pMaschinendaten->m_dSpannbockAbstand, dVon, dBis);
    const double dOffset = PlatzOffsetVon(dok, bg);
    CSpannbockGeometrie g(*u);
    for (int i : {n.nLinks, n.nRechts}) {
        if (i < 0)
            continue;
        CVektor v;
        g.BerechneAbmessungen(bg.m_ProfilDaten, v, i);
        // The largest size is merged into what the caller passed in, so ad must hold meaningful
        // values on entry: BaueProfilszene starts from zeros, BaueElement3D from the size of the
        // element's bodies.
        ad[0] = std::max(ad[0], v.x);
        ad[1] = std::max(ad[1], v.y);
        ad[2] = std::max(ad[2], v.z);
        // Turns the machine coordinate into one of the clamping place: a clamp at 1500 on a place
        // at 1000 is noted as 500. Entries are appended, so the caller has to start with an empty
        // vector.
        adZ.push_back(a[static_cast<std::size_t>(i)].dPosition - dOffset);
    }
}

// Brings drawings, scene size and mappings in line with the document and returns true when the
// frustum was set anew and the projection has to follow. The order matters: the element's angles
// are needed by its outline and bodies, the contour points by the display drawing, and the
// mappings are copied last because the steps before recompute them.
bool CBgDxfModell::OnUpdate(const IBgDxfDokument& dok, int nHinweis, int nBreite, int nHoehe, const CBg3dZustand& z)
{
    // 1. The document's pass.
    CBgDaten* pBg = dok.Bearbeitung();
    if (pBg == nullptr) {
        m_strLetztesProfil.clear();
        LeereAnsicht();
        return false;
    }
    CBgDaten& bg = *pBg;
    const double dAspekt = nHoehe > 0 ? static_cast<double>(nBreite) / nHoehe : 0.0;

    // 2. What the document asked for.
    bool bEigenNeu = false, bEinpassNeu = false;
    // The two modes exclude each other and last beyond this call, while the bNeu flags apply the
    // mapping once. Later updates without a hint thus leave a zoomed view as it is.
    if (nHinweis == HINWEIS_EIGENER_MASSSTAB) {
        m_bEigenerMassstab = true;
        m_bEinpassen = false;
        bEigenNeu = true;
    } else if (nHinweis == HINWEIS_EINPASSEN) {
        m_bEigenerMassstab = false;
        m_bEinpassen = true;
        bEinpassNeu = true;
    }

    // 3. The element shown.
    m_pElement = AktuellesElement(bg.m_aBasisEintraege, dok.AusgewaehltesElement(), dok.MakroIndizes(), WzPlaetze());
    if (m_pElement == nullptr)
        m_nKonturPunkte = 0;
    // Before any request has been made the view fits the drawing into its area.
    if (!m_bEigenerMassstab && !m_bEinpassen) {
        m_bEinpassen = true;
        bEinpassNeu = true;
    }

    // 4. and 5. A new profile or element: the section drawings and the profile's scene.
    const std::string& strProfil = bg.m_ProfilDaten.m_strDateiname;
    if (strProfil != m_strLetztesProfil || m_pLetztesElement != m_pElement) {
        // The scene of the profile is about to replace that of the element, so the element has to
        // count as new in step 7 even when the profile alone changed.
        m_pLetztesElement = nullptr;
        const bool bNeuesProfil = strProfil != m_strLetztesProfil;
        if (bNeuesProfil) {
            // The own scale depends on the drawing, so a new profile has to apply it again; in fit
            // mode a request for it has to come from the document.
            if (m_bEigenerMassstab)
                bEigenNeu = true;
            m_Schnitt.LoescheInhalt();
            m_Vorderseite.LoescheInhalt();
            m_Rueckseite.LoescheInhalt();
            m_strLetztesProfil = strProfil;
        }
        if (!bg.m_Kontur.IstGeladen()) {
            // The name was noted above although nothing could be built from it. Taking it back
            // lets the next update try again once the contour is loaded.
            m_strLetztesProfil.clear();
            LeereAnsicht();
            return false;
        }
        if (bNeuesProfil)
            BaueSchnitte(bg);
        // This also rebuilds the display as the plain section, so valid mappings exist even if no
        // element follows. With an element, step 9 replaces them.
        BaueProfilszene(dok, bg, dAspekt);
    }

    // 6. The element's orientation.
    if (m_pElement != nullptr) {
        const CWzDaten* pWz = WerkzeugVon(*m_pElement);
        // A tool that cannot be found counts as one without an angle head.
        if (!ElementWinkel(*m_pElement, pWz != nullptr && pWz->m_bWinkelkopf != 0, m_Winkel)) {
            LeereAnsicht();
            return false;
        }
    }

    // 7. A new element: its tool and outline (2D) or its bodies (3D).
    if (m_pElement != nullptr && m_pLetztesElement != m_pElement) {
        m_pLetztesElement = m_pElement;
        // One of the two forms is built, for the mode in force now. A change between 2D and 3D
        // alone does not lead here; the remembered element has to be cleared first, as Vergiss
        // does.
        if (!z.b3d)
            BaueElement2D(*m_pElement);
        else
            BaueElement3D(dok, bg, *m_pElement, dAspekt);
    }

    // 9. The display drawing at the current step.
    if (m_pElement != nullptr && m_nKonturPunkte > 0) {
        // The step may have been set for an element with more points, so it is limited before it
        // serves as an index. In 2D an unchanged step keeps the drawing; in 3D it is rebuilt at
        // each update.
        m_nSchritt = BegrenzeSchritt(m_nSchritt, m_nKonturPunkte);
        if (z.b3d || m_nSchritt != m_nLetzterSchritt)
            BaueAnzeige(bg, m_pElement, true);
        m_nLetzterSchritt = m_nSchritt;
    }

    // 10. The mapping asked for.
    m_pLetztesElement = m_pElement;
    bool bProjektion = false;
    if (bEinpassNeu) {
        m_Anzeige.m_dMassstab = m_Einpass.dMassstab;
        m_Aktuell = m_Einpass;
    }
    if (bEigenNeu) {
        m_Anzeige.m_dMassstab = m_Eigen.dMassstab;
        m_Aktuell = m_Eigen;
        // The frustum takes over the size that the scene was last built with, which discards an
        // earlier band zoom. The fit request does not touch it, so the result stays false there.
        if (z.b3d) {
            m_Frustum.dHalbeBreite = m_Groesse.dBreite / 2.0;
            m_Frustum.dHalbeHoehe = m_Groesse.dHoehe / 2.0;
            m_Frustum.vDrehzentrum = m_vSzenenMitte;
            m_Frustum.dNah = NAH_NEU;
            m_Frustum.dFern = NAH_NEU + m_Groesse.dTiefe;
            bProjektion = true;
        }
    }
    return bProjektion;
}

void CBgDxfModell::BaueSchnitte(CBgDaten& bg)
{
    CDxfZeichenParameter par;
    par.m_bGespiegelt = bg.m_bGespiegelt;
    par.m_nWinkel = bg.m_nAnsichtswinkel;
    const CDxfPunkt kNull(0.0, 0.0, 0.0);
    // Turn and mirror enter here, once. OnUpdate empties the three drawings beforehand; this
    // method does not.
    m_Schnitt.FuegeZeichnungEin(nullptr, par, bg.m_Kontur, &kNull);
    m_Schnitt.BerechneAusdehnung();
    // The side drawings take the section as it now stands: no second turn or mirror.
    CDxfZeichenParameter gerade;
    m_Vorderseite.UebernehmeLayer(nullptr, gerade, m_Schnitt, &kNull, SEITENLAENGE, 0.0);
    m_Vorderseite.BerechneAusdehnung();
    // The opposite sign of the length makes this the view from the other side.
    m_Rueckseite.UebernehmeLayer(nullptr, gerade, m_Schnitt, &kNull, -SEITENLAENGE, 0.0);
    m_Rueckseite.BerechneAusdehnung();
}

void CBgDxfModell::BaueProfilszene(const IBgDxfDokument& dok, CBgDaten& bg, double dAspekt)
{
    const CProfilDaten& p = bg.m_ProfilDaten;
    const double dOffset = PlatzOffsetVon(dok, bg);
    double dVon = dOffset, dBis = dOffset + bg.m_dLaenge;
    const CNcUmgebung* u = m_Umgebung.pNc;
    const double dRand = u != nullptr && u->pMaschinendaten != nullptr ? u->pMaschinendaten->m_dAufspannversatzX : 0.0;
    // The test display looks for clamps around the element alone, the other documents along the
    // whole pass. An element from 200 to 260 on a place at 1000 with a margin of 50 is searched
    // from 1150 to 1310.
    if (m_pElement != nullptr && dok.Art() == EBgDxfDokument::Testanzeige) {
        dVon = m_pElement->m_dXMin + dOffset - dRand;
        dBis = m_pElement->m_dXMax + dOffset + dRand;
    }
    std::array<double, 3> adZusatz{};
    std::vector<double> adZ;
    Nachbarklammern(dok, bg, dVon, dBis, adZusatz, adZ);
    for (double& d : adZusatz)
        d *= SPANNBOCK_RAND;
    const double dBreite = p.m_dKollMax[CProfilDaten::Y], dHoehe = p.m_dKollMax[CProfilDaten::Z];
    // In the bodies' frame, like the contour points that centre an element's scene.
    m_vSzenenMitte = CVektor(-dBreite / 2.0, dHoehe / 2.0, -bg.m_dLaenge / 2.0);
    // SzenenGroesse uses the differences of these corners, so the length may be positive here
    // although the centre above has it negative.
    std::array<double, 6> adBox{0.0, 0.0, 0.0, dBreite, dHoehe, bg.m_dLaenge};
    // Clamps standing beyond the ends lengthen the scene: a pass of 500 with clamps at -40 and 560
    // gives a box of 600.
    for (double dz : adZ) {
        adBox[2] = std::min(adBox[2], dz);
        adBox[5] = std::max(adBox[5], dz);
    }
    m_Groesse = SzenenGroesse(adBox, adZusatz, p.m_dKollMax[CProfilDaten::Y] - p.m_dKollMin[CProfilDaten::Y],
                              p.m_dKollMax[CProfilDaten::Z] - p.m_dKollMin[CProfilDaten::Z], bg.m_Kontur.m_dBreite,
                              bg.m_Kontur.m_dHoehe, dAspekt);
    BaueAnzeige(bg, nullptr, false);
}

void CBgDxfModell::BaueElement2D(const CBasisEintrag& e)
{
    m_Werkzeug.LoescheInhalt();
    if (const CWzDaten* pWz = WerkzeugVon(e))
        pWz->ErzeugeZeichnung(&m_Werkzeug, &m_WzBezug, m_Umgebung.wzZeichnung);
    m_Werkzeug.BerechneAusdehnung();
    // Two layers are switched off after the extent has been calculated, and again for every new
    // element because the tool drawing is created anew.
    for (CDxfLayer& l : m_Werkzeug.m_aLayer)
        if (l.m_strName == "BEM_ORIG" || l.m_strName == "KOLL_1")
            l.m_bSichtbar = 0;

    // The outline is kept apart from the display drawing, which is emptied at each step;
    // BaueAnzeige adds a copy of it every time.
    m_pElementLayer = std::make_unique<CDxfLayer>();
    m_pElementLayer->m_bSichtbar = 1;
    m_pElementLayer->m_strName = "Elemente";
    m_pElementLayer->m_nFarbe = 4;
    m_pElementLayer->m_nFlags = 0;
    const CWzDatenArray* pWzDaten = m_Umgebung.pNc != nullptr ? m_Umgebung.pNc->pWzDaten : nullptr;
    for (const CGraphikelementAufruf& a : e.m_aGraphikelementAufrufe) {
        if (!e.ErzeugeDxfKontur(*m_pElementLayer, m_aKonturPunkte, m_nKonturPunkte, m_nAnsichtsseite, m_Winkel.x,
                                m_Winkel.y, m_Winkel.z, a, pWzDaten)) {
            // A failed outline leaves no points, so the display drawing is not built with a tool
            // that has no contour to stand on.
            m_Anzeige.LoescheInhalt();
            m_nKonturPunkte = 0;
        }
    }
    // A limited step is at least 0, so -1 differs from any of them and makes OnUpdate build the
    // display drawing for the new element's first point.
    m_nLetzterSchritt = -1;
    m_nSchritt = 0;
}

void CBgDxfModell::BaueElement3D(const IBgDxfDokument& dok, CBgDaten& bg, const CBasisEintrag& e, double dAspekt)
{
    std::array<double, 3> adZusatz{};
    std::vector<double> adZ;
    const CNcUmgebung* u = m_Umgebung.pNc;
    if (u != nullptr) {
        CBearbeitungsGeometrie g(*u);
        CVektor v;
        g.BerechneAbmessungen(e, v);
        // The size of the element's own bodies comes first; Nachbarklammern can raise the values
        // but not lower them.
        adZusatz = {v.x, v.y, v.z};
        const double dOffset = PlatzOffsetVon(dok, bg);
        const double dRand = u->pMaschinendaten != nullptr ? u->pMaschinendaten->m_dAufspannversatzX : 0.0;
        // Clamp positions are machine coordinates, the element's extent is the place's: both
        // document kinds compare them with the place offset added.
        if (dok.Art() == EBgDxfDokument::Testanzeige)
            Nachbarklammern(dok, bg, e.m_dXMin + dOffset - dRand, e.m_dXMax + dOffset + dRand, adZusatz, adZ);
        else if (dok.Art() == EBgDxfDokument::Spannbockpositionierung)
            Nachbarklammern(dok, bg, dOffset, dOffset + bg.m_dLaenge, adZusatz, adZ);
    }
    for (double& d : adZusatz)
        d *= SPANNBOCK_RAND;
    const CWzDatenArray* pWzDaten = u != nullptr ? u->pWzDaten : nullptr;
    // Called with draw flag 0 and without a sink: the call serves to gather the contour points,
    // and ZeichneSzene repeats it with flag 1 to draw.
    for (const CGraphikelementAufruf& a : e.m_aGraphikelementAufrufe)
        e.Zeichne3D(m_aKonturPunkte, m_nKonturPunkte, m_Winkel.x, m_Winkel.y, m_Winkel.z, 0, 1.0f, 1.0f, 1.0f, a,
                    pWzDaten, nullptr);
    std::array<double, 6> adBox{};
    for (int i = 0; i < m_nKonturPunkte; ++i) {
        const CVektor& p = m_aKonturPunkte[static_cast<std::size_t>(i)];
        const double w[3] = {p.x, p.y, p.z};
        for (std::size_t k = 0; k < 3; ++k) {
            // The first point sets both ends, so the initial zeros do not enter the box: x values
            // 300 and 340 give 300 to 340, not 0 to 340. Without points the box stays at the
            // origin.
            adBox[k] = i == 0 ? w[k] : std::min(adBox[k], w[k]);
            adBox[k + 3] = i == 0 ? w[k] : std::max(adBox[k + 3], w[k]);
        }
    }
    // Taken before the clamps widen the box, so that the view turns about the element and the
    // clamps affect the scene's size alone.
    m_vSzenenMitte = CVektor((adBox[0] + adBox[3]) / 2.0, (adBox[1] + adBox[4]) / 2.0, (adBox[2] + adBox[5]) / 2.0);
    for (double dz : adZ) {
        adBox[2] = std::min(adBox[2], dz);
        adBox[5] = std::max(adBox[5], dz);
    }
    const CProfilDaten& p = bg.m_ProfilDaten;
    m_Groesse = SzenenGroesse(adBox, adZusatz, p.m_dKollMax[CProfilDaten::Y] - p.m_dKollMin[CProfilDaten::Y],
                              p.m_dKollMax[CProfilDaten::Z] - p.m_dKollMin[CProfilDaten::Z], bg.m_Kontur.m_dBreite,
                              bg.m_Kontur.m_dHoehe, dAspekt);
}

void CBgDxfModell::BaueAnzeige(const CBgDaten& bg, const CBasisEintrag* pElement, bool bMitWerkzeug)
{
    const CProfilDaten& p = bg.m_ProfilDaten;
    const double dY = p.m_dProfilNullZ - p.m_dKollMin[CProfilDaten::Z];
    CDxfZeichenParameter gerade;
    m_Anzeige.LoescheInhalt();
    // The side drawings are used with an element; the plain profile is shown as a section whatever
    // side is chosen.
    if (m_nAnsichtsseite == 2 && pElement != nullptr) {
        const CDxfPunkt v(0.0, dY, 0.0);
        m_Anzeige.FuegeZeichnungEin(nullptr, gerade, m_Vorderseite, &v);
    } else if (m_nAnsichtsseite == 3 && pElement != nullptr) {
        const CDxfPunkt v(-m_Rueckseite.m_dBreite, dY, 0.0);
        m_Anzeige.FuegeZeichnungEin(nullptr, gerade, m_Rueckseite, &v);
    } else {
        const CDxfPunkt v(p.m_dProfilNullY - p.m_dKollMin[CProfilDaten::Y], dY, 0.0);
        m_Anzeige.FuegeZeichnungEin(nullptr, gerade, m_Schnitt, &v);
    }

    const double w = std::max(p.m_dKollMax[CProfilDaten::Y] - p.m_dKollMin[CProfilDaten::Y], m_Anzeige.m_dBreite);
    const double h = std::max(p.m_dKollMax[CProfilDaten::Z] - p.m_dKollMin[CProfilDaten::Z], m_Anzeige.m_dHoehe);
    const CWzDaten* pWz = pElement != nullptr ? WerkzeugVon(*pElement) : nullptr;
    // Without a tool the length is 0, and Einpassung then reserves no room around the profile.
    const double L = bMitWerkzeug && pWz != nullptr ? pWz->m_dLaenge1 : 0.0;
    m_Einpass = Einpassung(w, h, L, bMitWerkzeug, LogischerBereich());

    if (bMitWerkzeug && pElement != nullptr && m_Anzeige.IstGeladen()) {
        if (m_pElementLayer)
            m_Anzeige.m_aLayer.push_back(*m_pElementLayer);
        m_Anzeige.BerechneAusdehnung();
        // Needs at least one contour point, since BegrenzeSchritt does not limit the step without
        // any. OnUpdate checks the count before it asks for a drawing with a tool.
        const CVektor& pt = m_aKonturPunkte[static_cast<std::size_t>(BegrenzeSchritt(m_nSchritt, m_nKonturPunkte))];
        const CDxfPunkt v(pt.x, pt.y, 0.0);
        const CVektor mitte(m_WzBezug.x, m_WzBezug.y, m_WzBezug.z);
        const int nSeite = pElement->m_nSeite;
        // The angles are passed in a different order and with different signs for the two groups
        // of sides, matching the different planes that ElementWinkel measures them in. A change
        // there has to be carried through here.
        if (nSeite == 1 || nSeite == 2 || nSeite == 4)
            m_Anzeige.FuegeZeichnungGedrehtEin(nullptr, gerade, m_Werkzeug, &v, mitte, -m_Winkel.y, m_Winkel.z,
                                               -m_Winkel.x);
        else if (nSeite == 5 || nSeite == 6)
            m_Anzeige.FuegeZeichnungGedrehtEin(nullptr, gerade, m_Werkzeug, &v, mitte, m_Winkel.z, m_Winkel.x,
                                               -m_Winkel.y);
        else {
            m_Anzeige.LoescheInhalt();
            m_nKonturPunkte = 0;
        }
    }

    m_Anzeige.BerechneAusdehnung();
    // Read before the fit's scale can overwrite it below, since m_Eigen is built from it.
    const double s = m_Anzeige.m_dMassstab;
    m_Eigen.dMassstab = s;
    m_Eigen.nUrsprungX = static_cast<int>(m_Anzeige.m_Grenzen.m_dMinX * s);
    m_Eigen.nUrsprungY = static_cast<int>(m_Anzeige.m_dHoehe * s);
    m_Eigen.nAusdehnungX = static_cast<int>(m_Anzeige.m_dBreite * s);
    m_Eigen.nAusdehnungY = static_cast<int>(m_Anzeige.m_dHoehe * s);
    // Both mappings are computed in either mode, but here just the scale follows the mode. The
    // mapping in use changes in OnUpdate, and there on request, so stepping through a contour does
    // not undo a zoom.
    if (m_bEinpassen)
        m_Anzeige.m_dMassstab = m_Einpass.dMassstab;
    else if (m_bEigenerMassstab)
        m_Anzeige.m_dMassstab = s;
}

// ---------------------------------------------------------------------------------------------
// Rendering.

void CBgDxfModell::SetzeProjektion(const CBg3dZustand& z, plattform::IGlSenke& gl) const
{
    const CBgDxfFrustum& f = m_Frustum;
    gl.Matrixmodus(plattform::EGlMatrix::PROJEKTION);
    gl.Einheitsmatrix();
    // The shift moves the near plane while the opening keeps its size, which narrows the view and
    // enlarges the scene: half width 100 at distance 500 is a slope of 1/5, with a shift of 500 it
    // is 1/10. Whatever lies in front of the moved plane is cut off.
    gl.Frustum(-f.dHalbeBreite, f.dHalbeBreite, -f.dHalbeHoehe, f.dHalbeHoehe, f.dNah + z.dVerschiebung, f.dFern);
    // Sets the turning centre, which the drawing places at the origin, midway between the
    // unshifted planes: near 100 and far 500 give -300. Being part of the projection, it survives
    // the identity matrices loaded for the objects.
    gl.Verschiebe(0.0f, 0.0f, static_cast<float>(-((f.dFern - f.dNah) / 2.0 + f.dNah)));
    // ZeichneSzene loads and saves matrices without choosing a mode, so the model view has to be
    // current when this returns.
    gl.Matrixmodus(plattform::EGlMatrix::MODELVIEW);
}

bool CBgDxfModell::ZeichneSzene(const IBgDxfDokument& dok, const CBg3dZustand& z, plattform::IGlSenke& gl)
{
    using plattform::GL_PUFFER_FARBE;
    using plattform::GL_PUFFER_STENCIL;
    using plattform::GL_PUFFER_TIEFE;
    CBgDaten* pBg = dok.Bearbeitung();
    // An empty frame is still a finished one and returns true; false is kept for a call made while
    // another scene is being drawn.
    if (pBg == nullptr || !pBg->m_Kontur.IstGeladen()) {
        gl.Loesche(GL_PUFFER_FARBE | GL_PUFFER_TIEFE | GL_PUFFER_STENCIL);
        gl.Fertig();
        return true;
    }
    CBgDaten& bg = *pBg;

    // 2. The clamps under the pass.
    const std::vector<CBgDxfSpannbock> aSpannboecke = SpannboeckeVon(dok);
    const double dOffset = PlatzOffsetVon(dok, bg);
    const CNcUmgebung* u = m_Umgebung.pNc;
    const double dAbstand = u != nullptr && u->pMaschinendaten != nullptr ? u->pMaschinendaten->m_dSpannbockAbstand : 0.0;
    // Clamps are drawn along the whole pass, also in the test display, where the neighbours for
    // the scene size are sought around the element.
    const CBgDxfSpannbockBereich bereich = ZuZeichnen(dok.Art(), aSpannboecke, dAbstand, dOffset, dOffset + bg.m_dLaenge);

    // 3. Not again while a scene is drawn.
    if (g_bSzeneLaeuft)
        return false;
    // From here on the function must run to its end, where the flag is cleared; a return in
    // between would block the scenes that follow.
    g_bSzeneLaeuft = true;

    // 4. Placement of the profile body.
    CDxfZeichenParameter par;
    par.m_bGespiegelt = bg.m_bGespiegelt;
    par.m_nWinkel = bg.m_nAnsichtswinkel;
    par.m_pProfil = &bg.m_ProfilDaten;
    par.m_bHuellkurven = 0;
    par.m_bAnlage = 0;
    bg.m_Kontur.BerechneAbbildung(nullptr, par, nullptr);
    // Platzierung reads width and height from the contour, so the extent has to be calculated
    // before it is called.
    bg.m_Kontur.BerechneAusdehnung();
    const CProfilDaten& prof = bg.m_ProfilDaten;
    const CBgDxfPlatzierung pl = Platzierung(bg.m_Kontur.m_dBreite, bg.m_Kontur.m_dHoehe, bg.m_nAnsichtswinkel,
                                             prof.m_dKollMax[CProfilDaten::Y], prof.m_dKollMin[CProfilDaten::Z]);

    // 5. The frame's state.
    gl.Loeschfarbe(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Loeschtiefe(1.0);
    gl.Schalte(EGlFaehigkeit::NORMALISIEREN, true);
    gl.Schalte(EGlFaehigkeit::FARBMATERIAL, false);
    const std::array<float, 4> licht{0.3f, 0.3f, 0.3f, 1.0f};
    gl.Licht0(plattform::EGlLicht::AMBIENT, licht);
    gl.Licht0(plattform::EGlLicht::DIFFUSE, licht);
    gl.Licht0(plattform::EGlLicht::SPECULAR, licht);
    gl.ZweiseitigesLicht(true);
    gl.Flaechenfuellung();
    gl.Schalte(EGlFaehigkeit::BELEUCHTUNG, true);
    gl.Schalte(EGlFaehigkeit::LICHT0, true);
    gl.MatrixSichern();
    // OpenGL transforms a spot direction by the model view matrix in force at the call. With the
    // identity loaded the light stays fixed to the viewer instead of turning with the scene.
    gl.Einheitsmatrix();
    gl.Licht0(plattform::EGlLicht::SPOT_RICHTUNG, {0.0f, 0.0f, -1.0f, 0.0f});
    gl.Licht0(plattform::EGlLicht::SPOT_KEGEL, {90.0f, 0.0f, 0.0f, 0.0f});
    gl.Licht0(plattform::EGlLicht::SPOT_EXPONENT, {0.0f, 0.0f, 0.0f, 0.0f});
    gl.Glanz(10.0f);
    gl.Loesche(GL_PUFFER_FARBE | GL_PUFFER_TIEFE | GL_PUFFER_STENCIL);

    // 6. An object placed at o in the user's view.
    // The scene centre is taken in the frame of the machining bodies (x = -width, y = height,
    // z = -length); everything is drawn shifted by the bodies' offset (-x0, y0, 0), so the
    // centre turned about has to be shifted the same way to stay in the middle of the view.
    const CVektor c = m_Frustum.vDrehzentrum + CVektor(-pl.x0, pl.y0, 0.0);
    auto platziere = [&](double ox, double oy, double oz) {
        // OpenGL applies the last call to the points first: they are shifted by -c, then by the
        // object's offset, then turned about z, y and x. The turning centre thus ends at the
        // origin. Zoome relies on this order when it turns its offset back.
        gl.Einheitsmatrix();
        gl.Drehe(static_cast<float>(z.adWinkel[0]), 1.0f, 0.0f, 0.0f);
        gl.Drehe(static_cast<float>(z.adWinkel[1]), 0.0f, 1.0f, 0.0f);
        gl.Drehe(static_cast<float>(z.adWinkel[2]), 0.0f, 0.0f, 1.0f);
        gl.Verschiebe(static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(oz));
        gl.Verschiebe(static_cast<float>(-c.x), static_cast<float>(-c.y), static_cast<float>(-c.z));
    };
    // 7. The profile body.
    auto profil = [&]() {
        platziere(pl.adProfilVersatz[0], pl.adProfilVersatz[1], pl.adProfilVersatz[2]);
        if (!bg.m_Kontur.IstGeladen())
            return;
        SetzeMaterialFarbe(gl, 1.0f, 1.0f, 1.0f);
        // The sink belongs to the caller, so the contour holds it for the duration of this drawing
        // and no longer.
        bg.m_Kontur.m_pGlSenke = &gl;
        bg.m_Kontur.Zeichne(nullptr, par, 1, DXF_MODUS_3D, nullptr);
        bg.m_Kontur.m_pGlSenke = nullptr;
    };
    // 8. The machining bodies; each call leaves the matrix on its body, so each gets its own.
    const CBasisEintrag* e = m_pElement;
    const CWzDatenArray* pWzDaten = u != nullptr ? u->pWzDaten : nullptr;
    auto koerper = [&](float r, float g, float b) {
        platziere(-pl.x0, pl.y0, 0.0);
        // A local array takes the points of these calls, so that drawing leaves m_aKonturPunkte
        // and its count as OnUpdate set them.
        CBasisEintrag::C3DPunkte aPunkte{};
        int nPunkte = 0;
        for (const CGraphikelementAufruf& a : e->m_aGraphikelementAufrufe) {
            gl.MatrixSichern();
            e->Zeichne3D(aPunkte, nPunkte, m_Winkel.x, m_Winkel.y, m_Winkel.z, 1, r, g, b, a, pWzDaten, &gl);
            gl.MatrixZurueck();
        }
    };

    CKoerperSzene szene;
    szene.adBlickwinkel = z.adWinkel;
    // The operation and the clamps get the same angles and the same shifted centre as the profile,
    // otherwise they would drift away from it when the scene is turned.
    szene.adMitte = {c.x, c.y, c.z};
    szene.pBgDaten = &bg;
    szene.pElement = e;

    // 9. The cut: the bodies' inside faces where they lie within the profile, the profile
    // where it is not cut away.
    if (e != nullptr && m_nKonturPunkte > 0) {
        gl.Schalte(EGlFaehigkeit::FLAECHEN_AUSSONDERN, false);
        gl.Schalte(EGlFaehigkeit::STENCILTEST, false);
        gl.Schalte(EGlFaehigkeit::TIEFENTEST, true);
        // The first pass writes the profile's depth without colour, as the reference for the
        // counting passes.
        gl.Farbmaske(false);
        profil();

        // The stencil is still clear from the start of the frame: the profile's depth pass
        // leaves it alone.
        gl.Schalte(EGlFaehigkeit::FLAECHEN_AUSSONDERN, true);
        // The bodies are compared with the profile's depth but must not change it, because the
        // second counting pass needs the same values.
        gl.Tiefenmaske(false);
        gl.Schalte(EGlFaehigkeit::STENCILTEST, true);
        gl.Stencilfunktion(EGlVergleich::IMMER, 0, 0);
        // Front faces in front of the profile count up, and the next pass counts back faces in
        // front of it down. A body wholly in front gives +1 - 1 = 0; if the profile's surface lies
        // inside the body, the back face fails the depth test and 1 remains: this surface is cut
        // away.
        gl.Stencilaktion(EGlStencil::BEHALTEN, EGlStencil::BEHALTEN, EGlStencil::ERHOEHEN);
        gl.Aussondern(plattform::EGlSeite::HINTEN);
        koerper(1.0f, 1.0f, 1.0f);

        gl.Stencilaktion(EGlStencil::BEHALTEN, EGlStencil::BEHALTEN, EGlStencil::VERMINDERN);
        gl.Aussondern(plattform::EGlSeite::VORNE);
        koerper(1.0f, 1.0f, 1.0f);

        gl.Schalte(EGlFaehigkeit::FLAECHEN_AUSSONDERN, false);
        // Depth writing has to be on again before the clear, since OpenGL leaves the depth buffer
        // alone while the mask is off.
        gl.Tiefenmaske(true);
        gl.Loeschtiefe(0.0);
        gl.Loesche(GL_PUFFER_TIEFE);
        // Cleared to 0 and compared with greater, the buffer keeps the farthest surface of the
        // bodies instead of the nearest.
        gl.Tiefenfunktion(EGlVergleich::GROESSER);
        // The mask makes the reference 0x80 & 0x7F = 0, so the test passes where the count is not
        // 0, that is, inside the cut. The full value 0x80 matters in the next pass, which writes
        // it.
        gl.Stencilfunktion(EGlVergleich::UNGLEICH, 0x80, 0x7F);
        gl.Stencilaktion(EGlStencil::BEHALTEN, EGlStencil::BEHALTEN, EGlStencil::BEHALTEN);
        koerper(1.0f, 1.0f, 1.0f);

        // Where the profile still has material beyond the bodies' farthest surface, the count is
        // replaced by 0x80. A pixel marked this way fails the test afterwards, because its lower
        // seven bits are 0.
        gl.Stencilaktion(EGlStencil::BEHALTEN, EGlStencil::BEHALTEN, EGlStencil::ERSETZEN);
        profil();

        // Back to the usual depth test for the visible passes; the stencil marks stay.
        gl.Loeschtiefe(1.0);
        gl.Loesche(GL_PUFFER_TIEFE);
        gl.Tiefenfunktion(EGlVergleich::KLEINER);
        gl.Farbmaske(true);
        // The profile where nothing is cut (stencil 0), both faces, and where it was marked
        // (0x80) the inside of its far wall, back faces only, in one pass: a count below 0x80
        // is a cut with nothing behind it. The two tests together pass the same fragments in
        // the same order as a pass for each.
        gl.Stencilfunktion(plattform::EGlSeite::VORNE, EGlVergleich::GLEICH, 0, 0xFF);
        gl.Stencilfunktion(plattform::EGlSeite::HINTEN, EGlVergleich::GLEICH, 0, 0x7F);
        gl.Stencilaktion(EGlStencil::BEHALTEN, EGlStencil::BEHALTEN, EGlStencil::BEHALTEN);
        profil();

        // The bodies, the operation and the clamps that follow are subject to the depth test
        // alone.
        gl.Schalte(EGlFaehigkeit::STENCILTEST, false);

        if (z.bVolumen)
            koerper(0.0f, 1.0f, 0.0f);
        // The operation stands with its tool tip at the contour point of the current step. The
        // contour point is in the bodies' frame already, while the drawing adds the head's
        // own tip position and the profile offset to the travel point: both are taken off.
        const CVektor& p = m_aKonturPunkte[static_cast<std::size_t>(BegrenzeSchritt(m_nSchritt, m_nKonturPunkte))];
        // Set before the tool tip is asked for, as the scene is handed over with it, and kept if
        // no tip can be given. With the point at x = 300 and a tip at x = 40 the travel point
        // becomes 260.
        szene.adFahrpunkt = {p.x, p.y, p.z};
        if (u != nullptr) {
            CVektor spitze;
            if (CBearbeitungsGeometrie(*u).Werkzeugspitze(szene, spitze))
                szene.adFahrpunkt = {p.x - spitze.x, p.y - spitze.y, p.z - spitze.z};
            CBearbeitungsGeometrie g(*u);
            g.Zeichne(szene, static_cast<float>(pl.x0), static_cast<float>(pl.y0), static_cast<float>(pl.z0), gl);
        }
    } else {
        profil();
    }

    // 10. The clamps.
    if (u != nullptr) {
        CSpannbockGeometrie g(*u);
        const int k = e != nullptr ? e->m_nReferenzIndex : 0;
        // i serves both as index into aSpannboecke and as clamp number for the geometry, so the
        // list must keep the machine's order.
        for (int i = bereich.nErster; i <= bereich.nLetzter; ++i) {
            // The position is taken relative to the place and runs towards negative z, as in the
            // bodies' frame: a clamp at 1400 on a place at 1000 is drawn at z0 - 400.
            const double dPos = aSpannboecke[static_cast<std::size_t>(i)].dPosition;
            g.Zeichne(szene, k, i, static_cast<float>(pl.x0), static_cast<float>(pl.y0),
                      static_cast<float>(pl.z0 - (dPos - dOffset)), gl);
        }
    }

    // 11.
    gl.MatrixZurueck();
    gl.Fertig();
    g_bSzeneLaeuft = false;
    return true;
}
