#pragma once
// Steady clock behind an interface, so that time limits can be tested without waiting.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace plattform {

class IUhr {
public:
    using Zeitpunkt = std::chrono::steady_clock::time_point;
    virtual ~IUhr() = default;
    virtual Zeitpunkt Jetzt() const = 0;

    // Milliseconds since a fixed but arbitrary start, like a tick counter.
    std::int64_t Millisekunden() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Jetzt().time_since_epoch())
            .count();
    }
};

class CSystemUhr final : public IUhr {
public:
    Zeitpunkt Jetzt() const override { return std::chrono::steady_clock::now(); }
};

// A clock that only moves when told; safe to read from other threads.
class CStellbareUhr final : public IUhr {
public:
    Zeitpunkt Jetzt() const override { return Zeitpunkt(std::chrono::nanoseconds(m_ns.load())); }
    void Vorstellen(std::chrono::nanoseconds d) { m_ns += d.count(); }
    void Stelle(Zeitpunkt t) { m_ns = t.time_since_epoch().count(); }

private:
    std::atomic<std::int64_t> m_ns{0};
};

} // namespace plattform
