/*
 * Stores and loads binary records in one byte string. Storing appends to m_daten; loading takes
 * bytes through Nimm, which moves m_nPos forward and checks the end of the data. The first fault
 * is kept and makes later reads yield zero or empty values, so callers can read a whole record and
 * check once at the end. Class records are numbered in order of first appearance on both sides, so
 * the loader must read them in the order in which they were stored.
 */
#include "plattform/Archiv.h"

#include "plattform/AtomareDatei.h"

#include <bit>
#include <cstring>

namespace plattform {

namespace {

constexpr std::uint16_t wNeueKlasse = 0xFFFF;
constexpr std::uint16_t wKlassenMarke = 0x8000;
// Short references stop below this index, because 0x8000 | 0x7FFF would be 0xFFFF, the new-class
// tag. The highest short reference is therefore 0xFFFE.
constexpr std::uint16_t wGrosserIndex = 0x7FFF;
constexpr std::uint32_t dwGrosseKlassenMarke = 0x80000000u;
// The class library refuses class names of 64 characters and more.
constexpr std::size_t nMaxNamenslaenge = 63;

} // namespace

const char* ArchivFehlerText(ArchivFehler f)
{
    switch (f) {
    case ArchivFehler::keiner: return "none";
    case ArchivFehler::dateiende: return "endOfFile";
    case ArchivFehler::falscheKlasse: return "badClass";
    case ArchivFehler::falscherIndex: return "badIndex";
    case ArchivFehler::falschesSchema: return "badSchema";
    // A malformed length shares its text with the end of the data; only Fehler() tells the two
    // apart.
    case ArchivFehler::falscheLaenge: return "endOfFile";
    }
    return "generic";
}

CArchiv::CArchiv() : m_bSpeichern(true) {}

CArchiv::CArchiv(std::string daten) : m_daten(std::move(daten)), m_bSpeichern(false) {}

void CArchiv::SchreibeByte(std::uint8_t v)
{
    m_daten.push_back(static_cast<char>(v));
}

void CArchiv::SchreibeWord(std::uint16_t v)
{
    // Low byte first, whatever the byte order of the machine: 0x1234 is stored as 34 12. The DWORD
    // and double writers build on this.
    SchreibeByte(static_cast<std::uint8_t>(v & 0xFF));
    SchreibeByte(static_cast<std::uint8_t>(v >> 8));
}

void CArchiv::SchreibeDword(std::uint32_t v)
{
    SchreibeWord(static_cast<std::uint16_t>(v & 0xFFFF));
    SchreibeWord(static_cast<std::uint16_t>(v >> 16));
}

void CArchiv::SchreibeDouble(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    SchreibeDword(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    SchreibeDword(static_cast<std::uint32_t>(bits >> 32));
}

void CArchiv::SchreibeCount(std::uint32_t n)
{
    // 0xFFFF announces the long form, so a count of exactly 65535 already needs it and takes six
    // bytes.
    if (n < 0xFFFF) {
        SchreibeWord(static_cast<std::uint16_t>(n));
    } else {
        SchreibeWord(0xFFFF);
        SchreibeDword(n);
    }
}

void CArchiv::SchreibeString(std::string_view utf8)
{
    // The length prefix counts bytes after conversion, not UTF-8 bytes: an "ü" takes two bytes in
    // UTF-8 but one in code page 1252.
    const std::string bytes = AusUtf8(utf8, m_codepage);
    const std::size_t n = bytes.size();
    if (n < 255) {
        // Here 255 is the escape to the WORD form, so 254 is the longest length in one byte. A
        // text of 300 bytes starts with FF 2C 01.
        SchreibeByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        // The bound is 0xFFFE and not 0xFFFF because LeseStringLaenge takes the WORD 0xFFFE as the
        // mark of a wide string.
        SchreibeByte(0xFF);
        SchreibeWord(static_cast<std::uint16_t>(n));
    } else {
        SchreibeByte(0xFF);
        SchreibeWord(0xFFFF);
        SchreibeDword(static_cast<std::uint32_t>(n));
    }
    m_daten += bytes;
}

void CArchiv::SchreibeKlasse(const CArchivKlasse& klasse)
{
    const auto gefunden = m_aGeschriebeneKlassen.find(std::string(klasse.strName));
    if (gefunden != m_aGeschriebeneKlassen.end()) {
        const std::uint32_t nIndex = gefunden->second;
        if (nIndex < wGrosserIndex) {
            SchreibeWord(static_cast<std::uint16_t>(wKlassenMarke | nIndex));
        } else {
            SchreibeWord(wGrosserIndex);
            SchreibeDword(dwGrosseKlassenMarke | nIndex);
        }
        return;
    }
    SchreibeWord(wNeueKlasse);
    SchreibeWord(klasse.nSchema);
    SchreibeWord(static_cast<std::uint16_t>(klasse.strName.size()));
    m_daten.append(klasse.strName);
    // Computed before the insertion, so the first class gets 1. Index 0 is never given out, and
    // LeseKlasse refuses it.
    const auto nIndex = static_cast<std::uint32_t>(m_aGeschriebeneKlassen.size() + 1);
    m_aGeschriebeneKlassen.emplace(std::string(klasse.strName), nIndex);
}

bool CArchiv::SpeichereDatei(const std::filesystem::path& ziel, std::string* fehler) const
{
    return SchreibeDateiAtomar(ziel, m_daten, fehler);
}

void CArchiv::SetzeFehler(ArchivFehler f)
{
    // Later faults are mostly consequences of the first, so the first one stays.
    if (m_fehler == ArchivFehler::keiner)
        m_fehler = f;
}

// Hands out the next n bytes; once faulty, or when fewer are left, nothing more is read.
bool CArchiv::Nimm(std::size_t n, const char*& p)
{
    // A storing archive gives nothing to read either, but this sets no fault.
    if (m_bSpeichern || m_fehler != ArchivFehler::keiner)
        return false;
    // m_nPos never passes the size, so the subtraction cannot wrap, whereas m_nPos + n could for a
    // huge n. On a shortage the position jumps to the end and the remaining bytes are not handed
    // out.
    if (n > m_daten.size() - m_nPos) {
        m_nPos = m_daten.size();
        SetzeFehler(ArchivFehler::dateiende);
        return false;
    }
    p = m_daten.data() + m_nPos;
    m_nPos += n;
    return true;
}

std::uint8_t CArchiv::LeseByte()
{
    const char* p = nullptr;
    return Nimm(1, p) ? static_cast<std::uint8_t>(p[0]) : 0;
}

std::uint16_t CArchiv::LeseWord()
{
    const char* p = nullptr;
    if (!Nimm(2, p))
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) |
                                      (static_cast<std::uint8_t>(p[1]) << 8));
}

