#pragma once
// Seconds and milliseconds of the local time, read anew by every call. Only for time stamps and
// callers that want the wall clock; intervals are measured on the monotonic clock.

class CZeitFunktion {
public:
    int Sekunde() const;      // 0..59 (60 in a leap second)
    int Millisekunde() const; // 0..999
};
