#pragma once
// The label layout "Etikett" of the label directory: a small XML file of ours in place of a
// report kit's project. Sizes in millimetres, font sizes in points:
//
//   <Etikett breite="70" hoehe="50">
//     <Feld name="AuftragsNr" x="2" y="2" breite="32" hoehe="5" schrift="9"/>
//     <Feld name="BarCode" x="2" y="28" breite="50" hoehe="16"/>
//   </Etikett>
//
// The label is 10 to 300 mm wide and high; each field names one of the eight label variables
// at most once, its box lies inside the label and is at least 1 mm each way; "schrift" (4 to
// 72 points) is required for the text fields, the bar code has none. A variable without a
// field is not printed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SEtikettFeld {
    int nVariable = 0; // index into the label variables (EtikettVariablen)
    double dX = 0, dY = 0, dBreite = 0, dHoehe = 0;
    double dSchrift = 0; // points; 0 for the bar code
};

class CEtikettenLayout {
public:
    static constexpr const char* DATEINAME = "Etikett";

    // The layout, or nullopt with the reason.
    static std::optional<CEtikettenLayout> AusText(std::string_view text, std::string* pGrund);

    double m_dBreite = 0;
    double m_dHoehe = 0;
    std::vector<SEtikettFeld> m_aFelder;
};