std::uint32_t CArchiv::LeseDword()
{
    const char* p = nullptr;
    if (!Nimm(4, p))
        return 0;
    std::uint32_t v = 0;
    // Starts with the highest byte, which is stored last: 78 56 34 12 becomes 0x12345678.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return v;
}

double CArchiv::LeseDouble()
{
    const char* p = nullptr;
    if (!Nimm(8, p))
        return 0.0;
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return std::bit_cast<double>(v);
}

std::uint32_t CArchiv::LeseCount()
{
    // The count comes unchecked from the data and may be far larger than what follows, so loops
    // over it must also stop on a fault.
    const std::uint16_t w = LeseWord();
    if (w != 0xFFFF)
        return w;
    return LeseDword();
}

// Reads the length prefix only. bBreit is set when the wide mark was found; the real length then
// still follows and takes a second call. A failed read can look like length 0, so the caller has
// to check for a fault.
std::uint32_t CArchiv::LeseStringLaenge(bool& bBreit)
{
    const std::uint8_t b = LeseByte();
    if (b < 0xFF)
        return b;
    const std::uint16_t w = LeseWord();
    if (w == 0xFFFE) {
        bBreit = true;
        return 0;
    }
    if (w == 0xFFFF)
        return LeseDword();
    return w;
}

std::string CArchiv::LeseString()
{
    bool bBreit = false;
    std::uint32_t n = LeseStringLaenge(bBreit);
    if (bBreit) {
        bool bNochmal = false;
        n = LeseStringLaenge(bNochmal);
        // A second wide mark in place of the length would never lead to a length, so it counts as
        // malformed.
        if (bNochmal) {
            SetzeFehler(ArchivFehler::falscheLaenge);
            return {};
        }
        if (!IstFehlerfrei())
            return {};
        // Each unit takes two bytes. Dividing the rest avoids an overflow in 2 * n: with 10 bytes
        // left, at most 5 units are accepted.
        if (n > Verbleibend() / 2) {
            SetzeFehler(ArchivFehler::dateiende);
            return {};
        }
        std::string utf8;
        for (std::uint32_t i = 0; i < n; ++i) {
            char32_t c = LeseWord();
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If
            // the second unit is not a low surrogate, both units are used up and yield one U+FFFD.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
                const char32_t tief = LeseWord();
                ++i;
                if (tief >= 0xDC00 && tief < 0xE000)
                    c = 0x10000 + ((c - 0xD800) << 10) + (tief - 0xDC00);
                else
                    c = 0xFFFD;
            } else if (c >= 0xD800 && c < 0xE000) {
                // A low surrogate without a partner, or a high one in last place, has no character
                // of its own.
                c = 0xFFFD;
            }
            Utf8Anhaengen(utf8, c);
        }
        return utf8;
    }
    if (!IstFehlerfrei())
        return {};
    // Checked before anything is allocated, so a false length cannot request a huge string.
    if (n > Verbleibend()) {
        SetzeFehler(ArchivFehler::dateiende);
        m_nPos = m_daten.size();
        return {};
    }
    const char* p = nullptr;
    Nimm(n, p);
    return ZuUtf8(std::string_view(p, n), m_codepage);
}

