/*
 * Turns a "Werkzeugparameter" block into bounds in the entry's tool requirement and, unless only
 * graphics are wanted, picks a tool from the open table that meets them. LeseWerkzeugparameter
 * parses the block and hands over to SucheWerkzeug, which runs a CSuche in two passes: Durchsuche
 * flags the suitable places, then Waehle chooses among the flagged ones. The passes share the
 * entry's flag arrays, so Durchsuche has to run first. While scanning, CSuche records which
 * requirements some candidate met, and SucheWerkzeug derives the no-tool message from that record.
 * A chosen tool goes out as W0 to W19, and its place loses its allowed flag.
 */
#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/WzTabellenSuche.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "plattform/Format.h"

#include <algorithm>
#include <string_view>

namespace {

using SWzWerte = CWerkzeugAnforderung::SWzWerte;

// A tool must leave this much room between its tip and the profile's collision curve when
// the spindle stands at its highest position.
constexpr double MIN_FREIRAUM_Z = 10.0;
// A disc cutter's blade must stand this much beyond its hub to cut the free width.
constexpr double SCHEIBE_RAND = 2.0;
// Bounds still at their open value give no message text.
constexpr double OFFEN_MIN = -10000.0;
// Unset bounds stand at -100000 and 100000, well outside these limits. A maximum of exactly 10000
// already counts as open, a minimum of exactly -10000 does not.
constexpr double OFFEN_MAX = 10000.0;

bool Ist(std::string_view text, std::string_view wort) { return CBasisFile::IstAnweisung(text, wort); }

struct STypName {
    const char* szName;
    int nTyp;
};
// "Formfräser" alone is tried last, so that "Formfräser AK" keeps its own type.
constexpr STypName TYPNAMEN[] = {
    {"Bohrer", WZ_TYP_BOHRER},          {"Stufenbohrer", WZ_TYP_STUFENBOHRER},
    {"Fräser", WZ_TYP_FRAESER},         {"Scheibenfräser", WZ_TYP_SCHEIBENFRAESER},
    {"Gewindebohrer", WZ_TYP_GEWINDEBOHRER}, {"Formfräser AK", WZ_TYP_FORMFRAESER_AK},
    {"Formfräser", WZ_TYP_FORMFRAESER},
};

enum class EZiel { Min, Max };
// One assignable bound: the word in the file, the field it sets and the record that takes it. The
// member pointer lets a single loop serve the whole table: "Radius 1 Max" with the value 5 writes
// 5 to m_WzMax.m_dRadius1.
struct SGrenze {
    const char* szWort;
    double SWzWerte::*pdFeld;
    EZiel ziel;
};
constexpr SGrenze GRENZEN[] = {
    {"Länge 1 Min", &SWzWerte::m_dLaenge1, EZiel::Min},
    {"Länge 1 Max", &SWzWerte::m_dLaenge1, EZiel::Max},
    {"Länge 2 Min", &SWzWerte::m_dLaenge2, EZiel::Min},
    {"Länge 2 Max", &SWzWerte::m_dLaenge2, EZiel::Max},
    {"Länge 3 Min", &SWzWerte::m_dLaenge3, EZiel::Min},
    {"Länge 3 Max", &SWzWerte::m_dLaenge3, EZiel::Max},
    {"Radius 1 Min", &SWzWerte::m_dRadius1, EZiel::Min},
    {"Radius 1 Max", &SWzWerte::m_dRadius1, EZiel::Max},
    {"Radius 2 Min", &SWzWerte::m_dRadius2, EZiel::Min},
    {"Radius 2 Max", &SWzWerte::m_dRadius2, EZiel::Max},
    {"Radius 3 Min", &SWzWerte::m_dRadius3, EZiel::Min},
    {"Radius 3 Max", &SWzWerte::m_dRadius3, EZiel::Max},
    {"Schneidenbreite Min", &SWzWerte::m_dSchneidenlaenge, EZiel::Min},
    {"Schneidenbreite Max", &SWzWerte::m_dSchneidenlaenge, EZiel::Max},
    {"Gewindegröße Min", &SWzWerte::m_dGewindegroesse, EZiel::Min},
    {"Gewindegröße Max", &SWzWerte::m_dGewindegroesse, EZiel::Max},
    {"Winkel Min", &SWzWerte::m_dWinkel, EZiel::Min},
    {"Winkel Max", &SWzWerte::m_dWinkel, EZiel::Max},
};

// Texts of the no-tool message.
enum : int {
    TXT_KEIN_TYP = 32985,
    TXT_DURCHMESSER = 32986,
    TXT_MIN_DURCHMESSER = 32987,
    TXT_MAX_DURCHMESSER = 32988,
    TXT_LAENGE = 32989,
    TXT_MIN_LAENGE = 33215,
    TXT_SCHNEIDE = 33216,
    TXT_FREIFLAECHE = 33217,
    TXT_EINTAUCHTIEFE = 33218,
    TXT_BEN_EINTAUCHTIEFE = 33219,
    TXT_BEN_USCHNITT = 33220,
    TXT_GEWINDEART = 33221,
    TXT_GEWINDEGROESSE = 33222,
    TXT_GEWINDE = 33223,
    TXT_WINKEL = 33865,
    TXT_MIN_WINKEL = 33866,
};

// Which requirements some candidate met during the scan; the first one no tool met names
// the message.
struct SFortschritt {
    // The flags add up over all candidates and are not cleared between tools. If one drill has the
    // right diameter but is too long, and the others fail on diameter, bDurchmesser is set and
    // bLaenge is not, so the message is about the length.
    bool bTyp = false, bDurchmesser = false, bLaenge = false, bSchneide = false,
         bGewindeart = false, bGewindegroesse = false, bFreiflaeche = false,
         bReichweite = false, bWinkel = false;
};

// Returns 1 in every case, so that callers can report and leave in one statement. Info and value
// are cleared so that texts of an earlier error do not show up beside the new one.
int Fehler(CBasisEintrag& e, int nOrt, short nNr, const std::string& zeile,
           bool bZeigen = true)
{
    CFehlerDaten& d = e.m_Fehler.m_Daten;
    d.Setze(nOrt, nNr);
    d.m_nZeile = e.m_nZeilenzaehler;
    d.m_strZeilentext = zeile;
    d.m_strInfo.clear();
    d.m_strWert.clear();
    // Status 2 marks an error in the statement or its surroundings; a search that merely finds no
    // tool sets 1 instead.
    e.m_nStatus = 2;
    if (bZeigen && e.Umgebung() != nullptr && e.Umgebung()->pFehlerSofort != nullptr)
        e.m_Fehler.ZeigeFehler(*e.Umgebung()->pFehlerSofort);
    return 1;
}

// One search over the table: the bounds, what the machine and the profile allow, and the
// places that may be looked at.
class CSuche {
public:
    // Keeps references to the entry, its bounds and the table, so all of them must outlive the
    // search. The entry needs an environment, and its m_pBgDaten must be set once machine data
    // exist.
    CSuche(CBasisEintrag& e, const CWzDatenArray& tab, IWerkzeugReichweite* pReichweite)
        : m_e(e), m_tab(tab), m_min(e.m_WzAnforderung.m_WzMin),
          m_max(e.m_WzAnforderung.m_WzMax), m_pReichweite(pReichweite)
    {
        const IMaschinenversatz* pM = e.Umgebung()->pMaschinenversatz;
        // Both place limits then stay 0, the ranges in Durchsuche are empty and Waehle returns 0,
        // which ends in the ordinary no-tool message.
        if (pM == nullptr)
            return; // no machine data: no place to look at
        m_dZMax = pM->GibZMaxPosition();
        m_dKollisionZ = e.m_pBgDaten->m_ProfilDaten.m_dKollMax[CProfilDaten::Z];
        // Machine counts beyond the table or the flag arrays read nothing out of range.
        const CWerkzeugAnforderung& a = e.m_WzAnforderung;
        // Element 0 is no place, so n elements give places 1 to n - 1. With 31 elements in the
        // table and in both flag arrays, a machine that reports 40 places is searched up to place
        // 30. An empty array gives 0, hence the max() below.
        const int nGrenze = static_cast<int>(std::min(
            {static_cast<std::size_t>(tab.GetSize()), a.m_abZulaessig.size(), a.m_abGeeignet.size()}));
        m_nLetzter = std::clamp(pM->GibAnzahlWerkzeugplaetze(), 0, std::max(0, nGrenze - 1));
        m_nMagazin = std::clamp(pM->GibAnzahlMagazinplaetze(), 0, m_nLetzter);
    }

