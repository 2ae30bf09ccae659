/*
 * Serves the coordination's requests from the windows open at that moment. Each access to a window
 * asks m_app for the main window anew and finds the screen by its frame class, with qobject_cast
 * checking the type. Without the main window or the screen, queries give false and display calls
 * do nothing; texts and messages go straight to m_app.
 */
#include "oberflaeche/anwendung/KoordinationsAnschluss.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDokument.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationFrame.h"
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"

namespace {

// Null both before the main window exists and while the configuration screen is not open; callers
// cannot tell the two apart.
CKonfigurationFrame* KonfigurationsRahmen(const CKervAnwendung& app)
{
    CMainFrame* r = app.Hauptfenster();
    return r ? qobject_cast<CKonfigurationFrame*>(r->Bildschirme().SucheFenster(kRahmenKonfiguration))
             : nullptr;
}

} // namespace

bool CKoordinationsAnschluss::KonfigurationOffen() const { return KonfigurationsRahmen(m_app) != nullptr; }

bool CKoordinationsAnschluss::HoleSchmierimpuls()
{
    CMainFrame* r = m_app.Hauptfenster();
    auto* f = r ? qobject_cast<CServiceFrame*>(r->Bildschirme().SucheFenster(CServiceModell::kRahmen)) : nullptr;
    return f && f->Modell().HoleSchmierimpuls();
}

bool CKoordinationsAnschluss::SpeichereKonfiguration()
{
    CKonfigurationFrame* f = KonfigurationsRahmen(m_app);
    // False means either no open screen or a failed save. The cast relies on
    // RegistriereBildschirme pairing this frame with a CKonfigurationDokument.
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
    // Returns only after the user has closed the box, which runs modally.
    m_app.Meldung(text, IMeldungen::ESymbol::Keins);
}

void CKoordinationsAnschluss::BelegungNeuZeichnen()
{
    CMainFrame* r = m_app.Hauptfenster();
    if (!r)
        return;
    if (auto* f = qobject_cast<CBearbeitungFrame*>(r->Bildschirme().SucheFenster(kRahmenBearbeitung)))
        f->BelegungNeuZeichnen();
}
