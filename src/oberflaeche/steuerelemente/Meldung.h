#pragma once
// Message dialog "Meldung": a read-only centred text in white on blue and an OK button.

#include <QDialog>
#include <QString>

class QTextEdit;

class CMeldung : public QDialog {
    Q_OBJECT
public:
    CMeldung(QWidget* parent, const QString& strText);

    QString m_strText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* m_pText = nullptr;
};
