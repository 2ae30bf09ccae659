#pragma once
// The configuration screen's view: it draws nothing; the screen works through its menu, its
// function keys and its dialogs.

#include <QWidget>

class CKonfigurationView : public QWidget {
    Q_OBJECT
public:
    explicit CKonfigurationView(QWidget* parent = nullptr);
};
