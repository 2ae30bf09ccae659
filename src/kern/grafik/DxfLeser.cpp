/*
 * Reads a DXF file as pairs of a code line and a value line and fills the layers and blocks of a
 * drawing. LeseInhalt finds the sections and hands each known one to its reader, which passes
 * records down to one function per entity kind; tables of member pointers say which code fills
 * which field. They share one current group and one fetch flag: a group left unconsumed is what
 * the next LeseGruppe call returns. A nonzero status ends the read at every level. The drawing's
 * bounds and loaded flag come last, after the EOF group.
 */
#include "kern/grafik/DxfLeser.h"

#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfVertex.h"
#include "kern/grafik/DxfZeichnung.h"

#include "plattform/Zahlen.h"

#include <climits>
#include <memory>
#include <string>
#include <utility>

namespace {

// Has to be zero: callers test a status with if (s) and stop on anything else.
constexpr short GELESEN = CDxfZeichnung::GELESEN;

// Colour indices and flags: the value truncated toward zero, held inside the range of int
// (a file can hold any number there).
int ZuInt(double d)
{
    // NaN is the one value unequal to itself. It has to go first, since both range tests below are
    // false for it and converting it to int is undefined.
    if (!(d == d))
        return 0;
    // Converting a double outside the range of int is undefined, so the ends are cut off before
    // the cast: 3.9 gives 3, -3.9 gives -3 and 1.0e12 gives INT_MAX.
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

bool IstKlein(char c) { return c >= 'a' && c <= 'z'; }

// Only ASCII letters change, as in the "C" locale that the files were written under; names
// compare the same whatever the user's locale. Text without lower case stays where it is.
std::string_view GrossSchreiben(std::string_view text, std::string& puffer)
{
    std::size_t i = 0;
    while (i < text.size() && !IstKlein(text[i]))
        ++i;
    if (i == text.size())
        return text;
    // The characters before i hold no lower case, so the conversion resumes at i, which is 1 for
    // "Layer1". The returned view now points into puffer and lasts only until the next text is
    // written there.
    puffer.assign(text);
    for (; i < puffer.size(); ++i) {
        if (IstKlein(puffer[i]))
            puffer[i] = static_cast<char>(puffer[i] - 'a' + 'A');
    }
    return puffer;
}

// "EOF" as the upper-cased text reads, for a numeric group whose text was left as it stood.
bool IstEof(std::string_view text)
{
    // Setting bit 0x20 maps an ASCII capital to its small letter ('E' 0x45 to 'e' 0x65), so "EOF",
    // "eof" and "Eof" all match without a copy.
    return text.size() == 3 && (text[0] | 0x20) == 'e' && (text[1] | 0x20) == 'o' &&
           (text[2] | 0x20) == 'f';
}

// The entity kind that a "0" group starts, or 0 for everything the reader passes over.
int EntityArt(std::string_view strText)
{
    if (strText == "LINE")
        return CDxfElement::LINIE;
    if (strText == "ARC")
        return CDxfElement::BOGEN;
    if (strText == "CIRCLE")
        return CDxfElement::KREIS;
    if (strText == "INSERT")
        return CDxfElement::EINFUEGUNG;
    if (strText == "POLYLINE")
        return CDxfElement::POLYLINIE;
    if (strText == "LWPOLYLINE")
        return CDxfElement::LWPOLYLINIE;
    return 0;
}

// The pointer for m_nArt must be set, as LeseEntity leaves it. The result refers into the entity
// and lives no longer than that does; the static empty string gives the default case something
// lasting to refer to.
const std::string& LayerName(const CDxfElement& e)
{
    static const std::string leer;
    switch (e.m_nArt) {
    case CDxfElement::LINIE: return e.m_pLinie->m_strLayer;
    case CDxfElement::BOGEN: return e.m_pBogen->m_strLayer;
    case CDxfElement::KREIS: return e.m_pKreis->m_strLayer;
    case CDxfElement::EINFUEGUNG: return e.m_pEinfuegung->m_strLayer;
    case CDxfElement::POLYLINIE: return e.m_pPolylinie->m_strLayer;
    case CDxfElement::LWPOLYLINIE: return e.m_pLwPolylinie->m_strLayer;
    default: return leer;
    }
}

// One group code of a record and the field it fills: a text, a number, or a whole number
// (colour index, flags: truncated and held inside int). A record's fields are a table of these.
template <class T>
struct SFeld {
    int nCode;
    std::string T::*pText = nullptr;
    double T::*pZahl = nullptr;
    int T::*pGanz = nullptr;
};
template <class T> constexpr SFeld<T> Text(int nCode, std::string T::*p) { return {nCode, p, nullptr, nullptr}; }
template <class T> constexpr SFeld<T> Zahl(int nCode, double T::*p) { return {nCode, nullptr, p, nullptr}; }
template <class T> constexpr SFeld<T> Ganz(int nCode, int T::*p) { return {nCode, nullptr, nullptr, p}; }

// Fills the field of the group's code; codes the table does not name pass by.
template <class T, std::size_t N>
void Setze(T& ziel, const CDxfGruppe& g, const SFeld<T> (&felder)[N])
{
    // A code that comes twice in a record overwrites the earlier value, and a field whose code is
    // absent keeps what the caller preset.
    for (const SFeld<T>& f : felder) {
        if (f.nCode != g.m_nCode)
            continue;
        if (f.pText)
            ziel.*f.pText = g.m_strText;
        else if (f.pZahl)
            ziel.*f.pZahl = g.m_dWert;
        else
            ziel.*f.pGanz = ZuInt(g.m_dWert);
        return;
    }
}

using L = CDxfLayer;
constexpr SFeld<L> kLayer[] = {Text(2, &L::m_strName), Ganz(62, &L::m_nFarbe), Ganz(70, &L::m_nFlags)};

using B = CDxfBlock;
constexpr SFeld<B> kBlock[] = {Text(2, &B::m_strName),  Text(8, &B::m_strLayer),
                               Zahl(10, &B::m_dBasisX), Zahl(20, &B::m_dBasisY),
                               Ganz(62, &B::m_nFarbe),  Ganz(70, &B::m_nFlags)};

using E = CDxfEinfuegung;
constexpr SFeld<E> kEinfuegung[] = {
    Text(2, &E::m_strBlock),      Text(8, &E::m_strLayer),      Zahl(10, &E::m_dX),
    Zahl(20, &E::m_dY),           Zahl(41, &E::m_dSkalierungX), Zahl(42, &E::m_dSkalierungY),
    Zahl(43, &E::m_dSkalierungZ), Ganz(62, &E::m_nFarbe)};

using Li = CDxfLinie;
constexpr SFeld<Li> kLinie[] = {Text(8, &Li::m_strLayer), Zahl(10, &Li::m_dStartX),
                                Zahl(20, &Li::m_dStartY), Zahl(11, &Li::m_dEndeX),
                                Zahl(21, &Li::m_dEndeY),  Zahl(42, &Li::m_dExtra),
                                Ganz(62, &Li::m_nFarbe)};

using P = CDxfPolylinie;
constexpr SFeld<P> kPolylinie[] = {Text(8, &P::m_strLayer),     Zahl(10, &P::m_dX),
                                   Zahl(20, &P::m_dY),          Zahl(30, &P::m_dZ),
                                   Zahl(40, &P::m_dStartbreite), Zahl(41, &P::m_dEndbreite),
                                   Ganz(62, &P::m_nFarbe),      Ganz(70, &P::m_nFlags)};

using V = CDxfVertex;
constexpr SFeld<V> kVertex[] = {Text(8, &V::m_strLayer),      Zahl(10, &V::m_dX),
                                Zahl(20, &V::m_dY),           Zahl(30, &V::m_dZ),
                                Zahl(40, &V::m_dStartbreite), Zahl(41, &V::m_dEndbreite),
                                Zahl(42, &V::m_dBulge),       Ganz(62, &V::m_nFarbe)};

using LW = CDxfLwPolylinie;
// Codes 10 and 20 repeat for each point, so LeseLwPolylinie collects them itself.
constexpr SFeld<LW> kLwPolylinie[] = {Text(8, &LW::m_strLayer), Zahl(40, &LW::m_dStartbreite),
                                      Zahl(41, &LW::m_dEndbreite), Ganz(62, &LW::m_nFarbe),
                                      Ganz(70, &LW::m_nFlags)};

using Bo = CDxfBogen;
constexpr SFeld<Bo> kBogen[] = {Text(8, &Bo::m_strLayer),     Zahl(10, &Bo::m_dMitteX),
                                Zahl(20, &Bo::m_dMitteY),     Zahl(40, &Bo::m_dRadius),
                                Zahl(50, &Bo::m_dStartwinkel), Zahl(51, &Bo::m_dEndwinkel),
                                Ganz(62, &Bo::m_nFarbe)};

using K = CDxfKreis;
constexpr SFeld<K> kKreis[] = {Text(8, &K::m_strLayer), Zahl(10, &K::m_dMitteX),
                               Zahl(20, &K::m_dMitteY), Zahl(40, &K::m_dRadius),
                               Ganz(62, &K::m_nFarbe)};

} // namespace

// On failure the drawing keeps the layers and blocks read so far, but this read does not set
// m_bGeladen.
short CDxfLeser::LeseDatei(const std::filesystem::path& pfad)
{
    if (!m_Datei.Oeffne(pfad))
        return CDxfZeichnung::NICHT_LESBAR;
    // An earlier read can have ended with a group still pending; without this, that stale group
    // would be taken as the first of the new file.
    m_bHoleNeu = 1;
    const short nStatus = LeseInhalt();
    m_Datei.Schliesse(); // closed whatever the outcome
    m_Gruppe.m_strText = {};
    return nStatus;
}

bool CDxfLeser::Ist(int nCode, std::string_view text) const
{
    return m_Gruppe.m_nCode == nCode && m_Gruppe.m_strText == text;
}

short CDxfLeser::Ende() const
{
    // A file that cannot be read to its end counts as one that cannot be read.
    return m_Datei.FehlerNummer() != 0 ? CDxfZeichnung::NICHT_LESBAR : CDxfZeichnung::DATEI_ZU_ENDE;
}

short CDxfLeser::LeseGruppe()
{
    // The pending group is handed out again until Verbrauche is called, so a function can look at
    // a group and leave it to its caller.
    if (!m_bHoleNeu)
        return GELESEN;
    m_bHoleNeu = 0;
    std::string_view zeile;
    if (!m_Datei.LeseZeile(zeile))
        return Ende();
    m_Gruppe.m_nCode = plattform::LeseInt(zeile);
    if (!m_Datei.LeseZeile(zeile))
        return Ende();
    const int c = m_Gruppe.m_nCode;
    if ((c >= 0 && c <= 9) || c == 999) {
        // text groups keep the previous numeric value
        m_Gruppe.m_strText = GrossSchreiben(zeile, m_strGross);
        return GELESEN;
    }
    // The text of a numeric group is only ever asked whether it reads "EOF" (IstEof), so it
    // is not upper-cased.
    m_Gruppe.m_strText = zeile;
    m_Gruppe.m_dWert = plattform::LeseDouble(zeile);
    return GELESEN;
}

template <class Feld>
short CDxfLeser::LeseFelder(Feld feld)
{
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        if (m_Gruppe.m_nCode == 0)
            return GELESEN;
        feld(m_Gruppe);
        Verbrauche();
    }
}

