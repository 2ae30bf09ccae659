#pragma once
// The head-data pane of the pass editor (mode 5, left) without its window: the fields of form
// 168 as texts, their load from the pass's head, and the commit that checks them, writes what
// changed into the head, re-evaluates the pass after a new length and asks 33227 when
// questions are allowed. A rejected change goes back to the copy taken at the last "Yes".

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgScheibenFragen.h"
#include "plattform/TextNummern.h"

#include <array>
#include <string>

class CBgKopfdatenModell {
public:
    static constexpr int IDC_NAME = 1009, IDC_LAENGE = 1014, IDC_AUFTRAG = 1342, IDC_POSITION = 1343, IDC_LAGE = 1012,
                         IDC_SOLL = 1017, IDC_IST = 1018, IDC_AUFSPANNLAGE = 1016, IDC_DRAUFSICHT = 1020,
                         IDC_ANSICHT = 1019, IDC_INFO = 1013, IDC_VORGABEN = 1384, IDC_FESTANSCHLAG = 1385,
                         IDC_NULLPUNKT = 1364, IDC_LEERBEREICH = 1569;
    // The nine view codes in the order of both lists.
    static const std::array<const char*, 9>& Ansichten();

    // What the form shows; the view writes the edits' texts here before a commit.
    struct SFelder {
        std::string strName, strLaenge, strAuftrag, strPosition, strLage, strSoll, strIst, strAufspannlage,
            strAnsicht, strDraufsicht, strInfo;
        bool bVorgaben = false, bFestanschlag = false, bNullpunkt = false, bLeerbereich = false;
    };

    CBgKopfdatenModell(CBgDatenDokument& dok, IBgScheibenFragen& ui);

    // The initial update: the fields loaded, the copy of the head taken, not changed.
    void ErsteAnzeige();
    // Loads the fields from the head.
    void Fuelle();
    SFelder& Felder() { return m_f; }
    const SFelder& Felder() const { return m_f; }

    bool Eingabe() const { return m_bEingabe; }
    void SetzeEingabe(bool b) { m_bEingabe = b; }
    // The clamp-presets box is enabled only for a pass that has presets.
    bool VorgabenFreigegeben() const { return m_bEingabe && m_dok.bg.m_Kopfdaten.m_nVorgabenGelesen != 0; }

    // The commit; false refuses (invalid field: FehlerFeld names it; Cancel; re-entry; closing).
    bool DatenUebernehmen(bool bFragen);
    int FehlerFeld() const { return m_nFehlerFeld; }

    // The profile pane changed the pass: the next commit with questions asks.
    void SetzeGeaendert() { m_bGeaendert = true; }
    bool Geaendert() const { return m_bGeaendert; }
    // The editor closes: every later commit is refused.
    void Schliessen() { m_bSchluss = true; }

private:
    bool Lese(CBgKopfdaten& neu, double& dLaenge);
    void Aktualisiere();

    CBgDatenDokument& m_dok;
    IBgScheibenFragen& m_ui;
    SFelder m_f;
    CBgKopfdaten m_kopie;
    bool m_bEingabe = false;
    bool m_bSchluss = false;
    bool m_bGeaendert = false;
    int m_nFehlerFeld = 0;
};
