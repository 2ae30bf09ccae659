#pragma once
// The PC's end of the line for the simulator's tests: raw bytes with real-time bounds, and a
// small 3964R of its own (the higher-priority station) so that the simulator is checked
// against a second, independent reading of the procedure. The simulator's time limits run on a
// clock only its test moves, so what it is to send comes whenever its thread gets a processor:
// a default bound only ends a hung run; a test that expects silence names its own short one.

#include "Pty.h"
#include "Steuerzeichen.h"
#include "testhilfe/Frist.h"

#include <chrono>
#include <optional>
#include <string>
#include <unistd.h>

namespace maschinensimulator {

class CPcSeite {
public:
    static constexpr int FRIST_MS = 20000;

    explicit CPcSeite(const std::string& strPfad) : m_fd(CPty::OeffneSeriell(strPfad)) {}
    ~CPcSeite() { Schliesse(); }
    CPcSeite(const CPcSeite&) = delete;
    CPcSeite& operator=(const CPcSeite&) = delete;

    bool Offen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    void Schliesse()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // A full line takes more once the far end has read from it.
    void Schreibe(const Bytes& b)
    {
        std::size_t n = 0;
        kervtest::WarteBis(
            [&] {
                const ssize_t r = ::write(m_fd, b.data() + n, b.size() - n);
                if (r > 0)
                    n += static_cast<std::size_t>(r);
                return n == b.size();
            },
            std::chrono::seconds(10));
    }
    void Schreibe(std::uint8_t b) { Schreibe(Bytes{b}); }

    std::optional<std::uint8_t> Lese(int nMs = FRIST_MS)
    {
        std::uint8_t b = 0;
        if (kervtest::WarteBis([&] { return ::read(m_fd, &b, 1) == 1; }, std::chrono::milliseconds(nMs)))
            return b;
        return std::nullopt;
    }
    Bytes LeseN(std::size_t n, int nMs = FRIST_MS)
    {
        Bytes b;
        while (b.size() < n) {
            const auto c = Lese(nMs);
            if (!c)
                break;
            b.push_back(*c);
        }
        return b;
    }
    bool Still(int nMs) { return !Lese(nMs).has_value(); }

    static Bytes Rahmen(const Bytes& daten)
    {
        Bytes r;
        std::uint8_t bcc = 0;
        for (std::uint8_t b : daten) {
            r.push_back(b);
            if (b == DLE)
                r.push_back(b);
        }
        r.push_back(DLE);
        r.push_back(ETX);
        for (std::uint8_t b : r)
            bcc ^= b;
        r.push_back(bcc);
        return r;
    }

    struct SRahmen {
        Bytes daten;
        bool bBccOk = false;
    };
    // The frame after our DLE, up to and including the BCC.
    std::optional<SRahmen> LeseRahmen(int nMs = FRIST_MS)
    {
        SRahmen r;
        std::uint8_t bcc = 0;
        for (;;) {
            auto c = Lese(nMs);
            if (!c)
                return std::nullopt;
            bcc ^= *c;
            if (*c != DLE) {
                r.daten.push_back(*c);
                continue;
            }
            auto d = Lese(nMs);
            if (!d)
                return std::nullopt;
            bcc ^= *d;
            if (*d == DLE) {
                r.daten.push_back(DLE);
            } else if (*d == ETX) {
                const auto b = Lese(nMs);
                if (!b)
                    return std::nullopt;
                r.bBccOk = *b == bcc;
                return r;
            } else {
                return std::nullopt;
            }
        }
    }

    bool SendeBlock(const Bytes& daten)
    {
        Schreibe(STX);
        if (Lese() != DLE)
            return false;
        Schreibe(Rahmen(daten));
        return Lese() == DLE;
    }
    std::optional<Bytes> EmpfangeBlock(int nMs = FRIST_MS)
    {
        if (Lese(nMs) != STX)
            return std::nullopt;
        Schreibe(DLE);
        const auto r = LeseRahmen();
        if (!r || !r->bBccOk)
            return std::nullopt;
        Schreibe(DLE);
        return r->daten;
    }

private:
    int m_fd;
};

} // namespace maschinensimulator
