// The macro evaluation: a macro call's file read line by line, its head checked against the
// call, its own parameters, test output, jumps and tool checks executed, and every
// "Basiselementaufruf" turned into a base entry of the owning machining pass.

#include "kern/datenmodell/AuswertungsAuftrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/MakroDateiPuffer.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/datenmodell/MakroKonvertierung.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr int MAX_MAKRO_PARAMETER = 20;
constexpr std::size_t MAX_LABEL = 40;

bool Ist(std::string_view zeile, std::string_view wort) { return CBasisFile::IstAnweisung(zeile, wort); }

// The text after pos up to the next ':' or the end.
std::string FeldAb(const std::string& z, std::size_t pos)
{
    // With "Macro-Name:ABC:x" and pos just behind the first colon the result is "ABC". A pos equal
    // to the length gives an empty text, but a larger one would make substr throw, so callers pass
    // p + 1 of a colon they have found.
    const std::size_t ende = z.find(':', pos);
    return z.substr(pos, ende == npos ? npos : ende - pos);
}

std::string Zahl(long n) { return plattform::Formatiere("%ld", n); }

const char* SeitenWort(int nSeite)
{
    // The empty word at index 0 lets the side number, which starts at 1, serve as the index
    // directly.
    static constexpr const char* WORTE[] = {"", "oben", "rechts", "unten", "links", "anfang", "ende"};
    return (nSeite >= 1 && nSeite <= 6) ? WORTE[nSeite] : "";
}

bool IstMakroDateiId(const std::string& id)
{
    return plattform::PasstMuster(id, "M??????") && CMakroKonvertierung::IstZulaessigerDateiname(id);
}

// A value of kind 4 without axis, as G16 and G17 are given.
void SetzeNeutral(CParameterEintrag* p, double d)
{
    // A table without this element is tolerated: the value is dropped and nothing is reported.
    if (p == nullptr)
        return;
    p->m_dWert = d;
    p->m_nArt = CParameterEintrag::ART_NEUTRAL;
    p->m_nAchsCode = CParameterEintrag::ACHSE_KEINE;
}

// Marks tool places 1 to the larger machine count allowed.
void MarkiereZulaessig(CBasisEintrag& e, const CBasisUmgebung& u)
{
    // Without a machine offset object no place is marked at all; with 12 tool places and 20
    // magazine places the count passed on is 20.
    if (const IMaschinenversatz* pM = u.pMaschinenversatz)
        e.m_WzAnforderung.MarkiereZulaessig(
            std::max(pM->GibAnzahlWerkzeugplaetze(), pM->GibAnzahlMagazinplaetze()));
}

} // namespace

// Null when there is no owner, no environment or no sink for immediate display. Callers pass the
// result on or test it, so null means that faults are recorded but not shown at once.
IFehlerSenke* CMakroEintrag::Sofort() const
{
    return m_pBesitzer != nullptr && m_pBesitzer->m_pUmgebung != nullptr
               ? m_pBesitzer->m_pUmgebung->pFehlerSofort
               : nullptr;
}

// Null makes Auswerten open the macro file from disk instead of taking its bytes from the owner's
// buffer.
CMakroDateiPuffer* CMakroEintrag::Puffer() const
{
    return m_pBesitzer != nullptr ? m_pBesitzer->m_pMakroPuffer : nullptr;
}

// For calls that have already filled m_FehlerInfo themselves: it adds the line number, sets both
// status values to 2 and shows the record if there is a sink. It returns 1, so a caller can return
// its result directly.
int CMakroEintrag::FehlerNachAufruf()
{
    m_FehlerInfo.m_Daten.m_nZeile = m_nZeile;
    m_nStatus = m_nEigenerStatus = 2;
    if (IFehlerSenke* p = Sofort())
        m_FehlerInfo.ZeigeFehler(*p);
    return 1;
}

