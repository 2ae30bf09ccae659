#pragma once
// The clamp administration: four lists with one record per clamp, the positions the machine is
// to take for the machining groups of the passes on the clamping places.

#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/spannboecke/Spannbock.h"
#include "kern/spannboecke/SpannbockUmgebung.h"
#include "plattform/Archiv.h"

#include <array>
#include <memory>
#include <vector>

class CAufspannplatz;
class CBasisEintrag;
class IKonfigurationSpeicher;

enum : int {
    SPANNBOCKLISTE_MASCHINE = 0, // machining group 1: the first state the clamp moves reach
    SPANNBOCKLISTE_GRUPPE_2 = 1,
    SPANNBOCKLISTE_GRUPPE_3 = 2,
    SPANNBOCKLISTE_ENDE = 3, // the state after the last machining group
    SPANNBOCKLISTEN_ANZAHL = 4,
};

class CSpannbockVerwaltung {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CSpannbockVerwaltung", 1, false};

    CSpannbockVerwaltung() = default;

    // Nothing is stored (see CSpannbock::Serialize).
    void Serialize(plattform::CArchiv&) {}

    // The empty area that a cut-out of at least 25 x 25 mm leaves in the profile, as an element
    // of its own in which no clamp may grip in later machining groups. aP is the pass's P array
    // (entries 1, 7, 9, 10 and 12 bound the piece). 0 done, with pLeerbereich the new element
    // or empty when the cut leaves none; 1 with m_FehlerInfo filled and shown.
    short LeerbereichErmitteln(std::unique_ptr<CBasisEintrag>& pLeerbereich,
                               const CBasisEintrag& element, const CParameterArray& aP,
                               const CSpannbockUmgebung& umgebung);

    // Finds the clamp positions for the pass set up on place nPlatz and writes them into the
    // four lists. Group forming is tried only in the set-up's second pass (bZweiterDurchlauf).
    // 0 done, 1 with m_FehlerInfo filled (not shown).
    short SpannboeckePositionieren(CAufspannplatz& platz, short nPlatz, bool bZweiterDurchlauf,
                                   const CSpannbockUmgebung& umgebung);

    // Takes positions the machine has reached into the clamp data records and the lists, then
    // saves the configuration. nTyp 1 and 2: the clamps that list 3 marks as moved by machining
    // program 1 or 2 (the lists keep their state during series processing); 3: the clamps that
    // the clamp-move program brought to list 0. 0 done; 1 with m_FehlerInfo filled and shown
    // for any other type, or while a set-up holds at the test display (nothing saved).
    short PositionenUebernehmen(short nTyp, bool bSerienbearbeitung,
                                std::vector<CSpannbockDaten>& aSpannbockDaten, IFehlerSenke* pFehlerSenke);

    IKonfigurationSpeicher* m_pDokument = nullptr; // the owning configuration, not owned
    std::array<std::vector<CSpannbock>, SPANNBOCKLISTEN_ANZAHL> m_aSpannbockListen;
    CQEXFehlerInfo m_FehlerInfo;
    int m_bZwischenstand = 0;
    int m_bGruppenbildung = 0;
    int m_nGruppe = 0;
    // 1 while a set-up holds at the test display after a failed search on the place under trial.
    int m_bRuestenWartet = 0;
};
