#pragma once
// The command numbers of keys, menus and toolbars, each defined here once; a command that several
// screens carry has one name. The platform layer holds them so that every layer reaches the same
// numbers (the installation type and the languages are commands of the configuration's menus).
#include <array>

// Main menu and the keys that every screen's bar repeats (help, diagnosis, back, main menu)
inline constexpr unsigned ID_HILFE = 243;
inline constexpr unsigned ID_JOB = 32822;                  // also the file management's job files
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

// Commands several screens share
inline constexpr unsigned ID_TASTE_INAKTIV = 33502;        // a key bound to nothing: shown, never handled
inline constexpr unsigned ID_VOLLBILD = 32771;
inline constexpr unsigned ID_FENSTER_UEBERLAPPEND = 57650; // "Fenster überlappend" of the window menu
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_DATEI_LADEN = 32832;
inline constexpr unsigned ID_DATEIEN_KOPIEREN = 32833;
inline constexpr unsigned ID_BG_GRUPPE_1 = 32843;          // the screen toolbar's machining groups
inline constexpr unsigned ID_BG_GRUPPE_2 = 32845;
inline constexpr unsigned ID_BG_GRUPPE_3 = 32847;

// The installation type of the workstation as "Konfiguration.txt" names it (g_nSoftwareTyp): a
// machine PC drives the machine and is switched off with the program, an office PC only programs.
inline constexpr int ID_TYP_MASCHINE = 33144;
inline constexpr int ID_TYP_BUERO = 33148;

// Languages of the configuration's menu
inline constexpr int ID_SPRACHE_DEUTSCH = 33115;
inline constexpr int ID_SPRACHE_ENGLISCH = 33117;
inline constexpr int ID_SPRACHE_DAENISCH = 33123;
inline constexpr int ID_SPRACHE_SLOWENISCH = 33501;
inline constexpr int ID_SPRACHE_FINNISCH = 33783;
inline constexpr int ID_SPRACHE_FLAEMISCH = 33125;
inline constexpr int ID_SPRACHE_FRANZOESISCH = 33121;
inline constexpr int ID_SPRACHE_SCHWEDISCH = 33298;

// Production and series production
inline constexpr unsigned ID_TASTE_BELEGUNG = 32891;
inline constexpr unsigned ID_ANSICHT_BELEGUNG = 32889;
inline constexpr unsigned ID_ANSICHT_TEILELISTE = 32890;
inline constexpr unsigned ID_RUESTEN = 33072;
inline constexpr unsigned ID_SPANNBOECKE_VERFAHREN = 32866;
inline constexpr unsigned ID_SERIENBEARBEITUNG = 33422;
inline constexpr unsigned ID_NC_START = 32876;
inline constexpr unsigned ID_NC_RESET = 33057;
inline constexpr unsigned ID_ABRUESTEN = 33051;
inline constexpr unsigned ID_SPANNBOCKPOSITION = 33070;
inline constexpr unsigned ID_TESTRUESTEN = 32859;  // Ctrl+R
inline constexpr unsigned ID_TASTE_TEILELISTE = 32862;

// Trial set-up and job conversion: marking passes
inline constexpr unsigned ID_ALLE_BG = 32877;
inline constexpr unsigned ID_ALLE_BGS = 33062;
inline constexpr unsigned ID_ALLE_BGE = 33064;
inline constexpr unsigned ID_MARKIERUNG_LOESCHEN = 32879;
inline constexpr unsigned ID_NICHT_RUESTBARE = 33076;
inline constexpr unsigned ID_JOB_ERZEUGEN = 32881;

// Machining-pass overview
inline constexpr unsigned ID_BG_EDIT = 32942;
inline constexpr unsigned ID_BG_NEU = 32944;
inline constexpr unsigned ID_BG_KOPIEREN = 32948;
inline constexpr unsigned ID_BG_LOESCHEN = 32946;
inline constexpr unsigned ID_JOB_WANDLUNG = 33060;
inline constexpr unsigned ID_PROFILVERWALTUNG = 32869;

