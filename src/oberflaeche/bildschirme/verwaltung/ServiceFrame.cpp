/*
 * Joins the service screen to a CServiceModell. The constructor sets an empty view and builds the
 * model; command queries and commands then go straight to it. Other screens and the clamp status
 * dialog open through the two IServiceOberflaeche methods. The flag m_bServiceViewOffen in the PLC
 * data is true for as long as the frame exists.
 */
#include "oberflaeche/bildschirme/verwaltung/ServiceFrame.h"

#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/plc/PlcDaten.h"
#include "oberflaeche/bildschirme/verwaltung/SpannbockstatusDialog.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

CServiceViewQex::CServiceViewQex(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CServiceViewQex"));
    setAutoFillBackground(true);
}

CServiceFrame::CServiceFrame(CMainFrame& rahmen, CServiceDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 259, CServiceModell::kTitel, CServiceModell::Menue())
{
    setWidget(new CServiceViewQex(this));
    IRahmenUmgebung& u = dokument.Umgebung();
    // The document opens only with the program.
    m_pModell = std::make_unique<CServiceModell>(*this, *this, umgebung::Plaetze(u.Programm()),
                                                 umgebung::Simulationsbetrieb(*u.Programm()));
    // Set last, when the view and the model already exist.
    dokument.Plc().m_bServiceViewOffen = true;
}

// The destructor body runs before the base class is torn down, so Dok() can still be used here.
CServiceFrame::~CServiceFrame() { Dok().Plc().m_bServiceViewOffen = false; }

void CServiceFrame::OnSetFocus() { ZeigeTasten(CServiceModell::Tasten()); }

bool CServiceFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CServiceFrame::OnBefehl(unsigned nBefehl) { return m_pModell->OnBefehl(nBefehl); }

void CServiceFrame::OeffneBildschirm(const char* strRahmen, const char* strDokument, bool bRahmenZuerst)
{
    Hauptrahmen().Bildschirme().AktiviereOderOeffneBildschirm(strRahmen, strDokument, {}, bRahmenZuerst);
}

void CServiceFrame::ZeigeSpannbockstatus()
{
    // The dialog edits its own copy, so leaving it by anything but OK keeps the model's values.
    CDialogSpannbockstatus dlg(m_pModell->Spannbockstatus(), this);
    if (dlg.exec() == QDialog::Accepted)
        m_pModell->UebernimmSpannbockstatus(dlg.Werte());
}
