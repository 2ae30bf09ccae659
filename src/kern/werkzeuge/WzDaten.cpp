/*
 * Converts one tool place between memory and the archive, and holds the rules for emptying a
 * place, admitting a tool to it and giving a new tool its starting values. Loading walks the
 * fields in stored order; each block that a later schema added is either read or filled with a
 * substitute, partly computed from fields read before it. The order of the statements is therefore
 * the file format. The two drawing paths share one name check and yield nothing when the name is
 * refused.
 */
#include "kern/werkzeuge/WzDaten.h"

#include "plattform/Namenspruefung.h"

#include <ostream>

namespace {

std::optional<std::filesystem::path> DateiIn(const std::filesystem::path& verzeichnis,
                                             const std::string& titel, const char* endung)
{
    // A name from a tool file becomes part of a path only as a plain name inside the directory.
    if (!plattform::IstZulaessigerNamensteil(titel))
        return std::nullopt;
    // The check has to come first: joining an absolute path with this operator would drop the
    // directory altogether.
    return verzeichnis / (titel + endung);
}

} // namespace

// Both halves must name the same fields in the same order and width, since the archive is read
// purely by position. A new field goes at the end of both, with a higher kSchema and a substitute
// value for older files.
void CWzDaten::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeKlasse(kKlasse);
        ar.SchreibeWord(m_nPlatz);
        ar.SchreibeDouble(m_dReserviert1);
        ar.SchreibeDouble(m_dReserviert2);
        ar.SchreibeWord(m_nReserviert1);
        ar.SchreibeWord(m_nReserviert2);
        ar.SchreibeWord(m_nReserviert3);
        ar.SchreibeWord(m_nStatus);
        // These ten values have to stay in the same sequence as the pointer list in the loading
        // half; swapping two would load without a fault but exchange their meaning.
        for (double d : {m_dLaenge1, m_dLaenge2, m_dRadius1, m_dRadius2, m_dSchneidenlaenge,
                         m_dVorschubBohren, m_dVorschubFraesen, m_dDrehzahl, m_dAufnahmeLaenge1,
                         m_dAufnahmeRadius1})
            ar.SchreibeDouble(d);
        ar.SchreibeWord(m_nTyp);
        ar.SchreibeString(m_strAufnahme);
        ar.SchreibeLong(m_lReserviert);
        ar.SchreibeWord(m_nGewindeart);
        ar.SchreibeDouble(m_dGewindegroesse);
        ar.SchreibeWord(m_nMaterial);
        ar.SchreibeLong(m_nSpruehintervall);
        ar.SchreibeLong(m_bSpruehduese1);
        ar.SchreibeLong(m_bSpruehduese2);
        ar.SchreibeLong(m_bWinkelkopf);
        ar.SchreibeLong(m_nWinkelkopfRichtung);
        for (double d : m_adWinkelkopf)
            ar.SchreibeDouble(d);
        ar.SchreibeString(m_strWinkelkopf);
        ar.SchreibeDouble(m_dKernbohrung);
        ar.SchreibeDouble(m_dSteigung);
        ar.SchreibeDouble(m_dKorrekturfaktor);
        ar.SchreibeWord(m_nReserviert4);
        ar.SchreibeDouble(m_dReserviert3);
        ar.SchreibeDouble(m_dLaenge3);
        ar.SchreibeDouble(m_dRadius3);
        ar.SchreibeString(m_strName);
        ar.SchreibeDouble(m_dAufnahmeLaenge2);
        ar.SchreibeDouble(m_dAufnahmeRadius2);
        ar.SchreibeDouble(m_dWinkel);
        return;
    }

    // Without class records the data carry no schema number, so the oldest layout is assumed and
    // every later block below takes its substitute branch.
    std::uint16_t nSchema = 1;
    if (ar.MitKlassen()) {
        const auto schema = ar.LeseKlasse(kKlasse);
        if (!schema)
            return; // the archive keeps the fault; the caller discards what was read
        nSchema = *schema;
    }

    // Fields are overwritten as they are read, so after a fault the record can be half old and
    // half new. CWzDatenArray therefore loads into a separate table.
    m_nPlatz = ar.LeseWord();
    m_dReserviert1 = ar.LeseDouble();
    m_dReserviert2 = ar.LeseDouble();
    m_nReserviert1 = ar.LeseWord();
    m_nReserviert2 = ar.LeseWord();
    m_nReserviert3 = ar.LeseWord();
    m_nStatus = ar.LeseWord();
    for (double* d : {&m_dLaenge1, &m_dLaenge2, &m_dRadius1, &m_dRadius2, &m_dSchneidenlaenge,
                      &m_dVorschubBohren, &m_dVorschubFraesen, &m_dDrehzahl, &m_dAufnahmeLaenge1,
                      &m_dAufnahmeRadius1})
        *d = ar.LeseDouble();
    m_nTyp = ar.LeseWord();
    m_strAufnahme = ar.LeseString();
    m_lReserviert = ar.LeseLong();
    m_nGewindeart = ar.LeseWord();
    m_dGewindegroesse = ar.LeseDouble();
    m_nMaterial = ar.LeseWord();

    if (nSchema >= 2) {
        m_nSpruehintervall = ar.LeseLong();
        m_bSpruehduese1 = ar.LeseLong();
        m_bSpruehduese2 = ar.LeseLong();
    } else {
        // A disc cutter is sprayed from the second nozzle, every other tool from the first.
        m_nSpruehintervall = 40;
        // Relies on m_nTyp having been read above. Type 4 gives nozzles 0/1, a drill of type 1
        // gives 1/0.
        const bool bScheibe = m_nTyp == WZ_TYP_SCHEIBENFRAESER;
        m_bSpruehduese1 = bScheibe ? 0 : 1;
        m_bSpruehduese2 = bScheibe ? 1 : 0;
    }

    if (nSchema >= 3) {
        m_bWinkelkopf = ar.LeseLong();
        m_nWinkelkopfRichtung = ar.LeseLong();
        m_adWinkelkopf[0] = ar.LeseDouble();
        m_adWinkelkopf[1] = ar.LeseDouble();
    } else {
        // The substitutes are assigned even where they equal the initial values, because the
        // record being loaded may already hold other data.
        m_bWinkelkopf = 0;
        m_nWinkelkopfRichtung = 0;
        m_adWinkelkopf[0] = 0.0;
        m_adWinkelkopf[1] = 0.0;
    }

    // The middle branch is reached by schema 3 only: for schemas 1 and 2 the block above has just
    // set m_bWinkelkopf to 0, so those files get zeros.
    if (nSchema >= 4) {
        for (std::size_t i = 2; i < 6; ++i)
            m_adWinkelkopf[i] = ar.LeseDouble();
    } else if (m_bWinkelkopf) {
        // The one angle head that existed before its body was stored.
        m_adWinkelkopf[2] = 25.0;
        m_adWinkelkopf[3] = 195.0;
        // Derived from the two dimensions schema 3 did store; with 30 and 45 this becomes 75.
        m_adWinkelkopf[4] = m_adWinkelkopf[0] + m_adWinkelkopf[1];
        m_adWinkelkopf[5] = 55.0;
    } else {
        for (std::size_t i = 2; i < 6; ++i)
            m_adWinkelkopf[i] = 0.0;
    }

    if (nSchema >= 5) {
        m_strWinkelkopf = ar.LeseString();
        m_dKernbohrung = ar.LeseDouble();
        m_dSteigung = ar.LeseDouble();
        m_dKorrekturfaktor = ar.LeseDouble();
    } else {
        m_strWinkelkopf.clear();
        // Older files kept the core hole as a radius and the pitch in the second length. For a tap
        // with m_dRadius2 1.25 and m_dLaenge2 0.5 this gives a core hole of 2.5 mm and a pitch of
        // 0.5 mm. The type is not asked, so other tools get values derived the same way.
        m_dKernbohrung = 2.0 * m_dRadius2;
        m_dSteigung = m_dLaenge2;
        m_dKorrekturfaktor = 1.0;
    }

    // Schema 6 added nothing.
    if (nSchema >= 7) {
        m_nReserviert4 = ar.LeseWord();
        m_dReserviert3 = ar.LeseDouble();
        m_dLaenge3 = ar.LeseDouble();
        m_dRadius3 = ar.LeseDouble();
    } else {
        m_nReserviert4 = 0;
        m_dReserviert3 = 0.0;
        m_dLaenge3 = 0.0;
        m_dRadius3 = 0.0;
    }

    if (nSchema >= 8)
        m_strName = ar.LeseString();
    else
        m_strName.clear();

    if (nSchema >= 9) {
        m_dAufnahmeLaenge2 = ar.LeseDouble();
        m_dAufnahmeRadius2 = ar.LeseDouble();
    } else {
        m_dAufnahmeLaenge2 = 0.0;
        m_dAufnahmeRadius2 = 0.0;
    }

    // The read must stay conditional: in a schema 9 file the next eight bytes already belong to
    // the following record.
    m_dWinkel = nSchema >= 10 ? ar.LeseDouble() : 0.0;
}

