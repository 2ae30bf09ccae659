#pragma once
// The value-table pane of the pass editor (mode 4, left) without its window: the table of the
// current macro call read into rows, edited own tables written back (the comment run of an old
// file kept, a new file with the dated eight-line header), the save query, "e&dit" and
// "&neu" with the rules of the table-index dialog.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgScheibenFragen.h"
#include "plattform/TextNummern.h"
#include "plattform/Wanduhr.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CBgMakroTabelleModell {
public:
    static constexpr int IDC_NAME = 1251, IDC_INFO1 = 1248, IDC_INFO2 = 1249, IDC_LISTE = 1247, IDC_EDIT = 1377,
                         IDC_NEU = 1329, IDC_SICHERN = 1258;
    // The table-index dialog (template 211).
    static constexpr int IDD_TABELLENINDEX = 211, IDC_PRAEFIX = 1256, IDC_INDEX = 1254;
    static constexpr int ERSTER_EIGENER_TABELLENINDEX = 50;
    // Answers of the save query.
    static constexpr int GESICHERT = 6, VERWORFEN = 7, ABGEBROCHEN = 2, SCHREIBFEHLER = 3;

    struct SZeile {
        int n = 0;            // row number (item data)
        std::string strWert;  // "%7.1f" as read, or as entered
        std::string strText;
    };

    CBgMakroTabelleModell(CBgDatenDokument& dok, IBgScheibenFragen& ui, const plattform::IWanduhr& uhr);

    // "T%s.%s" of a macro file name (its first letter dropped) and a table index.
    static std::string TabellenName(const std::string& strMakroDatei, const std::string& strIndex);
    // Tenths of a value as the file stores them, truncated toward zero; a value read from the
    // file and shown "%7.1f" gives its tenths back unchanged.
    static long Zehntel(double d);
    // Whether those tenths fit the file's field, which the pane and the evaluation read back
    // as an int (so neither infinity nor 1e30 does).
    static bool ZehntelPassen(double d);

    // Reads the current call's table into the pane (the update).
    void LeseTabelle();
    // Writes the shown table to its file; 0 written, 1 not (the old file as it was): also when
    // the shown table could not be read or the old file cannot be read for its comment run.
    int SchreibeTabelle();
    int TabelleSichern(bool bFragen);
    bool DatenUebernehmen(bool bFragen);

    // "e&dit": own tables become editable (32918), system tables not (32917); read again.
    void Editieren();
    // "&neu" with the index typed in the dialog: false keeps the dialog open (the index was
    // refused or names an existing file, the message shown).
    bool Neu(const std::string& strIndex);
    // The dialog's prefix: the letter T, the macro number and the dot.
    std::string Praefix() const { return m_strName.substr(0, 8); }

    // The info edits were left with this text; false when the file's code page cannot hold
    // one of its characters (message, the line stays as it was).
    bool SetzeInfo(int nZeile, const std::string& strText);
    // A cell of column 1 (value) or 2 (text) edited in place; a value that is no number, or
    // whose tenths do not fit the file, is refused with 61713, a text with a character the
    // file's code page cannot hold with its own message; the cell stays as it was.
    bool SetzeZelle(std::size_t nZeile, int nSpalte, const std::string& strText);

    const std::string& Name() const { return m_strName; }
    const std::string& Info(int nZeile) const { return nZeile == 1 ? m_strInfo1 : m_strInfo2; }
    const std::vector<SZeile>& Zeilen() const { return m_aZeilen; }
    bool EditModus() const { return m_bEditModus; }
    bool Geaendert() const { return m_bGeaendert || m_bListeGeaendert; }
    CMakroEintrag* Aufruf() const { return m_dok.pAufruf; }
    void Schliessen() { m_bSchluss = true; }

private:
    // A table file as the pane reads it. Its lines keep their bytes (line end included, a byte
    // order mark apart) so that a save writes back what the user did not edit as it stood.
    struct SDatei {
        std::string strName; // the table it was read for; empty when none was
        std::string bytes;   // the whole file as read
        bool bBom = false;
        // UTF-8, or code page 1252: decided once for the lines a save keeps.
        bool bUtf8 = false;
        std::vector<std::string> kommentar; // the leading comment run
        std::optional<std::string> info[2];
        std::string infoText[2];
        std::optional<std::string> anzahl; // the count line, while it counts the rows read
        std::vector<SZeile> zeilen;
        std::vector<std::string> roh; // the rows' lines
    };
    static SDatei Zerlege(std::string_view bytes);

    std::filesystem::path Pfad() const;
    // Whether the table's file can hold the text; else the message naming the character.
    bool Speicherbar(const std::string& strText);

    CBgDatenDokument& m_dok;
    IBgScheibenFragen& m_ui;
    const plattform::IWanduhr& m_uhr;
    std::string m_strName;
    std::string m_strInfo1, m_strInfo2;
    std::vector<SZeile> m_aZeilen;
    bool m_bEditModus = false;
    bool m_bGeaendert = false;
    // A cell was edited: stays set for the life of the pane, so each later commit asks.
    bool m_bListeGeaendert = false;
    bool m_bSchluss = false;
    // The table's file exists but was not read: its rows are not the ones shown.
    bool m_bUnvollstaendig = false;
    SDatei m_gelesen;
};
