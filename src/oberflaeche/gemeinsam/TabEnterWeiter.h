#pragma once
// Tab or Enter in the position dialogs moves the focus to the next control in the tab order;
// the key is consumed unless that control is one of the dialog's buttons, which then handle
// it as usual (Enter on OK confirms).

#include <QObject>

class QDialog;

class CTabEnterWeiter : public QObject {
    Q_OBJECT
public:
    // bEnterSchliesstNie: Enter only moves the focus and never reaches a button.
    explicit CTabEnterWeiter(QDialog& dialog, bool bEnterSchliesstNie = false);
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    QDialog& m_dialog;
    bool m_bEnterSchliesstNie;
};
