#pragma once
// One entity of a layer or block: a kind code and the record of that kind, owned.

#include <memory>

class CDxfLinie;
class CDxfBogen;
class CDxfEinfuegung;
class CDxfBlock;
class CDxfLayer;
class CDxfPolylinie;
class CDxfLwPolylinie;
class CDxfVertex;
class CDxfKreis;

class CDxfElement {
public:
    // Kind codes; 1, 4, 8 and 12 name no kind.
    static constexpr int LEER = 0;
    static constexpr int LINIE = 2;
    static constexpr int BOGEN = 3;
    static constexpr int EINFUEGUNG = 5;
    static constexpr int BLOCK = 6;
    static constexpr int LAYER = 7;
    static constexpr int POLYLINIE = 9;
    static constexpr int LWPOLYLINIE = 10;
    static constexpr int VERTEX = 11;
    static constexpr int KREIS = 13;

    CDxfElement();
    ~CDxfElement();
    CDxfElement(const CDxfElement& e);
    CDxfElement(CDxfElement&& e) noexcept;
    // Deep copy: the record of the current kind is deleted, the other's copied into a new one.
    CDxfElement& operator=(const CDxfElement& e);
    CDxfElement& operator=(CDxfElement&& e) noexcept;

    // An element that takes over a record (the reader hands freshly read records this way).
    explicit CDxfElement(CDxfLinie r);
    explicit CDxfElement(CDxfBogen r);
    explicit CDxfElement(CDxfEinfuegung r);
    explicit CDxfElement(CDxfBlock r);
    explicit CDxfElement(CDxfLayer r);
    explicit CDxfElement(CDxfPolylinie r);
    explicit CDxfElement(CDxfLwPolylinie r);
    explicit CDxfElement(CDxfVertex r);
    explicit CDxfElement(CDxfKreis r);

    int m_nArt = LEER;
    // Only the pointer of the current kind is set.
    std::unique_ptr<CDxfLinie> m_pLinie;
    std::unique_ptr<CDxfBogen> m_pBogen;
    std::unique_ptr<CDxfEinfuegung> m_pEinfuegung;
    std::unique_ptr<CDxfBlock> m_pBlock;
    std::unique_ptr<CDxfLayer> m_pLayer;
    std::unique_ptr<CDxfPolylinie> m_pPolylinie;
    std::unique_ptr<CDxfLwPolylinie> m_pLwPolylinie;
    std::unique_ptr<CDxfVertex> m_pVertex;
    std::unique_ptr<CDxfKreis> m_pKreis;

private:
    void LoescheRecord();
};
