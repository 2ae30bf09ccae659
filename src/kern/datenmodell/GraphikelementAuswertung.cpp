// The graphic-element interpreter: executes a base element's "G000???" file after its
// base-element file. It places the element's reference point by rotation rules of its own,
// fills travel range C and builds the geometry calls that the 2D and 3D views draw. Line
// format, assignments and jumps are those of the base-element files.

#include "kern/datenmodell/AchsTabellen.h"
#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BasisEintragArt.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Every keyword that matches sets the type, so the longer ones that begin with a shorter one
// ("Kreisnut", "Kreisbogen" after "Kreis") come later.
struct SGeometrieTyp {
    // 0 is not used as a type, because LeseGraphikelementAufruf takes it as the sign that no
    // keyword matched.
    const char* szWort;
    int nTyp;
};
constexpr SGeometrieTyp GEOMETRIETYPEN[] = {
    {"Langloch", 1},       {"Kreis", 2},
    {"Rechteck", 3},       {"Klinkschnitt", 4},
    {"Strecke", 5},        {"Kreisnut", 6},
    {"Kreisbogen", 8},     {"Schifterschnitt", 7},
    {"Schrägschnitt", 9},  {"Umlauf-Schrägschnitt", 10},
    {"AK-Klinkschnitt", 11}, {"Formfräser-Klinkschnitt", 12},
    {"Rectangle", 13},
};

// The travel-range statement always takes six values: min and max corners on the three axes.
constexpr int VERFAHRBEREICH_WERTE = 6;

constexpr auto Ist = &CBasisFile::IstAnweisung;
constexpr auto NachDoppelpunkt = &CBasisFile::NachDoppelpunkt;

// Without a colon find returns npos, and the whole text is given back.
std::string BisDoppelpunkt(const std::string& text) { return text.substr(0, text.find(':')); }

std::string Zahl(long n) { return plattform::Formatiere("%ld", n); }

// A missing array or an index past its end counts as 0, so short tables need no check by the
// callers.
double Wert(const CParameterArray* pArray, std::size_t i)
{
    return pArray != nullptr && i < pArray->size() ? (*pArray)[i].m_dWert : 0.0;
}

// Relative and incremental minus directions become the plus direction with the value negated.
void FaltePlusRichtung(CParameterEintrag& par)
{
    // A value of 12 with code 3 becomes -12 with code 2. Callers that fold first need to handle
    // only the even codes.
    switch (par.m_nAchsCode) {
    case 1: case 3: case 5: case 11: case 13: case 15:
        par.m_dWert = -par.m_dWert;
        --par.m_nAchsCode;
        break;
    default:
        break;
    }
}

} // namespace

// Sets the signs and offsets that turn the element's own X and Y into those of the side. With
// rotation 2, not mirrored, and side measures 3 and 4 of 100 and 50, an own point (10, 10) comes
// to lie at (90, 40) before the profile offsets are added.
void CBasisEintrag::SetzeDrehfaktoren()
{
    const double e3 = Wert(&m_aSeitenmasse, 3);
    const double e4 = Wert(&m_aSeitenmasse, 4);
    const bool bT = m_bGespiegelt != 0;
    SGraphikWerte& g = m_Graphik;
    switch (m_nDrehung) {
    case 1:
        g.sx = -1.0, g.sy = 1.0, g.ox = bT ? e3 : e4, g.oy = 0.0;
        break;
    case 2:
        g.sx = -1.0, g.sy = -1.0, g.ox = bT ? e4 : e3, g.oy = bT ? e3 : e4;
        break;
    case 3:
        g.sx = 1.0, g.sy = -1.0, g.ox = 0.0, g.oy = bT ? e4 : e3;
        break;
    default:
        g.sx = 1.0, g.sy = 1.0, g.ox = 0.0, g.oy = 0.0;
        break;
    }
    // Odd rotations exchange X and Y, and mirroring exchanges them once more: rotation 1 swaps,
    // rotation 1 mirrored does not, rotation 0 mirrored does.
    g.bTausch = ((m_nDrehung % 2) != 0) != bT;
}

// What only graphic-element files do: the side offsets and rotation factors that place the
// reference point, travel range C and the geometry calls; a parameter block here is an error.
class CBasisEintrag::CGraphikelementArt final : public CAnweisungsArt {
public:
    CGraphikelementArt()
        : CAnweisungsArt({1074, 1075, 1076, 1078, 1079, 1080, 1081, 1083, 1084, 1085, 1077, 1086,
                          1088},
                         true, false)
    {
    }

