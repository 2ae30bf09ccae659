#pragma once
// The start screen's form: white, with the program's title picture in control 1576.

#include <QWidget>

class QLabel;

class CStartView : public QWidget {
    Q_OBJECT
public:
    explicit CStartView(QWidget* parent = nullptr);

    QLabel& Bild() const { return *m_stBild; }

private:
    QLabel* m_stBild;
};
