#pragma once
// The R-parameter dialog without its window: six rows of R number, value and display format,
// the write number and value, and the flags through which the machine side learns what to
// fetch and what to write.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The text of a value in one of the five display formats ("Dezimal", "Binär 8-Bit",
// "Binär 16-Bit", "Hexadezimal", "Fließkomma"). Integer formats truncate the value and
// saturate it to 32 bits, so the hexadecimal form is always the 32-bit pattern.
std::string FormatiereRWert(double dWert, int nFormat);

class CRParameterModell {
public:
    static constexpr int kZeilen = 6;
    static constexpr std::array<int, kZeilen> kNummerIds = {1161, 1162, 1164, 1166, 1270, 1271};
    static constexpr std::array<int, kZeilen> kWertIds = {1340, 1150, 1152, 1319, 1159, 1327};
    static constexpr std::array<int, kZeilen> kFormatIds = {1259, 1151, 1153, 1156, 1324, 1160};
    static constexpr int IDC_SCHREIB_NUMMER = 1172;
    static constexpr int IDC_SCHREIB_TEXT = 1178;
    static constexpr int IDC_UEBERNAHME = 1179;
    static constexpr std::array<std::string_view, 5> kFormate = {
        "Dezimal", "Binär 8-Bit", "Binär 16-Bit", "Hexadezimal", "Fließkomma"};

    // Opening: rows R1..R6 with value 0 in format 0; the values are to be fetched.
    CRParameterModell();

    // A format chosen in a row's combo box; an invalid item or the same format changes nothing.
    void WaehleFormat(int nZeile, int nFormat);
    // A row's R-number edit lost the focus with this text.
    void SetzeRNummer(int nZeile, std::string_view text);
    void SetzeSchreibNummer(std::string_view text);
    // "Übernahme": the write text becomes the value to write.
    void Uebernahme(std::string_view text);
    // The machine side delivered values (WM_RPARAMETER_NEU): all rows shown anew.
    void NeueWerte(const std::array<double, kZeilen>& adWerte);

    const std::string& WertText(int nZeile) const { return m_astrWert.at(nZeile); }

    int m_bAnfordern = 1;
    int m_bSchreiben = 0;
    std::array<std::int16_t, kZeilen> m_anFormat{};
    std::array<std::int16_t, kZeilen> m_anAngefordert{};
    std::array<double, kZeilen> m_adWert{};
    double m_dSchreibWert = 0.0;
    std::array<int, kZeilen> m_anRNummer{};
    int m_nSchreibNummer = 0;
    std::string m_strSchreibText;

private:
    void Formatiere();
    std::array<std::string, kZeilen> m_astrWert;
};