// Runs one evaluation from scratch: clears the results of the last run, deletes the base entries
// it made, takes over the caller's arrays, has the file converted if needed, opens it and leaves
// the lines to WerteAus. The result is 0 when the file was worked through to its end or to a
// regular stop.
int CMakroEintrag::Auswerten(const CParameterTabelle& tabelle, int nAuftrag)
{
    m_nZeile = 0;
    m_bTestausgabe = false;
    m_nEigenerStatus = 0;
    // A record of an earlier evaluation would be shown before the real fault of this one.
    m_FehlerInfo = CQEXFehlerInfo();
    m_TabellenFehlerInfo = CQEXFehlerInfo();
    IFehlerSenke* pSofort = Sofort();

    // The range test relies on AUFTRAG_VOLL being the lowest and AUFTRAG_GRAFIK the highest order
    // value; a new order must lie between them.
    if (nAuftrag < AUFTRAG_VOLL || nAuftrag > AUFTRAG_GRAFIK)
        return Fehler(6000, 95, {}, pSofort, plattform::Formatiere("Auftrag= %XH", nAuftrag));
    if (m_pBesitzer == nullptr || m_pBesitzer->m_pUmgebung == nullptr)
        return Fehler(6000, 8, {}, pSofort);

    // The owner keeps every call's index list in step; a call not (yet) in its list keeps
    // its own.
    const bool bImBesitzer =
        std::any_of(m_pBesitzer->m_aMakroEintraege.begin(), m_pBesitzer->m_aMakroEintraege.end(),
                    [this](const auto& p) { return p.get() == this; });
    // The front index is taken until the list is empty, so each pass must remove it. For a call in
    // the owner's list LoescheBasisEintrag has to do that, otherwise the loop would not end. n is
    // a copy because the list changes while it is in use.
    while (!m_aBasisIndizes.empty()) {
        const std::uint16_t n = m_aBasisIndizes.front();
        if (m_pBesitzer->LoescheBasisEintrag(n) != 0) {
            m_nEigenerStatus = 2;
            return 1;
        }
        // Every index above the deleted one moves down by one, as the entries behind it do. From
        // {2, 3, 5}, deleting 2 leaves {2, 4}, and the next pass deletes the entry that used to be
        // 3.
        if (!bImBesitzer) {
            std::erase(m_aBasisIndizes, n);
            for (std::uint16_t& i : m_aBasisIndizes)
                if (i > n)
                    --i;
        }
    }

    // The caller's U array becomes the T array of the macro, as a copy. A missing U array counts
    // as an empty one, which fits a macro that declares 0 parameters.
    m_aT = tabelle.Array(CParameterTabelle::U) != nullptr ? *tabelle.Array(CParameterTabelle::U)
                                                           : CParameterArray();
    m_Tabelle.SetzeArray(CParameterTabelle::W, tabelle.Array(CParameterTabelle::W));
    m_Tabelle.SetzeArray(CParameterTabelle::G, tabelle.Array(CParameterTabelle::G));
    m_Tabelle.SetzeArray(CParameterTabelle::P, tabelle.Array(CParameterTabelle::P));
    m_aSeiten = SeitenTabelleIdentitaet();

    const std::filesystem::path pfad = MakroPfad();
    // The path is entered before the id is checked, so that a fault about a bad id already names
    // the file.
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    if (!IstMakroDateiId(m_AufrufDaten.m_strMakroDateiId))
        return Fehler(6001, 1, {}, pSofort);
    // The converter shows its own messages only while errors are shown at once.
    struct SStumm final : IFehlerSenke {
        // The converter takes its sink by reference and so cannot be given null; this one swallows
        // the messages when no immediate display is wanted.
        void ZeigeFehler(const CFehlerDaten&) override {}
    } stumm;
    if (KonvertiereWennNoetig(pSofort != nullptr ? *pSofort : stumm, Puffer()) != 0)
        return 1;
    m_FehlerInfo.m_Daten.m_strDatei = pfad.string();
    if (CMakroDateiPuffer* pPuffer = Puffer()) {
        const auto& bytes = pPuffer->Bytes(pfad);
        if (!bytes)
            return Fehler(6001, 1, {}, pSofort);
        m_Datei.Oeffne(*bytes);
    } else if (!m_Datei.Oeffne(pfad)) {
        return Fehler(6001, 1, {}, pSofort);
    }
    const int n = WerteAus(nAuftrag);
    return n;
}

// Looks for the macro's name after the table could not be read, so that the failed call still
// carries it. The search begins with the line already read. Reaching the end of the file is no
// fault: 0 is returned and the name stays as it was.
int CMakroEintrag::SucheMakroName(std::string zeile)
{
    for (;;) {
        if (Ist(zeile, "Macro-Name")) {
            const std::size_t p = zeile.find(':');
            if (p == npos) {
                Fehler(6003, 2, zeile, Sofort());
                return 1;
            }
            m_AufrufDaten.m_strMakroName = FeldAb(zeile, p + 1);
            return 0;
        }
        if (m_Datei.LeseZeile(zeile) < 0)
            return 0;
        ++m_nZeile;
    }
}

