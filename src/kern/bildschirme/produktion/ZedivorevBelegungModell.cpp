/*
 * Turns the machine's clamps, clamping places and set-up passes into figures and table rows, and
 * paints the small sketch of one pass. BelegungDaten gathers pointers from the program's context;
 * Figuren, Zeilen and SpannbockTabelle read the machine state through them and leave out what has
 * no pointer. Massstab has to run before Figuren, which takes both scale factors from its result.
 * ZeichneSkizze works apart from these and paints directly on a device context. The gathered
 * pointers and the pass pointer in a table row are borrowed, so they hold only while their owners
 * live.
 */
#include "kern/bildschirme/produktion/ZedivorevBelegungModell.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cmath>

CBelegungDaten BelegungDaten(const CProgramm* pProgramm)
{
    CBelegungDaten d;
    // Without a program the struct keeps its defaults.
    if (!pProgramm)
        return d;
    const CProgrammKontext& k = pProgramm->Kontext();
    const auto& z = k.m_KonfigurationZeiger;
    d.pMaschine = z.g_pZedivorevDaten;
    d.pSpannbockDaten = z.g_pSpannbockDatenArray;
    d.pSpannboecke = z.pSpannbockVerwaltung;
    d.pPlaetze = z.g_pAufspannplatzVerwaltung;
    d.pListe = k.g_aBgKopfdaten ? k.g_aBgKopfdaten->Liste() : nullptr;
    d.dLogischerBereich = k.g_dLogischerBereich;
    return d;
}

