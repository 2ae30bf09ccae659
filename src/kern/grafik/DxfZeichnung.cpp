#include "kern/grafik/DxfZeichnung.h"

#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfVertex.h"

#include "plattform/Zahlen.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Colour indices and flags: the value truncated toward zero, held inside the range of int
// (a file can hold any number there).
int ZuInt(double d)
{
    if (!(d == d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}

// The reader upper-cases every value line. Only ASCII letters change, as in the "C" locale
// that the files were written under; names compare the same whatever the user's locale.
void GrossSchreiben(std::string& s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

// The entity kind that a "0" group starts, or 0 for everything the reader passes over.
int EntityArt(const std::string& strText)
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

} // namespace

CDxfZeichnung::CDxfZeichnung(double dLogischerBereich)
    : m_aFarbtabelle(16, 0u), m_dLogischerBereich(dLogischerBereich)
{
    SetzeFarbtabelle();
}

CDxfZeichnung::CDxfZeichnung(const CDxfZeichnung& z) : CDxfZeichnung(z.m_dLogischerBereich)
{
    *this = z;
}

CDxfZeichnung::~CDxfZeichnung() = default;

CDxfZeichnung& CDxfZeichnung::operator=(const CDxfZeichnung& z)
{
    if (this == &z)
        return *this;
    m_aLayer = z.m_aLayer;
    m_aBloecke = z.m_aBloecke;
    m_aPunkte = z.m_aPunkte;
    m_bGeladen = z.m_bGeladen;
    m_dMassstab = z.m_dMassstab;
    m_bHoleNeu = z.m_bHoleNeu;
    m_Gruppe = z.m_Gruppe;
    m_dBreite = z.m_dBreite;
    m_dHoehe = z.m_dHoehe;
    m_dTiefe = z.m_dTiefe;
    m_Grenzen = z.m_Grenzen;
    m_bEinStift = z.m_bEinStift;
    m_bGespiegelt = z.m_bGespiegelt;
    m_bAchsenGetauscht = z.m_bAchsenGetauscht;
    m_dDrehwinkel = z.m_dDrehwinkel;
    m_dVorzeichenX = z.m_dVorzeichenX;
    m_dVorzeichenY = z.m_dVorzeichenY;
    m_dVerschiebungX = z.m_dVerschiebungX;
    m_dVerschiebungY = z.m_dVerschiebungY;
    m_ptUrsprung = z.m_ptUrsprung;
    m_ptFuellpunkt = z.m_ptFuellpunkt;
    m_ptZielecke = z.m_ptZielecke;
    m_bEinpassen = z.m_bEinpassen;
    m_nKopienzaehler = z.m_nKopienzaehler;
    return *this;
}

void CDxfZeichnung::LoescheInhalt()
{
    m_aLayer.clear();
    m_aBloecke.clear();
    m_bGeladen = 0;
}

CDxfLayer* CDxfZeichnung::FindeLayer(const std::string& strName)
{
    for (CDxfLayer& l : m_aLayer) {
        if (l.m_strName == strName)
            return &l;
    }
    return nullptr;
}

const CDxfBlock* CDxfZeichnung::FindeBlock(const std::string& strName) const
{
    for (const CDxfBlock& b : m_aBloecke) {
        if (b.m_strName == strName)
            return &b;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reading

short CDxfZeichnung::LeseDatei(const std::filesystem::path& pfad)
{
    if (!m_Datei.Oeffne(pfad))
        return NICHT_LESBAR;
    m_bHoleNeu = 1;
    const short nStatus = LeseInhalt();
    m_Datei = plattform::CTextLeser(); // closed whatever the outcome
    return nStatus;
}

bool CDxfZeichnung::Ist(int nCode, const char* pszText) const
{
    return m_Gruppe.m_nCode == nCode && m_Gruppe.m_strText == pszText;
}

short CDxfZeichnung::LeseGruppe()
{
    if (!m_bHoleNeu)
        return GELESEN;
    m_bHoleNeu = 0;
    std::string zeile;
    if (!m_Datei.LeseZeile(zeile))
        return DATEI_ZU_ENDE;
    m_Gruppe.m_nCode = plattform::LeseInt(zeile);
    if (!m_Datei.LeseZeile(m_Gruppe.m_strText))
        return DATEI_ZU_ENDE;
    GrossSchreiben(m_Gruppe.m_strText);
    const int c = m_Gruppe.m_nCode;
    if ((c >= 0 && c <= 9) || c == 999)
        return GELESEN; // text groups keep the previous numeric value
    m_Gruppe.m_dWert = plattform::LeseDouble(m_Gruppe.m_strText);
    return GELESEN;
}

short CDxfZeichnung::LeseInhalt()
{
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        if (m_Gruppe.m_strText == "EOF")
            break;
        Verbrauche();
        if (!Ist(0, "SECTION"))
            continue;
        s = LeseGruppe();
        if (s)
            return s;
        if (m_Gruppe.m_nCode != 2)
            return SECTION_OHNE_NAME;
        Verbrauche();
        if (m_Gruppe.m_strText == "TABLES")
            s = LeseTabellen();
        else if (m_Gruppe.m_strText == "BLOCKS")
            s = LeseBloecke();
        else if (m_Gruppe.m_strText == "ENTITIES")
            s = LeseEntities();
        if (s)
            return s;
    }

    if (m_aLayer.empty())
        return KEIN_LAYER;
    m_Grenzen = m_aLayer.front().m_Grenzen;
    for (std::size_t i = 1; i < m_aLayer.size(); ++i) {
        if (m_aLayer[i].m_bSichtbar)
            m_Grenzen.Vereinige(m_aLayer[i].m_Grenzen);
    }
    BerechneMassstab();
    m_bGeladen = 1;
    return GELESEN;
}

void CDxfZeichnung::BerechneMassstab()
{
    m_dBreite = std::fabs(m_Grenzen.m_dMaxX - m_Grenzen.m_dMinX);
    m_dHoehe = std::fabs(m_Grenzen.m_dMaxY - m_Grenzen.m_dMinY);
    m_dTiefe = std::fabs(m_Grenzen.m_dMaxZ - m_Grenzen.m_dMinZ);
    // A zero extent gives no quotient; the other one is taken. A drawing without any extent
    // (a single point) or with extents beyond the range of doubles is given scale 1 rather than
    // an infinite or undefined one that the views would turn into coordinates.
    const double h = std::fabs(m_dLogischerBereich / m_dHoehe);
    const double b = std::fabs(m_dLogischerBereich / m_dBreite);
    double m = h;
    if (!std::isfinite(m) || (std::isfinite(b) && b < m))
        m = b;
    if (!std::isfinite(m) || !(m > 0.0))
        m = 1.0;
    m_dMassstab = m;
}

short CDxfZeichnung::LeseTabellen()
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
        if (!Ist(2, "LAYER"))
            continue; // other tables pass through the loop group by group
        Verbrauche();
        for (;;) {
            s = LeseGruppe();
            if (s)
                return s;
            if (Ist(0, "EOF"))
                return GELESEN;
            Verbrauche();
            if (Ist(0, "ENDTAB"))
                break;
            if (Ist(0, "ENDSEC"))
                return GELESEN;
            if (Ist(0, "LAYER")) {
                m_aLayer.emplace_back();
                s = LeseLayer(m_aLayer.back());
                if (s)
                    return s;
            }
        }
    }
}

short CDxfZeichnung::LeseLayer(CDxfLayer& layer)
{
    layer.m_Grenzen.Zuruecksetzen();
    layer.m_bSichtbar = 1;
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        switch (m_Gruppe.m_nCode) {
        case 0: return GELESEN;
        case 2: layer.m_strName = m_Gruppe.m_strText; break;
        case 62: layer.m_nFarbe = ZuInt(m_Gruppe.m_dWert); break;
        case 70: layer.m_nFlags = ZuInt(m_Gruppe.m_dWert); break;
        default: break;
        }
        Verbrauche();
    }
}

