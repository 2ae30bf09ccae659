/*
 * Runs the main menu screen. Keys, toolbar and enables come from static functions of CStartModell,
 * which get this frame as the interface to call back, so a command goes from OnBefehl() through
 * the model to Referenzpunktfahrt() or Beenden(). Beenden() asks with a dialog, turns the answer
 * into an action and closes the main frame, which may refuse.
 */
#include "oberflaeche/bildschirme/verwaltung/StartFrame.h"

#include "kern/rahmen/BeendenAktion.h"
#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/bildschirme/verwaltung/BeendenApp.h"
#include "oberflaeche/bildschirme/verwaltung/StartView.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/TextNummern.h"

#include <QLabel>

CStartFrame::CStartFrame(CMainFrame& rahmen, CBildschirmDoc& dokument)
    : CBildschirmFrame(rahmen, dokument)
{
    setObjectName(QStringLiteral("272"));
    BaueTexteNeu();
    setWidget(new CStartView(this));
}

// Kept apart from the constructor, so the title can be fetched again when the texts change.
void CStartFrame::BaueTexteNeu()
{
    const std::string titel = Hauptrahmen().Umgebung().Text(IDS_HAUPTMENUE);
    setWindowTitle(QString::fromUtf8(titel.data(), static_cast<qsizetype>(titel.size())));
}

void CStartFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(CStartModell::TOOLBAR_STREIFEN, CStartModell::ToolBar(),
                          CStartModell::TOOLBAR_MODUS);
    ZeigeTasten(CStartModell::Tasten());
}

bool CStartFrame::BehandeltBefehl(unsigned nBefehl) const
{
    return CStartModell::IstFreigegeben(nBefehl, *this);
}

bool CStartFrame::OnBefehl(unsigned nBefehl) { return CStartModell::OnBefehl(nBefehl, *this); }

void CStartFrame::Referenzpunktfahrt()
{
    Hauptrahmen().Bildschirme().AktiviereOderOeffneBildschirm(
        CStartModell::REFERENZ_RAHMEN, CStartModell::REFERENZ_DOKUMENT, {}, true);
}

void CStartFrame::Beenden()
{
    CMainFrame& r = Hauptrahmen();
    CBeendenApp dlg(&r);
    const int nErgebnis = dlg.exec();
    switch (BeendenAktion(nErgebnis, r.Umgebung().SoftwareTyp())) {
    case EBeendenAktion::Nichts:
        break;
    case EBeendenAktion::BeendenMitHinweis: {
        const std::string text = r.Umgebung().Text(IDS_BITTE_WARTEN);
        // The label becomes a child of the view if there is one, so it lies above the view's
        // content and is destroyed with it.
        QWidget* flaeche = widget() ? widget() : this;
        auto* hinweis = new QLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                   flaeche);
        hinweis->setFrameShape(QFrame::Box);
        hinweis->setAlignment(Qt::AlignCenter);
        hinweis->setAutoFillBackground(true);
        // Leaves 200 pixels at the left and right and 100 above and below: an area of 1000 x 600
        // gives a label of 600 x 400.
        hinweis->setGeometry(flaeche->rect().adjusted(200, 100, -200, -100));
        hinweis->show();
        // show() leaves the painting to the event loop; repaint() draws at once, before close()
        // keeps the thread busy.
        hinweis->repaint();
        // The QPointer turns null when the label is destroyed elsewhere, so the delete below and
        // Hinweis() do not meet a stale pointer.
        m_pHinweis = hinweis;
        // A screen that keeps the program open takes the waiting text away again.
        if (!r.close())
            delete m_pHinweis;
        break;
    }
    case EBeendenAktion::Beenden:
        r.close();
        break;
    // Switching off is requested only after close() has succeeded; a refused close leaves the
    // program running without it.
    case EBeendenAktion::BeendenUndAusschalten:
        if (r.close())
            r.Umgebung().AusschaltenNachEnde();
        break;
    }
}
