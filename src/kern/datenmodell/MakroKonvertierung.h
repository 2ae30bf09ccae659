#pragma once
// Brings a macro file of a format older than version 3 to the current format in place and keeps
// the old file under a second name "<name>_<old version>".

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/QEXFehlerInfo.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CMakroDateiPuffer;
class CMakroKonvertierung {
public:
    // The converter shows every error and warning at once through senke, whatever the
    // immediate-display switch of the readers says.
    explicit CMakroKonvertierung(IFehlerSenke& senke) : m_pSenke(&senke) {}

    // 0 when the file carries "QEX-Version" with a number of at least 3, else 1 (also when the
    // file cannot be read or has no version line).
    int MussKonvertieren() const;

    // Converts the file; 0 on success, 1 with m_FehlerInfo filled (and shown). The file is
    // either left as it was or replaced as a whole, and the backup is never overwritten. A
    // version line whose number is negative, not finite or not below 1000 is refused (9056/2).
    int Konvertiere();

    // Line converters: each reads m_strEin and sets m_strAus; 0 ok, 1 error (recorded and shown).
    int KonvertiereSprungbedingung();
    int KonvertiereParameterZuweisung();
    int KonvertiereParameterDefinition();
    // Copies one expression from m_nEin to the end of m_strAus, rescaling its numbers.
    // nModus 1 rescales lengths; 3 (inside sin, cos, tan) keeps values of at most 1200.
    int KonvertiereAusdruck(int nEbene, int nModus);
    int KonvertiereOperand(int nEbene, int nModus);

    // The lines of a macro file as UTF-8 (code page 1252, or UTF-8 when the file is valid
    // UTF-8). False when the file cannot be read.
    // With a buffer, a file it holds is not read again.
    static bool LeseZeilen(const std::filesystem::path& pfad, std::vector<std::string>& zeilen,
                           CMakroDateiPuffer* pPuffer = nullptr);

    // Whether a name taken from a file or a caller may become a file name in the macro
    // directory (the platform's rule for path components).
    static bool IstZulaessigerDateiname(std::string_view name);

    static constexpr const char* VERSIONSZEILE = "/*   QEX-Version : 3.0";

    int m_nZeile = 0;
    CQEXFehlerInfo m_FehlerInfo;
    std::filesystem::path m_strVerzeichnis;
    std::string m_strDateiname;
    // Where MussKonvertieren reads the file from, when set.
    CMakroDateiPuffer* m_pPuffer = nullptr;
    int m_bKleinerWert = 0;
    int m_bGrosserWert = 0;
    std::size_t m_nEin = 0;
    std::string m_strEin;
    std::string m_strAus;
    // "x.xx" until a version line was met; "%1.2f" of its number afterwards.
    std::string m_strAlteVersion = "x.xx";

private:
    int Fehler(int nOrt, short nNr, const std::string& zeilentext, const std::string& info = {});
    void Warnung(int nOrt, short nNr);
    int KonvertiereAusdruck(int nEbene, int nModus, int nTiefe);
    void KopiereLeerzeichen();

    IFehlerSenke* m_pSenke;
};
