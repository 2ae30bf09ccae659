// The administration's entry to the clamp search: runs the search's states for one place and
// takes the result into the administration's lists.

#include "kern/spannboecke/SpannbockPositionierung.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/spannboecke/Aufspannplatz.h"

#include <algorithm>
#include <cmath>
#include <functional>


namespace {

// Empty areas are the place's own elements: deleted with their pointers removed, so nothing
// points to them afterwards.
void LeerbereicheEntfernen(CAufspannplatz& platz)
{
    for (auto& gruppe : platz.m_aElementGruppe)
        gruppe.erase(std::remove_if(gruppe.begin(), gruppe.end(),
                                    [&platz](CBasisEintrag* e) {
                                        if (!platz.IstEigenerLeerbereich(e))
                                            return false;
                                        delete e;
                                        return true;
                                    }),
                     gruppe.end());
}

using P = CSpannbockPositionierung;
using Schritt = short (P::*)();
// The step of each state; none for the abort (1) and the finished state (6).
constexpr Schritt SCHRITTE[] = {
    nullptr,
    nullptr,
    &P::LinkenSpannbockSuchen,
    &P::RechtenSpannbockSuchen,
    &P::ZwischenspannboeckeSuchen,
    &P::EinzelspannbockSuchen,
    nullptr,
    &P::NaechsteVariante,
    &P::SatzUebernehmen,
    &P::GespeichertenLinkenPruefen,
    &P::GespeichertenRechtenPruefen,
    &P::GespeicherteZwischenPruefen,
    &P::GespeichertenEinzelPruefen,
    &P::GespeichertenSatzUebernehmen,
};

void Abbruchgrund(P& pos, int nOrt)
{
    pos.m_FehlerInfo.m_Daten.Setze(nOrt, 38);
}

} // namespace

// Every step either closes a candidate or moves a clamp past an obstacle, so a search ends long
// before the cap; the cap only turns a fault into an error instead of a hang.
bool CSpannbockPositionierung::Durchlaufen(std::size_t nElemente, const std::function<void(int)>& veroeffentlichen)
{
    P& pos = *this;
    const CSpannbockUmgebung& umgebung = *m_pUmgebung;
    const long nSchritteMax = 4000L * (pos.m_nAnzahl + 1) * (pos.m_nAnzahl + 1) * static_cast<long>(nElemente + 1);
    long nSchritte = 0;
    while (pos.m_nZustand != P::POS_FERTIG) {
        const int z = pos.m_nZustand;
        const bool bBekannt = z >= 1 && z <= 13;
        if (umgebung.pSchritte != nullptr)
            ++umgebung.pSchritte->anZustand[static_cast<std::size_t>(bBekannt ? z : 0)];
        if (++nSchritte > nSchritteMax) {
            if (umgebung.pSchritte != nullptr)
                ++umgebung.pSchritte->nGrenzen;
            Abbruchgrund(pos, 22003);
            return false;
        }
        const Schritt schritt = bBekannt ? SCHRITTE[z] : nullptr;
        if (schritt == nullptr)
            return false;
        if (z == P::POS_EINZEL && pos.m_bGruppenbildung) {
            Abbruchgrund(pos, 22002);
            pos.m_FehlerInfo.m_Daten.m_strZeilentext.clear();
            return false;
        }
        if (z == P::POS_VARIANTE && veroeffentlichen)
            veroeffentlichen(z);
        pos.m_nZustand = (pos.*schritt)();
        if (z == P::POS_SATZ && veroeffentlichen)
            veroeffentlichen(z);
    }
    return true;
}

// Groups left empty close up: the later groups and their list records of the set move down.
void CSpannbockPositionierung::LeereGruppenSchliessen()
{
    CAufspannplatz& platz = *m_pPlatz;
    for (int n = 0; n < 2; ++n) {
        int b = -1;
        for (int i = 0; i < 2 && b < 0; ++i)
            if (platz.m_aElementGruppe[static_cast<std::size_t>(i)].empty())
                b = i;
        if (b < 0)
            break;
        for (int i = b; i <= 1; ++i) {
            const std::size_t ii = static_cast<std::size_t>(i);
            platz.m_aElementGruppe[ii] = platz.m_aElementGruppe[ii + 1];
            for (int c = m_nLinks; c <= m_nRechts; ++c)
                m_aListen[ii][static_cast<std::size_t>(c)] = m_aListen[ii + 1][static_cast<std::size_t>(c)];
        }
        platz.m_aElementGruppe[2].clear();
    }
}

