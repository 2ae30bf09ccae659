#pragma once
// The numbers of the user texts that the program names in code, each defined here once. The
// texts are in the string tables of the languages (plattform/Stringtabelle.h); captions that
// only a key table or a column list holds stay numbers in that table.

#include <array>

// Start-up, languages, installation
inline constexpr int IDS_WZ_LEERDATEI = 32924;       // tool file unreadable: create an empty one?
inline constexpr int IDS_DATEI_NICHT_GELADEN = 32925; // "Die Datei konnte nicht geladen werden."
inline constexpr int IDS_MAKROS = 32926;             // start-up progress texts
inline constexpr int IDS_PROFILE = 32927;
inline constexpr int IDS_GRAPHIKELEMENTE = 32952;
inline constexpr int IDS_BASISELEMENTE = 32953;
inline constexpr int IDS_BEARBEITUNGSDATEN = 32960;
inline constexpr int IDS_BEREITS_GESTARTET = 33044;
inline constexpr int IDS_SPRACHE_NICHT_LADBAR = 33094;
inline constexpr int IDS_DEUTSCH = 33116;
inline constexpr int IDS_INFO = 33264;
inline constexpr int IDS_WERT = 33265;
inline constexpr int IDS_BUERO = 33873;
inline constexpr int IDS_MASCHINE = 33874;
inline constexpr int IDS_AUSSCHALTEN_FEHLGESCHLAGEN = 34600;

// What the headless NC run prints (error lines, each pass's place, a refused installation)
inline constexpr int IDS_KOPFLOS_FEHLER = 34748;          // "Fehlerort %1, Fehler %2: %3"
inline constexpr int IDS_KOPFLOS_DATEI = 34749;
inline constexpr int IDS_KOPFLOS_DATEI_ZEILE = 34750;
inline constexpr int IDS_KOPFLOS_ZEILENTEXT = 34751;
inline constexpr int IDS_KOPFLOS_INFO = 34752;
inline constexpr int IDS_KOPFLOS_WERT = 34753;
inline constexpr int IDS_KOPFLOS_AUFSPANNPLATZ = 34754;   // "%1: Aufspannplatz %2"
inline constexpr int IDS_KOPFLOS_INSTALLATION = 34755;
inline constexpr int IDS_KOPFLOS_KEIN_BG_NAME = 34763;

// Frame: toolbar, help, exit, menus
inline constexpr int IDS_BITTE_WARTEN = 33032; // waiting text while the program closes
inline constexpr int IDS_AKTIVER_JOB = 33046;
inline constexpr int IDS_GRUPPE_1 = 33069;
inline constexpr int IDS_GRUPPE_2 = 33071;
inline constexpr int IDS_GRUPPE_3 = 33073;
inline constexpr int IDS_HILFE_FEHLT = 33085;
inline constexpr int IDS_HAUPTMENUE = 33233; // title of the start screen
inline constexpr int IDS_MENUE_SPRACHE = 34701;
inline constexpr int IDS_MENUE_SPANNBOCKDATEN = 34702;
inline constexpr int IDS_MENUE_FENSTER = 34703;

// Files
inline constexpr int IDS_DATEI_NICHT_GELESEN = 34704;     // file %1 could not be read: %2
inline constexpr int IDS_DATEI_NICHT_GESPEICHERT = 34705; // file %1 could not be saved: %2

// Clamps and set-up
inline constexpr int IDS_BG_NOCH_GERUESTET = 32954;
inline constexpr int IDS_SPANNBOCK_FEHLT = 33096;
inline constexpr int IDS_SPANNBOCK = 33098;
inline constexpr int IDS_DATEN_SPANNBOCK = 33288;
inline constexpr int IDS_ALLGEMEINE_SPANNBOCKDATEN = 33289;
inline constexpr int IDS_SPANNBOCKPOSITION_FEHLER = 33406;

// Configuration screen
inline constexpr int IDS_ZEDIVOREVDATEN = 33033;
inline constexpr int IDS_KONFIGURATION_TITEL = 33232;
inline constexpr int IDS_VERZEICHNIS_WAEHLEN = 33826;
inline constexpr int IDS_PROGRAMMEINSTELLUNGEN = 33933;
inline constexpr int IDS_FALSCHES_PASSWORT = 33035;

