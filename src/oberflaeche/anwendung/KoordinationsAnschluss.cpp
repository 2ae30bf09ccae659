#include "oberflaeche/anwendung/KoordinationsAnschluss.h"

#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/rahmen/MainFrame.h"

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
