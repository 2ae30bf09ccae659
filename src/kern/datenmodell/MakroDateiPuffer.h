#pragma once
// The macro files and value tables read while one pass file is read: a pass calls the same
// macro many times, and each call reads its macro file and its table; the calls after the
// first read them from here. A buffer lives for one read of the pass only, so a file changed
// afterwards is read afresh; converting a macro file drops what the buffer holds.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CMakroDateiPuffer {
public:
    // The file's bytes as plattform::LeseDateiBytes reads them; nullopt when it cannot be read.
    const std::optional<std::string>& Bytes(const std::filesystem::path& pfad);
    // Its lines as CBasisFile::DekodiereZeilen gives them; nullopt when it cannot be read.
    const std::optional<std::vector<std::string>>& Zeilen(const std::filesystem::path& pfad);
    // Forgets every file: one of them was written.
    void Vergiss() { m_Dateien.clear(); }

private:
    struct SDatei {
        std::optional<std::string> bytes;
        std::optional<std::vector<std::string>> zeilen;
        bool bZeilenGebildet = false;
    };
    SDatei& Datei(const std::filesystem::path& pfad);

    std::unordered_map<std::string, SDatei> m_Dateien;
};
