#pragma once
// The job display screen (menu 190) without its windows: one job file loaded, its job lines,
// the selected line with its macro-call lines, and the sketch of that line's profile against
// the stop and the table. The job is read once; the screen closes when another one comes to
// the front.

#include "plattform/Befehle.h"
#include "kern/bildschirme/BildschirmNavigation.h"
#include "kern/bildschirme/BildschirmTabelle.h"
#include "kern/jobs/JobDatei.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "plattform/Geraetekontext.h"
#include "plattform/TextNummern.h"

#include <filesystem>
#include <optional>
#include <string>
#include <span>
#include <vector>

class CJobAnzeigeModell {
public:
    // The job lines' pane at the bottom, and the gap above it.
    static constexpr int LISTENHOEHE = 200;
    static constexpr int ABSTAND = 10;
    static constexpr const char* kHilfeThema = "\\Handbuch.chm::/software.html#Anzeigen";

    static std::span<const SFunktionstaste> Tasten();
    static const std::vector<SMenuePunkt>& Menue();
    static std::vector<KNOPFEINTRAG> ToolBar() { return {{0, TBBS_BUTTON, 3}}; }
    // The bar has only the four standard keys, and they act as everywhere.
    static bool BehandeltBefehl(unsigned nBefehl, const IBildschirmLage& lage);
    static bool OnBefehl(unsigned nBefehl, IBildschirmNavigation& navigation);
    static constexpr int TOOLBAR_MODUS = CKervToolBarModell::AKTIVER_JOB;

    explicit CJobAnzeigeModell(const CJobDateiUmgebung& umgebung) : m_Job(umgebung) {}

    // Loads the job (full path) once; false when it cannot be loaded (the error was shown).
    bool Lade(const std::filesystem::path& pfad);

    // The job lines as read, in file order.
    std::vector<std::string> JobZeilen() const;
    int AktuelleZeile() const { return m_nAktuelleZeile; }
    // A row chosen by click or key becomes the current line.
    void WaehleZeile(int nZeile);
    // The current line's macro-call lines; nullopt when the current line is none of the job's
    // (the pane then keeps what it shows).
    std::optional<std::vector<std::string>> MakroZeilen() const;
    // The job's profile of the current line's profile number (first match); null when missing.
    const CJobProfil* Profil() const;
    // The sketch in a view of w x h pixels: stop and table, then the profile section fitted
    // between them, or the envelopes of the line's profile record without a drawing. Nothing
    // when the current line is none of the job's.
    void Zeichne(plattform::CGeraetekontext& dc, int w, int h) const;

    const CJobDatei& Job() const { return m_Job; }

private:
    CJobDatei m_Job;
    int m_nAktuelleZeile = 0;
};
