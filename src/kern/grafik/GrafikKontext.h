#pragma once
// What the drawings take from the program context: the colour record whose colours every new
// drawing's table gets, and the directory of the fixture drawings. The program context
// announces its own for its lifetime; without one, drawings get the default colours and no
// fixture is found.

#include <string>

class CBgFarbParameter;

struct CGrafikKontext {
    const CBgFarbParameter* pFarbParameter = nullptr;
    const std::string* pAnlagenVerzeichnis = nullptr;
};

// Announces the context (null: none) and returns the one announced before.
const CGrafikKontext* SetzeGrafikKontext(const CGrafikKontext* pKontext);
const CGrafikKontext* GrafikKontext();

// Announces a context for the lifetime of this object; the one before comes back after it.
class CGrafikKontextAnmeldung {
public:
    CGrafikKontextAnmeldung(const CBgFarbParameter* pFarben, const std::string* pAnlagenVerzeichnis)
        : m_Kontext{pFarben, pAnlagenVerzeichnis}, m_pVorher(SetzeGrafikKontext(&m_Kontext))
    {
    }
    ~CGrafikKontextAnmeldung() { SetzeGrafikKontext(m_pVorher); }
    CGrafikKontextAnmeldung(const CGrafikKontextAnmeldung&) = delete;
    CGrafikKontextAnmeldung& operator=(const CGrafikKontextAnmeldung&) = delete;

private:
    CGrafikKontext m_Kontext;
    const CGrafikKontext* m_pVorher;
};
