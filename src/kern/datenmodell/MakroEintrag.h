#pragma once
// One macro call of a machining pass in memory: its call data, parameter arrays and error
// records, the head reader and defaults writer of its macro file and its value-table reader.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/datenmodell/MakroAufrufDaten.h"
#include "kern/datenmodell/MakroDatei.h"
#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/datenmodell/Seitentransformation.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

class CBgDaten;
class CMakroDateiPuffer;
class CBasisEintrag;

// One jump label of a macro file, known for one evaluation.
struct CMakroSprungziel {
    int m_nZeile = 0;            // the label line's number
    std::string m_strLabel;      // exactly as written
    std::size_t m_nPosition = 0; // the file position after the label line
};

class CMakroEintrag {
public:
    // Row s of the side table: the side that side s of the macro lands on, and the rotation of
    // that side for each of the four quarter turns.
    using SeitenZeile = SSeitenZeile;

    // The messages of the value-table check (German string table, 33907).
    static constexpr const char* TEXT_TABELLENANZAHL =
        "Achtung die Anzahl der Tabelleneinträge der Tabelle %s stimmt nicht mit den der "
        "Belvarsystemtabellen überein! Bitte Tabelleneinträge anpassen!";

    CMakroEintrag();
    CMakroEintrag(const CMakroEintrag& andere);
    // Copies everything but the W, G and P slots of the table, which stay empty until the next
    // evaluation; the copy's table points at the copy's own arrays.
    CMakroEintrag& operator=(const CMakroEintrag& andere);

    // Reads the head of the macro file into the call (table index, default side, rotation and
    // mirror bits) and one record per "Parameter Definition" line into array. 0 on success,
    // 1 with the error object filled and the state 2. An older file is converted first; the
    // converter shows its messages through senke, the reader only when bFehlerAnzeigen.
    int LeseKopf(CParameterArray& array, IFehlerSenke& senke, bool bFehlerAnzeigen);

    // Rewrites the macro file so that the call's table index, side, orientation and the values
    // of array become the macro's defaults. A call in state 2 writes nothing and gives 0.
    // The file is replaced as a whole or not at all.
    int SchreibeParameterVorgaben(const CParameterArray& array, IFehlerSenke& senke,
                                  bool bFehlerAnzeigen);

    // Reads the call's value table into the O array; 0 when read completely, 1 with the table
    // error object filled (shown through pSofort when given). With the buffer of the pass being
    // read, the table is read from there.
    int LeseTabelle(IFehlerSenke* pSofort, CMakroDateiPuffer* pPuffer = nullptr);

    // The row count of the macro's first system table (01 to 49); -1 when there is none, 0
    // when it cannot be read (the table error object holds why).
    int GibSystemTabellenAnzahl(IFehlerSenke* pSofort);

    // Evaluates the macro file for this call with the owner's parameter table (its U array
    // holds the call's parameter values) and job code 8 to 11: creates the call's base entries
    // in the owner. 0 when the file was evaluated to its end or to "Auswertung beenden"; 1 on
    // an error and on "Auswertung abbrechen". The macro file stays open; Schliesse closes it.
    int Auswerten(const CParameterTabelle& tabelle, int nAuftrag);
    void Schliesse() { m_Datei.Schliesse(); }

    // The call's own state raised by its base entries' statuses; 2 while it has none, its
    // block was faulty or its value table could not be read. Stored and returned.
    int ErmittleStatus();
    // The call's first error record: its own, its table's, then its first faulty base entry's.
    const CQEXFehlerInfo* GibErstenFehler() const;

    // Sets the position-memory flags or the feed parameter from the target of the plain
    // assignment line just executed.
    void PruefePositionsspeicher(const std::string& zeile);
    // Reads one "Basiselementaufruf" block (zeile holds its first line) and creates its base
    // entry; zeile then holds the line after the block. 1 when the block's structure is broken.
    int RufeBasiselementAuf(std::string& zeile, int nSpiegelBits, int nAuftrag);
    // Executes one "Sprungziel" or "Sprungbedingung" line on the macro file.
    int WerteSprungAus(const std::string& zeile, int nDrehung,
                       std::vector<CMakroSprungziel>& ziele);

