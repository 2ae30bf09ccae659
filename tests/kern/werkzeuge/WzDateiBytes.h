#pragma once
// Tool records as bytes, written and read by hand from the field table of the tool file, apart
// from the archive component, so that tests can build files of older schemas and check the
// bytes the program writes.

#include "kern/werkzeuge/WzDaten.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace wzbytes {

class CSchreiber {
public:
    void W(std::uint16_t v) { m_s += static_cast<char>(v & 0xFF); m_s += static_cast<char>(v >> 8); }
    void L(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            m_s += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void D(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            m_s += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    // Short strings only (below 255 bytes), code page 1252 bytes as given.
    void S(const std::string& cp1252)
    {
        m_s += static_cast<char>(cp1252.size());
        m_s += cp1252;
    }
    void NeueKlasse(std::uint16_t schema)
    {
        W(0xFFFF);
        W(schema);
        W(8);
        m_s += "CWzDaten";
    }
    std::string& Bytes() { return m_s; }

private:
    std::string m_s;
};

// The fields a record of the given schema holds, in file order (no class record). Strings
// must be ASCII here.
inline void SchreibeFelder(CSchreiber& s, const CWzDaten& d, int schema)
{
    s.W(d.m_nPlatz);
    s.D(d.m_dReserviert1);
    s.D(d.m_dReserviert2);
    s.W(d.m_nReserviert1);
    s.W(d.m_nReserviert2);
    s.W(d.m_nReserviert3);
    s.W(d.m_nStatus);
    s.D(d.m_dLaenge1);
    s.D(d.m_dLaenge2);
    s.D(d.m_dRadius1);
    s.D(d.m_dRadius2);
    s.D(d.m_dSchneidenlaenge);
    s.D(d.m_dVorschubBohren);
    s.D(d.m_dVorschubFraesen);
    s.D(d.m_dDrehzahl);
    s.D(d.m_dAufnahmeLaenge1);
    s.D(d.m_dAufnahmeRadius1);
    s.W(d.m_nTyp);
    s.S(d.m_strAufnahme);
    s.L(d.m_lReserviert);
    s.W(d.m_nGewindeart);
    s.D(d.m_dGewindegroesse);
    s.W(d.m_nMaterial);
    if (schema >= 2) {
        s.L(d.m_nSpruehintervall);
        s.L(d.m_bSpruehduese1);
        s.L(d.m_bSpruehduese2);
    }
    if (schema >= 3) {
        s.L(d.m_bWinkelkopf);
        s.L(d.m_nWinkelkopfRichtung);
        s.D(d.m_adWinkelkopf[0]);
        s.D(d.m_adWinkelkopf[1]);
    }
    if (schema >= 4)
        for (int i = 2; i < 6; ++i)
            s.D(d.m_adWinkelkopf[i]);
    if (schema >= 5) {
        s.S(d.m_strWinkelkopf);
        s.D(d.m_dKernbohrung);
        s.D(d.m_dSteigung);
        s.D(d.m_dKorrekturfaktor);
    }
    if (schema >= 7) {
        s.W(d.m_nReserviert4);
        s.D(d.m_dReserviert3);
        s.D(d.m_dLaenge3);
        s.D(d.m_dRadius3);
    }
    if (schema >= 8)
        s.S(d.m_strName);
    if (schema >= 9) {
        s.D(d.m_dAufnahmeLaenge2);
        s.D(d.m_dAufnahmeRadius2);
    }
    if (schema >= 10)
        s.D(d.m_dWinkel);
}

// A whole tool file of the given schema: count, then the records, with class records (the
// full one first, then references 0x8001) unless schema 1 is written without them.
inline std::string Datei(const std::vector<CWzDaten>& tabelle, int schema, bool mitKlassen = true)
{
    CSchreiber s;
    s.W(static_cast<std::uint16_t>(tabelle.size()));
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        if (mitKlassen) {
            if (i == 0)
                s.NeueKlasse(static_cast<std::uint16_t>(schema));
            else
                s.W(0x8001);
        }
        SchreibeFelder(s, tabelle[i], schema);
    }
    return s.Bytes();
}

// Reads little-endian values from bytes; throws when the data end.
class CLeser {
public:
    explicit CLeser(const std::string& b) : m_b(b) {}
    std::uint16_t W() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    std::int32_t L()
    {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    double D()
    {
        std::uint64_t u = 0;
        for (int i = 0; i < 8; ++i)
            u |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    std::string S()
    {
        const unsigned n = Byte();
        if (n == 0xFF)
            throw std::runtime_error("long strings are not expected here");
        std::string t;
        for (unsigned i = 0; i < n; ++i)
            t += static_cast<char>(Byte());
        return t;
    }
    std::string Roh(std::size_t n)
    {
        std::string t;
        for (std::size_t i = 0; i < n; ++i)
            t += static_cast<char>(Byte());
        return t;
    }
    std::size_t Position() const { return m_n; }
    bool AmEnde() const { return m_n == m_b.size(); }

private:
    unsigned Byte()
    {
        if (m_n >= m_b.size())
            throw std::runtime_error("end of data");
        return static_cast<unsigned char>(m_b[m_n++]);
    }
    const std::string& m_b;
    std::size_t m_n = 0;
};

// The fields of a schema 10 record in file order.
inline CWzDaten LeseFelder10(CLeser& l)
{
    CWzDaten d;
    d.m_nPlatz = l.W();
    d.m_dReserviert1 = l.D();
    d.m_dReserviert2 = l.D();
    d.m_nReserviert1 = l.W();
    d.m_nReserviert2 = l.W();
    d.m_nReserviert3 = l.W();
    d.m_nStatus = l.W();
    d.m_dLaenge1 = l.D();
    d.m_dLaenge2 = l.D();
    d.m_dRadius1 = l.D();
    d.m_dRadius2 = l.D();
    d.m_dSchneidenlaenge = l.D();
    d.m_dVorschubBohren = l.D();
    d.m_dVorschubFraesen = l.D();
    d.m_dDrehzahl = l.D();
    d.m_dAufnahmeLaenge1 = l.D();
    d.m_dAufnahmeRadius1 = l.D();
    d.m_nTyp = l.W();
    d.m_strAufnahme = l.S();
    d.m_lReserviert = l.L();
    d.m_nGewindeart = l.W();
    d.m_dGewindegroesse = l.D();
    d.m_nMaterial = l.W();
    d.m_nSpruehintervall = l.L();
    d.m_bSpruehduese1 = l.L();
    d.m_bSpruehduese2 = l.L();
    d.m_bWinkelkopf = l.L();
    d.m_nWinkelkopfRichtung = l.L();
    for (double& w : d.m_adWinkelkopf)
        w = l.D();
    d.m_strWinkelkopf = l.S();
    d.m_dKernbohrung = l.D();
    d.m_dSteigung = l.D();
    d.m_dKorrekturfaktor = l.D();
    d.m_nReserviert4 = l.W();
    d.m_dReserviert3 = l.D();
    d.m_dLaenge3 = l.D();
    d.m_dRadius3 = l.D();
    d.m_strName = l.S();
    d.m_dAufnahmeLaenge2 = l.D();
    d.m_dAufnahmeRadius2 = l.D();
    d.m_dWinkel = l.D();
    return d;
}

} // namespace wzbytes
