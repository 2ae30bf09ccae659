/*
 * Assembles NC blocks in one text buffer: Satz and SatzF put their body between SatzAnfang, which
 * counts and numbers, and SatzEnde, which closes the line and hands a full buffer to the open
 * file. A failed write only sets m_bSchreibfehler, and the writing goes on. Fehler returns 1 with
 * or without an error sink, so a caller can return its result directly.
 */
#include "kern/nc/NcProgramm.h"

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/Format.h"

#include <cstdarg>
#include <charconv>

CNcProgramm::CNcProgramm(const CNcUmgebung& umgebung) : m_Umgebung(umgebung) {}

void CNcProgramm::SatzAnfang()
{
    m_nSatzNr += 2;
    char nummer[16] = {'N'};
    // Sixteen characters hold the N and any int, so ec needs no test.
    const auto [ende, ec] = std::to_chars(nummer + 1, nummer + sizeof nummer, m_nSatzNr);
    m_strProgramm.append(nummer, ende);
}

void CNcProgramm::SatzEnde()
{
    m_strProgramm.append("\r\n", 2);
    if (m_bDateiOffen && m_strProgramm.size() >= kPuffer) {
        if (!m_NcDatei.Schreibe(m_strProgramm))
            m_bSchreibfehler = true;
        m_strProgramm.clear();
    }
}

// A program has tens of thousands of blocks: each is appended in place.
void CNcProgramm::Satz(std::string_view rumpf)
{
    SatzAnfang();
    m_strProgramm.append(rumpf);
    SatzEnde();
}

void CNcProgramm::SatzF(const char* format, ...)
{
    SatzAnfang();
    va_list args;
    va_start(args, format);
    plattform::FormatiereVAn(m_strProgramm, format, args);
    va_end(args);
    SatzEnde();
}

short CNcProgramm::Fehler(int nOrt, short nNr)
{
    CFehlerDaten& d = m_FehlerInfo.m_Daten;
    d.Setze(nOrt, nNr);
    d.m_strDatei = m_Pfad.string();
    if (m_Umgebung.pFehlerSenke != nullptr)
        m_FehlerInfo.ZeigeFehler(*m_Umgebung.pFehlerSenke);
    return 1;
}

std::vector<CAufspannplatz>& CNcProgramm::Plaetze() const
{
    return m_Umgebung.pAufspannplaetze->m_aAufspannplaetze;
}

double CNcProgramm::PlatzX(const CBasisEintrag& element) const
{
    // The pointer is tested first because Plaetze() dereferences it. Without a valid place the X
    // is 0.0.
    if (m_Umgebung.pAufspannplaetze == nullptr || element.m_nAufspannplatz < 0 ||
        static_cast<std::size_t>(element.m_nAufspannplatz) >= Plaetze().size())
        return 0.0;
    return Plaetze()[static_cast<std::size_t>(element.m_nAufspannplatz)].m_dPosition;
}