    // Marks the suitable places; 1 when the search cannot go on (entry's error filled).
    int Durchsuche(int nTyp)
    {
        // Flags left by an earlier search of the same entry would otherwise be offered to Waehle
        // again.
        std::fill(m_e.m_WzAnforderung.m_abGeeignet.begin(), m_e.m_WzAnforderung.m_abGeeignet.end(), 0);
        const double dMinR1 = m_min.m_dRadius1;
        // A hole that no drill makes can be milled: after the drills of a range come its
        // milling cutters of any small radius.
        const std::pair<int, int> bereiche[] = {{1, m_nMagazin}, {m_nMagazin + 1, m_nLetzter}};
        // Magazine places come first, then the places beyond the magazine. A range whose start
        // lies above its end is simply empty. The order does not decide the choice, because this
        // pass only sets flags and Waehle goes by place number.
        for (const auto& [nVon, nBis] : bereiche) {
            if (Besuche(nVon, nBis, nTyp, dMinR1) != 0)
                return 1;
            // The lower radius bound is replaced by 0 while the upper one stays. For a hole with
            // radius 4.0 to 4.1, a cutter of radius 3 is accepted where a drill of radius 3 is
            // not. Length and minimum blade length still apply to the cutter.
            if (nTyp == WZ_TYP_BOHRER && Besuche(nVon, nBis, WZ_TYP_FRAESER, 0.0) != 0)
                return 1;
        }
        return 0;
    }

