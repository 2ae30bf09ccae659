#pragma once
// What setting a machining pass up on a clamping place and taking it off need of the program
// around them. The services live in higher layers (the PLC image, the head list, the screens);
// each comes through a small port here that the program context wires and a test fakes. The NC
// side is the clamp search's.

#include "kern/spannboecke/SpannbockUmgebung.h"

#include <array>
#include <cstdint>
#include <string>

class CSpannbockVerwaltung;

// The clamp masks of clamp groups 1-4 as the PLC receives them (output bytes 272-275).
class ISpannbockMaskenAusgabe {
public:
    virtual ~ISpannbockMaskenAusgabe() = default;
    // abMasken[g - 1] is the mask of clamp group g; all four are written together.
    virtual void SchreibeSpannbockMasken(const std::array<std::uint8_t, 4>& abMasken) = 0;
};

// The set-up-failed flag of a pass in the head list of all passes.
class IBgRuestFehler {
public:
    virtual ~IBgRuestFehler() = default;
    // nWert 1: the last set-up of the named pass failed, 0: it succeeded.
    virtual void SetzeBgRuestFehler(int nWert, const std::string& strBgName) = 0;
};

// The pass test display while a set-up tries places: after a failed clamp search it may hold
// the set-up until the operator has looked at the place under trial.
class IRuestTestanzeige {
public:
    virtual ~IRuestTestanzeige() = default;
    // Whether the display is open with its test operation switched on.
    virtual bool Testbetrieb() const = 0;
    // Shows the display and returns once the operator continues, or the program quits.
    virtual void WarteAufBediener() = 0;
    // Redraws the display's document after the place under trial was freed again.
    virtual void Aktualisieren() = 0;
};

// The production screen, told that a pass left its clamping place.
class IBearbeitungsAnzeige {
public:
    virtual ~IBearbeitungsAnzeige() = default;
    virtual void BgAbgeruestet(const std::string& strBgName) = 0;
};

struct CAufspannplatzUmgebung {
    // Machine data, clamp data, tool table, error display and NC side of the clamp search; the
    // set-up computes and checks the elements through its NC side (none: ranges as given,
    // every element machinable).
    CSpannbockUmgebung spannbock;
    // Required for a set-up.
    CSpannbockVerwaltung* pSpannbockVerwaltung = nullptr;
    // None: the masks are not sent, the outcome not recorded.
    ISpannbockMaskenAusgabe* pMasken = nullptr;
    IBgRuestFehler* pRuestFehler = nullptr;
    // None: no wait, no redraw.
    IRuestTestanzeige* pTestanzeige = nullptr;
    IBearbeitungsAnzeige* pBearbeitungsAnzeige = nullptr;

    // Room kept around a pass in X: its machining range runs from minus this to its length
    // plus this. No record names its field; the machine's minimum profile overhang is taken.
    double ZugabeX() const { return spannbock.pMaschinendaten->m_dMinProfilueberstand; }
};