short CDxfZeichnung::LeseBloecke()
{
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        if (Ist(0, "EOF"))
            return GELESEN;
        Verbrauche();
        if (Ist(0, "ENDSEC"))
            return GELESEN;
        if (Ist(0, "BLOCK")) {
            m_aBloecke.emplace_back();
            s = LeseBlock(m_aBloecke.size() - 1);
            if (s)
                return s;
        }
    }
}

short CDxfZeichnung::LeseBlock(std::size_t nBlock)
{
    {
        CDxfBlock& b = m_aBloecke[nBlock];
        b.m_dSkalierungX = b.m_dSkalierungY = b.m_dSkalierungZ = 1.0;
        b.m_Grenzen.Zuruecksetzen();
        for (;;) {
            const short s = LeseGruppe();
            if (s)
                return s;
            if (m_Gruppe.m_nCode == 0)
                break;
            switch (m_Gruppe.m_nCode) {
            case 2: b.m_strName = m_Gruppe.m_strText; break;
            case 8: b.m_strLayer = m_Gruppe.m_strText; break;
            case 10: b.m_dBasisX = m_Gruppe.m_dWert; break;
            case 20: b.m_dBasisY = m_Gruppe.m_dWert; break;
            case 62: b.m_nFarbe = ZuInt(m_Gruppe.m_dWert); break;
            case 70: b.m_nFlags = ZuInt(m_Gruppe.m_dWert); break;
            default: break;
            }
            Verbrauche();
        }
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
        if (nArt == CDxfElement::POLYLINIE) {
            element.m_pPolylinie = std::make_unique<CDxfPolylinie>();
            element.m_pPolylinie->m_nFarbe = m_aBloecke[nBlock].m_nFarbe;
            element.m_pPolylinie->m_strLayer = m_aBloecke[nBlock].m_strLayer;
        } else if (nArt == CDxfElement::LWPOLYLINIE) {
            element.m_pLwPolylinie = std::make_unique<CDxfLwPolylinie>();
            element.m_pLwPolylinie->m_nFarbe = m_aBloecke[nBlock].m_nFarbe;
            element.m_pLwPolylinie->m_strLayer = m_aBloecke[nBlock].m_strLayer;
        }
        s = LeseEntity(nArt, element);
        CDxfBlock& b = m_aBloecke[nBlock];
        b.m_aElemente.push_back(std::move(element));
        if (s)
            return s;
        ErweitereUmElement(b.m_Grenzen, b.m_aElemente.back(), false, &b);
    }
}