template <class Satz>
short CDxfLeser::LeseAbschnitt(Satz satz)
{
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        // EOF stays unconsumed so that LeseInhalt meets it again and ends its loop, while ENDSEC
        // is used up here.
        if (Ist(0, "EOF"))
            return GELESEN;
        Verbrauche();
        if (Ist(0, "ENDSEC"))
            return GELESEN;
        // satz gets every other group, whatever its code, and has to check for itself whether a
        // record starts; what it ignores is thereby skipped.
        s = satz();
        if (s)
            return s;
    }
}

short CDxfLeser::LeseInhalt()
{
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        if (IstEof(m_Gruppe.m_strText))
            break; // whatever the code
        Verbrauche();
        // Verbrauche only sets the flag; m_Gruppe keeps its contents until the next LeseGruppe, so
        // it can still be tested after being consumed.
        if (!Ist(0, "SECTION"))
            continue;
        s = LeseGruppe();
        if (s)
            return s;
        if (m_Gruppe.m_nCode != 2)
            return CDxfZeichnung::SECTION_OHNE_NAME;
        Verbrauche();
        if (m_Gruppe.m_strText == "TABLES")
            s = LeseTabellen();
        else if (m_Gruppe.m_strText == "BLOCKS")
            s = LeseBloecke();
        else if (m_Gruppe.m_strText == "ENTITIES")
            s = LeseEntities();
        // An unknown section leaves s at GELESEN, and its groups then run through this loop one at
        // a time until the next SECTION.
        if (s)
            return s;
    }

    CDxfZeichnung& z = m_Zeichnung;
    if (z.m_aLayer.empty())
        return CDxfZeichnung::KEIN_LAYER;
    // The union starts from the first layer, hence the loop from 1. Starting from a default box
    // instead would pull the origin in, as its sides are all 0.0.
    z.m_Grenzen = z.m_aLayer.front().m_Grenzen;
    for (std::size_t i = 1; i < z.m_aLayer.size(); ++i) {
        if (z.m_aLayer[i].m_bSichtbar)
            z.m_Grenzen.Vereinige(z.m_aLayer[i].m_Grenzen);
    }
    z.BerechneMassstab();
    z.m_bGeladen = 1;
    return GELESEN;
}