void CWzDaten::Abmelden()
{
    // Starts from a fresh record and carries over what belongs to the place, so a field added to
    // the class later is reset without a change here.
    CWzDaten leer;
    leer.m_nPlatz = m_nPlatz;
    // Clears the one bit and keeps the rest: 0x21 becomes 0x20, so a locked place is still locked
    // after its tool has gone. The cast is needed because the operators work in int.
    leer.m_nStatus = static_cast<std::uint16_t>(m_nStatus & ~WZ_STATUS_BELEGT);
    // Dimensions 0 and 1 and the m_bWinkelkopf flag are not carried over and end at 0.
    for (std::size_t i = 2; i < 6; ++i)
        leer.m_adWinkelkopf[i] = m_adWinkelkopf[i];
    leer.m_strWinkelkopf = m_strWinkelkopf;
    *this = leer;
}

// Judges tool and place number only; whether the target is occupied or blocked is for the caller
// to check.
bool CWzDaten::IstFuerPlatzZulaessig(int nZiel, int nMagazinPlaetze) const
{
    // Place 11 is special only inside the magazine. With 12 magazine places it takes disc cutters
    // alone; with 10 it is a manual place and the general manual rules apply.
    const bool bManuell = nZiel > nMagazinPlaetze;
    if (m_nTyp == WZ_TYP_SCHEIBENFRAESER) {
        if (nZiel != 11 && !bManuell)
            return false;
    } else if (nZiel == 11 && !bManuell) {
        return false;
    }
    // Exactly 6000 U/min is still admitted. A drill with its starting speed of 15000 is refused on
    // a manual place until the speed is lowered.
    if (bManuell && m_dDrehzahl > kMaxDrehzahlManuell)
        return false;
    if (bManuell && m_nTyp == WZ_TYP_GEWINDEBOHRER)
        return false;
    return true;
}

