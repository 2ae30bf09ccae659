#pragma once
// One clamping place of the machine table: the machining pass set up on it with its element
// groups, and the X position, which alone is stored.

#include "plattform/Archiv.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CBasisEintrag;
class CBgDaten;

enum : std::uint16_t {
    PLATZ_GERUESTET = 0x01,
    PLATZ_FUER_MPF0001 = 0x04,
    PLATZ_FUER_MPF0002 = 0x08,
    PLATZ_IN_MPF0001 = 0x10,
    PLATZ_IN_MPF0002 = 0x20,
    PLATZ_FERTIG_MPF0001 = 0x40,
    PLATZ_FERTIG_MPF0002 = 0x80,
    PLATZ_ABBRUCH_MPF0001 = 0x100,
    PLATZ_ABBRUCH_MPF0002 = 0x200,
};

class CAufspannplatz {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CAufspannplatz", 5, true};

    CAufspannplatz();
    // An independent copy: the passes are deep-copied, the empty-area elements copied, and every
    // other group entry points at the same element of the copy's own pass.
    CAufspannplatz(const CAufspannplatz& q);
    CAufspannplatz& operator=(const CAufspannplatz& q);
    // Moving hands over the passes and the empty-area elements; the source is left empty.
    CAufspannplatz(CAufspannplatz&& q) noexcept;
    CAufspannplatz& operator=(CAufspannplatz&& q) noexcept;
    // Deletes the empty-area elements of the groups and the passes.
    ~CAufspannplatz();

    // Stores the class record and the position; loads the class record (any schema) only when
    // the archive carries class records, then the position.
    void Serialize(plattform::CArchiv& ar);

    std::uint16_t m_nStatus = 0;
    std::int16_t m_nAnzahlBg = 0;
    double m_dBearbeitungVon = 0.0;
    double m_dBearbeitungBis = 0.0;
    double m_dVerfahrVon = 0.0;
    double m_dVerfahrBis = 0.0;
    // Owned copies of the passes set up here; a set-up fills only the first.
    std::array<std::unique_ptr<CBgDaten>, 2> m_apBgDaten;
    // Machining elements per group 1..3. Empty-area elements (BASISEINTRAG_LEERBEREICH) are
    // owned by the place; every other entry points into the element array of one of its passes.
    std::array<std::vector<CBasisEintrag*>, 3> m_aElementGruppe;
    std::array<std::uint8_t, 3> m_abGruppeOk{};
    std::uint8_t m_bElementArt1 = 0;
    std::int16_t m_nNummerArt1 = 0;
    std::uint8_t m_bElementArt2 = 0;
    std::int16_t m_nNummerArt2 = 0;
    std::int16_t m_nSpannbockgruppe = 0;
    std::int16_t m_nSpannbockMaske = 0;
    double m_dPosition = 0.0;

    // Empties the three element groups, deleting the empty-area elements they own.
    void LoescheLeerbereiche();
    // Whether the group entry e is an empty area that this place owns: one the clamp search
    // made, not an element of one of its passes (a pass may carry empty-area elements itself).
    bool IstEigenerLeerbereich(const CBasisEintrag* e) const;
};

// The one rule for the two end marks of a place (m_bElementArt1/2), which the program head
// reads as "this reference end's zero point is used": an element marks the end it is measured
// from, its mirror-axis code (1 the profile start, 2 the profile end). false, nothing marked,
// for any other code.
bool MarkiereBezugsende(const CBasisEintrag& e, std::uint8_t& bArt1, std::uint8_t& bArt2);
