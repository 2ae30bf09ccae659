#pragma once
// The clamping places of the machine, in index order of increasing position.

#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "kern/spannboecke/AufspannplatzUmgebung.h"
#include "plattform/Archiv.h"

#include <cstdint>
#include <span>
#include <vector>

class CBgDaten;

enum : std::uint8_t {
    ABRUESTEN_NORMAL = 1,
    ABRUESTEN_ERZWUNGEN = 2, // also while a program runs on the place
};

// Results of a set-up below 0. A pass the table cannot take as it stands (no place leaves room,
// every clamp group is in use) is told apart from one that fails for its own reasons, so that
// a trial set-up can mark it refused rather than faulty. Callers test for a failure with
// "< 0", never against RUESTEN_FEHLER alone.
enum : short {
    RUESTEN_FEHLER = -1,
    RUESTEN_KEIN_PLATZ = -3,
    RUESTEN_KEINE_SPANNBOCKGRUPPE = -4,
};

class CAufspannplatzVerwaltung {
public:
    static constexpr plattform::CArchivKlasse Klasse{"CAufspannplatzVerwaltung", 5, true};

    CAufspannplatzVerwaltung() = default;

    // The place count, then each place (class record and position); no class record of the
    // administration itself. Loading changes the array only when the whole list was read:
    // it then takes the file's count (new places are free, surplus places dropped from the
    // end) and the positions; the remaining places keep everything else.
    void Serialize(plattform::CArchiv& ar);

    // Sets a copy of the pass up on the first free place that leaves room for it, its
    // machining and its travel, with the smallest free clamp group, and places the clamps.
    // abVersuchen: one flag per place index, non-zero = may be tried (places without a flag are
    // not tried); every place looked at has its flag cleared. The place index, or a
    // RUESTEN_* value with m_FehlerInfo filled, shown when bFehlerAnzeigen; the outcome goes to
    // the head list when bRuestFehlerMerken. A failure leaves places, clamp lists and masks as
    // they were.
    short Ruesten(const CBgDaten& bg, std::span<char> abVersuchen, bool bFehlerAnzeigen,
                  bool bRuestFehlerMerken, const CAufspannplatzUmgebung& umgebung);

    // Takes the pass off place nPlatz: releases its clamps in the four lists, drops clamp moves
    // that nothing needs any more, deletes the copy and frees the place. A normal removal is
    // refused while a program runs on the place. 0 freed, 1 with the error shown (a free place
    // is still cleared).
    int Abruesten(short nPlatz, std::uint8_t nModus, bool bAnsichtenAktualisieren,
                  const CAufspannplatzUmgebung& umgebung);

    std::vector<CAufspannplatz> m_aAufspannplaetze;
    CQEXFehlerInfo m_FehlerInfo;

private:
    // One search over the places (the set-up's step that every retry repeats): the accepted
    // place or -1. M0/M1, V0/V1: the pass's machining and travel range from its origin.
    int SuchePlatz(double L, double M0, double M1, double V0, double V1, std::span<char> abVersuchen,
                   const CAufspannplatzUmgebung& umgebung) const;
};
