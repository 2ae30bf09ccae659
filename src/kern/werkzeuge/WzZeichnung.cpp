/*
 * Builds the side view of a tool place in one drawing, hanging downward from y = 0.
 * ErzeugeWzZeichnung reads the spindle, adds the holder from its file or as generated rectangles,
 * then redraws the block "WERKZEUG" with the contour of the tool type. The holder comes before the
 * tool because its length decides where the tool starts. With an angle head the spindle is skipped
 * at first: BaueWinkelkopf sets holder and tool aside, starts again with spindle and head, and
 * inserts the pair at the head's mount. The extent must be recomputed before anything is measured
 * from it.
 */
#include "kern/werkzeuge/WzZeichnung.h"

#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/werkzeuge/WzDaten.h"

#include "plattform/Namenspruefung.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fs = std::filesystem;

namespace {

// Blocks and layers are looked up by exact comparison with these names, so they must match the DXF
// files letter for letter.
constexpr const char* kWerkzeug = "WERKZEUG";
constexpr const char* kAufnahme = "AUFNAHME";
constexpr const char* kAufn1 = "AUFN_1";
constexpr const char* kKoll1 = "KOLL_1";
constexpr const char* kBemOrig = "BEM_ORIG";
constexpr const char* kWinkelkopf = "WINKELKOPF";
constexpr const char* kGermanFreieAufnahme = "freie Aufnahme";

// Appends lines of colour 5 on one layer name.
class CLinien {
public:
    CLinien(std::vector<CDxfElement>& ziel, std::string strLayer) : m_ziel(ziel), m_strLayer(std::move(strLayer)) {}