// The loop keeps the current line in zeile. Block readers such as LeseMakroParameter read on until
// a line is not theirs and leave that line in zeile; bNochmal then has it handled without another
// read. Reading a fresh line there would lose the statement that ended the block. The line counter
// must rise with each line read, since faults and jump labels use it.
int CMakroEintrag::WerteAus(int nAuftrag)
{
    IFehlerSenke* pSofort = Sofort();
    std::string zeile;
    if (m_Datei.LeseZeile(zeile) < 0)
        return Fehler(6002, 2, {}, pSofort);
    m_nZeile = 1;
    m_aV.clear();
    m_aO.clear();

    // Resetting m_nAuswertungBegonnen makes ErmittleStatus answer 2 later, even though
    // m_nEigenerStatus is not set here.
    if (LeseTabelle(pSofort, Puffer()) != 0) {
        SucheMakroName(zeile);
        m_nStatus = 2;
        m_nAuswertungBegonnen = 0;
        m_aO.clear();
        return 1;
    }
    m_nAuswertungBegonnen = 1;

    std::vector<CMakroSprungziel> ziele;
    CMakroAufrufDaten& a = m_AufrufDaten;
    long nAusgefuehrt = 0;
    for (;;) {
        // A backward jump whose condition never turns 0 would repeat its lines for ever.
        if (++nAusgefuehrt > MAX_AUSGEFUEHRTE_ZEILEN)
            return Fehler(6046, 2, zeile, pSofort, Zahl(MAX_AUSGEFUEHRTE_ZEILEN));

        bool bNochmal = false;
        bool bDateiende = false;
        std::size_t p = zeile.find(':');
        if (Ist(zeile, "Testausgabe Ein/Aus")) {
            if (p == npos)
                return Fehler(6003, 2, zeile, pSofort);
            m_bTestausgabe = plattform::LeseInt(std::string_view(zeile).substr(p + 1)) != 0;
        } else if (Ist(zeile, "Anfang Testausgabe")) {
            if (LeseTestausgabe(zeile, bDateiende) != 0)
                return 1;
            if (bDateiende)
                return 0;
            bNochmal = true;
        } else if (Ist(zeile, "Macro-Name")) {
            if (p == npos)
                return Fehler(6003, 2, zeile, pSofort);
            a.m_strMakroName = FeldAb(zeile, p + 1);
        } else if (Ist(zeile, "Auswertung abbrechen")) {
            // The restricted order admits no flow control and no tool block: abort, end, jumps and
            // "Werkzeugparameter" are each refused with 106 under a place number of their own.
            if (nAuftrag == AUFTRAG_EINGESCHRAENKT)
                return Fehler(6004, 106, zeile, pSofort);
            if (p == npos)
                return Fehler(6005, 2, zeile, pSofort);
            // The macro chooses the fault number itself: "Auswertung abbrechen:57" reports 57. The
            // status is set after the report and is 1, not the 2 used for faults in the macro's
            // text.
            Fehler(6006, static_cast<short>(plattform::LeseInt(std::string_view(zeile).substr(p + 1))),
                   zeile, pSofort);
            m_nStatus = m_nEigenerStatus = 1;
            return 1;
        } else if (Ist(zeile, "Auswertung beenden")) {
            if (nAuftrag == AUFTRAG_EINGESCHRAENKT)
                return Fehler(6007, 106, zeile, pSofort);
            return 0;
        } else if (Ist(zeile, "Sprungziel") || Ist(zeile, "Sprungbedingung")) {
            if (nAuftrag == AUFTRAG_EINGESCHRAENKT)
                return Fehler(Ist(zeile, "Sprungziel") ? 6008 : 6009, 106, zeile, pSofort);
            // A jump that is taken has already moved the file position and m_nZeile, so the
            // ordinary read at the end of the loop fetches the line behind the label.
            if (WerteSprungAus(zeile, a.m_nArbeitsDrehung, ziele) != 0) {
                m_nStatus = m_nEigenerStatus = 2;
                return 1;
            }
        } else if (Ist(zeile, "Bearbeitungsseite")) {
            if (p == npos)
                return Fehler(6010, 2, zeile, pSofort);
            // A macro must be written for "oben", which is side 1. The side table is then
            // transformed from side 1 to the side and quarter turns of the call, and LeseNullpunkt
            // reads its entry 1.
            if (!Ist(std::string_view(zeile).substr(p + 1), "oben"))
                return Fehler(6011, 19, zeile, pSofort, FeldAb(zeile, p + 1));
            TransformiereSeiten(m_aSeiten, 1, a.m_nSeite, a.m_nArbeitsDrehung);
        } else if (Ist(zeile, "zulässige Bearbeitungsseiten")) {
            if (p == npos)
                return Fehler(6012, 2, zeile, pSofort);
            // This must come before the search below: SeitenWort gives an empty text for other
            // numbers, and an empty text is found in any line, so a bad side would pass as
            // admitted.
            if (a.m_nSeite < 1 || a.m_nSeite > 6)
                return Fehler(6013, 19, zeile, pSofort, FeldAb(zeile, p + 1));
            if (zeile.find(SeitenWort(a.m_nSeite), p + 1) == npos)
                return Fehler(6014, 20, zeile, pSofort);
            a.m_strZulaessigeSeiten = zeile;
        } else if (Ist(zeile, "zulässige Spiegelachsen")) {
            if (PruefeSpiegelachsen(zeile) != 0)
                return 1;
        } else if (Ist(zeile, "Anzahl Variablen-Parameter")) {
            if (p == npos)
                return Fehler(6019, 2, zeile, pSofort);
            // A negative count becomes 0. The line has to stand before "Macro-Nullpunkt", which
            // needs at least one variable. Under the restricted order only 1, 3, 5 or 7 variables
            // are accepted.
            const int n = std::max(0, plattform::LeseInt(std::string_view(zeile).substr(p + 1)));
            if (n > CParameterTabelle::MAX_ANZAHL)
                return Fehler(6019, 2, zeile, pSofort, Zahl(n));
            m_aV.resize(static_cast<std::size_t>(n));
            if (nAuftrag == AUFTRAG_EINGESCHRAENKT) {
                if (n != 1 && n != 3 && n != 5 && n != 7)
                    return Fehler(6020, 106, zeile, pSofort);
                a.m_nVariablenParameterAnzahl = n;
            }
        } else if (Ist(zeile, "Anzahl Macro-Parameter")) {
            if (LeseMakroParameter(zeile, bDateiende) != 0)
                return 1;
            if (bDateiende)
                return 0;
            bNochmal = true;
        } else if (Ist(zeile, "Macro-Nullpunkt")) {
            if (LeseNullpunkt(zeile, bDateiende) != 0)
                return 1;
            if (bDateiende)
                return 0;
            bNochmal = true;
        } else if (Ist(zeile, "Werkzeugparameter")) {
            if (nAuftrag == AUFTRAG_EINGESCHRAENKT)
                return Fehler(6031, 106, zeile, pSofort);
            if (LeseWerkzeugblock(zeile, nAuftrag) != 0)
                return 1;
            if (zeile.empty())
                return 0; // the file ended with the block
            bNochmal = true;
        } else if (Ist(zeile, "Basiselementaufruf")) {
            const int n = RufeBasiselementAuf(zeile, a.m_nSpiegelBits, nAuftrag);
            // Slot E is set to this call's own side dimensions before the result is tested, so
            // that the failing path leaves the table in the same state.
            m_Tabelle.SetzeArray(CParameterTabelle::E, &m_aE);
            if (n != 0) {
                m_nStatus = 2;
                return 1;
            }
            if (zeile.empty())
                return 0;
            bNochmal = true;
        } else if (Ist(zeile, "Parameter Zuweisung")) {
            CParameterEintrag temp;
            if (temp.LeseParameterZuweisung(zeile, m_Tabelle, 0, m_FehlerInfo, true, true,
                                            nullptr) != 0)
                return FehlerNachAufruf();
            // Must follow the assignment, because the check reads the assigned parameter back from
            // m_Tabelle.
            PruefePositionsspeicher(zeile);
        }
        // Any other line is passed over.

        if (bNochmal && !zeile.empty())
            continue;
        if (m_Datei.LeseZeile(zeile) < 0)
            return 0;
        ++m_nZeile;
    }
}

