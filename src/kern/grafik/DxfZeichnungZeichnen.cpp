// Drawing a whole drawing: colour table, view transformation, the pass over layers and
// entities, the profile's fixture with its fill, the envelopes, and the wall normals of 3D.

#include "kern/grafik/BgFarbParameter.h"
#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/grafik/GrafikKontext.h"
#include "kern/profile/ProfilDaten.h"

#include "plattform/GlSenke.h"
#include "plattform/Namenspruefung.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

using plattform::CGeraetekontext;
using plattform::COLORREF;
using plattform::CPinsel;
using plattform::CPoint;
using plattform::CRect;
using plattform::CSize;
using plattform::CStift;
using plattform::RGB;

// Draws a drawing in one pass, as pen strokes, collected points or wall quads, depending on the
// mode. Zeichne first lets BerechneAbbildung derive extents, signs, displacement and scale, then
// draws the profile's fixture through a second CDxfZeichnung, then its own visible layers, and
// finally the envelopes. The entities receive the drawing itself and so work with this shared
// state; ZeichneStrecke handles a single segment and also tracks the seed point from which the
// fixture is later filled. The scale is the thread running through the steps: envelopes and
// fixture can enlarge the extents, which refits the scale before the lines that depend on it are
// drawn.
const std::array<COLORREF, 16> Anlagenfarben = {
    RGB(0, 0, 0),       RGB(0, 0, 255),   RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(178, 34, 34),   RGB(148, 0, 211), RGB(178, 34, 34),   RGB(240, 248, 255),
    RGB(105, 105, 105), RGB(135, 206, 250), RGB(127, 255, 0), RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0),   RGB(255, 255, 255),
};