    EErgebnis Eigene(CBasisEintrag& e, CBasisFileLeser& datei, std::string& zeile,
                     int) override
    {
        if (Ist(zeile, "Verfahrbereich")) {
            if (e.LeseGraphikVerfahrbereich(datei, zeile) != 0) {
                e.m_nStatus = 2;
                return FEHLER;
            }
            // The reader has gone on to a line that is no longer an assignment and left it in
            // zeile, so that line still has to be interpreted.
            return NOCHMAL;
        }
        if (Ist(zeile, "Parameter Block Anfang")) {
            // Graphic-element files hold no parameter blocks; one here is a faulty file.
            e.Fehler(1077, 2, zeile);
            return FEHLER;
        }
        if (Ist(zeile, "Graphikelementaufruf")) {
            CGraphikelementAufruf aufruf;
            if (e.LeseGraphikelementAufruf(datei, zeile, aufruf) != 0) {
                e.m_nStatus = 2;
                return FEHLER;
            }
            // Set only after the call was read in full, so the list receives no half-filled call.
            // The pointer does not own the entry.
            aufruf.m_pBasisEintrag = &e;
            e.m_aGraphikelementAufrufe.push_back(std::move(aufruf));
            return NOCHMAL;
        }
        return KEINE; // statements of base-element files included
    }

    int Spiegelachsen(CBasisEintrag& e, const std::string& zeile, int nAuftrag) override
    {
        return e.SetzeSeitenversatz(zeile, nAuftrag);
    }

    // The factors depend on m_aSeitenmasse, so they are computed at this point and not at the
    // start of the evaluation, where only bTausch is preset.
    void VorParameterblock(CBasisEintrag& e) override { e.SetzeDrehfaktoren(); }

    int ZuVieleVariablen(CBasisEintrag& e, const std::string& zeile, const std::string&,
                         int n) override
    {
        return e.Fehler(1083, 2, zeile, Zahl(n));
    }

    int Positioniere(CBasisEintrag& e, const CParameterEintrag& par,
                     const std::string& zeile) override
    {
        return e.PositioniereGraphik(par, zeile);
    }
};

// Runs the graphic file that belongs to the base file. Results of an earlier run are dropped
// first, so evaluating an entry again does not pile up its geometry calls.
int CBasisEintrag::WerteGraphikelementAus(const CParameterTabelle& aufrufer, int nAuftrag)
{
    m_Fehler.m_Daten.m_strDatei = *m_pstrBasisDatei;
    m_nZeilenzaehler = 0;
    m_bTestausgabe = 0;
    m_aGraphikelementAufrufe.clear();
    m_Graphik = SGraphikWerte();
    // The fresh values know nothing of the exchange of axes, so it is set at once by the same rule
    // as in SetzeDrehfaktoren.
    m_Graphik.bTausch = ((m_nDrehung % 2) != 0) != (m_bGespiegelt != 0);

    // What the caller assigned as U parameters is read by this file as its T parameters; G, W and
    // P keep their letters.
    m_Tabelle.SetzeArray(CParameterTabelle::T, aufrufer.Array(CParameterTabelle::U));
    m_Tabelle.SetzeArray(CParameterTabelle::G, aufrufer.Array(CParameterTabelle::G));
    m_Tabelle.SetzeArray(CParameterTabelle::W, aufrufer.Array(CParameterTabelle::W));
    m_Tabelle.SetzeArray(CParameterTabelle::P, aufrufer.Array(CParameterTabelle::P));
    if (const CParameterArray* pP = aufrufer.Array(CParameterTabelle::P))
        m_aPParameter = *pP;

    std::string name = *m_pstrBasisDatei;
    // The two files differ only in the first letter, so a base file ending in "000012" leads to
    // "G000012". The messages below name the base file, not this derived name.
    if (!name.empty())
        name[0] = 'G';
    if (m_pUmgebung == nullptr || m_pUmgebung->pBasisDateien == nullptr ||
        m_pUmgebung->pBasisDateien->IstLeer())
        return Fehler(1071, 14, {}, *m_pstrBasisDatei);
    CBasisFile* pDatei = m_pUmgebung->pBasisDateien->Suche(name);
    if (pDatei == nullptr)
        return Fehler(1072, 14, {}, *m_pstrBasisDatei);
    CBasisFileLeser datei(*pDatei);
    std::string zeile;
    if (datei.LeseZeile(zeile) < 0)
        return Fehler(1073, 2, {});
    // The first line is already in zeile and is handed on with it, so counting starts at 1.
    m_nZeilenzaehler = 1;
    m_bSeiteDeklariert = 0;

    CGraphikelementArt art;
    return FuehreAnweisungenAus(datei, zeile, nAuftrag, art);
}

