#pragma once
// The cycles of the machine tick as one protocol: "P" for each PLC cycle, "K" for each
// coordination cycle, "A" for each alarm part, so that a test sees their order; a hook runs once
// inside the next PLC cycle or alarm part (to tick again from inside a tick, or to throw).

#include "kern/anwendung/KoordinationsTakt.h"

#include <functional>
#include <string>
#include <utility>

namespace kervtest {

class CZyklusProtokoll : public IKoordinationsZyklus {
public:
    struct SPlc : IPlcZyklus {
        explicit SPlc(CZyklusProtokoll* q) : p(q) {}
        CZyklusProtokoll* p;
        void Zyklus() override
        {
            p->m_str += 'P';
            // Taken out before it runs, so it may tick again itself.
            if (auto f = std::exchange(p->m_beiPlc, nullptr))
                f();
        }
    };
    void Zyklus() override { m_str += 'K'; }
    void AlarmZyklus() override
    {
        m_str += 'A';
        if (auto f = std::exchange(m_beiAlarm, nullptr))
            f();
    }
    IPlcZyklus& Plc() { return m_plc; }

    std::string m_str;
    std::function<void()> m_beiPlc;   // once, inside the next PLC cycle
    std::function<void()> m_beiAlarm; // once, inside the next alarm part
    SPlc m_plc{this};
};

} // namespace kervtest
