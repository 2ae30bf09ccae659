#pragma once
// Diagnosis numbers of the machine link that the telegram layer posts.

inline constexpr int DIAG_BEFEHL_SENDEN_PLC = 1108;
inline constexpr int DIAG_REAKTION_TELEGRAMMTYP = 1109;
inline constexpr int DIAG_REAKTION_FUELLBYTE = 1110;
inline constexpr int DIAG_REAKTION_BEFEHL = 1111;
inline constexpr int DIAG_REAKTION_KOPF_UNZULAESSIG = 1112;
inline constexpr int DIAG_REAKTION_EMPFANG_GESPERRT = 1113;
inline constexpr int DIAG_REAKTION_TELEGRAMMLAENGE = 1114;
inline constexpr int DIAG_REAKTION_TELEGRAMMSEQUENZ = 1115;
inline constexpr int DIAG_REAKTION_ZEITUEBERSCHREITUNG = 1118;