    // The chosen place, 0 for none, -1 on error.
    int Waehle()
    {
        // Walks the flagged places in ascending order. Some types return at once, others only note
        // the best place so far and let the loop go on.
        const std::vector<unsigned char>& geeignet = m_e.m_WzAnforderung.m_abGeeignet;
        int nBester = 0;
        for (int p = 1; p <= m_nLetzter; ++p) {
            if (geeignet[static_cast<std::size_t>(p)] == 0)
                continue;
            const CWzDaten& t = m_tab[p];
            switch (t.m_nTyp) {
            // The lowest place wins, even over a milling cutter noted earlier. In a drill search
            // with a suitable cutter on place 3 and a suitable drill on place 7, the cutter is
            // noted first, but the drill on 7 is returned.
            case WZ_TYP_BOHRER:
            case WZ_TYP_STUFENBOHRER:
            case WZ_TYP_GEWINDEBOHRER:
            case WZ_TYP_FORMFRAESER:
                return p;
            case WZ_TYP_SCHEIBENFRAESER: {
                double dReichweite = 0.0;
                // The reach is computed again because Durchsuche kept only the yes or no; the
                // value is now needed for G13. A cutter that does not reach is passed over.
                if (Reicht(t, p, &dReichweite)) {
                    if (CParameterEintrag* pG13 = m_e.m_Tabelle.Element(CParameterTabelle::G, 13))
                        pG13->m_dWert = dReichweite;
                    return p;
                }
                break;
            }
            case WZ_TYP_FRAESER:
                if (nBester == 0) {
                    nBester = p;
                } else {
                    // A longer blade wins as long as the best one is still below the maximum blade
                    // length; a larger radius wins regardless. With a maximum of 30, a blade of 25
                    // replaces one of 20 even at a smaller radius. Each candidate is compared with
                    // the current best only, so the order of places matters.
                    const CWzDaten& b = m_tab[nBester];
                    if ((t.m_dSchneidenlaenge > b.m_dSchneidenlaenge &&
                         b.m_dSchneidenlaenge < m_max.m_dSchneidenlaenge) ||
                        t.m_dRadius1 > b.m_dRadius1)
                        nBester = p;
                }
                break;
            case WZ_TYP_FORMFRAESER_AK:
                // The first flagged place is taken as it is; later ones replace it only with a
                // greater "Länge 2" that stays within the maximum.
                if (nBester == 0 || (t.m_dLaenge2 <= m_max.m_dLaenge2 &&
                                     t.m_dLaenge2 > m_tab[nBester].m_dLaenge2))
                    nBester = p;
                break;
            default:
                // A type that Pruefe accepts but that has no case in this switch ends here, so a
                // new type needs a rule in both places.
                Fehler(m_e, 1069, 43, m_strZeile);
                return -1;
            }
        }
        return nBester;
    }

