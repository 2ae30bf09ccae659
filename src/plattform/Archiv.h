#pragma once
// The binary archive of the configuration, tool table and maintenance records, byte for byte
// the format of the class library whose files the machines already hold.
//
// Format (all multi-byte values little-endian, no padding):
// - BYTE 1, WORD/short 2, LONG/DWORD 4, double 8 bytes (IEEE 754).
// - Count (WORD): below 0xFFFF as a WORD; otherwise the WORD 0xFFFF and the count as a DWORD.
// - String: the text in the archive's code page (1252 unless set), without terminator,
//   preceded by its byte length: below 255 one BYTE; below 0xFFFE the BYTE 0xFF and a WORD;
//   else 0xFF, the WORD 0xFFFF and a DWORD. Reading also takes the wide form (0xFF, WORD
//   0xFFFE, then a length as above counting UTF-16LE characters).
// - Class record, written before a record's fields: at the class's first occurrence in the
//   archive the new-class tag WORD 0xFFFF, the schema WORD, the name length WORD and the
//   name (ASCII). The class then gets the next class index (1, 2, ... in the order in which
//   classes first appear). Each later occurrence is a reference: WORD 0x8000 + index, or from
//   index 0x7FFF on the WORD 0x7FFF followed by the DWORD 0x80000000 + index.
//
// Reading never throws and never reads past the end: the first fault (end of data, a class
// that is not the one requested, an unknown index, a schema that a non-versionable class does
// not accept, a malformed length) is kept, every later read returns 0 or "", and the caller
// checks IstFehlerfrei() once the whole record set is read, so that nothing half-read is used.
//
// A record class is described by a CArchivKlasse. Its Serialize writes
// ar.SchreibeKlasse(Klasse) and its fields; loading reads ar.LeseKlasse(Klasse) when the
// archive carries class records (MitKlassen()) and takes the returned schema, which tells
// which fields the file holds. Whether an archive carries class records is decided by its
// owner, best from its content (BeginntMitKlasse), since older files have none.
//
//   static constexpr plattform::CArchivKlasse Klasse{"CWartungDaten", 1, true};
//   void CWartungDaten::Serialize(plattform::CArchiv& ar) {
//       unsigned nSchema = Klasse.nSchema;
//       if (ar.IstSpeichernd()) ar.SchreibeKlasse(Klasse);
//       else if (ar.MitKlassen()) { auto s = ar.LeseKlasse(Klasse); if (!s) return; nSchema = *s; }
//       else nSchema = 1;                  // what a file without class records holds
//       ar.Tausche(m_lZaehler);            // same field both ways
//       if (nSchema >= 2) ar.Tausche(m_dNeu); else if (ar.IstLadend()) m_dNeu = 0.0;
//   }
//   // Arrays: ar.SchreibeCount(n) / ar.LeseCount(), then each element; read element by
//   // element while ar.IstFehlerfrei(), never reserve by a count from the file.
//   // Files: CArchiv::LadeDatei(pfad) to load, ar.SpeichereDatei(pfad) writes atomically.

#include "plattform/Codepage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plattform {

struct CArchivKlasse {
    std::string_view strName; // class name as stored, e.g. "CZedivorevDaten"
    std::uint16_t nSchema;    // schema written when storing
    bool bVersionierbar;      // an older (or other) schema in a file is accepted on loading
};

enum class ArchivFehler {
    keiner,
    dateiende,      // the data end before the record does
    falscheKlasse,  // a class record names another class, or its name is malformed
    falscherIndex,  // a class reference to an index not yet read, or an object tag
    falschesSchema, // a non-versionable class with another schema
    falscheLaenge,  // a wide string whose length is marked wide again
};

// Readable name of the fault ("endOfFile", "badClass", ...), as the class library names it.
const char* ArchivFehlerText(ArchivFehler f);

class CArchiv {
public:
    // An archive for storing; the bytes collect in Daten().
    CArchiv();
    // An archive for loading the given bytes.
    explicit CArchiv(std::string daten);

    bool IstSpeichernd() const { return m_bSpeichern; }
    bool IstLadend() const { return !m_bSpeichern; }

    // Whether the records of this archive carry class records on loading (see above).
    void SetzeMitKlassen(bool b) { m_bMitKlassen = b; }
    bool MitKlassen() const { return m_bMitKlassen; }

