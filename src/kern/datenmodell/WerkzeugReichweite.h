#pragma once
// The NC writer's check whether a tool reaches an element's machining position on its side.
// The tool search needs it for disc cutters; the NC generation implements it.

class CBasisEintrag;

class IWerkzeugReichweite {
public:
    virtual ~IWerkzeugReichweite() = default;

    // Non-zero when the tool on place nPlatz reaches the element's machining position; then
    // *pdErgebnis holds the reach. dSchneidenlaenge is the cutting length to allow for (0 for
    // none).
    virtual int PruefeWerkzeugReichweite(const CBasisEintrag& eintrag, double* pdErgebnis,
                                         double dSchneidenlaenge, int nPlatz) = 0;
};
