#include "oberflaeche/anwendung/FehlerDialogSenke.h"

#include "oberflaeche/anwendung/QEXFehlerDialog.h"

void CFehlerDialogSenke::ZeigeFehler(const CFehlerDaten& daten)
{
    const CUmgebung u = m_umgebung();
    // A copy: the dialog runs its own event loop, during which the reporter's record may go.
    const CFehlerDaten kopie = daten;
    CQEXFehlerDialog dialog(u.pEltern, &kopie, u.fehlertexte, u.strInfo, u.strWert);
    dialog.exec();
}
