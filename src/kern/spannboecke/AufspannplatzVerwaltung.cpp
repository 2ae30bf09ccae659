/*
 * Puts machining passes on clamping places and takes them off again. A set-up first works out the
 * machining and travel range of the pass on a working copy, then loops: the place search proposes
 * a free place, the place is filled, and the clamp administration tries to position the clamps for
 * it. A rejected place is undone by a forced removal followed by restoring saved copies, and the
 * loop asks for the next one. Place status, clamp group and the clamp lists are the shared state,
 * so both set-up and removal refuse to start while the test display is waiting.
 */
#include "kern/spannboecke/AufspannplatzVerwaltung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <algorithm>
#include <cmath>
#include <string>

void CAufspannplatzVerwaltung::Serialize(plattform::CArchiv& ar)
{
    if (ar.IstSpeichernd()) {
        ar.SchreibeCount(static_cast<std::uint32_t>(m_aAufspannplaetze.size()));
        for (CAufspannplatz& platz : m_aAufspannplaetze)
            platz.Serialize(ar);
        return;
    }

    // The count comes from the file: read place by place and stop at the first fault, so a
    // damaged count cannot make us allocate for places that are not there.
    const std::uint32_t nAnzahl = ar.LeseCount();
    std::vector<double> adPositionen;
    for (std::uint32_t i = 0; i < nAnzahl && ar.IstFehlerfrei(); ++i) {
        CAufspannplatz gelesen;
        gelesen.Serialize(ar);
        adPositionen.push_back(gelesen.m_dPosition);
    }
    // The loop also ends normally after the last place, so a fault in that very record shows up
    // only here.
    if (!ar.IstFehlerfrei())
        return;
    m_aAufspannplaetze.resize(adPositionen.size());
    for (std::size_t i = 0; i < adPositionen.size(); ++i)
        m_aAufspannplaetze[i].m_dPosition = adPositionen[i];
}

namespace {

// Refusal while a set-up or the clamp search holds at the test display: the lists under trial
// are restored when it goes on, which would undo whatever ran in between.
constexpr int FEHLERORT_RUESTEN_WARTET = 34008;
constexpr int FEHLERORT_ABRUESTEN_WARTET = 33004;
constexpr short FEHLER_TESTANZEIGE_WARTET = 38;

// Without a clamp administration there is nothing that could be waiting, so null counts as not
// waiting.
bool TestanzeigeWartet(const CAufspannplatzUmgebung& u)
{
    return u.pSpannbockVerwaltung != nullptr &&
           (u.pSpannbockVerwaltung->m_bZwischenstand != 0 || u.pSpannbockVerwaltung->m_bRuestenWartet != 0);
}

std::string IndexText(const char* text, int n) { return text + std::to_string(n); }

} // namespace

