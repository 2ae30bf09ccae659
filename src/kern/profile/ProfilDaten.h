#pragma once
// One profile: the bar section that a machining pass is machined on, read from and written to
// its text file in the profile directory, with the check of its limits.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/profile/Seitentabelle.h"
#include "plattform/Geraetekontext.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// What a machining pass hands the profile reader: its side table (only remembered) and, for the
// profile's X, Y and Z, the absolute axis code (20 X, 22 Y, 24 Z) that the pass's top side
// gives them. The pass computes the codes from its side table, so the profile needs nothing of
// the data model.
struct SProfilAusrichtung {
    const CSeitentabelle* pSeitentabelle = nullptr;
    std::array<short, 3> anAchsCode{20, 22, 24};
};

class CProfilDaten {
public:
    // Indices of the X, Y and Z values of the envelopes.
    enum { X = 0, Y = 1, Z = 2 };
    // The file version the writer writes, and the clamp distance that an older file gets.
    static constexpr const char* DATEI_VERSION = "3.0";
    static constexpr double ALTER_SPANNBOCKABSTAND = 1800.0;
    // The fixture designation holds at most this many characters.
    static constexpr std::size_t MAX_ANLAGE = 9;
    // Error location of a profile file that cannot be written.
    static constexpr int FEHLERORT_SCHREIBEN = 19020;

    CProfilDaten() = default;
    // A copy is a new record assigned from the source.
    CProfilDaten(const CProfilDaten& q) { *this = q; }
    // Copies the values, names, line count, validity and error record; the target directory,
    // its flag and the side table stay those of the target.
    CProfilDaten& operator=(const CProfilDaten& q);
    virtual ~CProfilDaten() = default;

    // Reads a profile file: a bare name from the profile directory, a name with '/' as a path.
    // pAusrichtung (or nullptr) turns the envelopes into a machining pass's orientation;
    // pSofort (or nullptr) shows an error at once. 0 when read completely; 1 with the error
    // record filled and the record invalid. Values read before the error stay. A file older
    // than version 3.0 is rewritten in the current version; a failed rewrite is recorded and
    // shown, the read still counts.
    int LeseDatei(const std::string& strName, const SProfilAusrichtung* pAusrichtung = nullptr,
                  IFehlerSenke* pSofort = nullptr);

    // Writes the record as a version 3.0 file named m_strDateiname into the profile directory,
    // or into m_strZielVerzeichnis when m_bZielVerzeichnis is set (which the write clears). The
    // file is replaced as a whole or not at all: 0 when written, 1 with the error record filled
    // (and shown through pSofort) otherwise.
    int SchreibeDatei(IFehlerSenke* pSofort = nullptr);

    // Checks the limits of the envelopes and the clamp distance; stores and returns the result.
    int Pruefen();

    // Draws the machining envelope (blue) and the collision envelope (red) as rectangles of the
    // profile section, scaled to the logical range of the 2D views. With pRect the section's
    // origin lies at the rectangle's top left, Z growing downward; without it the caller's
    // mapping stays and only the window extent is set. Nothing is drawn while both maximum
    // widths or both maximum heights are 0.1 or less.
    void ZeichneHuellkurven(plattform::CGeraetekontext& dc, const plattform::CRect* pRect,
                            double dLogischerBereich = LOGISCHER_BEREICH) const;
    // The logical coordinate range of the program's 2D views.
    static constexpr double LOGISCHER_BEREICH = 3000000.0;

    // The error record when it holds an error, else nullptr.
    const CQEXFehlerInfo* GetFehler() const;
    CQEXFehlerInfo* GetFehler();

    int m_bGueltig = 0;
    int m_nZeile = 0;                 // lines read by the last read
    std::string m_strProfiltyp;       // the descriptive text
    std::string m_strDateiname;       // six digits, '.', two digits
    std::string m_strZielVerzeichnis; // directory of the next write when m_bZielVerzeichnis
    int m_bZielVerzeichnis = 0;
    // Where bare names are read from and written to (the program's profile directory).
    std::filesystem::path m_strProfilVerzeichnis;

    // --- Value block: assignment copies it as a whole ---
    int m_nProfilNummer = 0;          // set by the machining-pass reader only
    short m_nAufspannlage = 0;        // set by the machining-pass reader only
    double m_dProfillaenge = 0.0;     // set by the machining-pass reader only
    double m_dMaxSpannbockabstand = 0.0;
    std::array<double, 3> m_dHuellMin{}, m_dHuellMax{}; // machining envelope X, Y, Z
    std::array<double, 3> m_dKollMin{}, m_dKollMax{};   // collision envelope X, Y, Z
    double m_dProfilNullY = 0.0, m_dProfilNullZ = 0.0;
    double m_dAnlageNullY = 0.0, m_dAnlageNullZ = 0.0;
    unsigned char m_bBearbGespiegelt = 0; // the display value carries the '/' marker
    int m_nBearbDarstellung = 0;          // 0, 90, 180 or 270
    std::string m_szAnlage;               // fixture drawing and extension, at most 9 characters
    int m_nAnlagenFarbe = 0;              // colour index 0..15
    int m_bNiederhalterUnten = 0;
    double m_dMesstasterOffsetY = 0.0, m_dMesstasterOffsetZ = 0.0;

    CQEXFehlerInfo m_Fehler;
    // The side table given to the last read that had one; not owned.
    const CSeitentabelle* m_pSeitentabelle = nullptr;

private:
    int Fehler(int nOrt, short nNr, const std::string& zeilentext, IFehlerSenke* pSofort,
               const std::string& info = {});
    int SchreibeNach(const std::filesystem::path& verzeichnis, IFehlerSenke* pSofort);
    bool LeseDarstellung(std::string_view z);
    void Ausrichten(const SProfilAusrichtung& ausrichtung);
};