short CDxfLeser::LeseTabellen()
{
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        if (Ist(0, "EOF"))
            return GELESEN;
        if (Ist(0, "ENDSEC")) {
            Verbrauche();
            return GELESEN;
        }
        if (!Ist(0, "TABLE")) {
            Verbrauche();
            continue;
        }
        Verbrauche();
        s = LeseGruppe();
        if (s)
            return s;
        // The group is not consumed, so the outer loop looks at it again; that matters when it is
        // already a "0" group such as ENDSEC.
        if (!Ist(2, "LAYER"))
            continue; // other tables pass through the loop group by group
        Verbrauche();
        for (;;) {
            s = LeseGruppe();
            if (s)
                return s;
            // EOF has to be tested before Verbrauche to stay pending for LeseInhalt; ENDTAB and
            // ENDSEC are used up here.
            if (Ist(0, "EOF"))
                return GELESEN;
            Verbrauche();
            if (Ist(0, "ENDTAB"))
                break;
            if (Ist(0, "ENDSEC"))
                return GELESEN;
            if (Ist(0, "LAYER")) {
                m_Zeichnung.m_aLayer.emplace_back();
                s = LeseLayer(m_Zeichnung.m_aLayer.back());
                if (s)
                    return s;
            }
        }
    }
}

short CDxfLeser::LeseLayer(CDxfLayer& layer)
{
    // A new box has all sides at 0.0 and would always contain the origin: a point at x = 5 would
    // give 0..5, after the reset it gives 5..5.
    layer.m_Grenzen.Zuruecksetzen();
    layer.m_bSichtbar = 1;
    return LeseFelder([&](const CDxfGruppe& g) { Setze(layer, g, kLayer); });
}

