#pragma once
// What a screen model needs to know of the other screens; the frame answers from its screen
// management, a test from a table.

#include <string_view>

class IBildschirmLage {
public:
    virtual ~IBildschirmLage() = default;
    virtual bool IstOffen(std::string_view strRahmenKlasse) const = 0;
    virtual bool HatVorlage(std::string_view strDokumentKlasse) const = 0;
};