// The gaps between the profile's envelope and its collision curve, on the element's side.
int CBasisEintrag::SetzeSeitenversatz(const std::string& zeile, int nAuftrag)
{
    double d1 = 0, d2 = 0, d3 = 0, e1 = 0, e2 = 0, e3 = 0;
    // Without offsets the six gaps stay 0, but the side is still checked below.
    if (nAuftrag != AUFTRAG_GRAFIK_OHNE_VERSATZ) {
        const CParameterArray* pP = m_Tabelle.Array(CParameterTabelle::P);
        auto p = [pP](std::size_t i) { return Wert(pP, i); };
        // With P0 to P12 as BerechneSystemParameter fills them, d1 to d3 are the gaps at minimum
        // X, maximum Y and minimum Z, and e1 to e3 those at the opposite ends. The clamp height
        // cancels out: envelope Z 5 to 95, collision Z 0 to 100 and clamps at 30 give d3 = 35 - 30
        // = 5 and e3 = (100 + 30) - (90 + 35) = 5.
        d1 = p(0) - p(7);
        d2 = p(1) - p(8);
        d3 = p(2) - p(9);
        e1 = (p(10) + p(7)) - (p(3) + p(0));
        e2 = (p(11) + p(8)) - (p(4) + p(1));
        e3 = (p(12) + p(9)) - (p(5) + p(2));
    }
    SGraphikWerte& g = m_Graphik;
    // a and b shift the two axes in the plane of the side, c shifts the depth. c is negated, so a
    // gap of 5 puts depth 0 of the element at -5. Other side numbers end in error 1082 with the
    // side as written in the line.
    switch (m_nSeite) {
    case 1: g.a = d1, g.b = d2, g.c = -e3; break;
    case 2: g.a = d1, g.b = d3, g.c = -d2; break;
    case 4: g.a = d1, g.b = e3, g.c = -e2; break;
    case 5: g.a = d3, g.b = d2, g.c = -d1; break;
    case 6: g.a = e3, g.b = d2, g.c = -e1; break;
    default: {
        std::string rest;
        NachDoppelpunkt(zeile, rest);
        return Fehler(1082, 19, zeile, BisDoppelpunkt(rest));
    }
    }
    return 0;
}

// The reference point in absolute coordinates: the element's own X and Y turned by the
// rotation factors and offsets, plus the side offsets of the profile.
int CBasisEintrag::PositioniereGraphik(const CParameterEintrag& par, const std::string& zeile)
{
    const int k = par.m_nAchsCode;
    const double v = par.m_dWert;
    const SGraphikWerte& g = m_Graphik;
    char cZiel = 0;
    // Only codes 0, 2 and 4 are accepted. With exchanged axes a value given for X sets Y, and the
    // factor and offsets are then those of the target axis, not of the axis in the file.
    if (k == 0)
        cZiel = g.bTausch ? 'Y' : 'X';
    else if (k == 2)
        cZiel = g.bTausch ? 'X' : 'Y';
    else if (k == 4)
        cZiel = 'Z';
    switch (cZiel) {
    case 'X':
        // With sx = -1, ox = 100 and a = 3 a value of 10 gives -10 + 3 + 100 = 93.
        m_dAbsolutX = g.sx * v + g.a + g.ox;
        return 0;
    case 'Y':
        m_dAbsolutY = g.sy * v + g.b + g.oy;
        return 0;
    case 'Z':
        m_dAbsolutZ = v + g.c;
        return 0;
    default:
        return Fehler(1087, 85, zeile, Zahl(k), Zahl(AchseAbsolut(m_nSeite, m_nDrehung, k % 10)));
    }
}