// Collects one text line for each "Zeile Testausgabe" and shows them together when another
// statement follows. With test output switched off the lines are still consumed but not evaluated,
// so a faulty expression in them goes unreported.
int CMakroEintrag::LeseTestausgabe(std::string& zeile, bool& bDateiende)
{
    IFehlerSenke* pSofort = Sofort();
    std::string text;
    for (;;) {
        if (m_Datei.LeseZeile(zeile) < 0) {
            bDateiende = true;
            return 0;
        }
        ++m_nZeile;
        if (!Ist(zeile, "Zeile Testausgabe"))
            break;
        if (!m_bTestausgabe)
            continue;
        const std::size_t p1 = zeile.find(':');
        if (p1 == npos)
            return Fehler(6003, 2, zeile, pSofort);
        const std::string label = FeldAb(zeile, p1 + 1);
        CParameterEintrag temp;
        if (temp.LeseParameterZuweisung(zeile, m_Tabelle, 0, m_FehlerInfo, true, true,
                                        nullptr) != 0)
            return FehlerNachAufruf();
        // The printed value is taken from V0, not from temp. Label "Breite" and 12.5 give "Breite
        // 12.500"; without a V0 the number is 0.000.
        const CParameterEintrag* pV0 = m_Tabelle.Element(CParameterTabelle::V, 0);
        text += label + plattform::Formatiere("%9.3f", pV0 != nullptr ? pV0->m_dWert : 0.0) + "\n";
    }
    // The two pointers are not tested here; Auswerten has refused to start without an owner and
    // its environment.
    const CBasisUmgebung& umgebung = *m_pBesitzer->m_pUmgebung;
    if (m_bTestausgabe && umgebung.pTestausgabe != nullptr)
        umgebung.pTestausgabe->ZeigeTestausgabe(text);
    return 0;
}

