/*
 * Reads a path at most once and keeps the result, a failure included, under the path's text until
 * the buffer is emptied; two spellings of one path are two entries.
 */
#include "kern/datenmodell/MakroDateiPuffer.h"

#include "kern/datenmodell/BasisFile.h"
#include "plattform/AtomareDatei.h"

CMakroDateiPuffer::SDatei& CMakroDateiPuffer::Datei(const std::filesystem::path& pfad)
{
    const auto [it, bNeu] = m_Dateien.try_emplace(pfad.string());
    if (bNeu)
        it->second.bytes = plattform::LeseDateiBytes(pfad);
    return it->second;
}

const std::optional<std::string>& CMakroDateiPuffer::Bytes(const std::filesystem::path& pfad)
{
    return Datei(pfad).bytes;
}

const std::optional<std::vector<std::string>>& CMakroDateiPuffer::Zeilen(const std::filesystem::path& pfad)
{
    SDatei& d = Datei(pfad);
    // The flag is needed because zeilen stays empty for an unreadable file.
    if (!d.bZeilenGebildet) {
        if (d.bytes)
            d.zeilen = CBasisFile::DekodiereZeilen(*d.bytes);
        d.bZeilenGebildet = true;
    }
    return d.zeilen;
}
