#pragma once
// What a file list of the copy dialog shows, without a window: its directory stack, the
// entries of a directory in their order, and the texts of their size and date columns.

#include "fendra/FendraExport.h"
#include "plattform/Wanduhr.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The small icons of an entry; the smaller index sorts first.
inline constexpr int BILD_VERZEICHNIS = 0;
inline constexpr int BILD_DATEI = 1;

struct SDateiEintrag {
    std::string strName;
    int nBild = BILD_DATEI;
    std::string strGroesse; // column 1
    std::string strDatum;   // column 2
    bool operator==(const SDateiEintrag&) const = default;
};

// Below 1000000 bytes "%4ld KB" of the kilobytes begun, else "%8.3f MB"; always with a '.'.
FENDRA_EXPORT std::string GroessenText(std::uintmax_t nBytes);
// "dd.mm.yy hh:mm" of a local time.
FENDRA_EXPORT std::string DatumText(const plattform::SOrtszeit& t);
// The same of a file's last write, in local time; empty when its time is unknown.
FENDRA_EXPORT std::string DatumText(const std::filesystem::path& pfad);

// Mode 1 lists a name with a '.' only when the text after its first '.' begins with a decimal
// number of at least 50 (own tables "T123.50"); a name without a '.' is listed.
FENDRA_EXPORT bool IstImModusGelistet(std::string_view name, int nModus);

// Directories before files, then the names in ascending byte order; < 0, 0 or > 0.
FENDRA_EXPORT int VergleicheEintraege(const SDateiEintrag& a, const SDateiEintrag& b);

// The entries of a directory: its files that match the filter (plattform::PasstMuster) and the
// mode, and with bVerzeichnisse its subdirectories, sorted by VergleicheEintraege. A directory
// that cannot be read gives none.
FENDRA_EXPORT std::vector<SDateiEintrag> LeseEintraege(const std::filesystem::path& verzeichnis,
                                                       std::string_view filter, int nModus,
                                                       bool bVerzeichnisse);

// The directory stack of a list: element 0 is the root of the file system the list started on,
// every further element one level deeper, the last one the listed directory.
class FENDRA_EXPORT CPfadStapel {
public:
    // The stack of an absolute path from "/" down ("/nc/programme": "/", "/nc",
    // "/nc/programme"); a relative or empty path gives "/" alone.
    void SetzePfad(std::string_view pfad);
    // One element only: the root of a chosen file system.
    void SetzeWurzel(std::string_view wurzel);
    // Up one level; false (nothing changes) with fewer than two elements.
    bool Hoch();
    // Into the subdirectory of that name, joined to the listed directory.
    void Betrete(std::string_view name);

    const std::string& Letztes() const { return m_astrPfad.back(); }
    const std::vector<std::string>& Elemente() const { return m_astrPfad; }

private:
    std::vector<std::string> m_astrPfad{"/"};
};
