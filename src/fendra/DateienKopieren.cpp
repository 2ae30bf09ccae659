/*
 * Copies the chosen files one after another and leaves the decisions to the operator. KopiereDatei
 * handles one file and returns 0 or an errno value, which KopiereAuswahl uses to ask, try again or
 * stop. A caller's routine replaces it completely, and its result reads the other way round: there
 * 0 means stop.
 */
#include "fendra/DateienKopieren.h"

#include "fendra/FendraTexte.h"
#include "plattform/Format.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

int KopiereDatei(const fs::path& quelle, const fs::path& ziel, bool bUeberschreiben,
                 plattform::IDateiSchreiben& schreiben)
{
    std::error_code ec;
    const fs::file_status st = fs::status(quelle, ec);
    if (ec)
        return ec.value();
    // Links are followed. Whatever is not a regular file, a device or pipe included, also gives
    // EISDIR.
    if (!fs::is_regular_file(st))
        return EISDIR;
    // Looks at the link itself, so a link that points nowhere also counts as an existing target.
    if (!bUeberschreiben && fs::exists(fs::symlink_status(ziel, ec)))
        return EEXIST;
    std::ifstream in(quelle, std::ios::binary);
    if (!in)
        return errno ? errno : EACCES;
    plattform::CAtomareDatei datei(schreiben);
    if (!datei.Oeffne(ziel))
        return datei.FehlerNummer() ? datei.FehlerNummer() : EIO;
    // The source's permissions, writable by the owner: a read-only file arrives writable.
    datei.SetzeRechte(static_cast<unsigned>(st.permissions() | fs::perms::owner_write) & 07777);
    char puffer[64 * 1024];
    while (in) {
        in.read(puffer, sizeof puffer);
        // A short last read ends the loop but still delivers bytes: 100000 bytes come as 65536 and
        // 34464.
        const std::streamsize n = in.gcount();
        if (n > 0 && !datei.Schreibe(std::string_view(puffer, static_cast<std::size_t>(n))))
            return datei.FehlerNummer() ? datei.FehlerNummer() : EIO;
    }
    // The end of the file does not set bad(); a read error does, and the partial copy is then
    // discarded.
    if (in.bad()) {
        datei.Verwerfen();
        return EIO;
    }
    if (!datei.Abschliessen())
        return datei.FehlerNummer() ? datei.FehlerNummer() : EIO;
    return 0;
}

EKopierEnde KopiereAuswahl(const std::vector<SKopierAuswahl>& auswahl, const fs::path& quelle, const fs::path& ziel,
                           const PFN_DATEI_KOPIEREN& routine, IKopierRueckfragen& fragen,
                           plattform::IDateiSchreiben& schreiben)
{
    // Checked before anything is copied: one directory among the files stops the whole selection.
    for (const SKopierAuswahl& a : auswahl)
        if (a.bVerzeichnis) {
            fragen.Hinweis(IDS_FENDRA_VERZEICHNIS_GEWAEHLT);
            return EKopierEnde::Nichts;
        }
    if (auswahl.empty()) {
        fragen.Hinweis(IDS_FENDRA_NICHTS_GEWAEHLT);
        return EKopierEnde::Nichts;
    }
    const std::string strFrage =
        plattform::Formatiere("%d %s", static_cast<int>(auswahl.size()), FendraText(IDS_FENDRA_DATEIEN_KOPIEREN).c_str());
    if (!fragen.FrageKopieren(strFrage))
        return EKopierEnde::Nichts;
    for (const SKopierAuswahl& a : auswahl) {
        const fs::path von = quelle / a.strName;
        const fs::path nach = ziel / a.strName;
        if (routine) {
            if (routine(von.string(), nach.string()) == 0)
                return EKopierEnde::Abgebrochen;
            continue;
        }
        // The first attempt does not overwrite, so that an existing target shows up as EEXIST and
        // leads to the question. A no skips this file only.
        int n = KopiereDatei(von, nach, false, schreiben);
        if (n == EEXIST) {
            if (!fragen.FrageUeberschreiben(a.strName))
                continue;
            n = KopiereDatei(von, nach, true, schreiben);
        } else if (n != 0) {
            // The first attempt failed otherwise: once more, overwriting, as for an existing one.
            n = KopiereDatei(von, nach, true, schreiben);
        }
        // n is the result of the last attempt. A yes goes on with the next file, not with this one
        // again; files already copied stay after a no.
        if (n != 0 && !fragen.FrageNachFehler(a.strName))
            return EKopierEnde::Abgebrochen;
    }
    return EKopierEnde::Fertig;
}
