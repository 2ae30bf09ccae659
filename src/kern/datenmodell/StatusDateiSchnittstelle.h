#pragma once
// The job status file as the layers below the jobs see it: the program context starts it, and
// the head list tells it of every head it adds or replaces.

#include <string>

class CBgKopfdaten;

class IStatusDatei {
public:
    virtual ~IStatusDatei() = default;
    // Restores the job that was current when the program last ran; 0 when a marker was read.
    virtual int LeseAktuellenJob() = 0;
    // Brings the status line of one pass up to date; 0 on success (also for a head that
    // belongs to no job).
    virtual int AktualisiereBg(const CBgKopfdaten& kopf) = 0;
    // The name of the current job's file; empty while no job is current.
    virtual std::string AktuellerJob() const { return {}; }
};