// The call's mirror bits must each be admitted; G16 and G17 then hold the side and the
// quarter turns of the mirrored rotation.
int CMakroEintrag::PruefeSpiegelachsen(const std::string& zeile)
{
    IFehlerSenke* pSofort = Sofort();
    CMakroAufrufDaten& a = m_AufrufDaten;
    const std::size_t p = zeile.find(':');
    if (p == npos)
        return Fehler(6015, 2, zeile, pSofort);
    const std::string rest = zeile.substr(p + 1);
    const int b = a.m_nSpiegelBits;
    if ((b & 1) != 0 && rest.find("X-Achse") == npos)
        return Fehler(6016, 24, zeile, pSofort);
    if ((b & 2) != 0 && rest.find("Y-Achse") == npos)
        return Fehler(6017, 24, zeile, pSofort);
    if ((b & 4) != 0 && rest.find("Z-Achse") == npos)
        return Fehler(6018, 24, zeile, pSofort);
    a.m_strZulaessigeSpiegelachsen = zeile;
    // Mirroring counts as quarter turns: X alone 1, both X and Y 2, Y alone 3, and the Z bit adds
    // nothing. With Y mirrored and rotation code 2, G17 becomes (3 + 2) % 4 = 1.
    const int m = (b & 3) == 3 ? 2 : (b & 1) != 0 ? 1 : (b & 2) != 0 ? 3 : 0;
    SetzeNeutral(m_Tabelle.Element(CParameterTabelle::G, 16), a.m_nSeite);
    SetzeNeutral(m_Tabelle.Element(CParameterTabelle::G, 17), (m + a.m_nDrehCode) % 4);
    return 0;
}

// The macro's parameter definitions, checked against the call's T array.
int CMakroEintrag::LeseMakroParameter(std::string& zeile, bool& bDateiende)
{
    IFehlerSenke* pSofort = Sofort();
    const std::size_t p = zeile.find(':');
    if (p == npos)
        return Fehler(6021, 2, zeile, pSofort);
    // The declared count must equal the number of values in the call, and exactly as many
    // definitions must follow. With three values, a declared 4 gives 6022, a fourth definition
    // 6023 and a missing third one 6024. The call's count is stored before the comparison, so it
    // is there after a fault too.
    const long nT = static_cast<long>(m_aT.size());
    m_AufrufDaten.m_nMakroParameterAnzahl = static_cast<int>(nT);
    const long n = plattform::LeseLong(std::string_view(zeile).substr(p + 1));
    if (n != nT || n > MAX_MAKRO_PARAMETER)
        return Fehler(6022, 11, zeile, pSofort, FeldAb(zeile, p + 1), Zahl(nT));
    long i = 0;
    for (;;) {
        if (m_Datei.LeseZeile(zeile) < 0) {
            // The end of the file is no fault in itself; it only becomes one if definitions are
            // still missing. Otherwise the flag makes WerteAus finish with 0.
            bDateiende = true;
            break;
        }
        ++m_nZeile;
        if (!Ist(zeile, "Parameter Definition"))
            break;
        if (i >= nT)
            return Fehler(6023, 12, zeile, pSofort, {}, Zahl(nT));
        // Definitions and values are paired by their order, the first definition with T0 and so
        // on, not by name.
        if (m_aT[static_cast<std::size_t>(i)].PruefeParameterDefinition(zeile, 0, m_FehlerInfo,
                                                                        nullptr) != 0)
            return FehlerNachAufruf();
        ++i;
    }
    if (i < nT)
        return Fehler(6024, 12, bDateiende ? std::string() : zeile, pSofort, {}, Zahl(nT));
    return 0;
}