namespace belegung {

namespace {

using plattform::CPoint;

int I(double d) { return plattform::ZuKoordinate(d); }

SBelegungFigur Linie(CPoint a, CPoint b, plattform::COLORREF cr)
{
    return {SBelegungFigur::EArt::Linie, {a, b}, cr, std::nullopt, {}};
}

SBelegungFigur Polygon(std::vector<CPoint> p, plattform::COLORREF crStift, plattform::COLORREF crSchraffur)
{
    // Closed: the last point is the first again.
    if (!p.empty())
        p.push_back(p.front());
    return {SBelegungFigur::EArt::Polygon, std::move(p), crStift, crSchraffur, {}};
}

SBelegungFigur Text(CPoint p, std::string s, plattform::COLORREF cr)
{
    return {SBelegungFigur::EArt::Text, {p}, cr, std::nullopt, std::move(s)};
}

// Null without the clamp administration, so callers test the result before they loop.
const std::vector<CSpannbock>* Maschinenliste(const CBelegungDaten& d)
{
    return d.pSpannboecke ? &d.pSpannboecke->m_aSpannbockListen[SPANNBOCKLISTE_MASCHINE] : nullptr;
}

} // namespace

// The smaller quotient makes the longer window side span the logical range and keeps pixels
// square: 1000 x 500 pixels with a range of 10000 give 10 units per pixel, cx 10000 and cy 5000.
// An empty window returns the defaults, which avoids dividing by zero.
SBelegungMassstab Massstab(int w, int h, double dLogischerBereich, double dXMax)
{
    SBelegungMassstab m;
    if (w <= 0 || h <= 0)
        return m;
    m.dEinheitenProPixel = std::min(dLogischerBereich / w, dLogischerBereich / h);
    m.cx = I(w * m.dEinheitenProPixel);
    m.cy = I(h * m.dEinheitenProPixel);
    // The 700 mm are the 350 mm margins left and right of the travel; the left one is the shift in
    // the X lambda of Figuren, so both numbers must change together. The minimum makes length and
    // height both fit.
    m.dEinheitenProMm = std::min(m.cx / (dXMax + 700.0), m.cy / HOEHE_MM);
    return m;
}

// Appends in the order clamps, scale, places, passes. Missing machine or clamp data gives an empty
// result, while a missing clamp administration or place list only drops the parts that need it.
std::vector<SBelegungFigur> Figuren(const CBelegungDaten& d, const SBelegungMassstab& m, bool bDrucken)
{
    std::vector<SBelegungFigur> f;
    if (!d.pSpannbockDaten || !d.pMaschine)
        return f;
    const double U = m.dEinheitenProMm, P = m.dEinheitenProPixel;
    // X converts a position and includes the margin; Y only scales, so it also serves for widths
    // and offsets along X. With U = 2, X(100) is 900 but Y(100) is 200.
    auto X = [U](double xMm) { return I((xMm + 350.0) * U); };
    auto Y = [U](double yMm) { return I(yMm * U); };

    // 1. Clamps: side view and top view.
    if (const auto* liste = Maschinenliste(d))
        for (std::size_t c = 0; c < liste->size() && c < d.pSpannbockDaten->size(); ++c) {
            // Clamp and clamp data are paired by index, and the loop ends with the shorter list.
            const CSpannbockDaten& s = (*d.pSpannbockDaten)[c];
            const int x0 = X(s.m_dPosition), W = Y(s.m_dBreiteX), L = Y(s.m_dOffsetLinks),
                      R = Y(s.m_dOffsetRechts), Z = Y(s.m_dReduktionZ);
            // The base has the full width W from 554 to 614; above it the body is narrowed by L on
            // the left and R on the right.
            f.push_back(Polygon({{x0, Y(554)}, {x0, Y(614)}, {x0 + L, Y(614)}, {x0 + L, Y(650) + Z},
                                 {x0 + W - R, Y(650) + Z}, {x0 + W - R, Y(614)}, {x0 + W, Y(614)}, {x0 + W, Y(554)}},
                                BLAU, BLAU));
            f.push_back(Polygon({{x0 + L, Y(1250)}, {x0 + W - R, Y(1250)}, {x0 + W - R, Y(1850)}, {x0 + L, Y(1850)}},
                                BLAU, BLAU));
        }

    // 2. The scale: a tick per 100 mm, longer every 500 mm, labelled every metre. The pen is
    // white on the screen, but labels take the text colour, which stays black: white figures
    // on the button-face grey could not be read.
    const plattform::COLORREF crSkala = bDrucken ? SCHWARZ : WEISS;
    const plattform::COLORREF crBeschriftung = SCHWARZ;
    // Whole hundreds only: a travel of 12345.6 mm gives 123, so the last tick and the end of the
    // base line lie at 12300 mm.
    const int nStriche = static_cast<int>(std::trunc(d.pMaschine->m_dXMax)) / 100;
    int xLetzter = X(0);
    for (int t = 0; t <= nStriche; ++t) {
        const int x = X(t * 100.0);
        // Multiples of ten are tested first because they are also multiples of five. Multiplying
        // by P makes these lengths pixels, independent of the millimetre scale.
        const double dLaenge = t % 10 == 0 ? 10.0 : t % 5 == 0 ? 7.0 : 4.0;
        f.push_back(Linie({x, Y(550)}, {x, Y(550) - I(dLaenge * P)}, crSkala));
        if (t % 10 == 0)
            f.push_back(Text({x, Y(550) - I(10 * P)}, plattform::Formatiere("%d m", t / 10), crBeschriftung));
        xLetzter = x;
    }
    f.push_back(Linie({X(0), Y(550)}, {xLetzter, Y(550)}, crSkala));

    if (!d.pPlaetze)
        return f;
    // 3. The clamping places: an arrow and the place number.
    const auto& plaetze = d.pPlaetze->m_aAufspannplaetze;
    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        const int x = X(plaetze[i].m_dPosition);
        f.push_back(Linie({x, Y(250)}, {x - Y(40), Y(170)}, crSkala));
        f.push_back(Linie({x, Y(250)}, {x + Y(40), Y(170)}, crSkala));
        f.push_back(Text({x, Y(250) - I(10 * P)}, std::to_string(i + 1), crBeschriftung));
    }

