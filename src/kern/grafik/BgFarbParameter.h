#pragma once
// Forty colours of the 2D drawings with their defaults, loaded from and saved to a text file of
// forty decimal COLORREF values, one a line. Seven of them colour every new DXF drawing.

#include <array>
#include <cstdint>
#include <filesystem>

class CBgFarbParameter {
public:
    static constexpr int ANZAHL = 40;

    CBgFarbParameter();
    virtual ~CBgFarbParameter() = default;

    void SetzeStandardFarben();
    // Reads the colours present in the file into the record, in order; a value that cannot be
    // read ends the reading and leaves that colour and all later ones. False for an empty file
    // name or a file that cannot be opened.
    bool LeseDatei();
    // Replaces the file atomically; false for an empty file name or a failed write, which
    // leaves the old file.
    bool SchreibeDatei() const;

    static std::uint32_t StandardFarbe(int nIndex);

    std::filesystem::path m_strDateiname;
    std::array<std::uint32_t, ANZAHL> m_aFarben{};
};
