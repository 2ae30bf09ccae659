#pragma once
// The clamp masks of a set-up into the PLC image: output bytes 272-275 carry the masks of
// clamp groups 1-4 and go out with the next cycle's outputs.

#include "kern/plc/PlcAbbild.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"

class CPlcSpannbockMasken final : public ISpannbockMaskenAusgabe {
public:
    static constexpr std::size_t kErstesByte = plc::kAusSpannbockMasken;

    // The image must outlive the adapter; it is written on the user-interface thread only.
    explicit CPlcSpannbockMasken(CPlcAbbild& abbild) : m_Abbild(abbild) {}

    void SchreibeSpannbockMasken(const std::array<std::uint8_t, 4>& abMasken) override
    {
        for (std::size_t g = 0; g < abMasken.size(); ++g)
            m_Abbild[kErstesByte + g] = abMasken[g];
    }

private:
    CPlcAbbild& m_Abbild;
};