short CDxfZeichnung::LeseEntity(int nArt, CDxfElement& element)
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

short CDxfZeichnung::LeseEntities()
{
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        if (Ist(0, "EOF"))
            return GELESEN;
        Verbrauche();
        if (Ist(0, "ENDSEC"))
            return GELESEN;
        const int nArt = m_Gruppe.m_nCode == 0 ? EntityArt(m_Gruppe.m_strText) : 0;
        if (nArt == 0)
            continue; // TEXT, MTEXT, POINT, HATCH, ... pass by with all their groups
        CDxfElement element;
        element.m_nArt = nArt;
        s = LeseEntity(nArt, element);
        if (s)
            return s;
        const std::string& strLayer = LayerName(element);
        CDxfLayer* pLayer = FindeLayer(strLayer);
        if (!pLayer) {
            if (strLayer.empty())
                continue; // an entity without a layer is dropped
            CDxfLayer neu;
            neu.m_bSichtbar = 1;
            neu.m_Grenzen.Zuruecksetzen();
            neu.m_strName = strLayer;
            m_aLayer.push_back(std::move(neu));
            pLayer = &m_aLayer.back();
        }
        pLayer->m_aElemente.push_back(std::move(element));
        ErweitereUmElement(pLayer->m_Grenzen, pLayer->m_aElemente.back(), false, nullptr);
    }
}

short CDxfZeichnung::LeseEinfuegung(CDxfEinfuegung& e)
{
    e.m_dSkalierungX = e.m_dSkalierungY = e.m_dSkalierungZ = 1.0;
    e.m_nFarbe = -1;
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        const double w = m_Gruppe.m_dWert;
        switch (m_Gruppe.m_nCode) {
        case 0: return GELESEN;
        case 2: e.m_strBlock = m_Gruppe.m_strText; break;
        case 8: e.m_strLayer = m_Gruppe.m_strText; break;
        case 10: e.m_dX = w; break;
        case 20: e.m_dY = w; break;
        case 41: e.m_dSkalierungX = w; break;
        case 42: e.m_dSkalierungY = w; break;
        case 43: e.m_dSkalierungZ = w; break;
        case 62: e.m_nFarbe = ZuInt(w); break;
        default: break;
        }
        Verbrauche();
    }
}

