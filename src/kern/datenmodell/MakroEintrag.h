#pragma once
// One macro call of a machining pass in memory: its call data, parameter arrays and error
// records, the head reader and defaults writer of its macro file and its value-table reader.

#include "kern/fehler/FehlerSenke.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/datenmodell/MakroAufrufDaten.h"
#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/datenmodell/Seitentransformation.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

class CBgDaten;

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
    // error object filled (shown through pSofort when given).
    int LeseTabelle(IFehlerSenke* pSofort);

    // The row count of the macro's first system table (01 to 49); -1 when there is none, 0
    // when it cannot be read (the table error object holds why).
    int GibSystemTabellenAnzahl(IFehlerSenke* pSofort);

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
    // Records an error of the macro file (state and own state 2) and shows it when asked.
    int Fehler(int nOrt, short nNr, const std::string& zeilentext, IFehlerSenke* pSofort,
               const std::string& info = {}, const std::string& wert = {});
    int TabellenFehler(int nOrt, short nNr, const std::string& zeilentext, IFehlerSenke* pSofort,
                       const std::string& info = {});
    // Converts an older macro file; 1 with the converter's record taken over when that fails.
    int KonvertiereWennNoetig(IFehlerSenke& senke);
};
