#pragma once
// What the production coordination asks of the set-up thread: transfer one main program to the
// NC. Called every coordination cycle while the transfer is wanted; a test can stand in for it.

class IProgrammUebertragung {
public:
    virtual ~IProgrammUebertragung() = default;
    // 1 the program was transferred, -1 the transfer failed, 0 not finished yet. *pLaeuft is set
    // to 1 once the NC has asked for the second continuation of this transfer (never reset here).
    virtual int UebertrageProgramm(int nProgrammNr, int* pLaeuft) = 0;
};