// Walks the places from left to right and carries along B, the right edge of what the occupied
// places take up. A free place is accepted when it lies beyond B, the travel range fits between
// XMin and XMax, and no set-up place to its right comes too close. Flags are used up on the way,
// so calling again with the same flags continues with the places not yet tried.
int CAufspannplatzVerwaltung::SuchePlatz(double L, double M0, double M1, double V0, double V1,
                                         std::span<char> abVersuchen,
                                         const CAufspannplatzUmgebung& umgebung) const
{
    const double dXMin = umgebung.spannbock.XMin();
    const double dXMax = umgebung.spannbock.XMax();
    const std::size_t n = m_aAufspannplaetze.size();
    double B = dXMin; // free edge behind the passes at lower indexes
    for (std::size_t i = 0; i < n; ++i) {
        const CAufspannplatz& platz = m_aAufspannplaetze[i];
        char* pVersuch = i < abVersuchen.size() ? &abVersuchen[i] : nullptr;
        if (platz.m_nStatus != 0) {
            if (pVersuch != nullptr)
                *pVersuch = 0;
            if (platz.m_apBgDaten[0]) {
                const double Li = platz.m_apBgDaten[0]->m_dLaenge;
                // The gap behind an occupied place is the larger of two overhangs: how far its
                // machining passes its own right end, and how far the new pass cuts to the left of
                // its origin. With a place at 1000, length 800, machining up to 1850 and M0 = -30,
                // u is max(50, 30) = 50 and B becomes 1850.
                const double u = std::max(platz.m_dBearbeitungBis - platz.m_dPosition - Li, std::fabs(M0));
                B = std::max(B, platz.m_dPosition + Li + u);
            } else {
                // A status written by hand without a pass: the place holds its own position.
                B = std::max(B, platz.m_dPosition);
            }
            continue;
        }
        if (pVersuch == nullptr || *pVersuch == 0)
            continue;
        *pVersuch = 0;
        const double P = platz.m_dPosition;
        // The place must lie strictly beyond B. As B starts at XMin, a place exactly on XMin is
        // refused too.
        if (!(P > B) || V0 + P < dXMin)
            continue;
        // The shortcut relies on positions rising with the index. The flags of the later places
        // stay set.
        if (V1 + P > dXMax)
            return -1; // every later place lies further right
        bool bKonflikt = false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const CAufspannplatz& rechts = m_aAufspannplaetze[j];
            if (rechts.m_nStatus & PLATZ_GERUESTET) {
                // Mirror image of the gap on the left: the new pass's overhang on the right
                // against the neighbour's overhang on the left. With L = 800, M1 = 830 and a
                // neighbour at 2000 machined from 1950, w is max(30, 50) = 50, so P may be at most
                // 1150.
                const double w = std::max(M1 - L, std::fabs(rechts.m_dBearbeitungVon - rechts.m_dPosition));
                if (P + L + w > rechts.m_dPosition) {
                    bKonflikt = true;
                    break;
                }
            } else if (M1 + P < rechts.m_dPosition) {
                // Reached only at a place without PLATZ_GERUESTET: once the new pass's machining
                // ends before such a place, the search for neighbours stops.
                break;
            }
        }
        if (!bKonflikt)
            return static_cast<int>(i);
    }
    return -1;
}

