#pragma once
// What the configuration document asks of the user interface and tells it while it loads and
// saves: the questions and messages of the string table, the end of the program, the start
// lock and the archive errors that the user must see.

#include <filesystem>
#include <string>

class IKonfigurationRueckfragen {
public:
    virtual ~IKonfigurationRueckfragen() = default;

    // A question with Yes and No (question icon, No the default) by its string number;
    // true for Yes.
    virtual bool FrageJaNein(int nTextNr) = 0;
    // A message with an exclamation icon by its string number.
    virtual void ZeigeHinweis(int nTextNr) = 0;
    // The program is to end (a quit message is posted; the caller returns first).
    virtual void BeendeAnwendung() = 0;
    // The start-up waits on this lock until the configuration has been loaded or refused.
    virtual void GibStartSperreFrei() = 0;
    // An archive could not be read or written; grund names the cause ("endOfFile",
    // "badClass", the file system's text, ...).
    virtual void ZeigeArchivFehler(const std::filesystem::path& pfad, bool bSpeichern,
                                   const std::string& grund) = 0;
    // A count of the configuration archive lies above what the configuration page accepts;
    // strFeld is the page's caption of the field, nGenommen the count used instead.
    virtual void ZeigeUnzulaessigeAnzahl(const std::string& strFeld, unsigned nWert,
                                         unsigned nGenommen) = 0;
};
