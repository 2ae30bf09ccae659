/*
 * Lets the frame create the actions, then picks out the popup: an action with a menu sets the
 * result, so with several the last wins.
 */
#include "oberflaeche/bildschirme/BildschirmMenue.h"

#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

QMenu* BaueMenueLeiste(CBildschirmFrame& frame, const std::vector<SMenuePunkt>& menue, std::vector<QAction*>& oben)
{
    QMenu* pFenster = nullptr;
    for (QAction* a : frame.LegeMenueAn(menue)) {
        if (a->menu())
            pFenster = a->menu();
        oben.push_back(a);
    }
    return pFenster;
}