    // 4. The passes set up, in the colour of their program state. A place with a status but
    // without a pass is drawn as a place only.
    for (const CAufspannplatz& platz : plaetze) {
        if (platz.m_nStatus == 0 || !platz.m_apBgDaten[0])
            continue;
        const CBgDaten& bg = *platz.m_apBgDaten[0];
        const int x = X(platz.m_dPosition);
        const auto& kmin = bg.m_ProfilDaten.m_dKollMin;
        const auto& kmax = bg.m_ProfilDaten.m_dKollMax;
        const double Xa = kmin[0], Xb = kmax[0], Ya = kmin[1], Yb = kmax[1], Za = kmin[2], Zb = kmax[2];
        // Cross-section sizes are drawn at twice the length scale. A mitre shifts a corner by the
        // full drawn height, so each slanted end appears at 45 degrees whatever the real angle: a
        // Y range of 0 to 60 is drawn 120 mm high and shifted by 120 mm.
        const int WY = Y(2.0 * (Yb - Ya)), WZ = Y(2.0 * (Zb - Za));
        std::string e = bg.m_Kopfdaten.m_strSchnittlageEndseiten;
        // Padding makes e[0] to e[3] readable for short texts, and the padded ends stay square.
        // Indices 0 and 1 are the left end in side and top view, 2 and 3 the right end.
        e.resize(std::max<std::size_t>(e.size(), 4), '|');

        plattform::COLORREF crStift = ROT_STIFT, crSchraffur = ROT;
        if (platz.m_nStatus & (PLATZ_IN_MPF0001 | PLATZ_IN_MPF0002))
            crStift = crSchraffur = BLAU;
        // Tested after the running bits so that finished wins when both are set; one of the two
        // programs is enough for either colour.
        if (platz.m_nStatus & (PLATZ_FERTIG_MPF0001 | PLATZ_FERTIG_MPF0002))
            crStift = crSchraffur = GRUEN;

        // Top view, Y downwards from 1800.
        CPoint A{x + Y(Xa), Y(1800) - Y(2 * Ya)}, B{x + Y(Xa), Y(1800) - Y(2 * Yb)};
        CPoint C{x + Y(Xb), Y(1800) - Y(2 * Yb)}, D{x + Y(Xb), Y(1800) - Y(2 * Ya)};
        // The corner that moves makes the edge lean like the character itself. Corners move
        // inwards only, so the outline keeps its extent between Xa and Xb.
        if (e[1] == '/')
            A.x += WY;
        else if (e[1] == '\\')
            B.x += WY;
        if (e[3] == '/')
            C.x -= WY;
        else if (e[3] == '\\')
            D.x -= WY;
        f.push_back(Polygon({A, B, C, D}, crStift, crSchraffur));

        // Side view, Z upwards from 650.
        A = {x + Y(Xa), Y(650) + Y(2 * Za)};
        B = {x + Y(Xa), Y(650) + Y(2 * Zb)};
        C = {x + Y(Xb), Y(650) + Y(2 * Zb)};
        D = {x + Y(Xb), Y(650) + Y(2 * Za)};
        if (e[0] == '/')
            B.x += WZ;
        else if (e[0] == '\\')
            A.x += WZ;
        if (e[2] == '/')
            D.x -= WZ;
        else if (e[2] == '\\')
            C.x -= WZ;
        f.push_back(Polygon({A, B, C, D}, crStift, crSchraffur));
    }
    return f;
}

std::vector<SBelegungZeile> Zeilen(const CBelegungDaten& d)
{
    std::vector<SBelegungZeile> z;
    if (!d.pPlaetze)
        return z;
    const auto& plaetze = d.pPlaetze->m_aAufspannplaetze;
    // The limit of four counts rows, not places: empty places are skipped, so a row's index can
    // differ from its place.
    for (std::size_t i = 0; i < plaetze.size() && z.size() < 4; ++i) {
        const CAufspannplatz& p = plaetze[i];
        // A status without a pass (written by the clamp status dialog) has nothing to show.
        if (p.m_nStatus == 0 || !p.m_apBgDaten[0])
            continue;
        const CBgDaten& bg = *p.m_apBgDaten[0];
        const CBgKopfdaten& k = bg.m_Kopfdaten;
        SBelegungZeile r;
        // Zero-based index for the program, while the text beside it counts from one.
        r.nPlatz = static_cast<short>(i);
        r.strPlatz = plattform::Formatiere(" %d ", static_cast<int>(i) + 1);
        r.strSoll = " " + k.m_strSollAnzahl + " ";
        r.strIst = " " + k.m_strIstAnzahl + " ";
        r.strName = " " + k.m_strBgName + " ";
        r.strLaenge = plattform::Formatiere(" %6.1f mm ", bg.m_dLaenge);
        r.strProfil = plattform::Formatiere(" %6ld ", plattform::LeseLong(k.m_strProfiltyp));
        r.strInfo = " " + k.m_strInfoDaten + " ";
        // The variant flag is taken from the header list entry with the pass's name, not from the
        // pass itself; without a list or a match it keeps its default.
        if (d.pListe)
            if (const CBgKopfdaten* kopf = d.pListe->Suche(k.m_strBgName))
                r.bVariante = kopf->m_nVarianteFolgt != 0;
        r.pBg = &bg;
        z.push_back(std::move(r));
    }
    return z;
}