// Tool management and tool dialogs
inline constexpr int IDS_NEU = 32777; // caption of the dialog that registers a new tool
inline constexpr int IDS_UEBERSCHREIBEN = 32945;
inline constexpr int IDS_PLATZ_NR = 32967;
inline constexpr int IDS_WZ_MANUELL = 33034; // "manuell"
inline constexpr int IDS_NICHT_GEEIGNET = 33045;
inline constexpr int IDS_WZ_VERWALTUNG_TITEL = 33235;
inline constexpr int IDS_AENDERN = 33274;
inline constexpr int IDS_KOPIEREN_NICHT_ERLAUBT = 33411;
inline constexpr int IDS_NICHT_GELADEN = 33861; // file %1 could not be loaded
inline constexpr int IDS_EINGABEFEHLER = 33868;
inline constexpr int IDS_PLAETZE_BEHALTEN = 34706;
inline constexpr int IDS_TASTE_ANMELDEN = 34720;
inline constexpr int IDS_TASTE_AENDERN = 34721;
inline constexpr int IDS_TASTE_ABMELDEN = 34722;
inline constexpr int IDS_TASTE_SPERREN = 34723;
inline constexpr int IDS_TASTE_FREIGEBEN = 34724;
inline constexpr int IDS_TASTE_KOPIEREN = 34725;
inline constexpr int IDS_TASTE_SORTIEREN = 34726;
inline constexpr int IDS_MENUE_WZ_ANMELDEN = 34727; // "WZ-&Anmelden"; IDS_NEU is the dialog's caption
inline constexpr int IDS_KEINE_KUNDENWERTE = 34728;
inline constexpr int IDS_FELD_VERSTECKT = 34729;
inline constexpr int IDS_ZEICHNUNG_NICHT_LESBAR = 34730;
inline constexpr int IDS_ANZAHL_UNZULAESSIG = 34731; // archive count above 20: field, value, taken

// Machine link and production coordination
inline constexpr int IDS_SPANNBOCKGRUPPE_UNGUELTIG = 33028;
inline constexpr int IDS_SPANNBOCK_NICHT_IN_POSITION = 33029;
inline constexpr int IDS_SPANNBOCK_NICHT_GESPANNT = 33030;
inline constexpr int IDS_MANUELL = 33048; // "Manuell", the machine mode
inline constexpr int IDS_SCHNITTSTELLE_FEHLGESCHLAGEN = 33159;
inline constexpr int IDS_NC_PROGRAMM_BEREITS_AKTIV = 33240;
inline constexpr int IDS_BITTE_NC_STARTEN = 33245;
inline constexpr int IDS_HAUPTPROGRAMM_LAEUFT = 33248;
inline constexpr int IDS_HAUPTPROGRAMM_BEENDET = 33250;
inline constexpr int IDS_POSITIONIEREN_FEHLER = 33253;
inline constexpr int IDS_POSITIONIEREN_NC_START = 33254;
inline constexpr int IDS_SPANNBOECKE_POSITIONIERT_WERDEN = 33255;
inline constexpr int IDS_SPANNBOECKE_IN_POSITION = 33256;
inline constexpr int IDS_POSITIONIEREN_ABGEBROCHEN = 33257;
inline constexpr int IDS_HAUPTPROGRAMM_FEHLER = 33258;
inline constexpr int IDS_MASCHINE_EINGESCHALTET = 33326;
inline constexpr int IDS_MASCHINE_AUSGESCHALTET = 33327;
inline constexpr int IDS_REFERENZPUNKTFAHRT = 33336;
inline constexpr int IDS_AUTOMATIKBETRIEB = 33345;
inline constexpr int IDS_RESET_DURCHGEFUEHRT = 33398;
inline constexpr int IDS_HAUPTPROGRAMM_ABGEBROCHEN = 33402;
inline constexpr int IDS_REFERENZPUNKTE_ANFAHREN = 33418;
inline constexpr int IDS_SERIENBEARBEITUNG_BEENDET = 33427;
inline constexpr int IDS_PROFIL_ABGERUESTET = 33437;
inline constexpr int IDS_VERBINDUNG_UNTERBROCHEN = 34745;    // link lost on port %1
inline constexpr int IDS_KEINE_VERBINDUNG = 34746;           // alarm and mode pane while down
inline constexpr int IDS_VERBINDUNG_WIEDERHERGESTELLT = 34747;