short CDxfZeichnung::LeseLinie(CDxfLinie& l)
{
    l.m_dExtra = 1.0;
    l.m_nFarbe = -1;
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        const double w = m_Gruppe.m_dWert;
        switch (m_Gruppe.m_nCode) {
        case 0: return GELESEN;
        case 8: l.m_strLayer = m_Gruppe.m_strText; break;
        case 10: l.m_dStartX = w; break;
        case 20: l.m_dStartY = w; break;
        case 11: l.m_dEndeX = w; break;
        case 21: l.m_dEndeY = w; break;
        case 42: l.m_dExtra = w; break;
        case 62: l.m_nFarbe = ZuInt(w); break;
        default: break;
        }
        Verbrauche();
    }
}

short CDxfZeichnung::LesePolylinie(CDxfPolylinie& p)
{
    p.m_dStartbreite = p.m_dEndbreite = 1.0;
    for (;;) {
        short s = LeseGruppe();
        if (s)
            return s;
        const double w = m_Gruppe.m_dWert;
        switch (m_Gruppe.m_nCode) {
        case 0: break;
        case 8: p.m_strLayer = m_Gruppe.m_strText; break;
        case 10: p.m_dX = w; break;
        case 20: p.m_dY = w; break;
        case 30: p.m_dZ = w; break;
        case 40: p.m_dStartbreite = w; break;
        case 41: p.m_dEndbreite = w; break;
        case 62: p.m_nFarbe = ZuInt(w); break;
        case 66: p.m_bVertexFolgen = (w == 1.0) ? 1 : 0; break;
        case 70: p.m_nFlags = ZuInt(w); break;
        default: break;
        }
        if (m_Gruppe.m_nCode != 0) {
            Verbrauche();
            continue;
        }
        if (m_Gruppe.m_strText == "VERTEX") {
            Verbrauche();
            CDxfVertex v;
            v.m_dBulge = 0.0;
            v.m_dStartbreite = p.m_dStartbreite;
            v.m_dEndbreite = p.m_dEndbreite;
            v.m_nFarbe = p.m_nFarbe;
            v.m_strLayer = p.m_strLayer;
            p.m_aVertices.push_back(std::move(v));
            s = LeseVertex(p.m_aVertices.back());
            if (s)
                return s;
        } else if (m_Gruppe.m_strText == "SEQEND") {
            Verbrauche();
            s = UeberspringeSeqend();
            if (s)
                return s;
        } else {
            break;
        }
    }
    if (p.IstGeschlossen() && !p.m_aVertices.empty())
        p.m_aVertices.push_back(CDxfVertex(p.m_aVertices.front()));
    p.BerechneGeometrie();
    return GELESEN;
}

short CDxfZeichnung::LeseVertex(CDxfVertex& v)
{
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        const double w = m_Gruppe.m_dWert;
        switch (m_Gruppe.m_nCode) {
        case 0: return GELESEN;
        case 8: v.m_strLayer = m_Gruppe.m_strText; break;
        case 10: v.m_dX = w; break;
        case 20: v.m_dY = w; break;
        case 30: v.m_dZ = w; break;
        case 40: v.m_dStartbreite = w; break;
        case 41: v.m_dEndbreite = w; break;
        case 42: v.m_dBulge = w; break;
        case 62: v.m_nFarbe = ZuInt(w); break;
        default: break;
        }
        Verbrauche();
    }
}

short CDxfZeichnung::UeberspringeSeqend()
{
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        if (m_Gruppe.m_nCode == 0)
            return GELESEN;
        Verbrauche();
    }
}

short CDxfZeichnung::LeseLwPolylinie(CDxfLwPolylinie& p)
{
    p.m_dStartbreite = p.m_dEndbreite = 1.0;
    short s = GELESEN;
    for (;;) {
        s = LeseGruppe();
        if (s)
            return s;
        const int c = m_Gruppe.m_nCode;
        if (c == 0 || c == 10)
            break;
        const double w = m_Gruppe.m_dWert;
        switch (c) {
        case 8: p.m_strLayer = m_Gruppe.m_strText; break;
        case 40: p.m_dStartbreite = w; break;
        case 41: p.m_dEndbreite = w; break;
        case 62: p.m_nFarbe = ZuInt(w); break;
        case 70: p.m_nFlags = ZuInt(w); break;
        default: break;
        }
        Verbrauche();
    }
    if (m_Gruppe.m_nCode == 10) {
        // Pairs 10/20 make one point each; a second x (or y) before the partner starts the next
        // point, so a lone 10 or 20 still makes a point.
        p.m_aPunkte.emplace_back(0.0, 0.0, 0.0);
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
            Verbrauche();
            s = LeseGruppe();
            if (s)
                return s;
        }
    }
    if (p.IstGeschlossen() && !p.m_aPunkte.empty())
        p.m_aPunkte.push_back(CVektor(p.m_aPunkte.front()));
    p.BerechneGeometrie();
    return GELESEN;
}

