/*
 * Runs the five test jobs of the screen from one table that ties a command to a job number and to
 * the line shown for it. A command is looked up there first; a match is handed through the job
 * interface to the set-up thread, and the job line takes either the table text or an error text.
 * Other commands go to the shared key handling. Status reports arrive separately and change only
 * the status line, so the two lines are independent of each other.
 */
#include "kern/bildschirme/maschine/MaschComTestModell.h"

#include "kern/anwendung/StartPorts.h"
#include "kern/verbindung/RuestenThread.h"
#include "plattform/TextNummern.h"

namespace {

using namespace maschine;
using M = CMaschComTestModell;

// Help is not offered on this bar: its key shows, without a command.
constexpr auto kTasten = [] {
    auto t = Tastenleiste({
        {1, ID_NC_FILE_COPY, 33371},
        {2, ID_NC_FILE_DELETE, 33373},
        {3, ID_PROGRAMMANWAHL, 33374},
        {4, ID_NC_INHALT, 33375},
        {5, ID_NC_FILE_HOLEN, 33376},
    });
    // Entry 0 is replaced after the shared builder has run, so the five entries above keep their
    // places.
    t[0] = {0, ID_TASTE_INAKTIV, 33088};
    return t;
}();


struct STestauftrag {
    unsigned nBefehl;
    int nTest;
    const char* strText;
};

// Looked up by command, so the row order is free. The job number is not the row position: copying
// sits in row 0 but starts job 2.
constexpr STestauftrag kAuftraege[] = {
    {ID_NC_FILE_COPY, 2, "Auftrag: Übertrage NC-Programm zur NC"},
    {ID_NC_FILE_DELETE, 3, "Auftrag: Lösche NC-Programm auf der NC"},
    {ID_PROGRAMMANWAHL, 1, "Auftrag: Sende Programmanwahl zur NC"},
    {ID_NC_INHALT, 4, "Auftrag: Hole Inhaltsverzeichnis der NC"},
    {ID_NC_FILE_HOLEN, 5, "Auftrag: Hole Programmdatei von der NC"},
};

const STestauftrag* Testauftrag(unsigned nBefehl)
{
    for (const STestauftrag& a : kAuftraege)
        if (a.nBefehl == nBefehl)
            return &a;
    return nullptr;
}

} // namespace

bool CRuestenTestauftraege::StarteTestauftrag(int nTest)
{
    // The link owner is asked again at every command and no pointer is kept between calls. An
    // empty function counts as no communication. Testing t first also keeps a null p from being
    // dereferenced in the second half of the condition.
    IPtpKommu* p = m_kommu ? m_kommu() : nullptr;
    CRuestenThread* t = p ? p->RuestenThread() : nullptr;
    if (!t || p->RuestenThreadBeendet())
        return false;
    t->StarteTestauftrag(nTest);
    return true;
}

std::span<const SFunktionstaste> CMaschComTestModell::Tasten() { return kTasten; }
const std::vector<SMenuePunkt>& CMaschComTestModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        MenuePunkt(ID_HILFE, IDS_MENUE_HILFE_PUNKT),
        MenuePunkt(ID_NC_FILE_COPY, 33160),
        MenuePunkt(ID_NC_FILE_DELETE, 33382),
        MenuePunkt(ID_PROGRAMMANWAHL, 33162),
        MenuePunkt(ID_NC_INHALT, 33165),
        MenuePunkt(ID_NC_FILE_HOLEN, 33168),
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        FensterMenue(),
    };
    return m;
}

std::string CMaschComTestModell::StatusText(int nStatus)
{
    switch (nStatus) {
    case 1: return "Auftrag an PTP-Kommunikation senden";
    case 2: return "Auftrag wurde angenommen";
    case 3: return "Auftrag wurde nicht angenommen";
    case 5: return "Auftrag wurde nicht gesendet";
    case 6: return "Auftrag wurde zurückgestellt";
    case 7: return "Auftrag wurde ausgeführt";
    case 8: return "Auftrag wurde nicht ausgeführt";
    default: return "Auftrag: Undefinierte Meldung";
    }
}

CMaschComTestModell::CMaschComTestModell(IMaschinenOberflaeche& ui, IMaschComTestAuftraege& auftraege)
    : m_ui(ui), m_auftraege(auftraege)
{
}

bool CMaschComTestModell::BehandeltBefehl(unsigned nBefehl) const
{
    if (Testauftrag(nBefehl))
        return true;
    // When the shared handling gives no answer for a command, it counts as not handled.
    return StandardTasteAktiv(nBefehl, m_ui, kRahmenService).value_or(false);
}

bool CMaschComTestModell::OnBefehl(unsigned nBefehl)
{
    // A refused job still returns true: the command belongs to this screen, and the refusal shows
    // only in the job line.
    if (const STestauftrag* a = Testauftrag(nBefehl)) {
        // The job line names the job even when a busy thread ignores it.
        m_strAuftrag = m_auftraege.StarteTestauftrag(a->nTest) ? a->strText : "Ruestenthread error";
        return true;
    }
    // Back goes to the service screen this one is opened from.
    return StandardTaste(nBefehl, m_ui, kHilfeThema, kRahmenService);
}

void CMaschComTestModell::AuftragMeldung(int nStatus) { m_strAuftragStatus = StatusText(nStatus); }
