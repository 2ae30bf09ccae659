#include "oberflaeche/anwendung/KervAnwendung.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (IstAutomationsAufruf(argc, argv))
        return 0;
    QApplication app(argc, argv);
    CKervAnwendung kerv;
    return kerv.Ausfuehren(StartUmgebung(QCoreApplication::applicationDirPath().toStdString()));
}