    // Read by SucheWerkzeug after the scan to choose the message text.
    SFortschritt m_f;
    std::string m_strZeile; // the current line, for errors of the scan

private:
    // Checks the places nVon to nBis, both included, and flags those that fit. Returns 1 as soon
    // as a check reports an error; flags set until then remain.
    int Besuche(int nVon, int nBis, int nTyp, double dMinR1)
    {
        const CWerkzeugAnforderung& a = m_e.m_WzAnforderung;
        for (int p = nVon; p <= nBis; ++p) {
            const CWzDaten& t = m_tab[p];
            // Only an occupied, unlocked place with the wanted type and an allowed flag becomes a
            // candidate. The allowed flags start at 0, so without MarkiereZulaessig no place gets
            // past this line. A tool rejected here leaves no trace in m_f.
            if ((t.m_nStatus & WZ_STATUS_BELEGT) == 0 || (t.m_nStatus & WZ_STATUS_GESPERRT) != 0 ||
                t.m_nTyp != nTyp || a.m_abZulaessig[static_cast<std::size_t>(p)] == 0)
                continue;
            const int n = Pruefe(t, p, nTyp, dMinR1);
            if (n < 0)
                return 1;
            if (n > 0)
                m_e.m_WzAnforderung.m_abGeeignet[static_cast<std::size_t>(p)] = 1;
        }
        return 0;
    }

    static bool Zwischen(double dMin, double d, double dMax) { return dMin <= d && d <= dMax; }

    // The maximum applies to the whole tool length, the minimum to what is left after the longer
    // holder length. A tool of 150 with holder lengths 40 and 25 has 110 left and meets a minimum
    // of 100. With a highest Z of 400 and a collision height of 200, 50 remains above the profile,
    // more than the required 10.
    bool Laenge(const CWzDaten& t) const
    {
        const double h = std::max(t.m_dAufnahmeLaenge1, t.m_dAufnahmeLaenge2);
        return t.m_dLaenge1 <= m_max.m_dLaenge1 && t.m_dLaenge1 - h >= m_min.m_dLaenge1 &&
               m_dZMax - t.m_dLaenge1 - m_dKollisionZ >= MIN_FREIRAUM_Z;
    }

    // Without a reach checker no disc cutter qualifies. The blade length is passed on unless the
    // block sets "Länge 2 Min" to 0, since the open bound is not 0 either. pdErgebnis may be null
    // when only the answer matters.
    bool Reicht(const CWzDaten& t, int p, double* pdErgebnis) const
    {
        const double dSchneide = m_min.m_dLaenge2 != 0.0 ? t.m_dSchneidenlaenge : 0.0;
        double d = 0.0;
        return m_pReichweite != nullptr &&
               m_pReichweite->PruefeWerkzeugReichweite(m_e, pdErgebnis != nullptr ? pdErgebnis : &d,
                                                       dSchneide, p) != 0;
    }

