/*
 * Keeps a machining pass consistent while it is created, copied, edited and graded. The macro
 * calls refer to base entries by their position in one shared array, so deletions go through the
 * methods here, which renumber those positions. The parameter table holds pointers to the pass's
 * own arrays; it is therefore bound once per object and never copied as a whole. The state is
 * worked out from head, profile and macro calls, and the error lookup walks the same parts to find
 * a record that explains it.
 */
#include "kern/datenmodell/BgDaten.h"

#include "kern/datenmodell/AchsTabellen.h"

#include <algorithm>

CBgDaten::CBgDaten()
    : m_aG(ANZAHL_G), m_aP(ANZAHL_P), m_aE(ANZAHL_E), m_aW(ANZAHL_W)
{
    // G18 is the neutral factor that definition files multiply by.
    CParameterEintrag& g18 = m_aG[18];
    g18.m_dWert = 1.0;
    g18.m_nArt = CParameterEintrag::ART_NEUTRAL;
    g18.m_nAchsCode = CParameterEintrag::ACHSE_KEINE;
    VerbindeTabelle();
}

// Delegating first binds the table to the new object's own arrays, which the assignment relies on
// because it leaves those bindings alone.
CBgDaten::CBgDaten(const CBgDaten& q) : CBgDaten() { *this = q; }

CBgDaten::~CBgDaten() { LoescheEintraege(); }

void CBgDaten::LoescheEintraege()
{
    m_aMakroEintraege.clear();
    m_aBasisEintraege.clear();
}

void CBgDaten::VerbindeTabelle()
{
    m_ParameterTabelle = CParameterTabelle();
    m_ParameterTabelle.SetzeArray(CParameterTabelle::W, &m_aW);
    m_ParameterTabelle.SetzeArray(CParameterTabelle::E, &m_aE);
    m_ParameterTabelle.SetzeArray(CParameterTabelle::V, &m_aV);
    m_ParameterTabelle.SetzeArray(CParameterTabelle::G, &m_aG);
    m_ParameterTabelle.SetzeArray(CParameterTabelle::P, &m_aP);
    m_ParameterTabelle.SetzeArray(CParameterTabelle::U, &m_aU);
}

// The open pass file and the macro file buffer belong to a running read and are not taken over.
CBgDaten& CBgDaten::operator=(const CBgDaten& q)
{
    // Without this test, self-assignment would delete the entries below before they could be
    // copied.
    if (this == &q)
        return *this;
    m_nZeilenzaehler = q.m_nZeilenzaehler;
    m_nStatus = q.m_nStatus;
    m_ProfilDaten = q.m_ProfilDaten;
    // The profile keeps pointing at a side table only when it is the pass's own.
    if (q.m_ProfilDaten.m_pSeitentabelle == &q.m_anSeitentabelle)
        m_ProfilDaten.m_pSeitentabelle = &m_anSeitentabelle;
    m_Kontur = q.m_Kontur;
    m_Kopfdaten = q.m_Kopfdaten;
    m_aU = q.m_aU;
    m_aG = q.m_aG;
    m_aP = q.m_aP;
    m_aE = q.m_aE;
    m_aV = q.m_aV;
    m_aW = q.m_aW;
    // Only the base index is taken over. The slots already point at this pass's arrays, whose
    // contents were replaced in place above; copying the whole table would leave them pointing
    // into q.
    m_ParameterTabelle.m_nBasisIndex = q.m_ParameterTabelle.m_nBasisIndex;
    m_dDateiVersion = q.m_dDateiVersion;
    m_anSeitentabelle = q.m_anSeitentabelle;
    m_adVersatz = q.m_adVersatz;
    m_Fehler = q.m_Fehler;
    m_dLaenge = q.m_dLaenge;
    m_nAufspannplatz = q.m_nAufspannplatz;
    m_bGespiegelt = q.m_bGespiegelt;
    m_nAnsichtswinkel = q.m_nAnsichtswinkel;
    m_adKollisionMin = q.m_adKollisionMin;
    m_adKollisionMax = q.m_adKollisionMax;
    m_pUmgebung = q.m_pUmgebung;

    LoescheEintraege();
    m_aMakroEintraege.reserve(q.m_aMakroEintraege.size());
    for (const auto& pQuelle : q.m_aMakroEintraege) {
        auto p = std::make_unique<CMakroEintrag>(*pQuelle);
        p->m_pBesitzer = this;
        m_aMakroEintraege.push_back(std::move(p));
    }
    // A copied entry keeps the identity of its source, so the links between entries, which
    // hold identities, find the copies in this pass.
    m_aBasisEintraege.reserve(q.m_aBasisEintraege.size());
    for (const auto& pQuelle : q.m_aBasisEintraege) {
        auto p = std::make_unique<CBasisEintrag>(*pQuelle);
        p->m_pBgDaten = this;
        m_aBasisEintraege.push_back(std::move(p));
    }
    return *this;
}

