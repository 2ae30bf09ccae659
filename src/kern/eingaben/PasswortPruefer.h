#pragma once
// The one check of the configuration password that every protected setting goes through. The
// typed text is handed over only for the check; no caller ever holds the expected password.

#include <string_view>

class IPasswortPruefer {
public:
    virtual ~IPasswortPruefer() = default;
    // True when the entry is the configuration password (exact, case-sensitive).
    virtual bool Pruefe(std::string_view strEingabe) = 0;
};
