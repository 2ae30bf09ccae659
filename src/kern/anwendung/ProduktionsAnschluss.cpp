/*
 * Carries out production requests on whatever configuration, tool table, PLC data and coordination
 * the context holds at the moment of the call. NC programs are written from a fresh copy of the
 * evaluated environment with the coordination's flags added. Setting up and taking off work
 * through a single environment member that is refilled in place and handed out by pointer. The
 * results of the parts called are reduced to 0 for success and 1 for failure, which also stands
 * for a missing part.
 */
#include "kern/anwendung/ProduktionsAnschluss.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/nc/NcProgramm.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

#include <algorithm>

void CBgRuestFehlerAnschluss::SetzeBgRuestFehler(int nWert, const std::string& strBgName)
{
    m_Liste.SetzeBgRuestFehler(nWert, strBgName);
}

// The evaluation is built from m_u because the parameter has already been moved from, and the
// clamp check from the evaluation, so the members must stay declared in this order. The four
// pointers dereferenced here must be set; the status file and the sort function may be missing.
CProduktionsAnschluss::CProduktionsAnschluss(CProgrammKontext& kontext, CProduktionsAnschlussUmgebung umgebung)
    : m_Kontext(kontext), m_u(std::move(umgebung)),
      m_Auswertung(kontext, *m_u.pBasisDateien, *m_u.pTexte, *m_u.pFehlerSenke, *m_u.pTestausgabe),
      m_NcPruefung(m_Auswertung.Nc())
{
}

CProduktionsAnschluss::~CProduktionsAnschluss() = default;

CNcUmgebung CProduktionsAnschluss::NcUmgebung()
{
    // The refresh comes before the copy, so that the copy reflects the configuration and tool
    // table now loaded.
    m_Auswertung.Aktualisiere();
    CNcUmgebung u = m_Auswertung.Nc();
    // Without a coordination the three flags keep the values the evaluation gave them. They are
    // set on the copy, so the evaluation's own environment stays as it is.
    if (const CKoordination* k = m_Kontext.g_Koordination.get()) {
        u.bSerienbearbeitung = k->m_bSerienbearbeitung;
        u.bHauptprogramm1Aktiv = k->g_bHauptprogramm1Aktiv;
        u.bHauptprogramm2Aktiv = k->g_bHauptprogramm2Aktiv;
    }
    u.nWzSortierung = m_u.wzSortierung ? m_u.wzSortierung() : 1;
    return u;
}

int CProduktionsAnschluss::ErzeugeHauptprogramm(int nProgramm, int nModus)
{
    // The writer checks the program number and that the configuration and tool table are
    // there, and shows what it refuses.
    const CNcUmgebung u = NcUmgebung();
    CNcProgramm nc(u);
    return nc.ErzeugeHauptprogramm(static_cast<short>(nProgramm), nModus) == 0 ? 0 : 1;
}

int CProduktionsAnschluss::ErzeugeSpannbockVerfahrprogramm()
{
    const CNcUmgebung u = NcUmgebung();
    CNcProgramm nc(u);
    return nc.ErzeugeSpannbockVerfahrprogramm() == 0 ? 0 : 1;
}

int CProduktionsAnschluss::PositionenUebernehmen(CSpannbockVerwaltung& verwaltung, int nTyp)
{
    // The clamp records belong to the loaded configuration, which also saves them.
    std::vector<CSpannbockDaten>* pDaten = m_Kontext.m_KonfigurationZeiger.g_pSpannbockDatenArray;
    if (pDaten == nullptr)
        return 1;
    // Without a coordination the take-over runs as for single processing.
    const bool bSerie = m_Kontext.g_Koordination && m_Kontext.g_Koordination->m_bSerienbearbeitung;
    return verwaltung.PositionenUebernehmen(static_cast<short>(nTyp), bSerie, *pDaten, m_u.pFehlerSenke) == 0 ? 0 : 1;
}

int CProduktionsAnschluss::ErhoeheIstAnzahl(CAufspannplatz& platz)
{
    if (m_u.pStatusDatei == nullptr)
        return 1;
    return m_u.pStatusDatei->ErhoeheIstAnzahl(platz) == 0 ? 0 : 1;
}