short CDxfLeser::LeseBloecke()
{
    return LeseAbschnitt([&]() -> short {
        if (!Ist(0, "BLOCK"))
            return GELESEN;
        m_Zeichnung.m_aBloecke.emplace_back();
        return LeseBlock(m_Zeichnung.m_aBloecke.size() - 1);
    });
}

short CDxfLeser::LeseBlock(std::size_t nBlock)
{
    // The block is addressed by index: reading its elements may not move it, but keeping no
    // reference across the reads costs nothing.
    auto& bloecke = m_Zeichnung.m_aBloecke;
    {
        CDxfBlock& b = bloecke[nBlock];
        b.m_dSkalierungX = b.m_dSkalierungY = b.m_dSkalierungZ = 1.0;
        b.m_Grenzen.Zuruecksetzen();
        const short s = LeseFelder([&](const CDxfGruppe& g) { Setze(b, g, kBlock); });
        if (s)
            return s;
    }
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        Verbrauche();
        if (Ist(0, "ENDBLK"))
            return GELESEN;
        const int nArt = m_Gruppe.m_nCode == 0 ? EntityArt(m_Gruppe.m_strText) : 0;
        if (nArt == 0)
            continue; // a file that ends inside a block thus returns 4
        CDxfElement element;
        element.m_nArt = nArt;
        // Only the polyline kinds get the block's colour and layer beforehand: LeseEntity keeps an
        // object that already exists, and their readers leave both fields alone until group 62 or
        // 8 arrives. The other readers set the colour to -1 themselves.
        if (nArt == CDxfElement::POLYLINIE) {
            element.m_pPolylinie = std::make_unique<CDxfPolylinie>();
            element.m_pPolylinie->m_nFarbe = bloecke[nBlock].m_nFarbe;
            element.m_pPolylinie->m_strLayer = bloecke[nBlock].m_strLayer;
        } else if (nArt == CDxfElement::LWPOLYLINIE) {
            element.m_pLwPolylinie = std::make_unique<CDxfLwPolylinie>();
            element.m_pLwPolylinie->m_nFarbe = bloecke[nBlock].m_nFarbe;
            element.m_pLwPolylinie->m_strLayer = bloecke[nBlock].m_strLayer;
        }
        s = LeseEntity(nArt, element);
        CDxfBlock& b = bloecke[nBlock];
        // Bounds are widened only for an element read in full, and through back(), because element
        // has been moved from.
        b.m_aElemente.push_back(std::move(element));
        if (s)
            return s;
        m_Zeichnung.ErweitereUmElement(b.m_Grenzen, b.m_aElemente.back(), false, &b);
    }
}