// The result holds a pointer to this pass's side table, so it must not outlive the pass.
SProfilAusrichtung CBgDaten::ProfilAusrichtung() const
{
    const int nSeite = m_anSeitentabelle[1][0];
    const int nDrehung = m_anSeitentabelle[1][1];
    SProfilAusrichtung a;
    a.pSeitentabelle = &m_anSeitentabelle;
    // Directions 0, 2 and 4 of the axis table are X, Y and Z.
    a.anAchsCode = {AchseAbsolut(nSeite, nDrehung, 0), AchseAbsolut(nSeite, nDrehung, 2),
                    AchseAbsolut(nSeite, nDrehung, 4)};
    return a;
}

int CBgDaten::IndexVon(const CBasisEintrag* pEintrag) const
{
    for (std::size_t i = 0; i < m_aBasisEintraege.size(); ++i)
        if (m_aBasisEintraege[i].get() == pEintrag)
            return static_cast<int>(i);
    return -1;
}

int CBgDaten::LoescheBasisEintrag(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_aBasisEintraege.size()))
        return 1;
    // Every call is visited, since positions behind the deleted one shift for all of them.
    // Deleting 2 turns a list of 1, 2, 4 into 1, 3.
    for (const auto& pMakro : m_aMakroEintraege) {
        auto& indizes = pMakro->m_aBasisIndizes;
        std::erase(indizes, static_cast<std::uint16_t>(nIndex));
        for (std::uint16_t& i : indizes)
            if (i > nIndex)
                --i;
    }
    m_aBasisEintraege.erase(m_aBasisEintraege.begin() + nIndex);
    return 0;
}

int CBgDaten::LoescheMakroAufruf(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_aMakroEintraege.size()))
        return 1;
    CMakroEintrag& m = *m_aMakroEintraege[static_cast<std::size_t>(nIndex)];
    // The front is read afresh each round because each deletion drops that index and lowers the
    // larger ones: 3, 4, 5 becomes 3, 4, then 3, then empty.
    while (!m.m_aBasisIndizes.empty())
        if (LoescheBasisEintrag(m.m_aBasisIndizes.front()) != 0)
            return 1;
    m_aMakroEintraege.erase(m_aMakroEintraege.begin() + nIndex);
    return 0;
}

int CBgDaten::ErmittleStatus()
{
    // A pass without macro calls thus gets state 0 when head and profile are valid.
    int nSchlechtester = 0;
    for (const auto& pMakro : m_aMakroEintraege)
        nSchlechtester = std::max(nSchlechtester, pMakro->ErmittleStatus());
    // Both checks run: each stores its own result for the screens. A failed head names the
    // pass's file, as the reader's own errors do.
    m_Kopfdaten.m_Fehler.m_Daten.m_strDatei = m_Fehler.m_Daten.m_strDatei;
    const bool bKopf = m_Kopfdaten.Pruefen() != 0;
    const bool bProfil = m_ProfilDaten.Pruefen() != 0;
    // With both valid, calls in states 0 and 1 give 1; an invalid head or profile gives 2 whatever
    // the calls report.
    m_nStatus = bKopf && bProfil ? nSchlechtester : STATUS_FEHLER;
    return m_nStatus;
}

const CQEXFehlerInfo* CBgDaten::GibErstenFehler() const
{
    // The pass's own record takes precedence over all others. The caller gets a pointer to the
    // stored record, not a copy.
    if (m_Fehler.m_Daten.m_nFehlerNr != 0)
        return &m_Fehler;
    // A head that failed its last check, in the order the state is found.
    if (m_Kopfdaten.m_nKopfGueltig == 0 && m_Kopfdaten.m_Fehler.m_Daten.IstGesetzt())
        return &m_Kopfdaten.m_Fehler;
    if (const CQEXFehlerInfo* p = m_ProfilDaten.GetFehler())
        return p;
    for (const auto& pMakro : m_aMakroEintraege)
        if (const CQEXFehlerInfo* p = pMakro->GibErstenFehler())
            return p;
    return nullptr;
}
