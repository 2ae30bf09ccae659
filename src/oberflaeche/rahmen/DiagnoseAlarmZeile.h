#pragma once
// The alarm line under the function keys: the most important active alarm on the colour of its
// class (0 none: green, 1 warning: yellow, else red), its date on the right, the time never.
// The alarm engine sets text and class after every step.

#include <QWidget>

class CDiagnoseAlarmZeile : public QWidget {
    Q_OBJECT
public:
    explicit CDiagnoseAlarmZeile(QWidget* parent = nullptr);

    void SetzeAlarm(const QString& text, int nKlasse);
    const QString& Text() const { return m_strText; }
    int Klasse() const { return m_nKlasse; }

    QSize sizeHint() const override;
    static QColor Hintergrund(int nKlasse);
    static QColor Schrift(int nKlasse);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_strText;
    int m_nKlasse = 0;
};
