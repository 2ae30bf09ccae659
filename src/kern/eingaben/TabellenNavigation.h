#pragma once
// Keyboard navigation of the editable value table: column 0 holds the row labels and is never
// edited, columns 1 .. nSpalten - 1 are walked through row by row.

#include <vector>

struct CZelle {
    int m_nZeile = 0;
    int m_nSpalte = 0;
    bool operator==(const CZelle&) const = default;
};

// Tab, Enter and Down: next row; past the last row row 0 of the next column; past the last
// column back to column 1.
CZelle NaechsteZelle(CZelle aktuell, int nZeilen, int nSpalten);

// Up: previous row; before row 0 the last row of the previous column; before column 1 the
// last column.
CZelle VorherigeZelle(CZelle aktuell, int nZeilen, int nSpalten);

// Column under x for the given column widths: the first whose right edge is at or right of
// x; -1 when x lies right of all columns.
int SpalteBeiX(const std::vector<int>& breiten, int x);