// The environment must carry a clamp administration, as it is dereferenced for the lists. The loop
// ends because a proposed place has always used up its flag, and the flags are refilled only once.
short CAufspannplatzVerwaltung::Ruesten(const CBgDaten& bg, std::span<char> abVersuchen,
                                        bool bFehlerAnzeigen, bool bRuestFehlerMerken,
                                        const CAufspannplatzUmgebung& umgebung)
{
    const std::string strName = bg.m_Kopfdaten.m_strBgName;
    m_FehlerInfo.m_Daten.Loesche();
    // Common exit for failures. The display and the entry in the head list are independent of each
    // other, and the caller's result code is passed through unchanged.
    auto scheitern = [&](int nOrt, short nNr, short nErgebnis) -> short {
        m_FehlerInfo.m_Daten.Setze(nOrt, nNr);
        if (bFehlerAnzeigen && umgebung.spannbock.pFehlerSenke != nullptr)
            m_FehlerInfo.ZeigeFehler(*umgebung.spannbock.pFehlerSenke);
        if (bRuestFehlerMerken && umgebung.pRuestFehler != nullptr)
            umgebung.pRuestFehler->SetzeBgRuestFehler(1, strName);
        return nErgebnis;
    };
    if (TestanzeigeWartet(umgebung)) {
        m_FehlerInfo.m_Daten.m_strZeilentext = strName;
        return scheitern(FEHLERORT_RUESTEN_WARTET, FEHLER_TESTANZEIGE_WARTET, RUESTEN_FEHLER);
    }
    // The search clears flags as it goes, so the second run needs this copy to start with the same
    // places.
    const std::vector<char> abGesichert(abVersuchen.begin(), abVersuchen.end());

    // Ranges are worked out on a copy: the caller's pass is not changed, and each place tried
    // gets its own copy of this one.
    CBgDaten arbeit(bg);
    const double L = arbeit.m_dLaenge;
    const double dZugabe = umgebung.ZugabeX();
    // Starting values are the bare pass, widened by the allowance for machining only. The elements
    // can only extend them: with L = 800 and an allowance of 20, machining starts as -20 to 820,
    // and an element reaching 860 moves M1 to 860.
    double M0 = -dZugabe, M1 = L + dZugabe, V0 = 0.0, V1 = L;
    std::uint8_t bArt1 = 0, bArt2 = 0;
    for (const auto& pElement : arbeit.m_aBasisEintraege) {
        CBasisEintrag& e = *pElement;
        // Every evaluated element is a cut-out; the reference end it is measured from decides
        // which zero point the program head must give.
        if (!MarkiereBezugsende(e, bArt1, bArt2)) {
            m_FehlerInfo.m_Daten.m_strDatei = *e.m_pstrElementname;
            m_FehlerInfo.m_Daten.m_strZeilentext.clear();
            return scheitern(34002, 100, RUESTEN_FEHLER);
        }
        // Has to come before the ranges are read below. Without an NC interface the ranges the
        // element already carries are used.
        if (umgebung.spannbock.pNc != nullptr)
            umgebung.spannbock.pNc->BerechneBearbeitungsbereich(e);
        M0 = std::min(M0, e.m_Bearbeitungsbereich[0]);
        M1 = std::max(M1, e.m_Bearbeitungsbereich[3]);
        V0 = std::min(V0, e.m_Verfahrbereich[0]);
        V1 = std::max(V1, e.m_Verfahrbereich[3]);
    }

    // A failed attempt must leave nothing behind: the forced removal drops clamp moves and keeps
    // the place's ranges, so lists and place go back to what they were.
    CSpannbockVerwaltung& spannboecke = *umgebung.pSpannbockVerwaltung;
    const auto aListenVorher = spannboecke.m_aSpannbockListen;

    bool bZweiterDurchlauf = false;
    for (;;) {
        const int p = SuchePlatz(L, M0, M1, V0, V1, abVersuchen, umgebung);
        if (p < 0) {
            if (!bZweiterDurchlauf) {
                // No place is left in the first run. All places allowed at the start are offered
                // once more, and this time the clamp positioning is called with bZweiterDurchlauf
                // set. If the second run also finds nothing, the set-up fails.
                std::copy(abGesichert.begin(), abGesichert.end(), abVersuchen.begin());
                bZweiterDurchlauf = true;
                continue;
            }
            m_FehlerInfo.m_Daten.m_strZeilentext.clear();
            return scheitern(34004, 35, RUESTEN_KEIN_PLATZ);
        }

        // Finds the smallest group from 1 to 4 that no occupied place uses. After each hit the
        // scan restarts, because a place already passed may hold the next number: with groups 2
        // and 1 on the first two places, g goes to 2 at the second place, then to 3 at the first.
        std::int16_t g = 1;
        for (std::size_t i = 0; i < m_aAufspannplaetze.size(); ++i) {
            const CAufspannplatz& platz = m_aAufspannplaetze[i];
            if (platz.m_nStatus != 0 && platz.m_nSpannbockgruppe == g) {
                // Nothing has been written to a place in this round yet, so this return needs no
                // undo.
                if (g == 4) {
                    m_FehlerInfo.m_Daten.m_strZeilentext.clear();
                    return scheitern(34006, 83, RUESTEN_KEINE_SPANNBOCKGRUPPE);
                }
                ++g;
                // The unsigned value wraps to 0 with the loop's increment.
                i = static_cast<std::size_t>(-1); // from the first place again
            }
        }

        const std::size_t pp = static_cast<std::size_t>(p);
        CAufspannplatz vorher(m_aAufspannplaetze[pp]);
        // The order matters: the removal itself clears the place and rewrites the clamp lists, so
        // the saved copies must go back after it. The saved place is moved from, which allows one
        // call per round.
        auto zuruecknehmen = [&] {
            Abruesten(static_cast<short>(p), ABRUESTEN_ERZWUNGEN, false, umgebung);
            m_aAufspannplaetze[pp] = std::move(vorher);
            spannboecke.m_aSpannbockListen = aListenVorher;
        };
        {
            CAufspannplatz& platz = m_aAufspannplaetze[pp];
            platz.m_nSpannbockgruppe = g;
            platz.m_nStatus = PLATZ_GERUESTET;
            platz.m_apBgDaten[0] = std::make_unique<CBgDaten>(arbeit);
            platz.m_apBgDaten[0]->m_nAufspannplatz = static_cast<short>(p);
            // M0 to V1 count from the pass origin; the place stores machine coordinates. M0 = -20
            // on a place at 1000 gives 980.
            platz.m_dBearbeitungVon = M0 + platz.m_dPosition;
            platz.m_dBearbeitungBis = M1 + platz.m_dPosition;
            platz.m_dVerfahrVon = V0 + platz.m_dPosition;
            platz.m_dVerfahrBis = V1 + platz.m_dPosition;
            platz.m_nAnzahlBg = 1;
            platz.m_bElementArt1 = bArt1;
            platz.m_bElementArt2 = bArt2;
            platz.m_nNummerArt1 = 0;
            platz.m_nNummerArt2 = 0;
        }

        bool bBearbeitbar = true;
        for (const auto& pElement : m_aAufspannplaetze[pp].m_apBgDaten[0]->m_aBasisEintraege) {
            // The number goes into the place's own copy, so the working copy stays neutral for the
            // next try.
            pElement->m_nAufspannplatz = static_cast<short>(p);
            if (umgebung.spannbock.pNc != nullptr && umgebung.spannbock.pNc->PruefeBearbeitbarkeit(*pElement) != 0) {
                bBearbeitbar = false;
                break;
            }
        }
        if (!bBearbeitbar) {
            zuruecknehmen();
            continue;
        }

        if (spannboecke.SpannboeckePositionieren(m_aAufspannplaetze[pp], static_cast<short>(p),
                                                 bZweiterDurchlauf, umgebung.spannbock) != 0) {
            IRuestTestanzeige* pAnzeige = umgebung.pTestanzeige;
            if (pAnzeige != nullptr && pAnzeige->Testbetrieb()) {
                // The operator looks at the place under trial before it is freed again.
                spannboecke.m_bRuestenWartet = 1;
                pAnzeige->WarteAufBediener();
                // Must be cleared before the undo. Abruesten refuses while this flag is set, even
                // for a forced removal, and the release would not take place.
                spannboecke.m_bRuestenWartet = 0;
                zuruecknehmen();
                pAnzeige->Aktualisieren();
            } else {
                zuruecknehmen();
            }
            continue;
        }

        // Masks are written only after a successful set-up and cover all occupied groups, not just
        // the new one. Group 3 goes to index 2, an unused group stays 0, and only the low byte is
        // passed on.
        std::array<std::uint8_t, 4> abMasken{};
        for (const CAufspannplatz& platz : m_aAufspannplaetze)
            if (platz.m_nSpannbockgruppe >= 1 && platz.m_nSpannbockgruppe <= 4)
                abMasken[static_cast<std::size_t>(platz.m_nSpannbockgruppe - 1)] =
                    static_cast<std::uint8_t>(platz.m_nSpannbockMaske & 0xFF);
        if (umgebung.pMasken != nullptr)
            umgebung.pMasken->SchreibeSpannbockMasken(abMasken);
        if (bRuestFehlerMerken && umgebung.pRuestFehler != nullptr)
            umgebung.pRuestFehler->SetzeBgRuestFehler(0, strName);
        return static_cast<short>(p);
    }
}

