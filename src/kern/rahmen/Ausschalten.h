#pragma once
// Switching the machine PC off, after the program has closed.

class IAusschalten {
public:
    virtual ~IAusschalten() = default;
    // false when the system refused or the request could not be made.
    virtual bool Ausschalten() = 0;
};
