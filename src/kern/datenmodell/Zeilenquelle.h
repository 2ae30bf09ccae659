#pragma once
// Where a statement block reads its further lines: a definition file or a macro file read
// line by line.

#include "kern/datenmodell/BasisFileLeser.h"

#include <string>

class IZeilenquelle {
public:
    virtual ~IZeilenquelle() = default;
    // The next line into zeile and its length (0 for an empty line); at the end -1 and zeile
    // unchanged.
    virtual int LeseZeile(std::string& zeile) = 0;
    // The line read last split as an assignment, when the source keeps it so and zeile still
    // holds that line; nullptr otherwise.
    virtual const SZuweisungsTeile* Zuweisung(const std::string& /*zeile*/) const
    {
        return nullptr;
    }
};

// A definition file's read position as a line source.
class CBasisFileQuelle final : public IZeilenquelle {
public:
    explicit CBasisFileQuelle(CBasisFileLeser& leser) : m_Leser(leser) {}
    int LeseZeile(std::string& zeile) override { return m_Leser.LeseZeile(zeile); }
    const SZuweisungsTeile* Zuweisung(const std::string& zeile) const override
    {
        return m_Leser.Zuweisung(zeile);
    }

private:
    CBasisFileLeser& m_Leser;
};