    // 1 when the candidate meets every bound, 0 when not, -1 on error.
    int Pruefe(const CWzDaten& t, int p, int nTyp, double dMinR1)
    {
        // Each case sets a flag directly after the matching test, so the flags show how far the
        // best candidates got. A test inserted or moved here must keep to the message rows in
        // SucheWerkzeug.
        SFortschritt& f = m_f;
        const bool bR1 = Zwischen(dMinR1, t.m_dRadius1, m_max.m_dRadius1);
        switch (nTyp) {
        case WZ_TYP_BOHRER:
            f.bTyp = true;
            if (!bR1)
                return 0;
            f.bDurchmesser = true;
            if (!Laenge(t))
                return 0;
            f.bLaenge = true;
            return 1;
        case WZ_TYP_FRAESER:
            f.bTyp = true;
            if (!bR1)
                return 0;
            f.bDurchmesser = true;
            if (!Laenge(t))
                return 0;
            f.bLaenge = true;
            // Only the lower blade bound rejects a milling cutter; the upper one merely guides the
            // choice in Waehle.
            if (t.m_dSchneidenlaenge < m_min.m_dSchneidenlaenge)
                return 0;
            f.bSchneide = true;
            return 1;
        case WZ_TYP_STUFENBOHRER:
            f.bTyp = true;
            if (!bR1 || !Zwischen(m_min.m_dRadius2, t.m_dRadius2, m_max.m_dRadius2))
                return 0;
            f.bDurchmesser = true;
            if (!Laenge(t) || !Zwischen(m_min.m_dLaenge2, t.m_dLaenge2, m_max.m_dLaenge2))
                return 0;
            f.bLaenge = true;
            return 1;
        case WZ_TYP_SCHEIBENFRAESER:
            f.bTyp = true;
            // The side is checked only once a disc cutter is actually a candidate, and a bad one
            // ends the whole search instead of skipping the tool.
            if (m_e.m_nSeite < 1 || m_e.m_nSeite > 6) {
                // The line text stays as it is; the caller shows nothing here either.
                CFehlerDaten& d = m_e.m_Fehler.m_Daten;
                d.Setze(1068, 19);
                d.m_nZeile = m_e.m_nZeilenzaehler;
                m_e.m_nStatus = 2;
                return -1;
            }
            // A tool whose own "Länge 2" is 0 skips this test. Otherwise radii of 60 and 20 leave
            // 60 - 20 - 2 = 38, which must be at least "Länge 2 Max". If that bound is left open
            // at 100000, ordinary radii cannot satisfy it.
            if (t.m_dLaenge2 != 0.0 &&
                t.m_dRadius1 - t.m_dRadius2 - SCHEIBE_RAND < m_max.m_dLaenge2)
                return 0;
            f.bFreiflaeche = true;
            if (!Reicht(t, p, nullptr))
                return 0;
            f.bReichweite = true;
            if (!Zwischen(m_min.m_dSchneidenlaenge, t.m_dSchneidenlaenge, m_max.m_dSchneidenlaenge))
                return 0;
            f.bSchneide = true;
            return 1;
        case WZ_TYP_GEWINDEBOHRER:
            f.bTyp = true;
            if (t.m_nGewindeart != m_max.m_nGewindeart)
                return 0;
            f.bGewindeart = true;
            // The size must be equal, not within a range, and the value compared is the one from
            // "Gewindegröße Max".
            if (t.m_dGewindegroesse != m_max.m_dGewindegroesse)
                return 0;
            f.bGewindegroesse = true;
            if (!Laenge(t))
                return 0;
            f.bLaenge = true;
            return 1;
        case WZ_TYP_FORMFRAESER_AK:
            f.bTyp = true;
            if (!Laenge(t))
                return 0;
            f.bLaenge = true;
            // For this type the maximum record's radius acts as a lower limit: the tool must be at
            // least that large.
            if (t.m_dRadius1 < m_max.m_dRadius1)
                return 0;
            f.bReichweite = f.bDurchmesser = true;
            if (!Zwischen(m_min.m_dWinkel, t.m_dWinkel, m_max.m_dWinkel))
                return 0;
            f.bWinkel = true;
            if (!Zwischen(m_min.m_dLaenge2, t.m_dLaenge2, m_max.m_dLaenge2) ||
                t.m_dSchneidenlaenge - t.m_dLaenge2 < m_min.m_dSchneidenlaenge - m_max.m_dLaenge2 ||
                !Zwischen(m_min.m_dSchneidenlaenge, t.m_dSchneidenlaenge, m_max.m_dSchneidenlaenge))
                return 0;
            f.bSchneide = true;
            return 1;
        case WZ_TYP_FORMFRAESER:
            // The name alone decides; bounds on lengths and radii are not looked at. The flags are
            // therefore set all together or not at all, and a failed search reports the missing
            // type.
            if (t.m_strName != m_min.m_strName)
                return 0;
            f = SFortschritt{true, true, true, true, true, true, true, true, true};
            return 1;
        default:
            return 0;
        }
    }

    CBasisEintrag& m_e;
    const CWzDatenArray& m_tab;
    const SWzWerte& m_min;
    const SWzWerte& m_max;
    IWerkzeugReichweite* m_pReichweite;
    double m_dZMax = 0.0;
    double m_dKollisionZ = 0.0;
    // 0 <= m_nMagazin <= m_nLetzter holds, and m_nLetzter is a valid index into the table and both
    // flag arrays whenever it is above 0.
    int m_nLetzter = 0;
    int m_nMagazin = 0;
};

} // namespace

int CWzTabellenSuche::GibWzTyp(int nPlatz) const
{
    const CWzDatenArray* pTab = Tabelle();
    if (pTab == nullptr || nPlatz < 0 || nPlatz >= pTab->GetSize())
        return 0;
    return (*pTab)[nPlatz].m_nTyp;
}

