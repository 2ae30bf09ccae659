/*
 * Copies, moves and destroys an element that owns one record out of nine possible kinds. A copy
 * first drops the old record, then takes over the kind code and duplicates the record it names;
 * since a block holds elements of its own, copying one copies its whole content. The record
 * headers are included here because make_unique and the destruction of a unique_ptr need the
 * complete types.
 */
#include "kern/grafik/DxfElement.h"

#include "kern/grafik/DxfBlock.h"
#include "kern/grafik/DxfBogen.h"
#include "kern/grafik/DxfEinfuegung.h"
#include "kern/grafik/DxfKreis.h"
#include "kern/grafik/DxfLayer.h"
#include "kern/grafik/DxfLinie.h"
#include "kern/grafik/DxfLwPolylinie.h"
#include "kern/grafik/DxfPolylinie.h"
#include "kern/grafik/DxfVertex.h"

#include <utility>

namespace {

// An empty source leaves the target as it is, so the target must have been reset before.
template <class T>
void Kopiere(std::unique_ptr<T>& ziel, const std::unique_ptr<T>& quelle)
{
    if (quelle)
        ziel = std::make_unique<T>(*quelle);
}

} // namespace

CDxfElement::CDxfElement() = default;
CDxfElement::~CDxfElement() = default;
// The move copies m_nArt but empties the source's pointer, so a moved-from element still names a
// kind without having its record.
CDxfElement::CDxfElement(CDxfElement&& e) noexcept = default;
CDxfElement& CDxfElement::operator=(CDxfElement&& e) noexcept = default;

CDxfElement::CDxfElement(const CDxfElement& e)
{
    *this = e;
}

CDxfElement& CDxfElement::operator=(const CDxfElement& e)
{
    // Without this test a self-assignment would delete the record before copying it.
    if (this == &e)
        return *this;
    LoescheRecord();
    m_nArt = e.m_nArt;
    switch (m_nArt) {
    case LINIE: Kopiere(m_pLinie, e.m_pLinie); break;
    case BOGEN: Kopiere(m_pBogen, e.m_pBogen); break;
    case EINFUEGUNG: Kopiere(m_pEinfuegung, e.m_pEinfuegung); break;
    case BLOCK: Kopiere(m_pBlock, e.m_pBlock); break;
    case LAYER: Kopiere(m_pLayer, e.m_pLayer); break;
    case POLYLINIE: Kopiere(m_pPolylinie, e.m_pPolylinie); break;
    case LWPOLYLINIE: Kopiere(m_pLwPolylinie, e.m_pLwPolylinie); break;
    case VERTEX: Kopiere(m_pVertex, e.m_pVertex); break;
    case KREIS: Kopiere(m_pKreis, e.m_pKreis); break;
    default: break; // codes that name no kind carry no record
    }
    return *this;
}

void CDxfElement::LoescheRecord()
{
    m_pLinie.reset();
    m_pBogen.reset();
    m_pEinfuegung.reset();
    m_pBlock.reset();
    m_pLayer.reset();
    m_pPolylinie.reset();
    m_pLwPolylinie.reset();
    m_pVertex.reset();
    m_pKreis.reset();
}

// These constructors set the code and the matching pointer together, which keeps the two in step.
// The record arrives by value and is moved into a heap object that the element owns.
CDxfElement::CDxfElement(CDxfLinie r) : m_nArt(LINIE), m_pLinie(std::make_unique<CDxfLinie>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfBogen r) : m_nArt(BOGEN), m_pBogen(std::make_unique<CDxfBogen>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfEinfuegung r)
    : m_nArt(EINFUEGUNG), m_pEinfuegung(std::make_unique<CDxfEinfuegung>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfBlock r) : m_nArt(BLOCK), m_pBlock(std::make_unique<CDxfBlock>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfLayer r) : m_nArt(LAYER), m_pLayer(std::make_unique<CDxfLayer>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfPolylinie r)
    : m_nArt(POLYLINIE), m_pPolylinie(std::make_unique<CDxfPolylinie>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfLwPolylinie r)
    : m_nArt(LWPOLYLINIE), m_pLwPolylinie(std::make_unique<CDxfLwPolylinie>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfVertex r) : m_nArt(VERTEX), m_pVertex(std::make_unique<CDxfVertex>(std::move(r))) {}
CDxfElement::CDxfElement(CDxfKreis r) : m_nArt(KREIS), m_pKreis(std::make_unique<CDxfKreis>(std::move(r))) {}