// Production screen
inline constexpr int IDS_BEARBEITUNG_TITEL = 32951;          // "Bearbeitung"
inline constexpr int IDS_BG_RUESTEN_UNZULAESSIG = 33036;     // "rüsten des %1 ist nicht mehr zulässig !"
inline constexpr int IDS_KEIN_STANDARDDRUCKER = 33097;       // the set-up sheet cannot be printed
inline constexpr int IDS_NOCH_GERUESTET = 33128;             // "%1 ist noch gerüstet"
inline constexpr int IDS_FUNKTION_UNZULAESSIG = 33129;       // "Funktion ist nicht zulässig"
inline constexpr int IDS_WZ_EINWECHSELN = 33259;             // operator prompts of the coordination
inline constexpr int IDS_WZ_ENTNEHMEN = 33260;
inline constexpr int IDS_ABFALL_PRUEFEN = 33261;
inline constexpr int IDS_SPANNEN_IM_LEERBEREICH = 33379;
inline constexpr int IDS_SERIENBEARBEITUNG_AKTIV = 33934;    // "Die Serienbearbeitung ist aktiv!"

// Machine screens: manual mode, reference-point run, commissioning, coupling area
inline constexpr int IDS_MENUE_HILFE_PUNKT = 32886; // "&Hilfe"
inline constexpr int IDS_MENUE_WZ_VERWALTUNG = 32842;
inline constexpr int IDS_MENUE_REF_AUTO = 33185;
inline constexpr int IDS_MENUE_SPINDEL_WAAGERECHT = 33188;
inline constexpr int IDS_MENUE_VORSCHUB = 33228;
inline constexpr int IDS_MENUE_MESSTASTER_VOR = 33231;
inline constexpr int IDS_MENUE_MESSTASTER_ZURUECK = 33234;
inline constexpr int IDS_MENUE_X_ACHSE = 33241;
inline constexpr int IDS_MENUE_Y_ACHSE = 33243;
inline constexpr int IDS_MENUE_C_ACHSE = 33246;
inline constexpr int IDS_MENUE_Z_ACHSE = 33249;
inline constexpr int IDS_MENUE_KLEMMUNG_C = 33251;
inline constexpr int IDS_MENUE_NC_BEDIENFELD = 33391;
inline constexpr int IDS_MENUE_EILGANG = 33396;
inline constexpr int IDS_MENUE_WZW_REFPUNKT = 33403;
inline constexpr int IDS_MENUE_UEBERLAPPEND = 57650;
inline constexpr int IDS_MENUE_SPINDEL = 34880;            // popup "&Spindel"
inline constexpr int IDS_MENUE_SPINDEL_SENKRECHT = 34881;  // 33218 is another text
inline constexpr int IDS_MENUE_X_FAHRT = 34882;
inline constexpr int IDS_MENUE_Y_FAHRT = 34883;
inline constexpr int IDS_MENUE_Z_FAHRT = 34884;
inline constexpr int IDS_MENUE_C_FAHRT = 34885;
inline constexpr int IDS_MENUE_HELP = 34886;               // "&Help" of the commissioning menu
inline constexpr int IDS_MENUE_WZW_ACHSE = 34887;
inline constexpr int IDS_MENUE_DIAGNOSE = 34888;

// Machining-pass overview and editor
inline constexpr int IDS_DATEI_EXISTIERT = 32907;          // "Die Datei %1 existiert bereits !"
inline constexpr int IDS_MAKRO_LOESCHEN_FRAGE = 32911;
inline constexpr int IDS_SPEICHERFEHLER = 32912;           // error saving %1
inline constexpr int IDS_ZEICHEN_NICHT_SPEICHERBAR = 34983; // character %1 not in the code page of %2
inline constexpr int IDS_FEHLERHAFTE_DATEN = 32913;
inline constexpr int IDS_SPEICHERN_NICHT_MOEGLICH = 32914; // caption of 32913
inline constexpr int IDS_AENDERUNGEN_SICHERN = 32915;
inline constexpr int IDS_GESPEICHERT = 32916;
inline constexpr int IDS_BG_LOESCHEN_FRAGE = 32955;
inline constexpr int IDS_DATEI_NICHT_KOPIERT = 32956;
inline constexpr int IDS_BG_NUR_ANZEIGEN = 32957;          // set up: shown, not edited
inline constexpr int IDS_DATEI_UEBERSCHREIBEN = 33009;
inline constexpr int IDS_KOPIERFEHLER = 33011;
inline constexpr int IDS_MAKRO_FEHLT = 33024;              // "Makro M%1 ist nicht vorhanden !"
inline constexpr int IDS_NICHT_UEBERSCHREIBEN_GERUESTET = 33040;
inline constexpr int IDS_BG_PROGRAMMIERUNG_TITEL = 33043;
inline constexpr int IDS_GESPEICHERT_VORGABEN = 33109;     // saved, clamp presets to be found again
inline constexpr int IDS_FEHLER_INFO = 33149;              // caption of the error-information key
inline constexpr int IDS_MAKROS_LOESCHEN_FRAGE = 33150;
inline constexpr int IDS_TROTZDEM_BEENDEN = 33300;
inline constexpr int IDS_DATEIEN_LOESCHEN_FRAGE = 33380;
inline constexpr int IDS_MENUE_DATEIEN_KOPIEREN = 34790;
inline constexpr int IDS_MENUE_DATEI = 34791;
inline constexpr int IDS_MENUE_OEFFNEN = 34792;