// Fields not assigned here keep their values, among them place, status, material and angle head. A
// type outside 1 to 7 changes nothing.
void CWzDaten::SetzeTypVorgaben(int nTyp, std::string_view strFreieAufnahme)
{
    struct Vorgabe {
        double dWerkzeugLaenge;
        double dLaenge2; // negative: unchanged
        double dDurchmesser1, dDurchmesser2, dSchneidenlaenge;
        double dVorschubBohren; // negative: unchanged
        double dVorschubFraesen, dDrehzahl;
        bool bDuese1; // nozzle 1 on with spray interval 10
    };
    // Marks a table cell whose field is left alone. The exact comparison of doubles works because
    // both sides come from this same constant.
    constexpr double kBleibt = -1.0;
    // Index = type; type 3's second length and type 5's drilling feed are computed below.
    constexpr Vorgabe kVorgaben[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, false},
        {80, 0, 3.2, 0, 0, 1.8, 0, 15000, true},
        {80, 0, 8, 0, 10, 0.8, 1.6, 15000, false},
        {80, 0, 4, 8, 0, 1.7, 0, 15000, false},
        {3.5, 0, 250, 0, 3.5, 0, 1.8, 5000, false},
        {60, 0, 0, 0, 0, 0, 0, 0, false},
        {40, 1.5, 50, 20, 12, kBleibt, 1.6, 15000, true},
        {40, kBleibt, 50, 20, 15, kBleibt, 1.0, 3500, true},
    };
    // Must precede the table access, as the type is used directly as index. Row 0 is never
    // applied; it only keeps the rows aligned with the type numbers.
    if (nTyp < WZ_TYP_BOHRER || nTyp > WZ_TYP_FORMFRAESER)
        return;
    const Vorgabe& v = kVorgaben[nTyp];

    m_dAufnahmeLaenge1 = 10.0;
    m_dAufnahmeRadius1 = 5.0;
    m_strAufnahme = strFreieAufnahme;
    m_strName.clear();
    // The table gives the tool without its holder, while the field counts from the spindle face: a
    // drill gets 10 + 80 = 90 mm.
    m_dLaenge1 = m_dAufnahmeLaenge1 + v.dWerkzeugLaenge;
    if (v.dLaenge2 != kBleibt)
        m_dLaenge2 = v.dLaenge2;
    // The table holds diameters, the record radii: 3.2 mm becomes 1.6 mm.
    m_dRadius1 = v.dDurchmesser1 / 2.0;
    m_dRadius2 = v.dDurchmesser2 / 2.0;
    m_dSchneidenlaenge = v.dSchneidenlaenge;
    if (v.dVorschubBohren != kBleibt)
        m_dVorschubBohren = v.dVorschubBohren;
    m_dVorschubFraesen = v.dVorschubFraesen;
    m_dDrehzahl = v.dDrehzahl;
    // There is no else branch: for the other types nozzle and interval stay as they were, and
    // nozzle 2 is not touched for any type.
    if (v.bDuese1) {
        m_bSpruehduese1 = 1;
        m_nSpruehintervall = 10;
    }
    switch (nTyp) {
    case WZ_TYP_STUFENBOHRER:
        // Replaces the 0 from the table, because the step is measured from the spindle face too:
        // 10 + 40 = 50 mm.
        m_dLaenge2 = m_dAufnahmeLaenge1 + 40.0;
        break;
    case WZ_TYP_GEWINDEBOHRER:
        // The thread dialog fills size, core hole, pitch and factor; until then all are 0.
        m_dGewindegroesse = 0.0;
        m_dKernbohrung = 0.0;
        m_dSteigung = 0.0;
        m_dKorrekturfaktor = 0.0;
        // U/min times mm per revolution gives mm/min, and the division by 1000 turns it into
        // m/min. With the zeros above the result is 0; 1000 U/min, 0.5 mm and factor 1.0 would
        // give 0.5 m/min.
        m_dVorschubBohren = m_dDrehzahl * m_dSteigung * m_dKorrekturfaktor / 1000.0;
        break;
    case WZ_TYP_FORMFRAESER_AK:
        // Only this type sets the third radius and the angle; a change to another type leaves
        // earlier values in place.
        m_dRadius3 = 10.0;
        m_dWinkel = 30.0;
        break;
    default:
        break;
    }
}