    void Linie(double x1, double y1, double x2, double y2)
    {
        CDxfLinie l;
        l.m_dStartX = x1;
        l.m_dStartY = y1;
        l.m_dEndeX = x2;
        l.m_dEndeY = y2;
        l.m_dExtra = 1.0;
        l.m_nFarbe = 5;
        l.m_strLayer = m_strLayer;
        m_ziel.emplace_back(std::move(l));
    }
    // +-r at y around xc
    void Quer(double xc, double r, double y) { Linie(xc - r, y, xc + r, y); }
    // sides +-r from y1 to y2, the left one first
    void Seiten(double xc, double r, double y1, double y2)
    {
        Linie(xc - r, y1, xc - r, y2);
        Linie(xc + r, y1, xc + r, y2);
    }

private:
    // A reference, so every line lands at once in the caller's vector, which must outlive this
    // object.
    std::vector<CDxfElement>& m_ziel;
    std::string m_strLayer;
};

CDxfEinfuegung Einfuegung(const char* strBlock, const char* strLayer, double x, double y)
{
    CDxfEinfuegung e;
    e.m_strBlock = strBlock;
    e.m_strLayer = strLayer;
    e.m_dX = x;
    e.m_dY = y;
    e.m_nFarbe = 3;
    return e;
}

// The first match wins. The pointer leads into m_aBloecke: do not use it after blocks were added
// or the drawing was emptied.
CDxfBlock* FindeBlock(CDxfZeichnung& z, const std::string& strName)
{
    for (CDxfBlock& b : z.m_aBloecke)
        if (b.m_strName == strName)
            return &b;
    return nullptr;
}

void LegeBlockAn(CDxfZeichnung& z, const char* strName, int nFarbe)
{
    // An existing block keeps its contents and colour, so repeated calls add no duplicate.
    if (FindeBlock(z, strName))
        return;
    CDxfBlock b;
    b.m_strName = strName;
    b.m_strLayer = kAufn1;
    b.m_nFarbe = nFarbe;
    z.m_aBloecke.push_back(std::move(b));
}

// Run before new layers of these names are pushed; otherwise those of an already loaded spindle
// drawing would stay beside them.
void EntferneHalterLayer(CDxfZeichnung& z)
{
    std::erase_if(z.m_aLayer, [](const CDxfLayer& l) { return l.m_strName == kAufn1 || l.m_strName == kKoll1; });
}

CDxfLayer NeuerLayer(const char* strName, int nFarbe)
{
    CDxfLayer l;
    l.m_strName = strName;
    l.m_bSichtbar = 1;
    l.m_nFarbe = nFarbe;
    return l;
}

// The reference point: the middle of the lowest edge of the visible extent.
CDxfPunkt Bezugspunkt(const CDxfZeichnung& z)
{
    const CDxfGrenzen& g = z.m_Grenzen;
    return {g.m_dMinX + (g.m_dMaxX - g.m_dMinX) / 2.0, g.m_dMinY, 0.0};
}

// Draws the tool from y0, the holder's lower end, down to -L1. L1 counts from y = 0 and not from
// the holder: y0 = -50 and L1 = 120 give a drill from -50 to -120. SL counts upward from -L1, so
// SL = 20 puts its line at -100. block has to be part of z, because the reference point is taken
// from z's extent after drawing.
void Werkzeugkontur(CDxfZeichnung& z, CDxfBlock& block, const SWzZeichnungsWerte& w, EWzZeichnungsArt eArt,
                    double xc, double y0, SWzZeichnungsErgebnis& erg, CDxfPunkt* pBezug)
{
    const bool bDialog = eArt == EWzZeichnungsArt::Dialog;
    const double L1 = w.dLaenge1, L2 = w.dLaenge2, L3 = w.dLaenge3;
    const double R1 = w.dRadius1, R2 = w.dRadius2, R3 = w.dRadius3;
    const double SL = w.dSchneidenlaenge;
    auto& el = block.m_aElemente;
    // Recomputes the extent for both builders, then writes the reference point for the stored
    // record only. bBezugGesetzt becomes true even when the caller passed no pBezug.
    auto schreibeBezug = [&](double dYZusatz) {
        z.BerechneAusdehnung();
        if (bDialog)
            return;
        if (pBezug) {
            *pBezug = Bezugspunkt(z);
            pBezug->y += dYZusatz;
        }
        erg.bBezugGesetzt = true;
    };

    switch (w.nTyp) {
    case WZ_TYP_BOHRER:
    case WZ_TYP_GEWINDEBOHRER: {
        CLinien l(el, bDialog ? kAufn1 : kWerkzeug);
        l.Quer(xc, R1, y0);
        l.Seiten(xc, R1, y0, -L1);
        l.Quer(xc, R1, -L1);
        break;
    }
    case WZ_TYP_FRAESER: {
        CLinien l(el, kAufn1);
        // With L2 > 0 a shank of radius R2 comes first and the R1 part starts L2 lower: y0 = -50,
        // L2 = 30, L1 = 120 give a shank from -50 to -80 and a cutter from -80 to -120.
        if (L2 <= 0) {
            l.Quer(xc, R1, y0);
            l.Seiten(xc, R1, y0, -L1);
        } else {
            l.Seiten(xc, R2, y0, y0 - L2);
            l.Quer(xc, R2, y0 - L2);
            l.Quer(xc, R1, y0 - L2);
            l.Seiten(xc, R1, y0 - L2, -L1);
        }
        l.Quer(xc, R1, -L1);
        l.Quer(xc, R1, SL - L1);
        break;
    }
    case WZ_TYP_SCHEIBENFRAESER:
        if (bDialog) {
            CLinien l(el, kAufn1);
            l.Quer(xc, R1, SL - L1);
            l.Seiten(xc, R1, SL - L1, -L1);
            l.Quer(xc, R1, -L1);
            // This part sits below the disc, so the contour then ends at -(L1 + L2) instead of
            // -L1.
            if (L2 > 0) {
                l.Seiten(xc, R2, -(L1 + L2), -L1);
                l.Quer(xc, R2, -(L1 + L2));
            }
        } else {
            CDxfZeichnung::ErzeugeWerkzeugKreis(xc, -L1, R1, SL, 0.2, el);
            schreibeBezug(0.0);
            if (L2 > 0) {
                CDxfZeichnung::ErzeugeWerkzeugKreis(xc, -L1 - L2, R2, L2, 0.2, el);
                // The second cylinder lies L2 deeper and would pull the reference point down with
                // it; adding L2 takes that out again. This call replaces the value written just
                // before.
                schreibeBezug(L2);
            }
            // Leaves here because the common call at the end would overwrite the reference point
            // without the L2 correction.
            return;
        }
        break;
    case WZ_TYP_FORMFRAESER_AK: {
        CLinien l(el, kAufn1);
        // Radius at the top of the cutting edge. The flank is upright for L2 and then leans
        // inward: R1 = 20, 45 degrees, SL = 15 and L2 = 5 give 20 - 1 * 10 = 10.
        const double rA = R1 - std::tan(w.dWinkel * std::numbers::pi / 180.0) * (SL - L2);
        l.Quer(xc, R1, -L1);
        l.Quer(xc, rA, SL - L1);
        l.Seiten(xc, R1, -L1, L2 - L1);
        l.Linie(xc - rA, SL - L1, xc - R1, L2 - L1);
        l.Linie(xc + rA, SL - L1, xc + R1, L2 - L1);
        l.Quer(xc, R2, y0);
        l.Seiten(xc, R2, y0, SL + L3 - L1);
        // A neck of radius R3 fills the height L3 between cutter and shank; with L3 = 0 the shank
        // already ends at the cutter's top edge.
        if (L3 != 0) {
            l.Quer(xc, R3, SL + L3 - L1);
            l.Seiten(xc, R3, SL - L1, SL + L3 - L1);
        }
        break;
    }
    case WZ_TYP_FORMFRAESER: {
        CLinien l(el, kAufn1);
        l.Quer(xc, R1, -L1);
        l.Quer(xc, R1, SL - L1);
        l.Seiten(xc, R1, -L1, SL - L1);
        l.Quer(xc, R2, y0);
        l.Seiten(xc, R2, y0, SL + L3 - L1);
        break;
    }
    default:
        // No type and the step drill have no contour and no reference point.
        z.BerechneAusdehnung();
        return;
    }
    schreibeBezug(0.0);
}

// Expects z to hold holder and tool without the spindle, with a current extent. They are copied to
// s so that they can be turned as one unit while spindle and head stay upright. If the spindle
// cannot be read, z is left empty.
void BaueWinkelkopf(CDxfZeichnung& z, const SWzZeichnungsWerte& w, const CWzZeichnungsUmgebung& u,
                    EWzZeichnungsArt eArt, SWzZeichnungsErgebnis& erg, CDxfPunkt* pBezug)
{
    CDxfZeichnung s = z;
    z.LoescheInhalt();
    const fs::path spindel = u.SpindelDatei();
    // Just the low 16 bits of the result decide about failure.
    if ((z.LeseDatei(spindel) & 0xFFFF) != 0) {
        z.LoescheInhalt();
        erg.eStatus = SWzZeichnungsErgebnis::EStatus::SpindelFehlt;
        erg.fehlerDatei = spindel;
        return;
    }
    const auto& a = w.adWinkelkopf;
    double b = a[4];
    // The body is centred on x = 0 and reaches down to -a[3], so a[0] counts from its left edge
    // and a[2] from its lower edge: a[0] = 40, a[4] = 100, a[2] = 30, a[3] = 100 give (-10, -70).
    CDxfPunkt aufnahme(a[0] - a[4] / 2.0, a[2] - a[3], 0.0);
    // Directions 2 and 8 use the other width a[5] and put the mount on the right or left edge:
    // a[5] = 60 gives x = 30 or -30.
    if (w.nWinkelkopfRichtung == 2 || w.nWinkelkopfRichtung == 8) {
        b = a[5];
        aufnahme.x = w.nWinkelkopfRichtung == 2 ? b / 2.0 : -b / 2.0;
    }
    ErzeugeWinkelkopf(&z, a[3], b, &aufnahme);

    double ix = 0.0, iy = 0.0;
    // Reads the mount back from the insert that ErzeugeWinkelkopf made. The last match counts;
    // without one the mount is (0, 0).
    if (CDxfLayer* pLayer = z.FindeLayer(kWinkelkopf)) {
        for (const CDxfElement& e : pLayer->m_aElemente)
            if (e.m_nArt == CDxfElement::EINFUEGUNG && e.m_pEinfuegung->m_strBlock == kAufnahme &&
                e.m_pEinfuegung->m_strLayer == kWinkelkopf) {
                ix = e.m_pEinfuegung->m_dX;
                iy = e.m_pEinfuegung->m_dY;
            }
    }
    // Measured on the copy, before turning. hS - yS is the depth below y = 0: bounds of 0 and -120
    // give hS = 120, yS = 0 and a depth of 120.
    const double breite = s.m_Grenzen.m_dMaxX - s.m_Grenzen.m_dMinX;
    const double hS = s.m_Grenzen.m_dMaxY - s.m_Grenzen.m_dMinY;
    const double yS = s.m_Grenzen.m_dMaxY;
    int nWinkel = 0;
    CDxfPunkt versatz;
    CDxfPunkt bezug = pBezug ? *pBezug : CDxfPunkt{};
    if (w.nWinkelkopfRichtung == 2) {
        nWinkel = 90;
        versatz.Setze(ix - yS, iy - breite / 2.0, 0.0);
        bezug.Setze(ix, iy + hS - yS, 0.0);
    } else if (w.nWinkelkopfRichtung == 8) {
        nWinkel = 270;
        versatz.Setze(ix - (hS - yS), iy - breite / 2.0, 0.0);
        bezug.x = ix - (hS - yS);
        bezug.y = iy;
    } else {
        versatz.Setze(ix - breite / 2.0, iy - (hS - yS), 0.0);
        bezug.x = ix;
        bezug.y = iy - (hS - yS);
    }
    if (eArt == EWzZeichnungsArt::Datensatz) {
        if (pBezug)
            *pBezug = bezug;
        erg.bBezugGesetzt = true;
    }
    if (s.IstGeladen()) {
        CDxfZeichenParameter par;
        par.m_bAnlage = 0;
        par.m_bAnlageEinpassen = 0;
        par.m_nWinkel = nWinkel;
        z.FuegeZeichnungEin(nullptr, par, s, &versatz);
    }
    z.BerechneAusdehnung();
}

} // namespace

