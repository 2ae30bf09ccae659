/*
 * Runs the Qt program unless started by an automation call, which returns 0.
 */
#include "oberflaeche/anwendung/KervAnwendung.h"
#include "oberflaeche/gemeinsam/Programmschrift.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (IstAutomationsAufruf(argc, argv))
        return 0;
    QApplication app(argc, argv);
    SetzeProgrammschrift(app);
    // Declared after app, so destroyed before it: its windows need the QApplication.
    CKervAnwendung kerv;
    return kerv.Ausfuehren(StartUmgebung(QCoreApplication::applicationDirPath().toStdString()));
}