std::optional<std::filesystem::path> CWzDaten::AufnahmeDatei(const std::filesystem::path& dxfVerzeichnis) const
{
    return DateiIn(dxfVerzeichnis, m_strAufnahme, ".dxf");
}

std::optional<std::filesystem::path> CWzDaten::WinkelkopfDatei(const std::filesystem::path& dxfVerzeichnis) const
{
    return DateiIn(dxfVerzeichnis, m_strWinkelkopf, ".wk");
}

// The stream is switched back to decimal right after the status, since std::hex would otherwise
// stay in force for the integers that follow.
void PrintTo(const CWzDaten& d, std::ostream* os)
{
    *os << "{Platz " << d.m_nPlatz << ", Status 0x" << std::hex << d.m_nStatus << std::dec
        << ", Typ " << d.m_nTyp << ", L1 " << d.m_dLaenge1 << ", L2 " << d.m_dLaenge2 << ", L3 "
        << d.m_dLaenge3 << ", R1 " << d.m_dRadius1 << ", R2 " << d.m_dRadius2 << ", R3 "
        << d.m_dRadius3 << ", Schneide " << d.m_dSchneidenlaenge << ", VB " << d.m_dVorschubBohren
        << ", VF " << d.m_dVorschubFraesen << ", n " << d.m_dDrehzahl << ", AL " << d.m_dAufnahmeLaenge1
        << '/' << d.m_dAufnahmeLaenge2 << ", AR " << d.m_dAufnahmeRadius1 << '/' << d.m_dAufnahmeRadius2
        << ", Aufnahme \"" << d.m_strAufnahme << "\", Gewinde " << d.m_nGewindeart << '/'
        << d.m_dGewindegroesse << '/' << d.m_nMaterial << ", Spruehen " << d.m_nSpruehintervall
        << '/' << d.m_bSpruehduese1 << '/' << d.m_bSpruehduese2 << ", WK " << d.m_bWinkelkopf << '/'
        << d.m_nWinkelkopfRichtung << " [" << d.m_adWinkelkopf[0] << ' ' << d.m_adWinkelkopf[1]
        << ' ' << d.m_adWinkelkopf[2] << ' ' << d.m_adWinkelkopf[3] << ' ' << d.m_adWinkelkopf[4]
        << ' ' << d.m_adWinkelkopf[5] << "] \"" << d.m_strWinkelkopf << "\", Kern "
        << d.m_dKernbohrung << ", Steigung " << d.m_dSteigung << ", Faktor " << d.m_dKorrekturfaktor
        << ", Name \"" << d.m_strName << "\", Winkel " << d.m_dWinkel << ", reserviert "
        << d.m_dReserviert1 << ' ' << d.m_dReserviert2 << ' ' << d.m_dReserviert3 << ' '
        << d.m_nReserviert1 << ' ' << d.m_nReserviert2 << ' ' << d.m_nReserviert3 << ' '
        << d.m_nReserviert4 << ' ' << d.m_lReserviert << '}';
}