bool CWzZeichnungsUmgebung::IstFreieAufnahme(const std::string& strAufnahme) const
{
    // The check for an empty text keeps a record without a holder name from passing as the generic
    // holder.
    return strAufnahme == kGermanFreieAufnahme || (!strFreieAufnahme.empty() && strAufnahme == strFreieAufnahme);
}

fs::path CWzZeichnungsUmgebung::SpindelDatei() const
{
    return dxfVerzeichnis / "Spindel.dxf";
}

std::optional<fs::path> CWzZeichnungsUmgebung::AufnahmeDatei(const std::string& strAufnahme) const
{
    // The name comes from the tool table: it becomes a path only as a plain file name.
    if (!plattform::IstZulaessigerNamensteil(strAufnahme))
        return std::nullopt;
    return dxfVerzeichnis / (strAufnahme + ".dxf");
}

SWzZeichnungsWerte SWzZeichnungsWerte::Aus(const CWzDaten& d)
{
    SWzZeichnungsWerte w;
    w.nTyp = d.m_nTyp;
    w.strAufnahme = d.m_strAufnahme;
    w.dLaenge1 = d.m_dLaenge1;
    w.dLaenge2 = d.m_dLaenge2;
    w.dLaenge3 = d.m_dLaenge3;
    w.dRadius1 = d.m_dRadius1;
    w.dRadius2 = d.m_dRadius2;
    w.dRadius3 = d.m_dRadius3;
    w.dSchneidenlaenge = d.m_dSchneidenlaenge;
    w.dWinkel = d.m_dWinkel;
    w.dAufnahmeLaenge1 = d.m_dAufnahmeLaenge1;
    w.dAufnahmeLaenge2 = d.m_dAufnahmeLaenge2;
    w.dAufnahmeRadius1 = d.m_dAufnahmeRadius1;
    w.dAufnahmeRadius2 = d.m_dAufnahmeRadius2;
    w.bWinkelkopf = d.m_bWinkelkopf;
    w.nWinkelkopfRichtung = d.m_nWinkelkopfRichtung;
    w.adWinkelkopf = d.m_adWinkelkopf;
    return w;
}