int CMakroEintrag::LeseNullpunkt(std::string& zeile, bool& bDateiende)
{
    IFehlerSenke* pSofort = Sofort();
    // Each origin value is evaluated into m_aV[0], so the macro must have declared at least one
    // variable before this line.
    if (m_aV.empty())
        return Fehler(6025, 59, zeile, pSofort);
    // The side parameters are worked out first, since the assignments below are evaluated against
    // the same table.
    BerechneSeitenParameter(m_Tabelle, m_aSeiten[1].nSeite, m_aSeiten[1].anDrehung[0], false);
    int i = 0;
    for (;;) {
        if (m_Datei.LeseZeile(zeile) < 0) {
            bDateiende = true;
            break;
        }
        ++m_nZeile;
        if (!Ist(zeile, "Parameter Zuweisung"))
            break;
        if (i >= 3)
            return Fehler(6026, 13, zeile, pSofort, "3");
        CParameterEintrag& v0 = m_aV[0];
        if (v0.LeseParameterZuweisung(zeile, m_Tabelle, 0, m_FehlerInfo, true, false, nullptr) != 0)
            return FehlerNachAufruf();
        // Exactly three assignments must come, with the axis codes 0, 2 and 4 in this order. The
        // place number tells which one was wrong: 6027, 6028 or 6029.
        if (v0.m_nAchsCode != 2 * i)
            return Fehler(6027 + i, 2, zeile, pSofort);
        m_adNullpunkt[static_cast<std::size_t>(i)] = v0.m_dWert;
        ++i;
    }
    if (i < 3)
        return Fehler(6030, 13, bDateiende ? std::string() : zeile, pSofort, "3");
    return 0;
}

// The tool requirement of a macro is checked on a scratch base entry: whether the macro's
// tool can be found at all. Its results are not kept.
int CMakroEintrag::LeseWerkzeugblock(std::string& zeile, int nAuftrag)
{
    const CBasisUmgebung& umgebung = *m_pBesitzer->m_pUmgebung;
    CBasisEintrag e(&umgebung);
    e.m_pBgDaten = m_pBesitzer;
    e.m_nSeite = static_cast<short>(m_AufrufDaten.m_nSeite);
    e.m_nDrehung = static_cast<short>(m_AufrufDaten.m_nAbgebildeteDrehung);
    e.m_WzAnforderung.SetzeGrenzenZurueck();
    e.m_aSeitenmasse = m_aE;
    e.m_aVParameter = m_aV;
    e.m_aSParameter = m_aS;
    e.m_aUParameter = m_aU;
    for (CParameterTabelle::Slot s : {CParameterTabelle::W, CParameterTabelle::O,
                                      CParameterTabelle::T, CParameterTabelle::G,
                                      CParameterTabelle::P})
        e.m_Tabelle.SetzeArray(s, m_Tabelle.Array(s));
    MarkiereZulaessig(e, umgebung);
    e.m_Fehler.m_Daten.m_strDatei = MakroPfad().string();
    // The line counter is lent to the scratch entry, which reads on in the same file, and taken
    // back on both ways out. Otherwise later line numbers would be too low by the length of the
    // block.
    e.m_nZeilenzaehler = m_nZeile;
    e.m_nStatus = 0;
    if (e.LeseWerkzeugparameter(m_Datei, nAuftrag, zeile) != 0) {
        m_nEigenerStatus = 2;
        // An entry that fails but still has status 0 counts as 2, and a worse status already held
        // here is kept. The fault record is copied because the scratch entry ends with this
        // method.
        m_nStatus = std::max(m_nStatus, e.m_nStatus == 0 ? 2 : e.m_nStatus);
        m_FehlerInfo = e.m_Fehler;
        m_nZeile = e.m_nZeilenzaehler;
        return 1;
    }
    m_nZeile = e.m_nZeilenzaehler;
    return 0;
}

