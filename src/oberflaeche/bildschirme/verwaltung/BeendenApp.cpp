/*
 * Asks how to leave the program in a modal dialog of fixed size and reports the answer as the
 * dialog's result code. Each button calls done with its own id, so exec returns that id. Escape
 * gives QDialog's Rejected, 0, which is none of the three.
 */
#include "oberflaeche/bildschirme/verwaltung/BeendenApp.h"

#include "kern/rahmen/BeendenAktion.h"
#include "fendra/DialogEinheiten.h"

#include <QLabel>
#include <QPushButton>

CBeendenApp::CBeendenApp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("1561"));
    setWindowTitle(QStringLiteral("Beenden"));
    setModal(true);
    const CDialogEinheiten dlu(font());
    setFixedSize(dlu.Groesse(186, 62));

    auto* text = new QLabel(QStringLiteral("Programm Beenden ?"), this);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(dlu.Rechteck(7, 10, 172, 12));

    struct SKnopf {
        int nId;
        const char* text;
        int x;
    } knoepfe[] = {{IDC_BEENDEN_JA, "&Ja", 7}, {IDC_BEENDEN_NEIN, "&Nein", 67},
                   {IDC_BEENDEN_SHUTDOWN, "&Shutdown", 127}};
    for (const auto& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::number(k.nId));
        // In dialog units: 7 + 52 + 8 = 67 and 67 + 52 + 8 = 127, so the gaps are 8 wide and 7
        // remain at the right edge of 186.
        b->setGeometry(dlu.Rechteck(k.x, 36, 52, 14));
        // Only "&Nein" takes Enter, wherever the focus is.
        b->setAutoDefault(false);
        // Copied, since k refers to a local array that no longer exists when the button is
        // clicked.
        const int nId = k.nId;
        connect(b, &QPushButton::clicked, this, [this, nId] { done(nId); });
        if (nId == IDC_BEENDEN_NEIN) {
            b->setDefault(true);
            b->setFocus();
        }
    }
}
