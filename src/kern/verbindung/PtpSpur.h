#pragma once
// The communication trace: one line per call, as bytes of the code page the caller chose.
// Callers compose a line only while Aktiv() says the machine type's trace switch is on.

#include <string>

class IPtpSpur {
public:
    virtual ~IPtpSpur() = default;
    virtual bool Aktiv() const = 0;
    virtual void ptp_test(const std::string& text) = 0;
};
