#pragma once
// One machining pass in memory: its head, profile and profile contour, the parameter arrays the
// definition language reads, its macro calls and the base entries their evaluation produced.

#include "kern/datenmodell/BasisEintrag.h"
#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/datenmodell/ParameterEintrag.h"
#include "kern/datenmodell/ParameterTabelle.h"
#include "kern/fehler/QEXFehlerInfo.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/profile/ProfilDaten.h"
#include "kern/profile/Seitentabelle.h"
#include "plattform/TextDatei.h"

#include <array>
#include <memory>
#include <vector>

class CBgDaten {
public:
    // Sizes of the parameter arrays after construction.
    static constexpr std::size_t ANZAHL_W = 20, ANZAHL_E = 9, ANZAHL_G = 20, ANZAHL_P = 14;
    static constexpr int STATUS_FEHLER = 2;

    // An empty pass in state 2: G18 = 1.0 (kind 4, no axis), the side table unchanged,
    // version 6.0.
    CBgDaten();
    // Deep copies: the copy owns copies of every macro call and base entry, which point back
    // to it; links between base entries resolve inside the copy. The calls' W, G and P slots
    // stay empty until their next evaluation.
    CBgDaten(const CBgDaten& q);
    CBgDaten& operator=(const CBgDaten& q);
    // Deletes the macro calls first, then the base entries.
    virtual ~CBgDaten();

    // The orientation the profile reader needs: this pass's side table and the absolute axes
    // that its top side (row 1, first rotation) gives X, Y and Z.
    SProfilAusrichtung ProfilAusrichtung() const;

    // The base entry with that identity among this pass's entries, or nullptr.
    CBasisEintrag* FindeBasisEintrag(CBasisEintrag::Kennung nKennung) const
    {
        return CBasisEintrag::Finde(m_aBasisEintraege, nKennung);
    }
    // Index of the entry in m_aBasisEintraege, or -1 when it is none of this pass's.
    int IndexVon(const CBasisEintrag* pEintrag) const;

    // State 0, 1 or 2: the worst state of the macro calls while head and profile are valid,
    // else 2. Stored in m_nStatus and returned.
    int ErmittleStatus();
    // The record that explains the state: the pass's own, the profile's, then the first macro
    // call's; nullptr when none holds an error.
    const CQEXFehlerInfo* GibErstenFehler() const;

    // Deletes base entry nIndex and keeps every macro call's index list pointing at the same
    // entries; 1 for an index outside the list.
    int LoescheBasisEintrag(int nIndex);
    // Deletes macro call nIndex with all its base entries; 1 for an index outside the list.
    int LoescheMakroAufruf(int nIndex);

    // P0..P12 from the profile's envelope and collision curve and the clamps' support height.
    int BerechneSystemParameter();
    // E0..E8 of the table's E array for a face, from its P array.
    static int BerechneSeitenParameter(const CParameterTabelle& tabelle, int nSeite, int nDrehung,
                                       bool bTausch);
    // Four lines on a layer "PROFIL" outlining the collision section, for a profile without
    // a drawing.
    static void ErzeugeErsatzKontur(CDxfZeichnung& zeichnung, double dHoehe, double dBreite);

    // Writes the pass file, replacing an old one as a whole or not at all. 0 when written;
    // 1 with error 3001/1 (the old file untouched) otherwise. After a successful write the
    // program's head list (when the environment names one) gets this head.
    int SchreibeDatei(const std::filesystem::path& pfad);
    // Reads the head lines of a pass file; nullptr with the error record filled on an error.
    // Without bSchliessen the file stays open at the first "Macro-Aufruf" line (the line
    // counter at the line before it).
    std::unique_ptr<CBgKopfdaten> LeseKopfdaten(const std::filesystem::path& pfad, bool bSchliessen);
    // Loads the whole file, binds the profile and evaluates every macro call with nAuftrag.
    // 0 when head and profile were read (faulty calls then give state 2), 1 otherwise.
    int LeseDatei(const std::filesystem::path& pfad, int nAuftrag);
    // Reads the macro-call block whose first line is zeile and evaluates the call; on success
    // zeile is the line after the block (empty at the end of the file). 1 on an error.
    int LeseMakroAufruf(std::string& zeile, int nAuftrag);

