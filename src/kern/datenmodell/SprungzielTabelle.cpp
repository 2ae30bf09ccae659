/*
 * Collects jump labels with the position and line number they stand for. Registriere cuts the
 * label out of a line, uses Suche to detect a known one and appends only after all checks pass, so
 * a rejected line leaves the table unchanged. Failures go through Melde, which fills the error
 * record and supplies the result 1.
 */
#include "kern/datenmodell/SprungzielTabelle.h"

#include "plattform/Codepage.h"
#include "plattform/Format.h"

namespace {

int Melde(CFehlerDaten& fehler, int nOrt, short nNr, const std::string& zeile, int nZeile,
          std::string info = {}, std::string wert = {})
{
    fehler.Setze(nOrt, nNr, zeile, std::move(info), nZeile, std::move(wert));
    return 1;
}

} // namespace

int CSprungzielTabelle::Registriere(const std::string& zeile, std::size_t nPosition, int nZeile,
                                    bool bVorwaertssuche, CFehlerDaten& fehler)
{
    // Keeps the error locations of the two search modes apart: a missing colon gives 1089, or 1099
    // in the forward search.
    const int nVersatz = bVorwaertssuche ? 10 : 0;
    const std::size_t nDoppelpunkt = zeile.find(':');
    if (nDoppelpunkt == std::string::npos)
        return Melde(fehler, 1089 + nVersatz, 2, zeile, nZeile);
    // Nothing is trimmed, and later colons belong to the label: "a:b:c" gives "b:c".
    const std::string label = zeile.substr(nDoppelpunkt + 1);
    if (plattform::Utf8Laenge(label) > MAX_LABELLAENGE)
        return Melde(fehler, 1090 + nVersatz, 2, zeile, nZeile);

    // Comes before the capacity check, so meeting the same label at the same position again
    // succeeds even when the table is full.
    if (const SSprungziel* pBekannt = Suche(label)) {
        if (pBekannt->m_Position == nPosition)
            return 0;
        return Melde(fehler, 1091 + nVersatz, 62, zeile, nZeile, label,
                     plattform::Formatiere("%d", pBekannt->m_nZeile));
    }
    if (m_nAnzahl >= MAX_SPRUNGZIELE)
        return Melde(fehler, 1092 + nVersatz, 60, zeile, nZeile, "60");
    // A label on the last line has no line to continue with.
    if (nPosition == KEINE_POSITION)
        return Melde(fehler, 1093 + nVersatz, 61, zeile, nZeile);

    SSprungziel& eintrag = m_aEintraege[static_cast<std::size_t>(m_nAnzahl)];
    eintrag.m_strLabel = label;
    eintrag.m_Position = nPosition;
    eintrag.m_nZeile = nZeile;
    // Suche reads only entries below this count.
    ++m_nAnzahl;
    return 0;
}

const CSprungzielTabelle::SSprungziel* CSprungzielTabelle::Suche(std::string_view label) const
{
    for (int i = 0; i < m_nAnzahl; ++i)
        if (m_aEintraege[static_cast<std::size_t>(i)].m_strLabel == label)
            return &m_aEintraege[static_cast<std::size_t>(i)];
    return nullptr;
}