// Editor
inline constexpr unsigned ID_KOPFDATEN = 32850;
inline constexpr unsigned ID_MAKRO_EINFUEGEN = 32851;
inline constexpr unsigned ID_MAKRO_EDITIEREN = 32852;
inline constexpr unsigned ID_STOERANSICHT = 32867;
inline constexpr unsigned ID_CURSOR_POS = 32940;
inline constexpr unsigned ID_BG_SICHERN = 32853;
inline constexpr unsigned ID_FEHLER_INFO = 32839;
inline constexpr unsigned ID_BG_TOTALBILD = 33041;

// Toolbar of the 3D view
inline constexpr unsigned ID_3D = 33110;
inline constexpr unsigned ID_DREHEN = 33111;
inline constexpr unsigned ID_VERSCHIEBEN = 33113;
inline constexpr unsigned ID_3D_ZOOM = 33114;
inline constexpr unsigned ID_VOLUMEN = 33135;

// Test display
inline constexpr unsigned ID_TESTANZEIGE = 32838;
inline constexpr unsigned ID_TESTBETRIEB = 32951;
inline constexpr unsigned ID_EINZELSCHRITT = 32857;
inline constexpr unsigned ID_TESTANZEIGE_TOTALBILD = 32892;

// Clamp positioning
inline constexpr unsigned ID_GRUPPENBILDUNG = 33081;
inline constexpr unsigned ID_UEBERNEHMEN = 33074;
inline constexpr unsigned ID_RUECKSETZEN = 33084;
inline constexpr unsigned ID_LEERBEREICH_ERLAUBT = 33377;
inline constexpr unsigned ID_LEERBEREICH_VERBOTEN = 33378;

// Profile management
inline constexpr unsigned ID_PROFIL_LADEN = 32871;
inline constexpr unsigned ID_SPEICHERN = 33054;
inline constexpr unsigned ID_PROFIL_LOESCHEN = 33048;
inline constexpr unsigned ID_PROFIL_KOPIEREN = 32875;
inline constexpr unsigned ID_PROFIL_NEU = 33050;
inline constexpr unsigned ID_PROFIL_EDITIEREN = 32873;
inline constexpr unsigned ID_PROFIL_SICHERN = 33052;
inline constexpr unsigned ID_SPEICHERN_UNTER = 33137;
inline constexpr unsigned ID_PROFIL_ZOOM = 32885;
inline constexpr unsigned ID_VERGROESSERN = 33131;
inline constexpr unsigned ID_VERKLEINERN = 33132;
inline constexpr unsigned ID_ENDPUNKT = 33099;
inline constexpr unsigned ID_LOTPUNKT = 33101;
inline constexpr unsigned ID_SCHNITTPUNKT = 33105;
inline constexpr unsigned ID_LINIENMITTE = 33107;
inline constexpr unsigned ID_KREISZENTRUM = 33130;

// File management
inline constexpr unsigned ID_PROFILDATEIEN = 33460;
inline constexpr unsigned ID_DXF_DATEIEN = 33461;
inline constexpr unsigned ID_BG_DATEIEN = 33462;
inline constexpr unsigned ID_MAKROS = 33463;
inline constexpr unsigned ID_STATUSDATEIEN = 33464;
inline constexpr unsigned ID_TABELLEN = 33475;
inline constexpr unsigned ID_EIGENE_TABELLEN = 33485;
inline constexpr unsigned ID_DATEIEN_LOESCHEN = 33467;
inline constexpr unsigned ID_SCHREIBSCHUTZ = 33478;
inline constexpr unsigned ID_ALLES_MARKIEREN = 33471;

// Job files
inline constexpr unsigned ID_JOB_LOESCHEN = 32834;
inline constexpr unsigned ID_WANDELN = 32835;
inline constexpr unsigned ID_ANZEIGEN = 32836;
inline constexpr unsigned ID_UMBENENNEN = 33837;
inline constexpr unsigned ID_BARCODE_DRUCKEN = 33056;
inline constexpr unsigned ID_ETIKETTEN_LAYOUT = 33058;
inline constexpr unsigned ID_AKTUALISIEREN = 33886;

