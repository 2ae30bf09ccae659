#pragma once
// The command numbers that more than one screen knows: the keys of the main menu and the keys
// that every screen's bar repeats (help, diagnosis, back, main menu).

inline constexpr unsigned ID_HILFE = 243;
inline constexpr unsigned ID_JOB = 32822;
inline constexpr unsigned ID_BEARBEITUNG = 32824;
inline constexpr unsigned ID_SERVICE = 32826;
inline constexpr unsigned ID_KONFIGURATION = 32828;
inline constexpr unsigned ID_DATEIVERWALTUNG = 32840;
inline constexpr unsigned ID_WZ_VERWALTUNG = 32842;
inline constexpr unsigned ID_DIAGNOSE = 32846;
inline constexpr unsigned ID_BG_PROGRAMMIERUNG = 32848;
inline constexpr unsigned ID_MENUE_ZURUECK = 32888;
inline constexpr unsigned ID_BEENDEN = 32943;
inline constexpr unsigned ID_SIMULATION = 32947;
inline constexpr unsigned ID_HAUPTMENUE = 33127;
inline constexpr unsigned ID_REFERENZPUNKTFAHRT = 33172;
