/*
 * Turns the port table's text into a map from port number to device path and answers lookups from
 * it. LadeDatei reads the bytes and hands them to AusText, which checks line by line and keeps
 * what passes. Faults go to an optional list and do not stop the parse, so the good lines still
 * count.
 */
#include "plattform/Schnittstellentabelle.h"

#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

#include <cerrno>
#include <cstring>

namespace plattform {

namespace {

constexpr int MAX_PORT = 256;

std::string_view Getrimmt(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool HatSteuerzeichen(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// The port number of "COM<n>", 0 when the key is anything else.
int PortNummer(std::string_view schluessel)
{
    // A key shorter than three characters fails here, so the substr(3) below cannot throw. The
    // match is case-sensitive.
    if (schluessel.substr(0, 3) != "COM")
        return 0;
    const std::string_view ziffern = schluessel.substr(3);
    // Three digits at most keep n from overflowing, and refusing a leading zero leaves one
    // spelling per port: "COM4" passes, "COM04" and "COM0" do not.
    if (ziffern.empty() || ziffern.size() > 3 || ziffern.front() == '0')
        return 0;
    int n = 0;
    for (char c : ziffern) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n <= MAX_PORT ? n : 0;
}

} // namespace

CSchnittstellentabelle CSchnittstellentabelle::AusText(std::string_view text, std::vector<SProblem>* pProbleme)
{
    CSchnittstellentabelle t;
    auto problem = [&](int nZeile, const std::string& zeile, const char* grund) {
        if (pProbleme)
            pProbleme->push_back({nZeile, zeile, grund});
    };
    int nZeile = 0;
    for (const std::string& roh : TeileZeilen(text)) {
        ++nZeile;
        const std::string_view zeile = Getrimmt(roh);
        if (zeile.empty() || zeile.front() == ';')
            continue;
        // Only the first '=' splits the line, so a device path may contain one.
        const std::size_t gleich = zeile.find('=');
        if (gleich == std::string_view::npos) {
            problem(nZeile, roh, "kein '=' in der Zeile");
            continue;
        }
        const int n = PortNummer(Getrimmt(zeile.substr(0, gleich)));
        if (n == 0) {
            problem(nZeile, roh, "Schnittstelle nicht COM1 bis COM256");
            continue;
        }
        const std::string_view geraet = Getrimmt(zeile.substr(gleich + 1));
        if (geraet.empty() || geraet.front() != '/' || HatSteuerzeichen(geraet)) {
            problem(nZeile, roh, "Geraet kein absoluter Pfad ohne Steuerzeichen");
            continue;
        }
        // emplace leaves an existing entry alone, so the first line for a port wins and a later
        // one is only reported.
        if (!t.m_geraete.emplace(n, std::string(geraet)).second)
            problem(nZeile, roh, "Schnittstelle doppelt");
    }
    return t;
}

CSchnittstellentabelle CSchnittstellentabelle::LadeDatei(const std::filesystem::path& pfad,
                                                         std::vector<SProblem>* pProbleme)
{
    int nErrno = 0;
    const auto bytes = LeseDateiBytes(pfad, &nErrno);
    if (!bytes) {
        if (nErrno != ENOENT && pProbleme)
            pProbleme->push_back({0, {}, std::strerror(nErrno)});
        return {};
    }
    return AusText(*bytes, pProbleme);
}

std::string CSchnittstellentabelle::Geraet(int n) const
{
    const auto it = m_geraete.find(n);
    if (it != m_geraete.end())
        return it->second;
    // Ports count from 1 and the devices from 0: port 1 is /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(n - 1);
}

} // namespace plattform