void CMakroEintrag::PruefePositionsspeicher(const std::string& zeile)
{
    // Finds the target of the assignment behind the fourth colon: in a line built like "Parameter
    // Zuweisung:a:b:c:V3" that is slot V, index 3. A line with fewer colons, or a target other
    // than V or G, is left alone without a fault.
    std::size_t p = npos;
    for (int i = 0; i < 4; ++i) {
        p = zeile.find(':', p == npos ? 0 : p + 1);
        if (p == npos)
            return;
    }
    if (p + 1 >= zeile.size())
        return;
    const char c = zeile[p + 1];
    CParameterTabelle::Slot slot;
    if (c == 'V')
        slot = CParameterTabelle::V;
    else if (c == 'G')
        slot = CParameterTabelle::G;
    else
        return;
    const CParameterEintrag* pPar =
        m_Tabelle.Element(slot, plattform::LeseLong(std::string_view(zeile).substr(p + 2)));
    // Only a length without an axis can be a position memory or the feed.
    if (pPar == nullptr || pPar->m_nAchsCode != CParameterEintrag::ACHSE_KEINE ||
        pPar->m_nArt != CParameterEintrag::ART_LAENGE)
        return;
    struct SRegel {
        const char* szName;
        const char* szText1;
        const char* szText2;
        int nAchse; // 0 X, 1 Y, 2 Z, 3 feed
    };
    // Name and text must both fit, where the third column is a second permitted text. "Profil
    // X-Position" with "P0=V1" marks X, while the same name with "V1=P0" marks nothing.
    static constexpr SRegel REGELN[] = {
        {"Speicher X-Position", "V1=P0", nullptr, 0}, {"Speicher X-Offset", "V4=P3", nullptr, 0},
        {"Profil X-Position", "P0=P7", "P0=V1", 0},   {"Profil X-Offset", "P3=P10", "P3=V4", 0},
        {"Speicher Y-Position", "V2=P1", nullptr, 1}, {"Speicher Y-Offset", "V5=P4", nullptr, 1},
        {"Profil Y-Position", "P1=P8", "P1=V2", 1},   {"Profil Y-Offset", "P4=P11", "P4=V5", 1},
        {"Speicher Z-Position", "V3=P2", nullptr, 2}, {"Speicher Z-Offset", "V6=P5", nullptr, 2},
        {"Profil Z-Position", "P2=P9", "P2=V3", 2},   {"Profil Z-Offset", "P5=P12", "P5=V6", 2},
        {"Vorschub", "G12", nullptr, 3},
    };
    for (const SRegel& r : REGELN) {
        if (!Ist(pPar->m_strName, r.szName))
            continue;
        if (!Ist(pPar->m_strText, r.szText1) && (r.szText2 == nullptr || !Ist(pPar->m_strText, r.szText2)))
            continue;
        CMakroAufrufDaten& a = m_AufrufDaten;
        switch (r.nAchse) {
        case 0: a.m_nPositionsspeicherX = 1; break;
        case 1: a.m_nPositionsspeicherY = 1; break;
        case 2: a.m_nPositionsspeicherZ = 1; break;
        // The feed is kept as a copy of the whole parameter, not as a flag like the three axes.
        default: a.m_Vorschub = *pPar; break;
        }
        return;
    }
}

// The call's own status comes first. If it is 0, an incomplete reading, an evaluation not begun,
// no base entries or an index outside the owner's list give 2. Otherwise the worst base entry
// decides: 0, 1 and 0 make 1. The result is also stored in m_nStatus.
int CMakroEintrag::ErmittleStatus()
{
    int s = m_nEigenerStatus;
    if (s == 0 && (m_nEinlesenKomplett == 0 || m_nAuswertungBegonnen == 0))
        s = 2;
    if (s == 0) {
        if (m_aBasisIndizes.empty() || m_pBesitzer == nullptr) {
            s = 2;
        } else {
            for (std::uint16_t i : m_aBasisIndizes) {
                if (i >= m_pBesitzer->m_aBasisEintraege.size()) {
                    s = 2;
                    break;
                }
                s = std::max(s, m_pBesitzer->m_aBasisEintraege[i]->GibStatus());
            }
        }
    }
    m_nStatus = s;
    return s;
}

// The first record found wins: the evaluation's own, then the table's, then those of the base
// entries in call order. Fault number 0 means an empty record. The pointer leads into living
// objects, and the next Auswerten clears the first two, so it should not be kept.
const CQEXFehlerInfo* CMakroEintrag::GibErstenFehler() const
{
    if (m_FehlerInfo.m_Daten.m_nFehlerNr != 0)
        return &m_FehlerInfo;
    if (m_TabellenFehlerInfo.m_Daten.m_nFehlerNr != 0)
        return &m_TabellenFehlerInfo;
    if (m_pBesitzer != nullptr)
        for (std::uint16_t i : m_aBasisIndizes)
            if (i < m_pBesitzer->m_aBasisEintraege.size())
                if (const CQEXFehlerInfo* p = m_pBesitzer->m_aBasisEintraege[i]->GibFehler())
                    return p;
    return nullptr;
}

