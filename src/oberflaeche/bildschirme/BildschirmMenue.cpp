#include "oberflaeche/bildschirme/BildschirmMenue.h"

#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

QMenu* BaueMenueLeiste(CBildschirmFrame& frame, const std::vector<SMenuePunkt>& menue, std::vector<QAction*>& oben)
{
    QMenu* pFenster = nullptr;
    for (const auto& p : menue) {
        if (p.bPopup) {
            pFenster = new QMenu(&frame);
            for (const auto& u : p.aUnter) {
                auto* a = pFenster->addAction(QString());
                a->setProperty("text_nr", u.nText);
                QObject::connect(a, &QAction::triggered, &frame,
                                 [&frame] { frame.Hauptrahmen().MdiBereich()->cascadeSubWindows(); });
            }
            pFenster->menuAction()->setProperty("text_nr", p.nText);
            oben.push_back(pFenster->menuAction());
            continue;
        }
        auto* a = new QAction(&frame);
        a->setData(p.nBefehl);
        a->setProperty("text_nr", p.nText);
        QObject::connect(a, &QAction::triggered, &frame, [&frame, n = p.nBefehl] { frame.OnBefehl(n); });
        oben.push_back(a);
    }
    return pFenster;
}
