#include "oberflaeche/rahmen/BildschirmFrame.h"

#include "oberflaeche/rahmen/BildschirmDoc.h"

CBildschirmFrame::CBildschirmFrame(CMainFrame& rahmen, CBildschirmDoc& dokument)
    : m_rahmen(rahmen), m_dokument(dokument)
{
    // Screens fill the sub-window area; switching between them is the function keys' job.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool CBildschirmFrame::OnBefehl(unsigned) { return false; }

bool CBildschirmFrame::BehandeltBefehl(unsigned) const { return false; }

bool CBildschirmFrame::KannSchliessen() { return m_dokument.SaveModified(); }
