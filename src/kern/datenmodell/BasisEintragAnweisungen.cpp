// Statements of the base entry that read lines of their own: jumps and conditions, NC
// parameters, direction and reference vectors.

#include "kern/datenmodell/AchsTabellen.h"
#include "kern/datenmodell/BasisEintrag.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>

namespace {

// Executes the statements that move the reader or take further lines: labels and conditional
// jumps, the NC parameter list, and the direction and reference vectors. The list readers fill the
// shared work array m_aUParameter one assignment at a time, let the parameter evaluate its own
// line, then convert its axis code and value by side, rotation and exchange flag. Results are
// copied out of the work array once the list has its full count. Wherever the reader's position
// moves, m_nZeilenzaehler has to move with it. The int methods return 0 on success and nonzero
// once an error is recorded.
bool Ist(std::string_view zeile, std::string_view wort)
{
    return CBasisFile::IstAnweisung(zeile, wort);
}

std::string Zahl(long n) { return plattform::Formatiere("%ld", n); }

// How many assignment and definition pairs the lines from the reader's position can give at
// most: the NC parameter list reads nothing else. A count in the file beyond this can never be
// met, so the array need not be larger.
std::size_t MoeglicheNcParameter(const CBasisFileLeser& datei)
{
    const auto& zeilen = datei.Datei().Zeilen();
    std::size_t n = 0;
    for (std::size_t pos = datei.GibPosition(); pos < zeilen.size();) {
        if (zeilen[pos].empty()) {
            ++pos;
            continue;
        }
        if (!Ist(zeilen[pos], "Parameter Zuweisung"))
            break;
        ++n;
        // Steps over the definition without checking it; LeseNcParameter does that later. If the
        // assignment is the last line, pos runs past the end, the loop stops and the incomplete
        // pair still counts.
        pos += 2;
    }
    return n;
}

// With the exchange flag the relative and incremental X and Y axes change places.
int Tausche(int nCode, bool bGespiegelt)
{
    if (!bGespiegelt)
        return nCode;
    // The tens of a code give its kind (0 relative, 1 incremental, 2 absolute), the units its axis
    // (0 X, 2 Y, 4 Z). Codes not listed here, such as 4, 14 or 20, come back unchanged, so callers
    // need not sort them out first.
    switch (nCode) {
    case 0: return 2;
    case 2: return 0;
    case 10: return 12;
    case 12: return 10;
    default: return nCode;
    }
}

} // namespace

// Records an error that has no source line to quote, so its texts stay empty, and shows it at
// once. The fixed result 1 lets a caller report and leave in one return statement.
int CBasisEintrag::FehlerOhneZeile(int nOrt, short nNr)
{
    m_Fehler.m_Daten.Setze(nOrt, nNr, {}, {}, 0, "");
    m_nStatus = 2;
    ZeigeSofort();
    return 1;
}

