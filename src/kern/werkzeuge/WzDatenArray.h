#pragma once
// The tool table: one record per place, index = place number, element 0 without a tool.

#include "kern/werkzeuge/WzDaten.h"

#include <cstddef>
#include <vector>

class CWzDatenArray {
public:
    int GetSize() const { return static_cast<int>(m_aDaten.size()); }
    // New elements are initial records; their place numbers are the caller's to set.
    void SetSize(int n) { m_aDaten.resize(static_cast<std::size_t>(n)); }
    CWzDaten& operator[](int i) { return m_aDaten.at(static_cast<std::size_t>(i)); }
    const CWzDaten& operator[](int i) const { return m_aDaten.at(static_cast<std::size_t>(i)); }
    auto begin() { return m_aDaten.begin(); }
    auto end() { return m_aDaten.end(); }
    auto begin() const { return m_aDaten.begin(); }
    auto end() const { return m_aDaten.end(); }

    bool operator==(const CWzDatenArray&) const = default;

    // Storing: the element count, then every record. Loading replaces the table only when the
    // whole file was read without fault and returns whether it was; a count larger than the
    // data could hold is a fault found before anything is allocated.
    bool Serialize(plattform::CArchiv& ar);

private:
    std::vector<CWzDaten> m_aDaten;
};