namespace {

const CDxfPunkt kEins(1.0, 1.0, 1.0);
// Also stands in for a missing displacement pointer in BerechneAbbildung.
const CDxfPunkt kNull(0.0, 0.0, 0.0);

// Products of extents and scales become window extents; they saturate rather than overflow.
int Ganz(double d)
{
    // Cut towards zero before the conversion: 12.9 becomes 12 and -12.9 becomes -12.
    return plattform::ZuKoordinate(std::trunc(d));
}

// The fit scale: the logical range over the larger extent. A zero or undefined extent gives no
// quotient; without any, the scale stays as it was.
void PasseMassstabAn(double& s, double dBereich, double w, double h)
{
    // With a range of 1000, w = 200 and h = 50 the candidates are 20 and 5. The smaller one wins,
    // so the width takes the full 1000 and the height 250.
    const double kandidaten[2] = {std::fabs(dBereich / h), std::fabs(dBereich / w)};
    bool bGefunden = false;
    double m = 0.0;
    for (const double k : kandidaten) {
        // Division by a zero extent gives infinity, or NaN for 0/0, and a range of 0 gives a scale
        // of 0; none of these may reach the minimum.
        if (!std::isfinite(k) || !(k > 0.0))
            continue;
        if (!bGefunden || k < m)
            m = k;
        bGefunden = true;
    }
    if (bGefunden)
        s = m;
}

// Rows of the orientation codes: axes exchanged, rotation, whether W and H come from the
// exchanged extents, signs and which terms make the displacement.
struct SLage {
    bool bGetauscht;
    double dDrehung;
    double dVorzeichenX;
    double dVorzeichenY;
    int nVerschiebungX; // 0: Px, 1: rx + Px, 2: Px + W
    int nVerschiebungY; // 0: Py, 1: ry + Py, 2: Py + H
    // When false, no fit is made for the row and m_dMassstab keeps its earlier value unless the
    // caller fixes one.
    bool bEinpassen;
    bool bNullpunkt;    // W and H include the reference point
};

// Indexed by the result of Abbildungslage. In each row a sign of -1 goes with displacement 2 on
// the same axis, so a negated axis is shifted by the whole extent. Keep the two together when
// changing a row.
constexpr SLage kLagen[10] = {
    {false, 0.0, 1.0, 1.0, 0, 0, false, false},    // 0: as drawn
    {false, 0.0, 1.0, 1.0, 1, 1, true, true},      // 1: 0 degrees
    {true, 90.0, -1.0, 1.0, 2, 1, true, true},     // 2: 90
    {false, 180.0, -1.0, -1.0, 2, 2, true, true},  // 3: 180
    {true, 270.0, 1.0, -1.0, 1, 2, true, true},    // 4: 270
    {false, 0.0, 1.0, 1.0, 0, 0, false, false},    // 5: as drawn, marked mirrored
    {false, 0.0, -1.0, 1.0, 2, 1, true, true},     // 6: mirrored, 0
    {true, 90.0, -1.0, -1.0, 2, 2, true, true},    // 7: mirrored, 90
    {false, 180.0, 1.0, -1.0, 1, 2, true, true},   // 8: mirrored, 180
    {true, 270.0, 1.0, 1.0, 1, 1, true, true},     // 9: mirrored, 270
};

// Gives a row of kLagen, from 0 to 9, so callers can index without a check. 270 mirrored gives 4 +
// 5 = 9. Angles are compared exactly and not normalised: 45, 360 and -90 give row 0, or 5 when
// mirrored.
int Abbildungslage(int nWinkel, int bGespiegelt)
{
    int n = 0;
    switch (nWinkel) {
    case 0: n = 1; break;
    case 90: n = 2; break;
    case 180: n = 3; break;
    case 270: n = 4; break;
    default: n = 0; break;
    }
    return bGespiegelt ? n + 5 : n;
}

// Fixture placement by the code after the first '.' of the designation: mirror, angle, which
// zero point value reduces min x and min y, which the displacement takes.
struct SAnlagenLage {
    int bGespiegelt;
    int nWinkel;
    bool bYzuerst;  // min x reduced by AY and min y by AZ; else the other way round
    bool bReduzieren;
    bool bVersatzX; // displacement x = AY
    bool bVersatzY; // displacement y = AZ
};

// Codes 0 to 3 are the four angles unmirrored, 5 to 8 the same angles mirrored. Code 6, for
// example, mirrors, turns by 90, takes AZ off min x and AY off min y, and displaces by (AY, AZ).
// Code 4 and unknown codes place the fixture at 0 degrees with its bounds untouched.
SAnlagenLage AnlagenLage(int nCode)
{
    switch (nCode) {
    case 0: return {0, 0, true, true, false, false};
    case 1: return {0, 90, false, true, true, false};
    case 2: return {0, 180, true, true, true, true};
    case 3: return {0, 270, false, true, false, true};
    case 5: return {1, 0, true, true, true, false};
    case 6: return {1, 90, false, true, true, true};
    case 7: return {1, 180, true, true, false, true};
    case 8: return {1, 270, false, true, false, false};
    default: return {0, 0, true, false, false, false};
    }
}

// The last fixture drawing read on this thread, kept while its file is unchanged: views draw
// many frames with the same fixture.
struct SAnlagenCache {
    std::filesystem::path pfad;
    std::filesystem::file_time_type zeit;
    std::uintmax_t nGroesse = 0;
    // Null while nothing is cached; the other fields count only when this is set.
    std::unique_ptr<CDxfZeichnung> pZeichnung;
};

bool LeseAnlage(const std::filesystem::path& pfad, CDxfZeichnung& anlage)
{
    // One cache per thread, so no lock is needed.
    thread_local SAnlagenCache cache;
    std::error_code ec;
    // Time and size are taken before reading. If the file changes during the read, the stored
    // stamp is the older one, and the next call sees a difference and reads again.
    const auto zeit = std::filesystem::last_write_time(pfad, ec);
    // After a failed time query the size is not asked for, so ec keeps the error and both tests of
    // ec below see it.
    const auto groesse = ec ? 0 : std::filesystem::file_size(pfad, ec);
    if (!ec && cache.pZeichnung && cache.pfad == pfad && cache.zeit == zeit && cache.nGroesse == groesse) {
        anlage = *cache.pZeichnung;
        return true;
    }
    // Dropped before the read, so that a failed read leaves no entry behind.
    cache.pZeichnung.reset();
    anlage.LoescheInhalt();
    if (anlage.LeseDatei(pfad) != CDxfZeichnung::GELESEN)
        return false;
    // Without a valid time and size a later change could not be noticed, so the drawing is
    // returned but not cached.
    if (!ec) {
        cache.pfad = pfad;
        cache.zeit = zeit;
        cache.nGroesse = groesse;
        // The cache keeps its own copy as read, because Zeichne goes on to change the bounds of
        // the caller's drawing.
        cache.pZeichnung = std::make_unique<CDxfZeichnung>(anlage);
    }
    return true;
}

// The fixture file of a designation: its extension (from its last '.') gives way to ".dxf"
// in the fixture directory. A designation that is no plain file name opens nothing.
bool AnlagenPfad(const std::string& strBezeichnung, std::filesystem::path& pfad)
{
    const CGrafikKontext* kontext = GrafikKontext();
    if (!kontext || !kontext->pAnlagenVerzeichnis)
        return false;
    std::string name = strBezeichnung;
    // The last '.' counts here, while Zeichne takes the placement code after the first one.
    // "4711.2" gives 4711.dxf; "1.2.5" gives 1.2.dxf.
    const auto punkt = name.rfind('.');
    if (punkt != std::string::npos)
        name.erase(punkt);
    name += ".dxf";
    if (!plattform::IstZulaessigerNamensteil(name))
        return false;
    pfad = std::filesystem::path(*kontext->pAnlagenVerzeichnis) / name;
    return true;
}

} // namespace

