#pragma once
// A disk that fills up: while it lives, the atomic writers of the code under test write through
// it, and the write that would pass n bytes in all fails with ENOSPC. It fails once; later
// writes go through, as after freeing space.

#include "plattform/AtomareDatei.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace kervtest {

class CVollePlatte final : public plattform::IDateiSchreiben {
public:
    explicit CVollePlatte(std::size_t nGrenze) : m_nGrenze(nGrenze) {}

    ssize_t Schreibe(int fd, const void* daten, std::size_t n) override
    {
        if (m_bVoll)
            return plattform::SystemSchreiben().Schreibe(fd, daten, n);
        if (m_nGeschrieben >= m_nGrenze) {
            m_bVoll = true;
            errno = ENOSPC;
            return -1;
        }
        const ssize_t r =
            plattform::SystemSchreiben().Schreibe(fd, daten, std::min(n, m_nGrenze - m_nGeschrieben));
        if (r > 0)
            m_nGeschrieben += static_cast<std::size_t>(r);
        return r;
    }
    bool WarVoll() const { return m_bVoll; }

private:
    std::size_t m_nGrenze;
    std::size_t m_nGeschrieben = 0;
    bool m_bVoll = false;
    plattform::CSchreibenErsatz m_ersatz{*this};
};

} // namespace kervtest
