#include "plattform/TextDatei.h"

#include "plattform/AtomareDatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plattform {

namespace {

// The line at the start of text up to its LF, one CR before the LF removed; verbraucht counts
// the LF too. false when text holds no LF: whether the rest is a last line is the caller's
// to say (it keeps a CR at its end).
bool ZeileBisLf(std::string_view text, std::string_view& zeile, std::size_t& verbraucht)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return false;
    std::size_t laenge = lf;
    if (laenge > 0 && text[laenge - 1] == '\r')
        --laenge;
    zeile = text.substr(0, laenge);
    verbraucht = lf + 1;
    return true;
}

bool HatHohesByte(const char* p, std::size_t n)
{
    unsigned char oder = 0;
    for (std::size_t i = 0; i < n; ++i)
        oder |= static_cast<unsigned char>(p[i]);
    return (oder & 0x80) != 0;
}

} // namespace

std::vector<std::string> TeileZeilen(std::string_view text)
{
    std::vector<std::string> zeilen;
    std::string_view zeile;
    std::size_t n = 0;
    while (ZeileBisLf(text, zeile, n)) {
        zeilen.emplace_back(zeile);
        text.remove_prefix(n);
    }
    if (!text.empty())
        zeilen.emplace_back(text);
    return zeilen;
}

bool CZeilenQuelle::Oeffne(const std::filesystem::path& pfad, Codepage cp)
{
    Schliesse();
    m_cp = cp;
    m_nErrno = 0;
    m_bNurAscii = true;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_nErrno = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        m_nErrno = EISDIR;
        return false;
    }
    m_fd = fd;
    m_bDateiEnde = false;
    m_nGelesen = 0;
    // A regular file gets a buffer of its size and one byte more, so that a small one is read
    // in one call; what else (a pipe) says no size starts with a page.
    m_bRegulaer = S_ISREG(st.st_mode);
    m_nDateiGroesse = m_bRegulaer && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    const std::size_t groesse = std::min(m_nBlock, m_bRegulaer ? m_nDateiGroesse + 1 : std::size_t{4096});
    if (m_nGroesse < groesse) {
        m_puffer = std::make_unique_for_overwrite<char[]>(groesse);
        m_nGroesse = groesse;
    }
    return true;
}

void CZeilenQuelle::Schliesse()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_nAnfang = m_nEnde = 0;
    m_bDateiEnde = true;
}

bool CZeilenQuelle::Fuelle()
{
    // The part of a line still in the buffer moves to the front; a line longer than the
    // buffer doubles it.
    const std::size_t rest = m_nEnde - m_nAnfang;
    if (m_nAnfang > 0 && rest > 0)
        std::memmove(m_puffer.get(), m_puffer.get() + m_nAnfang, rest);
    m_nAnfang = 0;
    m_nEnde = rest;
    if (m_nEnde == m_nGroesse) {
        auto groesser = std::make_unique_for_overwrite<char[]>(2 * m_nGroesse);
        std::memcpy(groesser.get(), m_puffer.get(), m_nEnde);
        m_puffer = std::move(groesser);
        m_nGroesse *= 2;
    }
    for (;;) {
        const std::size_t nFrei = m_nGroesse - m_nEnde;
        const ssize_t n = ::read(m_fd, m_puffer.get() + m_nEnde, nFrei);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_nErrno = errno;
            Schliesse();
            return false;
        }
        m_nEnde += static_cast<std::size_t>(n);
        m_nGelesen += static_cast<std::size_t>(n);
        // A regular file that gave less than asked and all the size it had when opened is at
        // its end: the read that would return nothing is saved (a file cut shorter meanwhile
        // still ends at that read).
        if (n == 0 || (m_bRegulaer && static_cast<std::size_t>(n) < nFrei && m_nGelesen >= m_nDateiGroesse))
            m_bDateiEnde = true;
        break;
    }
    m_bNurAscii = !HatHohesByte(m_puffer.get(), m_nEnde);
    return true;
}

std::string_view CZeilenQuelle::Liefere(const char* anfang, std::size_t laenge)
{
    if (m_bNurAscii || !HatHohesByte(anfang, laenge))
        return {anfang, laenge};
    m_strDekodiert.clear();
    ZuUtf8Anhaengen(m_strDekodiert, {anfang, laenge}, m_cp);
    return m_strDekodiert;
}

bool CZeilenQuelle::LeseZeile(std::string_view& zeile)
{
    for (;;) {
        const std::string_view rest(m_puffer.get() + m_nAnfang, m_nEnde - m_nAnfang);
        std::size_t n = 0;
        if (ZeileBisLf(rest, zeile, n)) {
            m_nAnfang += n;
            zeile = Liefere(zeile.data(), zeile.size());
            return true;
        }
        if (m_bDateiEnde) {
            if (rest.empty()) {
                zeile = {};
                return false;
            }
            m_nAnfang = m_nEnde;
            zeile = Liefere(rest.data(), rest.size());
            return true;
        }
        if (!Fuelle()) {
            zeile = {};
            return false;
        }
    }
}

bool CTextLeser::Oeffne(const std::filesystem::path& pfad, Codepage cp, std::string_view schluss)
{
    m_zeilen.clear();
    m_nPos = 0;
    m_nErrno = 0;
    CZeilenQuelle quelle;
    if (!quelle.Oeffne(pfad, cp)) {
        m_nErrno = quelle.FehlerNummer();
        return false;
    }
    std::string_view zeile;
    while (quelle.LeseZeile(zeile)) {
        m_zeilen.emplace_back(zeile);
        if (!schluss.empty() && zeile.substr(0, schluss.size()) == schluss)
            break;
    }
    if (quelle.FehlerNummer() != 0) {
        m_nErrno = quelle.FehlerNummer();
        m_zeilen.clear();
        return false;
    }
    return true;
}

bool CTextLeser::LeseZeile(std::string& zeile)
{
    if (AmEnde()) {
        zeile.clear();
        return false;
    }
    zeile = m_zeilen[m_nPos++];
    return true;
}

std::string CTextLeser::NaechsteZeile()
{
    std::string zeile;
    LeseZeile(zeile);
    return zeile;
}

void CTextSchreiber::Zeile(std::string_view text)
{
    m_bytes += AusUtf8(text, m_cp);
    m_bytes += "\r\n";
}

void CTextSchreiber::Text(std::string_view text)
{
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', anfang);
        if (lf == std::string_view::npos) {
            m_bytes += AusUtf8(text.substr(anfang), m_cp);
            return;
        }
        std::size_t ende = lf;
        if (ende > anfang && text[ende - 1] == '\r')
            --ende;
        m_bytes += AusUtf8(text.substr(anfang, ende - anfang), m_cp);
        m_bytes += "\r\n";
        anfang = lf + 1;
    }
}

bool CTextSchreiber::Speichere(const std::filesystem::path& ziel)
{
    m_strFehler.clear();
    m_nErrno = 0;
    return SchreibeDateiAtomar(ziel, m_bytes, &m_strFehler, &m_nErrno);
}

} // namespace plattform

bool plattform::HaengeZeileAn(const std::filesystem::path& pfad, std::string_view zeile, Codepage cp,
                              int* fehlerNummer)
{
    std::string bytes = AusUtf8(zeile, cp);
    bytes += "\r\n";
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    int err = 0;
    if (fd < 0) {
        err = errno;
    } else {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0)
            err = errno;
        else if (static_cast<std::size_t>(n) != bytes.size())
            err = EIO;
        if (::close(fd) != 0 && err == 0)
            err = errno;
    }
    if (fehlerNummer)
        *fehlerNummer = err;
    return err == 0;
}