std::vector<std::string> CProduktionsAnschluss::BgNamen(std::size_t nPlatz) const
{
    std::vector<std::string> namen;
    const CAufspannplatzVerwaltung* p = m_Kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    if (p == nullptr || nPlatz >= p->m_aAufspannplaetze.size())
        return namen;
    const CAufspannplatz& platz = p->m_aAufspannplaetze[nPlatz];
    // The stored count is limited to the slots that exist: with four slots a count of 6 reads four
    // and a count of -1 reads none.
    const int nBg = std::clamp<int>(platz.m_nAnzahlBg, 0, static_cast<int>(platz.m_apBgDaten.size()));
    // Empty slots are skipped, so a name's index in the result need not be its slot number.
    for (int b = 0; b < nBg; ++b)
        if (const CBgDaten* bg = platz.m_apBgDaten[static_cast<std::size_t>(b)].get())
            namen.push_back(bg->m_Kopfdaten.m_strBgName);
    return namen;
}

int CProduktionsAnschluss::Abruesten(std::size_t nPlatz)
{
    // Fetching the environment also refreshes it, so the take-off works with the current clamp
    // data and displays. It is null while the configuration is incomplete, which ends the call
    // with 1.
    const CAufspannplatzUmgebung* u = RuestUmgebung();
    CAufspannplatzVerwaltung* p = m_Kontext.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung;
    if (u == nullptr || p == nullptr || nPlatz >= p->m_aAufspannplaetze.size())
        return 1;
    // The index was checked against the list before it is narrowed to short.
    return p->Abruesten(static_cast<short>(nPlatz), ABRUESTEN_NORMAL, true, *u) == 0 ? 0 : 1;
}

const CAufspannplatzUmgebung* CProduktionsAnschluss::RuestUmgebung()
{
    m_Auswertung.Aktualisiere();
    const CKonfigurationZeiger& z = m_Kontext.m_KonfigurationZeiger;
    // These three parts are required. The tool table is not among them, so the environment can be
    // given with pWzDaten null.
    if (z.g_pZedivorevDaten == nullptr || z.g_pSpannbockDatenArray == nullptr || z.pSpannbockVerwaltung == nullptr)
        return nullptr;

    // The same member is refilled at each call, so a pointer handed out earlier shows the new
    // values too.
    CAufspannplatzUmgebung& u = m_Ruesten;
    u.spannbock.pMaschinendaten = z.g_pZedivorevDaten;
    u.spannbock.pSpannbockDaten = z.g_pSpannbockDatenArray;
    u.spannbock.pWzDaten = m_Kontext.g_pWzDatenArray;
    u.spannbock.pFehlerSenke = m_u.pFehlerSenke;
    // No machine-data field is named for it: a clamp stays only where it already stands at
    // its target.
    u.spannbock.dHaltetoleranz = 0.0;
    u.spannbock.pNc = &m_NcPruefung;
    u.pSpannbockVerwaltung = z.pSpannbockVerwaltung;

    // The adapters are rebuilt only when the object behind them changed, so that a caller
    // still holding the environment (a set-up waiting for the operator) keeps valid ports.
    CPlcDaten* plc = m_Kontext.g_PlcDaten.get();
    // Compared by address: an unchanged PLC object keeps its adapter, a new one gets a new
    // adapter, and when it is gone the adapter goes too and pMasken becomes null.
    if (plc != m_pMaskenPlc) {
        m_Masken.reset();
        if (plc)
            m_Masken.emplace(plc->Abbild());
        m_pMaskenPlc = plc;
    }
    u.pMasken = m_Masken ? &*m_Masken : nullptr;

    CBgKopfListe* liste = m_Kontext.g_aBgKopfdaten ? m_Kontext.g_aBgKopfdaten->Liste() : nullptr;
    if (liste != m_pRuestFehlerListe) {
        // Replacing the adapter destroys the previous one, so a pointer to it taken from an
        // earlier environment ends here.
        m_pRuestFehler = liste ? std::make_unique<CBgRuestFehlerAnschluss>(*liste) : nullptr;
        m_pRuestFehlerListe = liste;
    }
    u.pRuestFehler = m_pRuestFehler.get();
    // The displays are copied in only here; one registered or withdrawn later reaches the
    // environment at the next call.
    u.pTestanzeige = m_pTestanzeige;
    u.spannbock.pTestanzeige = m_pSpannbockTestanzeige;
    u.pBearbeitungsAnzeige = m_pBearbeitungsAnzeige;
    return &u;
}
