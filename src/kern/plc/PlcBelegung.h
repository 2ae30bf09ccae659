#pragma once
// The byte map of the PLC image: every address the program reads or writes, by name. Bytes
// 0-255 are the PLC's inputs as it last sent them, bytes 256-511 the program's outputs, of which
// 256-275 travel to the PLC. Multi-byte values are big-endian. "Ein" names an input, "Aus" an
// output. The machine simulator of tools/ keeps a map of its own on purpose: it plays the far
// end and so checks this one.

#include <cstddef>
#include <cstdint>

// One bit of the image.
struct SPlcBit {
    std::size_t nByte;
    int nBit;
};

namespace plc {

// --- Layout
inline constexpr std::size_t kGroesse = 512;
inline constexpr std::size_t kEingaenge = 256;         // bytes 0-255, from the PLC
inline constexpr std::size_t kAusgangAnfang = 256;
inline constexpr std::size_t kGesendeteAusgaenge = 20; // bytes 256-275, to the PLC

// --- Inputs
inline constexpr SPlcBit kEinLebenszeichenEcho{0, 0}; // echo of kAusLebenszeichen
inline constexpr SPlcBit kEinWechselbitEcho{0, 1};    // toggle partner of kAusWechselbit
inline constexpr std::size_t kEinNcAlarmCode = 1;     // bytes 1-3
inline constexpr SPlcBit kEinNcAlarmKommt{4, 0};
inline constexpr SPlcBit kEinNcAlarmGeht{4, 1};
inline constexpr SPlcBit kEinNcAlarmeAlleGehen{4, 2};
inline constexpr SPlcBit kEinAlarmNummerQuittiert{4, 7}; // alarm number taken over
inline constexpr SPlcBit kEinPlcBereit{5, 4};            // machine switched on, PLC ready
inline constexpr SPlcBit kEinReferenzbetrieb{5, 5};
inline constexpr SPlcBit kEinReferenzbetriebQuittung{5, 6};
inline constexpr SPlcBit kEinReferenzfahrtAuto{5, 7}; // reference state
inline constexpr SPlcBit kEinHandbetrieb{6, 0};
inline constexpr SPlcBit kEinHandbetriebQuittung{6, 1};
inline constexpr SPlcBit kEinAutomatik{6, 2};
inline constexpr SPlcBit kEinAutomatikQuittung{6, 3};
inline constexpr SPlcBit kEinNcProgrammLaeuft{6, 4};
inline constexpr SPlcBit kEinNcWartetAufStart{6, 5};
inline constexpr SPlcBit kEinProgrammEnde{6, 6};
inline constexpr SPlcBit kEinResetFertig{6, 7};
inline constexpr std::size_t kEinAchsAuswahl = 7; // bits 0-2: the selected axis 1-5
inline constexpr SPlcBit kEinReferenzfahrtAktiv{7, 3};
inline constexpr SPlcBit kEinSchmierungStart{7, 4}; // lubrication may start
inline constexpr SPlcBit kEinVorschub{7, 5};
inline constexpr SPlcBit kEinEilgang{7, 6};
inline constexpr SPlcBit kEinVerfahrartQuittung{7, 7};
// Referenced: X, Y, Z, C, tool changer.
inline constexpr SPlcBit kEinReferenzErreicht[5] = {{8, 2}, {8, 6}, {9, 2}, {9, 6}, {10, 2}};
inline constexpr SPlcBit kEinCKlemmungFertig{9, 3};
inline constexpr SPlcBit kEinCGeklemmt{9, 7};
inline constexpr SPlcBit kEinSchmierungFertig{10, 4};
inline constexpr SPlcBit kEinAbfallPruefen{11, 3};     // check the waste piece
inline constexpr SPlcBit kEinWerkzeugwechselHand{11, 4}; // manual tool change
inline constexpr SPlcBit kEinSpindelWaagerecht{11, 5};
inline constexpr SPlcBit kEinSpindelSenkrecht{11, 6};
inline constexpr SPlcBit kEinSpindelQuittung{11, 7};
inline constexpr SPlcBit kEinProgrammStartQuittung{12, 7};
inline constexpr std::size_t kEinSpannboeckeGeschlossen = 13; // bit n: clamp n+1 closed
// Positions of X, Y, Z, C and the tool changer: signed 32-bit, hundredths, from byte 16 on.
inline constexpr std::size_t kEinAchsPositionen = 16;
inline constexpr std::size_t kEinWerkzeugInSpindel = 36; // tool place in the spindle
// Ten 16-bit message words from byte 40 on.
inline constexpr std::size_t kEinMeldungsworte = 40;
inline constexpr int kAnzahlMeldungsworte = 10;

// --- Outputs
inline constexpr SPlcBit kAusLebenszeichen{256, 0};
inline constexpr SPlcBit kAusWechselbit{256, 1};
inline constexpr SPlcBit kAusProgrammGestartet{256, 2}; // the program has started
inline constexpr std::size_t kAusAlarmNummer = 257;    // bytes 257-259
inline constexpr SPlcBit kAusNcAlarmUebernommen{260, 0};
inline constexpr SPlcBit kAusAlarmNummerAnstehend{260, 7};
inline constexpr SPlcBit kAusReferenzbetriebAnfordern{261, 6};
inline constexpr SPlcBit kAusReferenzfahrtStart{261, 7};
inline constexpr SPlcBit kAusNcBedienfeldFrei{262, 0};
inline constexpr SPlcBit kAusHandbetriebAnfordern{262, 1};
inline constexpr SPlcBit kAusAutomatikAnfordern{262, 3};
inline constexpr SPlcBit kAusProgrammEndeGesehen{262, 6};
inline constexpr SPlcBit kAusNcReset{262, 7};
inline constexpr std::size_t kAusAchsAuswahl = 263; // bits 0-2: the axis 1-5
inline constexpr std::uint8_t kAchsAuswahlMaske = 0x07;
inline constexpr SPlcBit kAusVorschub{263, 5};
inline constexpr SPlcBit kAusEilgang{263, 6};
// Reference requests: X, Y, Z, C, tool changer.
inline constexpr SPlcBit kAusReferenzAnforderung[5] = {
    {264, 2}, {264, 6}, {265, 2}, {265, 6}, {266, 2}};
inline constexpr SPlcBit kAusCKlemmen{265, 7};
inline constexpr SPlcBit kAusSchmierung{266, 4};
inline constexpr SPlcBit kAusNcStartFreigabe{266, 7};
inline constexpr SPlcBit kAusSpindelWaagerecht{267, 5};
inline constexpr SPlcBit kAusSpindelSenkrecht{267, 6};
inline constexpr SPlcBit kAusMesstasterVor{268, 0};
inline constexpr std::size_t kAusSpruehIntervall = 268; // bits 2-5: seconds
inline constexpr int kSpruehIntervallBit = 2;
inline constexpr std::uint8_t kSpruehIntervallMaske = 0x3C;
inline constexpr SPlcBit kAusProgrammStartAnfordern{268, 7};
inline constexpr std::size_t kAusSpannboeckeHauptprogramm = 269; // clamps of the running program
inline constexpr std::size_t kAusSpannbockMasken = 272;         // bytes 272-275: groups 1-4

// The main programs MPF0001-MPF0003 (nProgramm 1-3): withdraw them from the NC, select them,
// and the PLC's acknowledgements.
constexpr SPlcBit AusMpfZuruecknehmen(int nProgramm) { return {270, nProgramm - 1}; }
constexpr SPlcBit EinMpfZurueckgenommen(int nProgramm) { return {14, nProgramm - 1}; }
constexpr SPlcBit AusMpfAnwaehlen(int nProgramm) { return {270, nProgramm + 3}; }
constexpr SPlcBit EinMpfAngewaehlt(int nProgramm) { return {14, nProgramm + 3}; }

static_assert(kAusgangAnfang + kGesendeteAusgaenge <= kGroesse);
static_assert(kAusSpannbockMasken + 4 <= kAusgangAnfang + kGesendeteAusgaenge,
              "the clamp masks travel to the PLC");
static_assert(kEinMeldungsworte + 2 * kAnzahlMeldungsworte <= kEingaenge);

} // namespace plc