// Fills entries 1 to 7 from the configured colours; entry 1, for example, takes m_aFarben[13] and
// entry 5 takes m_aFarben[9]. Entry 0 and entries 8 to 15 stay 0, which is black. Zeichne indexes
// the table up to 15 without checking its size, so the table must have its 16 entries before a
// pass that draws with layer pens.
void CDxfZeichnung::SetzeFarbtabelle()
{
    const CGrafikKontext* kontext = GrafikKontext();
    // Used when there is no context or the context carries no colour parameters.
    static const CBgFarbParameter kStandard;
    const CBgFarbParameter& f =
        (kontext && kontext->pFarbParameter) ? *kontext->pFarbParameter : kStandard;
    // The -1 is a placeholder for entry 0 and is not read, as the loop starts at 1.
    static constexpr int kQuelle[8] = {-1, 13, 14, 12, 15, 9, 10, 11};
    m_aFarbtabelle.assign(16, 0u);
    for (int i = 1; i <= 7; ++i)
        m_aFarbtabelle[static_cast<std::size_t>(i)] = f.m_aFarben[static_cast<std::size_t>(kQuelle[i])];
}

// Takes the segment in scaled, whole logical units. After the mode's own work, and whenever there
// is a device context, the segment is also tried as a candidate for the fill seed.
void CDxfZeichnung::ZeichneStrecke(CGeraetekontext* pDC, CPoint p1, CPoint p2, int nModus, bool bMitte,
                                   const CDxfPunkt& versatz, int bRelativ)
{
    switch (nModus) {
    case DXF_MODUS_ZEICHNEN:
        if (pDC) {
            pDC->StreckeHinUndZurueck(p1, p2);
            // From here on the points are device coordinates, as the seed search below compares
            // them with device positions. Zeichne converts the seed back before filling.
            p1 = pDC->LPtoDP(p1);
            p2 = pDC->LPtoDP(p2);
        }
        break;
    case DXF_MODUS_ENDPUNKTE:
    case DXF_MODUS_MITTELPUNKTE:
        // Endpoint mode takes both ends of each segment; midpoint mode takes them only from
        // segments flagged with bMitte.
        if (nModus == DXF_MODUS_ENDPUNKTE || bMitte) {
            m_aPunkte.emplace_back(p1.x, p1.y, 0.0);
            m_aPunkte.emplace_back(p2.x, p2.y, 0.0);
        }
        break;
    case DXF_MODUS_3D:
        // The scale is divided out below, so a scale of 0 has to be excluded.
        if (m_pGlSenke && m_dMassstab != 0.0) {
            const double s = m_dMassstab;
            // The wall stands on the segment and runs from depth 0 to -m_dTiefe. As the depth is
            // unscaled, x and y must be too: at scale 2 the point (20, 40) becomes (10, 20).
            const CVektor a(p1.x / s, p1.y / s, 0.0);
            const CVektor b(p1.x / s, p1.y / s, -m_dTiefe);
            const CVektor c(p2.x / s, p2.y / s, -m_dTiefe);
            const CVektor d(p2.x / s, p2.y / s, 0.0);
            CVektor n;
            const int bVorwaerts = BerechneNormale(n, a, b, d, versatz, bRelativ);
            auto gl = [](const CVektor& v) { return plattform::CGlPunkt{v.x, v.y, v.z}; };
            m_pGlSenke->Normale(gl(n));
            // If the normal was turned round, the corners go out in reverse order, so that the
            // quad still winds counter-clockwise about the normal sent with it.
            if (bVorwaerts)
                m_pGlSenke->Viereck(gl(a), gl(b), gl(c), gl(d));
            else
                m_pGlSenke->Viereck(gl(d), gl(c), gl(b), gl(a));
        }
        break;
    default:
        break;
    }
    if (!pDC)
        return;
    // The fill seed: two pixels right of the leftmost vertical edge that rises more than two
    // pixels above the reference line.
    const int nBezug = m_bEinpassen ? pDC->GetViewportOrg().y : m_ptZielecke.y;
    // Device y grows downwards, so the minimum cuts off what lies below the reference line. With
    // the line at 300, an edge from 100 to 400 counts as 100 to 300 and puts the seed at y = 200.
    // An edge wholly below gives a equal to b and drops out.
    const int a = std::min(nBezug, p1.y);
    const int b = std::min(nBezug, p2.y);
    // The difference is taken in 64 bits, as two int coordinates far apart could overflow. A seed
    // x of -1 means none has been found yet; among edges equally far left the first stays.
    if (std::abs(static_cast<long long>(a) - b) > 2 && p1.x == p2.x &&
        (static_cast<long long>(p1.x) + 2 < m_ptFuellpunkt.x || m_ptFuellpunkt.x == -1))
        m_ptFuellpunkt = {plattform::ZuKoordinate(static_cast<double>(p1.x) + 2.0),
                          static_cast<int>((static_cast<long long>(a) + b) / 2)};
}

