#pragma once
// A screen model that names its own numbers, beside names that only look like definitions.
#define ID_NEBENBEI 7
class CModell {
public:
    static constexpr int IDS_TITEL = 33229;
    static constexpr unsigned ID_LADEN{32832};
    static constexpr int IDS_SPALTEN[2] = {32990, 32991};
    static constexpr int IDC_NAME = 1009;
    bool Ist(unsigned n) const { return n == ID_HILFE || IDS_TITEL != n || n >= ID_LADEN; }
    unsigned m_nID_X = 3;
    const char* m_pText = "ID_Q = 1";
    // IDS_KOMMENTAR = 5
};
