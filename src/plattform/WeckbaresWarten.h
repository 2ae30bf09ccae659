#pragma once
// A wait of a worker thread on its port that another thread can end at once: the wake-up is
// counted, so a wake-up given before the wait still ends it.

namespace plattform {

class CWeckbaresWarten {
public:
    CWeckbaresWarten();
    ~CWeckbaresWarten();
    CWeckbaresWarten(const CWeckbaresWarten&) = delete;
    CWeckbaresWarten& operator=(const CWeckbaresWarten&) = delete;

    // Callable from any thread; a wake-up stays pending until the next wait takes it.
    void Wecke();

    enum class EErgebnis { Lesbar, Geweckt, Abgelaufen, PortGestoert };
    // Waits up to nMs for nPortFd (-1: none) to become readable or for a wake-up, whichever
    // comes first. A pending wake-up is taken; when both happened, Lesbar wins. PortGestoert: the
    // port reports hang-up or error, which stays so for ever, so the caller must stop watching it.
    EErgebnis Warte(int nPortFd, int nMs);

private:
    int m_fd = -1;
};

} // namespace plattform
