#pragma once
// The alarm line under the function keys: one pane that draws the current alarm text in a
// colour of its class. The diagnosis screen sets text and class.

#include <QWidget>

class CDiagnoseAlarmZeile : public QWidget {
    Q_OBJECT
public:
    explicit CDiagnoseAlarmZeile(QWidget* parent = nullptr);

    void SetzeAlarm(const QString& text, int nKlasse);
    const QString& Text() const { return m_strText; }
    int Klasse() const { return m_nKlasse; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_strText;
    int m_nKlasse = 0;
};
