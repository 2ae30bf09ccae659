/*
 * Manages the lifetime of a clamping place whose groups mix owned and borrowed raw pointers. Which
 * kind an entry is gets decided by looking it up in the place's passes, so the groups have to be
 * emptied while the old passes still exist; destructor and both assignments keep that order.
 * Copying rebuilds the pointers against the new passes, moving takes them over unchanged.
 */
#include "kern/spannboecke/Aufspannplatz.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"

// Reads the entry itself, so e must still be alive; a borrowed entry lives only as long as its
// pass.
bool CAufspannplatz::IstEigenerLeerbereich(const CBasisEintrag* e) const
{
    if (e == nullptr || e->m_nElementart != CBasisEintrag::BASISEINTRAG_LEERBEREICH)
        return false;
    for (const auto& pBg : m_apBgDaten)
        if (pBg && pBg->IndexVon(e) >= 0)
            return false;
    return true;
}

// Defined here, where CBgDaten is complete; the header only declares it, which is not enough for
// the unique_ptr members.
CAufspannplatz::CAufspannplatz() = default;

// The members already hold their defaults, so the assignment finds empty groups and has nothing to
// delete.
CAufspannplatz::CAufspannplatz(const CAufspannplatz& q) { *this = q; }

// The body runs before the members are destroyed, so the passes are still there for the ownership
// test.
CAufspannplatz::~CAufspannplatz() { LoescheLeerbereiche(); }

void CAufspannplatz::LoescheLeerbereiche()
{
    for (auto& gruppe : m_aElementGruppe) {
        for (CBasisEintrag* e : gruppe)
            if (IstEigenerLeerbereich(e))
                delete e;
        gruppe.clear();
    }
}

CAufspannplatz& CAufspannplatz::operator=(const CAufspannplatz& q)
{
    if (this == &q)
        return *this;
    m_dBearbeitungVon = q.m_dBearbeitungVon;
    m_dBearbeitungBis = q.m_dBearbeitungBis;
    m_dVerfahrVon = q.m_dVerfahrVon;
    m_dVerfahrBis = q.m_dVerfahrBis;

    // Has to precede the replacement of the passes: afterwards borrowed entries would dangle and
    // the ownership test would read freed elements. It also leaves the groups empty for the
    // push_back calls below.
    LoescheLeerbereiche();
    // The passes are copied before the groups, because the group entries are resolved against the
    // new passes.
    for (std::size_t b = 0; b < m_apBgDaten.size(); ++b)
        m_apBgDaten[b] = q.m_apBgDaten[b] ? std::make_unique<CBgDaten>(*q.m_apBgDaten[b]) : nullptr;
    m_abGruppeOk = q.m_abGruppeOk;

    for (std::size_t g = 0; g < m_aElementGruppe.size(); ++g) {
        auto& ziel = m_aElementGruppe[g];
        ziel.reserve(q.m_aElementGruppe[g].size());
        for (CBasisEintrag* e : q.m_aElementGruppe[g]) {
            // The source must be asked, since only its passes contain e; this place would take a
            // borrowed empty area for an owned one.
            if (q.IstEigenerLeerbereich(e)) {
                auto* kopie = new CBasisEintrag(*e);
                // An empty area that belongs to one of the source's passes belongs to the
                // copy's pass of that slot, never to the source, which may be gone first.
                for (std::size_t b = 0; b < m_apBgDaten.size(); ++b)
                    if (q.m_apBgDaten[b] && e->m_pBgDaten == q.m_apBgDaten[b].get())
                        kopie->m_pBgDaten = m_apBgDaten[b].get();
                ziel.push_back(kopie);
                continue;
            }
            // Any other entry is an element of one of the source's passes: the copy takes the
            // element at the same index of its own copy. An entry found in neither pass would
            // point into the source and is left out.
            for (std::size_t b = 0; b < m_apBgDaten.size(); ++b) {
                if (!q.m_apBgDaten[b])
                    continue;
                // An entry at index 3 of the source's second pass becomes element 3 of the copy's
                // second pass. This relies on a copied pass keeping its elements in the same
                // order.
                const int i = q.m_apBgDaten[b]->IndexVon(e);
                if (i >= 0) {
                    ziel.push_back(m_apBgDaten[b]->m_aBasisEintraege[static_cast<std::size_t>(i)].get());
                    break;
                }
            }
        }
    }

    m_nStatus = q.m_nStatus;
    m_nAnzahlBg = q.m_nAnzahlBg;
    m_bElementArt1 = q.m_bElementArt1;
    m_nNummerArt1 = q.m_nNummerArt1;
    m_bElementArt2 = q.m_bElementArt2;
    m_nNummerArt2 = q.m_nNummerArt2;
    m_nSpannbockgruppe = q.m_nSpannbockgruppe;
    m_nSpannbockMaske = q.m_nSpannbockMaske;
    m_dPosition = q.m_dPosition;
    return *this;
}

CAufspannplatz::CAufspannplatz(CAufspannplatz&& q) noexcept { *this = std::move(q); }

CAufspannplatz& CAufspannplatz::operator=(CAufspannplatz&& q) noexcept
{
    if (this == &q)
        return *this;
    // Run while this place's old passes still exist, because the move of m_apBgDaten below
    // destroys them.
    LoescheLeerbereiche();
    m_nStatus = q.m_nStatus;
    m_nAnzahlBg = q.m_nAnzahlBg;
    m_dBearbeitungVon = q.m_dBearbeitungVon;
    m_dBearbeitungBis = q.m_dBearbeitungBis;
    m_dVerfahrVon = q.m_dVerfahrVon;
    m_dVerfahrBis = q.m_dVerfahrBis;
    m_apBgDaten = std::move(q.m_apBgDaten);
    // The pointers stay valid without translation: moving the unique_ptrs changes the owner of the
    // passes, not their address.
    m_aElementGruppe = std::move(q.m_aElementGruppe);
    for (auto& gruppe : q.m_aElementGruppe)
        gruppe.clear(); // the source no longer owns its empty areas
    m_abGruppeOk = q.m_abGruppeOk;
    m_bElementArt1 = q.m_bElementArt1;
    m_nNummerArt1 = q.m_nNummerArt1;
    m_bElementArt2 = q.m_bElementArt2;
    m_nNummerArt2 = q.m_nNummerArt2;
    m_nSpannbockgruppe = q.m_nSpannbockgruppe;
    m_nSpannbockMaske = q.m_nSpannbockMaske;
    m_dPosition = q.m_dPosition;
    return *this;
}

void CAufspannplatz::Serialize(plattform::CArchiv& ar)
{
    // When the class record does not match, loading stops here and m_dPosition keeps its previous
    // value.
    if (ar.IstSpeichernd())
        ar.SchreibeKlasse(Klasse);
    else if (ar.MitKlassen() && !ar.LeseKlasse(Klasse))
        return;
    ar.Tausche(m_dPosition);
}

// Marks are only set, never reset, so calls for several elements add up: one with code 1 and one
// with code 2 leave both marks at 1. A caller starting afresh has to zero them first.
bool MarkiereBezugsende(const CBasisEintrag& e, std::uint8_t& bArt1, std::uint8_t& bArt2)
{
    switch (e.m_bSpiegelachsenCode) {
    case 1:
        bArt1 = 1;
        return true;
    case 2:
        bArt2 = 1;
        return true;
    default:
        return false;
    }
}