SWzZeichnungsErgebnis ErzeugeWzZeichnung(CDxfZeichnung& z, SWzZeichnungsWerte w, EWzZeichnungsArt eArt,
                                         const CWzZeichnungsUmgebung& u, CDxfPunkt* pBezug)
{
    using EStatus = SWzZeichnungsErgebnis::EStatus;
    SWzZeichnungsErgebnis erg;
    if (pBezug)
        pBezug->Setze(0.0);
    z.LoescheInhalt();
    // Empties the drawing on failure, so the caller never gets a spindle without its holder.
    auto fehler = [&](EStatus e, const fs::path& p) {
        z.LoescheInhalt();
        erg.eStatus = e;
        erg.fehlerDatei = p;
        return erg;
    };

    // With an angle head the spindle is read later, in BaueWinkelkopf, because it must not be
    // turned with the tool.
    if (w.bWinkelkopf == 0) {
        const fs::path spindel = u.SpindelDatei();
        if ((z.LeseDatei(spindel) & 0xFFFF) != 0)
            return fehler(EStatus::SpindelFehlt, spindel);
    }

    if (u.IstFreieAufnahme(w.strAufnahme)) {
        // The values are radii but the function takes diameters, hence the doubling; it halves
        // them again.
        ErzeugeFreieAufnahme(&z, w.dAufnahmeLaenge1, 2.0 * w.dAufnahmeRadius1, w.dAufnahmeLaenge2,
                             2.0 * w.dAufnahmeRadius2);
    } else {
        const auto datei = u.AufnahmeDatei(w.strAufnahme);
        // This path only serves the report; a refused name is not opened.
        if (!datei)
            return fehler(EStatus::AufnahmeFehlt, u.dxfVerzeichnis / w.strAufnahme);
        // The holder is read into the same drawing as the spindle. Layers from this index on are
        // the holder's, which keeps a KOLL_1 layer of the spindle out of the size below.
        const std::size_t nVorher = z.m_aLayer.size();
        if ((z.LeseDatei(*datei) & 0xFFFF) != 0)
            return fehler(EStatus::AufnahmeFehlt, *datei);
        z.BerechneAusdehnung();
        const bool bDialog = eArt == EWzZeichnungsArt::Dialog;
        for (std::size_t i = 0; i < z.m_aLayer.size(); ++i) {
            CDxfLayer& l = z.m_aLayer[i];
            if (l.m_strName == kBemOrig)
                l.m_bSichtbar = 0;
            else if (l.m_strName == kKoll1) {
                l.m_bSichtbar = 0;
                l.m_nFarbe = bDialog ? 5 : 4;
                // The holder's own collision layer gives the dialog the holder's size.
                if (bDialog && i >= nVorher && !l.m_Grenzen.IstLeer()) {
                    erg.dKollBreite = l.m_Grenzen.m_dMaxX - l.m_Grenzen.m_dMinX;
                    erg.dKollHoehe = l.m_Grenzen.m_dMaxY - l.m_Grenzen.m_dMinY;
                }
            }
        }
        if (erg.dKollBreite) {
            // w is a copy, so the caller's values stay as they were. A layer 63 wide and 80 high
            // gives radius 31.5 and length 80.
            w.dAufnahmeRadius1 = *erg.dKollBreite / 2.0;
            w.dAufnahmeLaenge1 = *erg.dKollHoehe;
        }
        z.BerechneAusdehnung();
    }

    CDxfBlock* pBlock = FindeBlock(z, kWerkzeug);
    if (!pBlock) {
        erg.eStatus = EStatus::KeinWerkzeugBlock;
        return erg;
    }
    // Both holder lengths count from y = 0, so the larger one is the lower end: 80 and 30 give 80,
    // and the tool starts at -80.
    const double LH = w.dAufnahmeLaenge2 <= w.dAufnahmeLaenge1 ? w.dAufnahmeLaenge1 : w.dAufnahmeLaenge2;
    double xc = 0.0;
    // Keeps the tool on the axis of the block's old contents; bounds of -3 and 5 give 1. Must run
    // before the clear, since it asks whether there were elements.
    if (!pBlock->m_aElemente.empty() && !pBlock->m_Grenzen.IstLeer())
        xc = (pBlock->m_Grenzen.m_dMinX + pBlock->m_Grenzen.m_dMaxX) / 2.0;
    pBlock->m_aElemente.clear();
    // The contour is drawn in real dimensions, so a scale left from the old contents would distort
    // it.
    pBlock->m_dSkalierungX = pBlock->m_dSkalierungY = pBlock->m_dSkalierungZ = 1.0;
    Werkzeugkontur(z, *pBlock, w, eArt, xc, -LH, erg, pBezug);

    if (w.bWinkelkopf == 1)
        BaueWinkelkopf(z, w, u, eArt, erg, pBezug);
    return erg;
}