std::size_t CWzTabellenSuche::GibWzAnzahl() const
{
    const CWzDatenArray* pTab = Tabelle();
    return pTab != nullptr ? static_cast<std::size_t>(pTab->GetSize()) : 0;
}

// Expects the type line first, then assignments up to the first other line. Bounds that the block
// does not name keep the values they had in the entry, because nothing is reset here;
// SetzeGrenzenZurueck is there for that.
int CWzTabellenSuche::LeseWerkzeugparameter(CBasisEintrag& e, IZeilenquelle& quelle,
                                            int nAuftrag, std::string& zeile)
{
    if (e.m_pBgDaten == nullptr)
        return Fehler(e, 1060, 8, {});
    if (quelle.LeseZeile(zeile) < 0) {
        zeile.clear();
        return Fehler(e, 1060, 2, {});
    }
    // Counted right after each successful read, so that an error reports the line just read.
    ++e.m_nZeilenzaehler;
    if (!Ist(zeile, "WZ-Typ"))
        return Fehler(e, 1061, 2, zeile);
    const std::size_t nDp = zeile.find(':');
    if (nDp == std::string::npos)
        return Fehler(e, 1062, 2, zeile);
    const std::string_view name = std::string_view(zeile).substr(nDp + 1);
    int nTyp = 0;
    for (const STypName& t : TYPNAMEN)
        if (Ist(name, t.szName)) {
            nTyp = t.nTyp;
            break;
        }
    if (nTyp == 0)
        return Fehler(e, 1063, 43, zeile);
    CWerkzeugAnforderung& a = e.m_WzAnforderung;
    a.m_WzMax.m_nTyp = nTyp;
    // The loop below reuses zeile, but the no-tool message may still need the type line.
    const std::string blockzeile = zeile;

    // V0 serves as the evaluator for the assignments: each one leaves its value there, and it is
    // read back before the next line.
    CParameterEintrag* pV0 = e.m_Tabelle.Element(CParameterTabelle::V, 0);
    if (pV0 == nullptr)
        return Fehler(e, 1064, 11, {});

    for (;;) {
        if (quelle.LeseZeile(zeile) < 0) {
            zeile.clear();
            break;
        }
        ++e.m_nZeilenzaehler;
        if (zeile.empty())
            continue;
        // Any other line ends the block. It stays in zeile, already counted, for the caller to go
        // on with.
        if (!Ist(zeile, "Parameter Zuweisung"))
            break;
        const std::size_t p = zeile.find(':');
        if (p == std::string::npos)
            return Fehler(e, 1065, 2, zeile);
        if (pV0->LeseParameterZuweisung(quelle.Zuweisung(zeile), zeile, e.m_Tabelle, 0, e.m_Fehler,
                                        true, false, nullptr) != 0) {
            // The evaluation was given the entry's error object, so only line number, status and
            // display are added. Going through Fehler() would overwrite the location and clear
            // info and value.
            e.m_Fehler.m_Daten.m_nZeile = e.m_nZeilenzaehler;
            e.m_nStatus = 2;
            if (e.Umgebung() != nullptr && e.Umgebung()->pFehlerSofort != nullptr)
                e.m_Fehler.ZeigeFehler(*e.Umgebung()->pFehlerSofort);
            return 1;
        }
        const double d = pV0->m_dWert;
        const std::string_view wort = std::string_view(zeile).substr(p + 1);
        bool bErkannt = false;
        for (const SGrenze& g : GRENZEN)
            if (Ist(wort, g.szWort)) {
                (g.ziel == EZiel::Min ? a.m_WzMin : a.m_WzMax).*g.pdFeld = d;
                bErkannt = true;
                break;
            }
        if (!bErkannt && Ist(wort, "Gewindeart")) {
            // The thread kind has no range, so both records get the same value, cut to a whole
            // number: 2.9 becomes 2.
            a.m_WzMin.m_nGewindeart = a.m_WzMax.m_nGewindeart = static_cast<int>(d);
            bErkannt = true;
        } else if (!bErkannt && Ist(wort, "Name")) {
            // Names are numbers in the definition file and are compared as text without decimals,
            // so 12.0 looks for the tool named "12".
            a.m_WzMin.m_strName = a.m_WzMax.m_strName = plattform::Formatiere("%.0f", d);
            bErkannt = true;
        }
        if (!bErkannt)
            return Fehler(e, 1066, 42, zeile);
    }

    // Drawing needs no real tool. The type is recorded, the place is set to 0 and the table is not
    // searched.
    if (nAuftrag == AUFTRAG_NUR_GRAFIK || nAuftrag == AUFTRAG_GRAFIK) {
        if (nTyp < WZ_TYP_BOHRER || nTyp > WZ_TYP_FORMFRAESER)
            return Fehler(e, 1067, 43, zeile);
        // W3 gets half the thread size, 4 for a size of 8, as no tool record is there to fill it.
        if (nTyp == WZ_TYP_GEWINDEBOHRER)
            if (CParameterEintrag* pW3 = e.m_Tabelle.Element(CParameterTabelle::W, 3))
                pW3->m_dWert = a.m_WzMax.m_dGewindegroesse / 2.0;
        a.m_nWzTyp = nTyp;
        a.m_nWzPlatzAuswahl = a.m_nWzPlatz = 0;
        return 0;
    }
    return SucheWerkzeug(e, nTyp, blockzeile, zeile);
}

