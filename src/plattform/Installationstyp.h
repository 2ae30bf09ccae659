#pragma once
// The installation type of the workstation as "Konfiguration.txt" names it: a machine PC drives
// the machine and is switched off with the program, an office PC only programs. The start-up
// reads it; the frame and the machine side ask it.

inline constexpr int ID_TYP_MASCHINE = 33144;
inline constexpr int ID_TYP_BUERO = 33148;