// --- Jumps ---

// Registers a label line; bNeuOderGleich tells whether the label is known at this position now.
int CMakroEintrag::RegistriereSprungziel(const std::string& zeile,
                                         std::vector<CMakroSprungziel>& ziele,
                                         int nOrtDoppelpunkt, int nOrtLaenge, int nOrtDoppelt,
                                         bool& bNeuOderGleich)
{
    // Two callers share this method, the normal pass and the forward search, and hand in their own
    // place numbers so that a fault tells them apart.
    IFehlerSenke* pSofort = Sofort();
    bNeuOderGleich = false;
    const std::size_t p = zeile.find(':');
    if (p == npos)
        return Fehler(nOrtDoppelpunkt, 2, zeile, pSofort);
    // The label is the whole rest of the line, blanks included, and is compared exactly.
    // "Sprungziel:A" is therefore reached by "Sprungbedingung:A:" and a condition, but not by a
    // label written with a blank.
    const std::string label = zeile.substr(p + 1);
    if (label.size() > MAX_LABEL)
        return Fehler(nOrtLaenge, 2, zeile, pSofort);
    for (const CMakroSprungziel& z : ziele)
        if (z.m_strLabel == label) {
            // The file position, not the name alone, decides what a duplicate is. A label line
            // passed again after a backward jump has the same position and is accepted; the same
            // label on another line is a fault that names the first line.
            if (z.m_nPosition != m_Datei.GibPosition())
                return Fehler(nOrtDoppelt, 62, zeile, pSofort, label, Zahl(z.m_nZeile));
            bNeuOderGleich = true;
            return 0;
        }
    ziele.push_back({m_nZeile, label, m_Datei.GibPosition()});
    bNeuOderGleich = true;
    return 0;
}

int CMakroEintrag::WerteSprungAus(const std::string& zeile, int nDrehung,
                                  std::vector<CMakroSprungziel>& ziele)
{
    IFehlerSenke* pSofort = Sofort();
    bool b = false;
    if (Ist(zeile, "Sprungziel"))
        return RegistriereSprungziel(zeile, ziele, 6032, 6033, 6034, b);
    if (!Ist(zeile, "Sprungbedingung"))
        return Fehler(6045, 2, zeile, pSofort);

    const std::size_t p1 = zeile.find(':');
    if (p1 == npos)
        return Fehler(6036, 2, zeile, pSofort);
    const std::size_t p2 = zeile.find(':', p1 + 1);
    if (p2 == npos)
        return Fehler(6037, 2, zeile, pSofort);
    const std::string label = zeile.substr(p1 + 1, p2 - p1 - 1);
    // The condition is a view into zeile, so that text must stay unchanged until the expression
    // has been computed.
    std::string_view bedingung = std::string_view(zeile).substr(p2 + 1);
    CParameterEintrag ergebnis;
    if (CParameterEintrag::BerechneAusdruck(bedingung, ergebnis, m_Tabelle, nDrehung, 0, zeile,
                                            m_FehlerInfo, nullptr) != 0)
        return FehlerNachAufruf();
    // Only exactly 0 means no jump; a negative or fractional result jumps as well.
    if (ergebnis.m_dWert == 0.0)
        return 0;

    // A known label is reached at once. The stored position lies behind the label line, and the
    // line counter is set back with it so that later faults name the right line.
    for (const CMakroSprungziel& z : ziele)
        if (z.m_strLabel == label) {
            m_Datei.SetzePosition(z.m_nPosition);
            m_nZeile = z.m_nZeile;
            return 0;
        }

    // An unknown label can only lie further on. The lines up to it are skipped without being
    // evaluated, but labels on the way are registered, so later jumps find them directly. If the
    // file ends first, the counter returns to the jump line before the fault is reported.
    const int nSprungzeile = m_nZeile;
    std::string z;
    for (;;) {
        if (m_Datei.LeseZeile(z) < 0) {
            m_nZeile = nSprungzeile;
            return Fehler(6040, 54, {}, pSofort, label, Zahl(nSprungzeile));
        }
        ++m_nZeile;
        if (!Ist(z, "Sprungziel"))
            continue;
        if (RegistriereSprungziel(z, ziele, 6041, 6042, 6043, b) != 0)
            return 1;
        // The colon is certain to exist here, because RegistriereSprungziel has just accepted the
        // line. The file now stands behind the label, where WerteAus goes on.
        if (z.compare(z.find(':') + 1, npos, label) == 0)
            return 0;
    }
}
