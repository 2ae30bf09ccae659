#pragma once
// Reader of ASCII DXF files into a drawing: the sections TABLES (layers), BLOCKS and ENTITIES
// with LINE, ARC, CIRCLE, INSERT, POLYLINE and LWPOLYLINE; everything else is passed over.

#include "kern/grafik/DxfGruppe.h"

#include "plattform/TextDatei.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class CDxfBogen;
class CDxfEinfuegung;
class CDxfElement;
class CDxfKreis;
class CDxfLayer;
class CDxfLinie;
class CDxfLwPolylinie;
class CDxfPolylinie;
class CDxfVertex;
class CDxfZeichnung;

class CDxfLeser {
public:
    explicit CDxfLeser(CDxfZeichnung& zeichnung) : m_Zeichnung(zeichnung) {}

    // Appends the file's contents to the drawing; returns a status of CDxfZeichnung.
    short LeseDatei(const std::filesystem::path& pfad);

private:
    // Each step hands a group it does not own back to its caller by leaving the fetch flag at 0,
    // so that the caller sees the same group next.
    short LeseGruppe();
    void Verbrauche() { m_bHoleNeu = 1; }
    bool Ist(int nCode, std::string_view text) const;
    // The end of the input: the end of the file, or a read error.
    short Ende() const;

    // The groups of one record up to the next "0" group (left for the caller), each handed to
    // feld before it is consumed.
    template <class Feld> short LeseFelder(Feld feld);
    // The records of a section up to ENDSEC or EOF, each "0" group handed to satz once consumed.
    template <class Satz> short LeseAbschnitt(Satz satz);

    short LeseInhalt();
    short LeseTabellen();
    short LeseLayer(CDxfLayer& layer);
    short LeseBloecke();
    short LeseBlock(std::size_t nBlock);
    short LeseEntities();
    // Reads one entity record of the kind named by the current "0" group into an element.
    short LeseEntity(int nArt, CDxfElement& element);
    short LeseEinfuegung(CDxfEinfuegung& e);
    short LeseLinie(CDxfLinie& l);
    short LesePolylinie(CDxfPolylinie& p);
    short LeseVertex(CDxfVertex& v);
    short LeseLwPolylinie(CDxfLwPolylinie& p);
    short LeseBogen(CDxfBogen& b);
    short LeseKreis(CDxfKreis& k);

    CDxfZeichnung& m_Zeichnung;
    plattform::CZeilenQuelle m_Datei;
    int m_bHoleNeu = 1;
    CDxfGruppe m_Gruppe;
    std::string m_strGross; // the upper-cased text of the current group when it had lower case
};
