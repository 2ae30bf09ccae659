#pragma once
// The program's head list as the start-up loads and the shutdown empties it.

#include "kern/anwendung/Fortschritt.h"
#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgKopfListe.h"

class CBgKopfListeStart final : public IBgKopfListe {
public:
    explicit CBgKopfListeStart(CBgKopfListeUmgebung umgebung) : m_liste(umgebung) {}

    // Reloads every pass file of the order directory, moving the start-up's bar.
    void LadeAlle(CFortschritt& fortschritt) override;
    void Leere() override { m_liste.AktualisiereBgKopfListe(1, nullptr); }
    CBgKopfListe* Liste() override { return &m_liste; }

private:
    CBgKopfListe m_liste;
};

// The start-up window's bar as the head list drives it.
class CStartFortschrittsbalken final : public IFortschrittsbalken {
public:
    explicit CStartFortschrittsbalken(IStartAnzeige& anzeige) : m_anzeige(anzeige) {}
    void SetzePosition(int nPosition) override;
    void SetzeBereich(int nVon, int nBis) override { m_anzeige.SetzeBereich(nVon, nBis); }
    void SetzeSchrittweite(int nSchritt) override { m_nSchritt = nSchritt; }
    void Schritt() override { SetzePosition(m_nPosition + m_nSchritt); }

private:
    IStartAnzeige& m_anzeige;
    int m_nPosition = 0;
    int m_nSchritt = 0;
};
