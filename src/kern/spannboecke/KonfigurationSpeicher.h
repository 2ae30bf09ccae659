#pragma once
// What the clamp administration needs of its owning document: saving the configuration
// under its current path after clamp positions were taken over.

class IKonfigurationSpeicher {
public:
    virtual ~IKonfigurationSpeicher() = default;
    // Writes all configuration archives; false when a write failed (already reported).
    virtual bool SpeichereKonfiguration() = 0;
};
