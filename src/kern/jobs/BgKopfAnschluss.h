#pragma once
// The jobs' ports over the program's real head list and clamping places.

#include "kern/datenmodell/BgKopfListe.h"
#include "kern/jobs/BgKopfZugriff.h"
#include "kern/jobs/JobDatei.h"

struct CKonfigurationZeiger;

// Reading, replacing (kind 0) and the job conversion's kind 2 over the one list.
class CBgKopfAnschluss final : public IBgKopfZugriff, public IBgKopfErsetzen {
public:
    explicit CBgKopfAnschluss(CBgKopfListe& liste) : m_liste(liste) {}

    std::size_t Anzahl() const override { return m_liste.Anzahl(); }
    const CBgKopfdaten& Kopf(std::size_t i) const override { return m_liste[i]; }
    void AktualisiereKopf(const CBgKopfdaten& kopf) override
    {
        m_liste.AktualisiereBgKopfListe(0, &kopf);
    }
    void ErsetzeJobKoepfe(const std::vector<CBgKopfdaten>& koepfe) override
    {
        m_liste.AktualisiereBgKopfListe(2, koepfe);
    }
    void LadeJobKoepfe() override { m_liste.AktualisiereBgKopfListe(2, nullptr); }

private:
    CBgKopfListe& m_liste;
};

// The passes on the clamping places of the open configuration (none while it is closed).
class CRuestBelegungAnschluss final : public IRuestBelegung {
public:
    explicit CRuestBelegungAnschluss(const CKonfigurationZeiger& zeiger) : m_zeiger(zeiger) {}
    std::vector<std::pair<std::string, int>> GeruestetePaesse() const override;

private:
    const CKonfigurationZeiger& m_zeiger;
};
