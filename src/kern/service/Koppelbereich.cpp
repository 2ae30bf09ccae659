/*
 * Cuts signal-name files into rows and holds one remembered bit per row, against which each image
 * snapshot is compared. Lese fills rows and states together, so both have the same length, and
 * empties both first, so a failed read leaves nothing stale. Aktualisiere then works on the states
 * alone.
 */
#include "kern/service/Koppelbereich.h"

#include "plattform/Codepage.h"
#include "plattform/AtomareDatei.h"
#include "plattform/TextDatei.h"

#include <system_error>

std::vector<SKoppelZeile> CKoppelbereich::Zeilen(std::string_view bytes)
{
    std::vector<SKoppelZeile> zeilen;
    // One code-page byte is one character, so the columns are cut before decoding.
    std::string gepolstert;
    for (const std::string& z : plattform::TeileZeilen(bytes)) {
        gepolstert = z;
        if (gepolstert.size() < kBreite)
            gepolstert.resize(kBreite, ' ');
        // The name is counted from the end of the line: a padded line gives columns 12-23, a line
        // of 30 characters columns 18-29.
        zeilen.push_back({plattform::ZuUtf8(std::string_view(gepolstert).substr(0, kAdresse)),
                          plattform::ZuUtf8(std::string_view(gepolstert).substr(gepolstert.size() - kName))});
    }
    return zeilen;
}

EKoppelDatei CKoppelbereich::Lese(EListe liste, const std::filesystem::path& pfad)
{
    m_aZeilen[liste].clear();
    m_aZustand[liste].clear();
    std::error_code ec;
    if (!std::filesystem::exists(pfad, ec))
        return EKoppelDatei::Fehlt;
    const std::optional<std::string> bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return EKoppelDatei::NichtLesbar;
    m_aZeilen[liste] = Zeilen(*bytes);
    // States start at 0, so the first refresh reports just the rows whose bit is 1.
    m_aZustand[liste].assign(m_aZeilen[liste].size(), 0);
    return EKoppelDatei::Gelesen;
}

void CKoppelbereich::Aktualisiere(std::span<const std::uint8_t, 512> abbild, EListe liste,
                                  std::vector<std::size_t>& aGeaendert)
{
    aGeaendert.clear();
    std::vector<std::uint8_t>& zustand = m_aZustand[liste];
    const std::size_t nAnfang = liste == EINGAENGE ? 0 : kHalbe;
    const std::size_t nZeilen = zustand.size() < kMaxBits ? zustand.size() : kMaxBits;
    for (std::size_t n = 0; n < nZeilen; ++n) {
        // Output row 10 reads bit 2 of byte 257 (256 + 10 / 8).
        const std::uint8_t b = (abbild[nAnfang + n / 8] >> (n % 8)) & 1;
        if (b != zustand[n]) {
            zustand[n] = b;
            aGeaendert.push_back(n);
        }
    }
}