short CDxfLeser::LeseEntity(int nArt, CDxfElement& element)
{
    switch (nArt) {
    case CDxfElement::LINIE:
        element.m_pLinie = std::make_unique<CDxfLinie>();
        return LeseLinie(*element.m_pLinie);
    case CDxfElement::BOGEN:
        element.m_pBogen = std::make_unique<CDxfBogen>();
        return LeseBogen(*element.m_pBogen);
    case CDxfElement::KREIS:
        element.m_pKreis = std::make_unique<CDxfKreis>();
        return LeseKreis(*element.m_pKreis);
    case CDxfElement::EINFUEGUNG:
        element.m_pEinfuegung = std::make_unique<CDxfEinfuegung>();
        return LeseEinfuegung(*element.m_pEinfuegung);
    case CDxfElement::POLYLINIE:
        // LeseBlock may have created it with preset values, which a new object would wipe out.
        if (!element.m_pPolylinie)
            element.m_pPolylinie = std::make_unique<CDxfPolylinie>();
        return LesePolylinie(*element.m_pPolylinie);
    case CDxfElement::LWPOLYLINIE:
        if (!element.m_pLwPolylinie)
            element.m_pLwPolylinie = std::make_unique<CDxfLwPolylinie>();
        return LeseLwPolylinie(*element.m_pLwPolylinie);
    default:
        return GELESEN;
    }
}

short CDxfLeser::LeseEntities()
{
    return LeseAbschnitt([&]() -> short {
        const int nArt = m_Gruppe.m_nCode == 0 ? EntityArt(m_Gruppe.m_strText) : 0;
        if (nArt == 0)
            return GELESEN; // TEXT, MTEXT, POINT, HATCH, ... pass by with all their groups
        CDxfElement element;
        element.m_nArt = nArt;
        const short s = LeseEntity(nArt, element);
        if (s)
            return s;
        const std::string& strLayer = LayerName(element);
        CDxfLayer* pLayer = m_Zeichnung.FindeLayer(strLayer);
        if (!pLayer) {
            if (strLayer.empty())
                return GELESEN; // an entity without a layer is dropped
            CDxfLayer neu;
            // This layer is known only from its entities, so it gets by hand what LeseLayer would
            // set; colour and flags stay 0.
            neu.m_bSichtbar = 1;
            neu.m_Grenzen.Zuruecksetzen();
            neu.m_strName = strLayer;
            m_Zeichnung.m_aLayer.push_back(std::move(neu));
            pLayer = &m_Zeichnung.m_aLayer.back();
        }
        pLayer->m_aElemente.push_back(std::move(element));
        m_Zeichnung.ErweitereUmElement(pLayer->m_Grenzen, pLayer->m_aElemente.back(), false,
                                       nullptr);
        return GELESEN;
    });
}

short CDxfLeser::LeseEinfuegung(CDxfEinfuegung& e)
{
    // What a record without these groups ends up with: scale 1 on each axis and colour -1.
    e.m_dSkalierungX = e.m_dSkalierungY = e.m_dSkalierungZ = 1.0;
    e.m_nFarbe = -1;
    return LeseFelder([&](const CDxfGruppe& g) { Setze(e, g, kEinfuegung); });
}

short CDxfLeser::LeseLinie(CDxfLinie& l)
{
    l.m_dExtra = 1.0;
    l.m_nFarbe = -1;
    return LeseFelder([&](const CDxfGruppe& g) { Setze(l, g, kLinie); });
}

