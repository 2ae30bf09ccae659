/*
 * Turns an error number into the text and fields that the error dialog shows. The dialog contents
 * are built from a record, whose number leads to reading the error-text file and then searching
 * its lines. The search works on plain lines without touching the disk. The file is opened and
 * read anew for each record.
 */
#include "kern/fehler/FehlerText.h"

#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

std::string SucheFehlerbeschreibung(const std::vector<std::string>& zeilen, short nr)
{
    std::string beschreibung;
    for (const auto& zeile : zeilen) {
        // Headings and comments start with anything but a digit, a blank included.
        if (zeile.empty() || zeile[0] < '0' || zeile[0] > '9')
            continue;
        if (plattform::LeseInt(zeile) != nr)
            continue;
        // Columns between the number and the last tab are skipped: "12<tab>abc<tab>Text" gives
        // "Text".
        const auto tab = zeile.rfind('\t');
        if (tab == std::string::npos)
            continue;
        // No break here, so a later line with the same number replaces this text, even with an
        // empty one.
        beschreibung = zeile.substr(tab + 1);
    }
    return beschreibung;
}

std::string LeseFehlerbeschreibung(const std::filesystem::path& fehlertextVerzeichnis, short nr)
{
    plattform::CTextLeser leser;
    if (!leser.Oeffne(fehlertextVerzeichnis / kFehlertextDatei))
        return {};
    return SucheFehlerbeschreibung(leser.Zeilen(), nr);
}

CFehlerDialogInhalt ErstelleFehlerDialogInhalt(const CFehlerDaten* daten,
                                               const std::filesystem::path& fehlertextVerzeichnis,
                                               const std::string& textInfo,
                                               const std::string& textWert)
{
    CFehlerDialogInhalt inhalt;
    if (!daten)
        return inhalt;
    inhalt.m_strBeschreibung = LeseFehlerbeschreibung(fehlertextVerzeichnis, daten->m_nFehlerNr);
    inhalt.m_nFehlerort = daten->m_nFehlerort;
    inhalt.m_nFehlerNr = daten->m_nFehlerNr;
    inhalt.m_strDatei = daten->m_strDatei;
    inhalt.m_strZeilentext = daten->m_strZeilentext;
    inhalt.m_nZeile = daten->m_nZeile;
    inhalt.m_bZeileAnzeigen = !daten->m_strDatei.empty() || daten->m_nZeile != 0;
    if (!daten->m_strInfo.empty())
        inhalt.m_strInfoText += textInfo + " = " + daten->m_strInfo + "\r\n";
    if (!daten->m_strWert.empty())
        inhalt.m_strInfoText += textWert + " = " + daten->m_strWert + "\r\n";
    return inhalt;
}