// Labels are registered when first passed or first searched for; a jump to a known label
// goes straight to its stored position, a jump forward searches the file. The table belongs
// to the file, so labels stay known to every later evaluation.
int CBasisEintrag::WerteSprungAus(CBasisFileLeser& datei, std::string& zeile)
{
    CSprungzielTabelle& ziele = datei.Datei().Sprungziele();
    if (Ist(zeile, "Sprungziel")) {
        // The reader already stands behind the label line, so the stored position is that of the
        // first line after it. The line counter is stored with it, so that a later jump can
        // restore both.
        if (ziele.Registriere(zeile, datei.GibPosition(), m_nZeilenzaehler, false,
                              m_Fehler.m_Daten) != 0)
            return FehlerNachAufruf();
        return 0;
    }
    if (!Ist(zeile, "Sprungbedingung"))
        return Fehler(1104, 2, zeile);

    const std::size_t p1 = zeile.find(':');
    if (p1 == std::string::npos)
        return Fehler(1094, 2, zeile);
    // The label has to end with its ':' within this shortened copy; a longer one gives 1095.
    const std::string kopie = plattform::Utf8Links(std::string_view(zeile).substr(p1 + 1), 80);
    const std::size_t pLabel = kopie.find(':');
    if (pLabel == std::string::npos)
        return Fehler(1095, 2, zeile);
    const std::string label = kopie.substr(0, pLabel);
    const std::size_t p2 = zeile.find(':', p1 + 1);
    if (p2 == std::string::npos)
        return Fehler(1096, 2, zeile);

    // For "Sprungbedingung:Ende:1" p1 is 15 and p2 is 20, which leaves "Ende" as label and "1" as
    // condition. The view points into zeile, so it must be evaluated before the forward search
    // overwrites that string.
    std::string_view bedingung = std::string_view(zeile).substr(p2 + 1);
    CParameterEintrag ergebnis;
    ergebnis.m_nArt = CParameterEintrag::ART_NEUTRAL;
    ergebnis.m_nAchsCode = CParameterEintrag::ACHSE_KEINE;
    ergebnis.m_dWert = 0.0;
    if (CParameterEintrag::BerechneAusdruck(bedingung, ergebnis, m_Tabelle, m_nWinkelCode, 0,
                                            zeile, m_Fehler, nullptr) != 0)
        return FehlerNachAufruf();
    // Zero means not fulfilled: evaluation goes on with the next line. Any other value jumps, a
    // negative one or 0.5 included.
    if (ergebnis.m_dWert == 0.0)
        return 0;

    if (const CSprungzielTabelle::SSprungziel* pZiel = ziele.Suche(label)) {
        if (pZiel->m_Position == CSprungzielTabelle::KEINE_POSITION)
            return Fehler(1097, 63, zeile);
        // Position and line counter are set as a pair; with only one of them changed, the counter
        // would no longer fit the lines read afterwards.
        datei.SetzePosition(pZiel->m_Position);
        m_nZeilenzaehler = pZiel->m_nZeile;
        return 0;
    }

    // Forward search: lines are passed over unexecuted; labels met on the way are registered.
    const std::string sprung = zeile;
    // The search overwrites both zeile and the counter. The copies let a failed search report the
    // jump statement itself instead of the end of the file.
    const int nSprungzeile = m_nZeilenzaehler;
    for (;;) {
        if (datei.LeseZeile(zeile) < 0) {
            m_nZeilenzaehler = nSprungzeile;
            return Fehler(1098, 54, sprung, label, Zahl(nSprungzeile));
        }
        ++m_nZeilenzaehler;
        if (!Ist(zeile, "Sprungziel"))
            continue;
        // Registering comes before the comparison, so the target itself also enters the table and
        // a later jump to it needs no search.
        if (ziele.Registriere(zeile, datei.GibPosition(), m_nZeilenzaehler, true,
                              m_Fehler.m_Daten) != 0)
            return FehlerNachAufruf();
        // The whole rest after the ':' must equal the label; a trailing blank is enough to make it
        // a different one.
        if (zeile.compare(zeile.find(':') + 1, std::string::npos, label) == 0) {
            zeile.clear();
            return 0;
        }
    }
}

// Reads pairs of an assignment and its definition, converting each pair before the next is read.
// m_aNcParameter is replaced only after the complete list has passed, so a failure leaves the
// previous list in place.
int CBasisEintrag::LeseNcParameter(CBasisFileLeser& datei, int nAuftrag, std::string& zeile)
{
    if (m_pBgDaten == nullptr)
        return Fehler(1023, 8, {});
    const std::size_t p = zeile.find(':');
    if (p == std::string::npos)
        return Fehler(1023, 2, zeile);
    // A negative count is taken as 0, which also keeps the cast to size_t below from turning it
    // into a huge number.
    const int n = std::max(0, plattform::LeseInt(std::string_view(zeile).substr(p + 1)));
    // The count is bounded by the lines that follow before it sizes anything; a larger count
    // still fails with 1027 when the list ends, as any count that is not met.
    m_aUParameter.resize(std::min(static_cast<std::size_t>(n), MoeglicheNcParameter(datei)));

    int i = 0;
    while (LeseZuweisung(datei, zeile, true) == EZeile::ZUWEISUNG) {
        // With a count of 2, the third assignment ends here with 1024.
        if (i >= n)
            return Fehler(1024, 13, zeile, Zahl(n));
        // Reached when the array was sized below the stated count; it keeps the index inside the
        // array.
        if (static_cast<std::size_t>(i) >= m_aUParameter.size())
            return Fehler(1027, 13, zeile, Zahl(n));
        CParameterEintrag& par = m_aUParameter[static_cast<std::size_t>(i)];
        if (par.LeseParameterZuweisung(datei.Zuweisung(zeile), zeile, m_Tabelle, 0, m_Fehler, true,
                                       false, nullptr) != 0)
            return FehlerNachAufruf();
        // The definition gets its own string, so zeile still holds the assignment for the error
        // texts.
        std::string definition;
        if (datei.LeseZeile(definition) < 0)
            return Fehler(1025, 12, zeile, Zahl(n));
        // This line is read directly from the reader, so the counter has to be advanced here.
        ++m_nZeilenzaehler;
        if (!Ist(definition, "Parameter Definition"))
            return Fehler(1026, 2, definition);
        if (par.PruefeParameterDefinition(definition, m_nSeite, m_Fehler, nullptr) != 0)
            return FehlerNachAufruf();
        // The previous entry is already converted, but a negative angle increment may still change
        // it. The pointer stays valid because the array is not resized inside the loop.
        CParameterEintrag* pVorher =
            i > 0 ? &m_aUParameter[static_cast<std::size_t>(i - 1)] : nullptr;
        if (WandleNcParameter(par, pVorher, definition) != 0)
            return 1;
        ++i;
    }
    if (i < n)
        return Fehler(1027, 13, zeile, Zahl(n));
    m_aNcParameter = m_aUParameter;
    return 0;
}