void CSpannbockPositionierung::Abschliessen()
{
    P& pos = *this;
    pos.SatzZuordnen();
    auto propagieren = [&] {
        for (int l = std::max<int>(pos.m_nGruppe, 1); l < SPANNBOCKLISTEN_ANZAHL; ++l)
            pos.Propagieren(l, false);
    };
    propagieren();
    LeereGruppenSchliessen();
    propagieren();
    // A clamp moves where its position differs by more than 1 mm from the list before.
    for (int l = 0; l < SPANNBOCKLISTEN_ANZAHL; ++l)
        for (int c = 0; c < pos.m_nAnzahl; ++c) {
            const std::size_t cc = static_cast<std::size_t>(c);
            CSpannbock& s = pos.m_aListen[static_cast<std::size_t>(l)][cc];
            const double dVorher = l == 0 ? m_pUmgebung->Daten(c).m_dPosition
                                          : pos.m_aListen[static_cast<std::size_t>(l - 1)][cc].m_dPosition;
            s.m_bVerfahren = std::fabs(dVorher - s.m_dPosition) > 1.0 ? 1 : 0;
        }
}

short CSpannbockVerwaltung::SpannboeckePositionieren(CAufspannplatz& platz, short nPlatz,
                                                    bool bZweiterDurchlauf,
                                                    const CSpannbockUmgebung& umgebung)
{
    m_bZwischenstand = 0;
    CSpannbockPositionierung pos(*this, umgebung);
    pos.m_pPlatz = &platz;
    pos.m_nGruppe = 0;
    pos.m_bGruppenbildung = 0;
    pos.m_bZweiterDurchlauf = bZweiterDurchlauf ? 1 : 0;
    pos.m_nPlatz = nPlatz;
    if (pos.Initialisieren() != 0) {
        m_FehlerInfo = pos.m_FehlerInfo;
        return 1;
    }
    if (pos.HatGespeichertePositionen()) {
        pos.m_bLinksWeiter = pos.m_bRechtsWeiter = 1;
        pos.m_nZustand = CSpannbockPositionierung::POS_GESP_LINKS;
    }
    // The working lists shown to the test display in place of the administration's own.
    auto veroeffentlichen = [&](int nZustand) {
        if (umgebung.pTestanzeige == nullptr)
            return;
        auto gesichert = m_aSpannbockListen;
        m_aSpannbockListen = pos.m_aListen;
        m_bZwischenstand = 1;
        m_bGruppenbildung = pos.m_bGruppenbildung;
        m_nGruppe = pos.m_nGruppe;
        umgebung.pTestanzeige->Zwischenstand(nZustand, *this);
        m_bZwischenstand = 0;
        m_aSpannbockListen = std::move(gesichert);
    };
    std::size_t nElemente = 0;
    for (const auto& gruppe : platz.m_aElementGruppe)
        nElemente += gruppe.size();
    const bool bFertig = pos.Durchlaufen(nElemente, veroeffentlichen);
    LeerbereicheEntfernen(platz);
    if (!bFertig) {
        m_FehlerInfo = pos.m_FehlerInfo;
        return 1;
    }

    // Finish: the set into list g, later lists take it over, empty groups close up.
    pos.Abschliessen();
    m_aSpannbockListen = pos.m_aListen;
    return 0;
}