// Returns 1 if the cross product already points away from the drawing's centre, and 0 if it had to
// be negated, which tells the caller to reverse the corners. With the centre at the origin, p1 =
// (10, 0, 0), p2 = (10, 0, -5) and p3 = (10, 4, 0) the product is (20, 0, 0), the normal (1, 0, 0)
// and the result 1.
int CDxfZeichnung::BerechneNormale(CVektor& n, const CVektor& p1, const CVektor& p2, const CVektor& p3,
                                   const CDxfPunkt& versatz, int bRelativ) const
{
    // p1 is the wall's first corner at depth 0, p2 the same point at full depth, p3 the wall's
    // other corner at depth 0: then the corners in the order p1, p2, (p2 + p3 - p1), p3 wind
    // counter-clockwise about the normal as it comes out of the cross product.
    n = p2 - p1;
    n.Kreuzprodukt(p3 - p1);
    // A wall without depth or length has a zero product; it is not divided, stays zero and returns
    // 1.
    const double laenge = n.Betrag();
    if (laenge > 0.0 && std::isfinite(laenge))
        n /= laenge;
    // Relative coordinates start at the displacement rather than at the drawing's minimum, so the
    // centre must leave the minimum out as well.
    const CVektor mitte((bRelativ ? 0.0 : m_Grenzen.m_dMinX) + versatz.x + m_dBreite / 2.0,
                        (bRelativ ? 0.0 : m_Grenzen.m_dMinY) + versatz.y + m_dHoehe / 2.0, 0.0);
    if ((p1 - mitte).Skalarprodukt(n) < 0.0) {
        n *= -1.0;
        return 0;
    }
    return 1;
}

