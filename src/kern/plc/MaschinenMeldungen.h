#pragma once
// Every value the machine link reports to the screens: the three message kinds, the diagnosis
// numbers and the job states of the set-up thread. Producers post them through
// IThreadMeldungen; the reason byte of a failed NC job is its diagnosis number minus 1000.

#include <cstdint>

// The message kinds (their old window-message numbers, kept for the record and for traces).
inline constexpr int WM_MASCHCOMTEST_MELDUNG = 1040; // PLC send failure: communication test
inline constexpr int WM_DIAGNOSE_MELDUNG = 1041;     // diagnosis number, alarm table
inline constexpr int WM_AUFTRAG_MELDUNG = 1042;      // job state of the set-up thread

// Diagnosis numbers.
inline constexpr int DIAG_PROGRAMM_BEREITS_AKTIV = 1068;
inline constexpr int DIAG_NC_DATEI_OEFFNEN = 1102;
inline constexpr int DIAG_NC_DATEI_LESEN = 1103;
inline constexpr int DIAG_INHALTSDATEI_OEFFNEN = 1104;
inline constexpr int DIAG_BEFEHL_SENDEN = 1105;
inline constexpr int DIAG_BEFEHL_SENDEN_PLC = 1108;
inline constexpr int DIAG_REAKTION_TELEGRAMMTYP = 1109;
inline constexpr int DIAG_REAKTION_FUELLBYTE = 1110;
inline constexpr int DIAG_REAKTION_BEFEHL = 1111;
inline constexpr int DIAG_REAKTION_KOPF_UNZULAESSIG = 1112;
inline constexpr int DIAG_REAKTION_EMPFANG_GESPERRT = 1113;
inline constexpr int DIAG_REAKTION_TELEGRAMMLAENGE = 1114;
inline constexpr int DIAG_REAKTION_TELEGRAMMSEQUENZ = 1115;
inline constexpr int DIAG_FALSCHES_AS512_TELEGRAMM = 1117;
inline constexpr int DIAG_REAKTION_ZEITUEBERSCHREITUNG = 1118;
inline constexpr int DIAG_ANTWORT_ZEITUEBERSCHREITUNG = 1119;
inline constexpr int DIAG_NC_FEHLER_BASIS = 1000; // + NC error code 120..139
inline constexpr int DIAG_NC_PROGRAMM_ERZEUGEN = 1140;
inline constexpr int DIAG_NC_PROGRAMM_UEBERTRAGEN = 1141;
inline constexpr int DIAG_NC_PROGRAMM_ABGEBROCHEN = 1142;
inline constexpr int DIAG_HAUPTPROGRAMM_ABGEBROCHEN = 1143;
inline constexpr int DIAG_PLC_MELDUNG_BASIS = 2000; // + PLC message word 1..7999

// The numbers of failed NC jobs; their reason byte on the mailbox is the number minus 1000.
inline constexpr int DIAG_NC_AUFTRAG_ERSTE = 1102;
inline constexpr int DIAG_NC_AUFTRAG_LETZTE = 1139;

constexpr std::uint8_t GrundAusDiagnose(int nDiagnoseNr)
{
    return static_cast<std::uint8_t>(nDiagnoseNr - 1000);
}
constexpr int DiagnoseAusGrund(std::uint8_t nGrund) { return 1000 + nGrund; }

// PLC message words worth a diagnosis number (value 2 means none, and so do 0 and 8000 up).
inline constexpr int PLC_MELDUNG_MIN = 1;
inline constexpr int PLC_MELDUNG_MAX = 7999;

// Job states of the set-up thread.
inline constexpr int AUFTRAGSSTATUS_SENDEN = 1;
inline constexpr int AUFTRAGSSTATUS_ANGENOMMEN = 2;
inline constexpr int AUFTRAGSSTATUS_NICHT_ANGENOMMEN = 3;
inline constexpr int AUFTRAGSSTATUS_NICHT_GESENDET = 5;
