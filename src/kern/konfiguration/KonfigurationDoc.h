#pragma once
// The configuration of the machine and its three archive files: clamping places, clamps, clamp
// data, machine data, machine type and program settings. Finds, upgrades or creates the
// archives, derives machine data from the clamp data and publishes pointers to its members.

#include "kern/konfiguration/KonfigurationRueckfragen.h"
#include "kern/maschinendaten/KonfigurationZeiger.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/maschinendaten/SpannbockDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "kern/spannboecke/KonfigurationSpeicher.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"
#include "plattform/Archiv.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CKonfigurationDoc final : public IKonfigurationSpeicher {
public:
    // The three archives; their file names decide which one a file is.
    enum class Archivart { Konfiguration, MaschineData, ProgrammEinstellungen };

    static constexpr std::string_view strKonfiguration = "Konfiguration";
    static constexpr std::string_view strMaschineData = "MaschineData";
    static constexpr std::string_view strProgrammEinstellungen = "ProgrammEinstellungen";
    static constexpr int nKonfigurationNummer = 5;
    static constexpr int nMaschineDataNummer = 1;
    static constexpr int nProgrammEinstellungenNummer = 1;

    // Text numbers of the questions and messages.
    static constexpr int nFrageKonfigurationNeu = 32923;
    static constexpr int nHinweisKonfigurationNeu = 32922;
    static constexpr int nFrageMaschineDataNeu = 33434;
    static constexpr int nHinweisMaschineDataNeu = 33408;

    // The clearance the clamp positioning keeps on each side of a clamp, set at every load.
    static constexpr double dSpannbockAbstand = 3.0;
    // The most clamps and clamping places the configuration page accepts.
    static constexpr unsigned nMaxAnzahl = 20;

    CKonfigurationDoc(std::filesystem::path konfigurationVerzeichnis,
                      std::filesystem::path sicherungVerzeichnis, CKonfigurationZeiger& zeiger,
                      IKonfigurationRueckfragen& rueckfragen);
    // Clears all six published pointers.
    ~CKonfigurationDoc() override;
    CKonfigurationDoc(const CKonfigurationDoc&) = delete;
    CKonfigurationDoc& operator=(const CKonfigurationDoc&) = delete;

    // Loads the newest archives of the configuration directory, upgrading older ones and
    // creating missing ones after asking. Releases the start lock on every path.
    bool OnNewDocument();
    // The same with the configuration archive given by path.
    bool OnOpenDocument(const std::filesystem::path& pfad);
    // Writes MaschineData_1, its backup, the configuration backup, ProgrammEinstellungen_1 and
    // the given path, in this order; true only when every write succeeded.
    bool OnSaveDocument(const std::filesystem::path& pfad);
    bool SpeichereKonfiguration() override { return OnSaveDocument(m_strPfad); }

    // Stores or loads the records that belong to the archive of this file name. Loading reads
    // into copies and takes them over only when the archive was read completely; false
    // otherwise (nothing changed).
    bool Serialize(plattform::CArchiv& ar, const std::filesystem::path& datei);

    const std::filesystem::path& GetPathName() const { return m_strPfad; }
    bool IsModified() const { return m_bGeaendert; }

    struct Fund {
        std::filesystem::path pfad; // the file found, or base name + "_" + current number
        int nNummer = 0;            // 0 when none was found
    };
    // The newest archive "<name>_<n>" with 1 <= n <= nAktuell in the directory; names with
    // a '.', without '_' or with nothing after it never count, the first of equal numbers wins.
    static Fund SucheNeuesteDatei(const std::filesystem::path& verzeichnis,
                                  std::string_view strName, int nAktuell);
    static Archivart ArtNachName(const std::filesystem::path& datei);
    // The number at the end of a file name ("Konfiguration_3" -> 3); 0 without digits.
    static int NummerAmEnde(const std::filesystem::path& datei);

    // Members, in the order in which they are built.
    CAufspannplatzVerwaltung m_AufspannplatzVerwaltung;
    CSpannbockVerwaltung m_SpannbockVerwaltung;
    std::vector<CSpannbockDaten> m_aSpannbockDaten;
    CZedivorevDaten m_ZedivorevDaten;
    CZedivorevDatenTyp m_ZedivorevDatenTyp;
    CProgrammeinstellungen m_Programmeinstellungen;

private:
    enum class Lesen { gelesen, fehlt, fehler };

    bool Lade(const std::filesystem::path* pOffen);
    Lesen LeseArchiv(const std::filesystem::path& pfad);
    bool LadeArchiv(plattform::CArchiv& ar, Archivart art);
    bool SchreibeArchiv(const std::filesystem::path& pfad);
    bool LadeKonfiguration(const std::filesystem::path& pfad, int nNummer,
                           std::filesystem::path& konfigurationPfad);
    bool LadeMaschineData();
    bool LadeProgrammEinstellungen();
    void LeiteMaschinendatenAb();
    void BerechneMaxima();
    bool BegrenzeAnzahl(std::uint16_t& nAnzahl, std::size_t nSaetze, std::string_view strFeld);
    void GleicheAnzahlenAb(const std::filesystem::path& konfigurationPfad);
    void SetzeSpannbocklisten();
    bool Abbruch();
    std::filesystem::path Pfad(std::string_view strName, int nNummer) const;

    std::filesystem::path m_konfigurationVerzeichnis;
    std::filesystem::path m_sicherungVerzeichnis;
    CKonfigurationZeiger& m_Zeiger;
    IKonfigurationRueckfragen& m_Rueckfragen;
    std::filesystem::path m_strPfad;
    bool m_bGeaendert = false;
};