    // Appends this pass file's job lines to the job file the caller holds: one 'S' line of
    // 69 characters and one 'B' line per macro call, all of them or none. 0 when appended;
    // 1 with the error record filled. Needs no loaded pass.
    int SchreibeJobEintrag(const std::filesystem::path& pfad, plattform::CTextSchreiber& job);
    // Turns the macro-call block whose first line is zeile into one 'B' line appended to
    // zeilen; zeile then holds the line after the block (empty at the end of the file).
    // 1 with the error record filled.
    int SchreibeJobMakroZeile(std::string& zeile, std::vector<std::string>& zeilen);

    // Applies the current profile record (contour, X extents, system parameters) and evaluates
    // every macro call again; 1 when the profile or the head is invalid (state 2). A failing
    // call gives state 2 and the others are still evaluated.
    int AktualisiereProfil(int nAuftrag);
    // Evaluates one macro call of the pass again, replacing its base entries. 0 or 1.
    int WerteMakroAufrufAus(CMakroEintrag& aufruf, int nAuftrag);

    // What the base entries of the pass use of the program; not owned, copied with the pass.
    const CBasisUmgebung* m_pUmgebung = nullptr;
    // The macro files of the calls, while the pass file is read; not owned.
    CMakroDateiPuffer* m_pMakroPuffer = nullptr;

    CDxfZeichnung m_Kontur;          // the profile section drawing or its substitute
    int m_nStatus = STATUS_FEHLER;   // 0 loaded without error, 1 see the evaluation, 2 error
    // Owned; the macro calls' index lists point into this array.
    std::vector<std::unique_ptr<CBasisEintrag>> m_aBasisEintraege;
    // Owned; one per "Macro-Aufruf" block, in file order.
    std::vector<std::unique_ptr<CMakroEintrag>> m_aMakroEintraege;
    CProfilDaten m_ProfilDaten;
    CBgKopfdaten m_Kopfdaten;
    // Slots W, E, V, G, P, U point at this pass's own arrays; O, S, T stay empty.
    CParameterTabelle m_ParameterTabelle;
    CParameterArray m_aU;            // parameters of the macro call being read or evaluated
    plattform::CTextLeser m_Datei;   // the pass file while it is read
    int m_nZeilenzaehler = 0;        // the line last read, for error records
    double m_dDateiVersion = 6.0;
    CSeitentabelle m_anSeitentabelle = SeitentabelleGrundstellung();
    std::array<double, 3> m_adVersatz{}; // added to relative parameters of macro calls
    CParameterArray m_aG;            // general values
    CParameterArray m_aP;            // profile values
    CParameterArray m_aE;            // side values of the macro call being read
    CParameterArray m_aV;            // variables
    CParameterArray m_aW;            // further values
    CQEXFehlerInfo m_Fehler;

    // --- What the NC writer, the bodies and the clamping places keep with the pass ---
    double m_dLaenge = 0.0;          // length of the profile piece, mm
    short m_nAufspannplatz = -1;     // clamping place the pass is set up on; -1 none
    signed char m_bGespiegelt = 0;
    int m_nAnsichtswinkel = 0;       // degrees
    // Collision box: X from the profile start, Y and Z as the profile gives them, mm.
    std::array<double, 3> m_adKollisionMin{}, m_adKollisionMax{};

private:
    IFehlerSenke* Sofort() const;
    // Fills the error record with the line counter, shows it when errors are shown at once.
    int Fehler(int nOrt, short nNr, const std::string& zeile, const std::string& info = {});
    bool LeseZeile(std::string& zeile);
    // Steps of LeseKopfdaten: the next head line (nMerker where it starts), the clamp presets.
    bool NaechsteKopfzeile(std::string& zeile, std::size_t& nMerker);
    bool LeseSpannbockvorgaben(CBgKopfdaten& kopf, std::string& zeile, std::size_t& nMerker,
                               bool& bDateiende, std::string& strInfo);
    // The head of a macro call, from its "Macro-Aufruf" line to the parameter count, into
    // 'aufruf'; sizes m_aU. The job line (bFuerJob) takes no quarter turn and no Z mirror.
    int LeseMakroKopf(std::string& zeile, CMakroAufrufDaten& aufruf, bool bFuerJob);
    void BildeSeite(CMakroAufrufDaten& aufruf);
    void LadeKontur();
    void VerbindeTabelle();
    void LoescheEintraege();
};
