/*
 * Copies a head record and checks the three fields that a valid pass depends on. The copy
 * constructor goes through the assignment, so both treat the members alike. The check writes its
 * verdict and the reason into the record itself, and a copy carries both along.
 */
#include "kern/datenmodell/BgKopfdaten.h"

#include "plattform/Codepage.h"
#include "plattform/Zahlen.h"

CBgKopfdaten& CBgKopfdaten::operator=(const CBgKopfdaten& q)
{
    if (this == &q)
        return *this;
    // A new member has to be added to this list, or copies silently keep its default. The target
    // of an assignment keeps its own m_nListenSymbol, while a fresh copy has 0.
    m_nRuestFehler = q.m_nRuestFehler;
    m_nTestruestMerker = q.m_nTestruestMerker;
    m_nKopfGueltig = q.m_nKopfGueltig;
    m_nVarianteFolgt = q.m_nVarianteFolgt;
    m_nSpannenImLeerbereich = q.m_nSpannenImLeerbereich;
    m_nVorgabenGelesen = q.m_nVorgabenGelesen;
    m_nVorgabenBenutzen = q.m_nVorgabenBenutzen;
    m_adSpannbockvorgaben = q.m_adSpannbockvorgaben;
    m_nEinseitigerNullpunkt = q.m_nEinseitigerNullpunkt;
    m_nFestanschlag = q.m_nFestanschlag;
    m_strBgName = q.m_strBgName;
    m_strProfiltyp = q.m_strProfiltyp;
    m_strProfillaenge = q.m_strProfillaenge;
    m_strAuftragsnummer = q.m_strAuftragsnummer;
    m_strPositionsnummer = q.m_strPositionsnummer;
    m_strLageImElement = q.m_strLageImElement;
    m_strSchnittlageEndseiten = q.m_strSchnittlageEndseiten;
    m_strInfoDaten = q.m_strInfoDaten;
    m_strSollAnzahl = q.m_strSollAnzahl;
    m_strIstAnzahl = q.m_strIstAnzahl;
    m_Fehler = q.m_Fehler;
    return *this;
}

int CBgKopfdaten::Pruefen()
{
    // The length test comes first, so schnitt[0] is read only when the text has characters.
    const std::string& schnitt = m_strSchnittlageEndseiten;
    // Only the first end cut is tested; the four characters are counted, not their bytes.
    const bool bSchnitt = plattform::Utf8Laenge(schnitt) == 4 &&
                          (schnitt[0] == '/' || schnitt[0] == '|' || schnitt[0] == '\\');
    // The file the record belongs to stays named; everything else tells this check only.
    CFehlerDaten& f = m_Fehler.m_Daten;
    std::string strDatei = std::move(f.m_strDatei);
    f.Loesche();
    f.m_strDatei = std::move(strDatei);
    // The chain stops at the first broken rule: "99.9" is reported as too small even if the target
    // count is wrong as well.
    if (plattform::LeseDouble(m_strProfillaenge) < 100.0)
        f.Setze(FEHLERORT_PRUEFUNG, FEHLER_ZU_KLEIN, {}, "Profill\u00e4nge", 0, m_strProfillaenge);
    else if (!bSchnitt)
        f.Setze(FEHLERORT_PRUEFUNG, FEHLER_UNZULAESSIG, {}, "Schnittlage Endseiten", 0, schnitt);
    else if (plattform::LeseInt(m_strSollAnzahl) < 1)
        f.Setze(FEHLERORT_PRUEFUNG, FEHLER_ZU_KLEIN, {}, "Soll-Anzahl", 0, m_strSollAnzahl);
    m_nKopfGueltig = f.IstGesetzt() ? 0 : 1;
    return m_nKopfGueltig;
}