// Needs an entry with an environment. Returns 0 with the tool's data handed over, or 1 with the
// error object filled.
int CWzTabellenSuche::SucheWerkzeug(CBasisEintrag& e, int nTyp, const std::string& strBlockzeile,
                                    const std::string& strZeile)
{
    CWerkzeugAnforderung& a = e.m_WzAnforderung;
    const CWzDatenArray* pTab = Tabelle();
    // Takes the place of the table while none is open. CSuche keeps a reference to it, so it must
    // be declared before suche. A place above 0 is taken to mean that pTab is set.
    const CWzDatenArray leer;
    CSuche suche(e, pTab != nullptr ? *pTab : leer, e.Umgebung()->pWerkzeugReichweite);
    suche.m_strZeile = strZeile;
    if (suche.Durchsuche(nTyp) != 0)
        return 1;
    const int p = suche.Waehle();
    if (p < 0)
        return 1;
    if (p > 0) {
        const CWzDaten& t = (*pTab)[p];
        // The position in this array is the W number used by definition files, so entries must not
        // be reordered: W2 is radius 1, W14 the place. W9 holds the longer of the two holder
        // lengths, W18 the second one by itself.
        const double aW[20] = {
            t.m_dLaenge1,         t.m_dLaenge2,
            t.m_dRadius1,         t.m_dRadius2,
            t.m_dSchneidenlaenge, static_cast<double>(t.m_nTyp),
            t.m_dDrehzahl,        t.m_dVorschubBohren,
            t.m_dVorschubFraesen, std::max(t.m_dAufnahmeLaenge1, t.m_dAufnahmeLaenge2),
            t.m_dAufnahmeRadius1, static_cast<double>(t.m_nMaterial),
            static_cast<double>(t.m_nGewindeart), t.m_dGewindegroesse,
            static_cast<double>(p), t.m_dWinkel,
            t.m_dLaenge3,         t.m_dRadius3,
            t.m_dAufnahmeLaenge2, t.m_dAufnahmeRadius2,
        };
        for (int i = 0; i < 20; ++i)
            if (CParameterEintrag* pW = e.m_Tabelle.Element(CParameterTabelle::W, i))
                pW->m_dWert = aW[i];
        // Taken from the tool, not from the request: a drill request met by a milling cutter
        // records the cutter's type.
        a.m_nWzTyp = t.m_nTyp;
        a.m_nWzPlatzAuswahl = a.m_nWzPlatz = p;
        // A further search with this entry passes over the place until it is marked allowed again.
        a.m_abZulaessig[static_cast<std::size_t>(p)] = 0;
        return 0;
    }

    // No tool fits: the first requirement that no candidate met names the message.
    const SWzWerte& mn = a.m_WzMin;
    const SWzWerte& mx = a.m_WzMax;
    // dGrenze decides whether there is a text, dWert is what it shows. They differ for diameters:
    // a minimum radius of 4 is shown as 8.0 mm. An open bound gives an empty text.
    auto text = [&](int nLabel, double dGrenze, double dWert, bool bMin) -> std::string {
        if (bMin ? dGrenze < OFFEN_MIN : dGrenze >= OFFEN_MAX)
            return {};
        return plattform::Formatiere("%s = %5.1f mm", m_Texte.Text(nLabel).c_str(), dWert);
    };
    // Remains the type line if no row below applies, as when disc cutters reach the position but
    // none has a fitting blade width.
    std::string strText = strBlockzeile, strWert, strInfo;
    const SFortschritt& f = suche.m_f;
    const bool bAllgemein = nTyp == WZ_TYP_BOHRER || nTyp == WZ_TYP_FRAESER ||
                            nTyp == WZ_TYP_STUFENBOHRER || nTyp == WZ_TYP_FORMFRAESER_AK ||
                            nTyp == WZ_TYP_FORMFRAESER;
    if (!f.bTyp) {
        strText = m_Texte.Text(TXT_KEIN_TYP);
    } else if (bAllgemein && !f.bDurchmesser) {
        strText = m_Texte.Text(TXT_DURCHMESSER);
        strWert = text(TXT_MIN_DURCHMESSER, mn.m_dRadius1, 2.0 * mn.m_dRadius1, true);
        strInfo = text(TXT_MAX_DURCHMESSER, mx.m_dRadius1, 2.0 * mx.m_dRadius1, false);
    } else if (bAllgemein && !f.bLaenge) {
        strText = m_Texte.Text(TXT_LAENGE);
        strWert = text(TXT_MIN_LAENGE, mn.m_dLaenge1, mn.m_dLaenge1, true);
    } else if (nTyp == WZ_TYP_FORMFRAESER_AK && !f.bWinkel) {
        strText = m_Texte.Text(TXT_WINKEL);
        strWert = text(TXT_MIN_WINKEL, mn.m_dWinkel, mn.m_dWinkel, true);
    } else if (bAllgemein && !f.bSchneide) {
        // A drill request can end here too: if a milling cutter tried in its place had the right
        // length but too short a blade, bLaenge is set and bSchneide is not.
        strText = m_Texte.Text(TXT_SCHNEIDE);
        strWert = text(TXT_MIN_LAENGE, mn.m_dSchneidenlaenge, mn.m_dSchneidenlaenge, true);
    } else if (nTyp == WZ_TYP_SCHEIBENFRAESER && !f.bFreiflaeche) {
        strText = m_Texte.Text(TXT_FREIFLAECHE);
        strWert = text(TXT_MIN_LAENGE, mx.m_dLaenge2, mx.m_dLaenge2, false);
    } else if (nTyp == WZ_TYP_SCHEIBENFRAESER && !f.bReichweite) {
        strText = m_Texte.Text(TXT_EINTAUCHTIEFE);
        strWert = text(TXT_BEN_EINTAUCHTIEFE, mx.m_dRadius1, mx.m_dRadius1, false);
        strInfo = text(TXT_BEN_USCHNITT, mx.m_dRadius2, mx.m_dRadius2, false);
    } else if (nTyp == WZ_TYP_GEWINDEBOHRER && !f.bGewindeart) {
        strText = m_Texte.Text(TXT_GEWINDEART);
    } else if (nTyp == WZ_TYP_GEWINDEBOHRER && !f.bGewindegroesse) {
        strText = m_Texte.Text(TXT_GEWINDEGROESSE);
        strWert = text(TXT_GEWINDE, mx.m_dGewindegroesse, mx.m_dGewindegroesse, false);
    } else if (nTyp == WZ_TYP_GEWINDEBOHRER && !f.bLaenge) {
        strText = m_Texte.Text(TXT_LAENGE);
        strWert = text(TXT_MIN_LAENGE, mn.m_dLaenge1, mn.m_dLaenge1, true);
    }
    CFehlerDaten& d = e.m_Fehler.m_Daten;
    // Filled by hand instead of through Fehler(), because the line text carries the message and
    // the status must be 1, which sets a missing tool apart from a faulty statement.
    d.Setze(1070, 44);
    d.m_nZeile = e.m_nZeilenzaehler;
    d.m_strZeilentext = strText;
    d.m_strWert = strWert;
    d.m_strInfo = strInfo;
    e.m_nStatus = 1;
    if (e.Umgebung()->pFehlerSofort != nullptr)
        e.m_Fehler.ZeigeFehler(*e.Umgebung()->pFehlerSofort);
    return 1;
}
