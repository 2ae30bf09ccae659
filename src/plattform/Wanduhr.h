#pragma once
// The local calendar time behind an interface, so that files stamped with it can be compared
// byte for byte in tests.

#include <filesystem>

namespace plattform {

struct SOrtszeit {
    int nTag = 1;     // 1..31
    int nMonat = 1;   // 1..12
    int nJahr = 1970; // full year
    int nStunde = 0;
    int nMinute = 0;
    int nSekunde = 0;
};

class IWanduhr {
public:
    virtual ~IWanduhr() = default;
    virtual SOrtszeit Jetzt() const = 0;
};

// The system's local time.
class CSystemWanduhr final : public IWanduhr {
public:
    SOrtszeit Jetzt() const override;
};

// The one system clock of the process, for a part that runs without the program's (a frame test).
const IWanduhr& SystemWanduhr();

// The local time of a file time (a file's last write).
SOrtszeit OrtszeitVon(std::filesystem::file_time_type t);

// Always the time it was given.
class CFesteWanduhr final : public IWanduhr {
public:
    explicit CFesteWanduhr(SOrtszeit t) : m_t(t) {}
    SOrtszeit Jetzt() const override { return m_t; }
    void Stelle(SOrtszeit t) { m_t = t; }

private:
    SOrtszeit m_t;
};

} // namespace plattform
