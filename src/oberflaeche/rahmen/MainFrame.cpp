#include "oberflaeche/rahmen/MainFrame.h"

#include <QMdiArea>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    m_pMdi = new QMdiArea(this);
    setCentralWidget(m_pMdi);
    setWindowTitle(QStringLiteral("Kerv"));
    // The frame opens at the top left, 800 x 600.
    setGeometry(0, 0, 800, 600);
}