short CDxfLeser::LesePolylinie(CDxfPolylinie& p)
{
    // Colour and layer are not set here, or the values preset by LeseBlock would be lost.
    p.m_dStartbreite = p.m_dEndbreite = 1.0;
    for (;;) {
        // Header groups may also follow a vertex; each "0" group decides what comes next.
        short s = LeseFelder([&](const CDxfGruppe& g) {
            if (g.m_nCode == 66)
                p.m_bVertexFolgen = (g.m_dWert == 1.0) ? 1 : 0; // only 1 announces vertices
            else
                Setze(p, g, kPolylinie);
        });
        if (s)
            return s;
        if (m_Gruppe.m_strText == "VERTEX") {
            Verbrauche();
            CDxfVertex v;
            // A vertex starts with the header's widths, colour and layer, and its own groups
            // replace them: with 40 = 2.5 in the header, a vertex without a 40 gets the start
            // width 2.5.
            v.m_dBulge = 0.0;
            v.m_dStartbreite = p.m_dStartbreite;
            v.m_dEndbreite = p.m_dEndbreite;
            v.m_nFarbe = p.m_nFarbe;
            v.m_strLayer = p.m_strLayer;
            p.m_aVertices.push_back(std::move(v));
            s = LeseVertex(p.m_aVertices.back());
        } else if (m_Gruppe.m_strText == "SEQEND") {
            Verbrauche();
            // The groups of SEQEND are read with an empty function, since going round the loop
            // would store its layer and colour in the polyline.
            s = LeseFelder([](const CDxfGruppe&) {});
        } else {
            break;
        }
        if (s)
            return s;
    }
    // Closing is turned into geometry: A, B, C becomes A, B, C, A. It comes before
    // BerechneGeometrie so that the added vertex is there when that runs.
    if (p.IstGeschlossen() && !p.m_aVertices.empty())
        p.m_aVertices.push_back(CDxfVertex(p.m_aVertices.front()));
    p.BerechneGeometrie();
    return GELESEN;
}

short CDxfLeser::LeseVertex(CDxfVertex& v)
{
    return LeseFelder([&](const CDxfGruppe& g) { Setze(v, g, kVertex); });
}

short CDxfLeser::LeseLwPolylinie(CDxfLwPolylinie& p)
{
    p.m_dStartbreite = p.m_dEndbreite = 1.0;
    short s = GELESEN;
    for (;;) {
        s = LeseGruppe();
        if (s)
            return s;
        const int c = m_Gruppe.m_nCode;
        // The header ends at the first 10. From there codes repeat, and LeseFelder with one field
        // per code would keep only the last point.
        if (c == 0 || c == 10)
            break;
        Setze(p, m_Gruppe, kLwPolylinie);
        Verbrauche();
    }
    if (m_Gruppe.m_nCode == 10) {
        // Pairs 10/20 make one point each; a second x (or y) before the partner starts the next
        // point, so a lone 10 or 20 still makes a point.
        p.m_aPunkte.emplace_back(0.0, 0.0, 0.0);
        // The flags say which half of the current point is filled. 10=1, 20=2, 10=3, 20=4 gives
        // (1,2) and (3,4): the second 10 finds bX set, opens a point and clears bY. With 10=1,
        // 10=3, 20=4 the first point keeps y at 0, and the result is (1,0) and (3,4).
        bool bX = false;
        bool bY = false;
        for (;;) {
            const int c = m_Gruppe.m_nCode;
            if (c == 0)
                break;
            if (c == 10) {
                if (bX) {
                    p.m_aPunkte.emplace_back(0.0, 0.0, 0.0);
                    bY = false;
                }
                p.m_aPunkte.back().x = m_Gruppe.m_dWert;
                bX = true;
            } else if (c == 20) {
                if (bY) {
                    p.m_aPunkte.emplace_back(0.0, 0.0, 0.0);
                    bX = false;
                }
                p.m_aPunkte.back().y = m_Gruppe.m_dWert;
                bY = true;
            }
            // Other codes are passed over here, so a width or colour after the first 10 does not
            // reach the polyline.
            Verbrauche();
            s = LeseGruppe();
            if (s)
                return s;
        }
    }
    // Three points become four, the last equal to the first, so segments between neighbours close
    // the outline.
    if (p.IstGeschlossen() && !p.m_aPunkte.empty())
        p.m_aPunkte.push_back(CVektor(p.m_aPunkte.front()));
    p.BerechneGeometrie();
    return GELESEN;
}

short CDxfLeser::LeseBogen(CDxfBogen& b)
{
    b.m_nFarbe = -1;
    const short s = LeseFelder([&](const CDxfGruppe& g) { Setze(b, g, kBogen); });
    // An arc cut off by the end of the file is not computed, as its fields may be incomplete.
    if (!s)
        b.BerechneGeometrie();
    return s;
}

short CDxfLeser::LeseKreis(CDxfKreis& k)
{
    k.m_nFarbe = -1;
    return LeseFelder([&](const CDxfGruppe& g) { Setze(k, g, kKreis); });
}