auto CSpannbockPositionierung::GruppePositionieren(Listen& listen, CAufspannplatz& platz, short nPlatz,
                                                   short g, const SGruppenOptionen& optionen,
                                                   const CSpannbockUmgebung& umgebung,
                                                   CQEXFehlerInfo* pFehler) -> EGruppenErgebnis
{
    if (g < 0 || g > 2 || platz.m_apBgDaten[0] == nullptr || umgebung.pMaschinendaten == nullptr)
        return EGruppenErgebnis::NICHTS_ZU_SUCHEN;
    // Lists or clamp data shorter than the machine's clamp count leave nothing to search with.
    int n = std::min<int>(umgebung.pMaschinendaten->m_nAnzahlSpannboecke, umgebung.AnzahlSpannboecke());
    for (const auto& l : listen)
        n = std::min(n, static_cast<int>(l.size()));
    if (n <= 0)
        return EGruppenErgebnis::NICHTS_ZU_SUCHEN;

    // The search resets to its administration's lists between variants: the copies serve as one.
    CSpannbockVerwaltung verwaltung;
    verwaltung.m_aSpannbockListen = listen;
    CSpannbockUmgebung ohneAnzeige = umgebung;
    ohneAnzeige.pTestanzeige = nullptr;
    P pos(verwaltung, ohneAnzeige);
    pos.m_pPlatz = &platz;
    pos.m_nPlatz = nPlatz;
    pos.m_nGruppe = g;
    pos.m_nAnzahl = static_cast<short>(n);
    const std::size_t nn = static_cast<std::size_t>(n);
    pos.m_abLinksKandidat.assign(nn, 0);
    pos.m_abRechtsKandidat.assign(nn, 0);
    pos.m_abLinksOffen.assign(nn, 0);
    pos.m_abRechtsOffen.assign(nn, 0);
    pos.m_adPosition.assign(nn, 0.0);
    pos.m_adMinPosition.assign(nn, 0.0);
    pos.m_aListen = listen;
    if (!platz.m_aElementGruppe[0].empty())
        NachXSortieren(platz.m_aElementGruppe[0]);

    const CBgDaten& bg = *platz.m_apBgDaten[0];
    const int nMindest = Mindestanzahl(bg.m_dLaenge, bg.m_ProfilDaten.m_dMaxSpannbockabstand, n,
                                       platz.m_dBearbeitungVon, platz.m_dBearbeitungBis,
                                       umgebung.XMin(), umgebung.XMax(), pos.m_dAbstand);
    if (nMindest < 0)
        return EGruppenErgebnis::NICHTS_ZU_SUCHEN;
    pos.m_nMindestanzahl = static_cast<short>(nMindest);
    pos.m_dRandabstand = pos.m_dAbstand / 4.0;

    int A = -1, B = -1, C = -1, D = -1;
    if (optionen.bNurStehende) {
        const double P0 = platz.m_dPosition, L = bg.m_dLaenge;
        for (int c = 0; c < n; ++c) {
            const double q = listen[0][static_cast<std::size_t>(c)].m_dPosition;
            if (P0 < q && q < P0 + L) {
                if (C < 0)
                    C = c;
                D = c;
            }
        }
        A = C;
        B = D;
        pos.m_nLinks = static_cast<short>(C);
        pos.m_nRechts = static_cast<short>(D);
    } else if (pos.NutzbareSpannboecke(A, B, C, D, true) != 0) {
        if (pFehler != nullptr)
            *pFehler = pos.m_FehlerInfo;
        // Only a clamp of another place in the machined zone is a failure; a place that no
        // run reaches has nothing to search.
        return pos.m_FehlerInfo.m_Daten.m_nFehlerNr == 39 ? EGruppenErgebnis::KEINE_PLATZIERUNG
                                                           : EGruppenErgebnis::NICHTS_ZU_SUCHEN;
    } else if (A < B) {
        pos.SatzBereich(A, B, C, D);
    }
    if (A < 0 || B < 0 || C < 0 || D < 0 || A >= B)
        return EGruppenErgebnis::NICHTS_ZU_SUCHEN;
    pos.m_nErsterNutzbar = static_cast<short>(A);
    pos.m_nLetzterNutzbar = static_cast<short>(B);
    pos.m_nLetzterLinks = static_cast<short>(C);
    pos.m_nErsterRechts = static_cast<short>(D);
    for (int c = A; c <= C; ++c)
        pos.m_abLinksKandidat[static_cast<std::size_t>(c)] = 1;
    for (int c = D; c <= B; ++c)
        pos.m_abRechtsKandidat[static_cast<std::size_t>(c)] = 1;
    pos.m_abLinksOffen = pos.m_abLinksKandidat;
    pos.m_abRechtsOffen = pos.m_abRechtsKandidat;
    platz.m_abGruppeOk[static_cast<std::size_t>(g)] = 0;
    pos.m_nZustand = POS_LINKS;

    std::size_t nElemente = 0;
    for (const auto& gruppe : platz.m_aElementGruppe)
        nElemente += gruppe.size();
    if (!pos.Durchlaufen(nElemente, {})) {
        if (pFehler != nullptr)
            *pFehler = pos.m_FehlerInfo;
        return EGruppenErgebnis::KEINE_PLATZIERUNG;
    }
    pos.Abschliessen();
    listen = pos.m_aListen;
    return EGruppenErgebnis::POSITIONIERT;
}
