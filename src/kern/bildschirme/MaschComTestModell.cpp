/*
 * Runs a screen that sends test jobs to the CRuestenThread and shows how they fare. A command is
 * looked up in kAuftraege; its test number goes to the thread through StarteTestauftrag, and its
 * text becomes the job line. Status numbers arrive separately through AuftragMeldung and set only
 * the status line. The remaining commands open help or bring another frame to the front.
 */
#include "kern/bildschirme/MaschComTestModell.h"

#include "kern/anwendung/StartPorts.h"
#include "kern/verbindung/RuestenThread.h"
#include "plattform/TextNummern.h"

namespace {

using namespace maschine;
using M = CMaschComTestModell;

// Position 0 carries ID_TASTE_INAKTIV, which BehandeltBefehl does not accept; help is reached
// through the menu's ID_HILFE. Positions 6 to 8 have no entry.
constexpr SMaschinenTaste kTasten[] = {
    {0, ID_TASTE_INAKTIV, 33088},
    {1, ID_NC_FILE_COPY, 33371},
    {2, ID_NC_FILE_DELETE, 33373},
    {3, ID_PROGRAMMANWAHL, 33374},
    {4, ID_NC_INHALT, 33375},
    {5, ID_NC_FILE_HOLEN, 33376},
    {9, ID_DIAGNOSE, 33090},
    {10, ID_MENUE_ZURUECK, 33092},
    {11, ID_HAUPTMENUE, 33112},
};

// The job items use the same commands as the keys, so both run through the same row of kAuftraege.
constexpr SMaschinenMenuePunkt kMenue[] = {
    {IDS_MENUE_HILFE_PUNKT, ID_HILFE},
    {33160, ID_NC_FILE_COPY},
    {33382, ID_NC_FILE_DELETE},
    {33162, ID_PROGRAMMANWAHL},
    {33165, ID_NC_INHALT},
    {33168, ID_NC_FILE_HOLEN},
    {IDS_MENUE_DIAGNOSE, ID_DIAGNOSE},
    {IDS_MENUE_FENSTER, 0},
    {IDS_MENUE_UEBERLAPPEND, ID_FENSTER_UEBERLAPPEND},
    {0, 0},
};

struct STestauftrag {
    unsigned nBefehl;
    int nTest;
    const char* strText;
};

// The test number is independent of the row's place: ID_NC_FILE_COPY stands first but starts test
// 2, and ID_PROGRAMMANWAHL starts test 1. A job needs its row here to be enabled and carried out.
constexpr STestauftrag kAuftraege[] = {
    {ID_NC_FILE_COPY, 2, "Auftrag: Übertrage NC-Programm zur NC"},
    {ID_NC_FILE_DELETE, 3, "Auftrag: Lösche NC-Programm auf der NC"},
    {ID_PROGRAMMANWAHL, 1, "Auftrag: Sende Programmanwahl zur NC"},
    {ID_NC_INHALT, 4, "Auftrag: Hole Inhaltsverzeichnis der NC"},
    {ID_NC_FILE_HOLEN, 5, "Auftrag: Hole Programmdatei von der NC"},
};

// Null means the command is no test job; both callers then go on to their switch.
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
    // The connection is fetched anew on each call and may be absent. A null p also makes t null,
    // so the check of t below stops before p is used again.
    IPtpKommu* p = m_kommu ? m_kommu() : nullptr;
    CRuestenThread* t = p ? p->RuestenThread() : nullptr;
    if (!t || p->RuestenThreadBeendet())
        return false;
    t->StarteTestauftrag(nTest);
    // True means only that the number was handed to the thread, not that the job was accepted or
    // done.
    return true;
}

std::span<const SMaschinenTaste> CMaschComTestModell::Tasten() { return kTasten; }
std::span<const SMaschinenMenuePunkt> CMaschComTestModell::Menue() { return kMenue; }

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
    // Any number without a case ends here, 4 included.
    default: return "Auftrag: Undefinierte Meldung";
    }
}

CMaschComTestModell::CMaschComTestModell(IMaschinenOberflaeche& ui, IMaschComTestAuftraege& auftraege)
    : m_ui(ui), m_auftraege(auftraege)
{
}

bool CMaschComTestModell::BehandeltBefehl(unsigned nBefehl) const
{
    // Jobs are enabled without asking for the thread; if it is absent or ended, OnBefehl shows
    // "Ruestenthread error" instead.
    if (Testauftrag(nBefehl))
        return true;
    switch (nBefehl) {
    case ID_HILFE:
        return true;
    case ID_DIAGNOSE:
        return m_ui.IstOffen(kRahmenDiagnose);
    case ID_MENUE_ZURUECK:
        return m_ui.IstOffen(kRahmenService);
    case ID_HAUPTMENUE:
        return m_ui.IstOffen(kRahmenStart);
    default:
        return false;
    }
}

bool CMaschComTestModell::OnBefehl(unsigned nBefehl)
{
    if (const STestauftrag* a = Testauftrag(nBefehl)) {
        // The job line names the job even when a busy thread ignores it.
        m_strAuftrag = m_auftraege.StarteTestauftrag(a->nTest) ? a->strText : "Ruestenthread error";
        // The command counts as handled even when the job could not be started, because the job
        // line already tells the user.
        return true;
    }
    switch (nBefehl) {
    case ID_HILFE:
        m_ui.Hilfe(kHilfeThema);
        return true;
    case ID_DIAGNOSE:
        // The result is dropped: the command is handled even if no such frame is open, and this
        // screen stays open either way.
        m_ui.AktiviereFenster(kRahmenDiagnose);
        return true;
    case ID_MENUE_ZURUECK:
        m_ui.AktiviereFenster(kRahmenService);
        return true;
    case ID_HAUPTMENUE:
        m_ui.AktiviereFenster(kRahmenStart);
        return true;
    default:
        return false;
    }
}

// Replaces only the status line, so the job line still names the job last requested.
void CMaschComTestModell::AuftragMeldung(int nStatus) { m_strAuftragStatus = StatusText(nStatus); }
