#pragma once
// Test fixtures of archive files, built byte by byte from the format's field tables and read
// back the same way: a writer and reader of their own, so that the tests do not check the
// archive component against itself.

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace testarchiv {

class CBytes {
public:
    CBytes& Byte(unsigned v) { m_s.push_back(static_cast<char>(v & 0xFF)); return *this; }
    CBytes& Word(unsigned v) { return Byte(v).Byte(v >> 8); }
    CBytes& Long(std::int32_t v) { return Dword(static_cast<std::uint32_t>(v)); }
    CBytes& Dword(std::uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
    CBytes& Double(double d)
    {
        const auto b = std::bit_cast<std::uint64_t>(d);
        return Dword(static_cast<std::uint32_t>(b)).Dword(static_cast<std::uint32_t>(b >> 32));
    }
    CBytes& NeueKlasse(std::string_view name, unsigned schema)
    {
        Word(0xFFFF).Word(schema).Word(static_cast<unsigned>(name.size()));
        m_s.append(name);
        return *this;
    }
    CBytes& KlassenIndex(unsigned index) { return Word(0x8000 | index); }
    CBytes& Text(std::string_view bytes) // below 255 bytes, already in the file's code page
    {
        Byte(static_cast<unsigned>(bytes.size()));
        m_s.append(bytes);
        return *this;
    }
    const std::string& Str() const { return m_s; }

private:
    std::string m_s;
};

class CLeser {
public:
    explicit CLeser(std::string s) : m_s(std::move(s)) {}
    unsigned Byte() { Pruefe(1); return static_cast<unsigned char>(m_s[m_n++]); }
    unsigned Word() { const unsigned lo = Byte(); return lo | (Byte() << 8); }
    std::uint32_t Dword() { const std::uint32_t lo = Word(); return lo | (std::uint32_t(Word()) << 16); }
    double Double()
    {
        const std::uint64_t lo = Dword();
        return std::bit_cast<double>(lo | (std::uint64_t(Dword()) << 32));
    }
    std::string Zeichen(std::size_t n) { Pruefe(n); auto t = m_s.substr(m_n, n); m_n += n; return std::string(t); }
    // A new-class record: returns "name/schema".
    std::string NeueKlasse()
    {
        if (Word() != 0xFFFF)
            throw std::runtime_error("no new-class tag");
        const unsigned schema = Word();
        const unsigned laenge = Word();
        return Zeichen(laenge) + "/" + std::to_string(schema);
    }
    void Ueberspringe(std::size_t n) { Pruefe(n); m_n += n; }
    bool AmEnde() const { return m_n == m_s.size(); }
    std::size_t Position() const { return m_n; }

private:
    void Pruefe(std::size_t n)
    {
        if (n > m_s.size() - m_n)
            throw std::runtime_error("fixture ends early");
    }
    std::string m_s;
    std::size_t m_n = 0;
};

} // namespace testarchiv
