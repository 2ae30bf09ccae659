#pragma once
// The production's services over the program context: the NC writer's main and clamp-move
// programs, the take-over of reached clamp positions, the job status file's part count, the
// passes on a clamping place, and the environment in which passes are set up on the clamping
// places and taken off again. The coordination reaches them through its ports; the screens
// that set passes up take the set-up environment from here, so that every caller works on the
// same real parts: the loaded configuration, the open tool table, the PLC image, the head list.
//
// Everything runs on the user-interface thread (the coordination's tick included). Each call
// takes the context's current state, so a configuration or tool table opened or closed
// between calls is seen; while none is loaded the calls fail (1) or give no environment.

#include "kern/anwendung/Auswertungsumgebung.h"
#include "kern/koordination/KoordinationsPorts.h"
#include "kern/plc/PlcSpannbockMasken.h"
#include "kern/nc/NcSpannbockPruefung.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBgKopfListe;
class CPlcDaten;
class CStatusDatei;

// The head list's set-up-failed flag as the set-up records it.
class CBgRuestFehlerAnschluss final : public IBgRuestFehler {
public:
    explicit CBgRuestFehlerAnschluss(CBgKopfListe& liste) : m_Liste(liste) {}
    void SetzeBgRuestFehler(int nWert, const std::string& strBgName) override;

private:
    CBgKopfListe& m_Liste;
};

struct CProduktionsAnschlussUmgebung {
    // The loaded definition-file store, the current language's string table, where failures
    // are shown, where "Testausgabe" statements go; all outlive the object.
    CBasisDateiListe* pBasisDateien = nullptr;
    const plattform::CStringtabelle* pTexte = nullptr;
    IFehlerSenke* pFehlerSenke = nullptr;
    ITestausgabe* pTestausgabe = nullptr;
    // The job status file; none: no part is counted.
    CStatusDatei* pStatusDatei = nullptr;
    // The tool table's sort direction (CProgramm::WzSortierung); none: places ascending.
    std::function<int()> wzSortierung;
};

class CProduktionsAnschluss final : public IProgrammlaufDienste {
public:
    // The context must outlive the object; its PLC data, coordination and head list are read
    // at every call, so they may be built after this object.
    CProduktionsAnschluss(CProgrammKontext& kontext, CProduktionsAnschlussUmgebung umgebung);
    CProduktionsAnschluss(const CProduktionsAnschluss&) = delete;
    CProduktionsAnschluss& operator=(const CProduktionsAnschluss&) = delete;
    ~CProduktionsAnschluss() override;

    // IProgrammlaufDienste
    int ErzeugeSpannbockVerfahrprogramm() override;
    int PositionenUebernehmen(CSpannbockVerwaltung& verwaltung, int nTyp) override;
    int ErhoeheIstAnzahl(CAufspannplatz& platz) override;

    // The coordination's production services (its other ports are the screens').
    // Main program MPF0001/MPF0002 in mode 0 (set-up) or 1 (program run); 0 written.
    int ErzeugeHauptprogramm(int nProgramm, int nModus);
    // Names of the passes on place nPlatz; none for a free or unknown place.
    std::vector<std::string> BgNamen(std::size_t nPlatz) const;
    // Normal take-off of place nPlatz with the production views told; 0 freed.
    int Abruesten(std::size_t nPlatz);

    // The set-up environment over the current configuration, or null while no configuration
    // is loaded. Valid until the next call.
    const CAufspannplatzUmgebung* RuestUmgebung();
    // The production screen that is told when a pass leaves its place; none while it is closed.
    void SetzeBearbeitungsAnzeige(IBearbeitungsAnzeige* p) { m_pBearbeitungsAnzeige = p; }
    // The pass test display that may hold a set-up, and its part in the clamp search; none
    // while it is closed.
    void SetzeRuestTestanzeige(IRuestTestanzeige* p, ISpannbockTestanzeige* pSpannbock = nullptr)
    {
        m_pTestanzeige = p;
        m_pSpannbockTestanzeige = pSpannbock;
    }

private:
    // The NC writer's environment with the coordination's current flags.
    CNcUmgebung NcUmgebung();

    CProgrammKontext& m_Kontext;
    CProduktionsAnschlussUmgebung m_u;
    CAuswertungsumgebung m_Auswertung;
    CNcSpannbockPruefung m_NcPruefung;
    std::optional<CPlcSpannbockMasken> m_Masken;
    CPlcDaten* m_pMaskenPlc = nullptr;
    std::unique_ptr<CBgRuestFehlerAnschluss> m_pRuestFehler;
    CBgKopfListe* m_pRuestFehlerListe = nullptr;
    CAufspannplatzUmgebung m_Ruesten;
    IBearbeitungsAnzeige* m_pBearbeitungsAnzeige = nullptr;
    IRuestTestanzeige* m_pTestanzeige = nullptr;
    ISpannbockTestanzeige* m_pSpannbockTestanzeige = nullptr;
};
