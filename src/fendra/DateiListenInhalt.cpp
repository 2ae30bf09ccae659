/*
 * Turns a directory into sorted rows of display text and keeps the path stack, both without a
 * widget. LeseEintraege walks the directory once, drops what filter, mode or flag exclude, has the
 * size and date texts made and sorts at the end. An unreadable size or time does not drop an
 * entry; it shows as 0 KB or an empty date. CPfadStapel works on path text alone and does not
 * check that a directory exists.
 */
#include "fendra/DateiListenInhalt.h"

#include "plattform/Dateisuche.h"
#include "plattform/DateiZeit.h"
#include "plattform/Format.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

std::string GroessenText(std::uintmax_t nBytes)
{
    // Rounds up to whole kilobytes: 1 byte gives 1 KB, 0 bytes 0 KB, and 999999 bytes 1000 KB; one
    // byte more gives 1.000 MB.
    if (nBytes < 1000000)
        return plattform::Formatiere("%4ld KB", static_cast<long>((nBytes + 999) / 1000));
    return plattform::Formatiere("%8.3f MB", static_cast<double>(nBytes) / 1000000.0);
}

std::string DatumText(const plattform::SOrtszeit& t)
{
    return plattform::Formatiere("%02d.%02d.%02d %02d:%02d", t.nTag, t.nMonat, t.nJahr % 100, t.nStunde,
                                 t.nMinute);
}

std::string DatumText(const fs::path& pfad)
{
    const auto t = plattform::DateiOrtszeit(pfad);
    return t ? DatumText(*t) : std::string();
}

bool IstImModusGelistet(std::string_view name, int nModus)
{
    if (nModus != 1)
        return true;
    // Only the first '.' counts: "T123.49" is dropped, "A.60.1" is listed for its 60, and
    // "PROG.TXT" is dropped because no digits leave n at 0.
    const auto punkt = name.find('.');
    if (punkt == std::string_view::npos)
        return true;
    const std::string_view rest = name.substr(punkt + 1);
    if (rest.empty())
        return false;
    // The leading decimal digits; a long run is far above 50 and must not overflow.
    long n = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            break;
        n = std::min(n * 10 + (c - '0'), 1000000L);
    }
    return n >= 50;
}

int VergleicheEintraege(const SDateiEintrag& a, const SDateiEintrag& b)
{
    if (a.nBild != b.nBild)
        return a.nBild < b.nBild ? -1 : 1;
    const int n = a.strName.compare(b.strName);
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

std::vector<SDateiEintrag> LeseEintraege(const fs::path& verzeichnis, std::string_view filter, int nModus,
                                         bool bVerzeichnisse)
{
    std::vector<SDateiEintrag> a;
    std::error_code ec;
    fs::directory_iterator it(verzeichnis, ec);
    if (ec)
        return a;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        std::error_code ecArt;
        // A link to a directory counts as a directory. If the kind cannot be read the result is
        // false, and the entry has to pass the file checks.
        const bool bVerzeichnis = e.is_directory(ecArt);
        if (bVerzeichnis ? !bVerzeichnisse
                         : !plattform::PasstDateifilter(name, filter) || !IstImModusGelistet(name, nModus))
            continue;
        SDateiEintrag z;
        z.strName = name;
        z.nBild = bVerzeichnis ? BILD_VERZEICHNIS : BILD_DATEI;
        std::error_code ecGroesse;
        // file_size returns the largest possible number on failure, hence the 0 in the next step.
        const std::uintmax_t n = bVerzeichnis ? 0 : e.file_size(ecGroesse);
        z.strGroesse = GroessenText(ecGroesse ? 0 : n);
        z.strDatum = DatumText(e.path());
        a.push_back(std::move(z));
    }
    std::sort(a.begin(), a.end(),
              [](const SDateiEintrag& x, const SDateiEintrag& y) { return VergleicheEintraege(x, y) < 0; });
    return a;
}

void CPfadStapel::SetzePfad(std::string_view pfad)
{
    m_astrPfad.assign(1, "/");
    // Resolves "." and ".." in the text alone: "/nc/x/../prog" becomes "/nc/prog" and gives "/",
    // "/nc" and "/nc/prog". A trailing '/' leaves an empty part, which the loop skips.
    const fs::path p = fs::path(pfad).lexically_normal();
    if (!p.is_absolute())
        return;
    fs::path bisher("/");
    for (const fs::path& teil : p.relative_path()) {
        if (teil.empty() || teil == "." || teil == "..")
            continue;
        bisher /= teil;
        m_astrPfad.push_back(bisher.string());
    }
}

void CPfadStapel::SetzeWurzel(std::string_view wurzel) { m_astrPfad.assign(1, std::string(wurzel)); }

bool CPfadStapel::Hoch()
{
    // The first element is never removed, because Letztes() needs at least one.
    if (m_astrPfad.size() < 2)
        return false;
    m_astrPfad.pop_back();
    return true;
}

// The name must be relative; joining an absolute one would replace the whole path.
void CPfadStapel::Betrete(std::string_view name) { m_astrPfad.push_back((fs::path(Letztes()) / name).string()); }