// Gives a row for every clamp in the machine list, even one without clamp data, whereas Figuren
// stops there.
std::vector<SSpannbockTabellenZeile> SpannbockTabelle(const CBelegungDaten& d)
{
    std::vector<SSpannbockTabellenZeile> t;
    const auto* liste = Maschinenliste(d);
    if (!liste)
        return t;
    for (std::size_t c = 0; c < liste->size(); ++c) {
        const CSpannbock& s = (*liste)[c];
        // The marking offset is added to all three displayed positions, so 1250.0 with an offset
        // of 12.5 reads 1262.5 mm; without clamp data the raw position is shown.
        const double v = d.pSpannbockDaten && c < d.pSpannbockDaten->size()
                             ? (*d.pSpannbockDaten)[c].m_dMarkierungXVersatz
                             : 0.0;
        SSpannbockTabellenZeile z;
        z.strName = plattform::Formatiere("Spannbock %2d", static_cast<int>(c) + 1);
        if (s.m_bZugeordnet)
            z.strPosition = plattform::Formatiere("%7.1f mm", s.m_dPosition + v);
        // A limit is shown only when a pass is named for it; otherwise the cell stays blank.
        if (!s.m_strBgMin.empty())
            z.strMin = plattform::Formatiere("%7.1f mm", s.m_dMinPosition + v);
        if (!s.m_strBgMax.empty())
            z.strMax = plattform::Formatiere("%7.1f mm", s.m_dMaxPosition + v);
        t.push_back(std::move(z));
    }
    return t;
}

} // namespace belegung

namespace belegung {

// Expects the rectangles of s in pixels. The caller's pen and brush are restored at the end, but
// the mapping mode stays MM_TEXT.
void ZeichneSkizze(plattform::CGeraetekontext& dc, const CBgDaten& bg, const SSkizze& s)
{
    using namespace plattform;
    dc.SetMapMode(MM_TEXT);
    const COLORREF crGrund = bg.m_Kopfdaten.m_nFestanschlag ? GELB : WEISS;
    // Only this first exchange yields the caller's pen, and the next line its brush; later
    // selections return the ones set here, so their results are dropped.
    const CStift altStift = dc.SelectObject(CStift{PS_SOLID, 0, crGrund});
    const CPinsel altPinsel = dc.SelectObject(CPinsel::Voll(crGrund));
    dc.Rectangle(CRect{0, 0, s.w, s.h});
    dc.SelectObject(CStift{PS_SOLID, 0, SCHWARZ});
    dc.SelectObject(CPinsel::Voll(SCHWARZ));
    dc.Rectangle(s.anschlagSenkrecht);
    dc.Rectangle(s.anschlagWaagerecht);
    if (!bg.m_Kontur.m_aLayer.empty()) {
        // Zeichne runs on a copy, which leaves the pass's own contour untouched.
        CDxfZeichnung kontur = bg.m_Kontur;
        CDxfZeichenParameter par;
        par.m_bEinpassen = 1;
        par.m_rectZiel = s.kontur;
        par.m_pProfil = &bg.m_ProfilDaten;
        par.m_bAnlage = 0;
        par.m_bAnlageEinpassen = 0;
        par.m_bEigenerStift = 1;
        par.m_crStift = SCHWARZ;
        par.m_crHintergrund = WEISS;
        kontur.Zeichne(&dc, par, 1, DXF_MODUS_ZEICHNEN);
        // Mode and both origins are set back to plain pixels, so a mapping used for fitting the
        // contour cannot displace later drawing.
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
    }
    dc.SelectObject(altStift);
    dc.SelectObject(altPinsel);
}

} // namespace belegung