// File management
inline constexpr int IDS_DATEN_AKTUALISIEREN = 33492; // "Daten werden aktualisiert "
inline constexpr int IDS_AKTUELLER_JOB = 33493;       // "Aktuelle Jobdatei darf nicht bearbeitet werden!"
inline constexpr int IDS_PROFILE_ABRUESTEN = 33496;   // "Bitte Profile abrüsten!"
inline constexpr int IDS_NICHT_GELOESCHT = 34979; // file %1 could not be deleted: %2

// Trial set-up and series set-up screens: menu texts of commands whose string carries another
// screen's text
inline constexpr int IDS_MENUE_ALLE_BG = 34930;             // "alle &BG"
inline constexpr int IDS_MENUE_MARKIERUNG_LOESCHEN = 34931; // "markierte BG &löschen"
inline constexpr int IDS_MENUE_TESTRUESTEN = 34932;         // "markierte BG &testrüsten"

// Maintenance screen
inline constexpr int IDS_WARTUNG_LEERDATEI = 33420;       // archive unreadable: create an empty one?
inline constexpr int IDS_MENUE_WARTUNG_QUITTIEREN = 34940; // "&Wartung quittieren"
// Bar codes: the scanner's refusals and the label printing.
inline constexpr int IDS_BG_NUMMER_UNGUELTIG = 32905;     // "Ungültige BG-Nummer ' %1 '!"
inline constexpr int IDS_AUFTRAGSNUMMER_ANDERS = 33301;   // order number of the scan differs (%1 pass, %2 both)
inline constexpr int IDS_POSITIONSNUMMER_ANDERS = 33302;  // position number of the scan differs
inline constexpr int IDS_ETIKETTEN_NICHT_GEDRUCKT = 33018;
inline constexpr int IDS_ETIKETTEN_GEDRUCKT = 33019;
inline constexpr int IDS_ETIKETTEN_DRUCKEN = 33021;       // "Etiketten drucken"
inline constexpr int IDS_BARCODE_NICHT_AKTIV = 33031;     // "Die Funktion BarCode drucken ist nicht aktiviert."

// Job screens
inline constexpr int IDS_JOB_DATEIEN_TITEL = 33397;   // "Job-Dateien"
inline constexpr int IDS_JOB_GEWANDELT = 33262;       // "Job-Datei wurde gewandelt"
inline constexpr int IDS_JOB_NICHT_GEWANDELT = 33263; // "Job-Datei konnte nicht gewandelt werden"
inline constexpr int IDS_JOB_AKTIV = 33151;           // "%1 ist zur Zeit aktiv und darf nicht gelöscht werden."
inline constexpr int IDS_KEINE_BG_MARKIERT = 33037;
inline constexpr int IDS_MARKIEREN_EDITIERT = 33025;  // "Makieren nicht möglich, da %1 z.Z. editiert wird !"
inline constexpr int IDS_JOB_WANDLUNG_TITEL = 33230;  // "Job-Wandlung"
inline constexpr int IDS_NICHT_UMBENANNT = 34982;     // file %1 could not be renamed: %2
// Clamp positioning screen
inline constexpr int IDS_GRUPPE_FEHLERHAFT = 33075;       // "Bearbeitungsgruppe %1 ist fehlerhaft"
inline constexpr int IDS_AENDERUNGEN_UEBERNEHMEN = 33077; // "sollen die Änderungen übernommen werden ?"
inline constexpr int IDS_DATEN_ZURUECKSETZEN = 33079;     // "sollen die Daten wirklich zurückgesetzt werden ?"
inline constexpr int IDS_DATEN_UEBERNOMMEN = 33080;       // "die Daten wurden  übernommen" (two blanks)
inline constexpr int IDS_SPANNBOCKPOS_TITEL = 33047;      // "Spannböcke positionieren"
inline constexpr int IDS_KEIN_SPANNBOCK_UNTER_BG = 34951; // no clamp under pass %1: no presets

