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
};

// A definition file's read position as a line source.
class CBasisFileQuelle final : public IZeilenquelle {
public:
    explicit CBasisFileQuelle(CBasisFileLeser& leser) : m_Leser(leser) {}
    int LeseZeile(std::string& zeile) override { return m_Leser.LeseZeile(zeile); }

private:
    CBasisFileLeser& m_Leser;
};
