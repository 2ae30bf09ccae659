/*
 * Wires the lookups and checks for evaluating machining passes into two environments, m_Basis and
 * m_Nc, and reads offsets and counts from the loaded configuration. The constructor sets the
 * pointers that stay the same for the object's life, then calls Aktualisiere for those that can
 * change. CKonfigurationsVersatz goes to the configuration pointers on each call instead, so its
 * answers need no refresh.
 */
#include "kern/anwendung/Auswertungsumgebung.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"

namespace {

// A missing array and an empty one both give null, so front is never called on an empty array; the
// callers turn null into 0.0.
const CSpannbockDaten* ErsterSpannbock(const CKonfigurationZeiger& z)
{
    return z.g_pSpannbockDatenArray != nullptr && !z.g_pSpannbockDatenArray->empty()
               ? &z.g_pSpannbockDatenArray->front()
               : nullptr;
}

} // namespace

double CKonfigurationsVersatz::GibSpannbockOffsetY() const
{
    const CSpannbockDaten* p = ErsterSpannbock(m_Zeiger);
    return p != nullptr ? p->m_dYNull : 0.0;
}

double CKonfigurationsVersatz::GibVarianteOffsetY(int nIndex) const
{
    const CZedivorevDaten* p = m_Zeiger.g_pZedivorevDaten;
    // With 3 vectors the indices 0 to 2 pass; -1 and 3 give 0.0, which a caller cannot tell from a
    // real offset of 0.
    if (p == nullptr || nIndex < 0 || static_cast<std::size_t>(nIndex) >= p->m_aBezugsvektoren.size())
        return 0.0;
    return p->m_aBezugsvektoren[static_cast<std::size_t>(nIndex)].y;
}

int CKonfigurationsVersatz::GibAnzahlVarianten() const
{
    const CZedivorevDaten* p = m_Zeiger.g_pZedivorevDaten;
    return p != nullptr ? static_cast<int>(p->m_aBezugsvektoren.size()) : 0;
}

int CKonfigurationsVersatz::GibAnzahlWerkzeugplaetze() const
{
    const CZedivorevDaten* p = m_Zeiger.g_pZedivorevDaten;
    return p != nullptr ? p->m_nAnzahlWerkzeugplaetze : 0;
}

int CKonfigurationsVersatz::GibAnzahlMagazinplaetze() const
{
    const CZedivorevDaten* p = m_Zeiger.g_pZedivorevDaten;
    return p != nullptr ? p->m_nAnzahlMagazinplaetze : 0;
}

double CKonfigurationsVersatz::GibZMaxPosition() const
{
    const CZedivorevDaten* p = m_Zeiger.g_pZedivorevDaten;
    return p != nullptr ? p->m_dZMax : 0.0;
}

double CKonfigurationsVersatz::GibSpannbockZNullposition() const
{
    const CSpannbockDaten* p = ErsterSpannbock(m_Zeiger);
    return p != nullptr ? p->m_dZNull : 0.0;
}

// The tool search gets the address of the context's table pointer, not its value, so it can see a
// table opened later without a refresh.
CAuswertungsumgebung::CAuswertungsumgebung(const CProgrammKontext& kontext,
                                           CBasisDateiListe& basisDateien,
                                           const plattform::CStringtabelle& texte,
                                           IFehlerSenke& senke, ITestausgabe& testausgabe)
    : m_Kontext(kontext), m_Senke(senke), m_Versatz(kontext.m_KonfigurationZeiger),
      m_WzSuche(&kontext.g_pWzDatenArray, texte)
{
    m_Basis.pBasisDateien = &basisDateien;
    m_Basis.pMaschinenversatz = &m_Versatz;
    m_Basis.pWerkzeugSuche = &m_WzSuche;
    m_Basis.pWerkzeugReichweite = &m_Pruefungen;
    m_Basis.pVerfahrbereich = &m_Verfahrbereich;
    m_Basis.pRichtungspruefung = &m_Pruefungen;
    m_Basis.pTestausgabe = &testausgabe;
    m_Nc.pFehlerSenke = &senke;
    // The result is dropped here: the object may be built before a configuration is loaded, and
    // the caller learns of completeness by calling Aktualisiere itself.
    Aktualisiere();
}

bool CAuswertungsumgebung::Aktualisiere()
{
    const CKonfigurationZeiger& z = m_Kontext.m_KonfigurationZeiger;
    // These are plain pointer copies: after the context's data is replaced, m_Nc keeps the old
    // addresses until the next call.
    m_Nc.pMaschinendaten = z.g_pZedivorevDaten;
    m_Nc.pSpannbockDaten = z.g_pSpannbockDatenArray;
    m_Nc.pAufspannplaetze = z.g_pAufspannplatzVerwaltung;
    m_Nc.pSpannbockVerwaltung = z.pSpannbockVerwaltung;
    m_Nc.pWzDaten = m_Kontext.g_pWzDatenArray;
    m_Nc.ncPfad = m_Kontext.m_Verzeichnisse.g_strNcPfad;

    const CVerzeichnisse& v = m_Kontext.m_Verzeichnisse;
    m_Basis.makroVerzeichnis = v.g_strMakroVerzeichnis;
    m_Basis.profilVerzeichnis = v.g_strProfilVerzeichnis;
    m_Basis.dxfSymbolVerzeichnis = v.g_strDxfSymbolVerzeichnis;
    // With the flag off only this immediate display is cut; m_Nc keeps its error sink.
    m_Basis.pFehlerSofort = m_Kontext.g_bFehlerAnzeigen ? &m_Senke : nullptr;
    // A pass file written successfully puts its head into the program's list.
    m_Basis.pBgKopfListe = m_Kontext.g_aBgKopfdaten ? m_Kontext.g_aBgKopfdaten->Liste() : nullptr;
    return m_Basis.IstVollstaendig() && m_Nc.IstVollstaendig();
}