    // A macro file whose backward jumps never stop is ended after this many executed lines.
    static constexpr long MAX_AUSGEFUEHRTE_ZEILEN = 100000;

    // The path of the macro file, and of the value table with the given index.
    std::filesystem::path MakroPfad() const;
    std::filesystem::path TabellenPfad(const std::string& strIndex) const;

    // 0 evaluated without fault, 1 aborted by the macro, 2 error (also after construction).
    int m_nStatus = 2;
    int m_nEigenerStatus = 2;
    bool m_bTestausgabe = false;
    int m_nAuswertungBegonnen = 0;
    int m_nEinlesenKomplett = 1;
    // The macro-file line last read; the line number of every error record.
    int m_nZeile = 0;
    CMakroAufrufDaten m_AufrufDaten;
    CSeitenTabelle m_aSeiten = SeitenTabelleIdentitaet();
    std::array<double, 3> m_adNullpunkt{0.0, 0.0, 0.0};
    CParameterArray m_aE;
    CParameterArray m_aU;
    CParameterArray m_aV;
    CParameterArray m_aO;
    CParameterArray m_aS;
    CParameterArray m_aT;
    CParameterTabelle m_Tabelle;
    CQEXFehlerInfo m_FehlerInfo;
    CQEXFehlerInfo m_TabellenFehlerInfo;
    // The machining pass the call belongs to; not owned.
    CBgDaten* m_pBesitzer = nullptr;
    // Index in the owner's base-entry list of every base entry the last evaluation created.
    std::vector<std::uint16_t> m_aBasisIndizes;

private:
    void VerbindeTabelle();
    IFehlerSenke* Sofort() const;
    // The buffer of the pass file being read, or nullptr; only where the owner is a real pass.
    CMakroDateiPuffer* Puffer() const;
    // An error of the parameter language: the record is filled, the line number is added.
    int FehlerNachAufruf();
    int WerteAus(int nAuftrag);
    int LeseWerkzeugblock(std::string& zeile, int nAuftrag);
    // Statements of WerteAus that read lines of their own; zeile then holds the first line
    // that is not theirs, bDateiende when the file ended.
    int LeseTestausgabe(std::string& zeile, bool& bDateiende);
    int LeseMakroParameter(std::string& zeile, bool& bDateiende);
    int LeseNullpunkt(std::string& zeile, bool& bDateiende);
    int PruefeSpiegelachsen(const std::string& zeile);
    int SucheMakroName(std::string zeile);
    int RegistriereSprungziel(const std::string& zeile, std::vector<CMakroSprungziel>& ziele,
                              int nOrtDoppelpunkt, int nOrtLaenge, int nOrtDoppelt,
                              bool& bNeuOderGleich);

    // The reading of one "Basiselementaufruf" block, step by step (MakroBasiselement.cpp).
    class CBasisaufruf;

    // The macro file while an evaluation runs.
    CMakroDatei m_Datei;
    // Records an error of the macro file (state and own state 2) and shows it when asked.
    int Fehler(int nOrt, short nNr, const std::string& zeilentext, IFehlerSenke* pSofort,
               const std::string& info = {}, const std::string& wert = {});
    int TabellenFehler(int nOrt, short nNr, const std::string& zeilentext, IFehlerSenke* pSofort,
                       const std::string& info = {});
    // Converts an older macro file; 1 with the converter's record taken over when that fails.
    // With the buffer of the pass being read, the version check reads the file from there.
    int KonvertiereWennNoetig(IFehlerSenke& senke, CMakroDateiPuffer* pPuffer = nullptr);
};
