#include "oberflaeche/anwendung/KoordinationsAnschluss.h"

#include "oberflaeche/anwendung/KervAnwendung.h"
#include "kern/anwendung/ProduktionsAnschluss.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "oberflaeche/bildschirme/KonfigurationDokument.h"
#include "oberflaeche/bildschirme/KonfigurationFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

namespace {

CKonfigurationFrame* KonfigurationsRahmen(const CKervAnwendung& app)
{
    CMainFrame* r = app.Hauptfenster();
    return r ? qobject_cast<CKonfigurationFrame*>(r->Bildschirme().SucheFenster("CKonfigurationFrame"))
             : nullptr;
}

} // namespace

int CKoordinationsAnschluss::IstBgRuestenUnzulaessig(const std::string& strBgName)
{
    // Without the head list nothing is known of the pass: refused, as before it existed.
    CProgrammKontext& k = m_app.Kontext();
    const CBgKopfListe* liste = k.g_aBgKopfdaten ? k.g_aBgKopfdaten->Liste() : nullptr;
    if (liste == nullptr)
        return 1;
    return ::IstBgRuestenUnzulaessig(*liste, k.m_KonfigurationZeiger.g_pAufspannplatzVerwaltung, strBgName);
}

int CKoordinationsAnschluss::Abruesten(std::size_t nPlatz)
{
    CProduktionsAnschluss* p = m_app.Produktion();
    return p ? p->Abruesten(nPlatz) : 1;
}

std::vector<std::string> CKoordinationsAnschluss::BgNamen(std::size_t nPlatz) const
{
    const CProduktionsAnschluss* p = m_app.Produktion();
    return p ? p->BgNamen(nPlatz) : std::vector<std::string>{};
}

int CKoordinationsAnschluss::ErzeugeHauptprogramm(int nProgramm, int nModus)
{
    CProduktionsAnschluss* p = m_app.Produktion();
    return p ? p->ErzeugeHauptprogramm(nProgramm, nModus) : 1;
}

int CKoordinationsAnschluss::ErzeugeSpannbockVerfahrprogramm()
{
    CProduktionsAnschluss* p = m_app.Produktion();
    return p ? p->ErzeugeSpannbockVerfahrprogramm() : 1;
}

int CKoordinationsAnschluss::PositionenUebernehmen(CSpannbockVerwaltung& verwaltung, int nTyp)
{
    CProduktionsAnschluss* p = m_app.Produktion();
    return p ? p->PositionenUebernehmen(verwaltung, nTyp) : 1;
}

int CKoordinationsAnschluss::ErhoeheIstAnzahl(CAufspannplatz& platz)
{
    CProduktionsAnschluss* p = m_app.Produktion();
    return p ? p->ErhoeheIstAnzahl(platz) : 1;
}

bool CKoordinationsAnschluss::KonfigurationOffen() const { return KonfigurationsRahmen(m_app) != nullptr; }

bool CKoordinationsAnschluss::SpeichereKonfiguration()
{
    CKonfigurationFrame* f = KonfigurationsRahmen(m_app);
    return f && static_cast<CKonfigurationDokument&>(f->Dokument()).Speichere();
}

std::string CKoordinationsAnschluss::Text(int nNr) const { return m_app.Text(nNr); }

void CKoordinationsAnschluss::StatusText(int nFeld, const std::string& text)
{
    if (CMainFrame* pRahmen = m_app.Hauptfenster())
        pRahmen->SetzePaneText(nFeld, QString::fromStdString(text));
}

void CKoordinationsAnschluss::Meldung(const std::string& text)
{
    m_app.Meldung(text, IMeldungen::ESymbol::Keins);
}
