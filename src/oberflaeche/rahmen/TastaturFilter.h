#pragma once
// The program-wide keyboard filter of the main window: F1..F12 to the function-key bar while
// the main window is active, Alt+F4 closes the program, Ctrl+Tab is dropped.

#include <QObject>

class CMainFrame;

class CTastaturFilter : public QObject {
    Q_OBJECT
public:
    explicit CTastaturFilter(CMainFrame& rahmen);

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    CMainFrame& m_rahmen;
};