// From the element's own view (relative to its side, rotation and mirroring) into machine
// terms: machine axes, absolute coordinates, angles measured on the machine.
int CBasisEintrag::WandleNcParameter(CParameterEintrag& par, CParameterEintrag* pVorher,
                                     const std::string& definition)
{
    // Keyword, name, axis, kind, minimum, maximum, default, source.
    std::size_t pos = std::string::npos;
    // Finds the seven colons in turn; the index of the missing one selects the error. A definition
    // with four colons fails at k = 4 and gives 1032.
    for (int k = 0; k < 7; ++k) {
        pos = definition.find(':', k == 0 ? 0 : pos + 1);
        if (pos != std::string::npos)
            continue;
        if (k < 5)
            return Fehler(1028 + k, 2, definition);
        return k == 5 ? Fehler(1033, 7, definition) : Fehler(1034, 16, definition);
    }
    const std::string quelle = definition.substr(pos + 1);

    if (par.m_nArt == CParameterEintrag::ART_LAENGE || par.m_nArt == CParameterEintrag::ART_NEUTRAL)
        return WandleNcLaenge(par, definition, quelle);
    if (par.m_nArt == CParameterEintrag::ART_WINKEL)
        return WandleNcWinkel(par, pVorher, definition, quelle);
    return Fehler(1046, 6, definition, Zahl(par.m_nArt));
}

// A length or neutral value: the machine axis with its sign, absolute coordinates moved by the
// element's position, and the source's mode (A absolute value, V with sign).
int CBasisEintrag::WandleNcLaenge(CParameterEintrag& par, const std::string& definition,
                                  const std::string& quelle)
{
    // The exchange must come before the side and rotation are applied, because those work on the
    // element's axes after exchange.
    int nCode = Tausche(par.m_nAchsCode, m_bGespiegelt != 0);
    par.m_nAchsCode = static_cast<short>(nCode);
    // Codes outside the relative and incremental ranges are left as they are, and their source is
    // not examined.
    if (nCode < 0 || nCode > 19)
        return 0;
    if (nCode % 10 > 5)
        return Fehler(1035, 23, definition, Zahl(nCode));
    // An odd code is the opposite direction of the even one below it: code 13 with 5.0 becomes
    // code 12 with -5.0.
    if (nCode % 2 != 0) {
        par.m_dWert = -par.m_dWert;
        --nCode;
    }
    const int nRichtung = nCode % 10;
    par.m_dWert *= VorzeichenAbsolut(m_nSeite, m_nDrehung, nRichtung);
    const int nAbsolut = AchseAbsolut(m_nSeite, m_nDrehung, nRichtung);
    // AchseAbsolut gives a code in the absolute range. If it answers 24, a relative code becomes
    // 24, while an incremental one becomes 14 and so stays incremental.
    nCode = nCode >= 10 && nAbsolut != 0 ? nAbsolut - 10 : nAbsolut;
    par.m_nAchsCode = static_cast<short>(nCode);
    if (nCode / 10 == 2) {
        if (par.m_nArt != CParameterEintrag::ART_LAENGE)
            return Fehler(1037, 22, definition, Zahl(par.m_nArt), "2");
        // Only absolute coordinates take the element's position; an increment is a distance and
        // does not depend on it. With m_dAbsolutY = 100, a value of 5 on code 22 becomes 105.
        par.m_dWert += nCode == 20 ? m_dAbsolutX : nCode == 22 ? m_dAbsolutY : m_dAbsolutZ;
    }

    if (quelle.empty())
        return Fehler(1043, 45, definition, quelle);
    char cModus = 0;
    bool bAchse = false;
    switch (quelle[0]) {
    case 'B':
    case 'H':
    case 'L':
    case 'R':
    case 'S':
    case 'W':
        cModus = quelle.size() > 1 ? quelle[1] : '\0';
        break;
    case 'X':
    case 'Y':
    case 'Z': {
        bAchse = true;
        char cAchse = 0;
        // The letter searched for follows from the converted axis, not from the first letter of
        // the source, which may name several axes. For "XV1YV2" and code 22 the 'Y' at index 3
        // counts, giving mode 'V' and source index 2.
        if (nCode == 10 || nCode == 20)
            cAchse = 'X';
        else if (nCode == 12 || nCode == 22)
            cAchse = 'Y';
        else if (nCode == 14 || nCode == 24)
            cAchse = 'Z';
        else
            return Fehler(1039, 46, definition, {}, Zahl(nCode));
        const std::size_t nBuchstabe = quelle.find(cAchse);
        if (nBuchstabe == std::string::npos)
            return Fehler(1040, 16, definition, quelle);
        // At least one character must follow the mode, as the index is read from there.
        if (nBuchstabe + 2 >= quelle.size())
            return Fehler(1041, 45, definition, quelle);
        cModus = quelle[nBuchstabe + 1];
        par.m_nQuellIndex =
            static_cast<short>(plattform::LeseInt(std::string_view(quelle).substr(nBuchstabe + 2)));
        break;
    }
    default:
        return Fehler(1043, 45, definition, quelle);
    }
    // Mode A drops the sign only now, after direction and position are worked in; doing it earlier
    // would change the sum.
    if (cModus == 'A')
        par.m_dWert = std::fabs(par.m_dWert);
    else if (cModus != 'V')
        return Fehler(bAchse ? 1042 : 1038, 45, definition, quelle);
    return 0;
}

