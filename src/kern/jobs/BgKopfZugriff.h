#pragma once
// The program-wide list of machining-pass heads as the jobs need it. The list itself belongs to
// the data model; the program context hands the jobs an adapter, tests a fake.

#include <cstddef>
#include <string>

class CBgKopfdaten;

class IBgKopfZugriff {
public:
    virtual ~IBgKopfZugriff() = default;
    // The heads, sorted ascending by pass name.
    virtual std::size_t Anzahl() const = 0;
    virtual const CBgKopfdaten& Kopf(std::size_t i) const = 0;
    // Adds the head or replaces the head of the same pass name, keeps the list sorted and
    // tells the status file of it (which then updates that pass's status line).
    virtual void AktualisiereKopf(const CBgKopfdaten& kopf) = 0;
};

// Index of the head of that name in the sorted list, or -1.
long SucheBgKopf(const IBgKopfZugriff& liste, const std::string& strBgName);
