#pragma once
// The start-up's progress window: a title, the phase's text and a progress bar.

#include <QDialog>

class QLabel;
class QProgressBar;

class CSplashWnd : public QDialog {
    Q_OBJECT
public:
    explicit CSplashWnd(QWidget* parent = nullptr);

    void SetzeText(const QString& text);
    void SetzeBereich(int nVon, int nBis);
    void SetzePosition(int nPosition);

    QLabel* Text() const { return m_pText; }
    QProgressBar* Balken() const { return m_pBalken; }

private:
    // Paints at once: the start-up loads on this thread without returning to the event loop.
    void Zeichne();

    QLabel* m_pText = nullptr;
    QProgressBar* m_pBalken = nullptr;
};
