/*
 * Builds the test display window, with a 3D collision view and an information sheet side by side
 * above the plan of the machine table, all working on one CBgDebugModell. The constructor creates
 * the model, then the panes, and last hands the model to the program; the destructor takes it
 * back. The sheet and the plan refresh each other through callbacks when something is chosen. A
 * set-up that has to wait enters Warte, which handles events in a nested loop until the flag it
 * was given goes false; the command ID_TESTANZEIGE wakes that loop.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDebugFrame.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/Programm.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfDokumente.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgGraphikView.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDxfView.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QMdiArea>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// The test display's document for its collision view, over the clamp administration that the
// program has loaded at the moment of each question (a configuration opened later replaces it).
class CStoeransichtDokument final : public IBgDxfDokument {
    // Builds a short-lived test display document for one question, lets f ask it and drops it
    // again. The document d is gone when the answer reaches the caller, so f must not return a
    // pointer into d itself.
    template <class F> auto Mit(F f) const
    {
        const CBgDxfTestanzeigeDokument d(m_m, m_spannboecke());
        return f(d);
    }

public:
    CStoeransichtDokument(const CBgDebugModell& m, std::function<const CSpannbockVerwaltung*()> spannboecke)
        : m_m(m), m_spannboecke(std::move(spannboecke))
    {
    }
    EBgDxfDokument Art() const override { return EBgDxfDokument::Testanzeige; }
    CBgDaten* Bearbeitung() const override
    {
        return Mit([](const IBgDxfDokument& d) { return d.Bearbeitung(); });
    }
    const CBasisEintrag* AusgewaehltesElement() const override
    {
        return Mit([](const IBgDxfDokument& d) { return d.AusgewaehltesElement(); });
    }
    const std::vector<CSpannbock>* SpannbockListe() const override
    {
        return Mit([](const IBgDxfDokument& d) { return d.SpannbockListe(); });
    }

private:
    // A reference, not a copy: the answers follow the model's present state.
    const CBgDebugModell& m_m;
    std::function<const CSpannbockVerwaltung*()> m_spannboecke;
};

} // namespace

CBgDebugFrame::CBgDebugFrame(CMainFrame& rahmen, CBgDebugDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 164, CBgDebugModell::kTitel, CBgDebugModell::Menue())
{
    const CBgDebugUmgebung bu = BgDebugUmgebung(dokument.Umgebung().Programm());
    // The panes below are built on *m_pModell, and so is the document in ErzeugeStoeransicht, so
    // the model has to exist before them.
    m_pModell = std::make_unique<CBgDebugModell>(*this, *bu.ppPlaetze);

    auto* aussen = new QSplitter(Qt::Vertical, this);
    auto* oben = new QSplitter(Qt::Horizontal, aussen);
    QWidget* dreiD = ErzeugeStoeransicht(oben);
    m_pInfo = new CBasiselementInfo(*m_pModell, true, [this](int n) { return QText(n); }, bu.ppWzDaten,
                                    bu.astrWzTypName, oben);
    // The callback reads m_pPlan when it fires. The plan is created further down, so the sheet
    // must not report a choice before the constructor has got that far.
    m_pInfo->m_Gewaehlt = [this] { m_pPlan->Aktualisiere(); };
    m_pInfo->m_Schritt = [this](int n) { ElementSchritt(n); };
    // addWidget puts a widget at the end of the splitter, so the order of these two calls places
    // the 3D view on the left and the sheet on the right.
    oben->addWidget(dreiD);
    oben->addWidget(m_pInfo);
    aussen->addWidget(oben);
    m_pPlan = new CBgDebugGraphikView(*bu.pZeiger, *bu.ppWzDaten, *m_pModell, bu.dLogEinheitenProPixel,
                                      bu.dLogEinheitenProMm, bu.dLogischerBereich, aussen);
    m_pPlan->m_Text = [this](int n) { return QText(n); };
    m_pPlan->m_Statuszeile = [this](int n, const QString& t) { Hauptrahmen().SetzePaneText(n, t); };
    m_pPlan->m_Gewaehlt = [this] { m_pInfo->Aktualisiere(); };
    aussen->addWidget(m_pPlan);
    // The plan keeps its 200 pixels; the rest goes to the top row.
    aussen->setStretchFactor(0, 1);
    aussen->setStretchFactor(1, 0);
    aussen->setSizes({400, 200});
    setWidget(aussen);

    // Registered last, when the panes exist, because from here on a set-up can reach this frame
    // through the model. Without a program the window still opens, but nothing is registered.
    if (CProgramm* p = dokument.Umgebung().Programm())
        p->SetzeRuestTestanzeige(m_pModell.get(), m_pModell.get());
}

CBgDebugFrame::~CBgDebugFrame()
{
    // A set-up waiting here goes on as if the operator had continued.
    m_pModell->Beende();
    // This body runs before m_pModell is destroyed, so the program gives up its pointer while the
    // model still exists.
    if (CProgramm* p = Dok().Umgebung().Programm())
        p->SetzeRuestTestanzeige(nullptr);
}

void CBgDebugFrame::OnSetFocus()
{
    Hauptrahmen().ToolBar().RichteEin(150,
                                      {{0, TBBS_BUTTON, 3},
                                       {57601, TBBS_BUTTON, 1},
                                       {57601, TBBS_SEPARATOR, 4},
                                       {ID_TESTANZEIGE_TOTALBILD, TBBS_BUTTON, 4},
                                       {ID_VOLLBILD, TBBS_BUTTON, 5}},
                                      CKervToolBarModell::KEINE);
    m_pModell->Fokus();
    // The counterpart is in the view: BetteEin connects it to the MDI area, and it removes its
    // toolbar when another window becomes active.
    ZeigeStoeransichtLeiste(true);
    ZeigeTasten(m_pModell->Tasten());
    SetzeMenuezustand();
}

bool CBgDebugFrame::BehandeltBefehl(unsigned nBefehl) const
{
    // These ids are the ones OnBefehl handles before it asks the model. A case added there belongs
    // here too.
    switch (nBefehl) {
    case ID_HILFE:
    case ID_DIAGNOSE:
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
    case ID_VOLLBILD:
        return true;
    default:
        return m_pModell->IstAktiv(nBefehl);
    }
}

bool CBgDebugFrame::OnBefehl(unsigned nBefehl)
{
    switch (nBefehl) {
    case ID_HILFE:
        Hilfe(CBgDebugModell::kHilfeThema);
        return true;
    case ID_DIAGNOSE:
        AktiviereFenster(kRahmenDiagnose);
        return true;
    case ID_MENUE_ZURUECK:
    case ID_HAUPTMENUE:
        AktiviereFenster(kRahmenStart);
        return true;
    case ID_VOLLBILD:
        m_pPlan->ZeigeAlles();
        return true;
    default:
        break;
    }
    // What the model does not take is reported as unhandled, and the menu then stays as it is.
    if (!m_pModell->OnBefehl(nBefehl))
        return false;
    // This command can end a wait. WaitForMoreEvents sleeps while the queue is empty, so the
    // posted event makes processEvents return and Warte reads its flag again.
    if (nBefehl == ID_TESTANZEIGE) {
        ZeigeTasten(m_pModell->Tasten());
        // The waiting loop looks at the flag at its next event.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    SetzeMenuezustand();
    return true;
}

void CBgDebugFrame::SetzeMenuezustand()
{
    // The search covers actions below this frame. The 3D view's toolbar is a child of the main
    // window, so its buttons are not touched here; SetzeKnoepfe in the view sets them.
    for (QAction* a : findChildren<QAction*>()) {
        const unsigned n = a->data().toUInt();
        // toUInt gives 0 for an action that carries no command id, such as a separator.
        if (n == 0)
            continue;
        const bool bPruefbar = n == ID_BG_GRUPPE_1 || n == ID_BG_GRUPPE_2 ||
                               n == ID_BG_GRUPPE_3 || n == ID_TESTBETRIEB ||
                               n == ID_EINZELSCHRITT;
        a->setCheckable(bPruefbar);
        if (bPruefbar)
            a->setChecked(m_pModell->IstGeprueft(n));
        if (n == ID_TESTANZEIGE)
            a->setEnabled(m_pModell->IstAktiv(n));
    }
}

// bWarten must stay a reference: its owner changes it while events are handled here, and a copy
// would never turn false. The caller remains on the stack meanwhile. If the flag is already false,
// the screen only comes to the front and the method returns.
void CBgDebugFrame::Warte(const bool& bWarten)
{
    Hauptrahmen().Bildschirme().AktiviereFenster(CBgDebugModell::kRahmen);
    OnSetFocus();
    QEventLoop schleife;
    while (bWarten)
        schleife.processEvents(QEventLoop::WaitForMoreEvents);
}

void CBgDebugFrame::Aktualisiere()
{
    // The document collected anew or a set-up changed the places: the list refills (once it
    // was shown), the data page and the plan show the current state.
    if (m_pInfo == nullptr || m_pPlan == nullptr)
        return;
    m_pInfo->ElementlisteNeu();
    m_pInfo->Aktualisiere();
    m_pPlan->Aktualisiere();
    // Null when ErzeugeStoeransicht found no OpenGL.
    if (m_pStoeransicht != nullptr)
        m_pStoeransicht->Aktualisiere(CBgDxfModell::HINWEIS_NORMAL);
}


// ------------------------------------------------------------------------------ the 3D collision view

QWidget* CBgDebugFrame::ErzeugeStoeransicht(QWidget* parent)
{
    // Without OpenGL an empty widget with the same object name takes the place in the splitter.
    // m_pStoeransicht then stays null, which the methods using it later have to check.
    if (!CBgDxfView::OpenGlVorhanden()) {
        auto* leer = new QWidget(parent);
        leer->setObjectName(QStringLiteral("CBgDxfView"));
        return leer;
    }
    const CBgDebugUmgebung bu = BgDebugUmgebung(Dok().Umgebung().Programm());
    // The null state makes the view use its own CBg3dZustand, so its modes are not shared with
    // another view.
    m_pStoeransicht =
        new CBgDxfView(nullptr, static_cast<int>(bu.dLogischerBereich), parent, BgDxfUmgebung(Dok().Umgebung()));
    m_pStoeransicht->SetzeDokument(std::make_unique<CStoeransichtDokument>(*m_pModell, bu.spannboecke));
    // The frame docks the view's toolbar while it is the active screen.
    m_pStoeransicht->BetteEin(
        this, Hauptrahmen().MdiBereich(), Hauptrahmen(), &Hauptrahmen().ToolBar(), [this](int n) { return QText(n); },
        [this](int n, const QString& t) { Hauptrahmen().SetzePaneText(n, t); });
    return m_pStoeransicht;
}

void CBgDebugFrame::ZeigeStoeransichtLeiste(bool bZeigen)
{
    if (m_pStoeransicht != nullptr)
        m_pStoeransicht->ZeigeLeiste(bZeigen);
}

void CBgDebugFrame::ElementSchritt(int d)
{
    if (m_pStoeransicht != nullptr)
        m_pStoeransicht->Schritt(d);
    // Done after the step, and also when there is no 3D view.
    m_pPlan->Aktualisiere();
}
