#pragma once
// The program's main window: the frame around the screens.

#include <QMainWindow>

class QMdiArea;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    QMdiArea* MdiBereich() const { return m_pMdi; }

private:
    QMdiArea* m_pMdi = nullptr;
};
