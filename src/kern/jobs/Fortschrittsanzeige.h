#pragma once
// A progress bar that a long file operation moves; the user interface shows it, tests record it.

class IFortschrittsanzeige {
public:
    virtual ~IFortschrittsanzeige() = default;
    virtual void SetzeBereich(int nVon, int nBis) = 0;
    virtual void SetzePosition(int nPosition) = 0;
};