// Diagnosis
inline constexpr unsigned ID_DIAGNOSE_LOESCHEN = 32772;
inline constexpr unsigned ID_EINZELN = 32774;
inline constexpr unsigned ID_PROTOKOLL_ERSTE = 32782;  // + 2k for the file k = 0..8 of a page
inline constexpr unsigned ID_PROTOKOLL_SEITENENDE = 32798;  // file 8 of a last page
inline constexpr unsigned ID_PROTOKOLL_ZEHNTE = 32799;  // file 9 of a single page
inline constexpr unsigned ID_VORHERIGE = 32801;
inline constexpr unsigned ID_NACHFOLGENDE = 32803;
inline constexpr unsigned ID_PROTOKOLLDATEIEN = 32874;

// Configuration
inline constexpr unsigned ID_SPANNBOCK_POSITION = 32785;
inline constexpr unsigned ID_INBETRIEBNAHME = 33393;
inline constexpr unsigned ID_ZEDIVOREVDATEN = 32783;
inline constexpr unsigned ID_SPANNBOCK_ALLGEMEIN = 32787;
inline constexpr std::array<unsigned, 12> ID_SPANNBOCK = {32789, 32791, 32793, 32795, 32797, 32804, 32800, 32802, 33087, 33089, 33091, 33093};
inline constexpr unsigned ID_AUFSPANNPOSITIONEN = 32858;
inline constexpr unsigned ID_R_PARAMETER = 33061;
inline constexpr unsigned ID_PROGRAMMEINSTELLUNGEN = 33932;
inline constexpr unsigned ID_MENUE_HILFE = 32886;

// Tool management
inline constexpr unsigned ID_WZ_ANMELDEN = 32777;
inline constexpr unsigned ID_WZ_AENDERN = 32781;
inline constexpr unsigned ID_WZ_ABMELDEN = 32779;
inline constexpr unsigned ID_WZ_SPERREN = 32861;
inline constexpr unsigned ID_WZ_FREIGEBEN = 32863;
inline constexpr unsigned ID_WZ_KOPIEREN = 32887;
inline constexpr unsigned ID_WZ_SORTIEREN = 33413;

// Service and maintenance
inline constexpr unsigned ID_WARTUNG = 33305;
inline constexpr unsigned ID_KOPPELBEREICH = 33147;
inline constexpr unsigned ID_MANUELL = 33399;
inline constexpr unsigned ID_ZENTRALSCHMIERUNG = 33407;
inline constexpr unsigned ID_NC_STATUS = 33389;
inline constexpr unsigned ID_SPANNBOCKSTATUS = 33066;
inline constexpr unsigned ID_QUITTIEREN = 33265;
inline constexpr unsigned ID_EINSTELLUNGEN = 33417;

// NC link test
inline constexpr unsigned ID_NC_FILE_COPY = 33160;
inline constexpr unsigned ID_NC_FILE_DELETE = 33382;
inline constexpr unsigned ID_PROGRAMMANWAHL = 33162;
inline constexpr unsigned ID_NC_INHALT = 33165;
inline constexpr unsigned ID_NC_FILE_HOLEN = 33168;

// Machine screens: manual mode, reference-point run, commissioning
inline constexpr unsigned ID_SPINDEL_TASTEN = 33372;  // manual screen: the spindle key set
inline constexpr unsigned ID_ACHS_TASTEN = 33370;  // commissioning: the axis key set
inline constexpr unsigned ID_REF_AUTO = 33185;
inline constexpr unsigned ID_SPINDEL_WAAGERECHT = 33188;
inline constexpr unsigned ID_SPINDEL_SENKRECHT = 33218;
inline constexpr unsigned ID_VORSCHUB = 33228;
inline constexpr unsigned ID_MESSTASTER_VOR = 33231;
inline constexpr unsigned ID_MESSTASTER_ZURUECK = 33234;
inline constexpr unsigned ID_ACHSE_X = 33241;
inline constexpr unsigned ID_ACHSE_Y = 33243;
inline constexpr unsigned ID_ACHSE_C = 33246;
inline constexpr unsigned ID_ACHSE_Z = 33249;
inline constexpr unsigned ID_KLEMMUNG_C = 33251;
inline constexpr unsigned ID_NC_BEDIENFELD = 33391;
inline constexpr unsigned ID_EILGANG = 33396;
inline constexpr unsigned ID_ACHSE_WZW = 33403;