// Alarm engine: the switch-on record and the help texts
inline constexpr int IDS_ALARM_MASCHINE_EINGESCHALTET = 32882;
inline constexpr int IDS_KEIN_FEHLERHILFSTEXT = 33067;
inline constexpr int IDS_HILFSTEXTE_FEHLEN = 33299;

// Column captions of the lists
inline constexpr std::array<int, 8> IDS_BG_LISTE_SPALTEN = {32994, 32996, 32997, 32979, 32998, 33022, 33023, 32995};
inline constexpr std::array<int, 4> IDS_MAKROLISTE_SPALTEN = {32895, 32896, 32897, 32898};
inline constexpr int IDS_MAKROLISTE_TITEL = 32893;  // "Liste der BG-Makros"
inline constexpr std::array<int, 3> IDS_BASIS_SPALTEN = {32982, 32983, 32984};
inline constexpr std::array<int, 4> IDS_DATEIVERWALTUNG_SPALTEN = {33474, 33290, 33291, 33477};
inline constexpr std::array<int, 4> IDS_JOB_SPALTEN = {32990, 32991, 32992, 32993};
inline constexpr std::array<int, 8> IDS_WZ_SPALTEN = {32968, 32969, 32970, 32971, 32972, 32973, 32974, 33283};
inline constexpr std::array<int, 7> IDS_WZ_TYPEN = {32962, 32963, 32964, 32965, 32966, 33867, 33559};

// Series production
inline constexpr int IDS_SERIENBEARBEITUNG_TITEL = 33424;  // "Serienbearbeitung"
inline constexpr int IDS_SPANNBOECKE_VERFAHREN = 33425;  // "Spannböcke verfahren!"
inline constexpr int IDS_UEBERTRAGUNG_START_FEHLER = 33426;  // "Fehler beim Starten des Übertragungsprogramms!"

// Trial set-up
inline constexpr int IDS_TESTRUESTEN_TITEL = 33229;  // "Testrüsten"
inline constexpr int IDS_KEIN_BG_MARKIERT = 33078;  // "Sie haben kein BG markiert!"
inline constexpr int IDS_FERTIG = 32961;  // "Fertig"

// Test display and its plan
inline constexpr int IDS_MENUE_GRUPPEN = 34980;  // "&Gruppen"
inline constexpr int IDS_MENUE_TESTBETRIEB = 34981;  // "Test&betrieb" (32951 is "Bearbeitung")
inline constexpr int IDS_GRUPPE = 33236;
inline constexpr int IDS_VERSCHIEBEN = 33237;
inline constexpr int IDS_INDEX_GRUPPE = 33238;
inline constexpr int IDS_ANZAHL = 33269;

// 2D views
inline constexpr int IDS_MAX_ZOOM = 33226;  // "maximale ZOOM-Tiefe erreicht"

// Editor panes
inline constexpr int IDS_KOPFDATEN_UEBERNEHMEN = 33227;
inline constexpr int IDS_SPALTE_WERT = 32909;
inline constexpr int IDS_SPALTE_BEZEICHNUNG = 32910;
inline constexpr int IDS_SYSTEMTABELLE = 32917;
inline constexpr int IDS_ERST_NACH_SPEICHERN = 32918;
inline constexpr int IDS_PROFIL_NICHT_GESPEICHERT = 32908;

// Diagnosis
inline constexpr int IDS_VORHERIGE = 32976;
inline constexpr int IDS_NACHFOLGENDE = 32975;
inline constexpr int IDS_PROTOKOLLDATEIEN = 33297;  // "&Protokolldateien", popup 3 of menu 319

// Job display
inline constexpr int IDS_SPALTE_MAKROS = 32950;  // "Bearbeitungen"
inline constexpr int IDS_SPALTE_ZEILEN = 32884;  // "Kopfzeilen"

// Maintenance: the empty caption of a key bound to nothing
inline constexpr int IDS_KEINE_HILFE = 243;
