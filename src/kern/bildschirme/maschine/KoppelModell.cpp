/*
 * Shows the state of the PLC's inputs and outputs from two lists read from files. Baue must
 * succeed before the refresh does anything: it reads both lists into m_bereich and sets m_bLaeuft.
 * Each Aktualisiere then copies the PLC image into a snapshot and lets m_bereich work out the
 * changed rows, which Geaendert hands out per list. Failures in reading are reported through the
 * screen or the error dialog, depending on their kind.
 */
#include "kern/bildschirme/maschine/KoppelModell.h"

#include "kern/fehler/FehlerSenke.h"
#include "kern/plc/PlcAbbild.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

#include <algorithm>

namespace {

using namespace maschine;

// Has static storage, so the span that Tasten returns stays valid for the life of the program.
constexpr auto kTasten = StandardTasten();

} // namespace

std::span<const SFunktionstaste> CKoppelModell::Tasten() { return kTasten; }
const std::vector<SMenuePunkt>& CKoppelModell::Menue()
{
    static const std::vector<SMenuePunkt> m{
        SMenuePunkt{IDS_MENUE_HILFE_PUNKT, ID_HILFE, {}, false, false},
        MenuePunkt(ID_DIAGNOSE, IDS_MENUE_DIAGNOSE),
        FensterMenue(),
    };
    return m;
}

CKoppelModell::CKoppelModell(const CPlcAbbild& abbild, IMaschinenOberflaeche& ui, IFehlerSenke& fehler)
    : m_abbild(abbild), m_ui(ui), m_fehler(fehler)
{
}

bool CKoppelModell::BehandeltBefehl(unsigned nBefehl) const
{
    // An empty answer, for a command that is not a standard key, counts as not handled.
    return StandardTasteAktiv(nBefehl, m_ui, kRahmenService).value_or(false);
}

bool CKoppelModell::OnBefehl(unsigned nBefehl)
{
    // Diagnosis leaves this screen open; back and main menu close it.
    switch (nBefehl) {
    case ID_MENUE_ZURUECK:
        m_ui.WechsleZu(kRahmenService);
        return true;
    case ID_HAUPTMENUE:
        m_ui.WechsleZu(kRahmenStart);
        return true;
    default:
        return StandardTaste(nBefehl, m_ui, kHilfeThema);
    }
}

bool CKoppelModell::LeseListe(CKoppelbereich::EListe liste, const std::filesystem::path& pfad)
{
    switch (m_bereich.Lese(liste, pfad)) {
    case EKoppelDatei::Gelesen:
        return true;
    case EKoppelDatei::Fehlt:
        m_ui.Meldung(plattform::Formatiere("File %s is missing", pfad.string().c_str()));
        return false;
    case EKoppelDatei::NichtLesbar: {
        CFehlerDaten f;
        f.Setze(kFehlerort, kFehlerNr, pfad.string());
        m_fehler.ZeigeFehler(f);
        return false;
    }
    }
    return false;
}

bool CKoppelModell::Baue(const std::filesystem::path& verzeichnis)
{
    // The && stops at the first failure: if the input list cannot be read, the output file is not
    // tried and a single report appears. A failed second call also stops a refresh that was
    // running.
    m_bLaeuft = LeseListe(CKoppelbereich::EINGAENGE, verzeichnis / CKoppelbereich::kEingangsDatei) &&
                LeseListe(CKoppelbereich::AUSGAENGE, verzeichnis / CKoppelbereich::kAusgangsDatei);
    return m_bLaeuft;
}

bool CKoppelModell::Aktualisiere()
{
    if (!m_bLaeuft || m_bInAktualisierung)
        return false;
    m_bInAktualisierung = true;
    // The copy of the user-interface thread, taken byte by byte as it stands.
    std::copy_n(m_abbild.Bytes(), m_abSchnappschuss.size(), m_abSchnappschuss.begin());
    // Both lists are judged from the same snapshot, so inputs and outputs belong to one copy. The
    // EListe values also index m_aGeaendert and must stay within its two entries.
    m_bereich.Aktualisiere(m_abSchnappschuss, CKoppelbereich::EINGAENGE, m_aGeaendert[CKoppelbereich::EINGAENGE]);
    m_bereich.Aktualisiere(m_abSchnappschuss, CKoppelbereich::AUSGAENGE, m_aGeaendert[CKoppelbereich::AUSGAENGE]);
    m_bInAktualisierung = false;
    return true;
}