int CBasisEintrag::LeseGraphikVerfahrbereich(CBasisFileLeser& datei, std::string& zeile)
{
    // Entries 0 to 2 are the minima and 3 to 5 the maxima. Only Z starts anew at 0, so its range
    // includes 0 afterwards; X and Y widen what is already there.
    m_Graphikbereich[2] = 0.0;
    m_Graphikbereich[5] = 0.0;
    if (!Ist(zeile, "Verfahrbereich"))
        return Fehler(1105, 2, zeile);

    // The U array is working storage shared with LeseGraphikelementAufruf, so its former contents
    // are lost here.
    m_aUParameter.resize(VERFAHRBEREICH_WERTE);
    const SGraphikWerte& g = m_Graphik;
    int j = 0;
    EZeile z;
    while ((z = LeseZuweisung(datei, zeile, false)) == EZeile::ZUWEISUNG) {
        // Tested before the access, since j equal to the size would reach past the array.
        if (j >= VERFAHRBEREICH_WERTE)
            return Fehler(1106, 13, zeile, Zahl(VERFAHRBEREICH_WERTE));
        CParameterEintrag& u = m_aUParameter[static_cast<std::size_t>(j)];
        if (u.LeseParameterZuweisung(datei.Zuweisung(zeile), zeile, m_Tabelle, m_nWinkelCode,
                                     m_Fehler, true, false,
                                     nullptr) != 0)
            return FehlerNachAufruf();
        if (g.bTausch) {
            switch (u.m_nAchsCode) {
            case 0: u.m_nAchsCode = 2; break;
            case 2: u.m_nAchsCode = 0; break;
            case 10: u.m_nAchsCode = 12; break;
            case 12: u.m_nAchsCode = 10; break;
            default: break;
            }
        }
        if (u.m_nAchsCode >= 0 && u.m_nAchsCode < 10) {
            FaltePlusRichtung(u);
            // The factor is chosen by the axis after the exchange, because the values are now in
            // the directions of the side.
            if (u.m_nAchsCode == 0)
                u.m_dWert *= g.sx;
            else if (u.m_nAchsCode == 2)
                u.m_dWert *= g.sy;
        }
        ++j;
    }
    // Empty lines after the list are passed over; the file ending there is an error, the
    // file ending right after the list ends the evaluation.
    while (z != EZeile::DATEIENDE && zeile.empty()) {
        if (datei.LeseZeile(zeile) < 0)
            return Fehler(1109, 2, zeile);
        ++m_nZeilenzaehler;
    }
    // Checked only after the empty lines, so a file that ends among them is reported as 1109 and
    // not as a short list.
    if (j < VERFAHRBEREICH_WERTE)
        return Fehler(1110, 13, zeile, Zahl(VERFAHRBEREICH_WERTE));

    for (const CParameterEintrag& u : m_aUParameter) {
        if (u.m_nArt != CParameterEintrag::ART_LAENGE)
            return Fehler(1111, 22, {}, {}, Zahl(u.m_nArt));
        int nAchse;
        double dBasis;
        // Values with other codes add nothing to the range but still count towards the six.
        switch (u.m_nAchsCode) {
        case 0: nAchse = 0, dBasis = m_dAbsolutX; break;
        case 2: nAchse = 1, dBasis = m_dAbsolutY; break;
        case 4: nAchse = 2, dBasis = m_dAbsolutZ; break;
        default: continue;
        }
        const double d = dBasis + u.m_dWert;
        const std::size_t n = static_cast<std::size_t>(nAchse);
        // Each value is tried as minimum and as maximum, because a factor of -1 turns the corners
        // round. From a reference X of 93, the values 20 and -20 widen the range to at least 73 to
        // 113, whichever comes first.
        m_Graphikbereich[n] = std::min(m_Graphikbereich[n], d);
        m_Graphikbereich[n + 3] = std::max(m_Graphikbereich[n + 3], d);
    }
    return 0;
}