    void SetzeCodepage(Codepage cp) { m_codepage = cp; }

    // --- storing ---
    void SchreibeByte(std::uint8_t v);
    void SchreibeWord(std::uint16_t v);
    void SchreibeShort(std::int16_t v) { SchreibeWord(static_cast<std::uint16_t>(v)); }
    void SchreibeLong(std::int32_t v) { SchreibeDword(static_cast<std::uint32_t>(v)); }
    void SchreibeDword(std::uint32_t v);
    void SchreibeDouble(double v);
    void SchreibeCount(std::uint32_t n);
    void SchreibeString(std::string_view utf8);
    void SchreibeKlasse(const CArchivKlasse& klasse);

    // The bytes stored so far (or the bytes being loaded).
    const std::string& Daten() const { return m_daten; }
    // Writes the stored bytes atomically to the file.
    bool SpeichereDatei(const std::filesystem::path& ziel, std::string* fehler = nullptr) const;

    // --- loading ---
    std::uint8_t LeseByte();
    std::uint16_t LeseWord();
    std::int16_t LeseShort() { return static_cast<std::int16_t>(LeseWord()); }
    std::int32_t LeseLong() { return static_cast<std::int32_t>(LeseDword()); }
    std::uint32_t LeseDword();
    double LeseDouble();
    std::uint32_t LeseCount();
    std::string LeseString();
    // Reads a class record that must name this class and returns the schema of the data
    // that follow (the file's schema). On a fault: nullopt and the archive is faulty.
    std::optional<std::uint16_t> LeseKlasse(const CArchivKlasse& klasse);

    // True when the data begin with the new-class record of this class (looked at without
    // reading): how an archive shows that it was written with class records.
    bool BeginntMitKlasse(const CArchivKlasse& klasse) const;

    bool IstFehlerfrei() const { return m_fehler == ArchivFehler::keiner; }
    ArchivFehler Fehler() const { return m_fehler; }
    std::size_t Position() const { return m_nPos; }
    std::size_t Verbleibend() const { return m_daten.size() - m_nPos; }
    bool IstAmEnde() const { return m_nPos == m_daten.size(); }

    // Loads a file into a loading archive; nullopt when it cannot be read (errno in
    // fehlerNummer).
    static std::optional<CArchiv> LadeDatei(const std::filesystem::path& pfad,
                                            int* fehlerNummer = nullptr);

    // Bidirectional exchange for records whose fields are the same both ways.
    void Tausche(std::uint8_t& v) { if (m_bSpeichern) SchreibeByte(v); else v = LeseByte(); }
    void Tausche(std::uint16_t& v) { if (m_bSpeichern) SchreibeWord(v); else v = LeseWord(); }
    void Tausche(std::int16_t& v) { if (m_bSpeichern) SchreibeShort(v); else v = LeseShort(); }
    void Tausche(std::int32_t& v) { if (m_bSpeichern) SchreibeLong(v); else v = LeseLong(); }
    void Tausche(std::uint32_t& v) { if (m_bSpeichern) SchreibeDword(v); else v = LeseDword(); }
    void Tausche(double& v) { if (m_bSpeichern) SchreibeDouble(v); else v = LeseDouble(); }
    void Tausche(std::string& v) { if (m_bSpeichern) SchreibeString(v); else v = LeseString(); }

private:
    struct GeleseneKlasse {
        std::string strName;
        std::uint16_t nSchema;
    };

    bool Nimm(std::size_t n, const char*& p);
    void SetzeFehler(ArchivFehler f);
    std::uint32_t LeseStringLaenge(bool& bBreit);

    std::string m_daten;
    std::size_t m_nPos = 0;
    bool m_bSpeichern;
    bool m_bMitKlassen = true;
    Codepage m_codepage = Codepage::Cp1252;
    ArchivFehler m_fehler = ArchivFehler::keiner;
    // Storing: class name -> class index.
    std::unordered_map<std::string, std::uint32_t> m_aGeschriebeneKlassen;
    // Loading: classes read so far, index = position + 1.
    std::vector<GeleseneKlasse> m_aGeleseneKlassen;
};

} // namespace plattform