// The refusals at the top change nothing. After them the removal runs to its end, and an error met
// on the way is only recorded and shown at the close. Forcing skips the test for a running
// program, but not the one for the waiting test display.
int CAufspannplatzVerwaltung::Abruesten(short nPlatz, std::uint8_t nModus, bool bAnsichtenAktualisieren,
                                        const CAufspannplatzUmgebung& umgebung)
{
    // Returns 1 even when there is no sink to show the error.
    auto zeigen = [&]() -> int {
        if (umgebung.spannbock.pFehlerSenke != nullptr)
            m_FehlerInfo.ZeigeFehler(*umgebung.spannbock.pFehlerSenke);
        return 1;
    };
    auto fehler = [&](int nOrt, short nNr, std::string strZeile) {
        m_FehlerInfo.m_Daten.Loesche();
        m_FehlerInfo.m_Daten.Setze(nOrt, nNr);
        m_FehlerInfo.m_Daten.m_strZeilentext = std::move(strZeile);
    };
    if (nPlatz < 0 || static_cast<std::size_t>(nPlatz) >= m_aAufspannplaetze.size()) {
        fehler(33002, 51, IndexText("Index unzulässige Aufspannposition = ", nPlatz));
        return zeigen();
    }
    CAufspannplatz& platz = m_aAufspannplaetze[static_cast<std::size_t>(nPlatz)];
    if (nModus != ABRUESTEN_ERZWUNGEN && (platz.m_nStatus & (PLATZ_IN_MPF0001 | PLATZ_IN_MPF0002))) {
        fehler(33002, 75, {});
        return zeigen();
    }
    if (TestanzeigeWartet(umgebung)) {
        fehler(FEHLERORT_ABRUESTEN_WARTET, FEHLER_TESTANZEIGE_WARTET,
               IndexText("Index Aufspannposition = ", nPlatz));
        return zeigen();
    }
    m_FehlerInfo.m_Daten.Loesche();

    if (platz.m_apBgDaten[0] && umgebung.pSpannbockVerwaltung != nullptr) {
        const std::string N = platz.m_apBgDaten[0]->m_Kopfdaten.m_strBgName;
        auto& listen = umgebung.pSpannbockVerwaltung->m_aSpannbockListen;
        const CSpannbockUmgebung& sb = umgebung.spannbock;
        std::size_t nAnzahl = static_cast<std::size_t>(sb.AnzahlSpannboecke());
        // The smallest list limits the count, so one clamp index is valid in all lists.
        for (const auto& l : listen)
            nAnzahl = std::min(nAnzahl, l.size());
        auto& maschine = listen[SPANNBOCKLISTE_MASCHINE];

        // A clamp is released only where both name and place match, because a pass of the same
        // name may be set up on another place as well.
        for (std::size_t c = 0; c < nAnzahl; ++c) {
            const CSpannbockDaten& daten = sb.Daten(static_cast<int>(c));
            // List 0 decides; it is read before any list is changed.
            const bool bMin = maschine[c].m_strBgMin == N && maschine[c].m_nPlatzMin == nPlatz;
            const bool bMax = maschine[c].m_strBgMax == N && maschine[c].m_nPlatzMax == nPlatz;
            const bool bPos = maschine[c].m_strBgPosition == N && maschine[c].m_nPlatzPosition == nPlatz;
            const double dPosition = maschine[c].m_dPosition;
            for (std::size_t l = 0; l < listen.size(); ++l) {
                CSpannbock& s = listen[l][c];
                if (bMin) {
                    s.m_nPlatzMin = -1;
                    s.m_strBgMin.clear();
                    // With the pass gone, the limit falls back to the clamp's own one from the
                    // clamp data.
                    s.m_dMinPosition = daten.m_dMinPosition;
                }
                if (bMax) {
                    s.m_nPlatzMax = -1;
                    s.m_strBgMax.clear();
                    s.m_dMaxPosition = daten.m_dMaxPosition;
                }
                if (bPos) {
                    s.m_nPlatzPosition = -1;
                    s.m_strBgPosition.clear();
                    s.m_bZugeordnet = 0;
                    s.m_nVerfahrAuftrag = 0;
                    // List 0 keeps its position and its move flag; the second step below looks for
                    // exactly that flag. The other lists take over the position from list 0.
                    if (l != SPANNBOCKLISTE_MASCHINE) {
                        s.m_bVerfahren = 0;
                        s.m_dPosition = dPosition;
                    }
                }
            }
        }

        // A clamp that was to move only for this pass stays where it stands, if that is clear
        // of its neighbours in every state and of the other passes' machining.
        const double K = sb.Abstand();
        // A clamp that drops its move can make room for a neighbour that was blocked before, hence
        // the repeated rounds. A settled clamp loses its move flag and is not picked again, so as
        // many rounds as clamps are enough.
        for (std::size_t nRunde = 0; nRunde < nAnzahl; ++nRunde) {
            for (std::size_t c = 0; c < nAnzahl; ++c) {
                if (!maschine[c].m_bVerfahren || maschine[c].m_bZugeordnet)
                    continue;
                const double H = sb.Daten(static_cast<int>(c)).m_dPosition;
                const double W = sb.Daten(static_cast<int>(c)).m_dBreiteX;
                double lo = -99999.0, hi = 99999.0;
                for (const auto& l : listen)
                    for (std::size_t d = 0; d < nAnzahl; ++d) {
                        // Neighbours in all lists narrow the window for H. With K = 5, a left
                        // neighbour at 500 of width 100 gives lo = 610; a right one at 900 and an
                        // own width of 100 give hi = 790. H must lie strictly between. The
                        // outermost clamps keep the wide starting value on their open side.
                        if (d < c)
                            lo = std::max(lo, l[d].m_dPosition + sb.Daten(static_cast<int>(d)).m_dBreiteX + 2 * K);
                        else if (d > c)
                            hi = std::min(hi, l[d].m_dPosition - W - 2 * K);
                    }
                if (!(lo < H && H < hi))
                    continue;
                bool bFrei = true;
                for (std::size_t i = 0; i < m_aAufspannplaetze.size() && bFrei; ++i) {
                    const CAufspannplatz& andere = m_aAufspannplaetze[i];
                    if (i == static_cast<std::size_t>(nPlatz) || !andere.m_apBgDaten[0])
                        continue;
                    // With H = 700, W = 100 and K = 5, the other pass must start beyond 805 or end
                    // before 695.
                    bFrei = H + W + K < andere.m_dBearbeitungVon || H - K > andere.m_dBearbeitungBis;
                }
                if (!bFrei)
                    continue;
                // The move is dropped in all lists together, so no later state still plans with
                // the old target.
                for (auto& l : listen) {
                    l[c].m_bVerfahren = 0;
                    l[c].m_dPosition = H;
                }
            }
        }
    } else if (!platz.m_apBgDaten[0]) {
        // Recorded only; the fields below are reset all the same.
        fehler(33002, 52, IndexText("Index unzulässige Aufspannposition = ", nPlatz));
    }

    platz.LoescheLeerbereiche();
    // The names are kept because the passes are deleted here, while the views are told only after
    // the place is free.
    std::array<std::string, 2> astrNamen;
    for (std::size_t b = 0; b < platz.m_apBgDaten.size(); ++b) {
        if (platz.m_apBgDaten[b])
            astrNamen[b] = platz.m_apBgDaten[b]->m_Kopfdaten.m_strBgName;
        platz.m_apBgDaten[b].reset();
    }
    platz.m_bElementArt1 = 0;
    platz.m_nNummerArt1 = 0;
    platz.m_bElementArt2 = 0;
    platz.m_nNummerArt2 = 0;
    platz.m_nSpannbockMaske = 0;
    platz.m_nAnzahlBg = 0;
    platz.m_nStatus = 0;

    // An error already recorded takes precedence over this one. Group 0 means none and is
    // accepted.
    if (platz.m_nSpannbockgruppe != 0 && (platz.m_nSpannbockgruppe < 1 || platz.m_nSpannbockgruppe > 4) &&
        !m_FehlerInfo.m_Daten.IstGesetzt()) {
        fehler(33002, 81, "Spannbockgruppe = " + std::to_string(platz.m_nSpannbockgruppe));
        m_FehlerInfo.m_Daten.m_strInfo = IndexText("Index Aufspannposition = ", nPlatz);
    }
    platz.m_nSpannbockgruppe = 0;

    if (bAnsichtenAktualisieren && umgebung.pBearbeitungsAnzeige != nullptr)
        for (const std::string& name : astrNamen)
            if (!name.empty())
                umgebung.pBearbeitungsAnzeige->BgAbgeruestet(name);

    // A 1 from here still means that the place has been freed.
    return m_FehlerInfo.m_Daten.IstGesetzt() ? zeigen() : 0;
}