void ErzeugeFreieAufnahme(CDxfZeichnung* pZ, double dLaenge1, double dDurchmesser1, double dLaenge2,
                          double dDurchmesser2)
{
    CDxfZeichnung& z = *pZ;
    LegeBlockAn(z, kWerkzeug, 0);
    EntferneHalterLayer(z);
    CDxfLayer aufn = NeuerLayer(kAufn1, 0);
    CLinien l(aufn.m_aElemente, kAufn1);
    // Both lengths count from y = 0: dLaenge2 = 30 and dLaenge1 = 80 give an upper step from 0 to
    // -30 and a lower one from -30 to -80.
    if (dLaenge2 <= 0) {
        l.Quer(0.0, dDurchmesser1 / 2.0, 0.0);
        l.Seiten(0.0, dDurchmesser1 / 2.0, 0.0, -dLaenge1);
        l.Quer(0.0, dDurchmesser1 / 2.0, -dLaenge1);
    } else {
        l.Quer(0.0, dDurchmesser2 / 2.0, 0.0);
        l.Seiten(0.0, dDurchmesser2 / 2.0, 0.0, -dLaenge2);
        l.Quer(0.0, dDurchmesser2 / 2.0, -dLaenge2);
        l.Quer(0.0, dDurchmesser1 / 2.0, -dLaenge2);
        l.Seiten(0.0, dDurchmesser1 / 2.0, -dLaenge2, -dLaenge1);
        l.Quer(0.0, dDurchmesser1 / 2.0, -dLaenge1);
    }
    CDxfLayer koll = NeuerLayer(kKoll1, 4);
    // Copied before the insert is added, so the collision layer holds the outline alone. The
    // copied lines still name AUFN_1 as their own layer.
    koll.m_aElemente = aufn.m_aElemente;
    aufn.m_aElemente.emplace_back(Einfuegung(kWerkzeug, kAufn1, 0.0, 0.0));
    // l still refers to the elements of aufn, so no line may be drawn through it after this move.
    z.m_aLayer.push_back(std::move(aufn));
    z.m_aLayer.push_back(std::move(koll));
    z.BerechneAusdehnung();
    // Set by hand, since this content is generated and not read from a file.
    z.m_bGeladen = 1;
}