short CDxfZeichnung::LeseBogen(CDxfBogen& b)
{
    b.m_nFarbe = -1;
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        const double w = m_Gruppe.m_dWert;
        switch (m_Gruppe.m_nCode) {
        case 0:
            b.BerechneGeometrie();
            return GELESEN;
        case 8: b.m_strLayer = m_Gruppe.m_strText; break;
        case 10: b.m_dMitteX = w; break;
        case 20: b.m_dMitteY = w; break;
        case 40: b.m_dRadius = w; break;
        case 50: b.m_dStartwinkel = w; break;
        case 51: b.m_dEndwinkel = w; break;
        case 62: b.m_nFarbe = ZuInt(w); break;
        default: break;
        }
        Verbrauche();
    }
}

short CDxfZeichnung::LeseKreis(CDxfKreis& k)
{
    k.m_nFarbe = -1;
    for (;;) {
        const short s = LeseGruppe();
        if (s)
            return s;
        const double w = m_Gruppe.m_dWert;
        switch (m_Gruppe.m_nCode) {
        case 0: return GELESEN;
        case 8: k.m_strLayer = m_Gruppe.m_strText; break;
        case 10: k.m_dMitteX = w; break;
        case 20: k.m_dMitteY = w; break;
        case 40: k.m_dRadius = w; break;
        case 62: k.m_nFarbe = ZuInt(w); break;
        default: break;
        }
        Verbrauche();
    }
}

// ---------------------------------------------------------------------------------------------
// Bounds

void CDxfZeichnung::ErweitereUmEinfuegung(CDxfGrenzen& g, const CDxfEinfuegung& e,
                                         const CDxfBlock& b) const
{
    // DXF places the block's base point on the insertion point and scales the block about it.
    // An empty block has no box to place.
    if (b.m_Grenzen.IstLeer())
        return;
    const double x1 = e.m_dX + e.m_dSkalierungX * (b.m_Grenzen.m_dMinX - b.m_dBasisX);
    const double x2 = e.m_dX + e.m_dSkalierungX * (b.m_Grenzen.m_dMaxX - b.m_dBasisX);
    const double y1 = e.m_dY + e.m_dSkalierungY * (b.m_Grenzen.m_dMinY - b.m_dBasisY);
    const double y2 = e.m_dY + e.m_dSkalierungY * (b.m_Grenzen.m_dMaxY - b.m_dBasisY);
    g.Erweitere(x1, y1);
    g.Erweitere(x2, y2);
}

void CDxfZeichnung::ErweitereUmElement(CDxfGrenzen& g, const CDxfElement& e, bool bNurErsterBlock,
                                       const CDxfBlock* pEigenerBlock) const
{
    switch (e.m_nArt) {
    case CDxfElement::LINIE:
        if (e.m_pLinie) {
            g.Erweitere(e.m_pLinie->m_dStartX, e.m_pLinie->m_dStartY);
            g.Erweitere(e.m_pLinie->m_dEndeX, e.m_pLinie->m_dEndeY);
        }
        break;
    case CDxfElement::BOGEN:
        if (e.m_pBogen)
            g.ErweitereXY(e.m_pBogen->m_Grenzen);
        break;
    case CDxfElement::KREIS:
        if (e.m_pKreis) {
            const CDxfKreis& k = *e.m_pKreis;
            g.Erweitere(k.m_dMitteX - k.m_dRadius, k.m_dMitteY - k.m_dRadius);
            g.Erweitere(k.m_dMitteX + k.m_dRadius, k.m_dMitteY + k.m_dRadius);
        }
        break;
    case CDxfElement::POLYLINIE:
        if (e.m_pPolylinie)
            g.ErweitereXY(e.m_pPolylinie->m_Grenzen);
        break;
    case CDxfElement::LWPOLYLINIE:
        if (e.m_pLwPolylinie)
            g.ErweitereXY(e.m_pLwPolylinie->m_Grenzen);
        break;
    case CDxfElement::EINFUEGUNG:
        if (e.m_pEinfuegung) {
            for (const CDxfBlock& b : m_aBloecke) {
                if (b.m_strName != e.m_pEinfuegung->m_strBlock)
                    continue;
                // A block that inserts itself would only widen its box by its own partial box.
                if (&b != pEigenerBlock)
                    ErweitereUmEinfuegung(g, *e.m_pEinfuegung, b);
                if (bNurErsterBlock)
                    break;
            }
        }
        break;
    default:
        break; // kinds 0, 6, 7, 11 and codes without a kind add nothing
    }
}

