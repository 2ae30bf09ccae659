#pragma once
// Copying the files chosen in the copy dialog, without a window: the checks and questions in
// their order, the caller's copy routine or the dialog's own copy, which never leaves a broken
// target behind.

#include "fendra/FendraExport.h"
#include "plattform/AtomareDatei.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The caller's copy routine: full source path, full target path; it copies the file itself and
// returns 0 to stop the copying.
using PFN_DATEI_KOPIEREN = std::function<int(std::string strQuelle, std::string strZiel)>;

// What the copying asks and shows; the dialog answers with message boxes, a test from a script.
class IKopierRueckfragen {
public:
    virtual ~IKopierRueckfragen() = default;
    // Text nr of the library with an OK button and an exclamation icon (50002, 50003).
    virtual void Hinweis(int nText) = 0;
    // "%d %s" with the number of files and 50004, Yes and No; true for Yes.
    virtual bool FrageKopieren(const std::string& strText) = 0;
    // 50007 for the file, OK and Cancel; true for OK.
    virtual bool FrageUeberschreiben(const std::string& strName) = 0;
    // 50000 for the file, OK and Cancel; true for OK (go on with the next file).
    virtual bool FrageNachFehler(const std::string& strName) = 0;
};

struct SKopierAuswahl {
    std::string strName;
    bool bVerzeichnis = false;
};

enum class EKopierEnde {
    Nichts,      // refused or not confirmed: nothing copied
    Abgebrochen, // stopped on the way (Cancel after a failure, the routine's 0): no refill
    Fertig,      // every file done: the target list is filled again and 50008 shown
};

// Copies one file to the target: to a temporary file beside it that replaces the target only
// when complete (an existing target stays byte-identical on failure). Without bUeberschreiben
// an existing target fails with EEXIST. The copy gets the owner's write permission. 0 or errno.
FENDRA_EXPORT int KopiereDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                               bool bUeberschreiben,
                               plattform::IDateiSchreiben& schreiben = plattform::StandardSchreiben());

// The copy button: the selection of the source list in list order, copied from the listed
// source directory into the listed target directory (each path joined from the directory and
// the entry's name). The caller's routine, when given, does the copying itself.
FENDRA_EXPORT EKopierEnde KopiereAuswahl(const std::vector<SKopierAuswahl>& auswahl,
                                         const std::filesystem::path& quelle,
                                         const std::filesystem::path& ziel, const PFN_DATEI_KOPIEREN& routine,
                                         IKopierRueckfragen& fragen,
                                         plattform::IDateiSchreiben& schreiben = plattform::StandardSchreiben());
