#pragma once
// One place of the tool magazine: the tool on it, its holder, angle head, coolant and thread data.

#include "plattform/Archiv.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// Tool types, stored in CWzDaten::m_nTyp.
enum WZ_TYP : std::uint16_t {
    WZ_TYP_KEIN = 0,
    WZ_TYP_BOHRER = 1,
    WZ_TYP_FRAESER = 2,
    WZ_TYP_STUFENBOHRER = 3,
    WZ_TYP_SCHEIBENFRAESER = 4,
    WZ_TYP_GEWINDEBOHRER = 5,
    WZ_TYP_FORMFRAESER_AK = 6,
    WZ_TYP_FORMFRAESER = 7,
};

// Status bits of CWzDaten::m_nStatus; every operation leaves the other bits as they are.
inline constexpr std::uint16_t WZ_STATUS_BELEGT = 0x01;    // a tool is registered
inline constexpr std::uint16_t WZ_STATUS_GESPERRT = 0x20;  // locked by the operator
inline constexpr std::uint16_t WZ_STATUS_BLOCKIERT = 0x40; // no tool may be put here

class CDxfZeichnung;
class CDxfPunkt;
struct CWzZeichnungsUmgebung;
struct SWzZeichnungsErgebnis;

class CWzDaten {
public:
    static constexpr std::uint16_t kSchema = 10;
    static constexpr plattform::CArchivKlasse kKlasse{"CWzDaten", kSchema, true};
    // Fewest bytes a record takes in a file (schema 1, empty holder name, no class record);
    // bounds the element count a file may claim.
    static constexpr std::size_t kMinDateiBytes = 125;
    // Fastest spindle speed (U/min) a tool on a manual place may have.
    static constexpr double kMaxDrehzahlManuell = 6000.0;

    bool operator==(const CWzDaten&) const = default;

    // Stores the record in the current schema, or loads it in the schema the archive gives
    // (1 when the archive carries no class records) and fills what older schemas lack.
    void Serialize(plattform::CArchiv& ar);

    bool HatWerkzeug() const { return m_nTyp != WZ_TYP_KEIN; }
    // The whole status is exactly "blocked": such a place takes no tool and no command. A
    // blocked place that carries other bits too passes.
    bool IstNurBlockiert() const { return m_nStatus == WZ_STATUS_BLOCKIERT; }

    // De-registration: every field back to its initial value except the place number, the
    // status bits other than WZ_STATUS_BELEGT (which is cleared), the angle-head dimensions
    // 2 to 5 and the angle-head name.
    void Abmelden();

    // Whether this tool may go to place nZiel when the magazine has nMagazinPlaetze places
    // (those above are manual places): a disc cutter only to place 11 or a manual place, no
    // other tool to place 11 while it is a magazine place; no tap and no tool faster than
    // 6000 U/min to a manual place.
    bool IstFuerPlatzZulaessig(int nZiel, int nMagazinPlaetze) const;

    // The values a new tool of type nTyp starts with. strFreieAufnahme is the display text of
    // the generic holder (string 33104). The type itself is set by the caller.
    void SetzeTypVorgaben(int nTyp, std::string_view strFreieAufnahme);

    // The holder drawing "<dir>/<m_strAufnahme>.dxf" and the angle-head file
    // "<dir>/<m_strWinkelkopf>.wk", only when the name read from the file is a bare file name.
    std::optional<std::filesystem::path> AufnahmeDatei(const std::filesystem::path& dxfVerzeichnis) const;
    std::optional<std::filesystem::path> WinkelkopfDatei(const std::filesystem::path& dxfVerzeichnis) const;

    // The side view of spindle, holder and tool of this record into *pZ (emptied first) and
    // its reference point into *pBezug; the record and the files stay as they are.
    SWzZeichnungsErgebnis ErzeugeZeichnung(CDxfZeichnung* pZ, CDxfPunkt* pBezug,
                                           const CWzZeichnungsUmgebung& umgebung) const;

    std::uint16_t m_nPlatz = 0;
    double m_dReserviert1 = 0.0;
    double m_dReserviert2 = 0.0;
    std::uint16_t m_nReserviert1 = 0;
    std::uint16_t m_nReserviert2 = 0;
    std::uint16_t m_nReserviert3 = 0;
    std::uint16_t m_nStatus = 0;
    double m_dLaenge1 = 0.0;         // mm, spindle face to tool tip, holder included
    double m_dLaenge2 = 0.0;         // mm; for a tap a copy of the pitch
    double m_dRadius1 = 0.0;         // mm; for a tap half the nominal diameter
    double m_dRadius2 = 0.0;         // mm; for a tap half the core hole
    double m_dSchneidenlaenge = 0.0; // mm
    double m_dVorschubBohren = 0.0;  // m/min
    double m_dVorschubFraesen = 0.0; // m/min
    double m_dDrehzahl = 0.0;        // U/min
    double m_dAufnahmeLaenge1 = 0.0; // mm
    double m_dAufnahmeRadius1 = 0.0; // mm
    std::uint16_t m_nTyp = WZ_TYP_KEIN;
    std::string m_strAufnahme;       // holder drawing title, or the generic holder's text
    std::int32_t m_lReserviert = 0;
    std::uint16_t m_nGewindeart = 0;
    double m_dGewindegroesse = 0.0;  // 3 .. 10 for "M3" .. "M10"
    std::uint16_t m_nMaterial = 0;   // 1 Aluminium, 2 Stahl
    // schema 2
    std::int32_t m_nSpruehintervall = 0; // 1/min
    std::int32_t m_bSpruehduese1 = 0;
    std::int32_t m_bSpruehduese2 = 0;
    // schema 3 (dimensions 0 and 1), 4 (dimensions 2 to 5)
    std::int32_t m_bWinkelkopf = 0;
    std::int32_t m_nWinkelkopfRichtung = 0; // 2 turned 90 degrees, 8 turned 270, else not turned
    std::array<double, 6> m_adWinkelkopf{};
    // schema 5
    std::string m_strWinkelkopf;
    double m_dKernbohrung = 0.0;
    double m_dSteigung = 0.0;
    double m_dKorrekturfaktor = 1.0;
    // schema 7
    std::uint16_t m_nReserviert4 = 0;
    double m_dReserviert3 = 0.0;
    double m_dLaenge3 = 0.0;
    double m_dRadius3 = 0.0;
    // schema 8
    std::string m_strName;
    // schema 9
    double m_dAufnahmeLaenge2 = 0.0;
    double m_dAufnahmeRadius2 = 0.0;
    // schema 10
    double m_dWinkel = 0.0;
};

// Readable test failures.
void PrintTo(const CWzDaten& d, std::ostream* os);
