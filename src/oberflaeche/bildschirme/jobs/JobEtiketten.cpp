/*
 * Prints a job's labels through a Qt printer and shows the label layout in a modal preview. Both
 * paths first fetch the program object, which supplies the label directory, and do nothing without
 * it. Failure texts from either path end in the same message helper.
 */
#include "oberflaeche/bildschirme/jobs/JobEtiketten.h"

#include "kern/anwendung/KervApp.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/jobs/EtikettenLayout.h"
#include "kern/jobs/JobDatei.h"
#include "oberflaeche/gemeinsam/EtikettenDrucker.h"
#include "oberflaeche/gemeinsam/EtikettenVorschau.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QPrinter>

bool CJobEtiketten::DruckeEtiketten(const std::filesystem::path& job)
{
    CProgramm* p = m_umgebung.Programm();
    if (!p)
        return false;
    QPrinter drucker(QPrinter::HighResolution);
    CEtikettenDrucker d(
        drucker, m_pEltern, Qt8(m_umgebung.Text(IDS_ETIKETTEN_DRUCKEN)), [this](const std::string& t) { Meldung(t); },
        m_optionen);
    CJobDatei datei(p->JobDateiUmgebung());
    // druck holds the address of d, so d and its printer must outlive the call below. A result of
    // 0 counts as success.
    const CEtikettenDruck druck{&d, &p->App().Texte(), umgebung::EtikettenVerzeichnis(p).string()};
    return datei.DruckeEtiketten(job, druck) == 0;
}

void CJobEtiketten::EtikettenLayout()
{
    CProgramm* p = m_umgebung.Programm();
    if (!p)
        return;
    const std::filesystem::path verzeichnis = umgebung::EtikettenVerzeichnis(p);
    CEtikettenLayout layout;
    std::string strMeldung;
    // On a non-zero result strMeldung is shown and no preview opens.
    if (LeseEtikettenLayout(verzeichnis, layout, strMeldung) != 0) {
        Meldung(strMeldung);
        return;
    }
    CEtikettenVorschau vorschau(layout, verzeichnis / CEtikettenLayout::DATEINAME, m_pEltern);
    vorschau.exec();
}

// The printing's own failures are plain message boxes.
void CJobEtiketten::Meldung(const std::string& strText)
{
    m_umgebung.Meldungen().Meldung(strText, IMeldungen::ESymbol::Keins);
}