void ErzeugeWinkelkopf(CDxfZeichnung* pZ, double dHoehe, double dBreite, const CDxfPunkt* pAufnahme)
{
    CDxfZeichnung& z = *pZ;
    LegeBlockAn(z, kAufnahme, 1);
    EntferneHalterLayer(z);
    CDxfLayer kopf = NeuerLayer(kWinkelkopf, 1);
    CLinien l(kopf.m_aElemente, kAufn1);
    l.Quer(0.0, dBreite / 2.0, 0.0);
    l.Seiten(0.0, dBreite / 2.0, 0.0, -dHoehe);
    l.Quer(0.0, dBreite / 2.0, -dHoehe);
    CDxfLayer koll = NeuerLayer(kKoll1, 4);
    koll.m_aElemente = kopf.m_aElemente;
    // BaueWinkelkopf searches for exactly this pair of block and layer name, so change both places
    // together.
    kopf.m_aElemente.emplace_back(Einfuegung(kAufnahme, kWinkelkopf, pAufnahme->x, pAufnahme->y));
    z.m_aLayer.push_back(std::move(kopf));
    z.m_aLayer.push_back(std::move(koll));
    z.BerechneAusdehnung();
    z.m_bGeladen = 1;
}

SWzZeichnungsErgebnis CWzDaten::ErzeugeZeichnung(CDxfZeichnung* pZ, CDxfPunkt* pBezug,
                                                 const CWzZeichnungsUmgebung& umgebung) const
{
    return ErzeugeWzZeichnung(*pZ, SWzZeichnungsWerte::Aus(*this), EWzZeichnungsArt::Datensatz, umgebung, pBezug);
}
