#pragma once
// A settable clock that a helper thread moves on, for tests of threads that keep time limits
// against each other (a line procedure and its far end). Moved only while the threads of the
// exchange all sleep, a limit runs out because the other side kept quiet, never because a
// loaded machine kept a thread from its processor. Needs no test framework (a benchmark's
// fixture includes it too). Linux only: the threads' states come from /proc.

#include "plattform/Uhr.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace kervtest {

// The state letter of a thread of this process ('R' running or waiting for a processor, 'S'
// asleep, 'D' in the kernel, ...); 0 once it has ended.
inline char ThreadZustand(pid_t nId)
{
    std::ifstream f("/proc/self/task/" + std::to_string(nId) + "/stat");
    std::string zeile;
    if (!std::getline(f, zeile))
        return 0;
    // "id (name) state ...": the name may hold blanks and parentheses, the state follows the last ')'.
    const auto n = zeile.rfind(')');
    return n == std::string::npos || n + 2 >= zeile.size() ? 'R' : zeile[n + 2];
}

// Whether every one of these threads sleeps (waits for a character, a lock or a timer) rather
// than running or waiting for a processor. A thread not started yet (id 0) counts as running,
// one that has ended as asleep.
inline bool SchlafenAlle(std::initializer_list<pid_t> threads)
{
    for (const pid_t nId : threads) {
        if (nId <= 0)
            return false;
        const char c = ThreadZustand(nId);
        if (c != 0 && c != 'S')
            return false;
    }
    return true;
}

// Whether every thread of this process but the caller sleeps: for a run whose threads the test
// does not name one by one (they start and end inside the program). A thread that is ending
// counts as asleep.
inline bool SchlafenAlleAnderen()
{
    const std::string ich = std::to_string(::gettid());
    std::error_code e;
    for (const auto& eintrag : std::filesystem::directory_iterator("/proc/self/task", e)) {
        const std::string name = eintrag.path().filename().string();
        if (name == ich)
            continue;
        const char c = ThreadZustand(static_cast<pid_t>(std::stol(name)));
        if (c != 0 && c != 'S' && c != 'Z' && c != 'X')
            return false;
    }
    return !e;
}

// Moves a settable clock on by a step every real millisecond while it lives. Given a condition,
// only in the milliseconds in which it holds: a time limit of one end then runs out only while
// the other end is waiting too, never because a loaded machine kept that end from its processor.
class CUhrTreiber {
public:
    explicit CUhrTreiber(plattform::CStellbareUhr& uhr,
                         std::chrono::milliseconds schritt = std::chrono::milliseconds(5),
                         std::function<bool()> bedingung = {})
        : m_schritt(schritt), m_bedingung(std::move(bedingung)), m_thread([this, &uhr] {
              while (!m_bStopp) {
                  if (!m_bedingung || m_bedingung()) {
                      uhr.Vorstellen(m_schritt);
                      ++m_nSchritte;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~CUhrTreiber()
    {
        m_bStopp = true;
        m_thread.join();
    }
    CUhrTreiber(const CUhrTreiber&) = delete;
    CUhrTreiber& operator=(const CUhrTreiber&) = delete;

    // How far this driver has moved the clock; jumps a test makes come on top. On a loaded
    // machine the driver falls behind real time, and so does everything timed on the clock.
    std::chrono::milliseconds Gefahren() const { return m_schritt * m_nSchritte.load(); }

private:
    const std::chrono::milliseconds m_schritt;
    const std::function<bool()> m_bedingung;
    std::atomic<bool> m_bStopp{false};
    std::atomic<std::int64_t> m_nSchritte{0};
    std::thread m_thread;
};

} // namespace kervtest