std::optional<std::uint16_t> CArchiv::LeseKlasse(const CArchivKlasse& klasse)
{
    const std::uint16_t wTag = LeseWord();
    std::uint32_t obTag;
    // Brings both tag forms to one layout, with the class flag in bit 31 and the index below it:
    // the WORD 0x8003 becomes 0x80000003, the value that the long form holds directly.
    if (wTag == wGrosserIndex)
        obTag = LeseDword();
    else
        obTag = (static_cast<std::uint32_t>(wTag & wKlassenMarke) << 16) |
                static_cast<std::uint32_t>(wTag & ~wKlassenMarke);
    if (!IstFehlerfrei())
        return std::nullopt;
    // A null or object tag where a class is expected.
    if (!(obTag & dwGrosseKlassenMarke)) {
        SetzeFehler(ArchivFehler::falscherIndex);
        return std::nullopt;
    }

    // 0xFFFF carries the class flag too and so passes the test above; it has to be recognised
    // before the tag is taken as an index.
    if (wTag == wNeueKlasse) {
        const std::uint16_t nSchema = LeseWord();
        const std::uint16_t nLaenge = LeseWord();
        if (!IstFehlerfrei())
            return std::nullopt;
        if (nLaenge > nMaxNamenslaenge) {
            SetzeFehler(ArchivFehler::falscheKlasse);
            return std::nullopt;
        }
        const char* p = nullptr;
        if (!Nimm(nLaenge, p))
            return std::nullopt;
        const std::string_view name(p, nLaenge);
        if (name != klasse.strName) {
            SetzeFehler(ArchivFehler::falscheKlasse);
            return std::nullopt;
        }
        // A versionable class accepts any other schema, newer ones included. The caller has to
        // evaluate the returned number.
        if (nSchema != klasse.nSchema && !klasse.bVersionierbar) {
            SetzeFehler(ArchivFehler::falschesSchema);
            return std::nullopt;
        }
        // Entered only after all checks, in the order of reading, which gives the class the same
        // index as on storing.
        m_aGeleseneKlassen.push_back({std::string(name), nSchema});
        return nSchema;
    }

    const std::uint32_t nIndex = obTag & ~dwGrosseKlassenMarke;
    // Indices start at 1, so index 1 is entry 0 of the list.
    if (nIndex == 0 || nIndex > m_aGeleseneKlassen.size()) {
        SetzeFehler(ArchivFehler::falscherIndex);
        return std::nullopt;
    }
    const GeleseneKlasse& gelesen = m_aGeleseneKlassen[nIndex - 1];
    if (gelesen.strName != klasse.strName) {
        SetzeFehler(ArchivFehler::falscheKlasse);
        return std::nullopt;
    }
    // A reference holds no schema of its own; the one from the first record of the class applies.
    return gelesen.nSchema;
}

// Compares at the start of the data, not at m_nPos, and moves nothing. The six header bytes are
// tag, schema and name length. The schema is not compared, so files with another schema are
// recognised as well.
bool CArchiv::BeginntMitKlasse(const CArchivKlasse& klasse) const
{
    const std::size_t nKopf = 6;
    if (m_daten.size() < nKopf + klasse.strName.size())
        return false;
    const auto word = [this](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m_daten[i]) |
                                          (static_cast<std::uint8_t>(m_daten[i + 1]) << 8));
    };
    return word(0) == wNeueKlasse && word(4) == klasse.strName.size() &&
           std::string_view(m_daten).substr(nKopf, klasse.strName.size()) == klasse.strName;
}

std::optional<CArchiv> CArchiv::LadeDatei(const std::filesystem::path& pfad, int* fehlerNummer)
{
    auto bytes = LeseDateiBytes(pfad, fehlerNummer);
    if (!bytes)
        return std::nullopt;
    return CArchiv(std::move(*bytes));
}

} // namespace plattform