void CDxfZeichnung::BerechneAusdehnung()
{
    for (CDxfBlock& b : m_aBloecke) {
        b.m_dSkalierungX = b.m_dSkalierungY = b.m_dSkalierungZ = 1.0;
        b.m_Grenzen.Zuruecksetzen();
        for (CDxfElement& e : b.m_aElemente) {
            if (e.m_nArt == CDxfElement::BOGEN && e.m_pBogen)
                e.m_pBogen->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::POLYLINIE && e.m_pPolylinie)
                e.m_pPolylinie->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::LWPOLYLINIE && e.m_pLwPolylinie)
                e.m_pLwPolylinie->BerechneGeometrie();
            ErweitereUmElement(b.m_Grenzen, e, true, &b);
        }
    }
    for (CDxfLayer& l : m_aLayer) {
        l.m_Grenzen.Zuruecksetzen();
        for (CDxfElement& e : l.m_aElemente) {
            if (e.m_nArt == CDxfElement::BOGEN && e.m_pBogen)
                e.m_pBogen->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::POLYLINIE && e.m_pPolylinie)
                e.m_pPolylinie->BerechneGeometrie();
            else if (e.m_nArt == CDxfElement::LWPOLYLINIE && e.m_pLwPolylinie)
                e.m_pLwPolylinie->BerechneGeometrie();
            ErweitereUmElement(l.m_Grenzen, e, false, nullptr);
        }
    }
    if (m_aLayer.empty())
        return;
    bool bErster = true;
    for (const CDxfLayer& l : m_aLayer) {
        if (!l.m_bSichtbar)
            continue;
        if (bErster)
            m_Grenzen = l.m_Grenzen;
        else
            m_Grenzen.Vereinige(l.m_Grenzen);
        bErster = false;
    }
    BerechneMassstab();
}

// ---------------------------------------------------------------------------------------------
// Point test

void CDxfZeichnung::BildeAufAnsichtAb(double dX, double dY, const CDxfPunkt& versatz, double& dU,
                                      double& dV) const
{
    const double x = dX + versatz.x - m_Grenzen.m_dMinX;
    const double y = dY + versatz.y - m_Grenzen.m_dMinY;
    const double u = m_bAchsenGetauscht ? y : x;
    const double v = m_bAchsenGetauscht ? x : y;
    // Whole numbers, kept as doubles so that no extent can overflow an int.
    dU = std::trunc(u * m_dVorzeichenX + m_dVerschiebungX);
    dV = std::trunc(v * m_dVorzeichenY + m_dVerschiebungY);
}

int CDxfZeichnung::PruefePunktFrei(const CDxfPunkt* pPunkt) const
{
    const CDxfPunkt null;
    for (const CDxfLayer& l : m_aLayer) {
        for (const CDxfElement& e : l.m_aElemente) {
            int frei = 1;
            if (e.m_nArt == CDxfElement::LINIE && e.m_pLinie)
                frei = e.m_pLinie->PruefePunktFrei(*pPunkt, *this, null);
            else if (e.m_nArt == CDxfElement::EINFUEGUNG && e.m_pEinfuegung)
                frei = e.m_pEinfuegung->PruefePunktFrei(*pPunkt, *this, null);
            // ARC, CIRCLE, POLYLINE and LWPOLYLINE never occupy a point.
            if (!frei)
                return 0;
        }
    }
    return 1;
}