// An angle: absolute angles turned by the rotation and the side, increments signed by the
// side and the mirroring.
int CBasisEintrag::WandleNcWinkel(CParameterEintrag& par, CParameterEintrag* pVorher,
                                  const std::string& definition, const std::string& quelle)
{
    const int nCode = par.m_nAchsCode;
    double a = par.m_dWert;
    // The rotation is applied first, the side after it. Each correction adds or takes off a single
    // turn, which is enough for an angle that arrives from 0 to below 360.
    if (nCode >= 0 && nCode <= 9) {
        switch (m_nDrehung) {
        case 1:
            if (m_bGespiegelt != 0) {
                // With the flag set the angle is reflected rather than turned: 200 gives -20 and
                // then 340. Without it, 300 turns to 390 and ends as 30.
                a = 180.0 - a;
                if (a < 0.0)
                    a += 360.0;
            } else {
                a = std::fmod(a + 90.0, 360.0);
            }
            break;
        case 2:
            a = std::fmod(a + 180.0, 360.0);
            break;
        case 3:
            if (m_bGespiegelt != 0) {
                a = -a;
                if (a < 0.0)
                    a += 360.0;
            } else {
                a = std::fmod(a + 270.0, 360.0);
            }
            break;
        default:
            break;
        }
        if (m_nSeite == 2 || m_nSeite == 5) {
            // These sides reverse the sense of the angle: 30 gives 420 and then 60, 200 gives 250.
            a = 450.0 - a;
            if (a >= 360.0)
                a -= 360.0;
        } else if (m_nSeite == 4 || m_nSeite == 6) {
            a += 90.0;
            if (a >= 360.0)
                a -= 360.0;
        }
        par.m_dWert = a;
        return 0;
    }
    if (nCode >= 10 && nCode <= 19) {
        // An increment is a difference of angles, so the rotation does not matter; only reversals
        // do. When side and flag both reverse, the two changes cancel.
        if (m_nSeite == 2 || m_nSeite == 5)
            a = -a;
        if (m_bGespiegelt != 0)
            a = -a;
        if (quelle.empty() || quelle[0] != 'R')
            return Fehler(1045, 45, definition, quelle);
        const char cModus = quelle.size() > 1 ? quelle[1] : '\0';
        if (cModus == 'A') {
            // A negative increment is taken off the previous angle and itself counted
            // positive.
            if (a < 0.0 && pVorher != nullptr &&
                pVorher->m_nArt == CParameterEintrag::ART_WINKEL) {
                // With 90 before it, an increment of -30 makes the previous angle 60 and itself
                // 30; with 10 before it, the previous angle becomes -20 and then 340.
                pVorher->m_dWert += a;
                if (pVorher->m_dWert < 0.0)
                    pVorher->m_dWert += 360.0;
                a = -a;
            }
        } else if (cModus != 'V') {
            return Fehler(1044, 45, definition, quelle);
        }
        par.m_dWert = a;
        return 0;
    }
    return 0;
}