// Reads the type from the statement line, the number of parameters from the next line and then
// exactly that many assignments. Lengths and angles are converted to absolute values on the way,
// so the reference point and the rotation factors must be set before.
int CBasisEintrag::LeseGraphikelementAufruf(CBasisFileLeser& datei, std::string& zeile,
                                            CGraphikelementAufruf& aufruf)
{
    std::string rest;
    if (!NachDoppelpunkt(zeile, rest))
        return Fehler(1112, 2, zeile);
    aufruf.m_nTyp = 0;
    for (const SGeometrieTyp& t : GEOMETRIETYPEN)
        if (Ist(rest, t.szWort))
            aufruf.m_nTyp = t.nTyp;
    if (aufruf.m_nTyp == 0)
        return Fehler(1113, 2, zeile, rest);

    if (datei.LeseZeile(zeile) < 0)
        return Fehler(1114, 2, {});
    ++m_nZeilenzaehler;
    if (!NachDoppelpunkt(zeile, rest))
        return Fehler(1115, 2, zeile);
    // A negative count becomes 0 and gives a call without parameters; the upper limit is tested
    // before the array is resized.
    const int n = std::max(0, plattform::LeseInt(rest));
    if (n > CParameterTabelle::MAX_ANZAHL)
        return Fehler(1119, 13, zeile, Zahl(n));
    m_aUParameter.resize(static_cast<std::size_t>(n));

    const SGraphikWerte& g = m_Graphik;
    int j = 0;
    double dOffenesX = 0.0;
    bool bVorherX = false; // the parameter before is an X that a Y may pair with
    while (LeseZuweisung(datei, zeile, true) == EZeile::ZUWEISUNG) {
        if (j >= n)
            return Fehler(1107, 13, zeile, Zahl(n));
        CParameterEintrag& u = m_aUParameter[static_cast<std::size_t>(j)];
        if (u.LeseParameterZuweisung(datei.Zuweisung(zeile), zeile, m_Tabelle, 0, m_Fehler, true,
                                     false, nullptr) != 0)
            return FehlerNachAufruf();
        const bool bX = bVorherX;
        // Cleared for each parameter, so that anything between an X and a Y breaks the pair.
        bVorherX = false;
        // Values with a negative code or a code from 20 on are stored as they were read.
        if (u.m_nAchsCode >= 0 && u.m_nAchsCode < 20) {
            const bool bRelativ = u.m_nAchsCode < 10;
            switch (u.m_nArt) {
            case CParameterEintrag::ART_LAENGE:
            case CParameterEintrag::ART_NEUTRAL: {
                FaltePlusRichtung(u);
                const int nRichtung = u.m_nAchsCode % 10;
                if (nRichtung == 0) {
                    // The X waits here with its sign folded but otherwise unconverted, because
                    // with exchanged axes its final value comes from the Y that follows.
                    dOffenesX = u.m_dWert;
                    bVorherX = true;
                } else if (nRichtung == 2) {
                    // A Y is converted together with the X directly before it.
                    if (!bX)
                        return Fehler(1108, 2, zeile);
                    CParameterEintrag& x = m_aUParameter[static_cast<std::size_t>(j - 1)];
                    // For X 10 and Y 20 with exchange, factors -1 and 1 and the reference point
                    // (50, 60), the pair first becomes (20, 10), then (-20, 10) and, if relative,
                    // (30, 70). The order matters: the factors belong to the axes after the
                    // exchange. The code of the Y decides for both whether the reference point is
                    // added.
                    if (g.bTausch) {
                        x.m_dWert = u.m_dWert;
                        u.m_dWert = dOffenesX;
                    }
                    x.m_dWert *= g.sx;
                    u.m_dWert *= g.sy;
                    if (bRelativ) {
                        x.m_dWert += m_dAbsolutX;
                        u.m_dWert += m_dAbsolutY;
                    }
                } else if (nRichtung == 4) {
                    // Rotation and mirroring act within the plane of the side, so a depth needs
                    // only the reference point.
                    if (bRelativ)
                        u.m_dWert += m_dAbsolutZ;
                }
                break;
            }
            case CParameterEintrag::ART_WINKEL:
                if (bRelativ) {
                    const double dDrehung = m_nDrehung * 90.0;
                    // With rotation 1 an angle of 30 becomes 120, and mirrored it becomes 90 + (90
                    // - 30) = 150.
                    double w = m_bGespiegelt != 0 ? dDrehung + (90.0 - u.m_dWert)
                                                  : dDrehung + u.m_dWert;
                    w = std::fmod(w, 360.0);
                    // fmod keeps the sign of its first argument: mirrored without rotation, 120
                    // gives -30 and is brought to 330.
                    if (w < 0.0)
                        w += 360.0;
                    u.m_dWert = w;
                } else if (m_bGespiegelt != 0) {
                    u.m_dWert = -u.m_dWert;
                }
                break;
            case 1:
            case 5:
                return Fehler(1118, 22, zeile, {}, "1");
            default:
                break;
            }
        }
        ++j;
    }
    // Too few parameters are an error too, as the remaining array elements would not come from
    // this call.
    if (j < n)
        return Fehler(1119, 13, zeile, Zahl(n));
    // Copied, not moved out by reference, because the next statement that reads U parameters
    // overwrites the working array.
    aufruf.m_aParameter = m_aUParameter;
    return 0;
}
