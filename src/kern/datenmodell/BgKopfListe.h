#pragma once
// The program-wide list of machining-pass heads (g_aBgKopfdaten): one head per pass file of the
// order directory, sorted by name, so that the screens can show and check every pass without
// loading it. Runs on the user-interface thread only; the list has no lock.

#include "kern/datenmodell/BgKopfdaten.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class IFehlerSenke;
class IStatusDatei;

// The screens that show the list, in the order they are refreshed.
enum class EBgListenFenster { BgCreate, Bearbeitung, JobWandlung };

// Refreshes one screen's open document (UpdateAllViews); the user interface looks the screen up
// and does nothing when it is not open. Hint 1 with a name: the entry of that name changed or
// disappeared; hint 0: the whole list may have changed.
class IBgListenFenster {
public:
    virtual ~IBgListenFenster() = default;
    virtual void AktualisiereFenster(EBgListenFenster fenster, long nHinweis,
                                     const std::string* pBgName) = 0;
};

// A progress bar as a loading loop drives it: position, range, step width, one step.
class IFortschrittsbalken {
public:
    virtual ~IFortschrittsbalken() = default;
    virtual void SetzePosition(int nPosition) = 0;
    virtual void SetzeBereich(int nVon, int nBis) = 0;
    virtual void SetzeSchrittweite(int nSchritt) = 0;
    virtual void Schritt() = 0;
};

struct CBgKopfListeUmgebung {
    const std::string* pAuftragVerzeichnis = nullptr; // g_strAuftragVerzeichnis
    // Null while there is no main window: then nothing is refreshed.
    IBgListenFenster* pFenster = nullptr;
    IStatusDatei* pStatus = nullptr;                  // told of every head added or replaced
    IFehlerSenke* pFehler = nullptr;                  // the error dialog
    const bool* pbFehlerAnzeigen = nullptr;           // g_bFehlerAnzeigen: head errors at once
};

class CBgKopfListe {
public:
    // Pass files of the order directory, and those the job conversion writes.
    static constexpr const char* MUSTER_ALLE = "BG??????.??";
    static constexpr const char* MUSTER_JOB = "BGS?????.??";
    // A file whose upper-case name is already taken: left, not listed, reported once.
    static constexpr int FEHLERORT_UMBENENNUNG = 3013;

    explicit CBgKopfListe(CBgKopfListeUmgebung umgebung = {}) : m_umgebung(umgebung) {}
    CBgKopfListe(const CBgKopfListe&) = delete;
    CBgKopfListe& operator=(const CBgKopfListe&) = delete;

    // Kind 0: with a head add or replace it, without reload every pass file; kind 1: with a
    // head remove it (the order stays), without empty the list; kind 2 without heads: reload
    // the "BGS" files. The head is copied. Returns 0.
    int AktualisiereBgKopfListe(int nArt, const CBgKopfdaten* pKopf,
                                IFortschrittsbalken* pFortschritt = nullptr);
    // Kind 2 with the heads of a job: they replace every "BGS" entry.
    int AktualisiereBgKopfListe(int nArt, const std::vector<CBgKopfdaten>& koepfe);

    // Flag setters of the entry of that name; a name not listed changes nothing. The first two
    // refresh the screens only when the flag changes, the symbol never.
    void SetzeBgRuestFehler(int nWert, const std::string& strBgName);
    void SetzeBgTestruestMerker(int nWert, const std::string& strBgName);
    void SetzeBgListenSymbol(int nWert, const std::string& strBgName);

    // The three screens in order; the job creation screen always with hint 0.
    void AktualisiereBgListenFenster(long nHinweis, const std::string* pBgName);

    // Byte order of the names (case-sensitive); <0, 0, >0.
    static int VergleicheBgKopfdaten(const CBgKopfdaten& a, const CBgKopfdaten& b);

    std::size_t Anzahl() const { return m_aKoepfe.size(); }
    const CBgKopfdaten& operator[](std::size_t i) const { return *m_aKoepfe[i]; }
    // Index of the entry of that name (binary search), or -1.
    long SucheIndex(const std::string& strBgName) const;
    const CBgKopfdaten* Suche(const std::string& strBgName) const;

    CBgKopfListeUmgebung& Umgebung() { return m_umgebung; }

private:
    CBgKopfdaten* SucheVeraenderbar(const std::string& strBgName);
    // Replaces the entry of that name or inserts a new one in its sorted place.
    void Setze(const CBgKopfdaten& kopf);
    void LadeDateien(int nArt, IFortschrittsbalken* pFortschritt);
    void EntferneJobKoepfe();
    void SetzeVariantenMerker();

    CBgKopfListeUmgebung m_umgebung;
    std::vector<std::unique_ptr<CBgKopfdaten>> m_aKoepfe;
};