// Converts relative codes only; for others just the exchange is applied. Unlike WandleNcLaenge it
// adds no element position. The two location arguments let the caller choose the numbers under
// which errors appear.
int CBasisEintrag::WandleRelativ(CParameterEintrag& par, const std::string& zeile,
                                 int nOrtAchse, int nOrtArt)
{
    int nCode = Tausche(par.m_nAchsCode, m_bGespiegelt != 0);
    if (nCode >= 0 && nCode <= 9) {
        if (nCode > 5)
            return Fehler(nOrtAchse, 23, zeile, Zahl(nCode));
        if (nCode % 2 != 0) {
            par.m_dWert = -par.m_dWert;
            --nCode;
        }
        if (par.m_nArt != CParameterEintrag::ART_LAENGE)
            return Fehler(nOrtArt, 22, zeile, {}, Zahl(par.m_nArt));
        par.m_dWert *= VorzeichenAbsolut(m_nSeite, m_nDrehung, nCode);
        nCode = AchseAbsolut(m_nSeite, m_nDrehung, nCode);
    }
    par.m_nAchsCode = static_cast<short>(nCode);
    return 0;
}

int CBasisEintrag::LeseRichtungsvektor(CBasisFileLeser& datei, int nAuftrag, std::string& zeile)
{
    return LeseVektor(datei, zeile, true);
}

int CBasisEintrag::LeseReferenzvektor(CBasisFileLeser& datei, int nAuftrag, std::string& zeile)
{
    return LeseVektor(datei, zeile, false);
}

// Shared reader of both vectors: three components, and for the direction vector a fourth value.
// The current line must be the heading; the assignments follow it.
int CBasisEintrag::LeseVektor(CBasisFileLeser& datei, std::string& zeile, bool bRichtung)
{
    const int n = bRichtung ? 4 : 3;
    if (m_pBgDaten == nullptr)
        return Fehler(1047, 8, {});
    if (!Ist(zeile, bRichtung ? "Richtungsvektor" : "Referenzvektor X-Relativ"))
        return Fehler(1047, 2, zeile);

    m_aUParameter.resize(static_cast<std::size_t>(n));
    int i = 0;
    while (LeseZuweisung(datei, zeile, false) == EZeile::ZUWEISUNG) {
        if (i >= n)
            return Fehler(1048, 13, zeile, Zahl(n));
        CParameterEintrag& par = m_aUParameter[static_cast<std::size_t>(i)];
        if (par.LeseParameterZuweisung(datei.Zuweisung(zeile), zeile, m_Tabelle, m_nWinkelCode,
                                       m_Fehler, true, false,
                                       nullptr) != 0)
            return FehlerNachAufruf();
        if (WandleRelativ(par, zeile, 1049, 1050) != 0)
            return 1;
        ++i;
    }
    if (i < n)
        return Fehler(1051, 13, zeile, Zahl(n));

    // The converted axis code chooses the target, not the place in the list, since rotation or
    // side may have moved a component to another axis.
    double* apKomponente[3] = {&m_dReferenzX, &m_dReferenzY, &m_dReferenzZ};
    if (bRichtung) {
        apKomponente[0] = &m_dRichtungX;
        apKomponente[1] = &m_dRichtungY;
        apKomponente[2] = &m_dRichtungZ;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const CParameterEintrag& par = m_aUParameter[k];
        if (par.m_nArt != CParameterEintrag::ART_LAENGE)
            return Fehler(1053, 22, zeile, {}, Zahl(par.m_nArt));
        if (par.m_nAchsCode == 20)
            *apKomponente[0] = par.m_dWert;
        else if (par.m_nAchsCode == 22)
            *apKomponente[1] = par.m_dWert;
        else if (par.m_nAchsCode == 24)
            *apKomponente[2] = par.m_dWert;
    }
    if (!bRichtung)
        return 0;
    // Stored before the check, which receives the whole entry and so finds the components and the
    // value in place.
    m_dVektorwert = m_aUParameter[3].m_dWert;
    assert(m_pUmgebung != nullptr && m_pUmgebung->pRichtungspruefung != nullptr);
    // The assertion vanishes in a build with NDEBUG, so the pointers are tested again; a missing
    // check counts as a failed one.
    if (m_pUmgebung == nullptr || m_pUmgebung->pRichtungspruefung == nullptr ||
        m_pUmgebung->pRichtungspruefung->PruefeRichtungsvektor(*this) == 0)
        return FehlerOhneZeile(10053, 87);
    return 0;
}