// Sets the state the entities are drawn with and, when fitting, the mapping of the device context.
// It reads m_Grenzen for x and y, so the bounds must be final before the call.
void CDxfZeichnung::BerechneAbbildung(CGeraetekontext* pDC, const CDxfZeichenParameter& par,
                                      const CDxfPunkt* pVersatz)
{
    m_bEinStift = par.m_bEigenerStift;
    m_ptUrsprung = par.m_ptUrsprung;
    const CDxfPunkt P = pVersatz ? *pVersatz : kNull;

    const int nLage = Abbildungslage(par.m_nWinkel, par.m_bGespiegelt);
    const SLage& lage = kLagen[nLage];

    const double dx = std::fabs(m_Grenzen.m_dMaxX - m_Grenzen.m_dMinX);
    const double dy = std::fabs(m_Grenzen.m_dMaxY - m_Grenzen.m_dMinY);
    double rx = 0.0, ry = 0.0;
    // The z range comes from the profile and not from the drawing: without a profile the depth is
    // 0.
    m_Grenzen.m_dMinZ = 0.0;
    m_Grenzen.m_dMaxZ = 0.0;
    if (par.m_pProfil) {
        rx = par.m_pProfil->m_dProfilNullY;
        ry = par.m_pProfil->m_dProfilNullZ;
        m_Grenzen.m_dMaxZ = par.m_pProfil->m_dProfillaenge;
    }
    m_dTiefe = std::fabs(m_Grenzen.m_dMaxZ - m_Grenzen.m_dMinZ);

    m_bAchsenGetauscht = lage.bGetauscht;
    m_bGespiegelt = nLage >= 5;
    m_dDrehwinkel = lage.dDrehung;
    m_dVorzeichenX = lage.dVorzeichenX;
    m_dVorzeichenY = lage.dVorzeichenY;
    m_dBreite = lage.bGetauscht ? dy : dx;
    m_dHoehe = lage.bGetauscht ? dx : dy;
    if (lage.bNullpunkt) {
        m_dBreite += rx;
        m_dHoehe += ry;
    }
    // Example: bounds of 100 by 40, reference point (5, 3), angle 90 and P = 0 give a width of 40
    // + 5 = 45 and a height of 100 + 3 = 103. Row 2 then picks displacement x = 45 and y = 3, and
    // a logical range of 1030 gives the scale 10.
    const double vx[3] = {P.x, rx + P.x, P.x + m_dBreite};
    const double vy[3] = {P.y, ry + P.y, P.y + m_dHoehe};
    m_dVerschiebungX = vx[lage.nVerschiebungX];
    m_dVerschiebungY = vy[lage.nVerschiebungY];
    if (lage.bEinpassen)
        PasseMassstabAn(m_dMassstab, m_dLogischerBereich, m_dBreite, m_dHoehe);
    // Comes after the fit so that a fixed scale wins over it.
    if (par.m_bMassstabFest)
        m_dMassstab = par.m_dMassstab;

    // Without fitting, the context's mapping stays as the caller set it. The target corner is kept
    // as the reference line for the fill seed.
    if (!par.m_bEinpassen) {
        m_ptZielecke = par.m_rectZiel.TopLeft();
        return;
    }
    if (!pDC)
        return;
    const int w = Ganz(m_dBreite * m_dMassstab);
    const int h = Ganz(m_dHoehe * m_dMassstab);
    // In GDI the extents take effect only in a scalable mode, and in the isotropic mode the window
    // extent has to be set before the viewport extent, which is then adjusted to equal units on
    // both axes.
    pDC->SetMapMode(plattform::MM_ISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(w, h);
    // For other alignments the viewport stays the caller's.
    if (par.m_nAusrichtung != 1 && par.m_nAusrichtung != 2)
        return;
    pDC->SetViewportExt(par.m_rectZiel.Width(), par.m_rectZiel.Height());
    pDC->SetViewportOrg(par.m_rectZiel.left, par.m_rectZiel.top);
    if (par.m_nAusrichtung == 2) {
        // Needs the viewport set above, since the conversion uses the current mapping. With w =
        // 600 and a target 1000 logical units wide the origin becomes -400, so the drawing's right
        // edge meets the target's right edge.
        const CSize logisch = pDC->DPtoLP(CSize{par.m_rectZiel.Width(), par.m_rectZiel.Height()});
        pDC->SetWindowOrg(plattform::ZuKoordinate(static_cast<double>(w) - logisch.cx), 0);
    }
}

// pDC may be null, as each use here is guarded. The order matters: the fixture is drawn and filled
// first, so that the drawing's own lines and the envelopes come on top. par is also an output, as
// the scale is written back into it.
void CDxfZeichnung::Zeichne(CGeraetekontext* pDC, CDxfZeichenParameter& par, int bRelativ, int nModus,
                            const CDxfPunkt* pVersatz)
{
    m_ptZielecke = {0, 0};
    m_bEinpassen = par.m_bEinpassen;
    const CPinsel hintergrund = CPinsel::Voll(par.m_crHintergrund);
    CStift stiftVorher;
    CPinsel pinselVorher;
    if (pDC) {
        // Width 0 is a one-pixel line whatever the mapping. The white pen remains in use for
        // layers whose colour lies outside 0 to 15, unless the caller asks for a single pen.
        stiftVorher = pDC->SelectObject(CStift{plattform::PS_SOLID, 0, RGB(255, 255, 255)});
        pinselVorher = pDC->SelectObject(hintergrund);
    }
    // Reset for each pass; -1 marks that no suitable edge has been found.
    m_ptFuellpunkt = {-1, -1};
    BerechneAbbildung(pDC, par, pVersatz);
    // The caller learns the scale of every pass, not only of those that envelopes or a
    // fixture enlarge, so that it can draw later passes with the same fixed scale.
    if (!par.m_bMassstabFest)
        par.m_dMassstab = m_dMassstab;

    const CProfilDaten* pProfil = par.m_pProfil;
    if (par.m_bHuellkurven && pProfil) {
        // Index 1 of the envelope corners belongs to the width and index 2 to the height. Only the
        // maxima enlarge the extents: a width of 100 with an envelope reaching 160 becomes 160.
        m_dBreite = std::max(m_dBreite, pProfil->m_dHuellMax[1]);
        m_dHoehe = std::max(m_dHoehe, pProfil->m_dHuellMax[2]);
        m_dBreite = std::max(m_dBreite, pProfil->m_dKollMax[1]);
        m_dHoehe = std::max(m_dHoehe, pProfil->m_dKollMax[2]);
        if (!par.m_bMassstabFest) {
            // Refits in the "as drawn" rows too, where BerechneAbbildung left the scale alone.
            PasseMassstabAn(m_dMassstab, m_dLogischerBereich, m_dBreite, m_dHoehe);
            par.m_dMassstab = m_dMassstab;
        }
    }
    if (par.m_bEinpassen && pDC)
        pDC->SetWindowExt(Ganz(m_dBreite * m_dMassstab), Ganz(m_dHoehe * m_dMassstab));

    // Fixture drawing of the profile.
    if (par.m_bAnlage && pProfil) {
        const std::string& strBezeichnung = pProfil->m_szAnlage;
        std::filesystem::path pfad;
        CDxfZeichnung anlage(m_dLogischerBereich);
        anlage.m_pGlSenke = m_pGlSenke;
        // Evaluated from left to right: a designation that reads as 0 has no fixture, and the file
        // is opened only once its path has been accepted.
        if (plattform::LeseDouble(strBezeichnung) != 0.0 && AnlagenPfad(strBezeichnung, pfad) &&
            LeseAnlage(pfad, anlage)) {
            // A copy, so that the settings for the fixture do not reach the caller's parameters.
            CDxfZeichenParameter lokal = par;
            // The fixture is drawn into the mapping already set on the context, with the outer
            // scale fixed, so that both drawings share one coordinate system.
            lokal.m_bEinpassen = 0;
            lokal.m_bGespiegelt = 0;
            lokal.m_nWinkel = 0;
            lokal.m_bMassstabFest = 1;
            lokal.m_dMassstab = m_dMassstab;
            lokal.m_bHuellkurven = 0;
            // Without a profile the nested call draws neither fixture nor envelopes, which ends
            // the recursion after one level.
            lokal.m_pProfil = nullptr;
            lokal.m_bEigenerStift = 1;
            anlage.m_dMassstab = m_dMassstab;

            // 4 selects the default placement and stays when there is no '.' or no number follows
            // it. "4711.2" gives code 2: 180 degrees, displaced by (AY, AZ).
            int nCode = 4;
            const auto punkt = strBezeichnung.find('.');
            if (punkt != std::string::npos) {
                std::size_t nGelesen = 0;
                const int n = plattform::LeseInt(std::string_view(strBezeichnung).substr(punkt + 1), &nGelesen);
                if (nGelesen > 0)
                    nCode = n;
            }
            const SAnlagenLage al = AnlagenLage(nCode);
            lokal.m_bGespiegelt = al.bGespiegelt;
            lokal.m_nWinkel = al.nWinkel;
            const double ay = pProfil->m_dAnlageNullY;
            const double az = pProfil->m_dAnlageNullZ;
            // Lowering the minimum widens the extent by the zero point, so it has to happen before
            // the widths are taken below. With min x = 0, max x = 80 and AY = 10 the width becomes
            // 90.
            if (al.bReduzieren) {
                anlage.m_Grenzen.m_dMinX -= al.bYzuerst ? ay : az;
                anlage.m_Grenzen.m_dMinY -= al.bYzuerst ? az : ay;
            }
            const CDxfPunkt versatz(al.bVersatzX ? ay : 0.0, al.bVersatzY ? az : 0.0, 0.0);
            const double dAnlageBreite = anlage.m_Grenzen.m_dMaxX - anlage.m_Grenzen.m_dMinX;
            m_dBreite = std::max(m_dBreite, dAnlageBreite);
            m_dHoehe = std::max(m_dHoehe, anlage.m_Grenzen.m_dMaxY - anlage.m_Grenzen.m_dMinY);

            if (par.m_bAnlageEinpassen) {
                if (!par.m_bMassstabFest) {
                    PasseMassstabAn(m_dMassstab, m_dLogischerBereich, m_dBreite, m_dHoehe);
                    par.m_dMassstab = m_dMassstab;
                    // The fixture has to follow the refitted scale, or it would no longer match
                    // the profile drawn after it.
                    lokal.m_dMassstab = m_dMassstab;
                }
                if (par.m_bEinpassen && pDC) {
                    pDC->SetWindowExt(Ganz(m_dBreite * m_dMassstab), Ganz(m_dHoehe * m_dMassstab));
                    if (par.m_nAusrichtung == 2) {
                        const CSize logisch =
                            pDC->DPtoLP(CSize{par.m_rectZiel.Width(), par.m_rectZiel.Height()});
                        pDC->SetWindowOrg(
                            plattform::ZuKoordinate(std::trunc(dAnlageBreite * m_dMassstab) - logisch.cx), 0);
                    }
                }
            }
            anlage.Zeichne(pDC, lokal, bRelativ, nModus, &versatz);
            // Replaces the points held so far; the drawing's own layers append theirs afterwards.
            if (nModus == DXF_MODUS_ENDPUNKTE || nModus == DXF_MODUS_MITTELPUNKTE)
                m_aPunkte = anlage.m_aPunkte;
            const int nFarbe = pProfil->m_nAnlagenFarbe;
            // No seed means no fill, and the colour must be a valid index into Anlagenfarben.
            if (nModus == DXF_MODUS_ZEICHNEN && anlage.m_ptFuellpunkt.x != -1 && nFarbe >= 0 && nFarbe <= 15 &&
                pDC) {
                const CPinsel alt =
                    pDC->SelectObject(CPinsel::Voll(Anlagenfarben[static_cast<std::size_t>(nFarbe)]));
                // The seed was stored in device coordinates, while FloodFill takes logical ones.
                const CPoint p = pDC->DPtoLP(anlage.m_ptFuellpunkt);
                // The fill spreads until it meets black, so only black lines bound it.
                pDC->FloodFill(p.x, p.y, RGB(0, 0, 0));
                pDC->SelectObject(alt);
            }
        }
    }

    // Sets the window anew for the drawing's own layers, since the fixture may have enlarged the
    // extents. With alignment 2 the origin now follows from the total width, where the fixture's
    // pass may have used the fixture's width.
    if (par.m_bEinpassen && pDC) {
        const int w = Ganz(m_dBreite * m_dMassstab);
        pDC->SetWindowExt(w, Ganz(m_dHoehe * m_dMassstab));
        if (par.m_nAusrichtung == 1) {
            pDC->SetWindowOrg(0, 0);
        } else if (par.m_nAusrichtung == 2) {
            const CSize logisch = pDC->DPtoLP(CSize{par.m_rectZiel.Width(), par.m_rectZiel.Height()});
            pDC->SetWindowOrg(plattform::ZuKoordinate(static_cast<double>(w) - logisch.cx), 0);
        }
    }

    CStift stiftVorEigenem;
    if (par.m_bEigenerStift && pDC)
        stiftVorEigenem = pDC->SelectObject(CStift{par.m_nStiftStil, 0, par.m_crStift});
    m_bEinStift = par.m_bEigenerStift;

    for (const CDxfLayer& layer : m_aLayer) {
        if (!layer.m_bSichtbar)
            continue;
        // A single pen set by the caller overrides the layer colours. The range matches the 16
        // entries of the colour table.
        const bool bLayerStift = pDC && !m_bEinStift && layer.m_nFarbe >= 0 && layer.m_nFarbe <= 15;
        CStift stiftVorLayer;
        if (bLayerStift)
            stiftVorLayer = pDC->SelectObject(
                CStift{plattform::PS_SOLID, 0, m_aFarbtabelle[static_cast<std::size_t>(layer.m_nFarbe)]});
        for (const CDxfElement& e : layer.m_aElemente) {
            switch (e.m_nArt) {
            case CDxfElement::LINIE:
                // m_nArt decides which pointer is used; an element whose pointer is null is
                // skipped.
                if (e.m_pLinie)
                    e.m_pLinie->Zeichne(pDC, *this, kNull, kEins, m_bEinStift, bRelativ, nModus);
                break;
            case CDxfElement::BOGEN:
                if (e.m_pBogen)
                    e.m_pBogen->Zeichne(pDC, *this, kNull, m_bEinStift, bRelativ, nModus);
                break;
            case CDxfElement::EINFUEGUNG:
                if (e.m_pEinfuegung)
                    e.m_pEinfuegung->Zeichne(pDC, *this, kNull, m_bEinStift, bRelativ, nModus);
                break;
            case CDxfElement::POLYLINIE:
                if (e.m_pPolylinie)
                    e.m_pPolylinie->Zeichne(pDC, *this, kNull, kEins, m_bEinStift, bRelativ, nModus);
                break;
            case CDxfElement::LWPOLYLINIE:
                if (e.m_pLwPolylinie)
                    e.m_pLwPolylinie->Zeichne(pDC, *this, kNull, kEins, m_bEinStift, bRelativ, nModus);
                break;
            case CDxfElement::KREIS:
                if (e.m_pKreis)
                    e.m_pKreis->Zeichne(pDC, *this, kNull, m_bEinStift, bRelativ, nModus);
                break;
            default:
                break;
            }
        }
        // Restored after each layer, so that a following layer without a valid colour does not
        // inherit this one's pen.
        if (bLayerStift)
            pDC->SelectObject(stiftVorLayer);
    }
    if (par.m_bEigenerStift && pDC)
        pDC->SelectObject(stiftVorEigenem);

    if (nModus == DXF_MODUS_ZEICHNEN && pProfil && par.m_bHuellkurven && pDC &&
        (par.m_nAusrichtung == 1 || par.m_nAusrichtung == 2)) {
        // The empty brush keeps the rectangles from covering what has already been drawn.
        const CPinsel pinselAlt = pDC->SelectObject(CPinsel::Null());
        const double s = m_dMassstab;
        const CPoint o = m_ptUrsprung;
        auto rechteck = [&](const double* pMin, const double* pMax, COLORREF cr) {
            CRect r;
            if (par.m_nAusrichtung == 1) {
                r.left = Ganz(std::trunc(pMin[1] * s) + o.x);
                r.right = Ganz(std::trunc(pMax[1] * s) + o.x);
            } else {
                // With alignment 2, x is measured from the right edge, so the maximum gives the
                // left side. Width 200, min 20, max 50 and scale 2 give 300 to 360 plus the
                // origin; alignment 1 would give 40 to 100.
                r.left = Ganz(std::trunc((m_dBreite - pMax[1]) * s) + o.x);
                r.right = Ganz(std::trunc((m_dBreite - pMin[1]) * s) + o.x);
            }
            r.top = Ganz(std::trunc(pMin[2] * s) + o.y);
            r.bottom = Ganz(std::trunc(pMax[2] * s) + o.y);
            // Puts the sides in order if a minimum exceeds its maximum.
            r.NormalizeRect();
            const CStift alt = pDC->SelectObject(CStift{plattform::PS_SOLID, 0, cr});
            pDC->Rectangle(r);
            pDC->SelectObject(alt);
        };
        rechteck(pProfil->m_dHuellMin.data(), pProfil->m_dHuellMax.data(), m_aFarbtabelle[2]);
        rechteck(pProfil->m_dKollMin.data(), pProfil->m_dKollMax.data(), m_aFarbtabelle[4]);
        pDC->SelectObject(pinselAlt);
    }

    if (pDC) {
        // Puts back the caller's pen and brush, so the local ones are no longer selected when they
        // are destroyed.
        pDC->SelectObject(stiftVorher);
        pDC->SelectObject(pinselVorher);
    }
}
