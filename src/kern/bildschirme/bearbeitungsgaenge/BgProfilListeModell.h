#pragma once
// The profile pane of the pass editor (mode 5, right) without its window: the profile chosen
// from the program's profile list, the envelope fields of form 207 as texts, the commit that
// switches the pass to another profile or writes edited values into the pass's own profile
// record, and the save query that carries them into the program's profile and its file.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgScheibenFragen.h"
#include "plattform/Geraetekontext.h"
#include "plattform/TextNummern.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CBgProfilListeModell {
public:
    static constexpr int IDC_PROFIL = 1236, IDC_EDITIEREN = 1227, IDC_SICHERN = 1337, IDC_SKIZZE = 1128,
                         IDC_SPANNABSTAND = 1240, IDC_INFO = 1238, IDC_NIEDERHALTER = 1246;
    // The eight envelope fields: collision height min/max, width min/max, then the machining
    // envelope in the same order.
    static constexpr std::array<int, 8> IDC_HUELLE = {1225, 1303, 1307, 1228, 1312, 1371, 1313, 1233};
    // Answers of the save query.
    static constexpr int GESICHERT = 6, VERWORFEN = 7, ABGEBROCHEN = 2, SCHREIBFEHLER = 3;
    static constexpr std::size_t MAX_NAME = 9;

    struct SFelder {
        std::string strSpannabstand, strInfo;
        std::array<std::string, 8> aHuelle;
        bool bNiederhalter = false;
    };

    // pProfile: the program's profile list (g_aProfilDaten); null for none.
    CBgProfilListeModell(CBgDatenDokument& dok, IBgScheibenFragen& ui, std::vector<CProfilDaten>* pProfile);

    // The initial update: the chosen name from the head, the entries, the copy, the fields.
    void ErsteAnzeige();
    // Loads the fields from the pass's profile record.
    void Fuelle();
    SFelder& Felder() { return m_f; }
    const SFelder& Felder() const { return m_f; }

    // The combo box: "%s   %s" per profile (all of them with input, else only the chosen one),
    // sorted, and the entry of the chosen profile (-1 none).
    const std::vector<std::string>& Eintraege() const { return m_aEintraege; }
    int GewaehlterEintrag() const;
    const std::string& Name() const { return m_strName; }
    // An entry was chosen (selection or leaving the box): its name becomes the chosen one and
    // the pane commits without questions. False when the commit refused.
    bool WaehleEintrag(const std::string& strEintrag);
    // The entry that begins with the typed text, searched from nAb on; -1 when none.
    static int SucheProfilEintrag(const std::vector<std::string>& aEintraege, int nAb, const std::string& strGetippt);

    bool Eingabe() const { return m_bEingabe; }
    void SetzeEingabe(bool b) { m_bEingabe = b; }
    bool EditModus() const { return m_bEditModus; }
    bool SpeichernOffen() const { return m_bSpeichernOffen; }

    // "e&ditieren": the values writable, then 32918.
    void Editieren();
    // "s&ichern": commit with questions, edit mode off, the fields reloaded.
    bool Sichern();
    bool DatenUebernehmen(bool bFragen);
    int FehlerFeld() const { return m_nFehlerFeld; }
    // The save query: GESICHERT, VERWORFEN, ABGEBROCHEN or SCHREIBFEHLER.
    int ProfilSichern(bool bFragen);

    // The 130 x 160 sketch: yellow against a fixed stop, else white; the two black bars; the
    // pass's contour fitted into the area between them, or the envelopes without a contour.
    static constexpr int SKIZZE_BREITE = 130, SKIZZE_HOEHE = 160;
    static void ZeichneSkizze(plattform::CGeraetekontext& dc, const CBgDaten& bg);

    // Tells the head-data pane that the pass changed under it.
    std::function<void()> beiKopfGeaendert;
    void Schliessen() { m_bSchluss = true; }

private:
    CProfilDaten* Suche(const std::string& strName) const;
    bool Lese(CProfilDaten& p);
    void KopfGeaendert();
    void FuelleEintraege();

    CBgDatenDokument& m_dok;
    IBgScheibenFragen& m_ui;
    std::vector<CProfilDaten>* m_pProfile;
    SFelder m_f;
    std::vector<std::string> m_aEintraege;
    std::string m_strName;
    CProfilDaten m_kopie;
    bool m_bEingabe = false;
    bool m_bSchluss = false;
    bool m_bEditModus = false;
    bool m_bSpeichernOffen = false;
    int m_nFehlerFeld = 0;
};
