#pragma once
// Combo box whose edit part turns grey (button face) while the box is disabled and is white
// otherwise.

#include <QComboBox>

class CMyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CMyComboBox(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnCtlColor();
};
